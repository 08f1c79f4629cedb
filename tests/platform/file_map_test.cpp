// Views of file ranges: mapped and read give the same bytes at every alignment, ranges outside the
// file are refused with a reason, a view outlives its descriptor, and a file cut under a live
// mapping reads as zeros instead of stopping the process.
#include "platform/file_map.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace files = qv::files;
using qvtest::TempFolder;

// Mapping allowed again when the test leaves, also on a failed assertion.
struct MappingAllowed {
    explicit MappingAllowed(bool allowed) { files::setMappingAllowed(allowed); }
    ~MappingAllowed() { files::setMappingAllowed(true); }
};

// A file of `pages` pages whose every byte differs from its neighbours, opened for reading.
struct PatternFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
    int fd = -1;
    PatternFile(const TempFolder& folder, std::size_t size) : path(folder.file("pattern.bin")), bytes(size) {
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::write(out, bytes.data(), size), static_cast<ssize_t>(size));
        ::close(out);
        fd = ::open(path.c_str(), O_RDWR);
    }
    ~PatternFile() {
        if (fd >= 0) ::close(fd);
    }
};

std::size_t page() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

TEST(FileMap, MappedAndReadViewsHoldTheSameBytesAtEveryAlignment) {
    TempFolder folder;
    const std::size_t P = page();
    PatternFile file(folder, 3 * P + 123);
    struct Case {
        const char* what;
        std::size_t offset, size;
    } cases[] = {
        {"the whole file", 0, 3 * P + 123},
        {"from the first byte", 0, 10},
        {"inside one page, not aligned", 17, 100},
        {"across a page boundary", P - 5, 10},
        {"from a page boundary", P, P},
        {"up to the last byte", 2 * P + 1, P + 122},
        {"the last byte alone", 3 * P + 122, 1},
    };
    for (bool allowed : {true, false}) {
        MappingAllowed mapping(allowed);
        for (const Case& c : cases) {
            files::FileBytes view;
            std::string error;
            ASSERT_TRUE(files::viewFileRange(file.fd, c.offset, c.size, view, &error)) << c.what << ": " << error;
            EXPECT_EQ(view.mapped(), allowed) << c.what;
            ASSERT_EQ(view.size(), c.size) << c.what;
            EXPECT_EQ(std::memcmp(view.data(), file.bytes.data() + c.offset, c.size), 0) << c.what << " mapped " << allowed;
        }
    }
}

TEST(FileMap, RangesOutsideTheFileAreRefusedWithAReason) {
    TempFolder folder;
    PatternFile file(folder, 1000);
    struct Case {
        const char* what;
        std::uint64_t offset, size;
    } cases[] = {
        {"one byte past the end", 0, 1001},
        {"starting past the end", 1001, 0},
        {"an offset that wraps", ~std::uint64_t{0} - 10, 20},
        {"a size that wraps", 10, ~std::uint64_t{0}},
    };
    for (const Case& c : cases) {
        files::FileBytes view;
        std::string error;
        EXPECT_FALSE(files::viewFileRange(file.fd, c.offset, c.size, view, &error)) << c.what;
        EXPECT_TRUE(view.empty()) << c.what;
        EXPECT_NE(error.find("past the end of the file (1000 bytes)"), std::string::npos) << c.what << ": " << error;
    }
    files::FileBytes view;
    std::string error;
    EXPECT_FALSE(files::viewFileRange(-1, 0, 1, view, &error));
    EXPECT_NE(error.find("cannot look at the file"), std::string::npos) << error;
    // An empty range at the very end is inside the file.
    EXPECT_TRUE(files::viewFileRange(file.fd, 1000, 0, view, &error)) << error;
    EXPECT_TRUE(view.empty());
}

