// The archive reader on arbitrary files: open, list, and read every entry both by name (into a
// buffer exactly as large as the entry says) and by its place in the listing. Reads may fail;
// they must never crash, and a read that succeeds must agree with the listing and with loading, and
// so must a view of the entry.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/pack_archive.h"

namespace {

// Entries claiming more than this are only listed; the reader refuses them before allocating
// anyway, but a fuzzer run should not spend its memory proving that.
constexpr std::int64_t kLargestRead = std::int64_t{1} << 24;

const std::string& scratchFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/quarnvale-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return path;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    qv::pack::Archive* archive = qv::pack::open(path);
    if (archive == nullptr) return 0;
    struct Listed {
        std::string name;
        std::int64_t unpacked;
    };
    std::vector<Listed> listed;
    check(qv::pack::beginListing(archive));
    while (qv::pack::nextEntry(archive)) {
        const std::int64_t unpacked = qv::pack::entrySize(archive, 0);
        check(qv::pack::entryKind(archive) == 0 && unpacked >= 0 && qv::pack::entrySize(archive, 1) >= 0);
        listed.push_back({qv::pack::entryName(archive), unpacked});
        if (unpacked <= kLargestRead) {
            std::vector<std::uint8_t> bytes;
            const std::int64_t n = qv::pack::loadEntry(archive, "", bytes);
            check(n < 0 || (n == unpacked && bytes.size() == static_cast<std::size_t>(n)));
            // A view (mapped or read) holds exactly what loading gives, or fails where it fails.
            qv::files::FileBytes view;
            const std::int64_t v = qv::pack::viewEntry(archive, "", kLargestRead, view);
            check(v == n && (v < 0 ? view.empty() : view.size() == bytes.size()));
            check(v <= 0 || std::memcmp(view.data(), bytes.data(), bytes.size()) == 0);
        }
    }
    check(qv::pack::entryKind(archive) == -1);
    std::set<std::string> seen;
    for (const Listed& e : listed) {
        // A lookup finds the first entry of a name; later ones are reachable only by listing.
        if (!seen.insert(e.name).second || e.name.empty() || e.unpacked > kLargestRead) continue;
        // Exactly the size the header claims, on the heap, so one byte too many is caught.
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.unpacked) + (e.unpacked == 0 ? 1 : 0));
        const std::int64_t n = qv::pack::readEntry(archive, e.name, buffer.data(), e.unpacked);
        check(n <= e.unpacked);
        if (e.unpacked > 0) check(qv::pack::readEntry(archive, e.name, buffer.data(), e.unpacked - 1) == -1);
    }
    qv::pack::close(archive);
    return 0;
}
