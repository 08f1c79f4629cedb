// The settings screen driven through the real frame loop: which rows Up and Down reach with and
// without developer mode, the value steps and their ends, CANCEL and Esc dropping changes, and OK
// applying music, effects, language and the screen, with the run-log lines and the preferences the
// game writes at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "audio/sounds.h"
#include "display/screen_modes.h"
#include "screens/screen_sets.h"
#include "screens/settings_screen.h"
#include "shell/game_run.h"
#include "shell/startup.h"

namespace qvtest {
namespace {

namespace state = qv::state;
namespace row = qv::settingsRow;
using qv::SoundStatus;

// Down to SETTINGS in the main menu (from wherever its selection is), then Enter.
void enterSettings(GameRun& run) {
    // Six Ups bring the selection to the first entry from wherever it was, relying on the menu
    // stopping there. One Down then lands on entry 1, SETTINGS.
    for (int i = 0; i < 6; ++i) run.tap(qv::key::Up);
    run.tap(qv::key::Down);
    run.tap(qv::key::Enter);
    // ASSERT_EQ returns from the function it stands in, which is why these helpers return void. A
    // failure here ends the helper, not the test that called it.
    ASSERT_EQ(run.game().gameState, state::Settings);
}

// The main menu reached by skipping the splash and the logo's slide, then the settings screen.
void openSettings(GameRun& run) {
    ASSERT_TRUE(run.start());
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    ASSERT_EQ(run.game().gameState, state::MainMenu);
    enterSettings(run);
}

// Lets the clicks already sounding end, so the next key shows whether it made one.
void letClicksEnd(GameRun& run) {
    // The bound of 300 frames turns a click that never stops into a failure instead of an endless
    // loop. Both effects are looked up on voice 0, the voice that clicked() reads.
    for (int i = 0; i < 300; ++i) {
        if (run.platform().soundStatus(qv::sound::MenuMove, 0) == SoundStatus::Stopped &&
            run.platform().soundStatus(qv::sound::Confirm, 0) == SoundStatus::Stopped)
            return;
        run.frame();
    }
    FAIL() << "the clicks never ended";
}

// This reads whether the effect is sounding now, not which key caused it. A click left over from
// an earlier key would also count, so call letClicksEnd before the key whose silence or click is
// to be checked.
bool clicked(GameRun& run, int effect) { return run.platform().soundStatus(effect, 0) == SoundStatus::Playing; }

// Callers note logLines().size() before an action and pass it as from, so the result holds just
// the lines that the action added. The min keeps the start iterator inside the vector if the log
// is shorter than from, in which case the result is empty.
std::vector<std::string> logTail(GameRun& run, std::size_t from) {
    std::vector<std::string> lines = run.logLines();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                                    lines.end());
}

// The picture versions of a few sprites of text from different screens: the main menu's START,
// the settings title, the pause title, the game-over text and the level-complete NEXT.
std::vector<std::uint64_t> textPictureVersions(GameRun& run) {
    // Two of these lists are compared, one taken before an action and one after. A sprite that
    // does not exist gives 0, so the list keeps its length and order, and a sprite that appears or
    // vanishes with a nonzero version shows up as a difference.
    std::vector<std::uint64_t> versions;
    for (int id : {7, 41, 61, 68, 75}) {
        const qv::Sprite* sprite = run.platform().sprite(id);
        versions.push_back(sprite ? sprite->version : 0);
    }
    return versions;
}

// The same sprites' pixels as the screen of each shows them (the state entered as its first frame
// would), the settings title first, as the settings screen holds it now; the screen of the state
// the game is in is built again afterwards.
std::vector<std::vector<qv::Colour>> shownTextPictures(GameRun& run) {
    // The order matters: the settings picture is read before any other state's screens are shown,
    // as those calls could replace what the settings screen holds at this moment.
    const std::pair<int, int> shown[] = {{41, state::Settings}, {8, state::MainMenu}, {61, state::Paused},
                                         {68, state::GameOver}, {75, state::LevelComplete}};
    std::vector<std::vector<qv::Colour>> pictures;
    for (const auto& [id, inState] : shown) {
        qv::showScreensOfState(run.game(), run.platform(), inState);
        // A sprite that is missing leaves this vector empty but still in its place in the list.
        // The language test therefore checks that a picture is not empty as well as that it
        // changed; otherwise a vanished sprite would pass as a redrawn one.
        std::vector<qv::Colour> pixels;
        if (const qv::Sprite* sprite = run.platform().sprite(id)) {
            const qv::Surface& picture = sprite->picture;
            for (int y = 0; y < picture.height; ++y)
                pixels.insert(pixels.end(), picture.row(y), picture.row(y) + picture.width);
        }
        pictures.push_back(std::move(pixels));
    }
    // Without this the screens of LevelComplete, the last pair above, would stay built while
    // gameState still named another state, and the next key in the test would act on a mismatched
    // game.
    qv::showScreensOfState(run.game(), run.platform(), run.game().gameState);
    return pictures;
}

// Binary mode keeps the bytes as written, which the searches for "\r\n" at the end of a
// preferences line need. A file that cannot be opened gives an empty string, so those searches
// then fail.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SettingsRows, UpAndDownReachOnlyTheRowsOfTheMode) {
    // The table calls nextSettingsRow directly, with no game running. In pendingMode 0 is
    // Fullscreen, 1 is Windowed and 2 is Borderless; delta is +1 for Down and -1 for Up. A case
    // whose from and to are equal is an end of the list, where the row stays put.
    struct Case {
        bool developer;
        int pendingMode;
        int from;
        int delta;
        int to;
    };
    const Case cases[] = {
        // Without developer mode: language, music, sound effects, then straight to OK.
        {false, 2, row::Language, +1, row::Music},
        {false, 2, row::SoundEffects, +1, row::Ok},
        {false, 1, row::SoundEffects, +1, row::Ok},
        {false, 2, row::Ok, -1, row::SoundEffects},
        {false, 2, row::Ok, +1, row::Cancel},
        {false, 2, row::Cancel, +1, row::Cancel},
        {false, 2, row::Language, -1, row::Language},
        // Developer mode: the screen mode row, and the resolution only while Windowed is pending.
        {true, 2, row::SoundEffects, +1, row::ScreenMode},
        {true, 0, row::ScreenMode, +1, row::Ok},
        {true, 2, row::ScreenMode, +1, row::Ok},
        {true, 1, row::ScreenMode, +1, row::Resolution},
        {true, 1, row::Resolution, +1, row::Ok},
        {true, 0, row::Ok, -1, row::ScreenMode},
        {true, 1, row::Ok, -1, row::Resolution},
        {true, 1, row::Cancel, -1, row::Ok},
    };
    // With developer mode, ScreenMode +1 gives Resolution for mode 1 but Ok for modes 0 and 2.
    // Without it, SoundEffects +1 gives Ok even for mode 1, so the pending mode alone does not
    // open the resolution row.
    for (const Case& c : cases)
        EXPECT_EQ(qv::nextSettingsRow(c.from, c.delta, c.developer, c.pendingMode), c.to)
            << "developer " << c.developer << ", mode " << c.pendingMode << ", from " << c.from << " by " << c.delta;
}

