// quarnvale-replay as a user runs it: a recording played against the built archives, the outcome
// printed, the exit code saying whether the play ended as expected, and damaged input refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

// An exitCode of -1 means that no code was obtained, either because the pipe could not be opened
// or because the tool did not exit normally. The tests expect 0, 1 or 2, so -1 cannot pass for one
// of those.
struct Result {
    int exitCode = -1;
    std::string output;
};

// The arguments go through the shell that popen starts, so callers put single quotes around every
// path. 2>&1 folds standard error into the captured text, which lets a test search one string for
// a reason wherever it was printed.
Result runTool(const std::string& arguments) {
    const std::string command = std::string(QV_BIN_DIR) + "/quarnvale-replay " + arguments + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    // Reading stops only at end of file, so the tool cannot block on a full pipe while pclose
    // waits for it to end.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string writeFile(const qvtest::TempFolder& folder, const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the tool is run on it.
    std::ofstream(folder.file(name), std::ios::binary) << text;
    return folder.file(name);
}

TEST(ReplayTool, PlaysARecordingPrintsTheEndAndWritesBackWhatWasHeld) {
    qvtest::TempFolder folder;
    const std::string rec = writeFile(folder, "walk.txt", "60 -\n30 Right\n");
    Result r = runTool("--size 1024x576 --expect Playing --record-to '" + folder.file("back.txt") + "' '" + rec + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("map:        L01 at 1024 x 576 (tile 32)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frames:     90 of 90"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("state:      Playing"), std::string::npos) << r.output;
    std::ifstream back(folder.file("back.txt"));
    std::string text((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "60 -\n30 Right\n");

    // Exit code 1 is a play that ended otherwise than expected; 2, in the next test, is input that
    // was refused.
    Result other = runTool("--expect LevelComplete '" + rec + "'");
    EXPECT_EQ(other.exitCode, 1) << "the play did not end that way";
}

TEST(ReplayTool, DamagedRecordingsAndBadOptionsAreRefusedWithTheReason) {
    qvtest::TempFolder folder;
    const std::string bad = writeFile(folder, "bad.txt", "10 Right\n5 Jmp\n");
    Result r = runTool("'" + bad + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 2: unknown control \"Jmp\""), std::string::npos) << r.output;
    EXPECT_EQ(runTool("--level 13 '" + bad + "'").exitCode, 2);
    EXPECT_EQ(runTool("--size huge '" + bad + "'").exitCode, 2);
    EXPECT_EQ(runTool("'" + folder.file("missing.txt") + "'").exitCode, 2);
    const std::string good = writeFile(folder, "good.txt", "10 -\n");
    Result noMaps = runTool("--maps '" + folder.file("none.maps") + "' '" + good + "'");
    EXPECT_EQ(noMaps.exitCode, 2);
    EXPECT_NE(noMaps.output.find("none.maps: not found"), std::string::npos) << noMaps.output;
}

}  // namespace
