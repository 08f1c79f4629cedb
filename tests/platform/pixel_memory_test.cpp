// Pixel memory on both sides of the size from which pictures get pages of their own: contents
// survive growing and shrinking across it, copies are independent, and a screen-sized surface
// is filled like a small one.
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

TEST(PixelMemory, SurfacesKeepTheirPixelsAcrossTheOwnPagesSize) {
    for (const auto& [w, h] : {std::pair{16, 16}, {1920, 1080}, {3840, 2160}}) {
        qv::Surface s = qv::makeSurface(w, h, qv::rgba(1, 2, 3, 4));
        ASSERT_EQ(s.pixels.size(), static_cast<std::size_t>(w) * h);
        EXPECT_EQ(s.at(0, 0), qv::rgba(1, 2, 3, 4));
        EXPECT_EQ(s.at(w - 1, h - 1), qv::rgba(1, 2, 3, 4));
        s.at(w / 2, h / 2) = 7;
        const qv::Surface copy = s;
        s.at(w / 2, h / 2) = 8;
        EXPECT_EQ(copy.at(w / 2, h / 2), 7u);
    }
    // A small picture grown past the size and shrunk back keeps what it held.
    qv::Pixels grown(100, 5);
    grown.resize(std::size_t{3} << 20, 6);  // 12 MiB
    EXPECT_EQ(grown.front(), 5u);
    EXPECT_EQ(grown[99], 5u);
    EXPECT_EQ(grown[100], 6u);
    EXPECT_EQ(grown.back(), 6u);
    grown.resize(10);
    grown.shrink_to_fit();
    EXPECT_EQ(grown, qv::Pixels(10, 5));
}

}  // namespace