TEST(SettingsScreen, EnteringCopiesTheSettingsAndStartsOnTheLanguage) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& g = run.game();
    // The row is put on CANCEL and the pending music is set opposite to the real setting, so the
    // checks below pass only if entering the screen really resets both.
    g.selections.settingsRow = row::Cancel;
    g.settings.musicOn = 0;
    g.pending.musicOn = 1;  // left over from an earlier visit
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    enterSettings(run);
    EXPECT_EQ(g.selections.settingsRow, row::Language);
    EXPECT_EQ(g.pending.musicOn, 0);
    EXPECT_EQ(g.pending.soundEffectsOn, g.settings.soundEffectsOn);
    EXPECT_EQ(g.pending.screenMode, g.settings.screenMode);
    EXPECT_EQ(g.pending.resolution, g.settings.resolutionIndex);
    EXPECT_EQ(g.pending.language, g.settings.language);
    // The pending language is held twice, as a code and as an index into the list. The value steps
    // work on both, so entering has to leave them naming the same language.
    EXPECT_EQ(g.languages.list[static_cast<std::size_t>(g.languages.current)].code, g.settings.language);
}

TEST(SettingsScreen, MovesClickOnlyWhenTheRowChanges) {
    GameRun run;
    openSettings(run);
    letClicksEnd(run);
    run.tap(qv::key::Up);
    EXPECT_EQ(run.game().selections.settingsRow, row::Language);
    EXPECT_FALSE(clicked(run, qv::sound::MenuMove)) << "Up on the first row";
    // S acts as Down, taking the row from Language to Music. The two Downs then reach SoundEffects
    // and OK, with ScreenMode and Resolution passed over.
    run.tap(qv::key::S);
    run.tap(qv::key::Down);
    run.tap(qv::key::Down);
    EXPECT_EQ(run.game().selections.settingsRow, row::Ok) << "no screen-mode row without developer mode";
    EXPECT_TRUE(clicked(run, qv::sound::MenuMove));
    run.tap(qv::key::Down);
    // The Down just before moved from OK to CANCEL and clicked. That click has to end first, or
    // the silent Down below would seem to have made it.
    letClicksEnd(run);
    run.tap(qv::key::Down);
    EXPECT_EQ(run.game().selections.settingsRow, row::Cancel);
    EXPECT_FALSE(clicked(run, qv::sound::MenuMove)) << "Down on the last row";
}

