// The main menu and its screens driven by keys and the gamepad through the real frame loop: where
// each key leads, what is highlighted, which click sounds, and what the start screen does to the
// progress slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/sounds.h"
#include "persistence/progress.h"
#include "screens/menu_render.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace key = qv::key;
namespace state = qv::state;

// Starts the game and skips the splash and the logo's slide.
void toMainMenu(GameRun& run) {
    // An ASSERT that fails in here leaves only this helper, not the test that called it, so the
    // checks after it still run.
    ASSERT_TRUE(run.start());
    // Exactly two: in the main menu, which the second one reaches, another Escape ends the game.
    run.tap(key::Escape);
    run.tap(key::Escape);
    ASSERT_EQ(run.game().gameState, state::MainMenu);
}

// Which of the two clicks sounded during `action`.
struct Clicks {
    // Set when the selection moved. It stays false when a key was ignored at the end of a list.
    bool move = false;
    // Set when a choice was confirmed with Enter. Leaving a screen with Esc does not set it.
    bool confirm = false;
};
// Both sounds are stopped first, so one that is Playing afterwards can only have been started by
// the action. This relies on the headless platform still reporting the sound as Playing when the
// action is over.
template <typename F>
Clicks clicksOf(GameRun& run, F action) {
    qv::HeadlessPlatform& p = run.platform();
    p.stopSound(qv::sound::MenuMove, 0);
    p.stopSound(qv::sound::Confirm, 0);
    action();
    // The order of the two values must follow the fields of Clicks, move before confirm.
    return Clicks{p.soundStatus(qv::sound::MenuMove, 0) == qv::SoundStatus::Playing,
                  p.soundStatus(qv::sound::Confirm, 0) == qv::SoundStatus::Playing};
}

// Drops what tap returns, so it suits only keys that leave the game running. A key that ends it is
// tapped directly and its false checked.
void taps(GameRun& run, std::initializer_list<int> keys) {
    for (int k : keys) run.tap(k);
}

// Compares the two ways out of the main menu. Esc sets quitRequested with no dialog between, while
// Enter on QUIT only opens the confirmation and a second Enter on YES sets it.
TEST(MenuScreens, EscOnTheMainMenuEndsAtOnceEnterOnQuitAsksFirst) {
    {
        // The inner braces end this first run before the second one starts.
        GameRun run;
        toMainMenu(run);
        // tap returns false once the frame loop is to end, and true while the game goes on.
        EXPECT_FALSE(run.tap(key::Escape));
        EXPECT_EQ(run.game().quitRequested, 1);
    }
    GameRun run;
    toMainMenu(run);
    // Five steps from item 0 reach QUIT, item 5, the last of the list.
    taps(run, {key::Down, key::Down, key::Down, key::Down, key::Down});
    ASSERT_EQ(run.game().selections.mainMenuSelection, 5);
    EXPECT_TRUE(run.tap(key::Enter));
    EXPECT_EQ(run.game().gameState, state::QuitConfirm);
    EXPECT_EQ(run.game().layout.lists.quit[0].sprite, qv::spr::QuitYesLit);
    // The click has to sound even though this same key press ends the game.
    const Clicks c = clicksOf(run, [&] { EXPECT_FALSE(run.tap(key::Enter)); });
    EXPECT_TRUE(c.confirm);
    EXPECT_EQ(run.game().quitRequested, 1);
}

TEST(MenuScreens, QuitConfirmationEscKeepsNoButTheNextQuitOpensOnYes) {
    GameRun run;
    toMainMenu(run);
    // Selection and highlight are separate: the setter changes only the sprites. Setting one
    // without the other would leave the lit button and the item Enter acts on out of step.
    run.game().selections.mainMenuSelection = 5;
    qv::highlightMainMenu(run.game(), 5);
    run.tap(key::Enter);
    run.tap(key::Down);
    ASSERT_EQ(run.game().selections.quitSelection, 1);
    const Clicks esc = clicksOf(run, [&] { run.tap(key::Escape); });
    EXPECT_FALSE(esc.confirm);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    // Esc leaves the dialog's selection on NO. Only the next opening puts it back to YES, which is
    // checked after the Enter below.
    EXPECT_EQ(run.game().selections.quitSelection, 1);
    EXPECT_EQ(run.game().layout.lists.quit[1].sprite, qv::spr::QuitNoLit);
    EXPECT_EQ(run.game().selections.mainMenuSelection, 5) << "the main menu keeps its item";

    run.tap(key::Enter);
    EXPECT_EQ(run.game().selections.quitSelection, 0);
    EXPECT_EQ(run.game().layout.lists.quit[0].sprite, qv::spr::QuitYesLit);
    EXPECT_EQ(run.game().layout.lists.quit[1].sprite, qv::spr::QuitNo);
    // NO goes back and leaves the dialog on YES for next time.
    run.tap(key::Down);
    run.tap(key::Enter);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    // Enter on NO must close the dialog without asking the game to end.
    EXPECT_EQ(run.game().quitRequested, 0);
    EXPECT_EQ(run.game().selections.quitSelection, 0);
}

