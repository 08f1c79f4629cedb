// The gamepad on the menu screens (through the headless back-end's scripted controller): the
// stick's shared repeat countdown, the two-button dialogs, the confirm button's press edge and the
// keyboard acting in the same frame.
#include <gtest/gtest.h>

#include "audio/sounds.h"
#include "platform/gamepads.h"
#include "screens/screen_sprites.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace key = qv::key;
namespace state = qv::state;

constexpr int kStickY = 1;
constexpr int kButtonA = 1;

struct PadRun {
    GameRun run;
    int pad = -1;
    PadRun() {
        pad = run.platform().gamepads().plug(true);
        EXPECT_TRUE(run.start());
        EXPECT_EQ(run.game().input.gamepadCount, 1);
        run.tap(key::Escape);
        run.tap(key::Escape);
        EXPECT_EQ(run.game().gameState, state::MainMenu);
    }
    void stick(int raw) { run.platform().gamepads().setAxis(pad, kStickY, raw); }
    void button(bool down) { run.platform().gamepads().setButton(pad, kButtonA, down); }
};

TEST(MenuGamepad, AHeldStickRepeatsEvery11FramesOnTheMainMenu) {
    PadRun p;
    qv::GameState& game = p.run.game();
    game.input.padRepeat = 10;
    p.stick(32767);
    std::vector<int> movedOn;
    for (int frame = 1; frame <= 33; ++frame) {
        const int before = game.selections.mainMenuSelection;
        p.run.frame();
        if (game.selections.mainMenuSelection != before) movedOn.push_back(frame);
    }
    EXPECT_EQ(movedOn, (std::vector<int>{11, 22, 33}));
    EXPECT_EQ(game.layout.lists.mainMenu[3].sprite, qv::spr::MenuCreditsLit);
    // Half deflection is the threshold: just below it nothing counts, not even the countdown.
    p.stick(16383);
    const int countdown = game.input.padRepeat;
    p.run.frames(20);
    EXPECT_EQ(game.selections.mainMenuSelection, 3);
    EXPECT_EQ(game.input.padRepeat, countdown);
}

TEST(MenuGamepad, KeyboardAndStickBothMoveInOneFrame) {
    PadRun p;
    qv::GameState& game = p.run.game();
    game.input.padRepeat = 0;
    p.stick(32767);
    p.run.tap(key::Down);
    EXPECT_EQ(game.selections.mainMenuSelection, 2);
}

TEST(MenuGamepad, TwoButtonDialogsTakeTheStickWithoutRepeat) {
    PadRun p;
    qv::GameState& game = p.run.game();
    game.selections.mainMenuSelection = 5;
    p.run.tap(key::Enter);
    ASSERT_EQ(game.gameState, state::QuitConfirm);
    game.input.padRepeat = 10;  // no countdown here: the first held frame picks the lower button
    p.stick(32767);
    p.run.frame();
    EXPECT_EQ(game.selections.quitSelection, 1);
    EXPECT_EQ(game.layout.lists.quit[1].sprite, qv::spr::QuitNoLit);
    p.run.platform().stopSound(qv::sound::MenuMove, 0);
    p.run.frames(5);
    EXPECT_EQ(p.run.platform().soundStatus(qv::sound::MenuMove, 0), qv::SoundStatus::Stopped)
        << "holding on the picked button clicks no more";
    p.stick(-32768);
    p.run.frame();
    EXPECT_EQ(game.selections.quitSelection, 0);
}

TEST(MenuGamepad, TheConfirmButtonActsOncePerPressAcrossAStateChange) {
    PadRun p;
    qv::GameState& game = p.run.game();
    game.selections.mainMenuSelection = 2;
    p.button(true);
    p.run.frame();
    ASSERT_EQ(game.gameState, state::TopTen);
    p.run.frames(10);
    EXPECT_EQ(game.gameState, state::TopTen) << "a held button does not confirm again";
    p.button(false);
    p.run.frame();
    p.button(true);
    p.run.frame();
    EXPECT_EQ(game.gameState, state::MainMenu);
}

}  // namespace
}  // namespace qvtest
