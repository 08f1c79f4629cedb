// The block decoder in its plainest form, a bit and a byte at a time with every check: the yardstick
// the real decoder is held to in the tests (on any bytes, damaged or not, both must answer and
// write the same) and timed against in the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qvtest {

// Decodes one block of n bytes from in; the bytes of in it used, or -1.
inline std::int64_t plainDecodeBlock(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t n) {
    std::size_t pos = 0;
    unsigned tag = 0;
    int bitsLeft = 0;
    auto bit = [&](unsigned& b) {
        if (bitsLeft == 0) {
            if (inSize - pos < 2) return false;
            tag = in[pos] | (in[pos + 1] << 8);
            pos += 2;
            bitsLeft = 16;
        }
        b = (tag >> 15) & 1;
        tag <<= 1;
        --bitsLeft;
        return true;
    };
    auto gamma = [&](std::uint64_t& v) {
        v = 1;
        unsigned b = 0;
        unsigned more = 0;
        do {
            if (!bit(b) || !bit(more) || v > (std::uint64_t{1} << 40)) return false;
            v = v * 2 + b;
        } while (more);
        return true;
    };
    if (n == 0 || inSize == 0) return -1;
    out[0] = in[pos++];
    std::size_t produced = 1;
    while (produced < n) {
        unsigned isMatch = 0;
        if (!bit(isMatch)) return -1;
        if (!isMatch) {
            if (pos == inSize) return -1;
            out[produced++] = in[pos++];
            continue;
        }
        std::uint64_t length = 0;
        std::uint64_t high = 0;
        if (!gamma(length) || !gamma(high) || pos == inSize) return -1;
        length += 2;
        const std::uint64_t offset = (high - 2) * 256 + in[pos++] + 1;
        if (offset > produced || length > n - produced) return -1;
        for (std::size_t i = 0; i < length; ++i, ++produced) out[produced] = out[produced - offset];
    }
    return static_cast<std::int64_t>(pos);
}

}  // namespace qvtest
