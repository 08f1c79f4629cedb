// What the fuzz targets share: a private scratch folder, the failure check, and the entry-list
// input form that becomes a pack archive (stored, or compressed as the real builder does it).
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
#include <string_view>
#include <vector>

#include "assets/block_codec.h"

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

// A pack archive put together in memory in the format's own layout: the magic, then for each
// entry an 18-byte header (unpacked size, stored size, name length), the name and the bytes. An
// entry is stored as it is, or compressed as the archive builder compresses it (the same stream,
// kept only when it is smaller). One is kept for the whole run, and so is the compressor's match
// table: each input would otherwise clear half a megabyte of table before compressing a few bytes.
class ArchiveInMemory {
public:
    // Room for any input's archive from the start: grown by doubling, the buffer would pass
    // through sizes a target keeps a block of its own for, and hold that block for good.
    ArchiveInMemory() { bytes_.reserve(std::size_t{4} << 20); }
    void begin() { bytes_.assign({'2', 'z', 'l', 'p'}); }
    void add(const std::uint8_t* data, std::size_t length, std::string_view name, bool compress) {
        const std::uint8_t* stored = data;
        std::size_t storedLength = length;
        if (compress && length > 0 && qv::pack::compressStream(data, length, 0, table_, stream_)) {
            stored = stream_.data();
            storedLength = stream_.size();
        }
        std::uint8_t header[18];
        for (int i = 0; i < 8; ++i) {
            header[i] = static_cast<std::uint8_t>(std::uint64_t{length} >> (8 * i));
            header[8 + i] = static_cast<std::uint8_t>(std::uint64_t{storedLength} >> (8 * i));
        }
        header[16] = static_cast<std::uint8_t>(name.size());
        header[17] = static_cast<std::uint8_t>(name.size() >> 8);
        bytes_.insert(bytes_.end(), header, header + sizeof header);
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        bytes_.insert(bytes_.end(), stored, stored + storedLength);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    qv::pack::MatchTable table_;
    std::vector<std::uint8_t> stream_;
};

struct ListedEntry {
    std::string_view name;  // inside the input
    const std::uint8_t* data;
    std::size_t size;
};

// The entries of an entry list, into a list kept by the caller (emptied first).
inline void readEntryList(const std::uint8_t* data, std::size_t size, std::vector<ListedEntry>& entries) {
    entries.clear();
    std::size_t at = 0;
    while (at < size) {
        const std::size_t nameLength = data[at++];
        if (size - at < nameLength) break;
        const std::string_view name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        std::size_t length = 0;
        if (size - at >= 2) {
            length = data[at] | (std::size_t{data[at + 1]} << 8);
            at += 2;
        } else {
            at = size;
        }
        length = std::min(length, size - at);
        entries.push_back(ListedEntry{name, data + at, length});
        at += length;
    }
}

// The entry list as an archive file at path, its entries compressed as the real builder does it,
// or stored. The stored form is the same format without the compressor's work, so mutations land
// on the entries' own bytes either way.
inline void writeEntryList(const std::string& path, const std::uint8_t* data, std::size_t size, bool compressed) {
    static std::vector<ListedEntry> entries;
    static ArchiveInMemory archive;
    readEntryList(data, size, entries);
    archive.begin();
    for (const ListedEntry& e : entries) {
        // An entry with neither a name nor bytes is refused by the builder (its header would read
        // as the end of the index), so a compressed archive leaves it out, as the builder would.
        if (compressed && e.name.empty() && e.size == 0) continue;
        archive.add(e.data, e.size, e.name, compressed);
    }
    writeRaw(path, archive.bytes().data(), archive.bytes().size());
}

}  // namespace qvfuzz
