// The three saved files under the faults a player's machine can throw at them: a write cut off
// after any number of bytes, a read-only folder, a kill between writing and renaming. Each file is
// afterwards either the old one or the new one, whole, and no temporary file outlives the next
// start.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "persistence/in_place_save.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/save_file.h"
#include "persistence/top_ten.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qvtest::readBytes;
using qvtest::writeBytes;

struct SavedFile {
    const char* name;
    std::string newText;                              // what the save below writes
    std::function<bool(const std::string&)> save;     // the game's own writer, into a folder
};

std::vector<SavedFile> savedFiles() {
    qv::Settings settings;
    settings.language = "de_DE";
    settings.musicOn = 0;
    qv::ProgressSlots slots{};
    slots[1].level = 7;
    slots[1].score = 5'000'000'000;
    qv::TopTenTable table = qv::defaultTopTen();
    qv::insertEntry(table, "\xC3\x89LODIE", 950);
    return {
        {qv::kPreferencesFile, qv::preferencesText(settings),
         [settings](const std::string& f) { return qv::writePreferences(f, settings); }},
        {qv::kScoresFile, qv::scoresText(slots), [slots](const std::string& f) { return qv::writeScores(f, slots); }},
        {qv::kTopTenFile, qv::topTenText(table), [table](const std::string& f) { return qv::writeTopTen(f, table); }},
    };
}

const std::string kOld = "the file from the last run\r\n";

std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : qv::files::listFolder(folder, "*"))
        for (const char* target : {qv::kPreferencesFile, qv::kScoresFile, qv::kTopTenFile})
            if (qv::files::isTemporaryOf(name, target)) found.push_back(name);
    return found;
}

// Writes past `limit` bytes of any file fail, as on a disk that has just filled up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

TEST(SaveFaults, AWriteCutOffAfterAnyNumberOfBytesKeepsTheOldFileWhole) {
    for (const SavedFile& file : savedFiles()) {
        SCOPED_TRACE(file.name);
        qvtest::TempFolder dir;
        const std::string path = dir.file(file.name);
        for (std::size_t n = 0; n <= file.newText.size(); ++n) {
            writeBytes(path, kOld);
            bool saved = false;
            {
                FileSizeLimit limit(n);
                ASSERT_TRUE(limit.ok());
                saved = file.save(dir.path());
            }
            // Only the whole text fits: every shorter limit is a failed save.
            ASSERT_EQ(saved, n == file.newText.size()) << n << " bytes";
            ASSERT_EQ(readBytes(path), saved ? file.newText : kOld) << n << " bytes";
            ASSERT_TRUE(temporariesIn(dir.path()).empty()) << n << " bytes";
        }
    }
}

// Runs the save as the unprivileged "nobody" in a child when we are the super-user (whom folder
// permissions do not stop); 1 saved, 0 not, 2 the child could not give up its rights.
int saveWithoutRights(const SavedFile& file, const std::string& folder) {
    if (::geteuid() != 0) return file.save(folder) ? 1 : 0;
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(file.save(folder) ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status);
}

TEST(SaveFaults, AReadOnlyFolderStillTakesTheSaveIntoAWritableFile) {
    for (const SavedFile& file : savedFiles()) {
        SCOPED_TRACE(file.name);
        qvtest::TempFolder dir;
        const std::string folder = dir.file("locked/");
        ASSERT_TRUE(qv::files::createFolder(folder));
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // so that "nobody" can reach it
        const std::string path = folder + file.name;
        // The rewrite keeps its recovery copy in a folder that does take files.
        const std::string recovery = dir.file("recovery/");
        ASSERT_TRUE(qv::files::createFolder(recovery));
        ASSERT_EQ(::chmod(recovery.c_str(), 0777), 0);
        qv::setRecoveryFolder(recovery);

        // The file may be written, the folder may not: the settings go into the file in place.
        writeBytes(path, kOld + kOld + kOld + kOld + kOld + kOld);  // longer than the new text
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        const int inPlace = saveWithoutRights(file, folder);
        ASSERT_NE(inPlace, 2) << "could not give up the rights";
        EXPECT_EQ(inPlace, 1);
        EXPECT_EQ(readBytes(path), file.newText);

        // Neither may be written: nothing is saved and the old file stays.
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        writeBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(saveWithoutRights(file, folder), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(readBytes(path), kOld);
        EXPECT_EQ(qv::files::listFolder(folder, "*"), std::vector<std::string>{file.name});
        EXPECT_TRUE(qv::files::listFolder(recovery, "*").empty());
        qv::setRecoveryFolder("");
    }
}

TEST(SaveFaults, AKillBetweenWritingAndRenamingLeavesTheOldFileAndTheNextStartClearsUp) {
    for (const SavedFile& file : savedFiles()) {
        SCOPED_TRACE(file.name);
        qvtest::TempFolder dir;
        const std::string path = dir.file(file.name);
        writeBytes(path, kOld);
        pid_t child = ::fork();
        if (child == 0) {
            qv::files::setBeforeRenameHook([](const std::string&) { ::raise(SIGKILL); });
            file.save(dir.path());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(readBytes(path), kOld);
        const std::vector<std::string> left = temporariesIn(dir.path());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(readBytes(dir.file(left[0])), file.newText);  // written in full, never renamed

        // Names that only look alike are not ours to remove.
        const std::string name = file.name;
        const std::vector<std::string> others = {name + ".bak", name + ".1234567", name + ".ab-12x", "Other.prefs.a1B2c3"};
        for (const std::string& other : others) writeBytes(dir.file(other), "keep");
        qv::removeStaleSaveFiles(dir.path());
        EXPECT_TRUE(temporariesIn(dir.path()).empty());
        for (const std::string& other : others) EXPECT_EQ(readBytes(dir.file(other)), "keep") << other;
        EXPECT_EQ(readBytes(path), kOld);
    }
}

}  // namespace
