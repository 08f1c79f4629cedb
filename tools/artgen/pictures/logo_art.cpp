#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "chunky_letters.h"
#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "logo: "); }

// A vine along the foot of the word: a two-pixel stem winding gently, with a leaf every few
// pixels on alternate sides, lit from above.
void vine(Canvas& c, const Palette& palette, int x0, int x1, int y) {
  Canvas layer = makeCanvas(c.width, c.height);
  const Colour stem = named(palette, "leaf_dark");
  for (int x = x0; x <= x1; ++x) {
    const int py = y + static_cast<int>(std::lround(std::sin((x - x0) * 0.18) * 2.0));
    setPixel(layer, x, py, stem);
    setPixel(layer, x, py + 1, stem);
    if ((x - x0) % 9 == 4) {
      const int side = ((x - x0) / 9) % 2 == 0 ? -1 : 1;
      // A three-row leaf leaning away from the stem.
      const int ly = side < 0 ? py - 3 : py + 2;
      fillRect(layer, x - 1, ly, 3, 2, named(palette, "leaf_mid"));
      setPixel(layer, x + 2, ly + (side < 0 ? 0 : 1), named(palette, "leaf_mid"));
      setPixel(layer, x - 1, ly, named(palette, "leaf_light"));
      setPixel(layer, x, ly, named(palette, "leaf_light"));
    }
  }
  halo(layer, named(palette, "outline"), 1);
  drawOver(c, layer, 0, 0);
}

// The clear pixels reachable from the canvas border (4-neighbour flood fill).
std::vector<bool> outsideOf(const Canvas& c) {
  std::vector<bool> seen(static_cast<std::size_t>(c.width * c.height), false);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < c.width; ++x) todo.insert(todo.end(), {{x, 0}, {x, c.height - 1}});
  for (int y = 0; y < c.height; ++y) todo.insert(todo.end(), {{0, y}, {c.width - 1, y}});
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!inside(c, x, y) || alphaOf(pixelAt(c, x, y)) != 0) continue;
    const auto at = static_cast<std::size_t>(y * c.width + x);
    if (seen[at]) continue;
    seen[at] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return seen;
}

void sparkle(Canvas& c, const Palette& palette, int x, int y) {
  setPixel(c, x, y, named(palette, "white"));
  for (const auto& d : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    setPixel(c, x + d.first, y + d.second, named(palette, "gold_light"));
}

}  // namespace

// The game's name in tall gold letters (3 x 4 pixels to a design pixel), riding a gentle wave,
// with a double outline, a soft shadow and a vine at their feet.
Canvas drawLogo(const Palette& palette) {
  const std::string word = "QUARNVALE";
  const int sx = 3, sy = 4, gap = 2;
  const int letterH = 8 * sy;
  int total = (static_cast<int>(word.size()) - 1) * gap;
  for (char ch : word) total += chunkyWidthOf(ch) * sx;
  const int left = (192 - total) / 2;
  const int top = 10;

  const Colour ramp[] = {named(palette, "gold_light"), named(palette, "warm_light"), named(palette, "gold_mid"),
                         named(palette, "gold_mid"), named(palette, "warm_mid"), named(palette, "gold_dark")};
  Canvas letters = makeCanvas(192, 64);
  int lx = left;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0) lx += chunkyWidthOf(word[i - 1]) * sx + gap;
    const int ly = top + static_cast<int>(std::lround(std::sin(static_cast<double>(i) * 0.8) * 2.0));
    Canvas one = makeCanvas(192, 64);
    drawChunky(one, lx, ly, word[i], sx, sy, named(palette, "gold_mid"));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 192; ++x) {
        if (alphaOf(pixelAt(one, x, y)) == 0) continue;
        Colour col = ramp[std::clamp((y - ly) * 6 / letterH, 0, 5)];
        // A bright edge where the light meets the letter, a darker one on the far side.
        if (alphaOf(pixelAt(one, x, y - 1)) == 0 || alphaOf(pixelAt(one, x - 1, y)) == 0) col = named(palette, "white");
        else if (alphaOf(pixelAt(one, x, y + 1)) == 0 || alphaOf(pixelAt(one, x + 1, y)) == 0)
          col = named(palette, "earth_light");
        setPixel(letters, x, y, col);
      }
  }
  // One outline ring everywhere; the raised rim only outside, so the letters' holes stay open.
  halo(letters, named(palette, "outline"), 1);
  const std::vector<bool> outside = outsideOf(letters);
  Canvas rim = letters;
  halo(rim, named(palette, "earth_dark"), 1);
  halo(rim, named(palette, "outline"), 1);
  for (int i = 0; i < 192 * 64; ++i)
    if (outside[static_cast<std::size_t>(i)]) letters.pixels[static_cast<std::size_t>(i)] = rim.pixels[static_cast<std::size_t>(i)];
  dropShadow(letters, withAlpha(named(palette, "outline"), 140), 2, 3);

  Canvas logo = makeCanvas(192, 64);
  vine(logo, palette, left + 6, left + total - 6, 54);
  drawOver(logo, letters, 0, 0);
  const int sparkles[][2] = {{6, 10}, {186, 8}, {66, 4}, {130, 5}, {8, 52}, {184, 50}};
  for (const auto& s : sparkles) sparkle(logo, palette, s[0], s[1]);
  return logo;
}

}  // namespace qv::art
