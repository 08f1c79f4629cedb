/*
 * Tests how glyphs drawn on the 16 px grid are redrawn at other sizes, smaller ones through
 * reduceGlyph and larger ones through growGlyph. Several tests parse a glyph from inline text,
 * rescale it and compare the result with expected ink or measures. smallRowEdge is the common
 * yardstick: it maps a grid line to a pixel line, and glyph tops and bottoms are held against it.
 * One test uses the real glyph sources, where rounding could make two accented letters look alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "glyph_source.h"
#include "small_sizes.h"

namespace qv::fontgen {
namespace {

PixelGlyph glyphOf(const std::string& text) {
    std::vector<PixelGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(parseGlyphSources({{"t.glyphs", text}}, glyphs, error)) << error;
    return glyphs.empty() ? PixelGlyph{} : glyphs.front();
}

// Row 0 is the top one. The ink is stored row by row, width entries each, so row r, column x sits
// at r * width + x.
std::vector<std::string> rowsOf(const SmallGlyph& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < g.height; ++r) {
        std::string row;
        for (int x = 0; x < g.width; ++x) row += g.ink[static_cast<std::size_t>(r * g.width + x)] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(SmallSizes, BandEdgesKeepTheBaselineAndShrinkEachBandInProportion) {
    // at 10 px: descender 1 row (rounded towards the baseline), x-height 4, ascender 2, accents 2
    EXPECT_EQ(smallRowEdge(-3, 10), -1);
    EXPECT_EQ(smallRowEdge(-3, 12), -2);
    EXPECT_EQ(smallRowEdge(0, 10), 0);
    EXPECT_EQ(smallRowEdge(6, 10), 4);
    EXPECT_EQ(smallRowEdge(9, 10), 6);
    EXPECT_EQ(smallRowEdge(13, 10), 8);
    // An edge may not fall as y rises, or a band would get a negative number of rows.
    for (int ppem = 8; ppem < 16; ++ppem)
        for (int y = -4; y < 14; ++y) EXPECT_LE(smallRowEdge(y, ppem), smallRowEdge(y + 1, ppem)) << ppem << " " << y;
    EXPECT_EQ(smallRowEdge(9, 16), 9);  // no change at the grid's own size
}

TEST(SmallSizes, RepeatedRowsAndColumnsGoFirstSoBarsAndGapsSurvive) {
    const PixelGlyph e = glyphOf("glyph E\n#####\n#....\n#....\n#....\n####.\n#....\n#....\n#....\n#####\n");
    const SmallGlyph small = reduceGlyph(e, 10);
    EXPECT_EQ(rowsOf(small), (std::vector<std::string>{"###", "#..", "#..", "##.", "#..", "###"}));
    EXPECT_EQ(small.top, 6);
    EXPECT_EQ(small.advance, 4);  // the one blank column stays
}

TEST(SmallSizes, StemsAreNeverMergedIntoEachOther) {
    const PixelGlyph m = glyphOf("glyph m\n##.#.\n#.#.#\n#.#.#\n#.#.#\n#.#.#\n#.#.#\n");
    for (int ppem = 8; ppem < 16; ++ppem) {
        const SmallGlyph small = reduceGlyph(m, ppem);
        ASSERT_GT(small.height, 0);
        const std::string bottom = rowsOf(small).back();
        EXPECT_EQ(std::count(bottom.begin(), bottom.end(), '#'), 3) << ppem << ": " << bottom;
        // Three stems and the two gaps between them need 5 columns, although proportion alone
        // would give 2.5 at 8 px.
        EXPECT_EQ(small.width, 5) << ppem;
    }
}

TEST(SmallSizes, EmptyGlyphsKeepAnAdvance) {
    const SmallGlyph space = reduceGlyph(glyphOf("glyph U+0020 adv=4\n"), 10);
    EXPECT_EQ(space.width, 0);
    // 4 * 10 / 16 is 2.5 and has to come out as 3; in the next check 0.5 has to come out as 1, so
    // a thin space keeps some width.
    EXPECT_EQ(space.advance, 3);
    EXPECT_EQ(reduceGlyph(glyphOf("glyph U+200A adv=1\n"), 8).advance, 1);
}

// With the real glyphs: every bitmap stays inside its strike's line, and letters the language
// files tell apart only by their marks stay apart at every small size.
TEST(SmallSizes, ShippedLettersStayInsideTheLineAndDistinct) {
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/content/font")) {
        if (entry.path().extension() != ".glyphs") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().string(), std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    std::vector<PixelGlyph> glyphs;
    std::string error;
    ASSERT_TRUE(parseGlyphSources(files, glyphs, error)) << error;
    std::map<char32_t, const PixelGlyph*> byCode;
    // The map points into glyphs, so that vector must not grow or be reassigned from here on.
    for (const PixelGlyph& g : glyphs) byCode[g.codePoint] = &g;

    const std::u32string groups[] = {
        U"oóòôöõőø", U"OÓÒÔÖÕŐØ", U"uúùûüűů", U"UÚÙÛÜŰŮ", U"aáàâäãåą", U"AÁÀÂÄÃÅĄ", U"eéèêëęě", U"EÉÈÊËĘĚ",
        U"cćčç", U"CĆČÇ", U"sśšş", U"SŚŠŞ", U"zźżž", U"ZŹŻŽ", U"nńňñ", U"NŃŇÑ", U"lł", U"LŁ", U"iíìîï", U"rřŕ",
        U"gğ", U"yý",
    };
    for (int ppem = 8; ppem < 16; ++ppem) {
        for (const PixelGlyph& g : glyphs) {
            const SmallGlyph s = reduceGlyph(g, ppem);
            EXPECT_LE(s.top, smallRowEdge(13, ppem)) << ppem;
            EXPECT_GE(s.top - s.height, smallRowEdge(-3, ppem)) << ppem;
        }
        for (const std::u32string& group : groups) {
            std::map<std::vector<std::string>, char32_t> seen;
            for (char32_t c : group) {
                ASSERT_TRUE(byCode.count(c));
                SmallGlyph s = reduceGlyph(*byCode[c], ppem);
                std::vector<std::string> key = rowsOf(s);
                // The rows don't say how high the ink sits; adding the top keeps equal ink at
                // different heights apart.
                key.push_back(std::to_string(s.top));
                auto [it, fresh] = seen.emplace(key, c);
                EXPECT_TRUE(fresh) << ppem << " px: U+" << std::hex << static_cast<unsigned>(c) << " looks like U+"
                                   << static_cast<unsigned>(it->second);
            }
        }
    }
}

}  // namespace
}  // namespace qv::fontgen

namespace qv::fontgen {
namespace {

// Above 16 px a grown glyph keeps one stroke weight: k pixels for every stem and every bar
// (k = ppem / 16), the height landing on the scaled cap height and the bar not thickened.
TEST(GrownSizes, StemsAndBarsKeepOneWeightAtEverySize) {
    std::vector<PixelGlyph> glyphs;
    std::string error;
    ASSERT_TRUE(parseGlyphSources({{"t.glyphs", "glyph H\n#...#\n#...#\n#...#\n#...#\n#####\n#...#\n#...#\n#...#\n#...#\n"}},
                                  glyphs, error))
        << error;
    for (int ppem : {17, 21, 24, 29, 37, 44, 56}) {
        SCOPED_TRACE(ppem);
        const int k = ppem / 16;
        const SmallGlyph h = growGlyph(glyphs[0], ppem);
        EXPECT_EQ(h.top, smallRowEdge(9, ppem));
        EXPECT_EQ(h.height, smallRowEdge(9, ppem));
        int barRows = 0;
        for (int r = 0; r < h.height; ++r) {
            int ink = 0;
            for (int x = 0; x < h.width; ++x) ink += h.ink[static_cast<std::size_t>(r * h.width + x)];
            if (ink == h.width) {
                ++barRows;
            } else {
                // The check below requires the k leftmost pixels, so a total of 2 * k leaves
                // exactly k for the right stem.
                EXPECT_EQ(ink, 2 * k) << "row " << r;
                for (int x = 0; x < k; ++x) EXPECT_TRUE(h.ink[static_cast<std::size_t>(r * h.width + x)]) << "row " << r;
            }
        }
        EXPECT_EQ(barRows, k);
        EXPECT_EQ(h.width, (5 * ppem + 8) / 16);  // the bar's middle columns took the extra width
        // At 44 px k is 2, the width is 228 / 16 = 14 and the gap 52 / 16 = 3, so the advance is
        // 17.
        EXPECT_EQ(h.advance, h.width + std::max(k, (ppem + 8) / 16));
    }
}

}  // namespace
}  // namespace qv::fontgen
