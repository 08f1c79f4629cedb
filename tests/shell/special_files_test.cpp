// A FIFO or a folder where the game expects one of its files: start-up never waits on it. An
// archive in that state is refused as a damaged one would be; a save file reads as missing, and
// the save at exit leaves the thing alone and says the save failed. Every run is bounded by a
// watchdog, since the fault this guards against is a start-up that never ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "localisation/text_table.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/startup.h"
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

INSTANTIATE_TEST_SUITE_P(FifoAndFolder, SpecialFiles, ::testing::Values(Kind::Fifo, Kind::Folder),
                         [](const ::testing::TestParamInfo<Kind>& kind) {
                             return std::string(kind.param == Kind::Fifo ? "Fifo" : "Folder");
                         });

}  // namespace
}  // namespace qvtest
