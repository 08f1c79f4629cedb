#pragma once
// The font's glyphs written as text grids (*.glyphs): one character per pixel, '#' ink, '.' blank.
// Directives, one per line:
//
//   glyph C [below=N] [raise=N] [adv=N] [px=N]
//                               a glyph; its rows follow, top row first. The last row sits on the
//                               baseline unless below=N puts the bottom N rows under it or
//                               raise=N lifts it N rows. The advance is the grid width plus one
//                               blank column unless adv=N. With px=N the rows are the glyph's
//                               bitmap drawn by hand for the N-pixel size, one row a pixel, used
//                               there instead of the glyph's reduction (C must be a glyph too).
//   mark NAME above|below|after [right]
//                               a mark for composing; its rows follow. "above" marks sit one
//                               blank row over the top of the base, "below" marks hang from the
//                               baseline, "after" marks stand one column right of the base's
//                               ink at its top. Marks are centred on the base's ink unless
//                               "right" aligns them with its right edge.
//   compose C BASE [mirror] [MARK...] [dx=N] [dy=N]
//                               C is BASE (mirrored left-right within its grid with "mirror")
//                               with the marks added (no mark: a copy); dx and dy move the marks.
//
// C and BASE are either one character written as itself (UTF-8) or U+XXXX. Lines starting with
// ';' are comments; blank lines are ignored. A grid row is a line of only '.' and '#'.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::fontgen {

// One square of ink: x columns from the glyph's left edge, y rows up from the baseline (the row
// sitting on the baseline is 0, descenders are negative).
struct Cell {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell&) const = default;
};

// A glyph's bitmap drawn by hand for one pixel size.
struct DrawnStrike {
    int ppem = 0;
    int width = 0;
    int advance = 0;          // in pixels
    std::vector<Cell> cells;  // in pixels, as Cell: y up from the baseline
};

struct PixelGlyph {
    char32_t codePoint = 0;
    int width = 0;    // columns of the grid as drawn (blank columns included)
    int advance = 0;  // in cells
    std::vector<Cell> cells;  // sorted, no duplicates
    std::vector<DrawnStrike> drawnStrikes;  // hand-drawn bitmaps for some small sizes
};

struct SourceFile {
    std::string name;  // for messages
    std::string text;
};

// Reads every file in order and resolves the compositions (a composition may use glyphs and
// marks from any file). On success glyphs holds one glyph per code point, sorted by code point.
// On failure returns false and error names the file, the line and the fault.
bool parseGlyphSources(const std::vector<SourceFile>& files, std::vector<PixelGlyph>& glyphs, std::string& error);

// Decodes a character token: one UTF-8 character, or "U+" and 1 to 6 hex digits. 0 if neither.
char32_t parseCharacterToken(const std::string& token);

}  // namespace qv::fontgen
