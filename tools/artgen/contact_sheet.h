#pragma once
// The review sheet: every picture of a set laid out on one canvas, each enlarged and labelled with
// its name and size, on a checkerboard so that translucent and clear pixels show.

#include "picture_set.h"

namespace qv::art {

// Pictures whose destination is data or icon are shown, in set order, zoom times larger
// (pictures written at an outputScale are shown at their drawn size instead, and labelled so).
Canvas makeContactSheet(const PictureSet& set, int zoom, int sheetWidth);

// The sprites as the game shows them at tile size tile: every 24-pixel frame of the data
// pictures sampled the way the game's renderer enlarges it (the source pixel under the centre of
// each drawn pixel), on light and on dark ground, so uneven pixel widths and lost outlines show.
Canvas makeTileSizeSheet(const PictureSet& set, int tile, int sheetWidth);

}  // namespace qv::art
