// The tile list (content/tiles/tiles.txt): which tile numbers exist, what each one looks like and
// the flags the game reads. Two kinds of line:
//
//   theme NAME FIRST top=A,B,C fill=A,B,C accent=A,B,C plant=STYLE tall=STYLE [band=stripes]
//         [texture=soil|strata|ripples|slabs|cobbles|plates]
//       sixteen terrain tiles of one look, numbered FIRST .. FIRST + 15 (see kThemeParts), all in
//       group NAME; the ramps name palette colours dark, mid, light; the texture is the ground's
//       pattern (soil when not named)
//   tile NUMBER GROUP PAINTER FLAGS FRAMES DELAY [ramp=A,B,C] [style=STYLE]
//       one tile; FLAGS holds s (solid) and/or b (blended), or "-"; FRAMES side by side, the
//       animation stepping every DELAY + 1 draws; the ramp colours it, the style picks the shape
//       of a plant or tall decoration
//
// # starts a comment. Every fault is an ArtError naming the line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "palette.h"

namespace qv::tilegen {

using Ramp = std::array<art::Colour, 3>;  // dark, mid, light

struct TileSpec {
    int number = 0;
    std::string group;
    std::string painter;
    bool solid = false;
    bool blended = false;
    int frames = 1;
    int delay = 0;
    Ramp top{}, fill{}, accent{};
    std::string style;  // plant and tall decorations: which shape
    std::string band;   // the ground's top band: "" (ragged, like grass) or "stripes" (warning paint)
    std::string texture = "soil";  // the ground's pattern under its top band
    std::string where;  // file:line, for messages
};

// The sixteen parts of a theme, in number order.
extern const std::array<const char*, 16> kThemeParts;

std::vector<TileSpec> parseTileSources(const std::string& text, const std::string& fileName, const art::Palette& palette);

}  // namespace qv::tilegen
