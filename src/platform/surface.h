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

// Pixels to draw into that need not be a Surface's own: a window's memory, say, whose rows may
// be further apart than its width. A Surface converts to one of its whole picture.
struct Canvas {
    Colour* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;  // in pixels, from one row to the next

    Canvas() = default;
    Canvas(Colour* first, int w, int h, std::size_t rowStride) : pixels(first), width(w), height(h), stride(rowStride) {}
    Canvas(Surface& s) : pixels(s.pixels.data()), width(s.width), height(s.height), stride(static_cast<std::size_t>(s.width)) {}  // NOLINT

    Colour* row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
    Colour at(int x, int y) const { return row(y)[x]; }
    std::size_t bytes() const { return static_cast<std::size_t>(height) * stride * sizeof(Colour); }
};

// A surface of width x height filled with one colour; empty when either side is not positive.
Surface makeSurface(int width, int height, Colour fill);

}  // namespace qv
