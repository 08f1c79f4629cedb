#pragma once
// An RGBA picture in memory and the handful of pixel operations the art generator builds on.
// Colours are packed 0xRRGGBBAA; a pixel with alpha 0 is "clear".

#include <cstdint>
#include <string>
#include <vector>

namespace qv::art {

using Colour = std::uint32_t;

constexpr Colour clearColour = 0;

constexpr Colour rgba(int r, int g, int b, int a = 255) {
  return (static_cast<Colour>(r) << 24) | (static_cast<Colour>(g) << 16) |
         (static_cast<Colour>(b) << 8) | static_cast<Colour>(a);
}
constexpr int alphaOf(Colour c) { return static_cast<int>(c & 0xff); }
constexpr Colour withAlpha(Colour c, int a) { return (c & 0xffffff00u) | static_cast<Colour>(a & 0xff); }

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // row-major
};

Canvas makeCanvas(int width, int height, Colour fill = clearColour);

bool inside(const Canvas& c, int x, int y);
Colour pixelAt(const Canvas& c, int x, int y);  // clear outside the canvas
void setPixel(Canvas& c, int x, int y, Colour colour);  // ignored outside the canvas
// Source-over blend of colour onto the pixel (straight alpha).
void blendPixel(Canvas& c, int x, int y, Colour colour);
void fillRect(Canvas& c, int x, int y, int w, int h, Colour colour);

// Copies src onto dst at (x, y); clear source pixels leave dst alone, others are blended.
void drawOver(Canvas& dst, const Canvas& src, int x, int y);
// The w x h rectangle at (x, y) of src (clear where it leaves src).
Canvas crop(const Canvas& src, int x, int y, int w, int h);

Canvas mirrorFrames(const Canvas& src, int frameWidth);  // each frame mirrored left-right in place
Canvas flipVertical(const Canvas& src);
Canvas scaleNearest(const Canvas& src, int width, int height);

// RGBA bytes in memory order, as the PNG encoder takes them.
std::vector<std::uint8_t> toBytes(const Canvas& c);

}  // namespace qv::art
