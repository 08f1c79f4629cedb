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

// A one-colour surface holds one row; reading sees every pixel, and anything that may write gives
// each row its own pixels first, so a write lands on one pixel only.
TEST(PixelMemory, AOneColourSurfaceKeepsOneRowUntilWrittenTo) {
    const qv::Colour c = qv::rgba(9, 8, 7, 6);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        qv::Surface s = qv::makeOneColourSurface(5, 4, c);
        EXPECT_EQ(s.pixels.size(), 5u);
        const qv::Surface& seen = s;
        EXPECT_EQ(seen.at(4, 3), c);
        EXPECT_EQ(seen.row(2)[1], c);
        const qv::Surface shared = s;  // a copy keeps sharing
        if (way == 0) s.at(1, 2) = 1;
        if (way == 1) s.row(2)[1] = 1;
        if (way == 2) {
            const qv::Canvas canvas(s);
            canvas.row(2)[1] = 1;
        }
        ASSERT_EQ(s.pixels.size(), 20u);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(seen.at(x, y), x == 1 && y == 2 ? 1u : c) << x << "," << y;
        EXPECT_EQ(shared.at(1, 2), c);
        EXPECT_EQ(shared.pixels.size(), 5u);
    }
    EXPECT_TRUE(qv::makeOneColourSurface(0, 4, c).pixels.empty());
}

}  // namespace
