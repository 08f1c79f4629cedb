// Pack archives on disk: the builder's exact bytes, lookups and listing, both versions, and what a
// damaged or cut-off archive does to every read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/block_codec.h"
#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "pack_test_data.h"
#include "support/temp_folder.h"

namespace {

using qvtest::packdata::Bytes;
using qvtest::packdata::readFile;
using qvtest::packdata::writeFile;
namespace pack = qv::pack;

struct Entry {
    std::string name;
    Bytes bytes;
};

void build(const std::string& path, int level, const std::vector<Entry>& entries) {
    pack::Builder* b = pack::create(path, level);
    ASSERT_NE(b, nullptr);
    for (const Entry& e : entries) ASSERT_TRUE(pack::addEntry(b, e.bytes.data(), e.bytes.size(), e.name));
    ASSERT_TRUE(pack::close(b));
}

// Closes the archive when the test leaves, also on a failed assertion.
struct Opened {
    pack::Archive* archive;
    explicit Opened(const std::string& path) : archive(pack::open(path)) {}
    ~Opened() { pack::close(archive); }
};

// Every name and both sizes in listing order.
struct Listed {
    std::string name;
    std::int64_t unpacked;
    std::int64_t stored;
    bool operator==(const Listed&) const = default;
};
std::vector<Listed> listAll(pack::Archive* a) {
    std::vector<Listed> out;
    if (!pack::beginListing(a)) return out;
    while (pack::nextEntry(a)) out.push_back({pack::entryName(a), pack::entrySize(a, 0), pack::entrySize(a, 1)});
    return out;
}

Bytes read(pack::Archive* a, const std::string& name, std::int64_t capacity) {
    Bytes out(static_cast<std::size_t>(std::max<std::int64_t>(capacity, 1)));
    const std::int64_t n = pack::readEntry(a, name, out.data(), capacity);
    if (n < 0) return {0xFF, 0xFF, 0xFF};  // never the bytes of any entry below
    out.resize(static_cast<std::size_t>(n));
    return out;
}

const Bytes kHello = {'h', 'e', 'l', 'l', 'o'};

TEST(PackArchive, OneStoredEntryIsTheDocumentedBytes) {
    qvtest::TempFolder dir;
    build(dir.file("a.pack"), 9, {{"a.txt", kHello}});
    const Bytes expected = {0x32, 0x7A, 0x6C, 0x70, 5, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0,
                            5, 0, 0x61, 0x2E, 0x74, 0x78, 0x74, 0x68, 0x65, 0x6C, 0x6C, 0x6F};
    EXPECT_EQ(readFile(dir.file("a.pack")), expected);
}

TEST(PackArchive, EntriesThatDoNotShrinkAreStored) {
    qvtest::TempFolder dir;
    std::vector<Entry> entries;
    for (std::size_t n = 0; n <= 29; ++n) entries.push_back({"a" + std::to_string(n), Bytes(n, 0x61)});
    entries.push_back({"forty", Bytes(40, 0x61)});
    entries.push_back({"noise", qvtest::packdata::noise(4000, 3)});
    build(dir.file("s.pack"), 0, entries);
    Opened a(dir.file("s.pack"));
    const auto listed = listAll(a.archive);
    ASSERT_EQ(listed.size(), entries.size());
    for (std::size_t n = 0; n <= 28; ++n) EXPECT_EQ(listed[n].stored, listed[n].unpacked) << listed[n].name;
    EXPECT_EQ(listed[29].stored, 28);
    EXPECT_EQ(listed[30].stored, 28);
    EXPECT_EQ(listed[31].stored, 4000);
    // The 40-byte entry's data is the documented stream.
    Bytes stream = {0x31, 0x7A, 0x6C, 0x62, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x20, 0, 0, 0, 0, 0, 0,
                    0x61, 0xC0, 0xAE, 0x00};
    const Bytes file = readFile(dir.file("s.pack"));
    EXPECT_NE(std::search(file.begin(), file.end(), stream.begin(), stream.end()), file.end());
    for (const Entry& e : entries) EXPECT_EQ(read(a.archive, e.name, 64000), e.bytes) << e.name;
}

TEST(PackArchive, RoundTripsEveryKindOfEntryAtSeveralLevels) {
    qvtest::TempFolder dir;
    std::vector<Entry> entries;
    for (auto& [name, bytes] : qvtest::packdata::corpus()) entries.push_back({name, std::move(bytes)});
    for (const int level : {0, 4, 9}) {
        const std::string path = dir.file("r" + std::to_string(level) + ".pack");
        build(path, level, entries);
        Opened a(path);
        ASSERT_NE(a.archive, nullptr);
        EXPECT_TRUE(pack::indexIsWhole(a.archive));
        for (const Entry& e : entries) {
            EXPECT_EQ(read(a.archive, e.name, static_cast<std::int64_t>(e.bytes.size())), e.bytes) << e.name;
            Bytes loaded;
            EXPECT_EQ(pack::loadEntry(a.archive, e.name, loaded), static_cast<std::int64_t>(e.bytes.size()));
            EXPECT_EQ(loaded, e.bytes) << e.name;
        }
    }
    // The same entries at the same level make the same bytes.
    build(dir.file("again.pack"), 9, entries);
    EXPECT_EQ(readFile(dir.file("again.pack")), readFile(dir.file("r9.pack")));
}

TEST(PackArchive, LookupIsExactAndTheFirstDuplicateWins) {
    qvtest::TempFolder dir;
    build(dir.file("n.pack"), 9,
          {{"logo.png", kHello}, {"dup", {1}}, {"dup", {2, 2}}, {"dir/x", {3}}, {"Ünïcödé", {4}}, {"", {5}}});
    Opened a(dir.file("n.pack"));
    EXPECT_EQ(read(a.archive, "logo.png", 5), kHello);
    for (const char* missing : {"Logo.png", "LOGO.PNG", "logo.png ", "logo", "x", "dir/", "/dir/x", "dup\n"}) {
        EXPECT_EQ(read(a.archive, missing, 100), Bytes({0xFF, 0xFF, 0xFF})) << missing;
    }
    EXPECT_EQ(read(a.archive, "dup", 100), Bytes({1}));
    EXPECT_EQ(read(a.archive, "dir/x", 100), Bytes({3}));
    EXPECT_EQ(read(a.archive, "Ünïcödé", 100), Bytes({4}));
    // The later duplicate is reachable through the listing: an empty name reads the current entry.
    ASSERT_TRUE(pack::beginListing(a.archive));
    EXPECT_EQ(read(a.archive, "", 100), Bytes({0xFF, 0xFF, 0xFF}));  // no current entry yet
    std::vector<Bytes> viaListing;
    while (pack::nextEntry(a.archive)) viaListing.push_back(read(a.archive, "", 100));
    EXPECT_EQ(viaListing, (std::vector<Bytes>{kHello, {1}, {2, 2}, {3}, {4}, {5}}));
}

TEST(PackArchive, ListingReportsNothingOutsideTheEntries) {
    qvtest::TempFolder dir;
    build(dir.file("l.pack"), 9, {{"one", kHello}, {"two", Bytes(5000, 'z')}});
    Opened a(dir.file("l.pack"));
    auto expectNoCurrent = [&](const char* when) {
        EXPECT_EQ(pack::entryName(a.archive), "") << when;
        EXPECT_EQ(pack::entryKind(a.archive), -1) << when;
        EXPECT_EQ(pack::entrySize(a.archive, 0), -1) << when;
        EXPECT_EQ(pack::entrySize(a.archive, 1), -1) << when;
    };
    expectNoCurrent("before the listing");
    ASSERT_TRUE(pack::beginListing(a.archive));
    expectNoCurrent("before the first entry");
    ASSERT_TRUE(pack::nextEntry(a.archive));
    EXPECT_EQ(pack::entryKind(a.archive), 0);
    ASSERT_TRUE(pack::nextEntry(a.archive));
    EXPECT_EQ(pack::entryName(a.archive), "two");
    EXPECT_EQ(pack::entrySize(a.archive, 0), 5000);
    EXPECT_LT(pack::entrySize(a.archive, 1), 100);
    EXPECT_FALSE(pack::nextEntry(a.archive));
    expectNoCurrent("after the last entry");
    EXPECT_FALSE(pack::nextEntry(a.archive));
    // A new listing starts again from the top.
    ASSERT_TRUE(pack::beginListing(a.archive));
    ASSERT_TRUE(pack::nextEntry(a.archive));
    EXPECT_EQ(pack::entryName(a.archive), "one");

    EXPECT_FALSE(pack::beginListing(nullptr));
    EXPECT_FALSE(pack::nextEntry(nullptr));
    EXPECT_EQ(pack::entryKind(nullptr), -1);
    EXPECT_EQ(pack::entrySize(nullptr, 1), -1);
}

TEST(PackArchive, VersionOneTwinReadsTheSame) {
    qvtest::TempFolder dir;
    std::vector<Entry> entries = {{"a.txt", kHello},
                                  {"text", qvtest::packdata::textLike(30000, 5)},
                                  {"empty", {}},
                                  {"pixels", qvtest::packdata::pixelLike(9000, 6)}};
    build(dir.file("v2.pack"), 0, entries);
    const Bytes v1 = qvtest::packdata::toVersion1(readFile(dir.file("v2.pack")));
    ASSERT_EQ(v1.size(), readFile(dir.file("v2.pack")).size() + 6 * entries.size());
    writeFile(dir.file("v1.pack"), v1);
    Opened a1(dir.file("v1.pack"));
    Opened a2(dir.file("v2.pack"));
    ASSERT_NE(a1.archive, nullptr);
    EXPECT_EQ(listAll(a1.archive), listAll(a2.archive));
    EXPECT_TRUE(pack::indexIsWhole(a1.archive));
    for (const Entry& e : entries) EXPECT_EQ(read(a1.archive, e.name, 40000), e.bytes) << e.name;
}

TEST(PackArchive, ReadRefusesMissingBuffersAndShortCapacities) {
    qvtest::TempFolder dir;
    const Bytes text = qvtest::packdata::textLike(6000, 7);
    build(dir.file("c.pack"), 9, {{"stored", kHello}, {"packed", text}, {"empty", {}}});
    Opened a(dir.file("c.pack"));
    for (const auto& [name, size] : {std::pair<std::string, std::int64_t>{"stored", 5}, {"packed", 6000}}) {
        Bytes buffer(static_cast<std::size_t>(size), 0xEE);
        EXPECT_EQ(pack::readEntry(a.archive, name, buffer.data(), size - 1), -1) << name;
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }))
            << name << ": buffer touched";
        EXPECT_EQ(pack::readEntry(a.archive, name, nullptr, 1 << 20), -1) << name;
        EXPECT_EQ(pack::readEntry(a.archive, name, buffer.data(), -1), -1) << name;
        // And the archive is still good for the next read.
        EXPECT_EQ(pack::readEntry(a.archive, name, buffer.data(), size), size) << name;
    }
    std::uint8_t one = 0;
    EXPECT_EQ(pack::readEntry(a.archive, "empty", &one, 0), 0);
    EXPECT_EQ(pack::readEntry(nullptr, "stored", &one, 1), -1);
}

