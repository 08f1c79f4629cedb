#pragma once
// Every picture the content build makes, drawn in memory from the real sources, for the tests.

#include <string>

#include "palette.h"
#include "picture_set.h"

namespace qvtest {

const qv::art::Palette& gamePalette();
// The pictures of every grid in content/pictures plus every drawn picture (built once).
const qv::art::PictureSet& gamePictures();
// The picture of that name; fails the test (and throws) when it is missing.
const qv::art::Picture& picture(const std::string& name);

}  // namespace qvtest
