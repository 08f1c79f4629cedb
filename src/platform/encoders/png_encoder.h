#pragma once
// PNG writing for the content tools and tests (the game itself only decodes).

#include <cstdint>
#include <vector>

namespace qv {

// Encodes 8-bit RGBA pixels (row-major, width * height * 4 bytes, no row padding) as a PNG with
// the strongest zlib compression. The file carries no time stamp or text chunks, so the same
// pixels always give the same bytes. On success out holds exactly the PNG file and true is
// returned; on failure (non-positive or oversized dimensions, a null pointer, a libpng error)
// out is left empty and false is returned.
bool encodePng(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace qv
