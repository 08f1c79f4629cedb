// The game and the temporary folder: the font and the language files are read from memory, so
// start-up needs no temporary folder, makes nothing in one, and a game killed while it runs
// leaves nothing there.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/game_run.h"
#include "localisation/text_table.h"
#include "shell/startup.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/watchdog.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// When the list of names in a folder last changed: a folder made and removed again changes it.
std::pair<std::int64_t, std::int64_t> changedAt(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {-1, -1};
    return {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

TEST(GameTempFolder, StartsAndSpeaksItsLanguageWhateverTmpdirIsAndMakesNothingThere) {
    for (const char* what : {"missing", "a plain file", "read-only", "writable"}) {
        SCOPED_TRACE(std::string("TMPDIR ") + what);
        GameRun run({"/LOG"});
        const std::string tmp = run.root() + "tmp";
        if (std::string(what) == "a plain file") writeBytes(tmp, "not a folder");
        if (std::string(what) == "read-only" || std::string(what) == "writable") fs::create_directory(tmp);
        if (std::string(what) == "read-only") fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_exec);
        TmpdirAs tmpdir(tmp);
        const auto before = changedAt(tmp);
        Watchdog watchdog(60, "start-up with TMPDIR " + std::string(what));
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(run.platform().messageBoxes().empty());
        EXPECT_TRUE(run.platform().fontLoaded(0));
        const std::vector<std::string> lines = run.logLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Load asset (#appFontFile):\t\tOK"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Load language (" + run.game().settings.language + "):\t\tOK"),
                  lines.end());
        EXPECT_FALSE(run.game().languages.list.empty());
        EXPECT_FALSE(qv::text(run.game().texts, "tMenuSTART").empty());
        // No temporary folder at all: nothing made and removed again, nothing said about one.
        EXPECT_EQ(changedAt(tmp), before);
        EXPECT_EQ(std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("Temporary folder:", 0) == 0; }),
                  lines.end());
        qv::endProgram(run.game(), run.platform());
        std::error_code ignored;  // a missing folder or a plain file has nothing to give back
        fs::permissions(tmp, fs::perms::owner_all, fs::perm_options::replace, ignored);
    }
}

TEST(GameTempFolder, AGameKilledWhileItRunsLeavesNothingInTheTemporaryFolder) {
    TempFolder tmp;
    TempFolder outer;  // holds the killed game's program and data folders, removed by us
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        setenv("TMPDIR", outer.path().c_str(), 1);
        GameRun run;
        setenv("TMPDIR", tmp.path().c_str(), 1);
        if (!run.start()) std::_Exit(2);
        run.frames(10);
        const char started = 1;
        if (::write(ready[1], &started, 1) != 1) std::_Exit(2);
        for (;;) run.frames(60);  // playing on until it is killed
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    const int got = ::poll(&wait, 1, 60000);
    char started = 0;
    const bool running = got == 1 && ::read(ready[0], &started, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(running) << "the game did not start";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path())) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace qvtest
