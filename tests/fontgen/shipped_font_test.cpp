// The font as the build stages it: it must be exactly what the glyph sources give, carry the face
// name the game asks for, cover the alphabets of the language files, and render every glyph
// square for square at 16 px.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "glyph_source.h"
#include "small_sizes.h"
#include "text_sizes.h"
#include "support/temp_folder.h"
#include "truetype_reader.h"
#include "truetype_writer.h"

namespace qv::fontgen {
namespace {

const std::string kStagedFont = std::string(QV_BUILD_DIR) + "/stage/data/tessel-pixel-hu.ttf";

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<PixelGlyph> sourceGlyphs() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/content/font"))
        if (entry.path().extension() == ".glyphs") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<SourceFile> files;
    for (const std::string& p : paths) files.push_back({p, readWhole(p)});
    std::vector<PixelGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(parseGlyphSources(files, glyphs, error)) << error;
    return glyphs;
}

std::vector<std::uint8_t> stagedBytes() {
    const std::string s = readWhole(kStagedFont);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST(ShippedFont, IsWhatTheSourcesGive) {
    const std::vector<std::uint8_t> staged = stagedBytes();
    ASSERT_FALSE(staged.empty()) << kStagedFont;
    EXPECT_EQ(staged, writeTrueType(sourceGlyphs(), FontDescription{}));
}

TEST(ShippedFont, CoversTheLatinAlphabetsAndTheTextsPunctuation) {
    FontFile font;
    std::string error;
    ASSERT_TRUE(readFontFile(stagedBytes(), font, error)) << error;
    EXPECT_EQ(font.family, "Tessel Pixel HU");
    struct Range {
        char32_t first, last;
    };
    const Range ranges[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}};
    for (const Range& r : ranges)
        for (char32_t c = r.first; c <= r.last; ++c) EXPECT_TRUE(font.characterMap.count(c)) << std::hex << static_cast<unsigned>(c);
    for (char32_t c : std::u32string(U"–—‘’‚“”„…•‹›€™←→↑↓\u00A0\u202F\u1E9E")) EXPECT_TRUE(font.characterMap.count(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_FALSE(font.characterMap.count(U'一'));
}

class FreeTypeFace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&library_), 0);
        ASSERT_EQ(FT_New_Face(library_, kStagedFont.c_str(), 0, &face_), 0) << kStagedFont;
    }
    void TearDown() override {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST_F(FreeTypeFace, LoadsUnderItsFamilyName) {
    EXPECT_STREQ(face_->family_name, "Tessel Pixel HU");
    EXPECT_STREQ(face_->style_name, "Regular");
    EXPECT_TRUE(FT_IS_SCALABLE(face_));
    ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, 16), 0);
    // 13 rows above the baseline and 3 below: one line is exactly the 16 px em
    EXPECT_EQ(face_->size->metrics.ascender, 13 * 64);
    EXPECT_EQ(face_->size->metrics.descender, -3 * 64);
    EXPECT_EQ(face_->size->metrics.height, 16 * 64);
}

// At 16 px a square is one pixel: every glyph must come out as its grid, with no grey pixel.
TEST_F(FreeTypeFace, EveryGlyphRendersAsItsGridAtSixteenPixels) {
    ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, 16), 0);
    const std::vector<PixelGlyph> glyphs = sourceGlyphs();
    ASSERT_GT(glyphs.size(), 300u);
    for (const PixelGlyph& g : glyphs) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(g.codePoint));
        ASSERT_EQ(FT_Load_Char(face_, g.codePoint, FT_LOAD_RENDER), 0);
        const FT_GlyphSlot slot = face_->glyph;
        EXPECT_EQ(slot->advance.x, g.advance * 64);
        const FT_Bitmap& bm = slot->bitmap;
        std::vector<Cell> rendered;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                EXPECT_TRUE(v == 0 || v == 255) << "grey pixel " << int(v);
                if (v > 127) rendered.push_back({slot->bitmap_left + static_cast<int>(col), slot->bitmap_top - 1 - static_cast<int>(row)});
            }
        std::sort(rendered.begin(), rendered.end());
        EXPECT_EQ(rendered, g.cells);
    }
}

TEST_F(FreeTypeFace, AtThirtyTwoPixelsEverySquareIsTwoByTwo) {
    ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, 32), 0);
    for (char32_t c : std::u32string(U"Őű")) {
        ASSERT_EQ(FT_Load_Char(face_, c, FT_LOAD_RENDER), 0);
        const FT_Bitmap& bm = face_->glyph->bitmap;
        EXPECT_EQ(bm.rows % 2, 0u);
        EXPECT_EQ(bm.width % 2, 0u);
        EXPECT_EQ(face_->glyph->bitmap_top % 2, 0);
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                const unsigned char block = bm.buffer[(row & ~1u) * static_cast<unsigned>(bm.pitch) + (col & ~1u)];
                EXPECT_EQ(v, block) << "row " << row << " col " << col;
            }
    }
}

// At sizes without a strike of their own the glyph programs snap every square's edges to pixel
// edges: no grey pixel, and no glyph loses all its ink.
TEST_F(FreeTypeFace, InBetweenSizesWithoutAStrikeStayCrisp) {
    const std::vector<PixelGlyph> glyphs = sourceGlyphs();
    for (int px : {18, 22, 53, 60}) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)), 0);
        for (const PixelGlyph& g : glyphs) {
            ASSERT_EQ(FT_Load_Char(face_, g.codePoint, FT_LOAD_RENDER), 0);
            const FT_Bitmap& bm = face_->glyph->bitmap;
            ASSERT_EQ(bm.pixel_mode, FT_PIXEL_MODE_GRAY);
            int ink = 0, grey = 0;
            for (unsigned row = 0; row < bm.rows; ++row)
                for (unsigned col = 0; col < bm.width; ++col) {
                    const unsigned char v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                    ink += v == 255;
                    grey += v != 0 && v != 255;
                }
            EXPECT_EQ(grey, 0) << px << " px, U+" << std::hex << static_cast<unsigned>(g.codePoint);
            EXPECT_EQ(ink > 0, !g.cells.empty()) << px << " px, U+" << std::hex << static_cast<unsigned>(g.codePoint);
        }
    }
}

