// The block codec: the exact bytes the compressor writes, what the decoder accepts and refuses, and
// round trips over entries of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assets/block_codec.h"
#include "pack_test_data.h"
#include "support/plain_block_decoder.h"

namespace {

using qvtest::packdata::Bytes;
namespace pack = qv::pack;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The buffer starts at blockBound's size and is then cut to the count compressBlock returns, so
// the result is the block and nothing after it. The table is new for each call, so earlier blocks
// cannot influence the bytes.
Bytes compressOne(const Bytes& in) {
    pack::MatchTable table;
    Bytes out(pack::blockBound(in.size()));
    out.resize(pack::compressBlock(in.data(), in.size(), out.data(), out.size(), table));
    return out;
}

// Builds the 24 bytes in front of the first block: four magic bytes, four zeros, then both sizes
// as 64-bit little-endian numbers. A size of 40 becomes 28 00 00 00 00 00 00 00 in hex.
Bytes streamHeader(std::uint64_t unpacked, std::uint64_t blockSize) {
    Bytes h = {0x31, 0x7A, 0x6C, 0x62, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) h.push_back(static_cast<std::uint8_t>(unpacked >> (8 * i)));
    for (int i = 0; i < 8; ++i) h.push_back(static_cast<std::uint8_t>(blockSize >> (8 * i)));
    return h;
}

// The compressor written plainly, step by step, with a table cleared for every block and the hash
// in wide arithmetic: the fast one must give the same bytes.
struct PlainCompressor {
    // Maps a hash of four bytes to the latest position in the block where they began, with -1 for
    // a slot not yet filled.
    std::vector<std::int64_t> table = std::vector<std::int64_t>(131072, -1);
    Bytes out;
    // Index in out of the two tag bytes now being filled. They are reserved ahead of the literals
    // and offset bytes their bits describe, and get their values later.
    std::size_t tagAt = 0;
    unsigned tag = 0;
    int bitsLeft = 16;

