// quarnvale-artgen: turns the picture sources into PNG files.
//
//   quarnvale-artgen grid PALETTE SOURCE.grid DATA_DIR      the pictures of one text grid
//   quarnvale-artgen drawn PALETTE DATA_DIR NAME...         pictures drawn by code, by entry name
//   quarnvale-artgen icon PALETTE PLAYER.grid OUT.png [SIZE]  the program icon, SIZE x SIZE (256)
//   quarnvale-artgen sheet PALETTE OUT.png SOURCE.grid...   the review sheet of every picture
//   quarnvale-artgen sizes PALETTE PREFIX SOURCE.grid...    the sprites at T = 32, 48, 64 and 128
//                                                           (PREFIX-T32.png and so on)
//
// Exit code 0 on success; 1 with a "file:line: reason" message on standard error otherwise.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "grid_sprite.h"
#include "palette.h"
#include "pictures/drawn_pictures.h"
#include "png_file.h"
#include "program_icon.h"

namespace {

using namespace qv::art;

void writeDataPictures(const PictureSet& set, const std::string& dir) {
  for (const Picture& p : set.pictures) {
    if (p.destination != Destination::data) continue;
    const Canvas& art = p.canvas;
    if (p.outputScale > 1)
      writePngFile(dir + "/" + p.name, scaleNearest(art, art.width * p.outputScale, art.height * p.outputScale));
    else
      writePngFile(dir + "/" + p.name, art);
  }
}

PictureSet gridSet(const Palette& palette, const std::vector<std::string>& sources) {
  PictureSet set;
  for (const std::string& source : sources) buildGridPictures(readTextFile(source), source, palette, set);
  return set;
}

int usage() {
  std::fprintf(stderr,
               "usage: quarnvale-artgen grid PALETTE SOURCE DATA_DIR\n"
               "       quarnvale-artgen drawn PALETTE DATA_DIR NAME...\n"
               "       quarnvale-artgen icon PALETTE PLAYER.grid OUT.png [SIZE]\n"
               "       quarnvale-artgen sheet PALETTE OUT.png SOURCE...\n"
               "       quarnvale-artgen sizes PALETTE PREFIX SOURCE...\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3) return usage();
  try {
    const Palette palette = parsePalette(readTextFile(args[1]), args[1]);
    const std::string& command = args[0];
    if (command == "grid" && args.size() == 4) {
      writeDataPictures(gridSet(palette, {args[2]}), args[3]);
    } else if (command == "drawn" && args.size() >= 4) {
      PictureSet set;
      for (std::size_t i = 3; i < args.size(); ++i) addPicture(set, drawPicture(args[i], palette), "drawn: ");
      writeDataPictures(set, args[2]);
    } else if (command == "icon" && (args.size() == 4 || args.size() == 5)) {
      const PictureSet set = gridSet(palette, {args[2]});
      const int size = args.size() == 5 ? std::stoi(args[4]) : 256;
      writePngFile(args[3], makeProgramIcon(set, palette, size));
    } else if (command == "sheet" && args.size() >= 4) {
      PictureSet set = gridSet(palette, std::vector<std::string>(args.begin() + 3, args.end()));
      for (const std::string& name : drawnPictureNames()) addPicture(set, drawPicture(name, palette), "drawn: ");
      writePngFile(args[2], makeContactSheet(set, 4, 2200));
    } else if (command == "sizes" && args.size() >= 4) {
      const PictureSet set = gridSet(palette, std::vector<std::string>(args.begin() + 3, args.end()));
      for (int tile : {32, 48, 64, 128})
        writePngFile(args[2] + "-T" + std::to_string(tile) + ".png", makeTileSizeSheet(set, tile, 1560));
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarnvale-artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
