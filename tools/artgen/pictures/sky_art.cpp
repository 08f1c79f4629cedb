#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "sky: "); }

// The top rows, from the deeper colour into the sky colour: each row is one of the two, picked by
// carrying the error of the wanted share down the rows, so the deeper rows thin out evenly instead
// of standing as a solid stripe. The last four of those rows and everything below them are the sky
// colour, so the strip already matches the map where a short screen cuts it after `rows`.
void zenith(Canvas& sky, int rows, Colour deep, Colour below) {
  const int fade = rows - 4;
  double carried = 0;
  for (int y = 0; y < sky.height; ++y) {
    const double share = y < fade ? 1.0 - static_cast<double>(y + 1) / fade : 0.0;
    carried += share;
    const bool isDeep = carried >= 0.5;
    if (isDeep) carried -= 1.0;
    fillRect(sky, 0, y, sky.width, 1, isDeep ? deep : below);
  }
}

}  // namespace

// The two skies behind the maps, 256 x 96, stretched to the screen width and six tiles. They are
// the sky above the map's top rows, so they run from a deeper colour at the very top into the
// colour of the top sky tiles (blue, or the warm evening tiles of the yellow levels) and stay in
// it down to the bottom: the map is drawn over the strip's lower part, and where it cuts the strip
// depends on the screen height (after 16 rows on 1024 x 576, 2048 x 1152 and 2560 x 1440; after 28
// on 1600 x 900 and 1920 x 1200; after 88 on 1280 x 720). The top is dithered in whole rows, so
// stretching sideways keeps it clean. Clouds (and the warm sun) float only between rows 32 and
// 84, where no listed screen cuts them: hidden under the map on the first two groups, whole on
// 1280 x 720. The horizon belongs to the map, never to the strip.
Canvas drawSky(const Palette& palette, bool warm) {
  Canvas sky = makeCanvas(256, 96);
  if (!warm) {
    const Colour top = named(palette, "sky_top");
    zenith(sky, 16, named(palette, "blue_dark"), top);
    const Colour light = named(palette, "white");
    const Colour mid = named(palette, "sky_light");
    const Colour shade = named(palette, "sky_mid");
    cloud(sky, 1, 40, 44, 46, 10, light, mid, shade);
    cloud(sky, 2, 150, 56, 60, 12, light, mid, shade);
    cloud(sky, 3, 226, 40, 40, 9, light, mid, shade);
    cloud(sky, 5, 90, 72, 30, 8, light, mid, shade);
    cloud(sky, 4, 200, 74, 34, 8, light, mid, shade);
  } else {
    const Colour top = named(palette, "warm_mid");
    zenith(sky, 16, named(palette, "orange_mid"), top);
    // A sun going down behind the haze, in rings, the outer one only suggested.
    disc(sky, 196, 58, 18, withAlpha(named(palette, "warm_light"), 90));
    disc(sky, 196, 58, 13, named(palette, "warm_light"));
    disc(sky, 196, 58, 10, named(palette, "gold_light"));
    const Colour light = named(palette, "sand_light");
    const Colour mid = named(palette, "warm_light");
    const Colour shade = named(palette, "orange_light");
    cloud(sky, 6, 56, 46, 52, 10, light, mid, shade);
    cloud(sky, 7, 130, 70, 44, 9, light, mid, shade);
    cloud(sky, 9, 236, 78, 30, 7, light, mid, shade);
  }
  return sky;
}

}  // namespace qv::art
