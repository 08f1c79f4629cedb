// The progress and top-ten files around a real run: read at start-up, written at the end, with
// the start screen's deletion in between; a save that fails keeps the old file and is logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "shell/game_run.h"
#include "shell/startup.h"

namespace qvtest {
namespace {

namespace key = qv::key;
namespace state = qv::state;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// From the main menu: QUIT, then YES; the shutdown writes the files.
void quitThroughTheMenu(GameRun& run) {
    run.tap(key::Escape);
    run.tap(key::Escape);
    for (int i = 0; i < 5; ++i) run.tap(key::Down);
    run.tap(key::Enter);
    ASSERT_EQ(run.game().gameState, state::QuitConfirm);
    ASSERT_FALSE(run.tap(key::Enter));
    qv::shutDown(run.game(), run.platform());
}

TEST(SavedFiles, AFirstRunWritesThreeNewGamesAndTheDefaultTopTen) {
    GameRun run;
    ASSERT_TRUE(run.start());
    quitThroughTheMenu(run);
    std::string newGames;
    for (int i = 0; i < 3; ++i) newGames += "1\r\n0\r\n0\r\n0\r\n";
    EXPECT_EQ(fileText(run.userDir() + qv::kScoresFile), newGames);
    const std::string table = fileText(run.userDir() + qv::kTopTenFile);
    EXPECT_EQ(table.substr(0, 31), "DUSKWREN\r\n1000\r\nDUSKWREN\r\n900\r\n");
    EXPECT_EQ(table.substr(table.size() - 15), "DUSKWREN\r\n100\r\n");
}

TEST(SavedFiles, ADeletedSlotIsWrittenAsANewGameTheOthersAsTheyWere) {
    GameRun run;
    // Slot 2's score is past 2^31; the top ten has a name in Hungarian and an empty one.
    const std::string scores = "4\r\n10\r\n20\r\n3188\r\n7\r\n30\r\n40\r\n6000\r\n12\r\n99\r\n98\r\n5000000000\r\n";
    std::string table;
    for (int i = 0; i < 10; ++i) table += (i == 0 ? "ŐRSÉG" : i == 1 ? "" : "ANNA") + std::string("\r\n") + std::to_string(1000 - i) + "\r\n";
    writeText(run.userDir() + qv::kScoresFile, scores);
    writeText(run.userDir() + qv::kTopTenFile, table);
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.game().slots[2].score, 5000000000LL);
    run.tap(key::Escape);
    run.tap(key::Escape);
    run.tap(key::Enter);   // the start screen, on slot 0
    run.tap(key::Down);    // slot 1
    run.tap(key::Delete);
    run.tap(key::Enter);   // YES
    ASSERT_EQ(run.game().gameState, state::StartGame);
    run.tap(key::Escape);
    ASSERT_EQ(run.game().gameState, state::MainMenu);
    for (int i = 0; i < 5; ++i) run.tap(key::Down);
    run.tap(key::Enter);
    ASSERT_FALSE(run.tap(key::Enter));
    qv::shutDown(run.game(), run.platform());
    EXPECT_EQ(fileText(run.userDir() + qv::kScoresFile),
              "4\r\n10\r\n20\r\n3188\r\n1\r\n0\r\n0\r\n0\r\n12\r\n99\r\n98\r\n5000000000\r\n");
    EXPECT_EQ(fileText(run.userDir() + qv::kTopTenFile), table);
}

TEST(SavedFiles, AProgressFileThatCannotBeReplacedIsKeptAndTheLogSaysSo) {
    GameRun run({"/LOG"});
    // A folder where the file should be: no rename can replace it, not even as the super-user.
    std::filesystem::create_directories(run.userDir() + qv::kScoresFile);
    writeText(run.userDir() + qv::kScoresFile + "/keep", "x");
    ASSERT_TRUE(run.start());
    quitThroughTheMenu(run);
    EXPECT_EQ(fileText(run.userDir() + qv::kScoresFile + "/keep"), "x");
    EXPECT_TRUE(std::filesystem::is_regular_file(run.userDir() + qv::kTopTenFile)) << "the top ten is still saved";
    const std::vector<std::string> lines = run.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Saving (Quarnvale.scores):\t\tFAILED"), lines.end());
}

}  // namespace
}  // namespace qvtest
