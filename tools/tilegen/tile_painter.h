// Paints one tile from its line in tiles.txt: the terrain parts of a theme from its ramps, the items, the
// animated tiles as strips of frames side by side. 24 x 24 pixels a frame, lit from the top-left,
// outlined in the ink colour like the characters. The same tile line always gives the same pixels.
#pragma once

#include "canvas.h"
#include "palette.h"
#include "tile_sources.h"

namespace qv::tilegen {

constexpr int kTileSize = 24;

// Throws ArtError naming the tile's file and line for an unknown painter or style.
art::Canvas paintTile(const TileSpec& spec, const art::Palette& palette);

}  // namespace qv::tilegen
