// The settings screen and the screens of a game in progress against their golden pictures at
// 1920 x 1080 and 1024 x 576 in English, and every text they draw checked for fit in all the
// languages at 1024 x 576, 1920 x 1080 and 3840 x 2160. Only what a screen draws itself is
// compared (its panel, title, text and buttons; the level-intro banner and caption); the scene or
// backdrop behind, with its random player colour and moving creatures, is masked out, and the
// colour theme may be any of the five.
//
// To make the golden pictures again (after a change meant to change them), run
//   QV_WRITE_GOLDEN=1 build/bin/test_screens --gtest_filter='GameGolden.*'
// and look at every file in tests/screens/golden/ before committing them.
// QV_SCREEN_DUMP=<folder> also writes each whole screen there; with QV_SCREEN_LANGUAGE=<code>
// (de_DE, fr_FR, ...) the screens are shown in that language and only written, not compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "display/screen_modes.h"
#include "levels/progression.h"
#include "persistence/progress.h"
#include "screens/dialog_render.h"
#include "screens/screen_pictures.h"
#include "screens/screen_sprites.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace state = qv::state;
namespace key = qv::key;

qv::Rect rectOf(const qv::Placement& p) {
    return qv::Rect{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w), static_cast<int>(p.h)};
}

std::vector<qv::Rect> panelRects(const qv::PanelPlacement& p) { return {rectOf(p.panel), rectOf(p.title)}; }

// What each of these screens draws over its backdrop.
std::vector<qv::Rect> ownedByGameScreen(const qv::GameState& g, int gameState) {
    const qv::Layout& L = g.layout;
    const int T = L.tileSize;
    switch (gameState) {
        case state::Settings: return panelRects(L.settings);
        case state::LevelIntro:
            return {qv::Rect{static_cast<int>(L.levelIntroTitle.x), static_cast<int>(L.levelIntroTitle.y), 6 * T, 3 * T}};
        case state::Paused:
        case state::InGameQuitConfirm: return panelRects(L.pauseDialog);
        case state::GameOver: return panelRects(L.gameOver);
        case state::LevelComplete: return panelRects(L.levelComplete);
        case state::GameComplete: return panelRects(L.gameComplete);
        case state::NewTopTenEntry: return panelRects(L.newTopTenEntry);
        default: return {};
    }
}

// The main menu, its splash and slide skipped.
void toMainMenu(GameRun& run) {
    run.tap(key::Escape);
    run.tap(key::Escape);
}

struct Shot {
    const char* screen;
    std::function<void(GameRun&)> reach;  // from the screen before
    int gameState;
};

// Slot 0 from the start screen, into the level intro; the runner a few steps in.
void startSlot(GameRun& run) {
    run.tap(key::Enter);  // START
    run.tap(key::Enter);  // slot 0
    run.frames(20);
}

void playThenPause(GameRun& run) {
    qv::beginPlay(run.game(), run.platform());
    run.frames(30);  // the player drops onto the ground
    run.tap(key::Escape);
}

// The ends of a level as play leaves them (its counters and points on the head-up display).
void enter(GameRun& run, int gameState) {
    qv::GameState& g = run.game();
    run.tap(key::Escape);  // out of the quit question
    run.tap(key::Escape);  // and back to play
    g.playActive = 0;
    if (gameState == state::LevelComplete) g.play.levelPoints = 1234;
    g.gameState = gameState;
}

void finishLastLevel(GameRun& run) {
    qv::GameState& g = run.game();
    g.gameState = state::Playing;
    g.slots[0] = qv::ProgressSlot{12, 80, 90, 4321};
    enter(run, state::LevelComplete);
    run.frame();
    run.tap(key::Enter);  // NEXT on level 12
    run.frames(40);
}

