#pragma once
// A picture in memory: the pixel store of every sprite and of the headless screen.

#include <cstddef>
#include <vector>

#include "platform/platform.h"

namespace qv {

// Row-major pixels without padding, each a Colour (alpha in the top byte, then red, green,
// blue), so a row can go to an ARGB8888 texture as it stands.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    Colour* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const Colour* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
};

// A surface of width x height filled with one colour; empty when either side is not positive.
Surface makeSurface(int width, int height, Colour fill);

}  // namespace qv
