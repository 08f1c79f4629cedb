// The temporary folders older and killed runs left: which of them start-up may clear away (only
// ours, only unused ones).
#include "platform/temp_folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A leftover folder as an older or killed run made it, last changed an hour ago.
std::string leftover(const std::string& base, const std::string& name, bool old = true) {
    const std::string folder = base + name + "/";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    qvtest::writeBytes(folder + "tessel-pixel-hu.ttf", "font bytes");
    if (old) {
        const utimbuf times{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
        ::utime(folder.c_str(), &times);
    }
    return folder;
}

TEST(TempFolders, OnlyUnusedLeftoversOfOursAreRemoved) {
    qvtest::TempFolder base;
    const std::string stale = leftover(base.path(), "quarnvale-Ab12Cd");
    const std::string recent = leftover(base.path(), "quarnvale-Recent", false);
    const std::string inUse = leftover(base.path(), "quarnvale-InUse1");
    const int held = ::open((inUse + "tessel-pixel-hu.ttf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string withFolder = leftover(base.path(), "quarnvale-Nested");
    fs::create_directory(withFolder + "inner");
    const utimbuf times{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ::utime(withFolder.c_str(), &times);
    const std::string notOurs = leftover(base.path(), "quarnvale-toolong");
    const std::string openToAll = leftover(base.path(), "quarnvale-Public");
    ::chmod(openToAll.c_str(), 0755);
    // A link to one of our folders is not one itself.
    fs::create_directory_symlink(stale, base.path() + "quarnvale-Link12");

    EXPECT_EQ(qv::tempfolders::removeStale({base.path()}, 600), 1);
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& kept : {recent, inUse, withFolder, notOurs, openToAll})
        EXPECT_TRUE(fs::exists(kept + "tessel-pixel-hu.ttf")) << kept;
    ::close(held);
    // Let go of, the folder that was in use goes too.
    EXPECT_EQ(qv::tempfolders::removeStale({base.path()}, 600), 1);
    EXPECT_FALSE(fs::exists(inUse));
}

TEST(TempFolders, NamesOfOursAreExactlyThePrefixAndSixLettersOrDigits) {
    EXPECT_TRUE(qv::tempfolders::isOurFolderName("quarnvale-a1B2c3"));
    for (const char* name : {"quarnvale-", "quarnvale-abc", "quarnvale-abcdefg", "quarnvale-ab.def", "Quarnvale-abcdef",
                             "xquarnvale-abcdef"})
        EXPECT_FALSE(qv::tempfolders::isOurFolderName(name)) << name;
}

}  // namespace