    static std::size_t hash(const std::uint8_t* b) {
        // Four bytes of 255 exceed 32 bits here (317 * 317 * 317 * 255 is about 8.1 billion),
        // hence the 64-bit sum. Since 131072 is a power of two, arithmetic that wraps at 32 bits
        // still picks the same slot.
        const std::uint64_t h = ((std::uint64_t{b[0]} * 317 + b[1]) * 317 + b[2]) * 317 + b[3];
        return static_cast<std::size_t>(h % 131072);
    }
    void bit(unsigned b) {
        // A full tag is written out when a seventeenth bit arrives, not right after the sixteenth.
        // Reserving the next pair earlier would put it before the literal or offset byte that
        // belongs to the last bit, and could leave an unused tag at the end of the block.
        if (bitsLeft == 0) {
            out[tagAt] = static_cast<std::uint8_t>(tag & 0xFF);
            out[tagAt + 1] = static_cast<std::uint8_t>((tag >> 8) & 0xFF);
            tagAt = out.size();
            out.resize(out.size() + 2);
            bitsLeft = 16;
            tag = 0;
        }
        // Bits enter from the right, so the first one of a full tag ends up as its highest bit.
        tag = tag * 2 + b;
        --bitsLeft;
    }
    // Writes v, which must be at least 2, without its top bit: the remaining bits go from high to
    // low, with a 1 between them to say another follows and a 0 at the end. For v = 10 (binary
    // 1010), m starts at 4 and the output is 0, 1 1, 1 0, 0. For v = 2 it is 0 0.
    void gamma(std::size_t v) {
        std::size_t m = 1;
        while (m * 2 <= v / 2) m *= 2;
        bit((v & m) != 0);
        while (m > 1) {
            m /= 2;
            bit(1);
            bit((v & m) != 0);
        }
        bit(0);
    }
    // Compresses n bytes, n being at least 1, without reference to any other block. The first byte
    // goes out bare because nothing precedes it to match, and a block of one byte has no tag at
    // all.
    Bytes block(const std::uint8_t* in, std::size_t n) {
        std::fill(table.begin(), table.end(), -1);
        out.assign(1, in[0]);
        if (n == 1) return out;
        tagAt = 1;
        out.resize(3);
        tag = 0;
        bitsLeft = 16;
        std::size_t p = 1;
        std::size_t r = n - 1;
        std::size_t hashed = 0;
        // Matches are tried only while more than four bytes remain, which also keeps the four-byte
        // hash inside the block. Five equal bytes therefore stay literals: after the first, r is
        // already 4.
        while (r > 4) {
            // Every position before p is entered, including those inside a match just taken, and a
            // later one replaces an earlier one in the same slot. Position p itself must wait
            // until after the lookup, or it would find itself and p - q - 1 would wrap.
            for (; hashed < p; ++hashed) table[hash(in + hashed)] = static_cast<std::int64_t>(hashed);
            const std::int64_t slot = table[hash(in + p)];
            std::size_t len = 0;
            // An empty slot turns into a huge number here, so q may be used only behind the slot
            // >= 0 check.
            const auto q = static_cast<std::size_t>(slot);
            if (slot >= 0) {
                while (len < r && in[q + len] == in[p + len]) ++len;
            }
            // Different bytes can share a slot, so the compared length decides, not the hash. A
            // match may overlap its own output: in a run of equal bytes q is p - 1 and the length
            // still reaches the block's end.
            if (len >= 4) {
                bit(1);
                // Subtracting 2 maps the shortest match, 4, to 2, the smallest number gamma can
                // write.
                gamma(len - 2);
                // The distance less one is split into a high part, raised by 2 for gamma, and a
                // low byte. A distance of 300 gives 299, so gamma(3) and the byte 43.
                gamma((p - q - 1) / 256 + 2);
                out.push_back(static_cast<std::uint8_t>((p - q - 1) % 256));
                p += len;
                r -= len;
            } else {
                bit(0);
                out.push_back(in[p]);
                ++p;
                --r;
            }
        }
        // The last bytes, four at most, are literals even where they would match.
        for (; r > 0; --r, ++p) {
            bit(0);
            out.push_back(in[p]);
        }
        // Moves the bits of a partly filled tag to the top, leaving zeros below. A tag that is
        // exactly full shifts by 0 and is still written here, as bit() had not flushed it.
        tag <<= bitsLeft;
        out[tagAt] = static_cast<std::uint8_t>(tag & 0xFF);
        out[tagAt + 1] = static_cast<std::uint8_t>((tag >> 8) & 0xFF);
        return out;
    }
    // The whole stream, or empty when the entry would be stored.
    Bytes stream(const Bytes& in, std::uint64_t blockSize) {
        Bytes s = streamHeader(in.size(), blockSize);
        for (std::size_t start = 0; start < in.size(); start += blockSize) {
            const std::size_t n = std::min<std::size_t>(in.size() - start, blockSize);
            const Bytes b = block(in.data() + start, n);
            // Gives up once the blocks alone are as long as the input. The size test at the end
            // would refuse such a stream too, since s only grows, so this saves work without
            // changing the answer.
            if (s.size() + b.size() >= in.size() + 24) return {};
            s.insert(s.end(), b.begin(), b.end());
        }
        // A stream as long as the input is no gain: 28 equal bytes make 24 + 4 = 28 and give
        // empty. Empty input also ends here, as 24 is not below 0.
        return s.size() < in.size() ? s : Bytes{};
    }
};

TEST(PackCodec, BlockSizeForEveryLevel) {
    // Levels 8 and 9 share one size, and the levels tried outside 0 to 9, on either side, get that
    // size too.
    const std::pair<int, std::uint64_t> table[] = {
        {0, 8192},    {1, 32768},   {2, 65536},   {3, 98304},    {4, 131072},    {5, 262144},
        {6, 524288},  {7, 786432},  {8, 1048576}, {9, 1048576},  {-1, 1048576},  {1000, 1048576}};
    for (const auto& [level, size] : table) EXPECT_EQ(pack::blockSizeForLevel(level), size) << "level " << level;
}

TEST(PackCodec, BlocksAreTheDocumentedBytes) {
    struct Case {
        const char* what;
        Bytes in;
        Bytes block;
    };
    // In the repeat of three, b and c are literals (bits 0 0), then a match of 9 is bit 1,
    // gamma(7) = 1 1 1 0 and gamma(2) = 0 0. Padded, that is 0x3C00, stored low byte first as 00
    // 3C; the last byte, 02, is distance 3 less one.
    const Case cases[] = {
        {"one byte is that byte alone", bytesOf("x"), {0x78}},
        {"two bytes: a tag of literals", bytesOf("xy"), {0x78, 0x00, 0x00, 0x79}},
        {"five equal bytes stay literals", bytesOf("aaaaa"), {0x61, 0x00, 0x00, 0x61, 0x61, 0x61, 0x61}},
        {"a repeat of three", bytesOf("abcabcabcabc"), {0x61, 0x00, 0x3C, 0x62, 0x63, 0x02}},
        {"forty equal bytes", Bytes(40, 0x61), {0x61, 0xC0, 0xAE, 0x00}},
    };
    for (const Case& c : cases) EXPECT_EQ(compressOne(c.in), c.block) << c.what;
}

TEST(PackCodec, LongRunIsOneMatchCappedByTheBlock) {
    const Bytes run(10000, 0x07);
    const Bytes block = compressOne(run);
    // The match covers 9999 bytes. Its flag, gamma(9997) and gamma(2) take 1 + 26 + 2 = 29 bits,
    // so two tags: 1 first byte + 4 tag bytes + 1 offset byte = 6.
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[0], 0x07);
    EXPECT_EQ(block[5], 0x00);  // offset 1
    Bytes back(run.size());
    // decodeBlock returns the input bytes it used, 6, not the 10000 it produced.
    EXPECT_EQ(pack::decodeBlock(block.data(), block.size(), back.data(), back.size()), 6);
    EXPECT_EQ(back, run);
}

