// The block decoder on arbitrary bytes, three ways: as a whole stream into an output exactly as
// large as its header claims, as a single block of a size taken from the first two bytes, and as
// data that must survive compressing and decoding unchanged.
#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/block_codec.h"

namespace {

constexpr std::uint64_t kLargestOutput = std::uint64_t{1} << 22;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::pack;

    // The dry walk that proves sizes before allocating must agree with the real decode.
    const std::int64_t dry = checkStream(data, size);
    StreamHeader header;
    if (readStreamHeader(data, size, header) && header.unpackedSize <= kLargestOutput) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(header.unpackedSize));
        const std::int64_t n = decodeStream(data, size, out.data(), out.size());
        check(n == dry);
        check(n < 0 || static_cast<std::uint64_t>(n) == header.unpackedSize);
        if (header.unpackedSize > 0) check(decodeStream(data, size, out.data(), out.size() - 1) == -1);
    }

    if (size >= 3) {
        const std::size_t n = 1 + (data[0] | (data[1] << 8));
        std::vector<std::uint8_t> out(n);
        const std::int64_t used = decodeBlock(data + 2, size - 2, out.data(), n);
        check(used == -1 || (used >= 1 && static_cast<std::size_t>(used) <= size - 2));
    }

    if (size > 0) {
        static MatchTable table;
        std::vector<std::uint8_t> stream;
        if (compressStream(data, size, data[0] % 10, table, stream)) {
            check(stream.size() < size);
            std::vector<std::uint8_t> back(size);
            check(decodeStream(stream.data(), stream.size(), back.data(), back.size()) == static_cast<std::int64_t>(size));
            check(std::memcmp(back.data(), data, size) == 0);
        }
    }
    return 0;
}
