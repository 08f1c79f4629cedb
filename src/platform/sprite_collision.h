#pragma once
// The pixel-exact overlap test of two drawn sprites.

#include <cstdint>

#include "platform/platform.h"

namespace qv {

// A sprite's solid-pixel mask as it is drawn: the whole picture's mask (pictureWidth x
// pictureHeight bytes, non-zero = solid) stretched over the drawn rectangle. The clip rectangle
// plays no part: a strip clipped to its first frame still tests with every frame squeezed in.
struct DrawnMask {
    const std::uint8_t* solid = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::int64_t x = 0;  // top-left corner on the screen
    std::int64_t y = 0;
    Size drawn;
};

// True when some screen pixel inside both drawn rectangles is solid in both masks.
bool masksOverlap(const DrawnMask& a, const DrawnMask& b);

}  // namespace qv
