// Each screen of the main menu, reached by keys from the splash, against its golden picture at
// 1920 x 1080 and 1024 x 576 in English. Only what the screen itself draws is compared (its
// panel, title, text, buttons and hint); the backdrop with its moving creatures is masked out,
// and the colour theme may be any of the five.
//
// To make the golden pictures again (after a change meant to change them), run
//   QV_WRITE_GOLDEN=1 build/bin/test_screens --gtest_filter='MenuGolden.*'
// and look at every file in tests/screens/golden/ before committing them.
// QV_SCREEN_DUMP=<folder> also writes each whole screen there; with QV_SCREEN_LANGUAGE=<code> the
// walk is made in that language, for looking at (there are goldens in English only, so nothing is
// compared then).
#include <gtest/gtest.h>

#include <cstdlib>

#include "screens/menu_walk.h"
#include "screens/screen_pictures.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

void walkAndCompare(int width, int height) {
    GameRun run;
    const char* language = std::getenv("QV_SCREEN_LANGUAGE");
    if (language) {
        qv::Settings settings;
        settings.language = language;
        run.writePreferencesInGameDir(settings);
    }
    run.platform().setDesktopSize(width, height);
    ASSERT_TRUE(run.start());
    const bool writing = std::getenv("QV_WRITE_GOLDEN") != nullptr && !language;
    const char* dump = std::getenv("QV_SCREEN_DUMP");
    for (const WalkStep& step : menuWalk()) {
        SCOPED_TRACE(step.screen);
        run.frames(step.waitFrames);
        for (int k : step.keys) run.tap(k);
        ASSERT_EQ(run.game().gameState, step.gameState);
        run.frame();  // the new state drawn
        const qv::Surface& screen = run.platform().screenSurface();
        const qv::Surface mine = maskedTo(screen, ownedRects(run.game(), step.gameState));
        const std::string name = goldenName(step.screen, width, height);
        if (dump) writePng(std::string(dump) + "/" + name, screen);
        if (language) continue;
        if (writing) {
            qv::Surface golden = mine;
            recolourTheme(golden, run.game().colours, run.game().layout.themeIndex, 0);
            ASSERT_TRUE(writePng(goldenFolder() + name, golden)) << name;
            continue;
        }
        qv::Surface golden;
        ASSERT_TRUE(readPng(goldenFolder() + name, golden)) << "no golden picture " << name;
        expectLikeGolden(mine, golden, run.game().colours, run.game().layout.tileSize, name);
    }
}

TEST(MenuGolden, EveryMenuScreenAt1920x1080) { walkAndCompare(1920, 1080); }
TEST(MenuGolden, EveryMenuScreenAt1024x576) { walkAndCompare(1024, 576); }

}  // namespace
}  // namespace qvtest
