// Start-up end to end on the headless back-end with the build's real archives, checked through
// what a player or a support person sees: the run log line by line, the files left behind, the
// error boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/catalogue.h"
#include "audio/sounds.h"
#include "persistence/preferences.h"
#include "platform/files.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/startup.h"

namespace qvtest {
namespace {

// Joins label and value with two tabs, the form of the log's fact lines; spaces inside a label
// count, as in "TileSize: ".
std::string fact(const std::string& label, const std::string& value) { return label + "\t\t" + value; }

// The lines a run with /LOG writes up to the first sound, for the given game: the machine facts
// come from the same platform, the languages from the pack the game listed.
std::vector<std::string> expectedStart(GameRun& run, const std::string& screenLine) {
    qv::HeadlessPlatform& p = run.platform();
    qv::GameState& g = run.game();
    std::string cpu = p.cpuName();
    // Leading blanks are cut from the processor name; a name of nothing but blanks becomes empty.
    cpu.erase(0, cpu.find_first_not_of(" \t") == std::string::npos ? cpu.size() : cpu.find_first_not_of(" \t"));
    std::vector<std::string> lines = {
        "QUARNVALE",
        g.startStamp,
        "",
        "[SYSTEM DETAILS]",
        fact("CPU Name:", cpu),
        fact("Total CPU cores:", std::to_string(p.cpuCoresTotal())),
        fact("Available CPU cores:", std::to_string(p.cpuCoresAvailable())),
        fact("Total physical memory:", std::to_string(p.memoryTotal())),
        "(free memory)",
        fact("Number of desktops:", "1"),
        fact("Operating system:", std::to_string(p.operatingSystemNumber())),
        "",
        "[GAME DETAILS]",
        fact("Title:", "QUARNVALE"),
        fact("Family:", "Marrowfen"),
        fact("Version:", "1.1.0.0"),
        fact("Directory:", "duskwren game studio/Quarnvale"),
        fact("Bit:", "(x64)"),
        "",
        "[CODE SUBSYSTEMS]",
        fact("Language:", "3.0"),
        fact("Log:", "1.2"),
        "",
        "[PATHS]",
        fact("GameDir:", run.gameDir()),
        fact("UserDir:", g.userDir),
        fact("SaveTo:", g.saveDir),
        "",
        "[INITIAL SETTINGS]",
        "(language as read)",
    };
    if (!screenLine.empty()) lines.push_back(fact("GameScreen:", screenLine));
    lines.push_back(fact("Music:", "On"));
    lines.push_back(fact("ScreenMode:", "1"));
    lines.push_back("");
    lines.push_back("[AVAILABLE LANGUAGES]");
    // One line per language in the order of the list, so a reordered list is expected reordered
    // too.
    for (const auto& language : g.languages.list) lines.push_back(fact("Language:", language.name));
    lines.push_back("");
    lines.push_back("[STARTING GAME]");
    lines.push_back(fact("Load language (" + g.settings.language + "):", "OK"));
    lines.push_back(fact("InitSprite:", "OK"));
    lines.push_back(fact("InitKeyboard:", "OK"));
    lines.push_back(fact("InitSound:", "OK"));
    lines.push_back(fact("ScreenWidth:", "1920"));
    lines.push_back(fact("ScreenHeight:", "1080"));
    lines.push_back(fact("AspectRatio:", "0"));
    lines.push_back(fact("Load asset (#appFontFile):", "OK"));
    // Sounds are expected in table order, straight after the font and before the screen is opened.
    for (const auto& s : qv::soundTable) lines.push_back(fact(std::string("Load asset (") + s.entry + "):", "OK"));
    return lines;
}

// Compares only the first expected.size() lines, so the log may go on after them; a caller that
// wants the log to end there must check the size itself. The size assertion keeps actual[i] within
// bounds.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_GE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        // Free memory can change between the log's reading and the test's, so only the label is
        // compared.
        if (expected[i] == "(free memory)") {
            EXPECT_EQ(actual[i].rfind("Free physical memory:\t\t", 0), 0u) << actual[i];
        } else if (expected[i] == "(language as read)") {
            // The language read can differ from the one the game ends up using ("xx_XX" becomes
            // "en_GB"), and the settings then hold only the latter.
            EXPECT_EQ(actual[i].rfind("Language:\t\t", 0), 0u) << actual[i];
        } else {
            EXPECT_EQ(actual[i], expected[i]);
        }
    }
}

