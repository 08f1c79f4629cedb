/*
 * Builds the palette and the full picture set on first use and keeps both for the rest of the run,
 * so the tests in one program share them and pay for the drawing once.
 */
#include "picture_fixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "grid_sprite.h"
#include "pictures/drawn_pictures.h"

namespace qvtest {

using namespace qv::art;

const Palette& gamePalette() {
  static const Palette palette =
      parsePalette(readTextFile(QV_SOURCE_DIR "/content/palette.txt"), "palette.txt");
  return palette;
}

const PictureSet& gamePictures() {
  // If a source throws here the set stays unbuilt, and the next call tries again.
  static const PictureSet set = [] {
    PictureSet s;
    std::vector<std::string> grids;
    for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_DIR "/content/pictures"))
      if (entry.path().extension() == ".grid") grids.push_back(entry.path().string());
    // Directory order is unspecified; sorting adds the pictures in the same order on each run.
    std::sort(grids.begin(), grids.end());
    for (const std::string& g : grids) buildGridPictures(readTextFile(g), g, gamePalette(), s);
    for (const std::string& name : drawnPictureNames()) addPicture(s, drawPicture(name, gamePalette()), "drawn: ");
    return s;
  }();
  return set;
}

const Picture& picture(const std::string& name) {
  const Picture* p = findPicture(gamePictures(), name);
  if (p == nullptr) throw std::runtime_error("no picture " + name);
  return *p;
}

}  // namespace qvtest
