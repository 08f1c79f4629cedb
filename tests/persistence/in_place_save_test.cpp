// The rewrite in place of a file whose folder takes no new files, killed at every step: after the
// next start's clean-up the file is the old one or the new one, whole, never the new text followed
// by the old tail; and nothing is rewritten where no recovery copy can be kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
#include "support/watchdog.h"

namespace {

using qv::RewriteStep;
using qvtest::readBytes;
using qvtest::writeBytes;

RewriteStep killAt = RewriteStep::CopyStored;

// The save folder refuses new files (it belongs to the super-user and the save runs as "nobody"),
// the file itself and the recovery folder may be written.
struct LockedFolder {
    qvtest::TempFolder dir;
    std::string folder = dir.file("locked/");
    std::string recovery = dir.file("recovery/");
    std::string path;

    explicit LockedFolder(const char* name, const std::string& old) : path(folder + name) {
        EXPECT_TRUE(qv::files::createFolder(folder));
        EXPECT_TRUE(qv::files::createFolder(recovery));
        EXPECT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        EXPECT_EQ(::chmod(recovery.c_str(), 0777), 0);
        writeBytes(path, old);
        EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
        EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
        qv::setRecoveryFolder(recovery);
    }
    ~LockedFolder() {
        ::chmod(folder.c_str(), 0755);
        qv::setRecoveryFolder("");
    }
};

enum class Ended { Saved, NotSaved, Killed, NoRights };

// Saves as "nobody" in a child (the super-user passes every folder's permissions); with a step
// given, the child is killed right after that step.
Ended saveInChild(const std::string& folder, const char* name, const std::string& text, bool kill) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        if (kill)
            qv::setRewriteStepHook([](RewriteStep step) {
                if (step == killAt) ::raise(SIGKILL);
                return true;
            });
        ::_exit(qv::saveTextFile(folder, name, text) ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return Ended::NoRights;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ended::Killed;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return Ended::NoRights;
    return WEXITSTATUS(status) == 1 ? Ended::Saved : Ended::NotSaved;
}

std::vector<std::string> recoveryCopies(const std::string& folder) { return qv::files::listFolder(folder, "*"); }

TEST(InPlaceSave, AKillAfterAnyStepLeavesTheOldOrTheNewFileOnceTheNextStartHasRun) {
    qv::Settings settings;
    settings.language = "de_DE";
    const std::string newText = qv::preferencesText(settings);
    const std::string longer(newText.size() * 3, 'x');  // cut to length last: the tail that tore
    const std::string shorter = "x\r\n";                 // grown: the new text half-written
    const RewriteStep steps[] = {RewriteStep::CopyStored, RewriteStep::HalfWritten, RewriteStep::AllWritten,
                                 RewriteStep::CutToLength, RewriteStep::Synced, RewriteStep::CopyRemoved};
    for (const std::string& old : {longer, shorter}) {
        for (RewriteStep step : steps) {
            SCOPED_TRACE("old of " + std::to_string(old.size()) + " bytes, killed after step " +
                         std::to_string(static_cast<int>(step)));
            LockedFolder locked(qv::kPreferencesFile, old);
            killAt = step;
            ASSERT_EQ(saveInChild(locked.folder, qv::kPreferencesFile, newText, true), Ended::Killed);
            const std::string left = readBytes(locked.path);
            if (step == RewriteStep::AllWritten && old == longer) {
                // What the kill leaves on the disk is torn here: the new text, then the old tail.
                EXPECT_EQ(left, newText + longer.substr(newText.size()));
            }
            // The next start completes the rewrite from the recovery copy, before reading.
            qv::finishInterruptedSaves(locked.folder);
            EXPECT_EQ(readBytes(locked.path), newText);
            EXPECT_TRUE(recoveryCopies(locked.recovery).empty());
            qv::Settings read;
            EXPECT_TRUE(qv::readPreferences(locked.folder, read));
            EXPECT_EQ(read.language, "de_DE");
        }
    }
}

TEST(InPlaceSave, EveryFileSavesInPlaceWithoutACopyLeftBehind) {
    qv::ProgressSlots slots{};
    slots[1].level = 7;
    qv::TopTenTable table = qv::defaultTopTen();
    qv::insertEntry(table, "ANNA", 950);
    const std::pair<const char*, std::string> texts[] = {
        {qv::kPreferencesFile, qv::preferencesText(qv::Settings{})},
        {qv::kScoresFile, qv::scoresText(slots)},
        {qv::kTopTenFile, qv::topTenText(table)}};
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        LockedFolder locked(name, std::string(5000, 'o'));
        ASSERT_EQ(saveInChild(locked.folder, name, text, false), Ended::Saved);
        EXPECT_EQ(readBytes(locked.path), text);
        EXPECT_TRUE(recoveryCopies(locked.recovery).empty());
    }
}

