#include "assets/pack_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

#include "assets/block_codec.h"
#include "platform/files.h"

namespace qv::pack {

namespace {

constexpr std::uint8_t kMagicV2[4] = {0x32, 0x7A, 0x6C, 0x70};  // "2zlp", what the builder writes
constexpr std::uint8_t kMagicV1[4] = {0x31, 0x7A, 0x6C, 0x70};  // "1zlp", six spare bytes per header
constexpr std::size_t kHeaderSizeV2 = 18;
constexpr std::size_t kHeaderSizeV1 = 24;
// The game's archives hold a few hundred entries at most; a count past this is damage.
constexpr std::size_t kMostEntries = 65536;
// "1zlb", reserved, unpacked size and block size: every compressed entry's data starts with them.
constexpr std::uint64_t kStreamHeaderSize = 24;

struct IndexEntry {
    std::uint64_t unpackedSize = 0;
    std::uint64_t storedSize = 0;
    std::uint64_t dataOffset = 0;  // from the start of the file
    std::string name;
};

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool seekTo(std::FILE* file, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::int64_t tellEnd(std::FILE* file) {
#ifdef _WIN32
    if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
    return _ftelli64(file);
#else
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    return ftello(file);
#endif
}

bool readExactly(std::FILE* file, void* out, std::size_t size) {
    return size == 0 || std::fread(out, 1, size, file) == size;
}

}  // namespace

struct Archive {
    std::FILE* file = nullptr;
    std::uint64_t fileSize = 0;
    std::size_t headerSize = kHeaderSizeV2;
    bool indexBuilt = false;
    bool indexWhole = false;
    std::vector<IndexEntry> entries;
    std::int64_t current = -1;   // the listing's entry
    bool currentValid = false;
};

namespace {

// Every archive open() handed out and close() has not yet taken back, for close(kAllArchives).
// Start-up reads the asset pack on worker threads, each through an archive of its own; the list
// they share is only touched under its lock.
std::vector<Archive*>& openArchives() {
    static std::vector<Archive*> archives;
    return archives;
}

std::mutex& openArchivesLock() {
    static std::mutex lock;
    return lock;
}

bool isOpen(const Archive* archive) {
    if (archive == nullptr || archive == kAllArchives) return false;
    const std::lock_guard<std::mutex> guard(openArchivesLock());
    const auto& all = openArchives();
    return std::find(all.begin(), all.end(), archive) != all.end();
}

// Walks the headers from offset 4 once, in one pass over the file: each header is read where the
// previous entry ended, and only an entry with data is skipped by a seek. Everything is checked
// against the file's size before it is trusted, so a damaged length can end the walk but never send
// it (or an allocation) astray. The walk also ends at the first header that no builder writes (an
// entry with neither a name nor bytes, which is what zero-filled damage reads as, or a compressed
// stream too short for its own header) and after kMostEntries entries, so a damaged archive costs
// time in proportion to its size and never more memory than that limit.
void buildIndex(Archive& a) {
    if (a.indexBuilt) return;
    a.indexBuilt = true;
    std::uint64_t pos = 4;
    std::uint64_t filePos = std::numeric_limits<std::uint64_t>::max();  // where the next read starts
    std::uint8_t header[kHeaderSizeV1];
    for (;;) {
        if (pos == a.fileSize) {
            a.indexWhole = true;
            return;
        }
        if (a.entries.size() >= kMostEntries) return;
        if (a.fileSize - pos < a.headerSize) return;  // a cut-off header: the entries before it stay
        if (filePos != pos && !seekTo(a.file, pos)) return;
        if (!readExactly(a.file, header, a.headerSize)) return;
        const auto nameLength = static_cast<std::int16_t>(header[16] | (header[17] << 8));
        if (nameLength < 0) return;
        IndexEntry entry;
        entry.unpackedSize = load64(header);
        entry.storedSize = load64(header + 8);
        if (nameLength == 0 && entry.unpackedSize == 0 && entry.storedSize == 0) return;  // nothing at all
        if (entry.storedSize != entry.unpackedSize && entry.storedSize < kStreamHeaderSize) return;
        const std::uint64_t nameOffset = pos + a.headerSize;
        if (a.fileSize - nameOffset < static_cast<std::uint64_t>(nameLength)) return;
        entry.dataOffset = nameOffset + static_cast<std::uint64_t>(nameLength);
        entry.name.resize(static_cast<std::size_t>(nameLength));
        if (!readExactly(a.file, entry.name.data(), entry.name.size())) return;
        filePos = entry.dataOffset;
        const bool dataFits = entry.storedSize <= a.fileSize - entry.dataOffset;
        // An entry whose data runs past the end is still listed (and fails to read), but nothing
        // after it can be found.
        a.entries.push_back(std::move(entry));
        if (!dataFits) return;
        pos = a.entries.back().dataOffset + a.entries.back().storedSize;
    }
}

const IndexEntry* findEntry(Archive* archive, const std::string& name) {
    if (!isOpen(archive)) return nullptr;
    buildIndex(*archive);
    if (name.empty()) {
        if (!archive->currentValid) return nullptr;
        return &archive->entries[static_cast<std::size_t>(archive->current)];
    }
    for (const IndexEntry& e : archive->entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool dataInsideFile(const Archive& a, const IndexEntry& e) {
    return e.dataOffset <= a.fileSize && e.storedSize <= a.fileSize - e.dataOffset;
}

bool isStored(const IndexEntry& e) { return e.storedSize == e.unpackedSize; }

// The stored bytes of a compressed entry, or nullptr when they cannot all be read.
std::unique_ptr<std::uint8_t[]> readStoredBytes(Archive& a, const IndexEntry& e) {
    if (!dataInsideFile(a, e) || !seekTo(a.file, e.dataOffset)) return nullptr;
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[std::max<std::uint64_t>(e.storedSize, 1)]);
    if (!bytes || !readExactly(a.file, bytes.get(), static_cast<std::size_t>(e.storedSize))) return nullptr;
    return bytes;
}

std::int64_t readInto(Archive& a, const IndexEntry& e, std::uint8_t* out) {
    if (isStored(e)) {
        if (!dataInsideFile(a, e) || !seekTo(a.file, e.dataOffset)) return -1;
        if (!readExactly(a.file, out, static_cast<std::size_t>(e.unpackedSize))) return -1;
        return static_cast<std::int64_t>(e.unpackedSize);
    }
    const auto stream = readStoredBytes(a, e);
    if (!stream) return -1;
    const std::int64_t n = decodeStream(stream.get(), static_cast<std::size_t>(e.storedSize), out,
                                        static_cast<std::size_t>(e.unpackedSize));
    return n >= 0 && static_cast<std::uint64_t>(n) == e.unpackedSize ? n : -1;
}

}  // namespace

Archive* open(const std::string& path) {
    // A FIFO, a device or a folder in an archive's place is refused at once, like a damaged file.
    std::FILE* file = files::openRegularStream(path);
    if (file == nullptr) return nullptr;
    std::uint8_t magic[4];
    const std::int64_t size = tellEnd(file);
    if (size < 4 || !seekTo(file, 0) || !readExactly(file, magic, 4) ||
        (std::memcmp(magic, kMagicV2, 4) != 0 && std::memcmp(magic, kMagicV1, 4) != 0)) {
        std::fclose(file);
        return nullptr;
    }
    auto* archive = new (std::nothrow) Archive;
    if (archive == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    archive->file = file;
    archive->fileSize = static_cast<std::uint64_t>(size);
    archive->headerSize = std::memcmp(magic, kMagicV2, 4) == 0 ? kHeaderSizeV2 : kHeaderSizeV1;
    const std::lock_guard<std::mutex> guard(openArchivesLock());
    openArchives().push_back(archive);
    return archive;
}

std::int64_t readEntry(Archive* archive, const std::string& name, std::uint8_t* buffer, std::int64_t capacity) {
    const IndexEntry* e = findEntry(archive, name);
    if (e == nullptr || buffer == nullptr || capacity < 0) return -1;
    if (static_cast<std::uint64_t>(capacity) < e->unpackedSize) return -1;
    return readInto(*archive, *e, buffer);
}

std::int64_t unpackedSize(Archive* archive, const std::string& name) {
    const IndexEntry* e = findEntry(archive, name);
    if (e == nullptr || e->unpackedSize > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return -1;
    return static_cast<std::int64_t>(e->unpackedSize);
}

std::int64_t loadEntry(Archive* archive, const std::string& name, std::vector<std::uint8_t>& out) {
    const IndexEntry* e = findEntry(archive, name);
    if (e == nullptr || !dataInsideFile(*archive, *e) || e->unpackedSize > kLargestLoadedEntry) return -1;
    try {
        if (isStored(*e)) {
            out.resize(static_cast<std::size_t>(e->unpackedSize));
            return readInto(*archive, *e, out.data());
        }
        const auto stream = readStoredBytes(*archive, *e);
        if (!stream) return -1;
        const auto streamSize = static_cast<std::size_t>(e->storedSize);
        const std::int64_t yields = checkStream(stream.get(), streamSize);
        if (yields < 0 || static_cast<std::uint64_t>(yields) != e->unpackedSize) return -1;
        out.resize(static_cast<std::size_t>(yields));
        return decodeStream(stream.get(), streamSize, out.data(), out.size()) == yields ? yields : -1;
    } catch (const std::bad_alloc&) {
        out.clear();
        return -1;
    } catch (const std::length_error&) {
        out.clear();
        return -1;
    }
}

std::int64_t viewEntry(Archive* archive, const std::string& name, std::int64_t limit, files::FileBytes& out,
                       std::string* error) {
    out.reset();
    auto fail = [&](const char* why) -> std::int64_t {
        out.reset();
        if (error != nullptr) *error = why;
        return -1;
    };
    const IndexEntry* e = findEntry(archive, name);
    if (e == nullptr) return fail("no such entry");
    if (limit < 0 || e->unpackedSize > static_cast<std::uint64_t>(limit) || e->unpackedSize > kLargestLoadedEntry)
        return fail("the entry is larger than its limit");
    if (!dataInsideFile(*archive, *e)) return fail("the entry's data runs past the end of the archive");
    if (isStored(*e)) {
        // The size is checked again against the file as it is now: it may have shrunk since open.
        if (!files::viewFileRange(fileno(archive->file), e->dataOffset, e->storedSize, out, error)) return -1;
        return static_cast<std::int64_t>(e->storedSize);
    }
    const auto stream = readStoredBytes(*archive, *e);
    if (!stream) return fail("the entry's data cannot be read");
    const auto streamSize = static_cast<std::size_t>(e->storedSize);
    const std::int64_t yields = checkStream(stream.get(), streamSize);
    if (yields < 0 || static_cast<std::uint64_t>(yields) != e->unpackedSize) return fail("the entry's data is damaged");
    std::uint8_t* target = out.allocate(static_cast<std::size_t>(yields));
    if (target == nullptr) return fail("no memory for the entry");
    if (decodeStream(stream.get(), streamSize, target, static_cast<std::size_t>(yields)) != yields) {
        return fail("the entry's data is damaged");
    }
    return yields;
}

std::int64_t extractEntry(Archive* archive, const std::string& name, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const std::int64_t n = loadEntry(archive, name, bytes);
    if (n < 0) return -1;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return -1;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return -1;
    }
    return n;
}

bool beginListing(Archive* archive) {
    if (!isOpen(archive)) return false;
    buildIndex(*archive);
    archive->current = -1;
    archive->currentValid = false;
    return true;
}

bool nextEntry(Archive* archive) {
    if (!isOpen(archive)) return false;
    buildIndex(*archive);
    const auto count = static_cast<std::int64_t>(archive->entries.size());
    if (archive->current + 1 < count) {
        ++archive->current;
        archive->currentValid = true;
        return true;
    }
    archive->current = count;
    archive->currentValid = false;
    return false;
}

std::string entryName(Archive* archive) {
    if (!isOpen(archive) || !archive->currentValid) return {};
    return archive->entries[static_cast<std::size_t>(archive->current)].name;
}

int entryKind(Archive* archive) { return isOpen(archive) && archive->currentValid ? 0 : -1; }

std::int64_t entrySize(Archive* archive, int which) {
    if (!isOpen(archive) || !archive->currentValid) return -1;
    const IndexEntry& e = archive->entries[static_cast<std::size_t>(archive->current)];
    const std::uint64_t size = which == 1 ? e.storedSize : e.unpackedSize;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(size, std::numeric_limits<std::int64_t>::max()));
}

bool indexIsWhole(Archive* archive) {
    if (!isOpen(archive)) return false;
    buildIndex(*archive);
    return archive->indexWhole;
}

void close(Archive* archive) {
    const std::lock_guard<std::mutex> guard(openArchivesLock());
    auto& all = openArchives();
    if (archive == kAllArchives) {
        for (Archive* a : all) {
            std::fclose(a->file);
            delete a;
        }
        all.clear();
        return;
    }
    const auto it = std::find(all.begin(), all.end(), archive);
    if (it == all.end()) return;  // nullptr, or closed already
    all.erase(it);
    std::fclose(archive->file);
    delete archive;
}

}  // namespace qv::pack
