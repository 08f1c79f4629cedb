// The screens of a game in progress driven through the real frame loop: the pause dialog and its
// quit question, the game-complete screen with its runners, and the name typed for the top ten.
#include <gtest/gtest.h>

#include "audio/sounds.h"
#include "platform/gamepads.h"
#include "screens/game_name_entry.h"
#include "screens/game_screens.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

namespace state = qv::state;
using qv::SoundStatus;

// The main menu, reached by skipping the splash and the logo's slide.
void toMainMenu(GameRun& run) {
    ASSERT_TRUE(run.start());
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    ASSERT_EQ(run.game().gameState, state::MainMenu);
}

// A key as the keyboard gives it: held for one frame together with the character it types, then
// let go in the next.
void typeKey(GameRun& run, int key, const std::string& character) {
    run.platform().pressKey(key);
    run.platform().typeText(character);
    run.frame();
    run.platform().releaseKey(key);
    run.frame();
}

void typeLetters(GameRun& run, const std::string& letters) {
    for (char c : letters) {
        const int key = c == ' ' ? qv::key::Space : qv::key::A + (std::tolower(c) - 'a');
        typeKey(run, key, std::string(1, c));
    }
}

TEST(PauseDialog, QuitThenNoOrEscReturnsToThePauseNotToTheGame) {
    for (const int leaveKey : {qv::key::Enter, qv::key::Escape}) {
        GameRun run;
        toMainMenu(run);
        qv::GameState& g = run.game();
        g.gameState = state::Playing;
        qv::pauseGame(g, run.platform());
        EXPECT_EQ(g.selections.pauseSelection, 0);
        run.tap(qv::key::Down);
        EXPECT_EQ(g.selections.pauseSelection, 1);
        run.tap(qv::key::Enter);
        ASSERT_EQ(g.gameState, state::InGameQuitConfirm);
        EXPECT_EQ(g.selections.quitSelection, 0) << "the question opens on YES";
        if (leaveKey == qv::key::Enter) run.tap(qv::key::S);  // NO
        run.tap(leaveKey);
        EXPECT_EQ(g.gameState, state::Paused);
        EXPECT_EQ(g.selections.quitSelection, 0);
        // Asked again: YES again, whatever was left highlighted last time.
        run.tap(qv::key::Enter);
        EXPECT_EQ(g.gameState, state::InGameQuitConfirm);
        EXPECT_EQ(g.selections.quitSelection, 0);
    }
}

TEST(PauseDialog, ResumeAndEscBothRescanTheGamepadsAndPlayOn) {
    for (const bool useEsc : {false, true}) {
        GameRun run;
        toMainMenu(run);
        qv::GameState& g = run.game();
        g.gameState = state::Playing;
        qv::pauseGame(g, run.platform());
        ASSERT_EQ(g.input.gamepadCount, 0);
        run.platform().gamepads().plug(true);
        run.tap(useEsc ? qv::key::Escape : qv::key::Enter);
        EXPECT_EQ(g.gameState, state::Playing);
        EXPECT_EQ(g.input.gamepadCount, 1);
        EXPECT_EQ(run.platform().soundStatus(qv::sound::Confirm, 0) == SoundStatus::Playing, !useEsc)
            << "RESUME clicks, Esc does not";
    }
}

TEST(PauseDialog, MovesStopAtBothButtons) {
    GameRun run;
    toMainMenu(run);
    qv::GameState& g = run.game();
    g.gameState = state::Playing;
    qv::pauseGame(g, run.platform());
    run.tap(qv::key::Up);
    EXPECT_EQ(g.selections.pauseSelection, 0);
    run.tap(qv::key::Down);
    run.tap(qv::key::Down);
    EXPECT_EQ(g.selections.pauseSelection, 1);
}

// The game-complete screen with the slot's final score; the tenth entry of the default table
// holds 100 points.
void toGameComplete(GameRun& run, std::int64_t score) {
    toMainMenu(run);
    qv::GameState& g = run.game();
    g.currentSlot = 1;
    g.slots[1] = qv::ProgressSlot{12, 40, 50, score};
    qv::setUpEndRunners(g);
    g.gameState = state::GameComplete;
}

