#include "assets/block_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace qv::pack {

namespace {

constexpr std::uint8_t kStreamMagic[4] = {0x31, 0x7A, 0x6C, 0x62};  // "1zlb"

// No block of ours gets near this; it keeps positions inside the 32-bit hash slots.
constexpr std::size_t kLargestBlock = std::size_t{1} << 30;

// A gamma number that has grown this far is garbage: no block can be this long.
constexpr std::uint64_t kGammaLimit = std::uint64_t{1} << 62;

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void store64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The block decoder, once for real and once as a dry walk (kWrite false: out is never touched).
// Every read of input is checked against its end and every item against the bytes the block still
// owes; the bit reader keeps the tag in a register and refills it two bytes at a time. Runs of
// literals and matches are copied in wide steps wherever the block has room for the overshoot.
template <bool kWrite>
std::int64_t decodeBlockImpl(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t n) {
    if (n == 0 || inSize == 0) return -1;
    const std::uint8_t* src = in;
    const std::uint8_t* const srcEnd = in + inSize;
    std::size_t produced = 1;
    if constexpr (kWrite) out[0] = *src;
    ++src;

    std::uint32_t tag = 0;
    int bitsLeft = 0;
    // Both return false when the input runs out.
    auto readBit = [&](std::uint32_t& bit) {
        if (bitsLeft == 0) {
            if (srcEnd - src < 2) return false;
            tag = static_cast<std::uint32_t>(src[0]) | (static_cast<std::uint32_t>(src[1]) << 8);
            src += 2;
            bitsLeft = 16;
        }
        bit = (tag >> 15) & 1;
        tag <<= 1;
        --bitsLeft;
        return true;
    };
    auto readGamma = [&](std::uint64_t& value) {
        value = 1;
        std::uint32_t bit = 0;
        std::uint32_t more = 0;
        do {
            if (!readBit(bit) || !readBit(more)) return false;
            value = (value << 1) + bit;
            if (value >= kGammaLimit) return false;
        } while (more);
        return true;
    };

    while (produced < n) {
        if (bitsLeft == 0) {
            if (srcEnd - src < 2) return -1;
            tag = static_cast<std::uint32_t>(src[0]) | (static_cast<std::uint32_t>(src[1]) << 8);
            src += 2;
            bitsLeft = 16;
        }
        // A run of 0 bits in the tag is a run of literals, and their bytes follow one another in
        // the input (no tag can come between them before this one is used up): copy them at once.
        const int zeros = std::countl_zero(static_cast<std::uint16_t>(tag));
        const std::size_t run = std::min(static_cast<std::size_t>(std::min(zeros, bitsLeft)), n - produced);
        if (run > 0) {
            if (static_cast<std::size_t>(srcEnd - src) < run) return -1;
            if constexpr (kWrite) {
                if (srcEnd - src >= 16 && n - produced >= 16) {
                    std::memcpy(out + produced, src, 16);  // a run is at most 16; the rest is rewritten
                } else {
                    std::memcpy(out + produced, src, run);
                }
            }
            src += run;
            produced += run;
            tag <<= run;
            bitsLeft -= static_cast<int>(run);
            continue;
        }
        tag <<= 1;  // the 1 bit of a match
        --bitsLeft;
        std::uint64_t length = 0;
        std::uint64_t high = 0;
        if (!readGamma(length) || !readGamma(high)) return -1;
        if (src == srcEnd) return -1;
        length += 2;
        high -= 2;
        // The offset must reach back no further than the block's first byte.
        if (high > (produced >> 8)) return -1;
        const std::size_t offset = (static_cast<std::size_t>(high) << 8) + *src + 1;
        ++src;
        if (offset > produced || length > n - produced) return -1;
        const auto len = static_cast<std::size_t>(length);
        if constexpr (kWrite) {
            std::uint8_t* dst = out + produced;
            const std::uint8_t* from = dst - offset;
            if (offset >= 8 && n - produced - len >= 8) {
                // Eight bytes at a time, ending up to seven bytes past the match: those bytes are
                // still inside the block and the items after this one write them again. With the
                // source at least eight back, every chunk reads only bytes already final.
                std::uint8_t* const end = dst + len;
                do {
                    std::memcpy(dst, from, 8);
                    dst += 8;
                    from += 8;
                } while (dst < end);
            } else if (offset >= len) {
                std::memcpy(dst, from, len);
            } else if (offset == 1) {
                std::memset(dst, *from, len);
            } else {
                // An overlapping match repeats the last offset bytes. Everything from `from` up to
                // dst is already that repetition, so each copy may take twice as much as the last.
                std::size_t left = len;
                while (left > 0) {
                    const std::size_t chunk = std::min(left, static_cast<std::size_t>(dst - from));
                    std::memcpy(dst, from, chunk);
                    dst += chunk;
                    left -= chunk;
                }
            }
        }
        produced += len;
    }
    return src - in;
}

template <bool kWrite>
std::int64_t decodeStreamImpl(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                              std::size_t capacity) {
    StreamHeader header;
    if (!readStreamHeader(stream, streamSize, header)) return -1;
    if (header.unpackedSize > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return -1;
    if (kWrite && header.unpackedSize > capacity) return -1;
    if (header.unpackedSize > 0 && header.blockSize == 0) return -1;
    std::size_t inPos = kStreamHeaderSize;
    std::uint64_t done = 0;
    while (done < header.unpackedSize) {
        const auto n = static_cast<std::size_t>(std::min(header.unpackedSize - done, header.blockSize));
        const std::int64_t used = decodeBlockImpl<kWrite>(stream + inPos, streamSize - inPos,
                                                          kWrite ? out + done : nullptr, n);
        if (used < 0) return -1;
        inPos += static_cast<std::size_t>(used);
        done += n;
    }
    return static_cast<std::int64_t>(header.unpackedSize);
}

// Bits go into a 16-bit tag whose two bytes were reserved in the output where its first bit was
// needed; when the tag is full it is stored there and the next one reserved at the current end.
struct BitWriter {
    std::uint8_t* out;
    std::size_t pos;
    std::size_t tagPos;
    std::uint32_t tag = 0;
    int bitsLeft = 16;

    void putBit(std::uint32_t bit) {
        if (bitsLeft == 0) {
            storeTag();
            tagPos = pos;
            pos += 2;
            bitsLeft = 16;
        }
        tag = (tag << 1) | bit;
        --bitsLeft;
    }
    void storeTag() {
        out[tagPos] = static_cast<std::uint8_t>(tag);
        out[tagPos + 1] = static_cast<std::uint8_t>(tag >> 8);
    }
    // Each bit below the leading 1 is followed by a 1 while more bits follow, and by a 0 after the
    // last one.
    void putGamma(std::size_t v) {
        std::size_t m = std::size_t{1} << (std::bit_width(v / 2) - 1);
        putBit((v & m) != 0);
        while (m > 1) {
            m >>= 1;
            putBit(1);
            putBit((v & m) != 0);
        }
        putBit(0);
    }
    void putByte(std::uint8_t b) { out[pos++] = b; }
    void finish() {
        tag <<= bitsLeft;
        storeTag();
    }
};

std::uint32_t hash4(const std::uint8_t* p) {
    // Unsigned arithmetic wraps modulo 2^32, which 2^17 divides, so the residue is exact.
    const std::uint32_t h = ((p[0] * 317u + p[1]) * 317u + p[2]) * 317u + p[3];
    return h & (kMatchTableSlots - 1);
}

std::size_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t len = 0;
    while (limit - len >= 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) return len + (std::countr_zero(x ^ y) >> 3);
            break;
        }
        len += 8;
    }
    while (len < limit && a[len] == b[len]) ++len;
    return len;
}

}  // namespace

