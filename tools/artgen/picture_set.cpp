/*
 * Keeps pictures in the order they were made, with a map from name to position for lookup.
 */
#include "picture_set.h"

#include "palette.h"

namespace qv::art {

void addPicture(PictureSet& set, Picture picture, const std::string& where) {
  if (set.byName.count(picture.name) != 0)
    throw ArtError(where + "picture \"" + picture.name + "\" is made twice");
  // Must precede the push: size() is the new picture's index, and its name has not been moved away
  // yet.
  set.byName.emplace(picture.name, set.pictures.size());
  set.pictures.push_back(std::move(picture));
}

const Picture* findPicture(const PictureSet& set, const std::string& name) {
  const auto found = set.byName.find(name);
  // The pointer is good until the next addPicture, which may move the vector's contents.
  return found == set.byName.end() ? nullptr : &set.pictures[found->second];
}

}  // namespace qv::art