TEST(GameComplete, AScoreEqualToTheTenthGoesBackToTheMenuAndResetsTheSlot) {
    for (const int key : {qv::key::Enter, qv::key::Escape}) {
        GameRun run;
        toGameComplete(run, 100);
        qv::GameState& g = run.game();
        run.frames(3);
        run.tap(key);
        EXPECT_EQ(g.gameState, state::MainMenu);
        EXPECT_EQ(g.slots[1].level, 1);
        EXPECT_EQ(g.slots[1].score, 0);
        EXPECT_EQ(g.slots[1].diamonds, 0);
        EXPECT_EQ(g.slots[1].coins, 0);
        EXPECT_EQ(run.platform().soundStatus(qv::sound::Confirm, 0), SoundStatus::Playing);
        EXPECT_EQ(run.platform().soundStatus(qv::sound::MenuMusic, g.audio.musicVoice), SoundStatus::Playing);
        EXPECT_EQ(g.topTen[9].score, 100) << "the table is unchanged";
    }
}

TEST(GameComplete, OnePointMoreAsksForANameWhileTheMusicPlaysOn) {
    GameRun run;
    toGameComplete(run, 101);
    qv::GameState& g = run.game();
    g.audio.musicVoice = run.platform().playSound(qv::sound::GameCompleteMusic, true, 100);
    g.input.typedName = "LEFT OVER";
    run.tap(qv::key::Escape);
    EXPECT_EQ(g.gameState, state::NewTopTenEntry);
    EXPECT_EQ(g.input.typedName, "");
    EXPECT_EQ(run.platform().soundStatus(qv::sound::GameCompleteMusic, g.audio.musicVoice), SoundStatus::Playing);
    EXPECT_EQ(g.slots[1].score, 101) << "the slot is reset only after the name";
}

TEST(GameComplete, TheRunnersCrossTheScreenAndStartOver) {
    GameRun run;
    toGameComplete(run, 0);
    qv::GameState& g = run.game();
    const qv::Layout& L = g.layout;
    const int T = L.tileSize;
    ASSERT_EQ(L.endRunners[0].x, -T);
    ASSERT_EQ(L.endRunners[4].x, -13 * T);
    EXPECT_EQ(L.endRunners[2].y, 13 * T + L.offsetY);
    // The countdown starts at 4: the first picture change comes in the fifth frame.
    run.frames(4);
    EXPECT_EQ(L.endRunners[0].x, -T + 4 * L.walkSpeed);
    EXPECT_EQ(L.endRunners[0].frameX, 0);
    run.frame();
    EXPECT_EQ(L.endRunners[0].frameX, 24);
    EXPECT_EQ(run.platform().spriteDrawSize(L.endRunners[0].sprite), (qv::Size{T, T}));
    run.frames(5);
    EXPECT_EQ(L.endRunners[0].frameX, 0);
    // The last runner reaches the right edge after (width + 13 T) / walkSpeed frames in all.
    const int total = (g.screenWidth + 13 * T) / L.walkSpeed;
    run.frames(total - 11);
    EXPECT_LT(L.endRunners[4].x, g.screenWidth);
    run.frame();
    EXPECT_EQ(L.endRunners[4].x, -13 * T) << "all five set up again";
    EXPECT_EQ(L.endRunners[0].x, -T);
}

