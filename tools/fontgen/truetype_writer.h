#pragma once
// Writing the pixel glyphs as a TrueType font file: head, hhea, maxp, OS/2, name, cmap (format 4,
// Unicode BMP), post, hmtx, loca and glyf. The same glyphs always give the same bytes (the dates
// in head are fixed).

#include <cstdint>
#include <string>
#include <vector>

#include "glyph_source.h"

namespace qv::fontgen {

// 7 to 15 px, and the game's text sizes above 16 px that are not multiples of 16.
std::vector<int> defaultBitmapSizes();

struct FontDescription {
    std::string family = "Tessel Pixel HU";
    std::string style = "Regular";
    std::string version = "Version 1.000";
    std::string postScriptName = "TesselPixelHU-Regular";
    std::string copyright = "Drawn for Quarnvale.";
    int unitsPerCell = 64;  // font units per grid square
    int cellsPerEm = 16;    // so 16 px text shows every square as one pixel
    int ascent = 13;        // cells above the baseline (room for accents on capitals)
    int descent = 3;        // cells below it
    int capHeight = 9;
    int xHeight = 6;
    bool gridFit = true;    // glyph programs that snap every corner to the pixel grid
    // Sizes drawn as embedded bitmaps (see small_sizes.h): every size below the 16 px grid, and
    // every size the game uses between its multiples (see text_sizes.h).
    std::vector<int> bitmapSizes = defaultBitmapSizes();
};

// Glyph 0 is a hollow box (.notdef); the glyphs follow in the order given. Every code point must
// be in the Basic Multilingual Plane; others are left out of the character map. Returns an empty
// vector if there are more glyphs than the format can number.
std::vector<std::uint8_t> writeTrueType(const std::vector<PixelGlyph>& glyphs, const FontDescription& font);

// The sum of big-endian 32-bit words of data, zero-padded to a multiple of four (the table
// checksum of the format).
std::uint32_t tableChecksum(const std::uint8_t* data, std::size_t size);

}  // namespace qv::fontgen
