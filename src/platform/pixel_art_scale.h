#pragma once
// Enlarging pixel art by any factor: every source pixel is a square of colour, and each output
// pixel takes the colours of the squares it covers in proportion to the area it covers of each.
// A whole factor gives exact copies of every pixel; between whole factors only the output pixels
// that straddle an edge between two source pixels are mixed, so the art stays crisp. It is the
// picture the source scaled up ten times and then shrunk by area would give, at a fraction of the
// work: the splash is stored at its own pixel size and made to fit the screen this way.

#include "platform/surface.h"

namespace qv {

// src enlarged to width x height (each at least the source's size in that direction; use an area
// average for shrinking). Mixed over premultiplied colour. Empty when a size is not usable.
Surface pixelArtEnlarged(const Surface& src, int width, int height);

}  // namespace qv
