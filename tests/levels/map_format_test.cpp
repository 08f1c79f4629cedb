// The byte layout of the index and map entries, and reading damaged entries.
#include <gtest/gtest.h>

#include <cstring>

#include "levels/map_format.h"
#include "map_fixtures.h"

namespace {

using namespace qv;

// Puts four bytes together with the lowest first, whatever the machine's own byte order: 4d 00 00
// 00 gives 77. An offset past the end makes at() throw, which fails the test instead of reading
// stray memory.
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(v);
}

std::int16_t i16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The bytes are joined as an int and the cast brings back the sign: f9 ff becomes 0xfff9,
    // which is -7.
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}

TEST(MapIndexBytes, OneMapOneTileIsLaidOutAtTheDocumentedOffsets) {
    MapIndex index;
    index.mapIds = {"L01"};
    index.tiles = {qvtest::tileEntry("167", true, true, 4, 9)};
    index.trailing = 77;
    std::vector<std::uint8_t> b = writeMapIndex(index);
    // One map id of 64 bytes, no groups, one tile of 587 bytes and no backgrounds: 1666 + 64 + 4 +
    // 4 + 587 + 4 + 4 = 2333. The sections follow directly on one another, so the offsets below
    // hold only for these counts.
    ASSERT_EQ(b.size(), 2333u);
    EXPECT_EQ(std::memcmp(b.data(), "INX0", 4), 0);
    EXPECT_EQ(i32At(b, 1662), 1);                     // map count
    EXPECT_EQ(readTextField(b.data(), b.size(), 1666, 32), "L01");
    EXPECT_EQ(i32At(b, 1730), 0);                     // group count
    EXPECT_EQ(i32At(b, 1734), 1);                     // tile count
    EXPECT_EQ(readTextField(b.data(), b.size(), 1738, 32), "167");
    EXPECT_EQ(b[1738 + 576], 1);                      // solid
    EXPECT_EQ(b[1738 + 577], 1);                      // blended
    EXPECT_EQ(b[1738 + 578], 4);                      // frames
    EXPECT_EQ(i32At(b, 1738 + 579), 9);               // delay
    EXPECT_EQ(i32At(b, 2325), 0);                     // background count
    EXPECT_EQ(i32At(b, 2329), 77);                    // trailing value
}

