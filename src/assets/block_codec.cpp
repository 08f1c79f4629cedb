#include "assets/block_codec.h"

#include <algorithm>
#include <array>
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

// Gamma numbers of up to four pairs read from the next eight bits at once: for each byte, the
// number it starts with and how many of its bits that takes, or 0 bits when the number goes on.
struct ShortGamma {
    std::uint8_t value;
    std::uint8_t bits;
};

constexpr std::array<ShortGamma, 256> makeShortGammas() {
    std::array<ShortGamma, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned value = 1;
        for (int pair = 0; pair < 4; ++pair) {
            value = value * 2 + ((byte >> (7 - 2 * pair)) & 1);
            if (((byte >> (6 - 2 * pair)) & 1) == 0) {
                table[byte] = ShortGamma{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(2 * pair + 2)};
                break;
            }
        }
    }
    return table;
}

constexpr std::array<ShortGamma, 256> kShortGammas = makeShortGammas();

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

    // The two numbers of a match follow one another with no data byte between them, so their bits
    // are the rest of the current tag and then the tags that lie directly at src. Up to three of
    // those are looked at (not yet taken) and both numbers are read at once by counting bits: in a
    // gamma code the continuation bits are every second bit, so the first 0 among them ends the
    // number, and the bits between them are its value. A number that does not fit (only far longer
    // than any real match), or input that runs out, goes the bit-by-bit way below.
    auto readMatchNumbers = [&](std::uint64_t& length, std::uint64_t& high) {
        constexpr std::uint64_t kContinuations = 0x5555555555555555ull;
        std::uint64_t window = static_cast<std::uint64_t>(tag & 0xFFFF) << 48;
        int avail = bitsLeft;
        if (srcEnd - src >= 8) {
            // Four tags in one load: little-endian words, so each pair of bytes swaps places.
            std::uint64_t next = 0;
            std::memcpy(&next, src, 8);
            if constexpr (std::endian::native == std::endian::little) next = __builtin_bswap64(next);
            next = ((next & 0x00FF00FF00FF00FFull) << 8) | ((next >> 8) & 0x00FF00FF00FF00FFull);
            window |= next >> avail;
            avail = 64;
        } else {
            for (int k = 0; k < 3 && srcEnd - src >= 2 * (k + 1); ++k) {
                const std::uint64_t next = static_cast<std::uint64_t>(src[2 * k]) | (static_cast<std::uint64_t>(src[2 * k + 1]) << 8);
                window |= next << (48 - avail);
                avail += 16;
            }
        }
        std::uint64_t values[2];
        int used = 0;
        for (std::uint64_t& value : values) {
            if (used >= 64) return false;
            const std::uint64_t w = window << used;
            const ShortGamma& quick = kShortGammas[w >> 56];
            if (quick.bits != 0) {
                if (used + quick.bits > avail) return false;
                value = quick.value;
                used += quick.bits;
                continue;
            }
            const std::uint64_t stops = ~w & kContinuations;
            const int bits = std::countl_zero(stops) + 1;  // 65 when there is no stop at all
            if (used + bits > avail) return false;
            const int pairs = bits / 2;
            // Squeeze the value bits (every other bit, from the top) together, first one highest.
            std::uint64_t x = (w >> 1) & kContinuations;
            x = (x | (x >> 1)) & 0x3333333333333333ull;
            x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0Full;
            x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
            x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
            x = (x | (x >> 16)) & 0x00000000FFFFFFFFull;
            value = (std::uint64_t{1} << pairs) | (x >> (32 - pairs));
            used += bits;
        }
        if (used <= bitsLeft) {
            tag <<= used;
            bitsLeft -= used;
        } else {
            const int intoNext = used - bitsLeft;
            const int taken = (intoNext + 15) / 16;
            const std::uint8_t* last = src + 2 * (taken - 1);
            tag = static_cast<std::uint32_t>(last[0]) | (static_cast<std::uint32_t>(last[1]) << 8);
            src += 2 * taken;
            bitsLeft = 16 * taken - intoNext;
            tag <<= 16 - bitsLeft;
        }
        length = values[0];
        high = values[1];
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
            // A run that stops inside the tag stops at a 1 bit: a match follows straight away.
            if (bitsLeft == 0 || produced == n) continue;
        }
        tag <<= 1;  // the 1 bit of a match
        --bitsLeft;
        std::uint64_t length = 0;
        std::uint64_t high = 0;
        if (!readMatchNumbers(length, high) && (!readGamma(length) || !readGamma(high))) return -1;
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
            if (len <= 16 && offset >= 16 && n - produced >= 16) {
                // Most matches are short: one copy of sixteen bytes, the overshoot rewritten later
                // as below.
                std::memcpy(dst, from, 16);
            } else if (offset >= 8 && n - produced - len >= 8) {
                // Eight bytes at a time, ending up to seven bytes past the match: those bytes are
                // still inside the block and the items after this one write them again. With the
                // source at least eight back, every chunk reads only bytes already final.
                std::uint8_t* const end = dst + len;
                do {
                    std::memcpy(dst, from, 8);
                    dst += 8;
                    from += 8;
                } while (dst < end);
            } else if (offset >= 4 && n - produced - len >= 4) {
                // Four to seven back (a pixel repeating): four bytes at a time, as above.
                std::uint8_t* const end = dst + len;
                do {
                    std::memcpy(dst, from, 4);
                    dst += 4;
                    from += 4;
                } while (dst < end);
            } else if (len <= 16) {
                // Short and close behind: byte by byte, which also repeats the pattern where the
                // match overlaps itself.
                for (std::size_t i = 0; i < len; ++i) dst[i] = from[i];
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

    // The low `count` bits of `bits` (count ≤ 64), the highest first, filling the tag in runs; a
    // new tag is reserved exactly where putting them one at a time would reserve it.
    void putBits(std::uint64_t bits, int count) {
        while (count > 0) {
            if (bitsLeft == 0) {
                storeTag();
                tagPos = pos;
                pos += 2;
                bitsLeft = 16;
            }
            const int take = count < bitsLeft ? count : bitsLeft;
            const auto chunk = static_cast<std::uint32_t>((bits >> (count - take)) & ((std::uint64_t{1} << take) - 1));
            tag = (tag << take) | chunk;
            bitsLeft -= take;
            count -= take;
        }
    }
    void putBit(std::uint32_t bit) { putBits(bit, 1); }
    void storeTag() {
        out[tagPos] = static_cast<std::uint8_t>(tag);
        out[tagPos + 1] = static_cast<std::uint8_t>(tag >> 8);
    }
    // Each bit below the leading 1 is followed by a 1 while more bits follow, and by a 0 after the
    // last one: the value bits spread to every other place, the continuation bits between them.
    void putGamma(std::size_t v) {
        const int pairs = static_cast<int>(std::bit_width(v)) - 1;  // v ≥ 2, and far below 2^33
        std::uint64_t x = v & ((std::uint64_t{1} << pairs) - 1);
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
        x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
        x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
        x = (x | (x << 2)) & 0x3333333333333333ull;
        x = (x | (x << 1)) & 0x5555555555555555ull;
        const std::uint64_t continuations = 0x5555555555555555ull & ((std::uint64_t{1} << (2 * pairs - 1)) - 1) & ~std::uint64_t{1};
        putBits((x << 1) | continuations, 2 * pairs);
    }
    void putByte(std::uint8_t b) { out[pos++] = b; }
    void finish() {
        tag <<= bitsLeft;
        storeTag();
    }
};

