/*
 * Checks the font writer and reader against each other: writeTrueType builds a file in memory from
 * five tiny glyphs, and readFontFile has to take it apart again. The first tests look at the
 * contents and at byte-for-byte repeatability. The later ones damage or shorten the good bytes and
 * expect a refusal, which leans on the table checksums tested last.
 */
#include <gtest/gtest.h>

#include "glyph_source.h"
#include "truetype_reader.h"
#include "truetype_writer.h"

namespace qv::fontgen {
namespace {

std::vector<PixelGlyph> smallSet() {
    std::vector<PixelGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(parseGlyphSources({{"small.glyphs",
                                    "glyph U+0020 adv=4\n"
                                    "glyph A\n.#.\n#.#\n###\n#.#\n"
                                    "glyph B\n##.\n###\n#.#\n##.\n"
                                    "glyph D\n##.\n#.#\n#.#\n##.\n"
                                    "glyph ő\n#.#\n...\n###\n###\n"}},
                                  glyphs, error))
        << error;
    return glyphs;
}

// Reads a big-endian 32-bit value, the byte order of TrueType files; at + 3 must lie inside the
// buffer. The casts come first because a plain byte would be shifted as a signed int.
std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

TEST(TrueType, WrittenFileReadsBack) {
    const std::vector<std::uint8_t> bytes = writeTrueType(smallSet(), FontDescription{});
    FontFile font;
    std::string error;
    ASSERT_TRUE(readFontFile(bytes, font, error)) << error;
    EXPECT_EQ(font.family, "Tessel Pixel HU");
    // The em is 16 squares high, so one square is 1024 / 16 = 64 units.
    EXPECT_EQ(font.unitsPerEm, 1024);
    EXPECT_EQ(font.numGlyphs, 6);  // .notdef and five

    std::vector<std::string> tags;
    for (const FontTable& t : font.tables) {
        tags.push_back(t.tag);
        EXPECT_EQ(t.offset % 4, 0u) << t.tag;
    }
    // The directory is in byte order of the tags, so capitals come before small letters.
    EXPECT_EQ(tags, (std::vector<std::string>{"EBDT", "EBLC", "OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp",
                                              "name", "post", "prep"}));

    // B, C (absent), D: a gap in the code points splits the segments; glyphs follow code point order
    const std::pair<char32_t, int> expected[] = {{U' ', 1}, {U'A', 2}, {U'B', 3}, {U'D', 4}, {U'ő', 5}};
    EXPECT_EQ(font.characterMap.size(), std::size(expected));
    for (const auto& [c, glyph] : expected) {
        ASSERT_TRUE(font.characterMap.count(c)) << static_cast<unsigned>(c);
        EXPECT_EQ(font.characterMap.at(c), glyph) << static_cast<unsigned>(c);
    }
    EXPECT_FALSE(font.characterMap.count(U'C'));
}

TEST(TrueType, SameGlyphsGiveTheSameBytesWithFixedDates) {
    const std::vector<std::uint8_t> a = writeTrueType(smallSet(), FontDescription{});
    const std::vector<std::uint8_t> b = writeTrueType(smallSet(), FontDescription{});
    EXPECT_EQ(a, b);
    FontFile font;
    std::string error;
    ASSERT_TRUE(readFontFile(a, font, error));
    for (const FontTable& t : font.tables) {
        if (t.tag != "head") continue;
        // In head the creation date starts at byte 20 and the modification date at byte 28, each a
        // 64-bit count of seconds since 1904, put together here from two words.
        const std::uint64_t created = (std::uint64_t(word(a, t.offset + 20)) << 32) | word(a, t.offset + 24);
        const std::uint64_t modified = (std::uint64_t(word(a, t.offset + 28)) << 32) | word(a, t.offset + 32);
        EXPECT_EQ(created, modified);
        EXPECT_GT(created, 3'000'000'000ull);  // a real date after 1999, not zero
    }
}

TEST(TrueType, DamageIsReportedNotTrusted) {
    const std::vector<std::uint8_t> good = writeTrueType(smallSet(), FontDescription{});
    FontFile font;
    std::string error;
    ASSERT_TRUE(readFontFile(good, font, error));
    std::size_t glyfAt = 0;
    for (const FontTable& t : font.tables)
        if (t.tag == "glyf") glyfAt = t.offset;

    std::vector<std::uint8_t> flipped = good;
    // Changes one bit in the lowest byte of the table's first word, so the sum moves by 0x40 and
    // nothing cancels it. The directory stays as it was, which leaves the checksum to fail.
    flipped[glyfAt + 3] ^= 0x40;
    EXPECT_FALSE(readFontFile(flipped, font, error));
    EXPECT_EQ(error, "glyf: checksum mismatch");

    // Half the file still holds the table directory, but a table listed there now ends beyond the
    // data.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    EXPECT_FALSE(readFontFile(truncated, font, error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;

    EXPECT_FALSE(readFontFile({}, font, error));
    std::vector<std::uint8_t> notAFont(64, 0x41);
    EXPECT_FALSE(readFontFile(notAFont, font, error));
}

TEST(TrueType, EveryDamagedByteAndLengthIsSurvived) {
    // Whatever the damage, reading answers without touching memory outside the buffer (run under
    // the sanitizers to see it) and never accepts a file whose checksums disagree.
    const std::vector<std::uint8_t> good = writeTrueType(smallSet(), FontDescription{});
    FontFile font;
    std::string error;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> bad = good;
        // Inverting a byte is sure to change it, whatever its value was.
        bad[i] ^= 0xFF;
        EXPECT_FALSE(readFontFile(bad, font, error)) << "byte " << i;
    }
    // 7 shares no factor with 4, so the cuts fall at every position within a 32-bit word.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(readFontFile(cut, font, error)) << "length " << n;
    }
}

TEST(TrueType, ChecksumPadsTheLastWordWithZeros) {
    const std::uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(tableChecksum(data, 4), 0x01020304u);
    // The lone fifth byte becomes the high byte of its word: 0x05 counts as 0x05000000.
    EXPECT_EQ(tableChecksum(data, 5), 0x01020304u + 0x05000000u);
    EXPECT_EQ(tableChecksum(data, 0), 0u);
}

}  // namespace
}  // namespace qv::fontgen
