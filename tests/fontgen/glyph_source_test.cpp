/*
 * Feeds small glyph descriptions to the parser and checks the pixel cells, widths and advances
 * that come out. Drawn grids become cells first, and compositions then add marks to them, mirror
 * them or copy them. Cells count x from the left and y upwards from the baseline, and the expected
 * lists are sorted by x, then y. Bad input must fail with a message that names its place.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "glyph_source.h"

namespace qv::fontgen {
namespace {

// A parse failure is recorded but does not stop the test, so the caller still gets whatever was
// filled in.
std::vector<PixelGlyph> parse(const std::string& text) {
    std::vector<PixelGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(parseGlyphSources({{"test.glyphs", text}}, glyphs, error)) << error;
    return glyphs;
}

// Null when no glyph has the code point. The result points into the vector, which must outlive it.
const PixelGlyph* find(const std::vector<PixelGlyph>& glyphs, char32_t c) {
    auto it = std::find_if(glyphs.begin(), glyphs.end(), [c](const PixelGlyph& g) { return g.codePoint == c; });
    return it == glyphs.end() ? nullptr : &*it;
}

bool has(const PixelGlyph& g, int x, int y) {
    return std::find(g.cells.begin(), g.cells.end(), Cell{x, y}) != g.cells.end();
}

TEST(GlyphSource, RowsBecomeCellsCountedUpFromTheBaseline) {
    const auto glyphs = parse(
        "; a comment\n"
        "glyph L\n#.\n#.\n##\n"
        "glyph g below=1\n##\n.#\n"
        "glyph ' raise=6\n#\n"
        "glyph U+0020 adv=4\n");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].codePoint, U' ');  // sorted by code point
    EXPECT_EQ(glyphs[0].advance, 4);
    EXPECT_TRUE(glyphs[0].cells.empty());

    const PixelGlyph& l = *find(glyphs, U'L');
    EXPECT_EQ(l.width, 2);
    EXPECT_EQ(l.advance, 3);  // one blank column after the grid
    // The bottom row of the grid is y = 0, so the stem fills (0, 0) to (0, 2) and the foot adds
    // (1, 0).
    EXPECT_EQ(l.cells, (std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));

    const PixelGlyph& g = *find(glyphs, U'g');
    // below=1 puts the last row at y = -1 and leaves the full row on the baseline.
    EXPECT_EQ(g.cells, (std::vector<Cell>{{0, 0}, {1, -1}, {1, 0}}));
    // raise=6 lifts the single row from y = 0 to y = 6.
    EXPECT_EQ(find(glyphs, U'\'')->cells, (std::vector<Cell>{{0, 6}}));
}

TEST(GlyphSource, MarksSitOverUnderAndBesideTheBaseInk) {
    const auto glyphs = parse(
        "mark acute above\n.#\n#.\n"
        "mark hook below right\n#\n#\n"
        "mark tick after\n#\n"
        "glyph A\n###\n#.#\n###\n"
        "compose Á A acute\n"
        "compose Ą A hook\n"
        "compose U+0100 A tick\n"
        "compose U+0101 A acute dx=1 dy=-1\n");
    const PixelGlyph& acute = *find(glyphs, U'Á');
    // top of A is row 2, one blank row, then the two rows of the mark, centred ((3 - 2) / 2 = 0)
    EXPECT_TRUE(has(acute, 0, 4));
    EXPECT_TRUE(has(acute, 1, 5));
    EXPECT_FALSE(has(acute, 0, 3));
    EXPECT_EQ(acute.advance, 4);

    const PixelGlyph& hook = *find(glyphs, U'Ą');
    // A mark below starts right under the ink, with no blank row, and "right" lines it up with the
    // last column of A, x = 2.
    EXPECT_TRUE(has(hook, 2, -1));
    EXPECT_TRUE(has(hook, 2, -2));

    const PixelGlyph& tick = *find(glyphs, U'\u0100');
    EXPECT_TRUE(has(tick, 4, 2));  // one column right of the ink, level with its top
    EXPECT_EQ(tick.width, 5);
    // Three columns of A, one blank and the tick make 5; the usual blank column after the glyph
    // makes 6.
    EXPECT_EQ(tick.advance, 6);

    const PixelGlyph& moved = *find(glyphs, U'\u0101');
    // The offset applies to the normal place of the mark: (0, 4) becomes (1, 3) and (1, 5) becomes
    // (2, 4).
    EXPECT_TRUE(has(moved, 1, 3));
    EXPECT_TRUE(has(moved, 2, 4));
}

TEST(GlyphSource, MarkWiderThanItsBaseWidensTheGlyphInsteadOfOverhanging) {
    const auto glyphs = parse("mark hat above\n.#.\n#.#\nglyph i\n#\n#\ncompose î i hat\n");
    const PixelGlyph& g = *find(glyphs, U'î');
    // Centring a mark of 3 over a stem of 1 would start it at x = -1, so the whole glyph moves
    // right by one.
    for (const Cell& c : g.cells) EXPECT_GE(c.x, 0);
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.advance, 4);
    EXPECT_TRUE(has(g, 1, 0));  // the stem moved to the middle
    EXPECT_TRUE(has(g, 0, 3));
    EXPECT_TRUE(has(g, 2, 3));
}

TEST(GlyphSource, MirrorAndCopyKeepTheAdvance) {
    const auto glyphs = parse("glyph ( adv=5\n.#\n#.\n.#\ncompose ) ( mirror\ncompose U+00A0 (\n");
    // Mirroring a grid two wide turns x into 1 - x, so (1, 0), (0, 1), (1, 2) become (0, 0), (1,
    // 1), (0, 2).
    EXPECT_EQ(find(glyphs, U')')->cells, (std::vector<Cell>{{0, 0}, {0, 2}, {1, 1}}));
    // The advance given by adv=5 is carried over, not worked out again from the width, which would
    // give 3.
    EXPECT_EQ(find(glyphs, U')')->advance, 5);
    EXPECT_EQ(find(glyphs, U'\u00A0')->cells, find(glyphs, U'(')->cells);
}

TEST(GlyphSource, HandDrawnSizesBelongToTheirGlyphAndNotToItsCompositions) {
    const auto glyphs = parse(
        "glyph o\n.#.\n#.#\n.#.\n"
        "glyph o px=7\n##\n##\n"
        "glyph q px=8 below=1\n##\n.#\n"
        "glyph q\n##\n.#\n"
        "mark dot above\n#\n"
        "compose ȯ o dot\n");
    const PixelGlyph& o = *find(glyphs, U'o');
    // A px= block adds a bitmap for that one size beside the grid, with its own width and advance.
    ASSERT_EQ(o.drawnStrikes.size(), 1u);
    EXPECT_EQ(o.drawnStrikes[0].ppem, 7);
    EXPECT_EQ(o.drawnStrikes[0].width, 2);
    EXPECT_EQ(o.drawnStrikes[0].advance, 3);
    EXPECT_EQ(o.drawnStrikes[0].cells, (std::vector<Cell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(o.cells.size(), 4u);  // the grid itself stays as drawn
    const PixelGlyph& q = *find(glyphs, U'q');  // the size may come before the glyph
    ASSERT_EQ(q.drawnStrikes.size(), 1u);
    // below= counts within the block that states it, so this bitmap descends although the plain
    // grid of q does not.
    EXPECT_EQ(q.drawnStrikes[0].cells, (std::vector<Cell>{{0, 0}, {1, -1}, {1, 0}}));
    EXPECT_TRUE(find(glyphs, U'ȯ')->drawnStrikes.empty());  // o's 7 px bitmap has no dot
}

TEST(GlyphSource, FaultsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"#.#\n", "test.glyphs:1: grid row outside"},
        {"glyph A\n##\n#\n", "test.glyphs:1: rows of different widths"},
        {"glyph A\n#\nglyph A\n#\n", "test.glyphs:3: U+0041 is already defined at test.glyphs:1"},
        {"glyph AB\n#\n", "test.glyphs:1: unreadable character"},
        {"glyph A wide=3\n", "test.glyphs:1: unknown option"},
        {"glyph A below=4\n#\n", "test.glyphs:1: below= is outside the grid"},
        {"compose B A\n", "test.glyphs:1: the base is not a drawn glyph"},
        {"glyph A\n#\ncompose B A nomark\n", "test.glyphs:3: unknown mark 'nomark'"},
        {"mark m sideways\n#\n", "test.glyphs:1: placement must be"},
        {"draw A\n", "test.glyphs:1: unknown directive"},
        {"glyph A px=7\n#\n", "test.glyphs:1: a hand-drawn size of a character the font does not draw"},
        {"glyph A\n#\nglyph A px=7\n#\nglyph A px=7\n##\n", "test.glyphs:5: this size of the glyph is already drawn at test.glyphs:3"},
    };
    for (const Case& c : cases) {
        std::vector<PixelGlyph> glyphs;
        std::string error;
        EXPECT_FALSE(parseGlyphSources({{"test.glyphs", c.text}}, glyphs, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

// Zero is the failure value, so no token can stand for NUL. The U+ form takes either case and few
// digits, but needs at least one, nothing other than hex digits, and a value up to 10FFFF.
TEST(GlyphSource, CharacterTokens) {
    EXPECT_EQ(parseCharacterToken("A"), U'A');
    EXPECT_EQ(parseCharacterToken("ő"), U'ő');
    EXPECT_EQ(parseCharacterToken("…"), U'…');
    EXPECT_EQ(parseCharacterToken("U+0151"), U'ő');
    EXPECT_EQ(parseCharacterToken("u+20"), U' ');
    EXPECT_EQ(parseCharacterToken("U+"), 0u);
    EXPECT_EQ(parseCharacterToken("U+110000"), 0u);
    EXPECT_EQ(parseCharacterToken("U+12G"), 0u);
    EXPECT_EQ(parseCharacterToken("\xC0\x80"), 0u);  // overlong NUL
    EXPECT_EQ(parseCharacterToken("ab"), 0u);
}

}  // namespace
}  // namespace qv::fontgen
