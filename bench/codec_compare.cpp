// The block codec of this tree against an earlier commit's, in one process on the same 1 MiB blocks:
// each round times both, in turn (which goes first alternates), and the best round of each is kept,
// so a loaded machine slows both alike. The earlier codec is compiled in namespace qv::pack_then
// (see codec_compare.sh). Stops with an error unless both compress to the same bytes and decode
// them back exactly.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/block_codec.h"
#include "assets/block_codec_then.h"
#include "pack_test_data.h"

namespace {

using qvtest::packdata::Bytes;
using Clock = std::chrono::steady_clock;

Bytes sample(int kind) {
    constexpr std::size_t kBlock = 1 << 20;
    switch (kind) {
    case 0: return qvtest::packdata::textLike(kBlock, 1);
    case 1: return qvtest::packdata::pixelLike(kBlock, 2);
    case 2: return qvtest::packdata::mixed(kBlock, 3);
    default: return qvtest::packdata::noise(kBlock, 4);
    }
}

template <typename F>
double seconds(int times, F&& f) {
    const auto t0 = Clock::now();
    for (int i = 0; i < times; ++i) f();
    return std::chrono::duration<double>(Clock::now() - t0).count() / times;
}

// A file's first MiB, as the archive builder would hand it over as one level-9 block.
Bytes fileBlock(const char* path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > (1u << 20)) bytes.resize(1u << 20);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    // Files named after the rounds are timed too, their first MiB each (real PNG, PCM or gzip data).
    std::vector<Bytes> samples;
    std::vector<std::string> names = {"text", "pixels", "mixed", "compressed"};
    for (int kind = 0; kind < 4; ++kind) samples.push_back(sample(kind));
    for (int i = 2; i < argc; ++i) {
        samples.push_back(fileBlock(argv[i]));
        std::string name = argv[i];
        names.push_back(name.substr(name.find_last_of('/') + 1));
    }
    std::printf("%-10s %23s %23s %6s | %23s %23s %6s\n", "1 MiB of", "decode then", "decode now", "x", "compress then",
                "compress now", "x");
    for (std::size_t kind = 0; kind < samples.size(); ++kind) {
        const Bytes& in = samples[kind];
        if (in.empty()) continue;
        qv::pack::MatchTable nowTable;
        qv::pack_then::MatchTable thenTable;
        Bytes block(qv::pack::blockBound(in.size()));
        Bytes thenBlock(block.size());
        block.resize(qv::pack::compressBlock(in.data(), in.size(), block.data(), block.size(), nowTable));
        thenBlock.resize(qv::pack_then::compressBlock(in.data(), in.size(), thenBlock.data(), thenBlock.size(), thenTable));
        if (block != thenBlock) {
            std::printf("%s: the two compressors disagree\n", names[kind].c_str());
            return 1;
        }
        Bytes out(in.size());
        std::vector<std::uint8_t> nowStream, thenStream;
        double decodeNow = 1e9, decodeThen = 1e9, packNow = 1e9, packThen = 1e9;
        for (int r = 0; r < rounds; ++r) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((r + turn) % 2 == 0) {
                    decodeNow = std::min(decodeNow, seconds(5, [&] { qv::pack::decodeBlock(block.data(), block.size(), out.data(), out.size()); }));
                    if (out != in) {
                        std::printf("%s: decoded bytes differ\n", names[kind].c_str());
                        return 1;
                    }
                    packNow = std::min(packNow, seconds(3, [&] { qv::pack::compressStream(in.data(), in.size(), 9, nowTable, nowStream); }));
                } else {
                    decodeThen = std::min(decodeThen, seconds(5, [&] { qv::pack_then::decodeBlock(block.data(), block.size(), out.data(), out.size()); }));
                    packThen = std::min(packThen, seconds(3, [&] { qv::pack_then::compressStream(in.data(), in.size(), 9, thenTable, thenStream); }));
                }
            }
        }
        if (nowStream != thenStream) {
            std::printf("%s: the two streams differ\n", names[kind].c_str());
            return 1;
        }
        const double mb = static_cast<double>(in.size()) / 1e6;
        std::printf("%-10s %17.0f MB/s %17.0f MB/s %5.2fx | %17.0f MB/s %17.0f MB/s %5.2fx\n", names[kind].c_str(), mb / decodeThen,
                    mb / decodeNow, decodeThen / decodeNow, mb / packThen, mb / packNow, packThen / packNow);
    }
    return 0;
}
