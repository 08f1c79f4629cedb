// Every level's recording, played by the headless runner through the real frame loop from the
// start screen's level start (slot chosen, the intro, then play) with the creatures live, at three
// screen sizes: it must end in LevelComplete with ten keys and a life left. The recordings are
// written by quarnvale-levelprove, which checks each route at these three sizes: every move is a
// whole number of steps at any tile size, and the prover keeps only routes whose pixel-exact
// collisions agree at all three.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <tuple>

#include "input/recording.h"
#include "replay_runner.h"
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
    qv::Recording recording;
    std::string error;
    ASSERT_TRUE(qv::readRecordingFile(std::string(QV_SOURCE_DIR) + "/tests/replay/recordings/" + id + ".keys",
                                      recording, error))
        << error;
    ASSERT_GT(qv::frameCount(recording), 0) << id << ": no recording";

    qv::replay::ReplayOptions options;
    options.archiveDir = QV_BIN_DIR;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    options.level = level;
    // Play decides nothing from the screen's pixels; the whole frame is drawn at the middle size
    // and only the tile size's collisions are asked of the other two.
    options.drawPixels = screen.width == 1920;
    qv::replay::ReplayGame run(options);
    ASSERT_TRUE(run.start()) << run.error();
    ASSERT_EQ(run.game().screenWidth, screen.width);
    ASSERT_EQ(run.game().screenHeight, screen.height);
    run.prepareSlot();  // as the start screen does when a slot is confirmed
    ASSERT_EQ(run.game().level.levelMapId, id);
    ASSERT_TRUE(run.runIntro());
    const std::vector<qv::replay::FrameReport> frames = run.play(recording);
    ASSERT_FALSE(frames.empty());
    const qv::replay::FrameReport& end = frames.back();
    EXPECT_EQ(end.gameState, qv::state::LevelComplete)
        << id << " after " << frames.size() << " frames, the player at cell (" << end.column << ", " << end.row
        << ") with " << end.keys << " keys and " << end.lives << " lives";
    EXPECT_EQ(end.keys, 10);
    EXPECT_GE(end.lives, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay,
                         ::testing::Combine(::testing::Range(1, 13), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             const Screen s = kScreens[std::get<1>(info.param)];
                             return mapId(std::get<0>(info.param)) + "_at_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

}  // namespace
