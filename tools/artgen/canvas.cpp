/*
 * Draws, copies and scales pixels on a Canvas, whose vector holds width times height packed
 * colours. indexOf turns a coordinate into a position there without a bounds test, so its callers
 * ask inside first or keep their loops within the canvas. The functions that return a Canvas build
 * a new one and leave the source unchanged.
 */
#include "canvas.h"

#include <algorithm>

namespace qv::art {

Canvas makeCanvas(int width, int height, Colour fill) {
  Canvas c;
  c.width = width;
  c.height = height;
  c.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  return c;
}

bool inside(const Canvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.width && y < c.height; }

static std::size_t indexOf(const Canvas& c, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x);
}

Colour pixelAt(const Canvas& c, int x, int y) { return inside(c, x, y) ? c.pixels[indexOf(c, x, y)] : clearColour; }

void setPixel(Canvas& c, int x, int y, Colour colour) {
  if (inside(c, x, y)) c.pixels[indexOf(c, x, y)] = colour;
}

void blendPixel(Canvas& c, int x, int y, Colour colour) {
  if (!inside(c, x, y)) return;
  const int sa = alphaOf(colour);
  // A clear source over a clear pixel would otherwise reach the channel division below with outA
  // 0.
  if (sa == 0) return;
  Colour& d = c.pixels[indexOf(c, x, y)];
  const int da = alphaOf(d);
  if (sa == 255 || da == 0) {
    d = colour;
    return;
  }
  // Straight-alpha "over", rounded, so translucent layers stack predictably.
  const int outA = sa + da * (255 - sa) / 255;
  auto channel = [&](int shift) {
    const int s = static_cast<int>((colour >> shift) & 0xff);
    const int t = static_cast<int>((d >> shift) & 0xff);
    // White at alpha 128 over opaque black has outA 255 and gives (255 * 128 * 255 + 0 + 255 *
    // 127) / (255 * 255) = 128. The outA * 127 term is just under half the divisor, which turns
    // truncation into rounding.
    return (s * sa * 255 + t * da * (255 - sa) + outA * 127) / (outA * 255);
  };
  d = rgba(channel(24), channel(16), channel(8), outA);
}

void fillRect(Canvas& c, int x, int y, int w, int h, Colour colour) {
  // Clamping the loop bounds replaces a test per pixel; the colour overwrites what was there,
  // alpha included, with no blending.
  for (int j = std::max(0, y); j < std::min(c.height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(c.width, x + w); ++i) c.pixels[indexOf(c, i, j)] = colour;
}

void drawOver(Canvas& dst, const Canvas& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) blendPixel(dst, x + i, y + j, src.pixels[indexOf(src, i, j)]);
}

Canvas crop(const Canvas& src, int x, int y, int w, int h) {
  Canvas out = makeCanvas(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.pixels[indexOf(out, i, j)] = pixelAt(src, x + i, y + j);
  return out;
}

Canvas mirrorFrames(const Canvas& src, int frameWidth) {
  Canvas out = makeCanvas(src.width, src.height);
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const int frame = i / frameWidth;
      const int local = i % frameWidth;
      // With frameWidth 24, column 25 is local 1 of frame 1 and lands on 24 + 24 - 1 - 1 = 46.
      // src.width must be a multiple of frameWidth, or a partial last frame would be written past
      // its row.
      out.pixels[indexOf(out, frame * frameWidth + frameWidth - 1 - local, j)] = src.pixels[indexOf(src, i, j)];
    }
  return out;
}

Canvas flipVertical(const Canvas& src) {
  Canvas out = makeCanvas(src.width, src.height);
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i)
      out.pixels[indexOf(out, i, src.height - 1 - j)] = src.pixels[indexOf(src, i, j)];
  return out;
}

Canvas scaleNearest(const Canvas& src, int width, int height) {
  Canvas out = makeCanvas(width, height);
  for (int j = 0; j < height; ++j) {
    const int sy = static_cast<int>(static_cast<long long>(j) * src.height / height);
    for (int i = 0; i < width; ++i) {
      // Rounds down, so doubling a width of 4 sends column 5 to 5 * 4 / 8 = 2; the product is
      // formed in 64 bits to keep it from overflowing.
      const int sx = static_cast<int>(static_cast<long long>(i) * src.width / width);
      out.pixels[indexOf(out, i, j)] = src.pixels[indexOf(src, sx, sy)];
    }
  }
  return out;
}

std::vector<std::uint8_t> toBytes(const Canvas& c) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(c.pixels.size() * 4);
  for (Colour p : c.pixels) {
    // Shifting fixes the order as red, green, blue, alpha whatever the machine's byte order.
    bytes.push_back(static_cast<std::uint8_t>(p >> 24));
    bytes.push_back(static_cast<std::uint8_t>(p >> 16));
    bytes.push_back(static_cast<std::uint8_t>(p >> 8));
    bytes.push_back(static_cast<std::uint8_t>(p));
  }
  return bytes;
}

}  // namespace qv::art
