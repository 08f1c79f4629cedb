#include "chunky_letters.h"
#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

// HUD digits: the logo's letter shapes at twice size, white fading to pale blue-grey, a dark
// outline and a drop shadow, so they read over any sky or tile.
Canvas drawDigit(const Palette& palette, int digit) {
  const char ch = static_cast<char>('0' + digit);
  Canvas glyph = makeCanvas(24, 24);
  const int scale = 2;
  const int x = (24 - chunkyWidth * scale) / 2;
  const int y = (24 - 8 * scale) / 2 - 1;
  drawChunky(glyph, x, y, ch, scale, scale, lookupColour(palette, "white", "digits: "));
  const Colour lower = lookupColour(palette, "snow_mid", "digits: ");
  const Colour lowest = lookupColour(palette, "stone_light", "digits: ");
  for (int py = 0; py < 24; ++py)
    for (int px = 0; px < 24; ++px) {
      if (alphaOf(pixelAt(glyph, px, py)) == 0) continue;
      const int row = py - y;
      if (row >= 12) setPixel(glyph, px, py, lowest);
      else if (row >= 7) setPixel(glyph, px, py, lower);
    }
  halo(glyph, lookupColour(palette, "outline", "digits: "), 1);
  dropShadow(glyph, withAlpha(lookupColour(palette, "outline", "digits: "), 150), 1, 1);
  return glyph;
}

}  // namespace qv::art