// Everything a step can change, to compare before and after.
std::string pendingValues(const qv::GameState& g) {
    // The language index is part of the string because a language step changes it together with
    // the code. With music on, effects off, Borderless and size 1 the string ends in "/1/0/2/1",
    // so a step in any one value makes it differ.
    const qv::PendingSettings& p = g.pending;
    return p.language + "/" + std::to_string(g.languages.current) + "/" + std::to_string(p.musicOn) + "/" +
           std::to_string(p.soundEffectsOn) + "/" + std::to_string(p.screenMode) + "/" + std::to_string(p.resolution);
}

TEST(SettingsScreen, ValueStepsStopSilentlyAtTheEnds) {
    GameRun run({"/DEV"});
    openSettings(run);
    qv::GameState& g = run.game();
    const int lastLanguage = static_cast<int>(g.languages.list.size()) - 1;
    ASSERT_GE(lastLanguage, 1);
    // Sets the index and the code together, as a real step does; setting one alone would leave the
    // two naming different languages.
    auto language = [&g](int index) {
        g.languages.current = index;
        g.pending.language = g.languages.list[static_cast<std::size_t>(index)].code;
    };
    // toEnd puts the value at one end of its range, keyAtEnd tries to push past that end, and
    // keyBack steps away from it. For music, on is the left end and off the right one. The letters
    // A and D stand in for Left and Right in some cases, so they are covered too.
    struct Case {
        const char* what;
        int rowIndex;
        std::function<void()> toEnd;
        int keyAtEnd;
        int keyBack;
    };
    const Case cases[] = {
        {"first language", row::Language, [&] { language(0); }, qv::key::Left, qv::key::Right},
        {"last language", row::Language, [&] { language(lastLanguage); }, qv::key::Right, qv::key::A},
        {"music on", row::Music, [&] { g.pending.musicOn = 1; }, qv::key::Left, qv::key::Right},
        {"music off", row::Music, [&] { g.pending.musicOn = 0; }, qv::key::D, qv::key::Left},
        {"effects on", row::SoundEffects, [&] { g.pending.soundEffectsOn = 1; }, qv::key::A, qv::key::D},
        {"effects off", row::SoundEffects, [&] { g.pending.soundEffectsOn = 0; }, qv::key::Right, qv::key::Left},
        {"fullscreen", row::ScreenMode, [&] { g.pending.screenMode = qv::Fullscreen; }, qv::key::Left, qv::key::Right},
        {"borderless", row::ScreenMode, [&] { g.pending.screenMode = qv::Borderless; }, qv::key::Right, qv::key::Left},
        {"first size", row::Resolution, [&] { g.pending.screenMode = qv::Windowed; g.pending.resolution = 0; },
         qv::key::Left, qv::key::Right},
        {"last size", row::Resolution, [&] { g.pending.screenMode = qv::Windowed; g.pending.resolution = 9; },
         qv::key::Right, qv::key::Left},
    };
    for (const Case& c : cases) {
        // The row is set directly rather than reached by keys. The two size cases also make
        // Windowed pending in toEnd, since the resolution row belongs to that mode only.
        g.selections.settingsRow = c.rowIndex;
        c.toEnd();
        const std::string atEnd = pendingValues(g);
        // The keyBack of the case before made a click, which would otherwise still be sounding
        // when the silence at this end is checked.
        letClicksEnd(run);
        run.tap(c.keyAtEnd);
        EXPECT_EQ(pendingValues(g), atEnd) << c.what;
        EXPECT_FALSE(clicked(run, qv::sound::MenuMove)) << c.what;
        run.tap(c.keyBack);
        // This half proves that the row responds to keys at all; without it, a row that ignored
        // every key would pass the check at its end.
        EXPECT_NE(pendingValues(g), atEnd) << c.what << ": the other way steps";
        EXPECT_TRUE(clicked(run, qv::sound::MenuMove)) << c.what;
    }

    // The language steps walk the list and name each entry's code; OK and CANCEL have no value.
    language(0);
    g.selections.settingsRow = row::Language;
    run.tap(qv::key::Right);
    EXPECT_EQ(g.pending.language, g.languages.list[1].code);
    g.selections.settingsRow = row::Ok;
    const std::string before = pendingValues(g);
    run.tap(qv::key::Left);
    run.tap(qv::key::Right);
    EXPECT_EQ(pendingValues(g), before);
}

