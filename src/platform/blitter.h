#pragma once
// Software drawing of one surface into another: the headless screen, drawing into sprites and
// resampling. Every draw takes a source rectangle of the picture and the size to draw it at
// (nearest neighbour) and is clipped to the target; source pixels outside the picture draw
// nothing.

#include <cstdint>

#include "platform/surface.h"

namespace qv {

// The source pixel shown at drawn offset i when a run of sourceLength pixels is drawn over
// drawnLength pixels: the one under the centre of the drawn pixel, as a GPU's nearest-neighbour
// sampler picks it. Collision masks use the same rule so they line up with what is seen.
constexpr int scaledIndex(int i, int sourceLength, int drawnLength) {
    return static_cast<int>((std::int64_t(2 * std::int64_t(i) + 1) * sourceLength) / (2 * std::int64_t(drawnLength)));
}

// src over dst with src's alpha scaled by intensity (0..255), both rounded to nearest:
// a = srcAlpha * intensity / 255, colour = (src * a + dst * (255 - a)) / 255, and the result's
// alpha is a + dstAlpha * (255 - a) / 255 (an opaque target stays opaque).
Colour blendPixel(Colour dst, Colour src, int intensity);

// Copies the pixels and makes them opaque: the screen has no alpha of its own.
void blitOpaque(const Canvas& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height);

// Blends with the intensity (clamped to 0..255). sourceAlpha false treats every source pixel as
// fully opaque, so only the intensity fades it (an opaque sprite drawn blended).
void blitBlended(const Canvas& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height,
                 int intensity, bool sourceAlpha);

// The canvas's pixels as a Surface of their own (a screenshot of a window's memory).
Surface copyOf(const Canvas& canvas);

// Copies src to the canvas's top-left corner, as far as both reach.
void copyInto(const Canvas& dst, const Surface& src);

// Sets the pixels of the area (clipped to the surface) to the colour, alpha included.
void fillArea(Surface& dst, Rect area, Colour colour);

// The whole picture resampled to width x height with scaledIndex; empty when a size is not positive.
Surface resampled(const Surface& src, int width, int height);

// The whole picture resampled smoothly over premultiplied colour (shrinking averages the area
// each output pixel covers, enlarging is linear): for big pictures such as the splash, where
// nearest neighbour would drop whole rows and columns. Empty when a size is not positive.
Surface smoothResampled(const Surface& src, int width, int height);

}  // namespace qv
