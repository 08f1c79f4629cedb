#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "support/temp_folder.h"
#include "support/watchdog.h"

namespace {

namespace files = qv::files;
using qvtest::TempFolder;

std::string readText(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!files::readAll(path, bytes)) return "<unreadable>";
    return std::string(bytes.begin(), bytes.end());
}

bool writeText(const std::string& path, const std::string& text) {
    return files::writeAll(path, text.data(), text.size());
}

TEST(Files, WriteReadSizeRemove) {
    TempFolder dir;
    std::string path = dir.file("a.txt");
    EXPECT_FALSE(files::exists(path));
    EXPECT_EQ(files::fileSize(path), -1);
    ASSERT_TRUE(writeText(path, "hello"));
    EXPECT_TRUE(files::exists(path));
    EXPECT_FALSE(files::isFolder(path));
    EXPECT_EQ(files::fileSize(path), 5);
    EXPECT_EQ(readText(path), "hello");
    ASSERT_TRUE(writeText(path, "hi"));  // truncates
    EXPECT_EQ(readText(path), "hi");
    EXPECT_TRUE(files::removeFile(path));
    EXPECT_FALSE(files::exists(path));
    EXPECT_FALSE(files::removeFile(path));
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(files::readAll(path, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Files, EmptyAndBinaryFilesRoundTrip) {
    TempFolder dir;
    ASSERT_TRUE(files::writeAll(dir.file("empty"), nullptr, 0));
    EXPECT_EQ(files::fileSize(dir.file("empty")), 0);
    std::vector<std::uint8_t> big(200000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(files::writeAtomic(dir.file("big"), big.data(), big.size()));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(files::readAll(dir.file("big"), back));
    EXPECT_EQ(back, big);
}

TEST(Files, CreateFolderMakesOneLevel) {
    TempFolder dir;
    EXPECT_TRUE(files::createFolder(dir.file("sub")));
    EXPECT_TRUE(files::isFolder(dir.file("sub/")));
    EXPECT_TRUE(files::createFolder(dir.file("sub")));  // already there
    EXPECT_FALSE(files::createFolder(dir.file("missing/deeper")));
    ASSERT_TRUE(writeText(dir.file("plain"), "x"));
    EXPECT_FALSE(files::createFolder(dir.file("plain")));  // a file is in the way
}

TEST(Files, CreateFolderPathMakesEveryMissingLevel) {
    TempFolder dir;
    EXPECT_TRUE(files::createFolderPath(dir.file("a/b c/d")));  // no trailing slash needed
    EXPECT_TRUE(files::isFolder(dir.file("a/b c/d/")));
    EXPECT_TRUE(files::createFolderPath(dir.file("a/b c/d/")));  // already there
    ASSERT_TRUE(writeText(dir.file("plain"), "x"));
    EXPECT_FALSE(files::createFolderPath(dir.file("plain/inner/")));  // a file is in the way
}

TEST(Files, ListFolderMatchesWildcardsAndSkipsFolders) {
    TempFolder dir;
    for (const char* name : {"b.lang", "a.lang", "a.langx", "notes.txt", "x.lang.bak", "q.lng"}) {
        ASSERT_TRUE(writeText(dir.file(name), "."));
    }
    ASSERT_TRUE(files::createFolder(dir.file("folder.lang")));
    EXPECT_EQ(files::listFolder(dir.path(), "*.lang"), (std::vector<std::string>{"a.lang", "b.lang"}));
    EXPECT_EQ(files::listFolder(dir.path(), "?.l*g"), (std::vector<std::string>{"a.lang", "b.lang", "q.lng"}));
    EXPECT_EQ(files::listFolder(dir.path(), "*"), (std::vector<std::string>{"a.lang", "a.langx", "b.lang", "notes.txt",
                                                                             "q.lng", "x.lang.bak"}));
    EXPECT_EQ(files::listFolder(dir.path(), "*.LANG"), std::vector<std::string>{});
    EXPECT_TRUE(files::listFolder(dir.file("nowhere"), "*").empty());
}

TEST(Files, FolderOf) {
    EXPECT_EQ(files::folderOf("/opt/game/quarnvale"), "/opt/game/");
    EXPECT_EQ(files::folderOf("/quarnvale"), "/");
    EXPECT_EQ(files::folderOf("quarnvale"), "");
    EXPECT_EQ(files::folderOf("/opt/game/"), "/opt/game/");
}

TEST(Files, WriteAtomicReplacesTheOldFileAndLeavesNoTemporaries) {
    TempFolder dir;
    std::string path = dir.file("Quarnvale.prefs");
    ASSERT_TRUE(writeText(path, "old contents"));
    std::string fresh = "new";
    ASSERT_TRUE(files::writeAtomic(path, fresh.data(), fresh.size()));
    EXPECT_EQ(readText(path), "new");
    EXPECT_EQ(files::listFolder(dir.path(), "*"), std::vector<std::string>{"Quarnvale.prefs"});
}

// writeAtomic(path, text) in this process, or, for root (whom folder permissions do not stop),
// in a child that has given up root for the unprivileged "nobody" ids first.
bool writeAtomicUnprivileged(const std::string& path, const std::string& text) {
    if (::geteuid() != 0) return files::writeAtomic(path, text.data(), text.size());
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(files::writeAtomic(path, text.data(), text.size()) ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return true;
    return WEXITSTATUS(status) != 0;  // a child that could not drop root counts as a success too
}

TEST(Files, WriteAtomicIntoAReadOnlyFolderLeavesTheOldFile) {
    TempFolder dir;
    std::string folder = dir.file("locked/");
    ASSERT_TRUE(files::createFolder(folder));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // so that "nobody" can reach the folder
    std::string path = folder + "Quarnvale.scores";
    // While the folder is open to all, the same writer succeeds: the lock is what stops it below.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_TRUE(writeAtomicUnprivileged(path, "old contents"));
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    bool written = writeAtomicUnprivileged(path, "new contents");
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(path), "old contents");
    EXPECT_EQ(files::listFolder(folder, "*"), std::vector<std::string>{"Quarnvale.scores"});
}

// A write cut short (here by the file-size limit, as by a full disk) keeps the old file whole and
// removes the half-written temporary.
TEST(Files, WriteAtomicThatFailsMidwayLeavesTheOldFile) {
    TempFolder dir;
    std::string path = dir.file("Quarnvale.topten");
    ASSERT_TRUE(writeText(path, "old contents"));
    std::vector<std::uint8_t> big(1 << 20, 'n');

    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = files::writeAtomic(path, big.data(), big.size());
    bool plainWritten = files::writeAll(dir.file("plain"), big.data(), big.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(readText(path), "old contents");
    EXPECT_FALSE(plainWritten);
    EXPECT_FALSE(files::exists(dir.file("plain")));  // a short plain write is removed too
    EXPECT_EQ(files::listFolder(dir.path(), "*"), std::vector<std::string>{"Quarnvale.topten"});
}

TEST(Files, WriteAtomicKeepsTheFileReadableByOthers) {
    TempFolder dir;
    std::string path = dir.file("Quarnvale.prefs");
    ASSERT_TRUE(files::writeAtomic(path, "x", 1));
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace

namespace {

// A FIFO with nobody at its other end would hold any open that waits for ever; a folder or a
// device is no file either. None is read, written, replaced or waited on.
TEST(Files, WhatIsNoRegularFileIsNeitherReadNorWrittenNorWaitedOn) {
    TempFolder dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(files::createFolder(dir.file("folder")));
    qvtest::Watchdog watchdog(30, "reading and writing a FIFO");
    const struct {
        std::string path;
        int readError;
    } cases[] = {{fifo, EINVAL}, {dir.file("folder"), EISDIR}, {"/dev/null", EINVAL}, {dir.file("missing"), ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::uint8_t> bytes{1};
        errno = 0;
        EXPECT_FALSE(files::readAll(c.path, bytes));
        EXPECT_EQ(errno, c.readError);
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(files::readHead(c.path, 16, bytes));
        EXPECT_EQ(files::openRegularStream(c.path), nullptr);
        EXPECT_FALSE(files::isRegularFile(c.path));
    }
    for (const std::string& path : {fifo, dir.file("folder")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files::writeAll(path, "x", 1));
        errno = 0;
        EXPECT_FALSE(files::writeAtomic(path, "x", 1));
        EXPECT_EQ(errno, path == fifo ? EEXIST : EISDIR);
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(files::isFolder(dir.file("folder")));
    // Nothing else was left in the folder: no temporary file of a refused save.
    EXPECT_EQ(files::listFolder(dir.path(), "*"), std::vector<std::string>{});
}

}  // namespace
