// The state changes of a game in progress, one row of the table at a time, each walked through
// the real frame loop from a fresh start: the keys (or the gamepad's confirm button) that leave
// Playing, Paused, the in-game quit question, game over, level complete, game complete and the name
// entry, and what each change leaves in the slot, the map and the music.
#include <gtest/gtest.h>

#include <functional>

#include "audio/sounds.h"
#include "levels/map_store.h"
#include "levels/progression.h"
#include "persistence/progress.h"
#include "platform/gamepads.h"
#include "screens/game_screens.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace state = qv::state;
using qv::SoundStatus;

constexpr int PadConfirm = -1;  // in a key list: the gamepad's confirm button pressed and let go

// A game on slot 0 at the given level, past its intro and playing, with a gamepad plugged in.
void toPlaying(GameRun& run, int level) {
    // A failed ASSERT returns only from the helper it stands in, so toPaused and the others built
    // on this one carry on after a failure. The loops over the rows have to look at
    // HasFatalFailure themselves.
    ASSERT_TRUE(run.start());
    run.platform().gamepads().plug(true);
    // One Escape for the splash and one for the menu's intro. The assertion below stops the setup
    // here if either screen comes to need another key.
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    qv::GameState& g = run.game();
    ASSERT_EQ(g.gameState, state::MainMenu);
    // The level has to be in the slot before prepareLevel runs, because FromSlot makes the slot
    // the source of the level to load.
    g.slots[0].level = level;
    qv::prepareLevel(g, run.platform(), qv::PrepareHow::FromSlot, 0);
    ASSERT_EQ(g.gameState, state::LevelIntro);
    run.frame();
    // Called directly, as the intro's end would do it, instead of running the hundreds of frames
    // the runner needs to cross the screen.
    qv::beginPlay(g, run.platform());
    run.frame();
    ASSERT_EQ(g.gameState, state::Playing);
}

// The helpers form a chain, each starting from the one before and asserting the state it reached,
// so a broken change is reported at the step that broke and not at the end of a row.
void toPaused(GameRun& run, int level) {
    toPlaying(run, level);
    run.tap(qv::key::Escape);
    ASSERT_EQ(run.game().gameState, state::Paused);
}

void toQuitQuestion(GameRun& run, int level) {
    toPaused(run, level);
    // Pausing puts the selection on 0, RESUME, so a single Down reaches QUIT.
    run.tap(qv::key::Down);
    run.tap(qv::key::Enter);
    ASSERT_EQ(run.game().gameState, state::InGameQuitConfirm);
}

// The play update's ends of a level, as the play code leaves the game in them.
void toGameOver(GameRun& run, int level) {
    toPlaying(run, level);
    qv::GameState& g = run.game();
    // Both fields change together, since play must be inactive once the state is no longer
    // Playing. The frame that follows lets the loop run once in the new state before a row presses
    // its keys.
    g.playActive = 0;
    g.gameState = state::GameOver;
    run.frame();
}

void toLevelComplete(GameRun& run, int level) {
    toPlaying(run, level);
    qv::GameState& g = run.game();
    g.play.diamonds = 3;
    g.play.coins = 2;
    // The slot's total and the dialog's level points are filled from the same 3 diamonds and 2
    // coins. A fresh slot starts without points, so a row can later expect the slot's score to
    // equal levelPoints(3, 2).
    qv::addLevelResult(g.slots[0], 3, 2);
    g.play.levelPoints = qv::levelPoints(3, 2);
    g.playActive = 0;
    g.gameState = state::LevelComplete;
    run.frame();
}

void toGameComplete(GameRun& run, std::int64_t score) {
    toLevelComplete(run, 12);
    // Replaces the total that toLevelComplete added up, so the score under test is exact. It must
    // happen before Enter, which leaves level complete: 101 then leads on to the name entry, while
    // 100 only ties and leads to the menu.
    run.game().slots[0].score = score;
    run.tap(qv::key::Enter);
    ASSERT_EQ(run.game().gameState, state::GameComplete);
}

// Plays one entry of a key list. For the pad, the button is down for one frame and up for the
// next, so the loop sees both the press and the release and a following entry counts as a new
// press. The button number comes from the settings, so the helper follows the configured button.
void press(GameRun& run, int key) {
    if (key != PadConfirm) {
        run.tap(key);
        return;
    }
    qv::GameState& g = run.game();
    run.platform().gamepads().setButton(0, g.settings.confirmButton, true);
    run.frame();
    run.platform().gamepads().setButton(0, g.settings.confirmButton, false);
    run.frame();
}

