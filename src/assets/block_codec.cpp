#include "assets/block_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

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

// The bit reader: the current tag's unread bits, highest first, at the top of `bits`. What lies
// below them is left over from a look ahead and is never taken for bits of the tag. The decoder's
// loop keeps these in locals of its own and hands a copy to the slow paths here, so that they stay
// in registers.
struct BitState {
    const std::uint8_t* src;
    std::uint64_t bits;
    int bitsLeft;
};

std::uint64_t tagAt(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)) << 48;
}

// The unread bits alone, with nothing below them (none when the tag is used up).
std::uint64_t unreadBits(std::uint64_t bits, int bitsLeft) { return bits & ~(~std::uint64_t{0} >> bitsLeft); }
std::uint64_t unreadBits(const BitState& r) { return unreadBits(r.bits, r.bitsLeft); }

// Both return false when the input runs out.
bool readBit(BitState& r, const std::uint8_t* srcEnd, std::uint32_t& bit) {
    if (r.bitsLeft == 0) {
        if (srcEnd - r.src < 2) return false;
        r.bits = tagAt(r.src);
        r.src += 2;
        r.bitsLeft = 16;
    }
    bit = static_cast<std::uint32_t>(r.bits >> 63);
    r.bits <<= 1;
    --r.bitsLeft;
    return true;
}

bool readGamma(BitState& r, const std::uint8_t* srcEnd, std::uint64_t& value) {
    value = 1;
    std::uint32_t bit = 0;
    std::uint32_t more = 0;
    do {
        if (!readBit(r, srcEnd, bit) || !readBit(r, srcEnd, more)) return false;
        value = (value << 1) + bit;
        if (value >= kGammaLimit) return false;
    } while (more);
    return true;
}