TEST(PackCodec, FortyBytesAtLevelZeroMakeThe28ByteStream) {
    pack::MatchTable table;
    Bytes stream;
    // The temporary vector lives until the end of the full expression, so its pointer stays valid
    // for the whole call.
    ASSERT_TRUE(pack::compressStream(Bytes(40, 0x61).data(), 40, 0, table, stream));
    Bytes expected = streamHeader(40, 8192);
    expected.insert(expected.end(), {0x61, 0xC0, 0xAE, 0x00});
    EXPECT_EQ(stream, expected);
}

TEST(PackCodec, StreamsThatDoNotPayAreRefused) {
    pack::MatchTable table;
    Bytes stream;
    // 28 equal bytes: header and block come to exactly 28, which is no gain; 29 make 28.
    EXPECT_FALSE(pack::compressStream(Bytes(28, 0x61).data(), 28, 9, table, stream));
    ASSERT_TRUE(pack::compressStream(Bytes(29, 0x61).data(), 29, 9, table, stream));
    EXPECT_EQ(stream.size(), 28u);
    const Bytes random = qvtest::packdata::noise(20000, 11);
    EXPECT_FALSE(pack::compressStream(random.data(), random.size(), 0, table, stream));
}

TEST(PackCodec, TwentyThousandBytesAtLevelZeroMakeThreeBlocks) {
    const Bytes in = qvtest::packdata::textLike(20000, 12);
    pack::MatchTable table;
    Bytes stream;
    ASSERT_TRUE(pack::compressStream(in.data(), in.size(), 0, table, stream));
    pack::StreamHeader header;
    ASSERT_TRUE(pack::readStreamHeader(stream.data(), stream.size(), header));
    EXPECT_EQ(header.unpackedSize, 20000u);
    EXPECT_EQ(header.blockSize, 8192u);
    // Walk the blocks one by one: each stands alone and the last one ends the stream exactly.
    std::size_t at = pack::kStreamHeaderSize;
    std::size_t done = 0;
    Bytes out(20000);
    // 20000 = 8192 + 8192 + 3616. Blocks carry no length of their own, so the decoder is told how
    // much output to make, and the count it returns is what locates the next block.
    for (const std::size_t n : {8192u, 8192u, 3616u}) {
        const std::int64_t used = pack::decodeBlock(stream.data() + at, stream.size() - at, out.data() + done, n);
        ASSERT_GT(used, 0);
        at += static_cast<std::size_t>(used);
        done += n;
    }
    EXPECT_EQ(at, stream.size());
    EXPECT_EQ(out, in);
}

