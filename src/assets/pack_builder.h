// Writing pack archives (the tools and the tests; the game only reads). An archive is written in one
// pass: create(), an addEntry() or addFile() per entry, close(). Entries are compressed at the
// builder's level, or stored as they are when compressing does not make them smaller. The same
// bytes, names and level always give the same archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::pack {

struct Builder;  // the archive being written, its level and the compressor's work memory

// Creates (or truncates) the file and writes the magic "2zlp". nullptr when that fails.
Builder* create(const std::string& path, int level);
// Appends one entry. False when the name is longer than 32,767 bytes, or empty for an empty entry
// (nothing is written then), or when a write comes up short (the archive is then damaged, and
// close() reports it too).
bool addEntry(Builder* builder, const void* bytes, std::size_t size, const std::string& name);
// Reads the whole file at sourcePath and adds it under name. False when it cannot be read.
bool addFile(Builder* builder, const std::string& sourcePath, const std::string& name);
// Finishes the file and frees the builder. False when any write since create() failed.
bool close(Builder* builder);

inline constexpr std::size_t kMaxNameLength = 32767;

}  // namespace qv::pack