TEST(PackArchive, OpenRefusesWhatIsNotAnArchive) {
    qvtest::TempFolder dir;
    writeFile(dir.file("short"), {0x32, 0x7A, 0x6C});
    writeFile(dir.file("wrong"), {0x33, 0x7A, 0x6C, 0x70, 0, 0});
    writeFile(dir.file("stream"), {0x31, 0x7A, 0x6C, 0x62});
    writeFile(dir.file("empty"), {});
    std::filesystem::create_directory(dir.file("folder"));
    for (const char* name : {"missing", "short", "wrong", "stream", "empty", "folder"}) {
        pack::Archive* a = pack::open(dir.file(name));
        EXPECT_EQ(a, nullptr) << name;
        pack::close(a);
    }
}

TEST(PackArchive, MagicAloneIsAnEmptyArchive) {
    qvtest::TempFolder dir;
    for (const Bytes& magic : {Bytes{0x32, 0x7A, 0x6C, 0x70}, Bytes{0x31, 0x7A, 0x6C, 0x70}}) {
        writeFile(dir.file("m.pack"), magic);
        Opened a(dir.file("m.pack"));
        ASSERT_NE(a.archive, nullptr);
        EXPECT_TRUE(listAll(a.archive).empty());
        EXPECT_TRUE(pack::indexIsWhole(a.archive));
        std::uint8_t buffer[8];
        EXPECT_EQ(pack::readEntry(a.archive, "a.txt", buffer, 8), -1);
        EXPECT_EQ(pack::readEntry(a.archive, "", buffer, 8), -1);
    }
}