TEST(PackCodec, CompressorMatchesThePlainFormOnEveryKindOfEntry) {
    PlainCompressor plain;
    pack::MatchTable table;  // shared across entries and levels, as the builder shares it
    for (const auto& [name, bytes] : qvtest::packdata::corpus()) {
        for (const int level : {0, 3, 9}) {
            Bytes fast;
            // Empty entries are kept away from compressStream and count as not compressed, with an
            // empty expected stream to match.
            const bool compressed = !bytes.empty() && pack::compressStream(bytes.data(), bytes.size(), level, table, fast);
            const Bytes expected = bytes.empty() ? Bytes{} : plain.stream(bytes, pack::blockSizeForLevel(level));
            // Both forms must first agree on whether compression pays; their bytes are compared
            // only when it does.
            ASSERT_EQ(compressed, !expected.empty()) << name << " at level " << level;
            if (compressed) {
                ASSERT_EQ(fast, expected) << name << " at level " << level;
            }
        }
    }
}

TEST(PackCodec, RoundTripsAtSeveralLevels) {
    pack::MatchTable table;
    for (const auto& [name, bytes] : qvtest::packdata::corpus()) {
        for (const int level : {0, 1, 5, 7, 9}) {
            Bytes stream;
            // Entries that do not shrink at this level have no stream to decode, so they are
            // passed over.
            if (bytes.empty() || !pack::compressStream(bytes.data(), bytes.size(), level, table, stream)) continue;
            EXPECT_LT(stream.size(), bytes.size());
            EXPECT_EQ(pack::checkStream(stream.data(), stream.size()), static_cast<std::int64_t>(bytes.size()));
            Bytes back(bytes.size());
            ASSERT_EQ(pack::decodeStream(stream.data(), stream.size(), back.data(), back.size()),
                      static_cast<std::int64_t>(bytes.size()))
                << name << " at level " << level;
            EXPECT_EQ(back, bytes) << name << " at level " << level;
        }
    }
}

