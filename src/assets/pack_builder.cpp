#include "assets/pack_builder.h"

#include <cstdio>
#include <new>
#include <vector>

#include "assets/block_codec.h"

namespace qv::pack {

struct Builder {
    std::FILE* file = nullptr;
    int level = 9;
    bool failed = false;  // a write came up short somewhere
    MatchTable table;
    std::vector<std::uint8_t> stream;
};

namespace {

void put64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool writeAll(Builder& b, const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, b.file) != size) b.failed = true;
    return !b.failed;
}

}  // namespace

Builder* create(const std::string& path, int level) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return nullptr;
    static constexpr std::uint8_t kMagic[4] = {0x32, 0x7A, 0x6C, 0x70};  // "2zlp"
    auto* builder = new (std::nothrow) Builder;
    if (builder == nullptr || std::fwrite(kMagic, 1, 4, file) != 4) {
        delete builder;
        std::fclose(file);
        std::remove(path.c_str());
        return nullptr;
    }
    builder->file = file;
    builder->level = level;
    return builder;
}

bool addEntry(Builder* builder, const void* bytes, std::size_t size, const std::string& name) {
    // An entry with neither a name nor bytes holds nothing to find or read, and its header is all
    // zeros: the reader takes that for damage (zero-filled bytes), so none is written.
    if (builder == nullptr || (bytes == nullptr && size > 0) || (name.empty() && size == 0) ||
        name.size() > kMaxNameLength)
        return false;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    bool compressed = false;
    try {
        compressed = size > 0 && compressStream(in, size, builder->level, builder->table, builder->stream);
    } catch (const std::bad_alloc&) {
        compressed = false;  // no memory to compress in: the entry is still written, stored
    }
    const std::uint64_t storedSize = compressed ? builder->stream.size() : size;

    std::uint8_t header[18];
    put64(header, size);
    put64(header + 8, storedSize);
    header[16] = static_cast<std::uint8_t>(name.size());
    header[17] = static_cast<std::uint8_t>(name.size() >> 8);
    // Every write is attempted even after a failure, so the result describes the whole entry.
    bool ok = writeAll(*builder, header, sizeof header);
    ok = writeAll(*builder, name.data(), name.size()) && ok;
    ok = (compressed ? writeAll(*builder, builder->stream.data(), builder->stream.size())
                     : writeAll(*builder, in, size)) && ok;
    return ok;
}

bool addFile(Builder* builder, const std::string& sourcePath, const std::string& name) {
    if (builder == nullptr) return false;
    std::FILE* source = std::fopen(sourcePath.c_str(), "rb");
    if (source == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    bool ok = true;
    try {
        std::uint8_t chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, source)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
        ok = std::ferror(source) == 0;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(source);
    return ok && addEntry(builder, bytes.data(), bytes.size(), name);
}

bool close(Builder* builder) {
    if (builder == nullptr) return false;
    const bool ok = !builder->failed && std::fflush(builder->file) == 0 && std::ferror(builder->file) == 0;
    const bool closed = std::fclose(builder->file) == 0;
    delete builder;
    return ok && closed;
}

}  // namespace qv::pack