TEST(PackArchive, DamagedIndexKeepsTheEntriesBeforeIt) {
    qvtest::TempFolder dir;
    const Bytes text = qvtest::packdata::textLike(20000, 8);
    build(dir.file("good.pack"), 0, {{"a.txt", kHello}, {"text", text}});
    const Bytes good = readFile(dir.file("good.pack"));
    auto withTail = [&](const Bytes& tail) {
        Bytes b = good;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    // Read as unsigned, this length would name a whole entry of 32,769 bytes of 'x' and one data byte.
    Bytes signBit = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x80};
    signBit.resize(signBit.size() + 32769, 'x');
    signBit.push_back(0);
    struct Case {
        const char* what;
        Bytes file;
        std::size_t listed;  // the good two, and the damaged one when its header was whole
    };
    const Case cases[] = {
        {"a partial header", withTail({9, 0, 0, 0, 0, 0, 0, 0, 9, 0}), 2},
        {"a name length with the sign bit set", withTail(signBit), 2},
        {"a name cut off", withTail({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 10, 0, 'x', 'y'}), 2},
        {"data cut off", withTail({7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'z', 1, 2, 3}), 3},
        {"a stored size beyond any file",
         withTail({1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 'w', 0}), 3},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("d.pack"), c.file);
        Opened a(dir.file("d.pack"));
        ASSERT_NE(a.archive, nullptr) << c.what;
        EXPECT_FALSE(pack::indexIsWhole(a.archive)) << c.what;
        EXPECT_EQ(listAll(a.archive).size(), c.listed) << c.what;
        EXPECT_EQ(read(a.archive, "a.txt", 100), kHello) << c.what;
        EXPECT_EQ(read(a.archive, "text", 20000), text) << c.what;
        for (const char* damaged : {"x", "z", "w"}) {
            EXPECT_EQ(read(a.archive, damaged, 100), Bytes({0xFF, 0xFF, 0xFF})) << c.what;
            Bytes loaded;
            EXPECT_EQ(pack::loadEntry(a.archive, damaged, loaded), -1) << c.what;
        }
    }
}