TEST(MapIndexBytes, EverySectionRoundTrips) {
    MapIndex index;
    index.project.text1 = "Quarnvale";
    index.project.text4 = "Ünïcödé ✓";
    // Too large for 32 bits, so a field cut to four bytes would not give the same number back.
    index.project.value = -5'000'000'000LL;
    index.project.tileWidth = 24;
    index.project.tileHeight = 32;
    index.project.flag2 = -3;
    index.mapIds = {"L01", "M", "GC"};
    index.groups = {"meadow", "items"};
    index.tiles = {qvtest::tileEntry("1", true), qvtest::tileEntry("143", false, true, 4, 6)};
    index.tiles[1].text = "coin";
    index.backgrounds = {{"Sky", {{"far", 1, 2, 3}, {"near", -1, -2, -3}}}, {"Empty", {}}};
    std::vector<std::uint8_t> b = writeMapIndex(index);
    // 1666 bytes up to and including the map count, then 64 per map, 256 per group, 587 per tile,
    // and 65 per background plus 142 per image. The single 4s are the three later counts and the
    // trailing value; the sum is 3974.
    EXPECT_EQ(b.size(), 1666u + 3 * 64 + 4 + 2 * 256 + 4 + 2 * 587 + 4 + (65 + 2 * 142) + 65 + 4);

    MapIndex back;
    MapReadNotes notes;
    ASSERT_TRUE(readMapIndex(b.data(), b.size(), back, notes));
    EXPECT_TRUE(notes.lines.empty());
    EXPECT_EQ(back.project.text4, "Ünïcödé ✓");
    EXPECT_EQ(back.project.value, -5'000'000'000LL);
    EXPECT_EQ(back.project.tileHeight, 32);
    EXPECT_EQ(back.project.flag2, -3);
    EXPECT_EQ(back.mapIds, index.mapIds);
    EXPECT_EQ(back.groups, index.groups);
    ASSERT_EQ(back.tiles.size(), 2u);
    EXPECT_EQ(back.tiles[1].text, "coin");
    EXPECT_EQ(back.tiles[1].frameDelay, 6);
    ASSERT_EQ(back.backgrounds.size(), 2u);
    ASSERT_EQ(back.backgrounds[0].images.size(), 2u);
    EXPECT_EQ(back.backgrounds[0].images[1].name, "near");
    EXPECT_EQ(back.backgrounds[0].images[1].value3, -3);
    EXPECT_TRUE(back.backgrounds[1].images.empty());
}

TEST(MapIndexBytes, ATextThatFillsItsFieldHasNoRoomForAZeroAndALongerOneIsCut) {
    std::vector<std::uint8_t> b;
    writeTextField(b, 0, 4, "abcdefg");
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(readTextField(b.data(), b.size(), 0, 4), "abcd");
    // A character outside the basic plane takes two units and is never split.
    writeTextField(b, 0, 4, "abc😀");
    // Three units for abc and two for the emoji make five, one too many, so the whole character is
    // dropped. The unit left over has to be cleared, or the d of the earlier write would follow
    // abc.
    EXPECT_EQ(readTextField(b.data(), b.size(), 0, 4), "abc");
    writeTextField(b, 0, 4, "ab😀");
    EXPECT_EQ(readTextField(b.data(), b.size(), 0, 4), "ab😀");
}

TEST(MapEntryBytes, A199By17MapOfTwoLayersIs19866BytesWithColumnMajorCells) {
    MapEntry map = qvtest::emptyMap(199, 17, 2);
    qvtest::setCell(map, 0, 1, 0, 143);
    qvtest::setCell(map, 1, 198, 16, -7);
    map.creatureCount = 2;
    map.propertyText[0] = "1,2,3";
    map.tag = "tag";
    std::vector<std::uint8_t> b = writeMapEntry(map);
    // A header of 5796 bytes, then for each layer 269 bytes and 199 * 17 cells of two bytes: 5796
    // + 2 * (269 + 6766) = 19866.
    ASSERT_EQ(b.size(), 19866u);
    EXPECT_EQ(std::memcmp(b.data(), "MAP0", 4), 0);
    EXPECT_EQ(i32At(b, 580), 199);
    EXPECT_EQ(i32At(b, 584), 17);
    EXPECT_EQ(i32At(b, 596), 2);
    EXPECT_EQ(i32At(b, 608), 2);
    EXPECT_EQ(readTextField(b.data(), b.size(), 612, 512), "1,2,3");
    // Five property texts of 512 two-byte units start at 612, which puts the tag at 612 + 5 * 1024
    // = 5732.
    EXPECT_EQ(readTextField(b.data(), b.size(), 5732, 32), "tag");
    // Layer 0's cells start at 5796 + 269 = 6065. Column 1, row 0 is cell 17, so it lies 34 bytes
    // in, at 6099; stored row by row it would be at 6067.
    EXPECT_EQ(i16At(b, 6099), 143);
    EXPECT_EQ(i16At(b, 19866 - 2), -7);
}

TEST(MapEntryBytes, ReadingGivesBackTheHeaderAndCells) {
    MapEntry map = qvtest::emptyMap(5, 3, 2, "Name");
    qvtest::setCell(map, 0, 4, 2, 12);
    qvtest::setCell(map, 1, 0, 1, 28);
    map.propertyText[4] = "five";
    std::vector<std::uint8_t> b = writeMapEntry(map);
    MapEntry back;
    MapReadNotes notes;
    ASSERT_TRUE(readMapEntry(b.data(), b.size(), back, 2, 201, 19, notes));
    EXPECT_TRUE(notes.lines.empty());
    EXPECT_EQ(back.name, "Name");
    EXPECT_EQ(back.propertyText[4], "five");
    EXPECT_EQ(back.cellColumns, 5);
    EXPECT_EQ(back.cellRows, 3);
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[0].cells, map.layers[0].cells);
    EXPECT_EQ(back.layers[1].cells, map.layers[1].cells);
}

