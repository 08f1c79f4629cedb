// Reading archive entries into a buffer as large as the entry rather than as large as its limit.
// Each kind of asset keeps its read limit (an entry above it counts as missing); the buffer only
// grows to the largest entry actually read and is kept for the next one, so a loader that reads
// many small entries allocates once and touches only the pages the bytes need.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "assets/pack_archive.h"

namespace qv {

struct EntryBuffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::int64_t capacity = 0;
};

inline constexpr std::int64_t kNoMemoryForEntry = -2;

// Grows buffer to hold at least need bytes (at least one); false, leaving it empty, when memory
// runs out.
bool reserveEntryBuffer(EntryBuffer& buffer, std::int64_t need);
// Reads the entry when its unpacked size is at most limit, first growing buffer to that size.
// Returns the byte count as readEntry does; -1 when the entry is missing, above limit or damaged;
// kNoMemoryForEntry when the buffer could not grow (it is then left empty).
std::int64_t readWithin(pack::Archive* archive, const std::string& name, std::int64_t limit, EntryBuffer& buffer);

}  // namespace qv
