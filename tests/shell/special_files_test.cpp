// A FIFO or a folder where the game expects one of its files: start-up never waits on it. An
// archive in that state is refused as a damaged one would be; a save file reads as missing, and
// the save at exit leaves the thing alone and says the save failed; the run log is not written
// and the thing left alone; a recording is refused with a message. Every run is bounded by a
// watchdog, since the fault this guards against is a start-up that never ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "input/recording.h"
#include "localisation/text_table.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/startup.h"
#include "shell/system_report.h"
#include "support/watchdog.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

enum class Kind { Fifo, Folder };

const char* kindName(Kind kind) { return kind == Kind::Fifo ? "a FIFO" : "a folder"; }

void makeSpecial(const std::string& path, Kind kind) {
    fs::remove(path);
    if (kind == Kind::Fifo) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    } else {
        ASSERT_TRUE(fs::create_directory(path)) << path;
    }
}

bool stillSpecial(const std::string& path, Kind kind) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return kind == Kind::Fifo ? fs::is_fifo(status) : fs::is_directory(status);
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Start-up, a close request, the loop and shutdown, as a player's run; false when start-up ended.
bool runUntilClosed(GameRun& run) {
    if (!run.start()) {
        qv::endProgram(run.game(), run.platform());
        return false;
    }
    run.platform().queueWindowEvent(qv::WindowEvent::CloseRequested);
    qv::runFrameLoop(run.game(), run.platform());
    qv::shutDown(run.game(), run.platform());
    qv::endProgram(run.game(), run.platform());
    return true;
}

class SpecialFiles : public ::testing::TestWithParam<Kind> {};

TEST_P(SpecialFiles, AnArchiveThatIsNoFileIsRefusedAtOnce) {
    const Kind kind = GetParam();
    struct Case {
        const char* archive;
        bool starts;
        const char* line;  // what the run log says of it
    };
    const Case cases[] = {
        {"Quarnvale.data", false, "Load asset (font):\t\tFAILED"},
        {"Quarnvale.maps", true, "Map archive:\t\tFAILED"},
        // The languages: none listed, so the fallback language is tried and fails.
        {"Quarnvale.languages", true, "Load language (en_GB):\t\tFAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " as " + kindName(kind));
        GameRun run({"/LOG"});
        makeSpecial(run.gameDir() + c.archive, kind);
        Watchdog watchdog(60, std::string("start-up with ") + kindName(kind) + " as " + c.archive);
        EXPECT_EQ(run.start(), c.starts);
        EXPECT_TRUE(hasLine(run.logLines(), c.line));
        if (c.starts) {
            EXPECT_TRUE(run.platform().messageBoxes().empty());
        } else {
            ASSERT_EQ(run.platform().messageBoxes().size(), 1u);
            EXPECT_EQ(run.platform().messageBoxes()[0].message, qv::errorText(run.game().texts, "tErrorASSET"));
        }
        qv::endProgram(run.game(), run.platform());
        EXPECT_TRUE(stillSpecial(run.gameDir() + c.archive, kind));
    }
}

TEST_P(SpecialFiles, APreferencesFileThatIsNoFileNextToTheProgramIsNoPortableInstall) {
    const Kind kind = GetParam();
    GameRun run;
    makeSpecial(run.gameDir() + qv::kPreferencesFile, kind);
    Watchdog watchdog(60, std::string("a run with ") + kindName(kind) + " as the program folder's preferences");
    ASSERT_TRUE(runUntilClosed(run));
    EXPECT_EQ(run.game().saveDir, run.userDir());
    for (const char* name : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile})
        EXPECT_TRUE(fs::is_regular_file(run.userDir() + name)) << name;
    EXPECT_TRUE(stillSpecial(run.gameDir() + qv::kPreferencesFile, kind));
}