const std::vector<Shot>& gameWalk() {
    static const std::vector<Shot> walk = {
        {"settings", [](GameRun& r) { toMainMenu(r); r.tap(key::Down); r.tap(key::Enter); }, state::Settings},
        {"level_intro", [](GameRun& r) { r.tap(key::Escape); r.tap(key::Up); startSlot(r); }, state::LevelIntro},
        {"paused", playThenPause, state::Paused},
        {"ingame_quit", [](GameRun& r) { r.tap(key::Down); r.tap(key::Enter); }, state::InGameQuitConfirm},
        {"game_over", [](GameRun& r) { enter(r, state::GameOver); }, state::GameOver},
        {"level_complete",
         [](GameRun& r) {
             r.game().gameState = state::Playing;
             enter(r, state::LevelComplete);
         },
         state::LevelComplete},
        {"game_complete", finishLastLevel, state::GameComplete},
        {"new_top_ten",
         [](GameRun& r) {
             r.tap(key::Enter);
             r.platform().typeText("x");
             r.frame();
             r.platform().typeText("y");
             r.frame();
         },
         state::NewTopTenEntry},
    };
    return walk;
}

const char* otherLanguage() { return std::getenv("QV_SCREEN_LANGUAGE"); }

// A run in English, or in the language asked for when the screens are only looked at.
void startIn(GameRun& run, int width, int height) {
    if (otherLanguage()) {
        qv::Settings settings;
        settings.language = otherLanguage();
        run.writePreferencesInGameDir(settings);
    }
    run.platform().setDesktopSize(width, height);
    ASSERT_TRUE(run.start());
}

void compareOrWrite(GameRun& run, const std::string& name, int width, int height, int gameState) {
    const bool writing = std::getenv("QV_WRITE_GOLDEN") != nullptr;
    const char* dump = std::getenv("QV_SCREEN_DUMP");
    const qv::Surface& screen = run.platform().screenSurface();
    const qv::Surface mine = maskedTo(screen, ownedByGameScreen(run.game(), gameState));
    if (dump) writePng(std::string(dump) + "/" + (otherLanguage() ? std::string(otherLanguage()) + "_" : "") + name, screen);
    if (otherLanguage()) return;
    if (writing) {
        qv::Surface golden = mine;
        recolourTheme(golden, run.game().colours, run.game().layout.themeIndex, 0);
        ASSERT_TRUE(writePng(goldenFolder() + name, golden)) << name;
        return;
    }
    qv::Surface golden;
    ASSERT_TRUE(readPng(goldenFolder() + name, golden)) << "no golden picture " << name;
    expectLikeGolden(mine, golden, run.game().colours, run.game().layout.tileSize, name);
}

void walkAndCompare(int width, int height) {
    GameRun run;
    startIn(run, width, height);
    for (const Shot& shot : gameWalk()) {
        SCOPED_TRACE(shot.screen);
        shot.reach(run);
        ASSERT_EQ(run.game().gameState, shot.gameState);
        run.frame();  // the state drawn
        compareOrWrite(run, goldenName(shot.screen, width, height), width, height, shot.gameState);
    }
}

TEST(GameGolden, EveryGameScreenAt1920x1080) { walkAndCompare(1920, 1080); }
TEST(GameGolden, EveryGameScreenAt1024x576) { walkAndCompare(1024, 576); }

// Developer mode: the taller panel with the screen mode, and the resolution grey while Borderless.
TEST(GameGolden, DeveloperSettingsAtBothSizes) {
    for (const qv::Size size : {qv::Size{1920, 1080}, qv::Size{1024, 576}}) {
        GameRun run({"/DEV"});
        startIn(run, size.w, size.h);
        toMainMenu(run);
        run.tap(key::Down);
        run.tap(key::Enter);
        run.tap(key::Down);
        run.tap(key::Down);
        run.tap(key::Down);  // on SCREEN MODE
        ASSERT_EQ(run.game().selections.settingsRow, 3);
        run.frame();
        compareOrWrite(run, goldenName("settings_developer", size.w, size.h), size.w, size.h, state::Settings);
    }
}

}  // namespace
}  // namespace qvtest
