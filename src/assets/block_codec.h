// The compressed form of an archive entry: a 24-byte stream header ("1zlb", 4 reserved bytes, the
// unpacked size and the block size, both 64-bit little-endian) followed by blocks that each stand
// alone. A block starts with its first byte verbatim, then literals and matches steered by 16-bit
// tags whose bits are read from the top down; numbers are gamma coded.
//
// The decoder trusts nothing: it never writes past its output, never reads past its input and
// answers -1 for any stream that cannot be decoded exactly. The compressor is a greedy parse over a
// single-slot hash table, so the same bytes always compress to the same stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::pack {

inline constexpr std::size_t kStreamHeaderSize = 24;
inline constexpr std::size_t kMatchTableSlots = 131072;  // 2^17
inline constexpr std::size_t kMinMatch = 4;

// Unpacked bytes per block for a compression level: 0 → 8 KiB up to 7 → 768 KiB; any other level
// gives 1 MiB.
std::uint64_t blockSizeForLevel(int level);

struct StreamHeader {
    std::uint64_t unpackedSize = 0;
    std::uint64_t blockSize = 0;
};

// False when the bytes are shorter than a header or do not start with "1zlb".
bool readStreamHeader(const std::uint8_t* stream, std::size_t streamSize, StreamHeader& header);

// Decodes one block of exactly n bytes into out (which holds at least n bytes). Returns how many
// input bytes the block used, or -1 when the block is damaged or needs more than inSize bytes.
std::int64_t decodeBlock(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t n);

// Decodes a whole stream into out. Returns the stream's unpacked size, or -1 on a wrong magic, a
// capacity below the unpacked size, a zero block size or any damaged or truncated block.
std::int64_t decodeStream(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                          std::size_t capacity);

// Walks a stream as decodeStream would, writing nothing: the unpacked size it really yields, or -1.
// Cheap (it visits items, not bytes), so a size read from a file can be proved before a buffer of
// that size is allocated.
std::int64_t checkStream(const std::uint8_t* stream, std::size_t streamSize);

// The compressor's hash table, reused from block to block. Slots hold positions offset by a base
// that moves past every finished block, which empties the table without clearing 512 KiB each time.
struct MatchTable {
    std::vector<std::uint32_t> slots;
    std::uint32_t base = 0;
};

// The most bytes a block of n bytes can compress to (all literals plus every tag, with room).
std::size_t blockBound(std::size_t n);

// Compresses n ≥ 1 bytes as one block into out (outCapacity bytes, blockBound(n) is always
// enough). Returns the block's length, or 0 when it would not fit or n is 0 or above 1 GiB.
std::size_t compressBlock(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t outCapacity,
                          MatchTable& table);

// Compresses size bytes at the given level into a complete stream. Returns false (out unspecified)
// when the stream would not be smaller than the bytes themselves: such an entry is stored as it is.
bool compressStream(const std::uint8_t* in, std::size_t size, int level, MatchTable& table,
                    std::vector<std::uint8_t>& out);

}  // namespace qv::pack
