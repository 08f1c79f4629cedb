// Pack archive speed: decoding 1 MiB blocks of text-like, pixel-like, mixed and already-compressed
// data (beside a plain decoder on the same blocks), compressing at level 9 (1 MiB blocks), and
// reading a whole entry from an archive file. Throughput is in bytes of
// unpacked data per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assets/block_codec.h"
#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "assets/pack_test_data.h"
#include "support/plain_block_decoder.h"
#include "support/temp_folder.h"

namespace {

using qvtest::packdata::Bytes;
constexpr std::size_t kBlock = 1 << 20;

// A given kind passes the same arguments on each call, so the benchmarks here work on matching
// input. Kinds other than 0 to 2 fall to the noise case.
Bytes sample(int kind) {
    switch (kind) {
    case 0: return qvtest::packdata::textLike(kBlock, 1);
    case 1: return qvtest::packdata::pixelLike(kBlock, 2);
    case 2: return qvtest::packdata::mixed(kBlock, 3);
    default: return qvtest::packdata::noise(kBlock, 4);  // as already-compressed data looks
    }
}
// Indexed by the benchmark's argument, so the order must follow the cases of sample, and an
// argument above 3 would read past the end.
const char* kKindNames[] = {"text", "pixels", "mixed", "compressed"};

// Compresses one block before the loop, so only decoding is timed. The buffer starts at
// blockBound's size to give the compressor room, then shrinks to the length it returned, which
// decodeBlock is given as its input size.
void decodeBlock(benchmark::State& state) {
    const Bytes in = sample(static_cast<int>(state.range(0)));
    qv::pack::MatchTable table;
    Bytes block(qv::pack::blockBound(in.size()));
    block.resize(qv::pack::compressBlock(in.data(), in.size(), block.data(), block.size(), table));
    Bytes out(in.size());
    for (auto _ : state) {
        const std::int64_t used = qv::pack::decodeBlock(block.data(), block.size(), out.data(), out.size());
        benchmark::DoNotOptimize(used);
        // Makes the compiler treat the bytes written to out as observed, so it cannot drop those
        // writes as unused.
        benchmark::ClobberMemory();
    }
    // Compared once after the loop, which keeps the check out of the timing; it sees what the last
    // pass left in out.
    if (out != in) state.SkipWithError("decoded bytes differ");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    // The ratio is packed size over unpacked, so smaller is better. It is cut to five characters,
    // not rounded: a block of 524,288 bytes from 1,048,576 shows as 0.500.
    state.SetLabel(std::string(kKindNames[state.range(0)]) + ", ratio " +
                   std::to_string(static_cast<double>(block.size()) / static_cast<double>(in.size())).substr(0, 5));
}


// Prepares its block just as decodeBlock does and differs in the decoder called, so the two
// results for one kind can be set side by side.
void decodeBlockPlainForm(benchmark::State& state) {
    const Bytes in = sample(static_cast<int>(state.range(0)));
    qv::pack::MatchTable table;
    Bytes block(qv::pack::blockBound(in.size()));
    block.resize(qv::pack::compressBlock(in.data(), in.size(), block.data(), block.size(), table));
    Bytes out(in.size());
    for (auto _ : state) {
        const std::int64_t used = qvtest::plainDecodeBlock(block.data(), block.size(), out.data(), out.size());
        benchmark::DoNotOptimize(used);
        benchmark::ClobberMemory();
    }
    if (out != in) state.SkipWithError("decoded bytes differ");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetLabel(kKindNames[state.range(0)]);
}

void compressLevel9(benchmark::State& state) {
    const Bytes in = sample(static_cast<int>(state.range(0)));
    qv::pack::MatchTable table;
    // The stream and the match table live outside the loop and are reused, so their set-up is not
    // part of each pass.
    Bytes stream;
    for (auto _ : state) {
        const bool packed = qv::pack::compressStream(in.data(), in.size(), 9, table, stream);
        benchmark::DoNotOptimize(packed);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetLabel(kKindNames[state.range(0)]);
}

// readEntry as the game calls it: one entry of four 1 MiB text blocks, from the file into a buffer.
void readEntryFromFile(benchmark::State& state) {
    // Declared before the archive is opened, so the folder is removed only after the archive has
    // been closed below.
    qvtest::TempFolder dir;
    const Bytes in = qvtest::packdata::textLike(4 * kBlock, 4);
    qv::pack::Builder* b = qv::pack::create(dir.file("bench.pack"), 9);
    qv::pack::addEntry(b, in.data(), in.size(), "entry");
    // The builder is closed before the same file is opened for reading. Opening is also outside
    // the loop, so the time is that of readEntry alone.
    qv::pack::close(b);
    qv::pack::Archive* archive = qv::pack::open(dir.file("bench.pack"));
    Bytes out(in.size());
    for (auto _ : state) {
        const std::int64_t n = qv::pack::readEntry(archive, "entry", out.data(), static_cast<std::int64_t>(out.size()));
        benchmark::DoNotOptimize(n);
    }
    qv::pack::close(archive);
    if (out != in) state.SkipWithError("read bytes differ");
    // Counts unpacked bytes, 4,194,304 a pass, not the smaller number read from the file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

}  // namespace

// DenseRange(0, 3) runs the benchmark once for each kind of sample, 0 to 3, and the number arrives
// as state.range(0).
BENCHMARK(decodeBlock)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(decodeBlockPlainForm)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(compressLevel9)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// Takes no argument, since readEntryFromFile makes its own text data and never calls state.range.
BENCHMARK(readEntryFromFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
