#include <algorithm>
#include <cmath>

#include "drawn_pictures.h"
#include "pixel_font.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "splash: "); }

// The studio's bird sitting on a twig, as a silhouette against the sun: round body, cocked tail,
// small head with a beak, facing right. (x, y) is where its feet grip; u is the size unit.
void wren(Canvas& c, int x, int y, int u, Colour ink) {
  disc(c, x, y - 5 * u, 5 * u, ink);                      // body
  disc(c, x + 4 * u, y - 9 * u, 3 * u, ink);              // head
  for (int i = 0; i < 4 * u; ++i) setPixel(c, x + 7 * u + i / 2, y - 9 * u + i / 4 - u / 2, ink);  // beak
  for (int i = 0; i < 8 * u; ++i)                          // tail, raised up and back
    fillRect(c, x - 4 * u - i / 2, y - 7 * u - i, std::max(1, 2 * u), std::max(1, u), ink);
  fillRect(c, x - u, y - u, std::max(1, u / 2), u + 1, ink);  // legs
  fillRect(c, x + u, y - u, std::max(1, u / 2), u + 1, ink);
}

}  // namespace

// The studio's splash: a dusk sky over dark hills, the sun going down behind a wren on a twig,
// and the studio's name. Drawn at a low resolution; the file holds it scaled up by whole pixels.
Canvas drawSplash(const Palette& palette, int width, int height) {
  Canvas c = makeCanvas(width, height);
  const int horizon = height * 64 / 100;
  gradient(c, 0, horizon, {named(palette, "violet_dark"), named(palette, "violet_mid"), named(palette, "pink_mid"),
                           named(palette, "orange_mid"), named(palette, "warm_light")}, false);
  stars(c, 41, 0, 0, width, horizon / 3, width / 6, named(palette, "violet_light"), named(palette, "white"));

  // The sun, half set, with a soft ring.
  const int sunR = height / 7;
  const int sunX = width / 2;
  disc(c, sunX, horizon, sunR + 6, withAlpha(named(palette, "warm_light"), 70));
  disc(c, sunX, horizon, sunR + 2, withAlpha(named(palette, "gold_light"), 120));
  disc(c, sunX, horizon, sunR, named(palette, "gold_light"));
  // Thin cloud streaks across the sun.
  for (int k = 0; k < 3; ++k) {
    const int y = horizon - sunR / 3 - k * sunR / 4;
    const int half = sunR + 10 - k * 6;
    for (int x = sunX - half; x < sunX + half; ++x)
      if ((x + k) % 9 != 0) setPixel(c, x + k * 7 - 6, y, named(palette, "pink_mid"));
  }

  // Three ranges of hills, paler far away.
  hills(c, 51, horizon + 4, height / 14, width / 3, named(palette, "violet_mid"), clearColour);
  hills(c, 52, horizon + height / 9, height / 12, width / 4, named(palette, "violet_dark"), named(palette, "violet_mid"));
  hills(c, 53, horizon + height / 5, height / 16, width / 5, named(palette, "outline"), named(palette, "shade"));

  // A twig reaching in from the left with the wren on it, in front of the sun.
  const int u = std::max(1, height / 108);
  const Colour ink = named(palette, "outline");
  const int twigY = horizon - sunR / 2;
  for (int x = 0; x < sunX + 2 * sunR / 3; ++x) {
    const int y = twigY + static_cast<int>(std::lround(std::sin(x * 0.04) * 2.0)) - x / 40;
    fillRect(c, x, y, 1, x < sunX / 2 ? 2 * u : u, ink);
    if (x % 23 == 11) {  // a few leaves along it
      fillRect(c, x, y - 2 * u, 2 * u, u, ink);
      fillRect(c, x + u, y - 3 * u, 2 * u, u, ink);
    }
  }
  const int birdX = sunX - sunR / 4;
  const int birdY = twigY + static_cast<int>(std::lround(std::sin(birdX * 0.04) * 2.0)) - birdX / 40;
  wren(c, birdX, birdY, u + 1, ink);

  // The studio's name, centred low, pale with a dark shadow.
  const std::string name = "duskwren game studio";
  const int scale = std::max(1, width / 160);
  const int tw = textWidth(name) * scale;
  const int tx = (width - tw) / 2;
  const int ty = height - height / 6 - fontHeight * scale / 2;
  drawText(c, tx + scale, ty + scale, name, named(palette, "violet_dark"), scale);
  drawText(c, tx, ty, name, named(palette, "warm_light"), scale);
  return c;
}

}  // namespace qv::art
