// The screenshots of the real game's walk through the menus (tests/screens/menu_walk.sh, which
// runs this test with QV_WALK_SHOTS set to the save folder) against the golden pictures. Not run
// on its own: it needs the shots the script takes under a virtual display. QV_SCREEN_DUMP=<folder>
// writes each shot there as a PNG, for looking at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "screens/menu_walk.h"
#include "screens/screen_pictures.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

TEST(MenuWalkShots, DISABLED_EveryScreenshotMatchesItsGolden) {
    const char* folder = std::getenv("QV_WALK_SHOTS");
    ASSERT_NE(folder, nullptr) << "QV_WALK_SHOTS names the folder with the walk's screenshots";
    std::vector<std::string> shots;
    for (const std::string& name : GameRun::filesIn(folder))
        if (name.rfind("QUARNVALE ", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".bmp")
            shots.push_back(name);
    // Taken a second or more apart, on one day: their names sort by the time of day.
    std::sort(shots.begin(), shots.end(), [](const std::string& a, const std::string& b) {
        return a.substr(21) < b.substr(21);
    });
    ASSERT_EQ(shots.size(), menuWalk().size());

    qv::Surface first;
    ASSERT_TRUE(readBmp(std::string(folder) + "/" + shots[0], first));
    // The same layout as the game computed for that size: a headless game of that size.
    GameRun layoutRun;
    layoutRun.platform().setDesktopSize(first.width, first.height);
    ASSERT_TRUE(layoutRun.start());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const WalkStep& step = menuWalk()[i];
        SCOPED_TRACE(std::string(step.screen) + " from " + shots[i]);
        qv::Surface shot;
        ASSERT_TRUE(readBmp(std::string(folder) + "/" + shots[i], shot));
        if (const char* dump = std::getenv("QV_SCREEN_DUMP"))
            writePng(std::string(dump) + "/walk_" + goldenName(step.screen, shot.width, shot.height), shot);
        const qv::Surface mine = maskedTo(shot, ownedRects(layoutRun.game(), step.gameState));
        qv::Surface golden;
        const std::string name = goldenName(step.screen, shot.width, shot.height);
        if (!readPng(goldenFolder() + name, golden)) {
            ADD_FAILURE() << "no golden picture " << name;
            continue;
        }
        const long differing = differingPixels(mine, golden, layoutRun.game().colours, 0);
        EXPECT_GE(differing, 0);
        EXPECT_LE(differing, static_cast<long>(shot.width) * shot.height / 2000) << name;
    }
}

}  // namespace
}  // namespace qvtest