// Damaged map entries: each is read without touching a byte past the end or a cell past the
// limits, and the notes say what was left out.
struct DamagedMap {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool isMap;
    // The layers, columns and rows expected after clipping, not those the entry claims; they are
    // not checked when isMap is false.
    std::size_t layers;
    int columns, rows;
    bool noted;
};

std::vector<std::uint8_t> mapBytes(int w, int h, int layers) { return writeMapEntry(qvtest::emptyMap(w, h, layers)); }

// Plants a false size or count in a copy of the entry, lowest byte first. The unsigned cast lets
// negative values be shifted byte by byte: -5 goes in as fb ff ff ff.
std::vector<std::uint8_t> withInt(std::vector<std::uint8_t> b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> b, std::size_t size) {
    b.resize(size);
    return b;
}

TEST(MapEntryBytes, DamagedEntriesAreClippedOrRefusedAndNoted) {
    // A header cut at 590 keeps the width at 580 and the height at 584 but loses the layer count
    // at 596, so the result is 10 x 10 with no layers. With the full header present, both layers
    // are expected even if their cells are gone. Negative sizes count as zero: -5 columns give 0,
    // and -1 layers give none.
    std::vector<DamagedMap> cases = {
        {"empty", {}, false, 0, 0, 0, false},
        {"wrong magic", cut(mapBytes(2, 2, 1), 3), false, 0, 0, 0, false},
        {"header only", cut(mapBytes(10, 10, 2), 5796), true, 2, 10, 10, true},
        {"cut inside the cells", cut(mapBytes(10, 10, 2), 5796 + 269 + 50), true, 2, 10, 10, true},
        {"cut inside the header", cut(mapBytes(10, 10, 2), 590), true, 0, 10, 10, false},
        {"too wide", mapBytes(250, 10, 1), true, 1, 201, 10, true},
        {"too tall", mapBytes(10, 40, 1), true, 1, 10, 19, true},
        {"three layers", mapBytes(4, 4, 3), true, 2, 4, 4, true},
        {"huge width claim", withInt(mapBytes(4, 4, 2), 580, 0x7fffffff), true, 2, 201, 4, true},
        {"huge layer claim", withInt(mapBytes(4, 4, 2), 596, 0x7fffffff), true, 2, 4, 4, true},
        {"negative sizes", withInt(withInt(mapBytes(4, 4, 2), 580, -5), 596, -1), true, 0, 0, 4, false},
    };
    for (const DamagedMap& c : cases) {
        SCOPED_TRACE(c.what);
        MapEntry out;
        MapReadNotes notes;
        bool read = readMapEntry(c.bytes.data(), c.bytes.size(), out, 2, 201, 19, notes);
        EXPECT_EQ(read, c.isMap);
        if (!read) continue;
        EXPECT_EQ(out.layers.size(), c.layers);
        EXPECT_EQ(out.cellColumns, c.columns);
        EXPECT_EQ(out.cellRows, c.rows);
        // Even where the bytes ran out, a layer must hold columns * rows cells, so that indexing
        // by column and row stays inside it.
        for (const MapLayerEntry& l : out.layers)
            EXPECT_EQ(l.cells.size(), static_cast<std::size_t>(c.columns) * static_cast<std::size_t>(c.rows));
        EXPECT_EQ(!notes.lines.empty(), c.noted);
    }
}

TEST(MapEntryBytes, AClippedMapKeepsTheCellsOfTheColumnsItReads) {
    MapEntry wide = qvtest::emptyMap(210, 20, 1);
    qvtest::setCell(wide, 0, 200, 18, 5);  // the last cell inside the limits
    qvtest::setCell(wide, 0, 200, 19, 6);  // the row beyond them
    qvtest::setCell(wide, 0, 205, 0, 7);
    std::vector<std::uint8_t> b = writeMapEntry(wide);
    MapEntry out;
    MapReadNotes notes;
    ASSERT_TRUE(readMapEntry(b.data(), b.size(), out, 2, 201, 19, notes));
    ASSERT_EQ(out.cellRows, 19);
    // The stride changes on the way in. The entry holds 20 cells per column, so this cell is
    // number 200 * 20 + 18 = 4018 there, but 200 * 19 + 18 = 3818 once the rows are clipped to 19.
    EXPECT_EQ(out.layers[0].cells[200 * 19 + 18], 5);
    EXPECT_EQ(std::count(out.layers[0].cells.begin(), out.layers[0].cells.end(), 6), 0);
    EXPECT_EQ(std::count(out.layers[0].cells.begin(), out.layers[0].cells.end(), 7), 0);
}