// The two numbers of a match follow one another with no data byte between them, so their bits
// are the rest of the current tag and then the tags that lie directly at src. Up to three of
// those are looked at (not yet taken) and both numbers are read at once by counting bits: in a
// gamma code the continuation bits are every second bit, so the first 0 among them ends the
// number, and the bits between them are its value. A number that does not fit (only far longer
// than any real match), or input that runs out, goes the bit-by-bit way below.
bool readMatchNumbers(BitState& r, const std::uint8_t* srcEnd, std::uint64_t& length, std::uint64_t& high) {
    constexpr std::uint64_t kContinuations = 0x5555555555555555ull;
    std::uint64_t window = unreadBits(r);
    int avail = r.bitsLeft;
    if (srcEnd - r.src >= 8) {
        // Four tags in one load: little-endian words, so each pair of bytes swaps places.
        std::uint64_t next = 0;
        std::memcpy(&next, r.src, 8);
        if constexpr (std::endian::native == std::endian::little) next = __builtin_bswap64(next);
        next = ((next & 0x00FF00FF00FF00FFull) << 8) | ((next >> 8) & 0x00FF00FF00FF00FFull);
        window |= next >> avail;
        avail = 64;
    } else {
        for (int k = 0; k < 3 && srcEnd - r.src >= 2 * (k + 1); ++k) {
            const std::uint64_t next = static_cast<std::uint64_t>(r.src[2 * k]) | (static_cast<std::uint64_t>(r.src[2 * k + 1]) << 8);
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
        const int count = std::countl_zero(stops) + 1;  // 65 when there is no stop at all
        if (used + count > avail) return false;
        const int pairs = count / 2;
        // Squeeze the value bits (every other bit, from the top) together, first one highest.
        std::uint64_t x = (w >> 1) & kContinuations;
        x = (x | (x >> 1)) & 0x3333333333333333ull;
        x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0Full;
        x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
        x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
        x = (x | (x >> 16)) & 0x00000000FFFFFFFFull;
        value = (std::uint64_t{1} << pairs) | (x >> (32 - pairs));
        used += count;
    }
    if (used <= r.bitsLeft) {
        r.bits <<= used;
        r.bitsLeft -= used;
    } else {
        const int intoNext = used - r.bitsLeft;
        const int taken = (intoNext + 15) / 16;
        const std::uint8_t* last = r.src + 2 * (taken - 1);
        r.src += 2 * taken;
        r.bitsLeft = 16 * taken - intoNext;
        r.bits = tagAt(last) << (16 - r.bitsLeft);
    }
    length = values[0];
    high = values[1];
    return true;
}


// A match's numbers where the quick way in the decoder's loop does not reach: counting bits over
// up to four tags ahead, else bit by bit. Kept out of line.
[[gnu::noinline]] bool readMatchNumbersSlowly(BitState& r, const std::uint8_t* srcEnd, std::uint64_t& length,
                                              std::uint64_t& high) {
    return readMatchNumbers(r, srcEnd, length, high) || (readGamma(r, srcEnd, length) && readGamma(r, srcEnd, high));
}

// The block decoder, once for real and once as a dry walk (kWrite false: out is never touched).
// Every read of input is checked against its end and every item against the bytes the block still
// owes; the bit reader keeps the tag in a register and refills it two bytes at a time. Runs of
// literals and matches are copied in wide steps wherever the block has room for the overshoot.
template <bool kWrite>
[[gnu::always_inline]] inline std::int64_t decodeBlockBody(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                                                          std::size_t n) {
    if (n == 0 || inSize == 0) return -1;
    const std::uint8_t* src = in;
    const std::uint8_t* const srcEnd = in + inSize;
    std::size_t produced = 1;
    if constexpr (kWrite) out[0] = *src;
    ++src;

    std::uint64_t bits = 0;  // as in BitState
    int bitsLeft = 0;

    while (produced < n) {
        if (bitsLeft == 0) {
            if (srcEnd - src < 2) return -1;
            bits = tagAt(src);
            src += 2;
            bitsLeft = 16;
        }
        // A run of 0 bits in the tag is a run of literals, and their bytes follow one another in
        // the input (no tag can come between them before this one is used up): copy them at once.
        // Bits below the tag's may be counted too; the run stops at the tag's end all the same.
        const int zeros = std::countl_zero(bits);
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
            bits <<= run;
            bitsLeft -= static_cast<int>(run);
            // A run that stops inside the tag stops at a 1 bit: a match follows straight away.
            if (bitsLeft == 0 || produced == n) continue;
        }
        bits <<= 1;  // the 1 bit of a match
        --bitsLeft;
        std::uint64_t length = 0;
        std::uint64_t high = 0;
        bool quick = false;
        std::size_t low = 0;  // the offset's low byte
        if (srcEnd - src >= 8) {
            // The rest of this tag and the two tags after it, at least 32 bits, hold both numbers
            // of nearly every match. The length is nearly always below 32, at most eight bits,
            // which a table reads in one step; the offset's high part is read by counting bits as
            // in readMatchNumbers. The tags it reaches into are taken, the last becoming current,
            // and the offset's low byte, which comes next, is already in the same eight bytes.
            std::uint64_t ahead = 0;
            std::memcpy(&ahead, src, 8);
            if constexpr (std::endian::native == std::endian::big) ahead = __builtin_bswap64(ahead);
            const std::uint32_t two = std::rotl(static_cast<std::uint32_t>(ahead), 16);
            const int avail = bitsLeft + 32;
            const std::uint64_t window = unreadBits(bits, bitsLeft) | ((static_cast<std::uint64_t>(two) << 32) >> bitsLeft);
            const ShortGamma first = kShortGammas[window >> 56];
            const std::uint64_t w = window << first.bits;
            // The lowest bit, far past the window, stands in for a stop there: a number without
            // a stop inside the window then counts as too long and goes the long way.
            const std::uint64_t stops = (~w & 0x5555555555555555ull) | 1;
            const int secondBits = std::countl_zero(stops) + 1;
            const int used = first.bits + secondBits;
            if (first.bits != 0 && used <= avail) [[likely]] {
                const int pairs = secondBits / 2;
                std::uint64_t x = (w >> 1) & 0x5555555555555555ull;
                x = (x | (x >> 1)) & 0x3333333333333333ull;
                x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0Full;
                x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
                x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
                x = (x | (x >> 16)) & 0x00000000FFFFFFFFull;
                high = (std::uint64_t{1} << pairs) | (x >> (32 - pairs));
                length = first.value;
                const int taken = (std::max(used - bitsLeft, 0) + 15) >> 4;
                bits = window << used;
                bitsLeft += 16 * taken - used;
                low = static_cast<std::uint8_t>(ahead >> (16 * taken));
                src += 2 * taken + 1;
                quick = true;
            }
        }
        if (!quick) [[unlikely]] {
            BitState r{src, bits, bitsLeft};
            std::uint64_t numbers[2] = {0, 0};
            if (!readMatchNumbersSlowly(r, srcEnd, numbers[0], numbers[1])) return -1;
            src = r.src;
            bits = r.bits;
            bitsLeft = r.bitsLeft;
            length = numbers[0];
            high = numbers[1];
            if (src == srcEnd) return -1;
            low = *src;
            ++src;
        }
        length += 2;
        high -= 2;
        // The offset must reach back no further than the block's first byte.
        if (high > (produced >> 8)) return -1;
        const std::size_t offset = (static_cast<std::size_t>(high) << 8) + low + 1;
        if (offset > produced || length > n - produced) return -1;
        const auto len = static_cast<std::size_t>(length);
        if constexpr (kWrite) {
            std::uint8_t* dst = out + produced;
            const std::uint8_t* from = dst - offset;
            if (len <= 16 && offset >= 4 && n - produced >= 16) {
                // Most matches are short: sixteen bytes in a fixed number of steps, the overshoot
                // rewritten later as below. Each step reads only bytes the steps before it (or
                // earlier items) have already made final.
                if (offset >= 16) {
                    std::memcpy(dst, from, 16);
                } else if (offset >= 8) {
                    std::memcpy(dst, from, 8);
                    std::memcpy(dst + 8, from + 8, 8);
                } else {
                    std::memcpy(dst, from, 4);
                    std::memcpy(dst + 4, from + 4, 4);
                    std::memcpy(dst + 8, from + 8, 4);
                    std::memcpy(dst + 12, from + 12, 4);
                }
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

// The same decoder built twice: for any x86-64, and for processors with the newer bit instructions
// (shifts by a register amount in one step, leading zeros counted directly), which its loop is
// made of. Which one runs is settled once, from the processor's own feature list.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
template <bool kWrite>
__attribute__((target("bmi,bmi2,lzcnt"))) std::int64_t decodeBlockWithBitInstructions(const std::uint8_t* in, std::size_t inSize,
                                                                                     std::uint8_t* out, std::size_t n) {
    return decodeBlockBody<kWrite>(in, inSize, out, n);
}

bool haveBitInstructions() {
    static const bool have = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        const bool bmi = (b & (1u << 3)) != 0 && (b & (1u << 8)) != 0;  // BMI1 and BMI2
        if (!__get_cpuid(0x80000001u, &a, &b, &c, &d)) return false;
        return bmi && (c & (1u << 5)) != 0;  // LZCNT
    }();
    return have;
}
#endif

template <bool kWrite>
std::int64_t decodeBlockImpl(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t n) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (haveBitInstructions()) return decodeBlockWithBitInstructions<kWrite>(in, inSize, out, n);
#endif
    return decodeBlockBody<kWrite>(in, inSize, out, n);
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

// The gamma codes of the numbers below 256 (nearly every number a block holds), made at compile
// time by the same spreading the writer does for larger ones.
struct GammaCode {
    std::uint16_t code;
    std::uint8_t count;
};

constexpr std::array<GammaCode, 256> makeShortCodes() {
    std::array<GammaCode, 256> table{};
    for (unsigned v = 2; v < 256; ++v) {
        const int pairs = static_cast<int>(std::bit_width(v)) - 1;
        std::uint32_t code = 0;
        for (int k = pairs - 1; k >= 0; --k) code = (code << 2) | (((v >> k) & 1u) << 1) | (k > 0 ? 1u : 0u);
        table[v] = GammaCode{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(2 * pairs)};
    }
    return table;
}

constexpr std::array<GammaCode, 256> kShortCodes = makeShortCodes();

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
    // last one: the value bits spread to every other place, the continuation bits between them.
    static std::uint64_t gammaCode(std::size_t v, int& count) {
        if (v < kShortCodes.size()) {
            count = kShortCodes[v].count;
            return kShortCodes[v].code;
        }
        return spreadGamma(v, count);
    }
    static std::uint64_t spreadGamma(std::size_t v, int& count) {
        const int pairs = static_cast<int>(std::bit_width(v)) - 1;  // v ≥ 2, and far below 2^33
        std::uint64_t x = v & ((std::uint64_t{1} << pairs) - 1);
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
        x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
        x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
        x = (x | (x << 2)) & 0x3333333333333333ull;
        x = (x | (x << 1)) & 0x5555555555555555ull;
        const std::uint64_t continuations = 0x5555555555555555ull & ((std::uint64_t{1} << (2 * pairs - 1)) - 1) & ~std::uint64_t{1};
        count = 2 * pairs;
        return (x << 1) | continuations;
    }
    // A match's 1 bit and its two numbers, in one go where they fit in 64 bits (any real match).
    void putMatch(std::size_t length, std::size_t high) {
        int lengthBits = 0, highBits = 0;
        const std::uint64_t lengthCode = gammaCode(length, lengthBits);
        const std::uint64_t highCode = gammaCode(high, highBits);
        if (1 + lengthBits + highBits <= 64) {
            putBits((((std::uint64_t{1} << lengthBits) | lengthCode) << highBits) | highCode, 1 + lengthBits + highBits);
        } else {
            putBit(1);
            putBits(lengthCode, lengthBits);
            putBits(highCode, highBits);
        }
    }
    void putByte(std::uint8_t b) { out[pos++] = b; }
    // count literals, each a 0 bit and its byte, as putBit(0) and putByte one after another would
    // put them, a tag's worth at a time. False, with nothing more written, where a literal would
    // start within `room` bytes of the end (the check made before every item).
    // Up to 16 bytes; where the input has 16 to read, in one 16-byte copy (the output always has
    // room for the overshoot, which later items write over).
    [[gnu::always_inline]] void putShort(const std::uint8_t* from, std::size_t count, const std::uint8_t* fromEnd) {
        if (fromEnd - from >= 16) {
            std::memcpy(out + pos, from, 16);
        } else {
            for (std::size_t i = 0; i < count; ++i) out[pos + i] = from[i];
        }
        pos += count;
    }
    [[gnu::always_inline]] bool putLiterals(const std::uint8_t* from, std::size_t count, const std::uint8_t* fromEnd,
                                            std::size_t capacity, std::size_t room) {
        if (count <= static_cast<std::size_t>(bitsLeft)) {
            // The common short run between two matches: it fits in the current tag.
            if (count == 0) return true;
            if (pos + count - 1 + room > capacity) return false;
            tag <<= count;
            bitsLeft -= static_cast<int>(count);
            putShort(from, count, fromEnd);
            return true;
        }
        while (count > 0) {
            const std::size_t before = pos;
            if (bitsLeft == 0) {
                storeTag();
                tagPos = pos;
                pos += 2;
                bitsLeft = 16;
            }
            const int take = count < static_cast<std::size_t>(bitsLeft) ? static_cast<int>(count) : bitsLeft;
            // Where the last of these literals starts: a tag reserved for it alone comes after.
            const std::size_t lastStart = take == 1 && pos != before ? before : pos + static_cast<std::size_t>(take) - 1;
            if (lastStart + room > capacity) return false;
            tag <<= take;
            bitsLeft -= take;
            putShort(from, static_cast<std::size_t>(take), fromEnd);
            from += take;
            count -= static_cast<std::size_t>(take);
        }
        return true;
    }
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

std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// Where a scan for a match stopped: at position p, whose slot named the earlier position `at`
// (0 when the scan ran out of positions instead), h1 the hash of p + 1.
struct Scan {
    std::size_t p;
    std::uint32_t at;
    std::uint32_t h1;
};

// Looks up and enters positions from p on (h the hash of p, h1 of p + 1) until one whose four
// bytes are those of the earlier position its slot names, or until four or fewer bytes are left.
// Out of line, with only these few values live, so that the loop keeps them all in registers.
[[gnu::noinline]] Scan scanToMatch(const std::uint8_t* in, std::size_t n, std::uint32_t* slots, std::uint32_t base,
                                   std::size_t p, std::uint32_t h, std::uint32_t h1) {
    while (n - p > 4) {
        const std::uint32_t at = slots[h];
        slots[h] = base + static_cast<std::uint32_t>(p) + 1;
        // The table is far larger than the first cache: start fetching the slot looked up two
        // positions on, so that it has arrived by then.
        const std::uint32_t h2 = n - p > 5 ? hash4(in + p + 2) : 0;
        __builtin_prefetch(&slots[h2]);
        if (at > base && load32(in + (at - base - 1)) == load32(in + p)) return Scan{p, at, h1};
        ++p;
        h = h1;
        h1 = h2;
    }
    return Scan{p, 0, h1};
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
    // earlier block and counts as empty. Four equal bytes are exactly a match of at least
    // kMinMatch, so a look-up compares four bytes before it measures a match.
    std::uint32_t* const slots = table.slots.data();
    const std::uint32_t base = table.base;
    table.base = base + static_cast<std::uint32_t>(n);
    const auto entry = [&](std::size_t i) { return base + static_cast<std::uint32_t>(i) + 1; };

    BitWriter w{out, 3, 1};
    // The largest item, a match in a 1 GiB block (at most 105 bits, so seven tags, and one byte),
    // stays well under this; checking once per item is enough never to write past out.
    constexpr std::size_t kItemRoom = 32;
    std::size_t p = 1;
    // Literals are written a run at a time, in front of the match that ends the run: the run
    // waiting to be written starts at `literals`.
    std::size_t literals = 1;
    // Every position is entered once, in order, straight after the look-up made there (a match's
    // later positions straight after it), and hashed once: h is the hash of position p, and h1
    // of the one after it.
    std::uint32_t h = 0;
    std::uint32_t h1 = 0;
    if (n - p > 4) {
        slots[hash4(in)] = entry(0);
        h = hash4(in + 1);
        h1 = hash4(in + 2);
    }
    while (n - p > 4) {
        const Scan found = scanToMatch(in, n, slots, base, p, h, h1);
        p = found.p;
        h1 = found.h1;
        if (found.at == 0) break;
        const std::uint32_t at = found.at;
        const std::size_t q = at - base - 1;
        const std::size_t len = matchLength(in + q, in + p, n - p);
        if (!w.putLiterals(in + literals, p - literals, in + n, outCapacity, kItemRoom)) return 0;
        if (w.pos + kItemRoom > outCapacity) return 0;
        const std::size_t back = p - q - 1;
        w.putMatch(len - 2, (back >> 8) + 2);
        w.putByte(static_cast<std::uint8_t>(back));
        slots[h1] = entry(p + 1);
        const std::size_t end = p + len;
        // Positions whose four bytes run past the block cannot be hashed; the block ends
        // before anything could look them up.
        const std::size_t stop = std::min(end, n - 3);
        for (std::size_t i = p + 2; i < stop; ++i) slots[hash4(in + i)] = entry(i);
        p = end;
        literals = end;
        if (n - p <= 4) break;
        h = hash4(in + p);
        h1 = hash4(in + p + 1);
        __builtin_prefetch(&slots[h]);
    }
    // The last few bytes, too few to start a match, and the run in front of them.
    if (!w.putLiterals(in + literals, n - literals, in + n, outCapacity, kItemRoom)) return 0;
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
