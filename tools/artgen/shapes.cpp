/*
 * Paints backgrounds, solid shapes and edge effects straight into a canvas the caller owns.
 * Scenery that looks random depends only on its seed and arguments, so a picture comes out the
 * same on each run. The edge effects treat any pixel with non-zero alpha as part of the shape, so
 * they work on a layer holding one shape, and their order matters: rimLight first, then halo, then
 * dropShadow.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace qv::art {

// Xorshift step: a non-zero state never becomes zero, but a zero state would stay zero for good.
std::uint32_t Random::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

int Random::between(int low, int high) {
  // An empty or one-value range returns without advancing the sequence. Otherwise both ends are
  // included: between(-1, 1) adds a remainder of 0..2 to -1.
  if (high <= low) return low;
  return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
}

namespace {

// The classic 4x4 Bayer matrix, values 0..15.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A smooth, deterministic wave made of two sines with seeded phases, in -1..1.
double wave(std::uint32_t seed, double x, int wavelength) {
  const double p1 = static_cast<double>(seed % 997) / 997.0 * 6.2831853;
  // Seeds below 997 all give a second phase of 0 and differ only in the first.
  const double p2 = static_cast<double>((seed / 997) % 991) / 991.0 * 6.2831853;
  const double w = static_cast<double>(std::max(1, wavelength));
  // The weights add up to 1, which keeps the sum in -1..1; the 2.7 ratio stops the crests from
  // repeating at every wavelength.
  return 0.65 * std::sin(x / w * 6.2831853 + p1) + 0.35 * std::sin(x / w * 2.7 * 6.2831853 + p2);
}

bool opaque(const Canvas& c, int x, int y) { return alphaOf(pixelAt(c, x, y)) != 0; }

}  // namespace

void gradient(Canvas& c, int y0, int y1, const std::vector<Colour>& colours, bool rowsOnly) {
  if (colours.empty() || y1 <= y0) return;
  if (colours.size() == 1) {
    fillRect(c, 0, y0, c.width, y1 - y0, colours[0]);
    return;
  }
  const int steps = static_cast<int>(colours.size()) - 1;
  const int span = y1 - y0;
  for (int y = y0; y < y1; ++y) {
    // Position in 1/16ths of a colour step, so the ordered dither has 16 levels.
    const long long pos = static_cast<long long>(y - y0) * steps * 16 / std::max(1, span - 1);
    const int band = std::min(steps - 1, static_cast<int>(pos / 16));
    const int frac = static_cast<int>(pos - static_cast<long long>(band) * 16);
    for (int x = 0; x < c.width; ++x) {
      bool upper;
      if (rowsOnly) {
        // Solid for most of the band, then whole rows of the next colour at a quarter, a half
        // and three quarters: the classic banded sky, clean when pulled sideways.
        const int level = frac < 9 ? 0 : (frac < 11 ? 1 : (frac < 13 ? 2 : (frac < 15 ? 3 : 4)));
        const int phase = (y - y0) % 4;
        upper = level == 4 || (level == 1 && phase == 0) || (level == 2 && phase % 2 == 0) || (level == 3 && phase != 3);
      } else {
        upper = frac > bayer[y % 4][x % 4];
      }
      setPixel(c, x, y, colours[static_cast<std::size_t>(band + (upper ? 1 : 0))]);
    }
  }
}

void disc(Canvas& c, int cx, int cy, int r, Colour colour, int ringWidth) {
  // For r = 2 the limit is 6, so offset (2, 1) at distance 5 is in and (2, 2) at 8 is out.
  const int outer = r * r + r;  // the +r rounds the rim so small discs look round
  const int innerR = r - ringWidth;
  const int inner = innerR * innerR + innerR;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d > outer) continue;
      // A ringWidth of zero, or one larger than r, leaves the disc filled.
      if (ringWidth > 0 && innerR >= 0 && d <= inner) continue;
      blendPixel(c, x, y, colour);
    }
}

void hills(Canvas& c, std::uint32_t seed, int baseY, int amplitude, int wavelength, Colour fill, Colour rimColour) {
  for (int x = 0; x < c.width; ++x) {
    const double w = wave(seed, static_cast<double>(x), wavelength);
    // The crest stays between baseY - amplitude and baseY. Each range is filled to the canvas
    // bottom, so far ranges must be drawn before near ones.
    const int top = baseY - static_cast<int>(std::lround((w + 1.0) * 0.5 * amplitude));
    for (int y = std::max(0, top); y < c.height; ++y) setPixel(c, x, y, fill);
    if (alphaOf(rimColour) != 0) {
      setPixel(c, x, top, rimColour);
      setPixel(c, x, top + 1, rimColour);
    }
  }
}

void cloud(Canvas& c, std::uint32_t seed, int cx, int cy, int w, int h, Colour light, Colour mid, Colour shade) {
  Random rng(seed);
  // A layer of its own keeps the edge tests below from seeing the sky or other clouds.
  Canvas puff = makeCanvas(c.width, c.height);
  // A row of overlapping discs, bigger in the middle, on a flat base.
  const int count = std::max(3, w / std::max(4, h / 2));
  for (int i = 0; i < count; ++i) {
    const int px = cx - w / 2 + (w * (2 * i + 1)) / (2 * count);
    const double t = static_cast<double>(i - (count - 1) / 2.0) / std::max(1.0, count / 2.0);
    // For w = 46 and h = 10 there are 9 discs, with radius 3 at the ends and 5 in the middle
    // before the jitter of one. The centre is raised by r, so each disc ends on row cy + h / 2
    // whatever its radius.
    const int r = std::max(2, static_cast<int>((h / 2) * (1.0 - 0.45 * t * t)) + rng.between(-1, 1));
    disc(puff, px, cy + h / 2 - r, r, light);
  }
  fillRect(puff, cx - w / 2 + h / 4, cy + h / 2 - h / 4, w - h / 2, h / 4 + 1, light);
  // Underside in mid, bottom rim in shade: everything in the lower third that has light above.
  for (int y = 0; y < puff.height; ++y)
    for (int x = 0; x < puff.width; ++x) {
      if (!opaque(puff, x, y)) continue;
      Colour col = light;
      // With h = 10 the base rows cy + 4 and cy + 5 become shade, and rows cy + 2 and cy + 3 are a
      // checker of mid and light.
      if (!opaque(puff, x, y + 1) || !opaque(puff, x, y + 2)) col = shade;
      else if (y > cy + h / 6 && ((x + y) % 2 == 0 || y > cy + h / 3)) col = mid;
      setPixel(c, x, y, col);
    }
}

void stars(Canvas& c, std::uint32_t seed, int x0, int y0, int x1, int y1, int count, Colour dim, Colour bright) {
  Random rng(seed);
  for (int i = 0; i < count; ++i) {
    // The order of these draws is part of the picture: swapping or adding one moves the later
    // stars for the same seed.
    const int x = rng.between(x0, x1 - 1);
    const int y = rng.between(y0, y1 - 1);
    if (rng.between(0, 9) == 0) {
      setPixel(c, x, y, bright);
      setPixel(c, x - 1, y, dim);
      setPixel(c, x + 1, y, dim);
      setPixel(c, x, y - 1, dim);
      setPixel(c, x, y + 1, dim);
    } else {
      setPixel(c, x, y, rng.between(0, 2) == 0 ? bright : dim);
    }
  }
}

void bevelRect(Canvas& c, int x, int y, int w, int h, int radius, Colour outline, Colour dark, Colour mid, Colour light) {
  auto insideShape = [&](int px, int py, int inset) {
    const int left = x + inset, top = y + inset, right = x + w - 1 - inset, bottom = y + h - 1 - inset;
    if (px < left || px > right || py < top || py > bottom) return false;
    // The radius shrinks with the inset, so the outline follows the corner. Each pixel is measured
    // from the nearest corner centre; along straight edges that offset is zero.
    const int r = std::max(0, radius - inset);
    const int ccx = px < left + r ? left + r : (px > right - r ? right - r : px);
    const int ccy = py < top + r ? top + r : (py > bottom - r ? bottom - r : py);
    const int dx = px - ccx, dy = py - ccy;
    return dx * dx + dy * dy <= r * r + r / 2;
  };
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      if (!insideShape(px, py, 0)) continue;
      Colour col = outline;
      if (insideShape(px, py, 1)) {
        col = mid;
        // Looking two pixels away makes the bevel two pixels wide. Light is tested first, so it
        // wins where a lit and a dark side meet.
        if (!insideShape(px, py - 2, 1) || !insideShape(px - 2, py, 1)) col = light;
        else if (!insideShape(px, py + 2, 1) || !insideShape(px + 2, py, 1)) col = dark;
      }
      setPixel(c, px, py, col);
    }
}

void halo(Canvas& c, Colour colour, int thickness) {
  for (int pass = 0; pass < thickness; ++pass) {
    // Testing against a copy keeps each pass to one pixel; reading c itself would let fresh
    // outline pixels spread along the scan.
    Canvas before = c;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        if (opaque(before, x, y)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = opaque(before, x + dx, y + dy);
        if (near) setPixel(c, x, y, colour);
      }
  }
}

void dropShadow(Canvas& c, Colour colour, int dx, int dy) {
  const Canvas before = c;
  // A pixel is shadowed when it is empty and the one at (x - dx, y - dy) is not. A halo added
  // afterwards would outline the shadow too.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (!opaque(before, x, y) && opaque(before, x - dx, y - dy)) setPixel(c, x, y, colour);
}

void checker(Canvas& c, int y0, int y1, Colour from, Colour to) {
  for (int y = std::max(0, y0); y < std::min(c.height, y1); ++y)
    for (int x = 0; x < c.width; ++x)
      if ((x + y) % 2 == 0 && pixelAt(c, x, y) == from) setPixel(c, x, y, to);
}

void rimLight(Canvas& c, Colour light, Colour dark) {
  const Canvas before = c;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (!opaque(before, x, y)) continue;
      // Light wins on parts one pixel thick, where both tests would hold.
      if (!opaque(before, x, y - 1) || !opaque(before, x - 1, y)) setPixel(c, x, y, light);
      else if (!opaque(before, x, y + 1) || !opaque(before, x + 1, y)) setPixel(c, x, y, dark);
    }
}

}  // namespace qv::art
