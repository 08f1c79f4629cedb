#pragma once
// What the generator makes: named pictures, each either an entry of the data archive or the icon,
// plus every named stamp (a picture drawn only into other pictures).

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace qv::art {

enum class Destination { data, icon, stampOnly };

struct Picture {
  std::string name;   // file name, e.g. "player_green_right.png", or a stamp's name
  Canvas canvas;
  int frameWidth = 0;  // width of one frame of a strip; the whole width for a single picture
  Destination destination = Destination::data;
  int outputScale = 1;  // written scaled up this many times (nearest neighbour)
};

struct PictureSet {
  std::vector<Picture> pictures;  // in the order they were made
  std::map<std::string, std::size_t> byName;
};

// Adds a picture; throws ArtError (with where) when the name is already taken.
void addPicture(PictureSet& set, Picture picture, const std::string& where);
// The picture of a name, or nullptr.
const Picture* findPicture(const PictureSet& set, const std::string& name);

}  // namespace qv::art
