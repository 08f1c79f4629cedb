// The font at every size the game's layout asks for: every character of the shipped language
// files comes out with ink and with a shape of its own, so that o, ö and ő, U and V, I, l and 1,
// O and 0 never read as one another on any screen.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text_sizes.h"

namespace qv::fontgen {
namespace {

const std::string kStagedFont = std::string(QV_BUILD_DIR) + "/stage/data/tessel-pixel-hu.ttf";

std::set<char32_t> charactersOfTheLanguageFiles() {
    std::set<char32_t> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/content/languages")) {
        if (entry.path().extension() != ".language") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t i = 3; i < text.size();) {  // past the byte-order mark
            const auto b = static_cast<unsigned char>(text[i]);
            const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
            for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
            if (cp >= 0x20) out.insert(cp);
            i += static_cast<std::size_t>(extra) + 1;
        }
    }
    return out;
}

// A rendered glyph: its ink pixels relative to the pen and baseline, and its advance.
struct Shape {
    std::set<std::pair<int, int>> ink;
    long advance = 0;
    bool operator<(const Shape& o) const { return std::tie(ink, advance) < std::tie(o.ink, o.advance); }
};

class FontAtGameSizes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&library_), 0);
        ASSERT_EQ(FT_New_Face(library_, kStagedFont.c_str(), 0, &face_), 0) << kStagedFont;
    }
    void TearDown() override {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    Shape render(char32_t c) {
        Shape s;
        EXPECT_EQ(FT_Load_Char(face_, c, FT_LOAD_RENDER), 0);
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                bool on = false;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) on = (bm.buffer[row * static_cast<unsigned>(bm.pitch) + col / 8] >> (7 - col % 8)) & 1;
                else on = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] > 127;
                if (on) s.ink.insert({slot->bitmap_left + static_cast<int>(col), slot->bitmap_top - static_cast<int>(row)});
            }
        s.advance = slot->advance.x;
        return s;
    }
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(GameTextSizes, AreTheHalvesAndThirdsOfTheButtonHeightAtEveryScale) {
    // 1280 x 720 at 100 %: tiles of 32, slots of 16 and 10 px; 1920 x 1080 at 150 %: 64 / 1.5 = 42,
    // slots of 21 and 14; 3840 x 2160 at 125 %: 128 / 1.25 = 102, slots of 51 and 34.
    const std::vector<int> sizes = gameTextSizes();
    for (int px : {10, 16, 21, 14, 51, 34, 64, 42, 7}) EXPECT_TRUE(std::count(sizes.begin(), sizes.end(), px)) << px;
    EXPECT_EQ(sizes.front(), 7);
    EXPECT_EQ(sizes.back(), 64);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
}

TEST_F(FontAtGameSizes, EveryCharacterOfTheTextsHasInkAndAShapeOfItsOwn) {
    std::set<char32_t> characters = charactersOfTheLanguageFiles();
    ASSERT_GT(characters.size(), 90u);
    // Characters a translation may need that the files do not use yet.
    for (char32_t c : std::u32string(U"\u1E9E\u2019ÖŐÜŰöőüű")) characters.insert(c);
    const std::set<char32_t> blanks = {U' ', U'\u00A0'};
    for (int px : gameTextSizes()) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px)), 0);
        std::map<Shape, char32_t> seen;
        for (char32_t c : characters) {
            ASSERT_NE(FT_Get_Char_Index(face_, c), 0u) << std::hex << static_cast<unsigned>(c);
            const Shape s = render(c);
            if (blanks.count(c)) {
                EXPECT_TRUE(s.ink.empty()) << px << " px";
                EXPECT_GT(s.advance, 0) << px << " px";
                continue;
            }
            EXPECT_FALSE(s.ink.empty()) << px << " px, U+" << std::hex << static_cast<unsigned>(c);
            const auto [at, fresh] = seen.emplace(s, c);
            EXPECT_TRUE(fresh) << px << " px: U+" << std::hex << static_cast<unsigned>(c) << " looks like U+"
                               << static_cast<unsigned>(at->second);
        }
    }
}

}  // namespace
}  // namespace qv::fontgen
