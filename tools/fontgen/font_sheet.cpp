/*
 * Renders a font through FreeType into a growing RGBA image and saves it as a PNG. The font's own
 * character map supplies the list of characters, and each text size adds a labelled sample line,
 * with the full list as well at small sizes. Lines are always appended at the bottom, so the
 * sheet's height doubles as the position of the next line. FreeType is started only after the font
 * file has been parsed, so that early failure has nothing to release.
 */
#include "font_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/encoders/png_encoder.h"
#include "text_sizes.h"
#include "truetype_reader.h"

namespace qv::fontgen {
namespace {

constexpr int kSheetWidth = 1280;
constexpr std::uint8_t kBack[3] = {36, 52, 84};

struct Sheet {
    int width = kSheetWidth;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixels are stored row by row at a fixed width, so appending rows leaves the coordinates of
    // earlier ones valid.
    void grow(int rows) {
        for (int i = 0; i < rows; ++i)
            for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {kBack[0], kBack[1], kBack[2], 255});
        height += rows;
    }
    // Pixels outside the sheet are dropped, as glyph ink can reach beyond its advance or the
    // line's box.
    void ink(int x, int y) {
        if (x < 0 || x >= width || y < 0 || y >= height) return;
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        p[0] = p[1] = p[2] = 255;
    }
};

// Draws text from the pen at x, baseline y; wraps to the next line at the sheet's edge.
void drawLine(Sheet& sheet, FT_Face face, const std::u32string& text, int lineHeight, int ascent) {
    int x = 8;
    int top = sheet.height;
    sheet.grow(lineHeight);
    for (char32_t c : text) {
        // A character that fails to load is skipped and takes no room.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        // FreeType advances are in 64ths of a pixel: 640 becomes 10.
        const int advance = static_cast<int>(slot->advance.x >> 6);
        // Tested before drawing, with an 8-pixel margin: at x 1265 an advance of 8 gives 1273,
        // past 1272, so the glyph starts a new line.
        if (x + advance > sheet.width - 8) {
            x = 8;
            top = sheet.height;
            sheet.grow(lineHeight);
        }
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                // The pitch is signed and can differ from the width, so the row offset is computed
                // as a signed value. In monochrome bitmaps eight pixels share a byte, high bit
                // first: column 10 is bit 5 of byte 1.
                const std::uint8_t* line = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((line[col / 8] >> (7 - col % 8)) & 1) != 0
                                                                     : line[col] >= 128;
                // bitmap_top counts up from the baseline while sheet rows count down: ascent 12
                // and bitmap_top 9 put the first row 3 below the line's top.
                if (on) sheet.ink(x + slot->bitmap_left + static_cast<int>(col), top + ascent - slot->bitmap_top + static_cast<int>(row));
            }
        x += advance;
    }
}

}  // namespace

bool drawFontSheet(const std::string& fontPath, const std::string& pngPath, std::string& error) {
    std::ifstream in(fontPath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FontFile font;
    if (!readFontFile(bytes, font, error)) return false;
    std::u32string all;
    for (const auto& [c, glyph] : font.characterMap)
        if (c > 0x20) all += c;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return error = "FreeType does not start", false;
    // FreeType does not copy this memory, so bytes must stay alive and unchanged until the face is
    // released.
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return error = "FreeType cannot open the font", false;
    }
    Sheet sheet;
    sheet.grow(8);
    const std::u32string sample = U"QUARNVALE Árvíztűrő tükörfúrógép Zażółć gęślą jaźń – „Élj!” «Ça va?» …";
    // Every size the screens ask for (half and a third of the button height at every tile size and
    // desktop scale), each line led by its size; every glyph at the sizes up to 26 px.
    for (int px : gameTextSizes()) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        // Rounds 64ths up to whole pixels: 700 becomes 11, where plain truncation would give 10.
        const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        const int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6) + 2;
        std::u32string label;
        for (char c : std::to_string(px) + " px  ") label += static_cast<char32_t>(c);
        drawLine(sheet, face, label + sample, lineHeight, ascent);
        if (px <= 26) drawLine(sheet, face, all, lineHeight, ascent);
        sheet.grow(8);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::vector<std::uint8_t> png;
    if (!encodePng(sheet.rgba.data(), sheet.width, sheet.height, png)) return error = "the sheet cannot be encoded", false;
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) return error = "cannot write " + pngPath, false;
    return true;
}

}  // namespace qv::fontgen