TEST(FileMap, AViewOutlivesItsDescriptorAndMovesWithItsBytes) {
    TempFolder folder;
    auto file = std::make_unique<PatternFile>(folder, 5000);
    const std::vector<std::uint8_t> expected(file->bytes.begin() + 100, file->bytes.begin() + 4100);
    files::FileBytes view;
    ASSERT_TRUE(files::viewFileRange(file->fd, 100, 4000, view));
    ASSERT_TRUE(view.mapped());
    file.reset();  // descriptor closed, file still there
    ::unlink(folder.file("pattern.bin").c_str());
    files::FileBytes moved = std::move(view);
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(view.mapped());
    ASSERT_EQ(moved.size(), 4000U);
    EXPECT_EQ(std::memcmp(moved.data(), expected.data(), expected.size()), 0);
}

// Past the guard's slots a view is read instead of mapped: the same bytes, on the heap.
TEST(FileMap, ViewsPastTheLastGuardSlotAreReadInstead) {
    TempFolder folder;
    PatternFile file(folder, 64);
    std::vector<files::FileBytes> views(600);
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        ASSERT_TRUE(files::viewFileRange(file.fd, i % 60, 4, views[i]));
        ASSERT_EQ(std::memcmp(views[i].data(), file.bytes.data() + i % 60, 4), 0) << i;
        mapped += views[i].mapped() ? 1 : 0;
    }
    EXPECT_GT(mapped, 0U);
    EXPECT_LT(mapped, views.size());
    EXPECT_FALSE(views.back().mapped());
    // Slots come back when views go.
    views.clear();
    files::FileBytes again;
    ASSERT_TRUE(files::viewFileRange(file.fd, 0, 4, again));
    EXPECT_TRUE(again.mapped());
}

TEST(FileMap, AFileCutUnderALiveMappingReadsAsZerosPastItsNewEnd) {
    TempFolder folder;
    const std::size_t P = page();
    PatternFile file(folder, 4 * P);
    files::FileBytes view;
    ASSERT_TRUE(files::viewFileRange(file.fd, 10, 4 * P - 10, view));
    ASSERT_TRUE(view.mapped());
    ASSERT_EQ(::ftruncate(file.fd, static_cast<off_t>(P + 1)), 0);
    // The page that still holds file bytes reads them; every page past the new end reads zeros.
    std::vector<std::uint8_t> seen(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) seen[i] = static_cast<const volatile std::uint8_t*>(view.data())[i];
    EXPECT_EQ(std::memcmp(seen.data(), file.bytes.data() + 10, P - 10), 0);
    std::size_t nonZeroPastThePages = 0;
    for (std::size_t i = 2 * P - 10; i < seen.size(); ++i) nonZeroPastThePages += seen[i] != 0 ? 1 : 0;
    EXPECT_EQ(nonZeroPastThePages, 0U);
    // Reading it all again finds the same; a new view sees the file as it is now.
    EXPECT_EQ(static_cast<const volatile std::uint8_t*>(view.data())[view.size() - 1], 0);
    files::FileBytes after;
    std::string error;
    EXPECT_FALSE(files::viewFileRange(file.fd, 10, 4 * P - 10, after, &error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

// The guard takes only faults inside its views: any other bus error still ends the process.
TEST(FileMapDeathTest, ABusErrorOutsideEveryViewIsNotSwallowed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    const std::size_t P = page();
    PatternFile file(folder, 2 * P);
    files::FileBytes view;
    ASSERT_TRUE(files::viewFileRange(file.fd, 0, 2 * P, view));  // the guard is in place
    auto crashed = [](int status) {
        // Killed by the signal, or ended by a sanitizer's own report of it: never a clean exit.
        return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS : WEXITSTATUS(status) != 0;
    };
    EXPECT_EXIT(
        {
            void* other = ::mmap(nullptr, 2 * P, PROT_READ, MAP_SHARED, file.fd, 0);
            if (other == MAP_FAILED) std::_Exit(0);
            if (::ftruncate(file.fd, 0) != 0) std::_Exit(0);
            volatile std::uint8_t b = static_cast<const volatile std::uint8_t*>(other)[P + 5];
            (void)b;
            std::_Exit(0);
        },
        crashed, "");
}

}  // namespace