TEST(StartUpLog, DefaultStartWritesEveryLineInOrder) {
    GameRun run({"/LOG"});
    ASSERT_TRUE(run.start());
    bool crlf = false;
    const std::vector<std::string> lines = run.logLines(&crlf);
    EXPECT_TRUE(crlf);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 gives 0 only when the line begins with the three bytes, so any other
    // result means that they are not there.
    EXPECT_NE(lines[0].rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";

    std::vector<std::string> expected = expectedStart(run, "Borderless");
    expected.push_back(fact("Opening screen (Borderless):", "OK"));
    // Not a repeat of the earlier pair: these labels have a small w and h, and the comparison is
    // exact. AspectRatio likewise comes twice, 0 before the screen opens and 3 after.
    expected.push_back(fact("Screenwidth:", "1920"));
    expected.push_back(fact("Screenheight:", "1080"));
    expected.push_back(fact("Joystick:", "0"));
    expected.push_back(fact("AspectRatio:", "3"));
    expected.push_back(fact("DesktopScale:", "1"));
    // Two spaces here instead of two tabs, so fact() cannot build this line.
    expected.push_back("AspectRatio:  16:9");
    expected.push_back(fact("Load asset (dwk):", "OK"));
    for (const auto& picture : qv::pictureTable) expected.push_back(fact(std::string("Load asset (") + picture.entry + "):", "OK"));
    for (int d = 0; d <= 9; ++d) expected.push_back(fact("Load asset (gui_number_" + std::to_string(d) + ".png):", "OK"));
    expected.push_back(fact("TileSize: ", "64"));
    expected.push_back(fact("OffsetX: ", "0"));
    expected.push_back(fact("OffsetY: ", "-8"));
    expectLines(lines, expected);
    // expectLines lets extra lines at the end pass; this makes OffsetY the last one.
    EXPECT_EQ(lines.size(), expected.size());

    // The time stamp of the first lines names the file.
    const std::string& stamp = run.game().startStamp;
    // Fatal, because substr(10, 2) below throws when the stamp has fewer than 10 characters.
    ASSERT_EQ(stamp.size(), 20u);
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp.substr(10, 2), "--");
    EXPECT_TRUE(qv::files::exists(run.userDir() + "Log " + stamp + ".log"));

    // Borderless at the desktop size, shown and active, cursor hidden.
    EXPECT_EQ(run.platform().screenWidth(), 1920);
    EXPECT_EQ(run.platform().screenHeight(), 1080);
    EXPECT_EQ(run.platform().window().style, qv::WindowStyle::Popup);
    EXPECT_TRUE(run.platform().window().shown);
    EXPECT_FALSE(run.platform().cursorShown());
    EXPECT_EQ(run.platform().window().title,
              "QUARNVALE 1.1.0.0 - Larkspire Interactive (https://quarnvale.duskwren.games)");
}

TEST(StartUpLog, AnUnknownScreenModeStartsBorderlessAndSaysSo) {
    // One value above the valid modes and one below; both must fall back to mode 2, borderless.
    for (int mode : {5, -1}) {
        SCOPED_TRACE(mode);
        GameRun run({"/log"});
        qv::Settings settings;
        settings.language = "en_GB";
        settings.screenMode = mode;
        // Has to be written before start(), which reads it.
        run.writePreferencesInGameDir(settings);
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(run.platform().messageBoxes().empty());

        std::vector<std::string> expected = expectedStart(run, "Borderless");
        const auto languageLine = std::find(expected.begin(), expected.end(), "(language as read)");
        // The complaint belongs between the language and GameScreen lines. The search cannot miss,
        // since expectedStart always adds the placeholder.
        expected.insert(languageLine + 1, fact("Setting out of range (GameScreen = " + std::to_string(mode) + "):", "2"));
        expected.push_back(fact("Opening screen (Borderless):", "OK"));
        expectLines(run.logLines(), expected);
        EXPECT_EQ(run.platform().window().style, qv::WindowStyle::Popup);
    }
}

TEST(StartUpLog, WithoutArgumentsThereIsNoLogAndNoStamp) {
    // An argument other than /LOG must not switch the log on; the second run, with no arguments,
    // must leave developer mode off as well.
    GameRun run({"/DEV"});
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.logLines().empty());
    EXPECT_EQ(run.game().developerMode, 1);
    GameRun quiet;
    ASSERT_TRUE(quiet.start());
    EXPECT_TRUE(quiet.game().startStamp.empty());
    EXPECT_EQ(quiet.game().developerMode, 0);
}

TEST(StartUpLog, OptionsInAnyOrderAndCase) {
    // The unknown word in the middle must not stop the options after it from being read.
    GameRun run({"/dev", "extra", "/Log"});
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.game().developerMode, 1);
    EXPECT_FALSE(run.logLines().empty());
}

struct AssetFailureCase {
    const char* name;
    const char* dropped;     // entry removed from the data archive; nullptr: no data archive at all
    const char* failedLine;  // the log's last line
};

