#pragma once
// Embedded bitmaps for the small sizes (the EBLC and EBDT tables): one strike per pixel size,
// every glyph of the font in it, one bit per pixel. A renderer asked for exactly that size draws
// the strike's bitmap instead of scaling the outline.

#include <cstdint>
#include <vector>

#include "small_sizes.h"

namespace qv::fontgen {

struct Strike {
    int ppem = 0;
    int ascender = 0;   // pixels above the baseline of the line
    int descender = 0;  // pixels below it (negative)
    std::vector<SmallGlyph> glyphs;  // indexed by glyph number, every glyph of the font
};

struct StrikeTables {
    std::vector<std::uint8_t> eblc;
    std::vector<std::uint8_t> ebdt;
};

StrikeTables writeBitmapStrikes(const std::vector<Strike>& strikes);

}  // namespace qv::fontgen
