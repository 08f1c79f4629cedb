#pragma once
// Drawing routines for the big pictures (logo, banner, skies, splash): gradients that survive
// stretching, hills, clouds, stars, bevelled panels and silhouette effects. All are
// deterministic: the same arguments always give the same pixels.

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace qv::art {

// A small deterministic generator (xorshift), so pictures never depend on a library's rng.
struct Random {
  std::uint32_t state;
  explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) { if (state == 0) state = 1; }
  std::uint32_t next();
  int between(int low, int high);  // both ends included
};

// Rows y0..y1-1 run through the colours from first to last. With rowsOnly each colour is a solid
// band whose last rows step into the next colour in whole rows (so a picture stretched sideways
// keeps clean lines); otherwise the steps are dithered with a 4x4 ordered pattern.
void gradient(Canvas& c, int y0, int y1, const std::vector<Colour>& colours, bool rowsOnly);

// A filled disc (centre, radius); with ringWidth > 0 only its outer ring of that width.
void disc(Canvas& c, int cx, int cy, int r, Colour colour, int ringWidth = 0);

// Rolling hills: the ground below a wavy line around baseY (peaks up to amplitude higher),
// one wave every wavelength pixels, a rim of rimColour (if not clear) along its top.
void hills(Canvas& c, std::uint32_t seed, int baseY, int amplitude, int wavelength, Colour fill, Colour rimColour);

// A soft cloud centred at (cx, cy), w x h, lit from above: light body, mid underside, shade rim
// at the bottom.
void cloud(Canvas& c, std::uint32_t seed, int cx, int cy, int w, int h, Colour light, Colour mid, Colour shade);

// count stars in the rectangle: mostly single pixels, a few small crosses in the second colour.
void stars(Canvas& c, std::uint32_t seed, int x0, int y0, int x1, int y1, int count, Colour dim, Colour bright);

// A rounded, bevelled panel: outline ring, light top-left rim, dark bottom-right rim, mid body.
void bevelRect(Canvas& c, int x, int y, int w, int h, int radius, Colour outline, Colour dark, Colour mid, Colour light);

// Rings of colour around the opaque pixels of the canvas, thickness pixels wide (8-neighbour
// growth), painted only where the canvas is clear.
void halo(Canvas& c, Colour colour, int thickness);

// The canvas's silhouette in colour, offset by (dx, dy), painted behind its pixels.
void dropShadow(Canvas& c, Colour colour, int dx, int dy);

// Pixels of the canvas whose colour is from are recoloured to 'to' where (x + y) is even and
// the pixel lies in rows y0..y1-1: a quick dither to soften a hard edge.
void checker(Canvas& c, int y0, int y1, Colour from, Colour to);

// Shades the opaque pixels of the canvas lit from the top-left: a pixel whose upper or left
// neighbour is clear becomes light, one whose lower or right neighbour is clear becomes dark.
void rimLight(Canvas& c, Colour light, Colour dark);

}  // namespace qv::art
