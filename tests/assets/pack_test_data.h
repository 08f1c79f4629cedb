// Bytes for the pack archive tests, the fuzzers' seeds and the benchmarks, all made from a seed so
// nobody has to keep binary files: text that compresses like the language files and maps do,
// noise that does not compress at all, pixel rows, runs and short repeats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace qvtest::packdata {

using Bytes = std::vector<std::uint8_t>;

struct Random {
    std::uint64_t state;
    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

inline Bytes textLike(std::size_t n, std::uint64_t seed) {
    static const char* const kWords[] = {
        "the",   "wren",  "flies", "over",  "hills", "of",   "quarnvale", "and",    "a",      "bat",
        "sleeps", "in",   "cave",  "coins", "keys",  "ten",  "level",     "tMenuSTART", "=",  "score",
        "jump",  "river", "fish",  "spikes", "heart", "door", "opens",    "when",   "you",    "hold"};
    Random r{seed};
    Bytes out;
    out.reserve(n);
    while (out.size() < n) {
        const std::string w = kWords[r.below(std::size(kWords))];
        out.insert(out.end(), w.begin(), w.end());
        out.push_back(r.below(9) == 0 ? '\n' : ' ');
    }
    out.resize(n);
    return out;
}

inline Bytes noise(std::size_t n, std::uint64_t seed) {
    Random r{seed};
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(r.next() >> 56);
    return out;
}

// RGBA rows of a soft gradient with a little noise, as a decoded picture would be.
inline Bytes pixelLike(std::size_t n, std::uint64_t seed) {
    Random r{seed};
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t px = i / 4;
        const std::size_t channel = i % 4;
        const auto base = static_cast<std::uint8_t>(channel == 3 ? 255 : (px / (channel + 3)) & 0xFF);
        out[i] = static_cast<std::uint8_t>(base + (r.below(8) == 0 ? r.below(3) : 0));
    }
    return out;
}

inline Bytes repeated(std::size_t n, const std::string& pattern) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(pattern[i % pattern.size()]);
    return out;
}

// Text, then noise, then a run: every kind of item in one entry.
inline Bytes mixed(std::size_t n, std::uint64_t seed) {
    Bytes out = textLike(n / 3, seed);
    const Bytes mid = noise(n / 3, seed + 1);
    out.insert(out.end(), mid.begin(), mid.end());
    out.resize(n, 0x5A);
    return out;
}

// Entries of every kind at the sizes where blocks and tags change: tiny ones, both sides of the
// 8 KiB block, and one of more than two 1 MiB blocks.
inline std::vector<std::pair<std::string, Bytes>> corpus() {
    return {
        {"empty", {}},
        {"one", {0x41}},
        {"five", repeated(5, "ab")},
        {"six equal", repeated(6, "z")},
        {"short text", textLike(100, 1)},
        {"text 8191", textLike(8191, 2)},
        {"text 8192", textLike(8192, 3)},
        {"text 8193", textLike(8193, 4)},
        {"noise 5000", noise(5000, 5)},
        {"noise 70000", noise(70000, 6)},
        {"pixels", pixelLike(300000, 7)},
        {"run", repeated(100000, "q")},
        {"pattern", repeated(50000, "abcdefg")},
        {"mixed", mixed(200000, 8)},
        {"text 2.5 MiB", textLike(2621440 + 777, 9)},
    };
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The older "1zlp" form of a whole "2zlp" archive: the same entries with six more header bytes each
// (filled with junk, which a reader must ignore).
inline Bytes toVersion1(const Bytes& v2) {
    Bytes v1 = {0x31, 0x7A, 0x6C, 0x70};
    std::size_t pos = 4;
    while (pos + 18 <= v2.size()) {
        const std::uint64_t stored = load64(&v2[pos + 8]);
        const std::size_t nameLength = v2[pos + 16] | (v2[pos + 17] << 8);
        v1.insert(v1.end(), v2.begin() + static_cast<std::ptrdiff_t>(pos), v2.begin() + static_cast<std::ptrdiff_t>(pos + 18));
        v1.insert(v1.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x55, 0xAA});
        const std::size_t rest = nameLength + static_cast<std::size_t>(stored);
        v1.insert(v1.end(), v2.begin() + static_cast<std::ptrdiff_t>(pos + 18),
                  v2.begin() + static_cast<std::ptrdiff_t>(pos + 18 + rest));
        pos += 18 + rest;
    }
    return v1;
}

}  // namespace qvtest::packdata
