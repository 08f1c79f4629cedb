#include "drawn_pictures.h"

namespace qv::art {

namespace {

struct SplashShape {
  const char* name;
  int width, height;  // the art's own pixels
};

// The splash is stored at its own pixel size, 384 (or 320) pixels wide: the game scales it to the
// screen's width when it loads it, so the archive never holds, and start-up never inflates, a
// picture ten times that size.
constexpr SplashShape splashShapes[] = {
    {"dwk_3x2.png", 384, 256},
    {"dwk_4x3.png", 320, 240},
    {"dwk_5x4.png", 320, 256},
    {"dwk_16x9.png", 384, 216},
    {"dwk_16x10.png", 384, 240},
};

// A uniform sheet: stretched over the whole screen it dims the scene, stretched to a tile-high
// band it backs the HUD.
Canvas drawShadow() { return makeCanvas(8, 8, rgba(0, 0, 0, 160)); }

Picture single(const std::string& name, Canvas canvas) {
  Picture p;
  p.name = name;
  p.frameWidth = canvas.width;
  p.canvas = std::move(canvas);
  return p;
}

}  // namespace

std::vector<std::string> drawnPictureNames() {
  std::vector<std::string> names = {"logo.png", "level.png", "back_blue.png", "back_yellow.png", "shadow.png"};
  for (int d = 0; d <= 9; ++d) names.push_back("gui_number_" + std::to_string(d) + ".png");
  for (const SplashShape& s : splashShapes) names.push_back(s.name);
  return names;
}

Picture drawPicture(const std::string& name, const Palette& palette) {
  if (name == "logo.png") return single(name, drawLogo(palette));
  if (name == "level.png") return single(name, drawLevelBanner(palette));
  if (name == "back_blue.png") return single(name, drawSky(palette, false));
  if (name == "back_yellow.png") return single(name, drawSky(palette, true));
  if (name == "shadow.png") return single(name, drawShadow());
  for (int d = 0; d <= 9; ++d)
    if (name == "gui_number_" + std::to_string(d) + ".png") return single(name, drawDigit(palette, d));
  for (const SplashShape& s : splashShapes)
    if (name == s.name) return single(name, drawSplash(palette, s.width, s.height));
  throw ArtError("no drawn picture is called \"" + name + "\"");
}

}  // namespace qv::art