// Zero-filled damage (a disk block lost, a file cut and padded) reads as headers of empty,
// nameless entries. The walk stops at the first of them, and a run of tiny entries that could be
// real stops at the entry limit: either way the index costs time in proportion to the file, and the
// reads before the damage still work. (Listing 8 MB of zeros took a minute when every such header
// was an entry and the list grew 64 entries at a time.)
TEST(PackArchive, ZeroFilledAndEndlessIndexesStopEarly) {
    qvtest::TempFolder dir;
    build(dir.file("good.pack"), 0, {{"a.txt", kHello}});
    const Bytes good = readFile(dir.file("good.pack"));
    Bytes zeros = good;
    zeros.resize(zeros.size() + (8u << 20), 0);
    writeFile(dir.file("zeros.pack"), zeros);
    {
        Opened a(dir.file("zeros.pack"));
        ASSERT_NE(a.archive, nullptr);
        EXPECT_EQ(listAll(a.archive), (std::vector<Listed>{{"a.txt", 5, 5}}));
        EXPECT_FALSE(pack::indexIsWhole(a.archive));
        EXPECT_EQ(read(a.archive, "a.txt", 5), kHello);
    }
    // Only the magic and zeros: no entry at all.
    Bytes onlyZeros = {0x32, 0x7A, 0x6C, 0x70};
    onlyZeros.resize(onlyZeros.size() + (1u << 20), 0);
    writeFile(dir.file("only-zeros.pack"), onlyZeros);
    {
        Opened a(dir.file("only-zeros.pack"));
        ASSERT_NE(a.archive, nullptr);
        EXPECT_TRUE(listAll(a.archive).empty());
        EXPECT_FALSE(pack::indexIsWhole(a.archive));
    }
    // A compressed entry shorter than a stream's own header cannot be one either.
    Bytes shortStream = good;
    const Bytes bad = {9, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'q', 1, 2, 3};
    shortStream.insert(shortStream.end(), bad.begin(), bad.end());
    writeFile(dir.file("short.pack"), shortStream);
    {
        Opened a(dir.file("short.pack"));
        EXPECT_EQ(listAll(a.archive).size(), 1u);
    }
    // 100,000 well-formed empty entries, one-letter names each: the index takes the first 65,536.
    Bytes many = {0x32, 0x7A, 0x6C, 0x70};
    const Bytes tiny = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'e'};
    for (int i = 0; i < 100000; ++i) many.insert(many.end(), tiny.begin(), tiny.end());
    writeFile(dir.file("many.pack"), many);
    {
        Opened a(dir.file("many.pack"));
        ASSERT_NE(a.archive, nullptr);
        EXPECT_EQ(listAll(a.archive).size(), 65536u);
        EXPECT_FALSE(pack::indexIsWhole(a.archive));
        Bytes one(1);
        EXPECT_EQ(pack::readEntry(a.archive, "e", one.data(), 1), 0);  // the first, empty
    }
}