TEST(PackCodec, DecoderRefusesDamagedStreams) {
    // A stream of "abcabcabcabc" in one block, taken apart in every way the decoder must catch.
    const Bytes good = [] {
        Bytes s = streamHeader(12, 8192);
        s.insert(s.end(), {0x61, 0x00, 0x3C, 0x62, 0x63, 0x02});
        return s;
    }();
    // Replaces one byte of the good stream. Its block starts at index 24, so index 29 is the
    // offset byte: 03 there means distance 4 when only 3 bytes have been produced.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes s = good;
        s[at] = value;
        return s;
    };
    // Puts a header with chosen sizes before a chosen body, so the two can disagree. With 11 as
    // the unpacked size, the match of 9 after 3 bytes would end at 12, past the block.
    auto blocks = [](std::uint64_t unpacked, std::uint64_t blockSize, const Bytes& body) {
        Bytes s = streamHeader(unpacked, blockSize);
        s.insert(s.end(), body.begin(), body.end());
        return s;
    };
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t capacity;
        // checkStream is given no capacity, so it has no ground to refuse a stream whose bytes are
        // in order; such a case skips that check.
        bool soundStream = false;  // refused only for the capacity
    };
    const Case cases[] = {
        {"wrong stream magic", with(3, 0x63), 12},
        {"capacity one short", good, 11, true},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 23), 12},
        {"zero block size", blocks(12, 0, {0x61, 0x00, 0x3C, 0x62, 0x63, 0x02}), 12},
        {"offset reaching before the output", with(29, 0x03), 12},
        {"high offset part beyond the output", blocks(12, 8192, {0x61, 0x80, 0x3C, 0x62, 0x63, 0x02}), 12},
        {"match running past the block", blocks(11, 8192, {0x61, 0x00, 0x3C, 0x62, 0x63, 0x02}), 11},
        {"missing offset byte", Bytes(good.begin(), good.end() - 1), 12},
        {"missing tag byte", blocks(12, 8192, {0x61, 0x00}), 12},
        {"second block missing", blocks(12 + 8192, 8192, compressOne(Bytes(8192, 0))), 12 + 8192},
        {"header only", blocks(5, 8192, {}), 5},
        {"unpacked size beyond any buffer", blocks(~std::uint64_t{0}, 8192, {0x61}), 64},
        // Every bit 1: a match whose length has no last bit before the input ends, longer than
        // the decoder reads in one go.
        {"a number that never ends", blocks(12, 8192, [] {
             Bytes b(41, 0xFF);
             b[0] = 0x61;
             return b;
         }()), 12},
        {"match in the second block refers into the first",
         blocks(16, 8, {0x61, 0x00, 0x00, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61, 0x61,  // block 1: literals
                        0x61, 0x00, 0x80, 0x08}),  // block 2: a match of 4 at offset 9
         16},
    };
    for (const Case& c : cases) {
        // The 16 extra bytes are a guard beyond the capacity passed on, and must still hold 0xEE
        // after the refusal.
        Bytes out(c.capacity + 16, 0xEE);
        EXPECT_EQ(pack::decodeStream(c.stream.data(), c.stream.size(), out.data(), c.capacity), -1) << c.what;
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(c.capacity), out.end(),
                                [](std::uint8_t b) { return b == 0xEE; }))
            << c.what << ": wrote past its output";
        // The dry walk refuses every stream the decoder refuses for its bytes.
        if (!c.soundStream) {
            EXPECT_EQ(pack::checkStream(c.stream.data(), c.stream.size()), -1) << c.what;
        }
    }
    // The undamaged stream must decode, which shows that the refusals above come from the damage
    // and not from the way the test builds its streams.
    Bytes out(12);
    EXPECT_EQ(pack::decodeStream(good.data(), good.size(), out.data(), out.size()), 12);
    EXPECT_EQ(out, bytesOf("abcabcabcabc"));
}

TEST(PackCodec, TruncatedAndFlippedStreamsNeverCrash) {
    // Runs under the sanitizers: the output buffers are exactly as large as the entry, so a single
    // write past them is caught.
    pack::MatchTable table;
    const Bytes inputs[] = {qvtest::packdata::textLike(3000, 21), qvtest::packdata::pixelLike(2000, 22),
                            qvtest::packdata::mixed(2400, 23)};
    for (const Bytes& in : inputs) {
        Bytes stream;
        ASSERT_TRUE(pack::compressStream(in.data(), in.size(), 0, table, stream));
        Bytes out(in.size());
        // Every shorter prefix must fail, from no bytes at all to one byte missing, in the decoder
        // and the dry walk alike.
        for (std::size_t cut = 0; cut < stream.size(); ++cut) {
            ASSERT_EQ(pack::decodeStream(stream.data(), cut, out.data(), out.size()), -1) << "cut at " << cut;
            ASSERT_EQ(pack::checkStream(stream.data(), cut), -1) << "cut at " << cut;
        }
        for (std::size_t bit = 0; bit < stream.size() * 8; ++bit) {
            Bytes damaged = stream;
            damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            Bytes exact(in.size());
            const std::int64_t n = pack::decodeStream(damaged.data(), damaged.size(), exact.data(), exact.size());
            // A flip in the header's size can make a shorter stream that decodes; never a longer one.
            ASSERT_LE(n, static_cast<std::int64_t>(in.size())) << "bit " << bit;
            // The dry walk that proves sizes before allocating must agree with the decoder.
            const std::int64_t dry = pack::checkStream(damaged.data(), damaged.size());
            if (n >= 0) {
                ASSERT_EQ(dry, n) << "bit " << bit;
            }
            // The reverse check is limited to sizes that fit the buffer. A flip may raise the
            // unpacked size in the header, and then the dry walk can accept what the decoder must
            // refuse for lack of room.
            if (dry >= 0 && dry <= static_cast<std::int64_t>(in.size())) {
                ASSERT_EQ(n, dry) << "bit " << bit;
            }
        }
    }
}

}  // namespace

