// What the fuzz targets share: a private scratch folder, the failure check, and the entry-list
// input form that becomes a pack archive (stored, or compressed by the real builder).
//
// Entry list: entries one after another, each a name length (1 byte), the name, a byte count
// (2 bytes, little-endian; cut to what is left) and the bytes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/pack_builder.h"

namespace qvfuzz {

// A fuzz check that failed: the fuzzer reports a crash with this input, and the line that saw it.
inline void checkAt(bool ok, const char* file, int line) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed at %s:%d\n", file, line);
    __builtin_trap();
}
#define check(ok) ::qvfuzz::checkAt(static_cast<bool>(ok), __FILE__, __LINE__)

// A folder of this process's own, in memory where the system has a RAM disk; ends in "/".
inline const std::string& scratchFolder() {
    static const std::string path = [] {
        struct stat st {};
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = tmp != nullptr ? tmp : (stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp");
        std::string pattern = folder + "/quarnvale-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern + "/";
    }();
    return path;
}

inline void writeRaw(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// A pack archive of stored entries, put together in memory (the format's 18-byte headers).
class StoredArchive {
public:
    void begin() { bytes_.assign({'2', 'z', 'l', 'p'}); }
    void add(const std::uint8_t* data, std::size_t length, const std::string& name) {
        for (int pass = 0; pass < 2; ++pass)  // unpacked size, then the same stored size
            for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(std::uint64_t{length} >> (8 * i)));
        bytes_.push_back(static_cast<std::uint8_t>(name.size()));
        bytes_.push_back(static_cast<std::uint8_t>(name.size() >> 8));
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        bytes_.insert(bytes_.end(), data, data + length);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct ListedEntry {
    std::string name;
    const std::uint8_t* data;
    std::size_t size;
};

inline std::vector<ListedEntry> readEntryList(const std::uint8_t* data, std::size_t size) {
    std::vector<ListedEntry> entries;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t nameLength = data[at++];
        if (size - at < nameLength) break;
        std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        std::size_t length = 0;
        if (size - at >= 2) {
            length = data[at] | (std::size_t{data[at + 1]} << 8);
            at += 2;
        } else {
            at = size;
        }
        length = std::min(length, size - at);
        entries.push_back(ListedEntry{std::move(name), data + at, length});
        at += length;
    }
    return entries;
}

// The entry list as an archive file at path: compressed by the real builder, or stored. The
// stored form is the same format without the compressor's work, so mutations land on the
// entries' own bytes either way.
inline void writeEntryList(const std::string& path, const std::uint8_t* data, std::size_t size, bool compressed) {
    const std::vector<ListedEntry> entries = readEntryList(data, size);
    if (compressed) {
        qv::pack::Builder* b = qv::pack::create(path, 0);
        if (b == nullptr) std::abort();
        // An entry with neither a name nor bytes is refused by the builder (its header would read
        // as the end of the index), so it is left out, as the stored form's reader would stop there.
        for (const ListedEntry& e : entries)
            if (!e.name.empty() || e.size > 0) check(qv::pack::addEntry(b, e.data, e.size, e.name));
        check(qv::pack::close(b));
        return;
    }
    static StoredArchive stored;
    stored.begin();
    for (const ListedEntry& e : entries) stored.add(e.data, e.size, e.name);
    writeRaw(path, stored.bytes().data(), stored.bytes().size());
}

}  // namespace qvfuzz