TEST(InPlaceSave, WithoutARecoveryFolderTheOldFileStays) {
    LockedFolder locked(qv::kScoresFile, "old scores\r\n");
    qv::setRecoveryFolder("");
    EXPECT_EQ(saveInChild(locked.folder, qv::kScoresFile, "new scores\r\n", false), Ended::NotSaved);
    EXPECT_EQ(readBytes(locked.path), "old scores\r\n");

    // A recovery folder that refuses files too: the same.
    ASSERT_EQ(::chmod(locked.recovery.c_str(), 0555), 0);
    qv::setRecoveryFolder(locked.recovery);
    EXPECT_EQ(saveInChild(locked.folder, qv::kScoresFile, "new scores\r\n", false), Ended::NotSaved);
    EXPECT_EQ(readBytes(locked.path), "old scores\r\n");
    EXPECT_TRUE(recoveryCopies(locked.recovery).empty());
}

TEST(InPlaceSave, DamagedOrForeignRecoveryCopiesNeverTouchTheFile) {
    LockedFolder locked(qv::kTopTenFile, "old table\r\n");
    const std::string copy = locked.recovery + qv::kTopTenFile + ".recovery";
    const std::string target = locked.path;
    const std::string whole = "QUARNVALE RECOVERY 1\n" + target + "\n9\n";
    const std::vector<std::string> damaged = {
        "",                                        // killed as the copy was created
        "QUARNVALE RECOVERY 1\n" + target,          // cut off
        whole + "123\nnew table",                  // wrong checksum
        whole + "x\nnew table",                    // not a number
        "QUARNVALE RECOVERY 2\n" + target + "\n0\n14695981039346656037\n",
    };
    for (const std::string& bytes : damaged) {
        writeBytes(copy, bytes);
        EXPECT_EQ(qv::finishInterruptedSaves(locked.folder), 0);
        EXPECT_EQ(readBytes(target), "old table\r\n");
        EXPECT_FALSE(qv::files::exists(copy));
    }
    // A whole copy for the same name in another folder is left for that folder's game.
    const std::string other = "QUARNVALE RECOVERY 1\n/elsewhere/" + std::string(qv::kTopTenFile) +
                              "\n0\n14695981039346656037\n";
    writeBytes(copy, other);
    EXPECT_EQ(qv::finishInterruptedSaves(locked.folder), 0);
    EXPECT_EQ(readBytes(target), "old table\r\n");
    EXPECT_EQ(readBytes(copy), other);
}

// The file a whole copy names was replaced, between the kill and the next start, by something
// that is not a file: start-up finishes nothing, never waits on it and leaves it as it is.
TEST(InPlaceSave, ACopyWhoseFileIsNowAFifoOrAFolderIsNeverWaitedOn) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        LockedFolder locked(qv::kScoresFile, "old scores\r\n");
        ::chmod(locked.folder.c_str(), 0755);
        ASSERT_TRUE(qv::files::removeFile(locked.path));
        if (fifo) {
            ASSERT_EQ(::mkfifo(locked.path.c_str(), 0666), 0);
        } else {
            ASSERT_TRUE(qv::files::createFolder(locked.path));
        }
        const std::string copy = locked.recovery + qv::kScoresFile + ".recovery";
        writeBytes(copy, "QUARNVALE RECOVERY 1\n" + locked.path + "\n0\n14695981039346656037\n");
        qvtest::Watchdog watchdog(60, "finishing a save whose file is now something else");
        EXPECT_EQ(qv::finishInterruptedSaves(locked.folder), 0);
        struct stat st {};
        ASSERT_EQ(::stat(locked.path.c_str(), &st), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        if (!fifo) {
            EXPECT_TRUE(qv::files::listFolder(locked.path, "*").empty());
            ::rmdir(locked.path.c_str());
        }
    }
}

TEST(InPlaceSave, TheRecoveryFolderIsThePlayersOwnOrTheOneAboveTheSaves) {
    EXPECT_EQ(qv::recoveryFolderFor("/opt/game/", "/home/a/.local/share/studio/Game/"),
              "/home/a/.local/share/studio/Game/");
    EXPECT_EQ(qv::recoveryFolderFor("/home/a/.local/share/studio/Game/", "/home/a/.local/share/studio/Game/"),
              "/home/a/.local/share/studio/");
    EXPECT_EQ(qv::recoveryFolderFor("/opt/game/", ""), "/opt/");
}

}  // namespace