std::uint64_t blockSizeForLevel(int level) {
    switch (level) {
    case 0: return 8192;
    case 1: return 32768;
    case 2: return 65536;
    case 3: return 98304;
    case 4: return 131072;
    case 5: return 262144;
    case 6: return 524288;
    case 7: return 786432;
    default: return 1048576;
    }
}

bool readStreamHeader(const std::uint8_t* stream, std::size_t streamSize, StreamHeader& header) {
    if (stream == nullptr || streamSize < kStreamHeaderSize) return false;
    if (std::memcmp(stream, kStreamMagic, 4) != 0) return false;
    header.unpackedSize = load64(stream + 8);
    header.blockSize = load64(stream + 16);
    return true;
}

std::int64_t decodeBlock(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t n) {
    if (in == nullptr || out == nullptr) return -1;
    return decodeBlockImpl<true>(in, inSize, out, n);
}

std::int64_t decodeStream(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                          std::size_t capacity) {
    if (out == nullptr && capacity > 0) return -1;
    return decodeStreamImpl<true>(stream, streamSize, out, capacity);
}

std::int64_t checkStream(const std::uint8_t* stream, std::size_t streamSize) {
    return decodeStreamImpl<false>(stream, streamSize, nullptr, 0);
}

std::size_t blockBound(std::size_t n) { return n + n / 8 + 64; }

