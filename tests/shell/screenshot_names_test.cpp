// F1 pressed several times within one second: every picture is kept, the later ones with a
// numbered suffix.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

TEST(ScreenshotNames, ShotsWithinOneSecondAreAllKept) {
    GameRun run({"/LOG"});
    ASSERT_TRUE(run.start());
    for (int i = 0; i < 3; ++i) qv::takeScreenshot(run.game(), run.platform());

    std::vector<std::string> shots;
    for (const std::string& f : GameRun::filesIn(run.userDir()))
        if (f.rfind("QUARNVALE ", 0) == 0) shots.push_back(f);
    ASSERT_EQ(shots.size(), 3u);
    // "QUARNVALE dd-mm-yyyy hh-ii-ss.bmp", then " (2)", " (3)" before ".bmp" within the same second.
    for (const std::string& name : shots) {
        const std::size_t suffix = name.find(" (");
        if (suffix == std::string::npos) continue;
        const std::string first = name.substr(0, suffix) + ".bmp";
        EXPECT_NE(std::find(shots.begin(), shots.end(), first), shots.end()) << name;
        EXPECT_TRUE(name.substr(suffix) == " (2).bmp" || name.substr(suffix) == " (3).bmp") << name;
    }
    const std::vector<std::string> lines = run.logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Saving screenshot:\t\tOK"), 3);
}

}  // namespace
}  // namespace qvtest