TEST_P(SpecialFiles, ASaveFileThatIsNoFileReadsAsMissingAndIsLeftAlone) {
    const Kind kind = GetParam();
    for (const char* name : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile}) {
        SCOPED_TRACE(std::string(name) + " as " + kindName(kind));
        GameRun run({"/LOG"});
        fs::create_directories(run.userDir());
        makeSpecial(run.userDir() + name, kind);
        Watchdog watchdog(60, std::string("a run with ") + kindName(kind) + " as " + name);
        ASSERT_TRUE(runUntilClosed(run));
        // Read as missing: the defaults of a first run.
        EXPECT_EQ(run.game().settings.screenMode, 2);
        EXPECT_EQ(run.game().slots[0].level, 1);
        EXPECT_EQ(run.game().topTen[0].name, "DUSKWREN");
        // The save of that one file failed and says so; the thing in its place is as it was.
        EXPECT_TRUE(hasLine(run.logLines(), std::string("Saving (") + name + "):\t\tFAILED"));
        EXPECT_TRUE(stillSpecial(run.userDir() + name, kind));
        for (const char* other : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile}) {
            if (std::string(other) != name) {
                EXPECT_TRUE(fs::is_regular_file(run.userDir() + other)) << other;
            }
        }
    }
}

// The run log's name holds the second the game started, so the thing is put in place of the log
// for each of the next few seconds.
TEST_P(SpecialFiles, ARunLogThatIsNoFileIsNotWrittenAndLeftAlone) {
    const Kind kind = GetParam();
    GameRun run({"/LOG"});
    fs::create_directories(run.userDir());
    std::vector<std::string> placed;
    const std::time_t now = std::time(nullptr);
    for (int ahead = 0; ahead < 5; ++ahead) {
        const std::time_t t = now + ahead;
        std::tm local{};
        localtime_r(&t, &local);
        const qv::DateTime when{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour,        local.tm_min,     local.tm_sec};
        placed.push_back(run.userDir() + "Log " + qv::formatStartStamp(when) + ".log");
        makeSpecial(placed.back(), kind);
    }
    Watchdog watchdog(60, std::string("a run with ") + kindName(kind) + " as the run log");
    ASSERT_TRUE(runUntilClosed(run));
    // No log was written, beside them or anywhere in the folder, and each is as it was.
    std::vector<std::string> logs;
    for (const auto& entry : fs::directory_iterator(run.userDir()))
        if (entry.path().filename().string().rfind("Log ", 0) == 0) logs.push_back(entry.path().string());
    std::sort(logs.begin(), logs.end());
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(logs, placed);
    for (const std::string& path : placed) EXPECT_TRUE(stillSpecial(path, kind)) << path;
    // Only the log is missing: the saves went as usual.
    for (const char* name : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile})
        EXPECT_TRUE(fs::is_regular_file(run.userDir() + name)) << name;
}

// The replay tool and the level proofs read recordings the user names: a FIFO or a folder there
// is refused with a message, at once; one the tool is told to write is left as it was.
TEST_P(SpecialFiles, ARecordingThatIsNoFileIsRefusedAtOnce) {
    const Kind kind = GetParam();
    GameRun run;  // only for its private folder
    const std::string path = run.root() + "route.keys";
    makeSpecial(path, kind);
    Watchdog watchdog(60, std::string("reading ") + kindName(kind) + " as a recording");
    qv::Recording recording;
    recording.runs.push_back({3, 1});
    std::string error;
    EXPECT_FALSE(qv::readRecordingFile(path, recording, error));
    EXPECT_TRUE(recording.runs.empty());
    EXPECT_EQ(error, path + ": is not a regular file (a folder, FIFO or device), not read");
    qv::appendFrames(recording, qv::controlBit(qv::Control::Right), 10);
    EXPECT_FALSE(qv::writeRecordingFile(path, recording));
    EXPECT_TRUE(stillSpecial(path, kind));
    // The same calls on a plain file work, so the refusal is the thing's, not the path's.
    const std::string plain = run.root() + "plain.keys";
    ASSERT_TRUE(qv::writeRecordingFile(plain, recording));
    qv::Recording back;
    ASSERT_TRUE(qv::readRecordingFile(plain, back, error)) << error;
    EXPECT_EQ(qv::frameCount(back), 10);
}

INSTANTIATE_TEST_SUITE_P(FifoAndFolder, SpecialFiles, ::testing::Values(Kind::Fifo, Kind::Folder),
                         [](const ::testing::TestParamInfo<Kind>& kind) {
                             return std::string(kind.param == Kind::Fifo ? "Fifo" : "Folder");
                         });

}  // namespace
}  // namespace qvtest