TEST(StartUpLog, AnAssetThatCannotBeReadEndsTheGameWithoutWritingFiles) {
    // The font is the first asset read from the archive, so losing the whole archive ends with the
    // same line as losing the font. A failure is logged as "font", a success as "#appFontFile".
    const AssetFailureCase cases[] = {
        {"key picture", "gui_key.png", "Load asset (gui_key.png):\t\tFAILED"},
        {"a sound", "collect_item_07.ogg", "Load asset (collect_item_07.ogg):\t\tFAILED"},
        {"the splash", "dwk_16x9.png", "Load asset (dwk_16x9.png):\t\tFAILED"},
        {"the font", "tessel-pixel-hu.ttf", "Load asset (font):\t\tFAILED"},
        {"whole archive", nullptr, "Load asset (font):\t\tFAILED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run({"/LOG"});
        if (c.dropped)
            run.writeArchiveWithout("Quarnvale.data", {c.dropped});
        else
            run.removeArchive("Quarnvale.data");
        // A fatal assertion inside a helper returns only from that helper, so the test has to stop
        // itself here.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // Runs the whole program instead of start(), to get the exit code: 1 for a failed start.
        EXPECT_EQ(run.runProgram(), 1);
        const auto lines = run.logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.failedLine);
        ASSERT_EQ(run.platform().messageBoxes().size(), 1u);
        EXPECT_EQ(run.platform().messageBoxes()[0].title.rfind("QUARNVALE::", 0), 0u);
        // The save folder holds the log and nothing else: no preferences, progress or top ten.
        for (const std::string& file : GameRun::filesIn(run.userDir())) EXPECT_EQ(file.rfind("Log ", 0), 0u) << file;
        // The splash and the key picture load after the screen is opened, so in those cases it
        // must have been closed again.
        EXPECT_FALSE(run.platform().screenOpen());
    }
}

TEST(StartUp, FirstRunWritesTheThreeFilesIntoTheUserFolder) {
    GameRun run;
    ASSERT_TRUE(run.start());
    // Queued before the loop is entered, so that runFrameLoop has a reason to return.
    run.platform().queueWindowEvent(qv::WindowEvent::CloseRequested);
    qv::runFrameLoop(run.game(), run.platform());
    qv::shutDown(run.game(), run.platform());
    EXPECT_EQ(qv::endProgram(run.game(), run.platform()), 0);
    EXPECT_EQ(run.game().saveDir, run.userDir());
    const auto files = GameRun::filesIn(run.userDir());
    const std::vector<std::string> three = {"Quarnvale.prefs", "Quarnvale.scores", "Quarnvale.topten"};
    // Whole lists are compared, so a fourth file, such as a log nobody asked for, fails too.
    EXPECT_EQ(files, three);
    EXPECT_EQ(run.game().settings.screenMode, 2);
}

TEST(StartUp, APreferencesFileNextToTheProgramKeepsEverythingThere) {
    // With /LOG the log is written as well, and even that must not create the user folder checked
    // for at the end.
    GameRun run({"/LOG"});
    qv::Settings settings;
    settings.language = "xx_XX";  // not in the pack: English, and the locale is not asked
    settings.screenMode = 1;
    settings.resolutionIndex = 0;
    run.writePreferencesInGameDir(settings);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.game().saveDir, run.gameDir());
    EXPECT_EQ(run.game().settings.language, "en_GB");
    // Windowed with index 0: 1024 x 576 whatever the desktop.
    EXPECT_EQ(run.platform().screenWidth(), 1024);
    EXPECT_EQ(run.platform().screenHeight(), 576);
    EXPECT_EQ(run.platform().window().style, qv::WindowStyle::Framed);
    EXPECT_FALSE(qv::files::exists(run.root() + "data/duskwren game studio"));
}

TEST(StartUp, WindowOnAScaledDesktopIsCreatedInScaledUnits) {
    GameRun run;
    qv::Settings settings;
    settings.screenMode = 1;
    settings.resolutionIndex = 0;
    run.writePreferencesInGameDir(settings);
    run.platform().setDesktopScale(1.25, 1.25);
    ASSERT_TRUE(run.start());
    // 1024 / 1.25 = 819.2 gives 819 and 576 / 1.25 = 460.8 gives 461, so sizes are rounded to the
    // nearest unit, not cut. The screen the game draws on stays 1024 x 576.
    EXPECT_EQ(run.platform().window().clientWidth, 819);
    EXPECT_EQ(run.platform().window().clientHeight, 461);
    EXPECT_EQ(run.platform().screenWidth(), 1024);
    EXPECT_EQ(run.platform().screenHeight(), 576);
}

}  // namespace
}  // namespace qvtest
