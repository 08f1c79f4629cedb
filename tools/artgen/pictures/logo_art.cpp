#include <cmath>
#include <string>

#include "chunky_letters.h"
#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "logo: "); }

// A leafy sprig: a curved stem with leaves alternating either side, drawn from (x, y) to the right.
void sprig(Canvas& c, const Palette& palette, int x, int y, int length, int direction) {
  const Colour stem = named(palette, "leaf_dark");
  for (int i = 0; i < length; ++i) {
    const int px = x + i * direction;
    const int py = y - static_cast<int>(std::lround(std::sin(i * 0.25) * 2.0));
    setPixel(c, px, py, stem);
    if (i % 5 == 2) {
      const int side = (i / 5) % 2 == 0 ? -1 : 1;
      setPixel(c, px, py + side, named(palette, "leaf_mid"));
      setPixel(c, px + direction, py + side, named(palette, "leaf_mid"));
      setPixel(c, px + direction, py + 2 * side, named(palette, "leaf_light"));
      setPixel(c, px + 2 * direction, py + side, named(palette, "leaf_light"));
    }
  }
}

}  // namespace

Canvas drawLogo(const Palette& palette) {
  const std::string word = "QUARNVALE";
  const int scale = 3;
  const int gap = 2;
  const int letterW = chunkyWidth * scale;
  const int total = static_cast<int>(word.size()) * letterW + (static_cast<int>(word.size()) - 1) * gap;
  const int left = (192 - total) / 2;
  const int top = 17;

  // Letters: a gentle wave along the word, gold lit from above.
  Canvas letters = makeCanvas(192, 64);
  const Colour ramp[] = {named(palette, "gold_light"), named(palette, "warm_light"), named(palette, "gold_mid"),
                         named(palette, "gold_mid"), named(palette, "warm_mid"), named(palette, "gold_dark")};
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int lx = left + static_cast<int>(i) * (letterW + gap);
    const int ly = top + static_cast<int>(std::lround(std::sin(static_cast<double>(i) * 0.8) * 2.0));
    Canvas one = makeCanvas(192, 64);
    drawChunky(one, lx, ly, word[i], scale, named(palette, "gold_mid"));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 192; ++x) {
        if (alphaOf(pixelAt(one, x, y)) == 0) continue;
        const int band = std::min(5, std::max(0, (y - ly) * 6 / 24));
        Colour col = ramp[band];
        // A bright edge where the light meets the letter, a darker one on the far side.
        if (alphaOf(pixelAt(one, x, y - 1)) == 0 || alphaOf(pixelAt(one, x - 1, y)) == 0) col = named(palette, "white");
        else if (alphaOf(pixelAt(one, x, y + 1)) == 0 || alphaOf(pixelAt(one, x + 1, y)) == 0)
          col = named(palette, "earth_light");
        setPixel(letters, x, y, col);
      }
  }
  // Outline, then a deeper second ring and a shadow for a raised look.
  halo(letters, named(palette, "outline"), 1);
  halo(letters, named(palette, "earth_dark"), 1);
  halo(letters, named(palette, "outline"), 1);
  dropShadow(letters, withAlpha(named(palette, "outline"), 140), 2, 3);

  Canvas logo = makeCanvas(192, 64);
  // Sprigs growing out from under the word on both sides.
  sprig(logo, palette, 96, 52, 70, -1);
  sprig(logo, palette, 96, 52, 70, 1);
  drawOver(logo, letters, 0, 0);
  // A few sparkles around the word.
  const int sparkles[][2] = {{12, 12}, {178, 10}, {60, 8}, {140, 55}, {30, 54}};
  for (const auto& s : sparkles) {
    setPixel(logo, s[0], s[1], named(palette, "white"));
    setPixel(logo, s[0] - 1, s[1], named(palette, "gold_light"));
    setPixel(logo, s[0] + 1, s[1], named(palette, "gold_light"));
    setPixel(logo, s[0], s[1] - 1, named(palette, "gold_light"));
    setPixel(logo, s[0], s[1] + 1, named(palette, "gold_light"));
  }
  return logo;
}

}  // namespace qv::art
