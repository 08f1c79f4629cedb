// Reading pack archives: a magic ("2zlp", or the older "1zlp") and then named entries, each stored
// as it is or compressed in blocks. The index of an archive is built on its first lookup or listing.
// Every read touches only that entry's bytes. Nothing here trusts the file: a damaged archive makes
// reads fail with -1, it never crashes the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_map.h"

namespace qv::pack {

struct Archive;  // an open archive: its file, version and lazily built index

// Stands for every open archive in close().
inline Archive* const kAllArchives = reinterpret_cast<Archive*>(static_cast<std::uintptr_t>(-1));

// nullptr when the file cannot be opened or does not start with one of the two magics.
Archive* open(const std::string& path);
// The unpacked bytes of the first entry whose name is byte-for-byte equal to name (an empty name:
// the current entry of a listing). Returns the byte count, or -1 when the entry is missing, the
// buffer is null or smaller than the entry, or the data is damaged. Nothing is promised of the
// buffer after a failure, except that nothing is written past capacity and a too-small buffer is
// left untouched.
std::int64_t readEntry(Archive* archive, const std::string& name, std::uint8_t* buffer, std::int64_t capacity);
// The unpacked size the index gives for the entry (what readEntry needs as capacity), or -1 when it
// is missing. Only the header's claim: a damaged entry may still fail to read.
std::int64_t unpackedSize(Archive* archive, const std::string& name);
// Reads the entry (as loadEntry does) and writes it to a new file at path (created or truncated).
// Returns the byte count, or -1 (and no file is left behind after a short write).
std::int64_t extractEntry(Archive* archive, const std::string& name, const std::string& path);
// Reads the entry into out, sized to exactly its unpacked bytes. Before anything of that size is
// allocated the sizes are proved against the file: a stored entry must lie inside it, and a
// compressed one must really decode to the size its header claims. A few bytes of stream can
// still decode to any size (one long match), so entries above kLargestLoadedEntry are refused.
// Returns the byte count or -1.
std::int64_t loadEntry(Archive* archive, const std::string& name, std::vector<std::uint8_t>& out);
inline constexpr std::uint64_t kLargestLoadedEntry = std::uint64_t{1} << 30;  // far above any asset
// The entry's bytes as a view that outlives the archive (file_map.h): a stored entry is mapped
// read-only straight from the archive's file (read into the view's own memory where mapping is
// refused); a compressed one is unpacked into the view's memory with loadEntry's checks. An entry
// above limit counts as missing. Returns the byte count, or -1 (out left empty) when the entry is
// missing, above limit or damaged, or no longer lies inside the file; error then says why.
std::int64_t viewEntry(Archive* archive, const std::string& name, std::int64_t limit, files::FileBytes& out,
                       std::string* error = nullptr);
// Listing: beginListing (false if the archive is not open), then nextEntry while it is true.
bool beginListing(Archive* archive);
bool nextEntry(Archive* archive);
std::string entryName(Archive* archive);         // "" when there is no current entry
int entryKind(Archive* archive);                 // 0 for a file entry, -1 when there is none
std::int64_t entrySize(Archive* archive, int which);  // which 1: stored size, else unpacked; -1 when none
// True when the index walk (built here if needed) ended exactly at the end of the file; false when
// it stopped at a damaged or cut-off header, or the archive is not open.
bool indexIsWhole(Archive* archive);
// Closes one archive (or kAllArchives) and frees its index. nullptr does nothing.
void close(Archive* archive);

}  // namespace qv::pack