TEST(SettingsScreen, CancelAndEscApplyNothing) {
    for (const bool useEsc : {false, true}) {
        // Each way out gets a game of its own, so nothing that the first pass left pending or
        // selected can affect the second.
        GameRun run;
        openSettings(run);
        qv::GameState& g = run.game();
        // A copy, not a reference: it has to keep the values from before the visit while
        // g.settings may change.
        const qv::Settings before = g.settings;
        run.tap(qv::key::Down);
        run.tap(qv::key::Right);  // music off
        run.tap(qv::key::Down);
        run.tap(qv::key::Right);  // effects off
        letClicksEnd(run);
        if (useEsc) {
            run.tap(qv::key::Escape);
            EXPECT_FALSE(clicked(run, qv::sound::Confirm)) << "Esc makes no click";
            EXPECT_EQ(g.selections.settingsRow, row::SoundEffects) << "Esc keeps the row";
        } else {
            // From SoundEffects the two Downs go to OK and then CANCEL, as the screen mode row is
            // not reachable without developer mode.
            run.tap(qv::key::Down);
            run.tap(qv::key::Down);
            run.tap(qv::key::Enter);
            EXPECT_TRUE(clicked(run, qv::sound::Confirm));
            EXPECT_EQ(g.selections.settingsRow, row::Language) << "CANCEL starts the next visit at the top";
        }
        EXPECT_EQ(g.gameState, state::MainMenu);
        EXPECT_EQ(g.settings.musicOn, before.musicOn);
        EXPECT_EQ(g.settings.soundEffectsOn, before.soundEffectsOn);
    }
}

TEST(SettingsScreen, EnterOnAValueRowDoesNothing) {
    GameRun run;
    openSettings(run);
    letClicksEnd(run);
    run.tap(qv::key::Enter);
    EXPECT_EQ(run.game().gameState, state::Settings);
    EXPECT_FALSE(clicked(run, qv::sound::Confirm));
}