// Runs each of the three reading screens with both ways back, six games in all, each started
// afresh so that no selection or sound carries over.
TEST(MenuScreens, ReadingScreensGoBackWithEnterOrEscAndIgnoreUpDown) {
    struct Case {
        int item;
        int gameState;
    };
    for (const Case c : {Case{2, state::TopTen}, Case{3, state::Credits}, Case{4, state::Help}}) {
        for (int back : {key::Enter, key::Escape}) {
            SCOPED_TRACE(c.gameState);
            GameRun run;
            toMainMenu(run);
            run.game().selections.mainMenuSelection = c.item;
            qv::highlightMainMenu(run.game(), c.item);
            const Clicks in = clicksOf(run, [&] { run.tap(key::Enter); });
            EXPECT_TRUE(in.confirm);
            EXPECT_EQ(run.game().gameState, c.gameState);
            // Two keys that would cancel out in a list, so the missing click is what shows that
            // neither did anything.
            const Clicks moves = clicksOf(run, [&] { taps(run, {key::Down, key::Up}); });
            EXPECT_FALSE(moves.move);
            EXPECT_EQ(run.game().gameState, c.gameState);
            const Clicks out = clicksOf(run, [&] { run.tap(back); });
            EXPECT_EQ(out.confirm, back == key::Enter) << "only Enter clicks";
            EXPECT_EQ(run.game().gameState, state::MainMenu);
            EXPECT_EQ(run.game().selections.mainMenuSelection, c.item);
            // The lit sprites of these items have consecutive numbers: item 2 is lit as 15, item 3
            // as 16, item 4 as 17. The screen left must still be the lit item.
            EXPECT_EQ(run.game().layout.lists.mainMenu[static_cast<std::size_t>(c.item)].sprite, 13 + c.item);
        }
    }
}

TEST(MenuScreens, MainMenuStopsAtItsEndsWithoutASound) {
    GameRun run;
    toMainMenu(run);
    EXPECT_FALSE(clicksOf(run, [&] { run.tap(key::Up); }).move);
    EXPECT_EQ(run.game().selections.mainMenuSelection, 0);
    EXPECT_TRUE(clicksOf(run, [&] { run.tap(key::S); }).move) << "S moves down like Down";
    // S has already moved from 0 to 1, so four more steps reach the last item, 5.
    taps(run, {key::Down, key::Down, key::Down, key::Down});
    ASSERT_EQ(run.game().selections.mainMenuSelection, 5);
    EXPECT_FALSE(clicksOf(run, [&] { run.tap(key::Down); }).move);
    EXPECT_EQ(run.game().selections.mainMenuSelection, 5);
    EXPECT_TRUE(clicksOf(run, [&] { run.tap(key::W); }).move);
    EXPECT_EQ(run.game().selections.mainMenuSelection, 4);
}

TEST(MenuScreens, SettingsOpensWithCopiesOfTheSettingsOnItsFirstRow) {
    GameRun run;
    toMainMenu(run);
    qv::GameState& game = run.game();
    // Settings and pending copy are made to disagree, and the row is moved off the first, so that
    // the copying and the reset on opening both show. With equal values the checks would pass even
    // if nothing were copied.
    game.settings.musicOn = 0;
    game.pending.musicOn = 1;
    game.selections.settingsRow = 4;
    run.tap(key::Down);
    run.tap(key::Enter);
    EXPECT_EQ(game.gameState, state::Settings);
    EXPECT_EQ(game.selections.settingsRow, 0);
    EXPECT_EQ(game.pending.musicOn, 0);
    EXPECT_EQ(game.pending.language, game.settings.language);
    EXPECT_EQ(game.pending.screenMode, game.settings.screenMode);
    // The sprite in the list must be chosen from the fresh copy, not from the pending value of 1
    // set above.
    EXPECT_EQ(game.layout.lists.settings[3].sprite, qv::spr::ValueOff);
}

