// Every level's recording, played through the real frame loop from the start screen's level start
// (slot chosen, the intro, then play) with the creatures live, at three screen sizes: it must end
// in LevelComplete with ten keys and a life left. The recordings are written by
// quarnvale-levelprove; every move in them is a whole number of step-sized pixels at any tile
// size, so one recording serves every screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "level_prover.h"
#include "levels/progression.h"
#include "platform/platform.h"
#include "shell/game_run.h"
#include "shell/game_states.h"

namespace {

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{1920, 1080}, {1024, 576}, {3840, 2160}};

std::string mapId(int level) {
    char id[8];
    std::snprintf(id, sizeof id, "L%02d", level);
    return id;
}

class LevelReplay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LevelReplay, TheRecordingCompletesTheLevelWithTenKeys) {
    if (!std::filesystem::exists(std::string(QV_BIN_DIR) + "/Quarnvale.maps")) GTEST_SKIP() << "no archives built";
    const int level = std::get<0>(GetParam());
    const Screen screen = kScreens[std::get<1>(GetParam())];
    const std::string id = mapId(level);
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/replay/recordings/" + id + ".keys");
    std::ostringstream text;
    text << in.rdbuf();
    qv::prove::Recording recording;
    std::string error;
    ASSERT_TRUE(qv::prove::parseRecording(text.str(), recording, error)) << error;
    ASSERT_FALSE(recording.empty()) << id << ": no recording";

    qvtest::GameRun run;
    run.platform().setDesktopSize(screen.width, screen.height);
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    qv::HeadlessPlatform& platform = run.platform();
    ASSERT_EQ(game.screenWidth, screen.width);
    ASSERT_EQ(game.screenHeight, screen.height);
    // What the start screen does when a slot is confirmed.
    game.slots[0].level = level;
    game.gameState = qv::state::StartGame;
    qv::prepareLevel(game, platform, qv::PrepareHow::FromSlot, 0);
    ASSERT_EQ(game.level.levelMapId, id);
    // The intro's runner crosses the screen; play begins in the frame it leaves.
    for (int i = 0; i < 4000 && game.gameState == qv::state::LevelIntro; ++i) run.frame();
    ASSERT_EQ(game.gameState, qv::state::Playing);

    bool held[3] = {false, false, false};
    const int keys[3] = {qv::key::Left, qv::key::Right, qv::key::Up};
    int frame = 0;
    for (const qv::prove::FrameKeys& k : qv::prove::framesOf(recording)) {
        const bool want[3] = {k.left, k.right, k.up};
        for (int i = 0; i < 3; ++i)
            if (want[i] != held[i]) {
                if (want[i]) platform.pressKey(keys[i]);
                else platform.releaseKey(keys[i]);
                held[i] = want[i];
            }
        run.frame();
        ++frame;
        if (game.gameState != qv::state::Playing) break;
    }
    EXPECT_EQ(game.gameState, qv::state::LevelComplete)
        << id << " after " << frame << " frames, the player at cell (" << game.play.playerCol << ", "
        << game.play.playerRow << ") with " << game.play.keys << " keys and " << game.play.lives << " lives";
    EXPECT_EQ(game.play.keys, 10);
    EXPECT_GE(game.play.lives, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay,
                         ::testing::Combine(::testing::Range(1, 13), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             const Screen s = kScreens[std::get<1>(info.param)];
                             return mapId(std::get<0>(info.param)) + "_at_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

}  // namespace