TEST(SettingsScreen, OkWithMusicOffStopsItAtOnceAndLogsTheChange) {
    GameRun run({"/LOG"});
    ASSERT_TRUE(run.start());
    run.frames(101);  // the splash ends by itself: the menu music plays
    run.tap(qv::key::Escape);
    qv::GameState& g = run.game();
    ASSERT_EQ(g.gameState, state::MainMenu);
    // The voice number is kept because the check after OK asks about this very voice. When music
    // is switched on again it may play on another one, so that later check reads
    // g.audio.musicVoice afresh.
    const int music = g.audio.musicVoice;
    ASSERT_EQ(run.platform().soundStatus(qv::sound::MenuMusic, music), SoundStatus::Playing);
    enterSettings(run);
    // Counted only after the settings screen is open, so lines logged by start-up and by the way
    // here stay out of the tail.
    const std::size_t logged = run.logLines().size();

    run.tap(qv::key::Down);
    run.tap(qv::key::Right);
    run.tap(qv::key::Down);
    run.tap(qv::key::Down);
    ASSERT_EQ(g.selections.settingsRow, row::Ok);
    // Taken just before Enter, so that any text rendered again by OK would show as a changed
    // version. Music alone was changed, which calls for no new pictures.
    const std::vector<std::uint64_t> pictures = textPictureVersions(run);
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.gameState, state::MainMenu);
    EXPECT_EQ(textPictureVersions(run), pictures) << "nothing is rendered again";
    EXPECT_EQ(g.selections.mainMenuSelection, 1) << "SETTINGS still highlighted";
    EXPECT_EQ(g.layout.lists.mainMenu[1].sprite, 14);
    EXPECT_EQ(g.settings.musicOn, 0);
    EXPECT_EQ(run.platform().soundStatus(qv::sound::MenuMusic, music), SoundStatus::Stopped);
    EXPECT_EQ(g.selections.settingsRow, row::Ok) << "the row stays on OK";
    // The Music line is there because the setting changed, while the Sounds line comes with each
    // OK, changed or not; the test without changes below expects it alone.
    EXPECT_EQ(logTail(run, logged), (std::vector<std::string>{"Music:\t\tOFF", "Sounds:\t\tON"}));

    // And back on: the menu music starts again on a new voice.
    enterSettings(run);
    const std::size_t logged2 = run.logLines().size();
    // OK left the row on OK, but entering put it back on Language, so one Down is enough to reach
    // Music.
    run.tap(qv::key::Down);
    run.tap(qv::key::Left);
    run.tap(qv::key::Down);
    run.tap(qv::key::Right);  // effects off too
    run.tap(qv::key::Down);
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.settings.musicOn, 1);
    EXPECT_EQ(g.settings.soundEffectsOn, 0);
    EXPECT_EQ(run.platform().soundStatus(qv::sound::MenuMusic, g.audio.musicVoice), SoundStatus::Playing);
    EXPECT_EQ(logTail(run, logged2), (std::vector<std::string>{"Music:\t\tON", "Sounds:\t\tOFF"}));
}

TEST(SettingsScreen, OkWithoutChangesLogsOnlyTheSoundsLine) {
    GameRun run({"/LOG"});
    openSettings(run);
    const std::size_t logged = run.logLines().size();
    run.game().selections.settingsRow = row::Ok;
    // The keypad's Enter has to confirm just as the main one does.
    run.tap(qv::key::KeypadEnter);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    EXPECT_EQ(logTail(run, logged), std::vector<std::string>{"Sounds:\t\tON"});
}