TEST(MenuScreens, StartScreenOpensOnSlot0AndBackReturns) {
    GameRun run;
    toMainMenu(run);
    run.tap(key::Enter);
    ASSERT_EQ(run.game().gameState, state::StartGame);
    // The list holds the slots 0 to 2 and BACK as item 3, so three steps from slot 0 reach it.
    taps(run, {key::Down, key::Down, key::Down});
    EXPECT_FALSE(clicksOf(run, [&] { run.tap(key::Down); }).move) << "BACK is the last item";
    ASSERT_EQ(run.game().selections.startSelection, 3);
    EXPECT_EQ(run.game().layout.lists.start[3].sprite, qv::spr::StartBackLit);
    // Delete on BACK does nothing.
    run.tap(key::Delete);
    EXPECT_EQ(run.game().gameState, state::StartGame);
    EXPECT_TRUE(clicksOf(run, [&] { run.tap(key::Enter); }).confirm);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    run.tap(key::Enter);
    // Unlike the main menu, which keeps its item, this screen starts at slot 0 at each opening. It
    // was left on item 3, so a missing reset would show here.
    EXPECT_EQ(run.game().selections.startSelection, 0);
    EXPECT_EQ(run.game().layout.lists.start[0].sprite, qv::spr::Slot0Lit);
    EXPECT_EQ(run.game().layout.lists.start[3].sprite, qv::spr::StartBack);
    run.tap(key::Escape);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
}

TEST(MenuScreens, EnterOnASlotStartsThatSlotsLevelWithTheClick) {
    GameRun run;
    toMainMenu(run);
    run.tap(key::Enter);
    // Slot 1 rather than 0, so that a currentSlot left at zero could not pass.
    run.tap(key::Down);
    const Clicks c = clicksOf(run, [&] { run.tap(key::Enter); });
    EXPECT_TRUE(c.confirm);
    EXPECT_EQ(run.game().gameState, state::LevelIntro);
    EXPECT_EQ(run.game().currentSlot, 1);
}

TEST(MenuScreens, DeletingASlotMakesItANewGameAndKeepsTheSelectionThere) {
    GameRun run;
    // Slot 1 holds a game at level 7 from an earlier run.
    std::filesystem::create_directories(run.userDir());
    {
        // Written before start, which reads it. Each slot takes four lines, the level first and
        // the score last, so slot 1 is 7, 30, 40, 6000. Binary mode keeps the line ends as
        // written, and the closing brace flushes the file before the game opens it.
        std::ofstream scores(run.userDir() + qv::kScoresFile, std::ios::binary);
        scores << "1\r\n0\r\n0\r\n0\r\n7\r\n30\r\n40\r\n6000\r\n1\r\n0\r\n0\r\n0\r\n";
    }
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    ASSERT_EQ(game.slots[1].level, 7);
    const qv::Sprite* before = run.platform().sprite(qv::spr::Slot1);
    ASSERT_NE(before, nullptr);
    // Copies of the pictures, since the button is drawn again later. Slot 2 is at level 1 and so
    // shows how NEW GAME looks in this very run, which saves a stored picture.
    const qv::Surface levelSeven = before->picture;
    const qv::Surface newGame = run.platform().sprite(qv::spr::Slot2)->picture;
    ASSERT_FALSE(levelSeven == newGame);

    run.tap(key::Escape);
    run.tap(key::Escape);
    run.tap(key::Enter);
    run.tap(key::Down);
    // Opening the delete dialog makes neither click, unlike Enter on a button.
    const Clicks silent = clicksOf(run, [&] { run.tap(key::Delete); });
    EXPECT_FALSE(silent.move);
    EXPECT_FALSE(silent.confirm);
    ASSERT_EQ(game.gameState, state::DeleteConfirm);
    EXPECT_EQ(game.layout.lists.deleteDialog[0].sprite, qv::spr::DeleteYesLit);
    // Esc keeps the slot.
    run.tap(key::Down);
    run.tap(key::Escape);
    EXPECT_EQ(game.gameState, state::StartGame);
    EXPECT_EQ(game.slots[1].level, 7);
    // The dialog opens as it was left by Esc; NO keeps the slot and resets the dialog to YES.
    run.tap(key::Delete);
    EXPECT_EQ(game.selections.deleteSelection, 1);
    EXPECT_EQ(game.layout.lists.deleteDialog[1].sprite, qv::spr::DeleteNoLit);
    // Enter on NO, which Esc had left selected. Esc keeps the dialog's selection, an answer by
    // Enter resets it to YES.
    run.tap(key::Enter);
    EXPECT_EQ(game.gameState, state::StartGame);
    EXPECT_EQ(game.slots[1].level, 7);
    EXPECT_EQ(game.selections.deleteSelection, 0);
    // YES clears it.
    run.tap(key::Delete);
    EXPECT_TRUE(clicksOf(run, [&] { run.tap(key::Enter); }).confirm);
    EXPECT_EQ(game.gameState, state::StartGame);
    // An empty slot is at level 1, not 0, with the three other values at zero.
    EXPECT_EQ(game.slots[1].level, 1);
    EXPECT_EQ(game.slots[1].diamonds, 0);
    EXPECT_EQ(game.slots[1].coins, 0);
    EXPECT_EQ(game.slots[1].score, 0);
    EXPECT_EQ(game.selections.startSelection, 1);
    EXPECT_EQ(game.layout.lists.start[1].sprite, qv::spr::Slot1Lit);
    run.frame();  // the start screen's first frame draws its buttons
    // Asked for again instead of trusting the earlier pointer to outlive the redraw.
    const qv::Sprite* after = run.platform().sprite(qv::spr::Slot1);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->picture == newGame) << "the label reads NEW GAME";
}

