// The game and the temporary folder: the font is read from memory, so start-up needs no
// temporary folder that works, a missing $TMPDIR falls back (and the run log says where), and a
// game killed while it runs leaves nothing there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/game_run.h"
#include "shell/startup.h"
#include "support/temp_folder.h"
#include "support/watchdog.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

TEST(GameTempFolder, StartsWithTmpdirMissingAndSaysWhichFolderItUsed) {
    GameRun run({"/LOG"});
    TmpdirAs tmpdir(run.root() + "no such folder");
    Watchdog watchdog(60, "start-up with TMPDIR missing");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.platform().messageBoxes().empty());
    EXPECT_TRUE(run.platform().fontLoaded(0));
    const std::vector<std::string> lines = run.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Load asset (#appFontFile):\t\tOK"), lines.end());
    const auto named = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("Temporary folder:\t\t/tmp/quarnvale-", 0) == 0; });
    ASSERT_NE(named, lines.end());
    const auto loaded = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("Load language (", 0) == 0; });
    ASSERT_NE(loaded, lines.end());
    EXPECT_EQ(loaded->substr(loaded->size() - 2), "OK");
    // Its language files read, the folder is gone again.
    EXPECT_FALSE(fs::exists(named->substr(std::string("Temporary folder:\t\t").size())));
    EXPECT_EQ(run.platform().tempFolderChoice(), -1);
    qv::endProgram(run.game(), run.platform());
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
