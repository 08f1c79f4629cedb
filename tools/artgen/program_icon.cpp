#include "program_icon.h"

#include "shapes.h"

namespace qv::art {

Canvas makeProgramIcon(const PictureSet& set, const Palette& palette, int size) {
  const Picture* player = findPicture(set, "player_green_right.png");
  if (player == nullptr) throw ArtError("icon: the set has no player_green_right.png");
  auto col = [&](const char* name) { return lookupColour(palette, name, "icon: "); };
  // Drawn at 32 x 32 and enlarged by whole pixels (8 times for 256), so its pixels match the game's;
  // 48 x 48, the one size that is no whole multiple, repeats every second pixel.
  Canvas badge = makeCanvas(32, 32);
  bevelRect(badge, 0, 0, 32, 32, 7, col("outline"), col("sky_top"), col("sky_mid"), col("sky_light"));
  Canvas ground = makeCanvas(32, 32);
  for (int y = 23; y < 31; ++y)
    for (int x = 1; x < 31; ++x)
      if (alphaOf(pixelAt(badge, x, y)) != 0 && pixelAt(badge, x, y) != col("outline"))
        setPixel(badge, x, y, y == 23 ? col("leaf_light") : (y < 26 ? col("leaf_mid") : col("leaf_dark")));
  drawOver(badge, crop(player->canvas, 0, 0, 24, 24), 4, 0);
  if (size < 16 || size > 1024) throw ArtError("icon: a size from 16 to 1024 pixels");
  return scaleNearest(badge, size, size);
}

}  // namespace qv::art
