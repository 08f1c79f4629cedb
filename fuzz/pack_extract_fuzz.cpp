// The pack tool's extract on archives whose entry names are arbitrary (an entry list, see
// fuzz_support.h), into a folder that already holds a symbolic link to a folder outside and a hard
// link to a file outside. Whatever the names, nothing outside the folder is created, changed or
// removed, and nothing is written through either link.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pack_commands.h"

namespace fs = std::filesystem;

namespace {

const std::string kSentinel = "outside, never to change";

std::string readText(const fs::path& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "(missing)";
    char chunk[256];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    std::fclose(f);
    return text;
}

// Every path below root, but for the output folder's own contents.
std::vector<std::string> outsideTree(const fs::path& root, const fs::path& out) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path() == out) {
            it.disable_recursion_pending();
            continue;
        }
        names.push_back(it->path().string());
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = qvfuzz::scratchFolder();
    static const fs::path archive = root / "archive.pack";
    static const fs::path outside = root / "outside";
    static const fs::path out = root / "out";
    static std::FILE* devNull = std::fopen("/dev/null", "w");
    static bool prepared = false;
    if (!prepared) {
        fs::create_directories(outside);
        qvfuzz::writeRaw((outside / "sentinel").string(), reinterpret_cast<const std::uint8_t*>(kSentinel.data()),
                         kSentinel.size());
        prepared = true;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    fs::create_directory_symlink(outside, out / "link");
    fs::create_hard_link(outside / "sentinel", out / "hard");
    qvfuzz::writeEntryList(archive.string(), data, size, false);
    const std::vector<std::string> before = outsideTree(root, out);

    qv::packtool::runPackTool({"extract", "-C", out.string(), archive.string()}, devNull, devNull);

    check(outsideTree(root, out) == before);
    check(readText(outside / "sentinel") == kSentinel);
    check(fs::is_symlink(out / "link"));
    return 0;
}