std::uint32_t hash4(const std::uint8_t* p) {
    // ((p0 * 317 + p1) * 317 + p2) * 317 + p3, multiplied out so that the three products do not
    // wait for one another. Unsigned arithmetic wraps modulo 2^32, which 2^17 divides, so the
    // residue is exact either way.
    constexpr std::uint32_t k1 = 317u, k2 = k1 * k1, k3 = k2 * k1;
    const std::uint32_t h = p[0] * k3 + p[1] * k2 + p[2] * k1 + p[3];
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
    // The hash of the position looked up last, kept for when that position is entered: every
    // position is hashed once.
    std::size_t lookedUp = 0;
    // The loop below needs six bytes; a shorter block must not hash past its end.
    const bool searches = n >= 6;
    std::uint32_t lookedUpHash = searches ? hash4(in) : 0;
    std::uint32_t nextHash = searches ? hash4(in + 1) : 0;
    while (n - p > 4) {
        if (w.pos + kItemRoom > outCapacity) return 0;
        for (; hashed < p; ++hashed) {
            const std::uint32_t h = hashed == lookedUp ? lookedUpHash : hash4(in + hashed);
            slots[h] = base + static_cast<std::uint32_t>(hashed) + 1;
        }
        lookedUpHash = p == lookedUp + 1 ? nextHash : hash4(in + p);
        lookedUp = p;
        const std::uint32_t slot = slots[lookedUpHash];
        // The table is far larger than the first cache: start fetching the slot a literal here
        // would look up next (its hash is kept for that look-up).
        nextHash = hash4(in + p + 1);
        __builtin_prefetch(&slots[nextHash]);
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