TEST(MapIndexBytes, DamagedCountsStopAtTheEndOfTheBytes) {
    MapIndex index;
    index.mapIds = {"A", "B"};
    index.tiles = {qvtest::tileEntry("1")};
    std::vector<std::uint8_t> whole = writeMapIndex(index);
    // The whole entry is 2397 bytes. The cuts fall after the magic, right after the map count,
    // inside the first map id (1666 to 1730), inside the tile count at 1798 and near the end of
    // the tile record.
    for (std::size_t size : {std::size_t{4}, std::size_t{1666}, std::size_t{1700}, std::size_t{1800}, whole.size() - 10}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> b(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        MapIndex out;
        MapReadNotes notes;
        EXPECT_TRUE(readMapIndex(b.data(), b.size(), out, notes));
        EXPECT_LE(out.mapIds.size(), 2u);
    }
    std::vector<std::uint8_t> b = withInt(whole, 1662, 0x7fffffff);  // a map count far beyond the bytes
    MapIndex out;
    MapReadNotes notes;
    EXPECT_TRUE(readMapIndex(b.data(), b.size(), out, notes));
    EXPECT_FALSE(notes.lines.empty());
    // Four bytes were enough to be taken as an index in the loop above; three cannot hold the
    // magic.
    EXPECT_FALSE(readMapIndex(b.data(), 3, out, notes));
}

}  // namespace

namespace {

// Entries damaged at random (fixed seed): every read stays inside the bytes it is given (the
// sanitizer build checks that) and inside the limits it is asked for.
TEST(MapEntryBytes, RandomDamageStaysInsideTheBytesAndTheLimits) {
    qv::MapEntry map = qvtest::emptyMap(30, 17, 2);
    map.propertyText[0] = "2,1,3,4,5,6";
    const std::vector<std::uint8_t> goodMap = qv::writeMapEntry(map);
    qv::MapIndex index;
    index.mapIds = {"L01", "M"};
    index.groups = {"g"};
    index.tiles = {qvtest::tileEntry("1"), qvtest::tileEntry("2")};
    index.backgrounds = {{"Sky", {{"a", 1, 2, 3}}}};
    const std::vector<std::uint8_t> goodIndex = qv::writeMapIndex(index);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The arithmetic wraps at 32 bits. The low bits of such a sequence repeat quickly, the
        // lowest simply alternating, so they are shifted away before remainders are taken.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 400; ++round) {
        for (const std::vector<std::uint8_t>* good : {&goodMap, &goodIndex}) {
            std::vector<std::uint8_t> b = *good;
            // The new length runs from 4 to three bytes more than the original, so an entry may be
            // cut short, left whole or padded with zeros.
            b.resize(4 + next() % b.size());
            for (int k = 0; k < 8; ++k) {
                // Counts and sizes are where damage hurts: aim at them as often as at anything.
                std::size_t at = next() % 2 ? 580 + next() % 32 : next() % b.size();
                if (good == &goodIndex && next() % 2) at = 1662 + next() % 700;
                if (at < b.size()) b[at] = static_cast<std::uint8_t>(next());
            }
            std::vector<std::uint8_t> exact(b.begin(), b.end());  // no slack after the last byte
            qv::MapReadNotes notes;
            if (good == &goodMap) {
                qv::MapEntry out;
                if (!qv::readMapEntry(exact.data(), exact.size(), out, 2, 201, 19, notes)) continue;
                ASSERT_LE(out.layers.size(), 2u);
                ASSERT_LE(out.cellColumns, 201);
                ASSERT_LE(out.cellRows, 19);
            } else {
                qv::MapIndex outIndex;
                qv::readMapIndex(exact.data(), exact.size(), outIndex, notes);
                // A map id takes 64 bytes, so however large the claimed count, there can be no
                // more ids than the bytes have room for.
                ASSERT_LE(outIndex.mapIds.size(), exact.size() / 64);
            }
        }
    }
}

}  // namespace
