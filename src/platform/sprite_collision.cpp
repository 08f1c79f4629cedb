#include "platform/sprite_collision.h"

#include <algorithm>

#include "platform/blitter.h"

namespace qv {

namespace {

bool solidAt(const DrawnMask& m, std::int64_t screenX, std::int64_t screenY) {
    const int px = scaledIndex(static_cast<int>(screenX - m.x), m.pictureWidth, m.drawn.w);
    const int py = scaledIndex(static_cast<int>(screenY - m.y), m.pictureHeight, m.drawn.h);
    return m.solid[static_cast<std::size_t>(py) * static_cast<std::size_t>(m.pictureWidth) + static_cast<std::size_t>(px)] != 0;
}

bool hasPixels(const DrawnMask& m) {
    return m.solid != nullptr && m.pictureWidth > 0 && m.pictureHeight > 0 && m.drawn.w > 0 && m.drawn.h > 0;
}

}  // namespace

bool masksOverlap(const DrawnMask& a, const DrawnMask& b) {
    if (!hasPixels(a) || !hasPixels(b)) return false;
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t right = std::min(a.x + a.drawn.w, b.x + b.drawn.w);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t bottom = std::min(a.y + a.drawn.h, b.y + b.drawn.h);
    for (std::int64_t y = top; y < bottom; ++y) {
        for (std::int64_t x = left; x < right; ++x) {
            if (solidAt(a, x, y) && solidAt(b, x, y)) return true;
        }
    }
    return false;
}

}  // namespace qv
