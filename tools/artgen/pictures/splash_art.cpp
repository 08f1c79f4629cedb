#include <algorithm>
#include <cmath>

#include "drawn_pictures.h"
#include "pixel_font.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "splash: "); }

// A filled ellipse centred at (cx, cy) with radii rx, ry.
void ellipse(Canvas& c, int cx, int cy, int rx, int ry, Colour colour) {
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry + (rx * ry)) setPixel(c, cx + x, cy + y, colour);
}

// The studio's bird sitting on a twig, as a silhouette against the sun: a plump body, its tail
// cocked up and back as wrens hold it, a round head with a thin beak, facing right. (x, y) is
// where its feet grip; u is the size unit.
void wren(Canvas& c, int x, int y, int u, Colour ink) {
  ellipse(c, x, y - 5 * u, 6 * u, 4 * u, ink);          // body
  ellipse(c, x + 5 * u, y - 8 * u, 3 * u, 3 * u, ink);  // head
  for (int i = 0; i <= 3 * u; ++i)                        // beak, tapering
    fillRect(c, x + 8 * u + i, y - 8 * u - (i < 2 * u ? 1 : 0), 1, i < 2 * u ? 2 : 1, ink);
  for (int i = 0; i < 7 * u; ++i) {                       // tail: a wedge widening toward its tip
    const int w = 2 * u + i / 3;
    fillRect(c, x - 5 * u - i / 2 - w / 2, y - 7 * u - i, w, 1, ink);
  }
  fillRect(c, x - u, y - u, std::max(1, u / 2), u + 1, ink);  // legs
  fillRect(c, x + u, y - u, std::max(1, u / 2), u + 1, ink);
}

}  // namespace

// The studio's splash: a dusk sky over dark hills, the sun going down behind a wren on a twig,
// and the studio's name. Drawn at a low resolution and stored so; the game scales it to the screen.
Canvas drawSplash(const Palette& palette, int width, int height) {
  Canvas c = makeCanvas(width, height);
  const int horizon = height * 64 / 100;
  gradient(c, 0, horizon, {named(palette, "violet_dark"), named(palette, "violet_mid"), named(palette, "pink_mid"),
                           named(palette, "orange_mid"), named(palette, "warm_light")}, false);
  fillRect(c, 0, horizon, width, height - horizon, named(palette, "warm_light"));  // glow behind the hills
  stars(c, 41, 0, 0, width, horizon / 3, width / 6, named(palette, "violet_light"), named(palette, "white"));

  // The sun, sinking behind the hills, with a soft ring.
  const int sunR = height / 7;
  const int sunX = width / 2;
  const int sunY = horizon - sunR / 3;
  disc(c, sunX, sunY, sunR + 6, withAlpha(named(palette, "warm_light"), 70));
  disc(c, sunX, sunY, sunR + 2, withAlpha(named(palette, "gold_light"), 120));
  disc(c, sunX, sunY, sunR, named(palette, "gold_light"));
  // Bands cut through the lower sun, thicker toward the horizon.
  for (int k = 1; k <= 3; ++k) {
    const int y = sunY + sunR * (k - 1) / 3;
    for (int x = sunX - sunR; x <= sunX + sunR; ++x)
      for (int t = 0; t < k; ++t)
        if (pixelAt(c, x, y + t) == named(palette, "gold_light")) setPixel(c, x, y + t, named(palette, "orange_mid"));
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
    if (x % 29 == 13) {  // a few leaves along it, hanging either side
      const int side = (x / 29) % 2 == 0 ? -1 : 1;
      const int ly = side < 0 ? y - 3 * u : y + 2 * u;
      ellipse(c, x + 2 * u, ly, 2 * u, u, ink);
      fillRect(c, x, side < 0 ? ly : y + u, 1, u + 1, ink);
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
