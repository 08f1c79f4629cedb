#include "platform/sprite_collision.h"

#include <algorithm>
#include <vector>

#include "platform/blitter.h"

namespace qv {

namespace {

bool hasPixels(const DrawnMask& m) {
    return m.solid != nullptr && m.pictureWidth > 0 && m.pictureHeight > 0 && m.drawn.w > 0 && m.drawn.h > 0;
}

// The picture index under each screen position from..to-1 along one axis of a drawn mask, so the
// scaling is worked out once per column and row rather than once per pixel.
void pictureIndices(std::int64_t from, std::int64_t to, std::int64_t origin, int pictureLength, int drawnLength,
                    std::vector<int>& out) {
    out.resize(static_cast<std::size_t>(to - from));
    for (std::int64_t s = from; s < to; ++s) {
        out[static_cast<std::size_t>(s - from)] = scaledIndex(static_cast<int>(s - origin), pictureLength, drawnLength);
    }
}

}  // namespace

bool masksOverlap(const DrawnMask& a, const DrawnMask& b) {
    if (!hasPixels(a) || !hasPixels(b)) return false;
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t right = std::min(a.x + a.drawn.w, b.x + b.drawn.w);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t bottom = std::min(a.y + a.drawn.h, b.y + b.drawn.h);
    if (left >= right || top >= bottom) return false;

    // The game tests on one thread; the index lists are kept between calls.
    thread_local std::vector<int> columnsA, columnsB, rowsA, rowsB;
    pictureIndices(left, right, a.x, a.pictureWidth, a.drawn.w, columnsA);
    pictureIndices(left, right, b.x, b.pictureWidth, b.drawn.w, columnsB);
    pictureIndices(top, bottom, a.y, a.pictureHeight, a.drawn.h, rowsA);
    pictureIndices(top, bottom, b.y, b.pictureHeight, b.drawn.h, rowsB);
    const std::size_t width = columnsA.size();
    for (std::size_t row = 0; row < rowsA.size(); ++row) {
        const std::uint8_t* solidA = a.solid + static_cast<std::size_t>(rowsA[row]) * static_cast<std::size_t>(a.pictureWidth);
        const std::uint8_t* solidB = b.solid + static_cast<std::size_t>(rowsB[row]) * static_cast<std::size_t>(b.pictureWidth);
        for (std::size_t column = 0; column < width; ++column) {
            if (solidA[columnsA[column]] != 0 && solidB[columnsB[column]] != 0) return true;
        }
    }
    return false;
}

}  // namespace qv
