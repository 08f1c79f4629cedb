#pragma once
// The pixel sizes the game asks the font for. Its font slots are half and a third of the button
// height, which is the tile size T = 16 * (screen height / 256), at least 32, divided by the
// desktop's scale factor (100 %, 125 % or 150 %) and truncated; the screens are the ten window
// sizes of the settings, whose heights also cover the usual desktops.

#include <vector>

namespace qv::fontgen {

// Sorted, each size once.
std::vector<int> gameTextSizes();

}  // namespace qv::fontgen
