#pragma once
// Writing a canvas as a PNG file (8-bit RGBA, deterministic bytes).

#include <string>

#include "canvas.h"

namespace qv::art {

// Writes c to path; throws ArtError when it cannot be encoded or written.
void writePngFile(const std::string& path, const Canvas& c);

}  // namespace qv::art