// At every strike's size the renderer takes the embedded bitmaps: each glyph as its reduction
// (below 16 px) or its growth (above), placed on the baseline, with its advance.
TEST_F(FreeTypeFace, StrikeSizesDrawTheEmbeddedBitmaps) {
    const std::vector<int> sizes = defaultBitmapSizes();
    ASSERT_EQ(face_->num_fixed_sizes, static_cast<int>(sizes.size()));
    for (int i = 0; i < face_->num_fixed_sizes; ++i) EXPECT_EQ(face_->available_sizes[i].y_ppem, sizes[static_cast<std::size_t>(i)] * 64);
    const std::vector<PixelGlyph> glyphs = sourceGlyphs();
    for (int px : sizes) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)), 0);
        for (const PixelGlyph& g : glyphs) {
            SCOPED_TRACE(testing::Message() << px << " px, U+" << std::hex << static_cast<unsigned>(g.codePoint));
            const SmallGlyph want = strikeGlyph(g, px);
            ASSERT_EQ(FT_Load_Char(face_, g.codePoint, FT_LOAD_RENDER), 0);
            const FT_GlyphSlot slot = face_->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            ASSERT_EQ(bm.pixel_mode, FT_PIXEL_MODE_MONO);
            EXPECT_EQ(slot->advance.x, want.advance * 64);
            if (want.width == 0) continue;  // stored as one blank pixel
            EXPECT_EQ(slot->bitmap_left, want.left);
            EXPECT_EQ(slot->bitmap_top, want.top);
            ASSERT_EQ(static_cast<int>(bm.width), want.width);
            ASSERT_EQ(static_cast<int>(bm.rows), want.height);
            for (int row = 0; row < want.height; ++row)
                for (int col = 0; col < want.width; ++col) {
                    const bool on = (bm.buffer[row * bm.pitch + col / 8] >> (7 - col % 8)) & 1;
                    ASSERT_EQ(on, want.ink[static_cast<std::size_t>(row * want.width + col)] != 0) << row << "," << col;
                }
        }
    }
}

// Text is centred by its measured height, which a renderer takes as the scaled ascent and
// descent, each rounded up (towards zero below the baseline), grown by any ink outside them.
// No glyph may reach outside at any size, or labels with a "g" or an "Á" would sit higher
// than the others.
TEST_F(FreeTypeFace, InkStaysInsideTheReportedLineAtEverySize) {
    const std::vector<PixelGlyph> glyphs = sourceGlyphs();
    for (int px = 8; px <= 64; ++px) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)), 0);
        const FT_Fixed scale = face_->size->metrics.y_scale;
        const long ascent = (FT_MulFix(face_->ascender, scale) + 63) >> 6;
        const long descent = (FT_MulFix(face_->descender, scale) + 63) >> 6;
        for (const PixelGlyph& g : glyphs) {
            if (g.cells.empty()) continue;
            for (FT_Int32 target : {FT_LOAD_TARGET_MONO, FT_LOAD_TARGET_NORMAL}) {
                ASSERT_EQ(FT_Load_Char(face_, g.codePoint, FT_LOAD_RENDER | target), 0);
                const FT_GlyphSlot slot = face_->glyph;
                EXPECT_LE(slot->bitmap_top, ascent) << px << " px, U+" << std::hex << static_cast<unsigned>(g.codePoint);
                EXPECT_GE(slot->bitmap_top - static_cast<long>(slot->bitmap.rows), descent)
                    << px << " px, U+" << std::hex << static_cast<unsigned>(g.codePoint);
            }
        }
    }
}

// The build step that guards the language files: passes on covered text, fails naming what is not.
TEST(CoverageCheck, FailsTheBuildNamingTheMissingCharacters) {
    qvtest::TempFolder dir;
    const std::string tool = std::string(QV_BIN_DIR) + "/quarnvale-fontgen";
    {
        std::ofstream(dir.file("ok.language"), std::ios::binary) << "\xEF\xBB\xBF[LANGUAGE FILE]\r\ntLangFileNAME=Magyar\r\nx=Árvíztűrő „tükör”…\r\n";
        std::ofstream(dir.file("bad.language"), std::ios::binary) << "\xEF\xBB\xBF[A]\r\nx=\xE4\xB8\x80 ok\r\n";
    }
    const std::string quiet = " 2>" + dir.file("errors.txt");
    EXPECT_EQ(std::system((tool + " check " + kStagedFont + " " + dir.file("ok.stamp") + " " + dir.file("ok.language") + quiet).c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("ok.stamp")));
    EXPECT_EQ(std::system((tool + " check " + kStagedFont + " " + dir.file("none.stamp") + quiet).c_str()), 0);

    EXPECT_NE(std::system((tool + " check " + kStagedFont + " " + dir.file("bad.stamp") + " " + dir.file("ok.language") + " " + dir.file("bad.language") + quiet).c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.stamp")));
    const std::string errors = readWhole(dir.file("errors.txt"));
    EXPECT_NE(errors.find("bad.language uses 1 character(s) the font lacks"), std::string::npos) << errors;
    EXPECT_NE(errors.find("U+4E00"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ok.language"), std::string::npos) << errors;
}

}  // namespace
}  // namespace qv::fontgen