TEST(PackArchive, LoadEntryProvesSizesBeforeAllocating) {
    // Headers that claim far more than the file holds, or a tiny stream that would really unpack to
    // gigabytes: loadEntry must refuse them without first allocating what they claim (which would
    // throw, or take the machine's memory).
    qvtest::TempFolder dir;
    const Bytes text = qvtest::packdata::textLike(5000, 9);
    build(dir.file("t.pack"), 9, {{"text", text}});
    Bytes file = readFile(dir.file("t.pack"));
    const std::size_t header = 4;
    const std::size_t stream = header + 18 + 4;
    auto set64 = [](Bytes& b, std::size_t at, std::uint64_t v) {
        for (int i = 0; i < 8; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    Bytes bigEntry = file;
    set64(bigEntry, header, std::uint64_t{1} << 46);  // the entry claims 64 TiB unpacked
    set64(bigEntry, stream + 8, std::uint64_t{1} << 46);  // and so does its stream
    Bytes bigStored = file;
    set64(bigStored, header, std::uint64_t{1} << 46);  // stored entry: sizes equal, both huge
    set64(bigStored, header + 8, std::uint64_t{1} << 46);
    // A stream of a few bytes that truly decodes to 2 GiB: one match of offset 1 after the first byte.
    Bytes bomb = file;
    {
        constexpr std::uint64_t kClaim = std::uint64_t{1} << 31;
        std::vector<int> bits = {1};
        auto gamma = [&](std::uint64_t v) {
            std::uint64_t m = 1;
            while (m * 2 <= v / 2) m *= 2;
            bits.push_back((v & m) != 0);
            for (; m > 1; m /= 2) {
                bits.push_back(1);
                bits.push_back((v & (m / 2)) != 0);
            }
            bits.push_back(0);
        };
        gamma(kClaim - 1 - 2);
        gamma(2);
        Bytes block = {'a'};
        for (std::size_t t = 0; t < bits.size(); t += 16) {
            unsigned tag = 0;
            for (std::size_t i = 0; i < 16; ++i) tag = tag * 2 + (t + i < bits.size() ? bits[t + i] : 0);
            block.push_back(static_cast<std::uint8_t>(tag));
            block.push_back(static_cast<std::uint8_t>(tag >> 8));
        }
        block.push_back(0);
        bomb.resize(stream + 24);
        bomb.insert(bomb.end(), block.begin(), block.end());
        set64(bomb, header, kClaim);
        set64(bomb, header + 8, 24 + block.size());
        set64(bomb, stream + 8, kClaim);
        set64(bomb, stream + 16, kClaim);
        EXPECT_EQ(qv::pack::checkStream(bomb.data() + stream, 24 + block.size()), static_cast<std::int64_t>(kClaim));
    }
    for (const Bytes& damaged : {bigEntry, bigStored, bomb}) {
        writeFile(dir.file("big.pack"), damaged);
        Opened a(dir.file("big.pack"));
        Bytes loaded;
        EXPECT_EQ(pack::loadEntry(a.archive, "text", loaded), -1);
        EXPECT_TRUE(loaded.size() < (1u << 20));
        EXPECT_EQ(pack::extractEntry(a.archive, "text", dir.file("out")), -1);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    }
}

// Where each entry of a well-formed "2zlp" archive ends in the file.
std::vector<std::size_t> entryEnds(const Bytes& file) {
    std::vector<std::size_t> ends;
    std::size_t pos = 4;
    while (pos + 18 <= file.size()) {
        pos += 18 + (file[pos + 16] | (file[pos + 17] << 8)) + qvtest::packdata::load64(&file[pos + 8]);
        ends.push_back(pos);
    }
    return ends;
}

// The entry's view as bytes, or {FF FF FF} when there is none.
Bytes viewed(pack::Archive* archive, const std::string& name) {
    qv::files::FileBytes view;
    if (pack::viewEntry(archive, name, 1 << 20, view) < 0) return {0xFF, 0xFF, 0xFF};
    return Bytes(view.data(), view.data() + view.size());
}

TEST(PackArchive, CutAndFlippedArchivesNeverCrash) {
    // Runs under the sanitizers, with buffers exactly as large as the entries.
    qvtest::TempFolder dir;
    const std::vector<Entry> entries = {{"a.txt", kHello},
                                        {"text", qvtest::packdata::textLike(1500, 10)},
                                        {"mixed", qvtest::packdata::mixed(1200, 11)}};
    build(dir.file("f.pack"), 0, entries);
    const Bytes good = readFile(dir.file("f.pack"));
    const std::vector<std::size_t> ends = entryEnds(good);
    ASSERT_EQ(ends.size(), entries.size());
    ASSERT_EQ(ends.back(), good.size());
    const std::string path = dir.file("x.pack");

    // A cut archive: the entries wholly before the cut read as they were, the rest fail.
    for (std::size_t cut = 4; cut < good.size(); ++cut) {
        writeFile(path, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        Opened a(path);
        ASSERT_NE(a.archive, nullptr);
        EXPECT_EQ(pack::indexIsWhole(a.archive), cut == 4 || cut == ends[0] || cut == ends[1]) << "cut at " << cut;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Bytes got = read(a.archive, entries[i].name, static_cast<std::int64_t>(entries[i].bytes.size()));
            ASSERT_EQ(got, cut >= ends[i] ? entries[i].bytes : Bytes({0xFF, 0xFF, 0xFF}))
                << entries[i].name << ", cut at " << cut;
            ASSERT_EQ(viewed(a.archive, entries[i].name), got) << entries[i].name << ", cut at " << cut;
        }
    }

    // Flipped bits: reads may give other bytes (a flip in stored data goes unseen), but never more
    // than the buffer holds, and loading an entry agrees with reading it.
    for (std::size_t bit = 32; bit < good.size() * 8; ++bit) {
        Bytes damaged = good;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        writeFile(path, damaged);
        Opened a(path);
        ASSERT_NE(a.archive, nullptr);
        for (const Entry& e : entries) {
            const auto size = static_cast<std::int64_t>(e.bytes.size());
            Bytes exact(e.bytes.size());
            const std::int64_t n = pack::readEntry(a.archive, e.name, exact.data(), size);
            ASSERT_LE(n, size) << "bit " << bit;
            Bytes loaded;
            const std::int64_t m = pack::loadEntry(a.archive, e.name, loaded);
            if (n >= 0) {
                ASSERT_EQ(m, n) << "bit " << bit;
                ASSERT_EQ(loaded, exact) << "bit " << bit;
            }
            if (m >= 0 && m <= size) {
                ASSERT_EQ(n, m) << "bit " << bit;
            }
            ASSERT_EQ(viewed(a.archive, e.name), m >= 0 ? loaded : Bytes({0xFF, 0xFF, 0xFF})) << "bit " << bit;
        }
        // Every listed entry, by its place, as verifying an archive does.
        pack::beginListing(a.archive);
        while (pack::nextEntry(a.archive)) {
            Bytes loaded;
            pack::loadEntry(a.archive, "", loaded);
        }
    }
}

TEST(PackArchive, ExtractWritesExactlyTheEntry) {
    qvtest::TempFolder dir;
    const Bytes text = qvtest::packdata::textLike(70000, 12);
    build(dir.file("e.pack"), 9, {{"text", text}, {"empty", {}}});
    Opened a(dir.file("e.pack"));
    writeFile(dir.file("out"), Bytes(100000, 1));  // truncated, not merged
    EXPECT_EQ(pack::extractEntry(a.archive, "text", dir.file("out")), 70000);
    EXPECT_EQ(readFile(dir.file("out")), text);
    EXPECT_EQ(pack::extractEntry(a.archive, "empty", dir.file("none")), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("none")));
    EXPECT_EQ(pack::extractEntry(a.archive, "missing", dir.file("missing")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    EXPECT_EQ(pack::extractEntry(a.archive, "text", dir.file("no/such/folder/out")), -1);
}

TEST(PackArchive, CloseAllClosesEveryFile) {
    qvtest::TempFolder dir;
    build(dir.file("c.pack"), 9, {{"a.txt", kHello}});
    auto openFiles = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    const std::size_t before = openFiles();
    pack::Archive* a = pack::open(dir.file("c.pack"));
    pack::Archive* b = pack::open(dir.file("c.pack"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(openFiles(), before + 2);
    pack::close(static_cast<pack::Archive*>(nullptr));
    pack::close(pack::kAllArchives);
    EXPECT_EQ(openFiles(), before);
    pack::close(pack::kAllArchives);  // nothing left to close
    Opened again(dir.file("c.pack"));
    EXPECT_EQ(read(again.archive, "a.txt", 5), kHello);
}

TEST(PackBuilder, RefusesWhatItCannotWrite) {
    qvtest::TempFolder dir;
    EXPECT_EQ(pack::create(dir.file("no/such/folder/x.pack"), 9), nullptr);
    pack::Builder* b = pack::create(dir.file("b.pack"), 9);
    ASSERT_NE(b, nullptr);
    const std::string longest(32767, 'n');
    EXPECT_FALSE(pack::addEntry(b, kHello.data(), kHello.size(), longest + "n"));
    EXPECT_TRUE(pack::addEntry(b, kHello.data(), kHello.size(), longest));
    EXPECT_FALSE(pack::addFile(b, dir.file("missing"), "missing"));
    EXPECT_FALSE(pack::addFile(b, dir.path(), "a folder"));
    writeFile(dir.file("src"), qvtest::packdata::textLike(3000, 13));
    EXPECT_TRUE(pack::addFile(b, dir.file("src"), "src"));
    EXPECT_FALSE(pack::addEntry(nullptr, kHello.data(), 5, "x"));
    EXPECT_FALSE(pack::addEntry(b, nullptr, 5, "x"));
    EXPECT_FALSE(pack::addEntry(b, kHello.data(), 0, ""));  // all zeros: what damage looks like
    ASSERT_TRUE(pack::close(b));
    EXPECT_FALSE(pack::close(static_cast<pack::Builder*>(nullptr)));

    Opened a(dir.file("b.pack"));
    EXPECT_EQ(listAll(a.archive).size(), 2u);  // the refused entries left nothing behind
    EXPECT_TRUE(pack::indexIsWhole(a.archive));
    EXPECT_EQ(read(a.archive, longest, 5), kHello);
    EXPECT_EQ(read(a.archive, "src", 3000), qvtest::packdata::textLike(3000, 13));
}

}  // namespace
