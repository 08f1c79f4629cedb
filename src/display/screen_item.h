// A sprite placed on the screen: its top-left corner and the sprite number shown there. The
// buttons and icons of the screens and the head-up display are fixed arrays of these.
#pragma once

#include <cstdint>

namespace qv {

struct ScreenItem {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t sprite = 0;
};

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

}  // namespace qv