TEST(MenuScreens, SlotLabelsAreNewGameAtLevel1AndTheTwoDigitLevelOtherwise) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    EXPECT_EQ(qv::slotLabel(game, 1), qv::screenText(game, "tStartNEWGAME"));
    EXPECT_EQ(qv::slotLabel(game, 7), "LEVEL 07");
    EXPECT_EQ(qv::slotLabel(game, 12), "LEVEL 12");
    // A slot back at level 1 reads NEW GAME whatever it collected before.
    game.slots[0] = qv::ProgressSlot{1, 9, 9, 9999};
    // Draws the button directly with the slot's level, without going through the start screen. The
    // result is compared with slot 2, which is at level 1 in a first run.
    qv::renderSlotButton(game, run.platform(), 0, game.slots[0].level);
    EXPECT_TRUE(run.platform().sprite(qv::spr::Slot0)->picture == run.platform().sprite(qv::spr::Slot2)->picture);
}

TEST(MenuScreens, TopTenRowsNameLeftScoreRightAnEmptyNameOnlyItsScore) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    // The two rows cover opposite cases: a long score with no name, then a long accented name with
    // a one-digit score.
    game.topTen[0] = qv::TopTenEntry{"", 123456};
    game.topTen[1] = qv::TopTenEntry{"ÁRVÍZTŰRŐ", 7};
    qv::renderTopTenTable(game, run.platform());
    const qv::Sprite* table = run.platform().sprite(qv::spr::TopTenTable);
    ASSERT_NE(table, nullptr);
    const int width = 9 * 64;
    ASSERT_EQ(table->picture.width, width);
    // Alpha is forced to full here and on each pixel below, so only the colour itself is compared.
    const qv::Colour white = game.colours.textWhite | 0xFF000000u;
    // The ink of a row: its leftmost and rightmost white columns.
    auto rowInk = [&](int row) {
        // Minus one means no ink found. A blank row fails the checks on the right end, since -1 is
        // far below the width.
        int left = -1, right = -1;
        for (int y = row * 32; y < row * 32 + 32; ++y)
            for (int x = 0; x < width; ++x)
                if ((table->picture.at(x, y) | 0xFF000000u) == white) {
                    if (left < 0 || x < left) left = x;
                    right = std::max(right, x);
                }
        return std::pair<int, int>{left, right};
    };
    const int scoreWidth = run.platform().measureText(qv::font::Table, "123456").w;
    const auto empty = rowInk(0);
    // The leftmost ink may not lie further left than the measured width of the score, give or take
    // a pixel. Ink of a name would start near column 0.
    EXPECT_GE(empty.first, width - scoreWidth - 1) << "nothing but the score in a row without a name";
    // The table is 576 wide and its last column is 575, so the ink must reach at least column 572.
    EXPECT_GE(empty.second, width - 4) << "the score ends at the right edge";
    const auto named = rowInk(1);
    EXPECT_LE(named.first, 3) << "the name starts at the left edge";
    EXPECT_GE(named.second, width - 4);
    EXPECT_TRUE(game.kit.overruns.empty());
}

}  // namespace
}  // namespace qvtest
