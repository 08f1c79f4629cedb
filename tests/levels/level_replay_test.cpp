// Every level's recording, played through the real frame loop from the start screen's level start
// (slot chosen, the intro, then play) with the creatures live: it must end in LevelComplete with
// ten keys and a life left. The recordings are written by quarnvale-levelprove.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "level_prover.h"
#include "levels/progression.h"
#include "platform/platform.h"
#include "shell/game_run.h"
#include "shell/game_states.h"

namespace {

std::string recordingText(const std::string& id) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/levels/recordings/" + id + ".keys");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(LevelReplay, TheRecordingCompletesTheLevelWithTenKeys) {
    if (!std::filesystem::exists(std::string(QV_BIN_DIR) + "/Quarnvale.maps")) GTEST_SKIP() << "no archives built";
    char id[8];
    std::snprintf(id, sizeof id, "L%02d", GetParam());
    qv::prove::Recording recording;
    std::string error;
    ASSERT_TRUE(qv::prove::parseRecording(recordingText(id), recording, error)) << error;
    ASSERT_FALSE(recording.empty()) << id << ": no recording";

    qvtest::GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    qv::HeadlessPlatform& platform = run.platform();
    ASSERT_EQ(game.screenWidth, 1920);
    game.slots[0].level = GetParam();
    game.gameState = qv::state::StartGame;
    qv::prepareLevel(game, platform, qv::PrepareHow::FromSlot, 0);
    // The intro's runner crosses the screen; play begins in the frame it leaves.
    for (int i = 0; i < 2000 && game.gameState == qv::state::LevelIntro; ++i) run.frame();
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
    EXPECT_EQ(game.gameState, qv::state::LevelComplete) << id << " after " << frame << " frames, player at cell ("
                                                        << game.play.playerCol << ", " << game.play.playerRow << ")";
    EXPECT_EQ(game.play.keys, 10);
    EXPECT_GE(game.play.lives, 1);
}

// The levels the prover has proved so far.
INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::Values(1, 2, 3, 4, 5, 7, 8, 9, 10, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char id[8];
                             std::snprintf(id, sizeof id, "L%02d", info.param);
                             return std::string(id);
                         });

}  // namespace
