#include "drawn_pictures.h"
#include "shapes.h"

namespace qv::art {

namespace {

Colour named(const Palette& palette, const char* name) { return lookupColour(palette, name, "sky: "); }

}  // namespace

// The two skies behind the maps, 256 x 96, stretched to the screen width and six tiles: bands
// dithered in whole rows (stretching sideways keeps them clean), wide flat clouds that stay cloud
// shaped when pulled out, and a far range of hills along the bottom. Only the top shows on most
// screens, so the clouds sit high.
Canvas drawSky(const Palette& palette, bool warm) {
  Canvas sky = makeCanvas(256, 96);
  if (!warm) {
    gradient(sky, 0, 96, {named(palette, "sky_top"), named(palette, "sky_mid"), named(palette, "sky_light")}, true);
    const Colour light = named(palette, "white");
    const Colour mid = named(palette, "sky_light");
    const Colour shade = named(palette, "snow_mid");
    cloud(sky, 1, 36, 14, 46, 12, light, mid, shade);
    cloud(sky, 2, 120, 24, 60, 14, light, mid, shade);
    cloud(sky, 3, 210, 12, 40, 10, light, mid, shade);
    cloud(sky, 4, 170, 46, 34, 8, light, mid, shade);
    cloud(sky, 5, 64, 50, 28, 8, light, mid, shade);
    hills(sky, 21, 84, 12, 70, named(palette, "sky_light"), clearColour);
    hills(sky, 22, 90, 8, 46, named(palette, "leaf_mid"), named(palette, "leaf_light"));
  } else {
    gradient(sky, 0, 96, {named(palette, "orange_mid"), named(palette, "warm_mid"), named(palette, "gold_mid"),
                          named(palette, "warm_light"), named(palette, "sand_light")}, true);
    // A low sun in rings, the outer ones only suggested.
    disc(sky, 190, 64, 20, withAlpha(named(palette, "warm_light"), 90));
    disc(sky, 190, 64, 15, named(palette, "warm_light"));
    disc(sky, 190, 64, 12, named(palette, "gold_light"));
    const Colour light = named(palette, "sand_light");
    const Colour mid = named(palette, "warm_light");
    const Colour shade = named(palette, "warm_mid");
    cloud(sky, 6, 50, 16, 52, 10, light, mid, shade);
    cloud(sky, 7, 140, 10, 44, 9, light, mid, shade);
    cloud(sky, 8, 236, 26, 36, 8, light, mid, shade);
    cloud(sky, 9, 96, 40, 30, 7, light, mid, shade);
    hills(sky, 23, 82, 12, 64, named(palette, "sand_mid"), clearColour);
    hills(sky, 24, 90, 7, 40, named(palette, "earth_light"), named(palette, "sand_mid"));
  }
  return sky;
}

}  // namespace qv::art