// Asks about the voice stored in the game's audio state, so a menu tune playing on a voice the
// game has lost track of does not count.
bool menuMusicPlays(GameRun& run) {
    return run.platform().soundStatus(qv::sound::MenuMusic, run.game().audio.musicVoice) == SoundStatus::Playing;
}

// A row is used in the order of its fields: reach brings a new run to the starting state, keys are
// pressed one after the other, to is the state expected after the last of them, and check looks at
// what else changed.
struct Row {
    const char* name;
    std::function<void(GameRun&)> reach;
    std::vector<int> keys;
    int to;
    std::function<void(GameRun&)> check;
};

TEST(GameTransitions, EveryRowThroughTheFrameLoop) {
    // The number is captured by value because the returned check is called long after level has
    // returned. The rows that capture by reference may do so because level and the table live in
    // the same function.
    auto level = [](int n) { return [n](GameRun& run) { EXPECT_EQ(run.game().slots[0].level, n); }; };
    auto none = [](GameRun&) {};
    const Row rows[] = {
        {"Playing, Esc", [](GameRun& r) { toPlaying(r, 1); }, {qv::key::Escape}, state::Paused,
         [](GameRun& r) { EXPECT_EQ(r.game().selections.pauseSelection, 0); }},
        {"Playing, pad confirm", [](GameRun& r) { toPlaying(r, 1); }, {PadConfirm}, state::Paused, none},
        {"Paused, RESUME", [](GameRun& r) { toPaused(r, 1); }, {qv::key::Enter}, state::Playing,
         [](GameRun& r) { EXPECT_EQ(r.game().input.gamepadCount, 1); }},
        {"Paused, pad confirm on RESUME", [](GameRun& r) { toPaused(r, 1); }, {PadConfirm}, state::Playing, none},
        {"Paused, Esc", [](GameRun& r) { toPaused(r, 1); }, {qv::key::Escape}, state::Playing, none},
        {"Paused, QUIT", [](GameRun& r) { toPaused(r, 1); }, {qv::key::Down, qv::key::Enter},
         state::InGameQuitConfirm, [](GameRun& r) { EXPECT_EQ(r.game().selections.quitSelection, 0); }},
        {"quit question, YES", [](GameRun& r) { toQuitQuestion(r, 3); }, {qv::key::Enter}, state::MainMenu,
         [&](GameRun& r) {
             level(3)(r);
             EXPECT_EQ(r.game().playActive, 0);
             EXPECT_TRUE(menuMusicPlays(r));
             // The answer is put back to YES on leaving, so the next quit question does not open
             // on an old choice.
             EXPECT_EQ(r.game().selections.quitSelection, 0);
         }},
        {"quit question, NO", [](GameRun& r) { toQuitQuestion(r, 1); }, {qv::key::Down, qv::key::Enter},
         state::Paused, [](GameRun& r) { EXPECT_EQ(r.game().selections.quitSelection, 0); }},
        {"quit question, Esc", [](GameRun& r) { toQuitQuestion(r, 1); }, {qv::key::Escape}, state::Paused, none},
        {"game over, RESTART", [](GameRun& r) { toGameOver(r, 4); }, {qv::key::Enter}, state::LevelIntro,
         [&](GameRun& r) {
             level(4)(r);
             // The slot's number alone would not show that the level was loaded again; the map id
             // and the full five lives do.
             EXPECT_EQ(r.game().level.levelMapId, "L04");
             EXPECT_EQ(r.game().play.lives, 5);
         }},
        {"game over, MENU", [](GameRun& r) { toGameOver(r, 4); }, {qv::key::Down, qv::key::Enter},
         state::MainMenu, [&](GameRun& r) {
             level(4)(r);
             // Down had moved the selection to 1, so 0 here shows that it was reset on the way
             // out.
             EXPECT_EQ(r.game().selections.gameOverSelection, 0);
             EXPECT_TRUE(menuMusicPlays(r));
         }},
        {"game over, Esc", [](GameRun& r) { toGameOver(r, 4); }, {qv::key::Escape}, state::MainMenu, level(4)},
        {"level complete, NEXT", [](GameRun& r) { toLevelComplete(r, 1); }, {qv::key::Enter}, state::LevelIntro,
         [&](GameRun& r) {
             level(2)(r);
             EXPECT_EQ(r.game().level.levelMapId, "L02");
         }},
        {"level complete, MENU", [](GameRun& r) { toLevelComplete(r, 5); }, {qv::key::Down, qv::key::Enter},
         state::MainMenu, level(6)},
        {"level complete, Esc keeps the level", [](GameRun& r) { toLevelComplete(r, 5); }, {qv::key::Escape},
         state::MainMenu, [&](GameRun& r) {
             // Both choices of the dialog move the slot on, as MENU does from 5 to 6 in the row
             // above, but Esc leaves it on 5. Level 12 has no successor: its rows stay on 12, and
             // the slot returns to 1 only once game complete or the name entry has led back to the
             // menu.
             level(5)(r);
             EXPECT_EQ(r.game().slots[0].score, qv::levelPoints(3, 2)) << "its points stay added";
         }},
        {"level 12 complete, NEXT", [](GameRun& r) { toLevelComplete(r, 12); }, {qv::key::Enter},
         state::GameComplete, level(12)},
        {"level 12 complete, MENU", [](GameRun& r) { toLevelComplete(r, 12); }, {qv::key::S, qv::key::Enter},
         state::GameComplete, level(12)},
        {"level 12 complete, Esc", [](GameRun& r) { toLevelComplete(r, 12); }, {qv::key::Escape}, state::MainMenu,
         level(12)},
        {"game complete, a top-ten score", [](GameRun& r) { toGameComplete(r, 101); }, {PadConfirm},
         state::NewTopTenEntry, level(12)},
        {"game complete, a tied score", [](GameRun& r) { toGameComplete(r, 100); }, {qv::key::Enter},
         state::MainMenu, level(1)},
        {"name entry, pad confirm", [](GameRun& r) { toGameComplete(r, 101); },
         {qv::key::Enter, PadConfirm, qv::key::Escape}, state::NewTopTenEntry, none},
        {"name entry, Enter", [](GameRun& r) { toGameComplete(r, 101); }, {qv::key::Enter, qv::key::KeypadEnter},
         state::MainMenu, [&](GameRun& r) {
             level(1)(r);
             EXPECT_TRUE(menuMusicPlays(r));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameRun run;
        row.reach(run);
        // Ends the whole test, not just this row: with the starting state not reached, the keys
        // would act on some other screen and give misleading failures.
        if (::testing::Test::HasFatalFailure()) return;
        for (int key : row.keys) press(run, key);
        EXPECT_EQ(run.game().gameState, row.to);
        row.check(run);
    }
}

// The items taken in a play are back in the map whichever way the level is left.
TEST(GameTransitions, LeavingALevelPutsItsItemsBack) {
    struct Case {
        const char* name;
        std::function<void(GameRun&)> reach;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"restart", [](GameRun& r) { toGameOver(r, 1); }, {qv::key::Enter}},
        {"game over, Esc", [](GameRun& r) { toGameOver(r, 1); }, {qv::key::Escape}},
        {"quit question, YES", [](GameRun& r) { toQuitQuestion(r, 1); }, {qv::key::Enter}},
        {"level complete, Esc", [](GameRun& r) { toLevelComplete(r, 1); }, {qv::key::Escape}},
        {"level complete, MENU", [](GameRun& r) { toLevelComplete(r, 1); }, {qv::key::Down, qv::key::Enter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        c.reach(run);
        // The item is taken only now, with the run already at the question or dialog, so whatever
        // puts it back must happen in the changes that the keys below cause.
        qv::GameState& g = run.game();
        // Find an item on the item layer and take it, as play does.
        std::int64_t column = -1, row = -1, item = 0;
        // The break leaves only the inner loop; the test on column ends the outer one. That keeps
        // item at the tile just found, which the last check compares with. If nothing is found,
        // column stays -1 and the assertion stops the test.
        for (std::int64_t y = 0; y < 17 && column < 0; ++y)
            for (std::int64_t x = 0; x < 199; ++x) {
                item = qv::getTile(g.maps, "L01", 1, x, y);
                if (item > 0) {
                    column = x;
                    row = y;
                    break;
                }
            }
        ASSERT_GE(column, 0) << "level 1 has items";
        qv::setTile(g.maps, "L01", 1, column, row, 0);
        // The map is named outright in the check below because the slot may have moved on: after
        // level complete, MENU it is on level 2, yet L01 must be whole again.
        for (int key : c.keys) press(run, key);
        EXPECT_EQ(qv::getTile(g.maps, "L01", 1, column, row), item);
    }
}

}  // namespace
}  // namespace qvtest