namespace {

// Short matches reaching far back (their offsets need more than eight bits of gamma code), long
// matches, and literals between them.
Bytes farMatches(std::size_t n, std::uint64_t seed) {
    qvtest::packdata::Random r{seed};
    // The first half is noise, giving the later copies a long stretch of distant source bytes. The
    // input must be well over 80 bytes, because the subtraction of 40 below is unsigned.
    Bytes out = qvtest::packdata::noise(n / 2, seed);
    while (out.size() < n) {
        // Staying 40 bytes short of the end leaves room for the longest copy, so a source range
        // lies wholly in bytes that existed before the copy began.
        const std::size_t from = r.below(out.size() - 40);
        const std::size_t len = r.below(9) == 0 ? 40 : 4 + r.below(20);
        for (std::size_t i = 0; i < len; ++i) out.push_back(out[from + i]);
        for (std::size_t i = r.below(4); i > 0; --i) out.push_back(static_cast<std::uint8_t>(r.next()));
    }
    // The last round can overshoot, so the surplus is cut off.
    out.resize(n);
    return out;
}

}  // namespace

TEST(PackCodec, DecoderAgreesWithThePlainFormOnDamagedBlocks) {
    const Bytes inputs[] = {qvtest::packdata::textLike(3000, 31), qvtest::packdata::pixelLike(2500, 32),
                            qvtest::packdata::mixed(2400, 33), farMatches(60000, 34)};
    for (const Bytes& in : inputs) {
        const Bytes block = compressOne(in);
        ASSERT_FALSE(block.empty());
        // The undamaged block, then each of its bits flipped and each length it could be cut to
        // (in the large block, some six thousand of each, evenly spread).
        std::vector<Bytes> damaged = {block};
        // Blocks under 6000 bytes get step 1, which means every possible cut; larger ones are
        // sampled.
        const std::size_t step = block.size() / 6000 + 1;
        // An odd step shares no factor with 8, so bit % 8 runs through all eight places. An even
        // step such as 60 would keep hitting the same two.
        const std::size_t bitStep = (block.size() * 8 / 6000) | 1;  // odd: every place in a byte
        for (std::size_t bit = 0; bit < block.size() * 8; bit += bitStep) {
            Bytes d = block;
            d[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            damaged.push_back(std::move(d));
        }
        // The first cut leaves an empty block, which both decoders must treat alike.
        for (std::size_t cut = 0; cut < block.size(); cut += step) damaged.emplace_back(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
        for (std::size_t k = 0; k < damaged.size(); ++k) {
            const Bytes& d = damaged[k];
            // Both outputs begin as equal zeros, so any difference after decoding comes from the
            // decoders.
            Bytes expected(in.size(), 0);
            Bytes got(in.size(), 0);
            const std::int64_t want = qvtest::plainDecodeBlock(d.data(), d.size(), expected.data(), expected.size());
            const std::int64_t n = pack::decodeBlock(d.data(), d.size(), got.data(), got.size());
            // The return values must agree on refusals as well as on bytes used. Output is
            // compared only on success, so what a refused block leaves in the buffer is free to
            // differ.
            ASSERT_EQ(n, want) << "case " << k << " of " << in.size() << " bytes";
            if (want >= 0) {
                ASSERT_EQ(got, expected) << "case " << k;
            }
        }
        // Agreement alone would also hold if both decoders were wrong in the same way, so the real
        // one must also restore the input and use the whole block.
        Bytes back(in.size());
        ASSERT_EQ(pack::decodeBlock(block.data(), block.size(), back.data(), back.size()),
                  static_cast<std::int64_t>(block.size()));
        EXPECT_EQ(back, in);
    }
}
