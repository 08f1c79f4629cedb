#pragma once
// The font below 16 px, where a grid square is smaller than a pixel. Scaling the outline there
// drops or doubles rows at random (the bars of an E run together); instead each glyph is reduced
// by merging its most alike neighbouring rows and columns, so repeated rows in a stem go first and
// bars and gaps survive. The rows are reduced band by band (descender, x-height, ascender,
// accents), so baselines and x-heights line up across glyphs.

#include <cstdint>
#include <vector>

#include "glyph_source.h"

namespace qv::fontgen {

// One glyph as a bitmap at one pixel size (the embedded strikes; see truetype_writer.h).
struct SmallGlyph {
    int left = 0;     // pixels from the pen position to the first column
    int top = 0;      // pixels from the baseline up to the top edge of the first row
    int width = 0;    // 0 for a glyph without ink
    int height = 0;
    int advance = 0;  // pixels
    std::vector<std::uint8_t> ink;  // width * height, top row first, 1 = ink
};

// The band edges in grid rows, bottom to top (descender, x-height, ascender, accents): rows from
// edge k up to edge k + 1 form band k. Rows outside fall into the outermost bands.
constexpr int kBandEdges[] = {-3, 0, 6, 9, 13};
constexpr int kCellsPerEm = 16;

// Pixel row that grid row y starts on at ppem pixels to the em, following the band edges.
int smallRowEdge(int y, int ppem);

SmallGlyph reduceGlyph(const PixelGlyph& glyph, int ppem);

// Above 16 px and off the multiples of 16 a scaled outline would draw some squares one pixel and
// others two (strokes of mixed weight). Instead every square becomes k x k pixels (k = ppem / 16)
// and the rows and columns still missing are found inside the glyph where repeating one thickens
// no stroke: a row where every ink square continues up or down (the middle of a stem), a column
// where every ink square continues sideways (the middle of a bar). Rows are added band by band,
// as in reduceGlyph, so baselines and x-heights line up; a glyph whose columns find no such
// place stays narrower.
SmallGlyph growGlyph(const PixelGlyph& glyph, int ppem);

// The glyph as the embedded bitmap of a strike of ppem pixels: reduced below 16 px, grown above.
SmallGlyph strikeGlyph(const PixelGlyph& glyph, int ppem);

}  // namespace qv::fontgen