std::size_t compressBlock(const std::uint8_t* in, std::size_t n, std::uint8_t* out, std::size_t outCapacity,
                          MatchTable& table) {
    if (n == 0 || n > kLargestBlock || outCapacity < 1) return 0;
    out[0] = in[0];
    if (n == 1) return 1;

    if (table.slots.size() != kMatchTableSlots) {
        table.slots.assign(kMatchTableSlots, 0);
        table.base = 0;
    }
    if (table.base > std::numeric_limits<std::uint32_t>::max() - n) {
        std::fill(table.slots.begin(), table.slots.end(), 0);
        table.base = 0;
    }
    // A slot names position p of this block as base + p + 1; anything at or below base is from an
    // earlier block and counts as empty.
    std::uint32_t* const slots = table.slots.data();
    const std::uint32_t base = table.base;
    table.base = base + static_cast<std::uint32_t>(n);

    BitWriter w{out, 3, 1};
    // The largest item, a match in a 1 GiB block (at most 105 bits, so seven tags, and one byte),
    // stays well under this; checking once per item is enough never to write past out.
    constexpr std::size_t kItemRoom = 32;
    std::size_t p = 1;
    std::size_t hashed = 0;
    while (n - p > 4) {
        if (w.pos + kItemRoom > outCapacity) return 0;
        for (; hashed < p; ++hashed) slots[hash4(in + hashed)] = base + static_cast<std::uint32_t>(hashed) + 1;
        const std::uint32_t slot = slots[hash4(in + p)];
        std::size_t len = 0;
        std::size_t q = 0;
        if (slot > base) {
            q = slot - base - 1;
            len = matchLength(in + q, in + p, n - p);
        }
        if (len >= kMinMatch) {
            const std::size_t back = p - q - 1;
            w.putBit(1);
            w.putGamma(len - 2);
            w.putGamma((back >> 8) + 2);
            w.putByte(static_cast<std::uint8_t>(back));
            p += len;
        } else {
            w.putBit(0);
            w.putByte(in[p]);
            ++p;
        }
    }
    while (p < n) {
        if (w.pos + kItemRoom > outCapacity) return 0;
        w.putBit(0);
        w.putByte(in[p]);
        ++p;
    }
    w.finish();
    return w.pos;
}

bool compressStream(const std::uint8_t* in, std::size_t size, int level, MatchTable& table,
                    std::vector<std::uint8_t>& out) {
    const std::uint64_t blockSize = blockSizeForLevel(level);
    out.resize(kStreamHeaderSize);
    std::memcpy(out.data(), kStreamMagic, 4);
    std::memset(out.data() + 4, 0, 4);
    store64(out.data() + 8, size);
    store64(out.data() + 16, blockSize);
    // The stream only pays when it ends up smaller than the bytes; once it has grown to their size
    // the entry will be stored whatever the remaining blocks do.
    std::size_t total = kStreamHeaderSize;
    for (std::size_t start = 0; start < size; start += blockSize) {
        const std::size_t n = std::min<std::size_t>(size - start, blockSize);
        out.resize(total + blockBound(n));
        const std::size_t len = compressBlock(in + start, n, out.data() + total, blockBound(n), table);
        if (len == 0) return false;
        total += len;
        if (total >= size) return false;
    }
    out.resize(total);
    return total < size;
}

}  // namespace qv::pack