TEST(SettingsScreen, OkSwitchesTheLanguageAndTheTextsFollow) {
    GameRun run({"/LOG"});
    openSettings(run);
    qv::GameState& g = run.game();
    ASSERT_EQ(g.settings.language, "en_GB");
    const std::string englishTitle = qv::text(g.texts, "tSettingsTITLE");
    // Step right until German is pending.
    const auto& list = g.languages.list;
    // The iterator points into g.languages.list, and german - list.begin() is the index to reach.
    // The loop below compares it with the current index to choose between Right and Left, so the
    // test does not depend on the order of the languages.
    const auto german = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.code == "de_DE"; });
    ASSERT_NE(german, list.end());
    while (g.pending.language != "de_DE") {
        const int before = g.languages.current;
        run.tap(g.languages.current < german - list.begin() ? qv::key::Right : qv::key::Left);
        // Each tap must move the index. Without this check a step that did nothing would leave the
        // loop running for ever.
        ASSERT_NE(g.languages.current, before);
    }
    // Set away from SETTINGS on purpose, so that finding entry 1 highlighted afterwards shows that
    // OK put the selection there.
    g.selections.mainMenuSelection = 4;
    const std::size_t logged = run.logLines().size();
    g.selections.settingsRow = row::Ok;
    // These pictures must be taken before Enter, while the texts are still English. The helper
    // ends by building the settings screen again, so Enter still finds the game on it. It runs
    // after the log was counted, so the exact tail checked below also requires that showing the
    // screens logs nothing.
    const std::vector<std::vector<qv::Colour>> english = shownTextPictures(run);
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.settings.language, "de_DE");
    // The settings screen, still built, is drawn again at once; every other one when it is shown.
    const std::vector<std::vector<qv::Colour>> inGerman = shownTextPictures(run);
    ASSERT_EQ(inGerman.size(), english.size());
    for (std::size_t i = 0; i < inGerman.size(); ++i) {
        EXPECT_FALSE(inGerman[i].empty()) << "picture " << i << " not shown";
        EXPECT_NE(inGerman[i], english[i]) << "picture " << i << " not redrawn";
    }
    EXPECT_EQ(g.layout.lists.mainMenu[1].sprite, 14) << "SETTINGS highlighted";
    EXPECT_NE(qv::text(g.texts, "tSettingsTITLE"), englishTitle);
    EXPECT_EQ(g.selections.mainMenuSelection, 1) << "SETTINGS highlighted in the main menu";
    // There is no Music line, as music was not changed, and the language is loaded after the
    // sounds were applied.
    EXPECT_EQ(logTail(run, logged), (std::vector<std::string>{"Sounds:\t\tON", "Load language (de_DE):\t\tOK"}));
}

TEST(SettingsScreen, WindowedSizeChangeReopensTheWindowAtTheNewSize) {
    GameRun run({"/DEV", "/LOG"});
    ASSERT_TRUE(run.startInScreenMode(qv::Windowed));
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    qv::GameState& g = run.game();
    ASSERT_EQ(run.platform().screenWidth(), 1280);
    enterSettings(run);
    // Each opening of a window adds one to created, so a re-opening can be told from a window that
    // was merely resized, and a second, needless one would be noticed.
    const int windows = run.platform().window().created;
    // The row is set directly, but the next one is reached by Down to show that it is open in this
    // mode. Left then takes the size from index 1, 1280 x 720, to index 0, 1024 x 576.
    g.selections.settingsRow = row::ScreenMode;
    run.tap(qv::key::Down);
    ASSERT_EQ(g.selections.settingsRow, row::Resolution) << "Windowed: the resolution row is reachable";
    run.tap(qv::key::Left);  // 1024 x 576
    run.tap(qv::key::Down);
    const std::size_t logged = run.logLines().size();
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.gameState, state::MainMenu);
    EXPECT_EQ(g.settings.resolutionIndex, 0);
    EXPECT_EQ(run.platform().screenWidth(), 1024);
    EXPECT_EQ(run.platform().screenHeight(), 576);
    EXPECT_EQ(run.platform().window().created, windows + 1);
    // The layout has to follow the new window: at 32 pixels a tile, 1024 x 576 is 32 tiles across
    // and 18 down.
    EXPECT_EQ(g.layout.tileSize, 32);
    EXPECT_EQ(g.selections.mainMenuSelection, 1);
    const std::vector<std::string> tail = logTail(run, logged);
    // The four lines are then read by index, so a shorter tail has to end the test here rather
    // than be read past its end.
    ASSERT_GE(tail.size(), 4u);
    EXPECT_EQ(tail[0], "Sounds:\t\tON");
    EXPECT_EQ(tail[1], "Opening screen (Windowed):\t\tOK");
    EXPECT_EQ(tail[2], "Screenwidth:\t\t1024");
    EXPECT_EQ(tail[3], "Screenheight:\t\t576");
    EXPECT_NE(std::find(tail.begin(), tail.end(), "Joystick: \t\t0"), tail.end());
    EXPECT_EQ(std::find_if(tail.begin(), tail.end(), [](const std::string& l) { return l.rfind("DesktopScale", 0) == 0; }),
              tail.end());

    // The preferences the game writes at the end hold what was confirmed.
    g.quitRequested = 1;
    // The file is read only after shutDown, which is what writes the preferences. GameScreen 1 is
    // Windowed and Resolution 0 is the size picked above.
    qv::shutDown(g, run.platform());
    const std::string prefs = readFile(g.saveDir + "Quarnvale.prefs");
    EXPECT_NE(prefs.find("GameScreen = 1\r\n"), std::string::npos);
    EXPECT_NE(prefs.find("Resolution = 0\r\n"), std::string::npos);
}

