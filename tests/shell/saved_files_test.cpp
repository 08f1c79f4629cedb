// The player's files through whole runs on the headless back-end: damaged values that must not
// keep the game from starting, saves that fail, files left behind by a save that was cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "persistence/pref_syntax.h"
#include "persistence/progress.h"
#include "persistence/preferences.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/startup.h"
#include "support/file_bytes.h"

namespace qvtest {
namespace {

// Start-up, a close request, the loop and shutdown: the exit code.
int runUntilClosed(GameRun& run) {
    if (!run.start()) return qv::endProgram(run.game(), run.platform());
    run.platform().queueWindowEvent(qv::WindowEvent::CloseRequested);
    qv::runFrameLoop(run.game(), run.platform());
    qv::shutDown(run.game(), run.platform());
    return qv::endProgram(run.game(), run.platform());
}

std::string settingsValue(const std::string& folder, const char* key) {
    qv::PrefFile file;
    EXPECT_TRUE(qv::readPrefFile(folder + qv::kPreferencesFile, file));
    return qv::readText(file, "Settings", key, "(missing)", qv::KeyCase::Exact);
}

TEST(DamagedPreferences, OutOfRangeValuesRunAsUsedAndAreWrittenBackAsUsed) {
    GameRun run({"/LOG"});
    writeBytes(run.gameDir() + qv::kPreferencesFile,
               "[Settings]\r\nLanguage = en_GB\r\nGameScreen = 5\r\nResolution = 99\r\nMusic = 7\r\n"
               "SoundFX = -9\r\nMusicVolume = 100000\r\nGamepad = 7\r\nButton = 40\r\n");
    EXPECT_EQ(runUntilClosed(run), 0);
    EXPECT_TRUE(run.platform().messageBoxes().empty());

    const struct {
        const char* key;
        const char* written;
    } expected[] = {
        {"GameScreen", "2"}, {"Resolution", "1"}, {"Music", "0"}, {"SoundFX", "1"}, {"MusicVolume", "100"},
        // Controllers may be plugged in later: these stay as the player wrote them.
        {"Gamepad", "7"}, {"Button", "40"},
    };
    for (const auto& e : expected) EXPECT_EQ(settingsValue(run.gameDir(), e.key), e.written) << e.key;

    const std::vector<std::string> lines = run.logLines();
    for (const char* line : {"Setting out of range (GameScreen = 5):\t\t2", "Setting out of range (Resolution = 99):\t\t1",
                             "Setting out of range (Music = 7):\t\t0", "Setting out of range (SoundFX = -9):\t\t1",
                             "Setting out of range (MusicVolume = 100000):\t\t100", "GameScreen:\t\tBorderless",
                             "Music:\t\tOff"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // The next start reads the repaired file and has nothing to correct.
    GameRun again({"/LOG"});
    writeBytes(again.gameDir() + qv::kPreferencesFile, readBytes(run.gameDir() + qv::kPreferencesFile));
    ASSERT_TRUE(again.start());
    for (const std::string& line : again.logLines()) EXPECT_EQ(line.find("out of range"), std::string::npos) << line;
}

TEST(FailedSaves, EachFailedSaveIsNamedInTheRunLogAndOnStandardError) {
    GameRun run({"/LOG"});
    qv::Settings settings;
    settings.language = "en_GB";
    run.writePreferencesInGameDir(settings);
    // A folder where the progress file should be: no rename can replace it, not even the
    // super-user's.
    std::filesystem::create_directory(run.gameDir() + qv::kScoresFile);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runUntilClosed(run), 0);
    const std::string errors = testing::internal::GetCapturedStderr();

    const std::vector<std::string> lines = run.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Saving (Quarnvale.scores):\t\tFAILED");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Saving (", 0) == 0; }), 1);
    EXPECT_NE(errors.find(run.gameDir() + "Quarnvale.scores could not be saved"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Quarnvale.prefs"), std::string::npos) << errors;
    // The other two were saved as usual.
    EXPECT_EQ(settingsValue(run.gameDir(), "Language"), "en_GB");
    EXPECT_TRUE(std::filesystem::is_regular_file(run.gameDir() + "Quarnvale.topten"));
    EXPECT_TRUE(std::filesystem::is_directory(run.gameDir() + qv::kScoresFile));
}

TEST(FailedSaves, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    GameRun run;
    std::filesystem::create_directories(run.userDir());
    const std::vector<std::string> stale = {"Quarnvale.prefs.a1B2c3", "Quarnvale.scores.XyZ123", "Quarnvale.topten.000000"};
    for (const std::string& name : stale) writeBytes(run.userDir() + name, "half");
    writeBytes(run.userDir() + "Quarnvale.prefs.old", "mine");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(GameRun::filesIn(run.userDir()), std::vector<std::string>{"Quarnvale.prefs.old"});
}

TEST(FailedSaves, ARunLogThatCannotBeWrittenIsNotLeftBehindEmpty) {
    TempFolder dir;
    const std::string path = dir.file("Log 2026-12-31--10-00-00.log");
    qv::RunLog log;
    bool opened = true;
    {
        // A full disk: the file can be made, its first line cannot be written.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit none = saved;
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        opened = qv::logOpen(log, path, "QUARNVALE");
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(std::filesystem::exists(path));
    qv::logStart(log);
    EXPECT_FALSE(log.logEnabled);
}

}  // namespace
}  // namespace qvtest