TEST(NameEntry, TwentyThreeLettersKeepTheFirstTwentyTwoInCapitals) {
    GameRun run;
    toGameComplete(run, 5000);
    run.tap(qv::key::Enter);
    ASSERT_EQ(run.game().gameState, state::NewTopTenEntry);
    typeLetters(run, "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(run.game().input.typedName, "ABCDEFGHIJKLMNOPQRSTUV");
    // Backspace takes one character per release, and nothing from an empty name.
    run.tap(qv::key::Backspace);
    run.tap(qv::key::Backspace);
    EXPECT_EQ(run.game().input.typedName, "ABCDEFGHIJKLMNOPQRST");
    run.platform().pressKey(qv::key::Backspace);
    run.frames(5);
    EXPECT_EQ(run.game().input.typedName, "ABCDEFGHIJKLMNOPQRST") << "holding it removes nothing yet";
    run.platform().releaseKey(qv::key::Backspace);
    run.frame();
    EXPECT_EQ(run.game().input.typedName, "ABCDEFGHIJKLMNOPQRS");
    run.game().input.typedName.clear();
    run.tap(qv::key::Backspace);
    EXPECT_EQ(run.game().input.typedName, "");
}

TEST(NameEntry, MAndNAreLettersAndKeypadPlusTypesAndRaisesTheVolume) {
    GameRun run;
    toGameComplete(run, 5000);
    qv::GameState& g = run.game();
    run.tap(qv::key::Enter);
    ASSERT_EQ(g.gameState, state::NewTopTenEntry);
    g.settings.soundVolume = 50;
    typeKey(run, qv::key::M, "m");
    typeKey(run, qv::key::N, "n");
    EXPECT_EQ(g.settings.musicOn, 1);
    EXPECT_EQ(g.settings.soundEffectsOn, 1);
    typeKey(run, qv::key::KeypadPlus, "+");
    EXPECT_EQ(g.input.typedName, "MN+");
    EXPECT_EQ(g.settings.soundVolume, 51);
    // Esc, Up, Down and the gamepad's confirm button leave the name as it is.
    run.platform().gamepads().plug(true);
    g.input.gamepadCount = run.platform().scanGamepads();
    run.tap(qv::key::Escape);
    run.tap(qv::key::Up);
    run.tap(qv::key::Down);
    run.platform().gamepads().setButton(0, g.settings.confirmButton, true);
    run.frame();
    run.platform().gamepads().setButton(0, g.settings.confirmButton, false);
    run.frame();
    EXPECT_EQ(g.gameState, state::NewTopTenEntry);
    EXPECT_EQ(g.input.typedName, "MN+");
}

TEST(NameEntry, EnterStoresTheNameAndResetsTheSlot) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{"  ann lee ", "ANN LEE"}, {"   ", ""}, {"", ""}};
    for (const Case& c : cases) {
        GameRun run;
        toGameComplete(run, 750);
        qv::GameState& g = run.game();
        run.tap(qv::key::Enter);
        ASSERT_EQ(g.gameState, state::NewTopTenEntry);
        typeLetters(run, c.typed);
        run.tap(qv::key::Enter);
        EXPECT_EQ(g.gameState, state::MainMenu) << c.typed;
        EXPECT_EQ(g.topTen[3].name, c.stored) << "750 ranks fourth";
        EXPECT_EQ(g.topTen[3].score, 750);
        EXPECT_EQ(g.topTen[9].score, 200) << "the old tenth is gone";
        EXPECT_EQ(g.input.typedName, "");
        EXPECT_EQ(g.slots[1].level, 1);
        EXPECT_EQ(g.slots[1].score, 0);
    }
}

TEST(NameEntry, LimitsCountCharactersNotBytes) {
    // Limits count characters, not bytes, and Backspace removes a whole character.
    std::string name;
    for (int i = 0; i < 30; ++i) qv::appendUpperCase(name, "\xC5\x91", qv::typedNameLimit);  // o double acute
    EXPECT_EQ(qv::characterCount(name), 22);
    EXPECT_EQ(name.size(), 44u);
    qv::removeLastCharacter(name);
    EXPECT_EQ(qv::characterCount(name), 21);
    EXPECT_EQ(name.substr(0, 2), "\xC5\x90") << "o with double acute in capitals";
    // A line end would break the top-ten file's lines; it is not part of a name.
    std::string plain;
    for (const char* control : {"\r", "\n", "\t"}) qv::appendUpperCase(plain, control, qv::typedNameLimit);
    EXPECT_EQ(plain, "");
    // A typed sharp s is shown as the capital sharp s, one character still (not "SS").
    std::string street;
    for (const char* typed : {"s", "t", "r", "a", "\xC3\x9F", "e"}) qv::appendUpperCase(street, typed, qv::typedNameLimit);
    EXPECT_EQ(street, "STRA\xE1\xBA\x9E" "E");
    EXPECT_EQ(qv::characterCount(street), 6);
}

TEST(Screenshots, F1WritesOneInEveryState) {
    GameRun run({"/LOG"});
    toMainMenu(run);
    int shots = 0;
    for (int s = state::Splash; s <= state::NewTopTenEntry; ++s) {
        SCOPED_TRACE(s);
        run.game().gameState = s;
        run.tap(qv::key::F1);
        int now = 0;
        for (const std::string& f : GameRun::filesIn(run.userDir())) now += f.rfind("QUARNVALE ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(now, ++shots);
        EXPECT_EQ(run.logLines().back(), "Saving screenshot:\t\tOK");
    }
}

}  // namespace
}  // namespace qvtest