TEST(SettingsScreen, ASizePickedOutsideWindowedModeIsNeitherAppliedNorKept) {
    GameRun run({"/DEV"});
    openSettings(run);  // Borderless, the default
    qv::GameState& g = run.game();
    g.pending.resolution = 5;  // as if chosen while Windowed was pending, then the mode went back
    g.selections.settingsRow = row::Ok;
    const int windows = run.platform().window().created;
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.reopenPending, 0);
    // Index 1 is the size the game started with. A pending size counts only together with
    // Windowed, so the 5 is dropped rather than stored for a later change of mode.
    EXPECT_EQ(g.settings.resolutionIndex, 1);
    EXPECT_EQ(run.platform().window().created, windows);
}

TEST(SettingsScreen, ModeChangeStoresThePendingSizeWithIt) {
    GameRun run({"/DEV"});
    openSettings(run);
    qv::GameState& g = run.game();
    g.selections.settingsRow = row::ScreenMode;
    run.tap(qv::key::Left);  // Borderless to Windowed
    run.tap(qv::key::Down);
    run.tap(qv::key::Right);
    // The size goes from index 1 to 2 and then to 3. The mode and the size are confirmed by the
    // same OK, so the window must open at 1600 x 900 straight away.
    run.tap(qv::key::Right);  // 1600 x 900
    run.tap(qv::key::Down);
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.settings.screenMode, qv::Windowed);
    EXPECT_EQ(g.settings.resolutionIndex, 3);
    EXPECT_EQ(run.platform().screenWidth(), 1600);
    EXPECT_FALSE(run.platform().window().style == qv::WindowStyle::Popup);
    EXPECT_TRUE(run.platform().cursorShown());

    // And back to Borderless: the desktop's size, a pop-up window, the cursor hidden again.
    for (int i = 0; i < 6; ++i) run.tap(qv::key::Up);
    run.tap(qv::key::Down);
    run.tap(qv::key::Enter);
    g.selections.settingsRow = row::ScreenMode;
    run.tap(qv::key::Right);
    g.selections.settingsRow = row::Ok;
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.settings.screenMode, qv::Borderless);
    // The width is the desktop's 1920, not the 1600 of the size picked while Windowed, because
    // Borderless does not use the chosen size.
    EXPECT_EQ(run.platform().screenWidth(), 1920);
    EXPECT_TRUE(run.platform().window().style == qv::WindowStyle::Popup);
    EXPECT_FALSE(run.platform().cursorShown());
}

