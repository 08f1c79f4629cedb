#pragma once
// Screenshots as Windows bitmaps: 24 bits per pixel, bottom-up rows padded to four bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace qv {

// The whole BMP file for the picture (alpha is dropped); empty for an empty picture.
std::vector<std::uint8_t> encodeBmp(const Surface& picture);

// Writes the file in one go; false (and no half-written file left) when it cannot be written.
bool writeBmp(const std::string& path, const Surface& picture);

}  // namespace qv
