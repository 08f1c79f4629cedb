#include <cstdlib>

#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "level banner: "); }

// Fills, shades (lit from the top-left) and outlines one part of the banner on its own layer.
template <typename Inside>
Canvas shapeLayer(const Palette& palette, Inside inside, const char* dark, const char* mid, const char* light) {
  Canvas layer = makeCanvas(96, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 96; ++x)
      if (inside(x, y)) setPixel(layer, x, y, named(palette, mid));
  rimLight(layer, named(palette, light), named(palette, dark));
  halo(layer, named(palette, "outline"), 1);
  return layer;
}

}  // namespace

// The level banner: a red ribbon with swallow-tailed ends and a gem on top. The caption panel is
// laid over its middle (x 16..79, y 16..31 here), so the ribbon shows a trim above and below it
// and its tails and studs either side.
Canvas drawLevelBanner(const Palette& palette) {
  Canvas banner = makeCanvas(96, 48);

  // Tails behind the ribbon, folded down and notched.
  auto tail = [](int x, int y) {
    if (y < 17 || y > 41) return false;
    const int notch = 6 - std::abs(y - 29) / 2;
    const int reach = x < 48 ? x : 95 - x;
    return reach >= 1 + std::max(0, notch) && reach <= 16;
  };
  drawOver(banner, shapeLayer(palette, tail, "shade", "red_dark", "red_mid"), 0, 0);

  // The ribbon itself.
  Canvas ribbon = makeCanvas(96, 48);
  bevelRect(ribbon, 9, 9, 78, 30, 3, named(palette, "outline"), named(palette, "red_dark"),
            named(palette, "red_mid"), named(palette, "red_light"));
  // Gold trim lines above and below the caption, and two studs at the sides.
  for (int x = 12; x < 84; ++x) {
    setPixel(ribbon, x, 12, named(palette, "gold_light"));
    setPixel(ribbon, x, 13, named(palette, "gold_dark"));
    setPixel(ribbon, x, 34, named(palette, "gold_light"));
    setPixel(ribbon, x, 35, named(palette, "gold_dark"));
  }
  for (int sx : {12, 81}) {
    disc(ribbon, sx + 1, 24, 2, named(palette, "gold_dark"));
    disc(ribbon, sx + 1, 24, 1, named(palette, "gold_mid"));
    setPixel(ribbon, sx, 23, named(palette, "gold_light"));
  }
  drawOver(banner, ribbon, 0, 0);

  // A gem on a gold setting at the top, and a gold point hanging below.
  auto setting = [](int x, int y) { return y >= 4 && y <= 13 && std::abs(x - 48) + std::abs(y - 8) <= 8; };
  drawOver(banner, shapeLayer(palette, setting, "gold_dark", "gold_mid", "gold_light"), 0, 0);
  auto gem = [](int x, int y) { return std::abs(x - 48) + std::abs(y - 8) <= 4; };
  Canvas stone = makeCanvas(96, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 96; ++x)
      if (gem(x, y)) setPixel(stone, x, y, named(palette, x - 48 + y - 8 < 0 ? "gem_mid" : "gem_dark"));
  setPixel(stone, 47, 6, named(palette, "gem_light"));
  setPixel(stone, 46, 7, named(palette, "gem_light"));
  setPixel(stone, 48, 5, named(palette, "white"));
  drawOver(banner, stone, 0, 0);
  auto point = [](int x, int y) { return y >= 38 && y <= 45 && std::abs(x - 48) <= (46 - y) / 2 + 1; };
  drawOver(banner, shapeLayer(palette, point, "gold_dark", "gold_mid", "gold_light"), 0, 0);
  return banner;
}

}  // namespace qv::art