TEST(SettingsScreen, AWindowSizeOutsideTheListStepsFromTheSizeInUse) {
    GameRun run({"/DEV"});
    qv::Settings edited;
    edited.screenMode = qv::Windowed;
    edited.resolutionIndex = 42;  // an edited preferences file; the window opens at the default size
    // The file has to be written before start(), which reads it.
    run.writePreferencesInGameDir(edited);
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.platform().screenWidth(), 1280);
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    enterSettings(run);
    qv::GameState& g = run.game();
    // Counted before OK: the out-of-range 42 in the file must not look like a change from the size
    // in use, which would open the window again for nothing.
    const int windows = run.platform().window().created;
    g.selections.settingsRow = row::Ok;
    run.tap(qv::key::Enter);
    EXPECT_EQ(g.reopenPending, 0) << "nothing changed: nothing re-opens";
    EXPECT_EQ(run.platform().window().created, windows);

    enterSettings(run);
    g.selections.settingsRow = row::Resolution;
    run.tap(qv::key::Right);
    // The step starts from index 1, the size the window really has. Starting from the 42 in the
    // file would have led outside the list.
    EXPECT_EQ(g.pending.resolution, 2) << "one step up from 1280 x 720";
}

TEST(SettingsScreen, ThePanelAndItsRowsWithAndWithoutDeveloperMode) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "without developer mode");
        GameRun run(developer ? std::vector<std::string>{"/DEV"} : std::vector<std::string>{});
        openSettings(run);
        run.frame();
        qv::GameState& g = run.game();
        const int T = g.layout.tileSize;
        // The panel is two tiles taller in developer mode. With T = 32 that is 224 x 288 instead
        // of 224 x 224.
        EXPECT_EQ(run.platform().spriteDrawSize(40), (qv::Size{7 * T, developer ? 9 * T : 7 * T}));
        // The screen-mode label's place: a label there only in developer mode, else the panel.
        const auto& label = g.layout.lists.settings[6];
        // Text is looked for along one horizontal line, a quarter tile below the label's top and
        // four tiles long. One pixel that differs from the panel's colour is enough to count as
        // ink. The panel colour gets its top byte set to 0xFF before the comparison, to match what
        // screenPixel returns.
        bool inked = false;
        for (int dx = 0; dx < 4 * T; ++dx)
            inked = inked || run.platform().screenPixel(static_cast<int>(label.x) + dx,
                                                        static_cast<int>(label.y) + T / 4) != (g.colours.panelColour | 0xFF000000u);
        EXPECT_EQ(inked, developer);
    }
}

TEST(SettingsScreen, TheResolutionIsGreyAndSkippedUntilWindowedIsPending) {
    GameRun run({"/DEV"});
    openSettings(run);  // Borderless
    qv::GameState& g = run.game();
    // The reference is to the three sprites of the size pending now. This test never steps the
    // size, so they stay the right ones to compare with throughout.
    const auto& sizes = g.kit.resolutionSprites[static_cast<std::size_t>(g.pending.resolution)];
    EXPECT_EQ(g.layout.lists.settings[9].sprite, sizes.grey);
    g.selections.settingsRow = row::ScreenMode;
    run.tap(qv::key::Down);
    EXPECT_EQ(g.selections.settingsRow, row::Ok);
    run.tap(qv::key::Up);
    run.tap(qv::key::Left);  // Windowed
    // The row is still ScreenMode here, so the size changes from grey to normal and is highlighted
    // only once Down moves onto it.
    EXPECT_EQ(g.layout.lists.settings[9].sprite, sizes.normal);
    run.tap(qv::key::Down);
    EXPECT_EQ(g.selections.settingsRow, row::Resolution);
    EXPECT_EQ(g.layout.lists.settings[9].sprite, sizes.highlighted);
    run.tap(qv::key::Up);
    // Up returned to the mode row, and Left goes from Windowed to Fullscreen. The size must turn
    // grey in this mode as well, not in Borderless alone.
    run.tap(qv::key::Left);  // Fullscreen: grey again
    EXPECT_EQ(g.layout.lists.settings[9].sprite, sizes.grey);
}

}  // namespace
}  // namespace qvtest
