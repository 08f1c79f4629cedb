#include "platform/surface.h"

namespace qv {

Surface makeSurface(int width, int height, Colour fill) {
    Surface s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return s;
}

Surface makeUnfilledSurface(int width, int height) {
    Surface s;
    if (width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return s;
}

}  // namespace qv
