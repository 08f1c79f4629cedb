// The software blitter's arithmetic and clipping, on plain surfaces.
#include <gtest/gtest.h>

#include "platform/blitter.h"

namespace {

using qv::Colour;
using qv::rgba;

TEST(BlendPixel, MixesByAlphaTimesIntensityRoundedToNearest) {
    struct Case {
        Colour dst, src;
        int intensity;
        Colour expected;
    };
    const Case cases[] = {
        {rgba(0, 0, 0), rgba(255, 255, 255), 255, rgba(255, 255, 255)},          // opaque source replaces
        {rgba(0, 0, 0), rgba(255, 255, 255), 0, rgba(0, 0, 0)},                  // intensity 0: nothing
        {rgba(0, 0, 0), rgba(255, 255, 255, 0), 255, rgba(0, 0, 0)},             // transparent: nothing
        {rgba(0, 0, 0), rgba(255, 255, 255), 128, rgba(128, 128, 128)},          // the dimming sheet's half
        {rgba(200, 100, 0), rgba(0, 0, 0, 128), 255, rgba(100, 50, 0)},           // 200 * 127 / 255 = 99.6
        {rgba(10, 20, 30), rgba(250, 240, 230, 255), 51, rgba(58, 64, 70)},       // a = 51: a fifth
        {rgba(0, 0, 0), rgba(255, 0, 0, 128), 128, rgba(64, 0, 0)},              // a = 128 * 128 / 255 = 64
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::blendPixel(c.dst, c.src, c.intensity), c.expected)
            << std::hex << c.dst << " " << c.src << " " << std::dec << c.intensity;
    }
}

TEST(BlendPixel, TransparentTargetTakesTheSourceAlpha) {
    // Drawing into an alpha sprite: a half-covered pixel over nothing stays half covered.
    const Colour out = qv::blendPixel(rgba(0, 0, 0, 0), rgba(255, 0, 0, 128), 255);
    EXPECT_EQ(qv::colourAlpha(out), 128u);
    EXPECT_EQ(qv::colourAlpha(qv::blendPixel(rgba(0, 0, 0, 255), rgba(9, 9, 9, 3), 255)), 255u);
}

TEST(Blit, OpaqueMakesPixelsOpaqueAndSkipsSourceOutsideThePicture) {
    qv::Surface src = qv::makeSurface(2, 2, rgba(50, 60, 70, 10));
    qv::Surface dst = qv::makeSurface(6, 3, rgba(1, 1, 1));
    // The clip reaches one pixel past the picture's right edge: that column draws nothing.
    qv::blitOpaque(dst, src, {1, 0, 2, 2}, 1, 0, 2, 2);
    EXPECT_EQ(dst.at(1, 0), rgba(50, 60, 70));
    EXPECT_EQ(dst.at(2, 0), rgba(1, 1, 1));
    EXPECT_EQ(dst.at(0, 0), rgba(1, 1, 1));
    EXPECT_EQ(dst.at(1, 2), rgba(1, 1, 1));
}

TEST(Blit, ScalesNearestNeighbourAsAGpuSamplesPixelCentres) {
    // Three source columns over seven drawn ones: centres at 0.5/7 .. 6.5/7 of the run pick
    // 0,0,1,1,1,2,2 (floor of (2i+1)*3/14).
    qv::Surface src = qv::makeSurface(3, 1, 0);
    src.at(0, 0) = rgba(10, 0, 0);
    src.at(1, 0) = rgba(20, 0, 0);
    src.at(2, 0) = rgba(30, 0, 0);
    qv::Surface dst = qv::makeSurface(7, 1, rgba(0, 0, 0));
    qv::blitOpaque(dst, src, {0, 0, 3, 1}, 0, 0, 7, 1);
    const unsigned expected[] = {10, 10, 20, 20, 20, 30, 30};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(qv::colourRed(dst.at(x, 0)), expected[x]) << x;

    // Drawn partly off the left edge, the visible columns keep their place in the stretch.
    qv::Surface shifted = qv::makeSurface(7, 1, rgba(0, 0, 0));
    qv::blitOpaque(shifted, src, {0, 0, 3, 1}, -3, 0, 7, 1);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(qv::colourRed(shifted.at(x, 0)), expected[x + 3]) << x;
}

TEST(Blit, BlendedUsesSourceAlphaOnlyWhenTheSpriteKeepsIt) {
    qv::Surface src = qv::makeSurface(1, 1, rgba(255, 255, 255, 0));
    qv::Surface dst = qv::makeSurface(2, 1, rgba(0, 0, 0));
    qv::blitBlended(dst, src, {0, 0, 1, 1}, 0, 0, 1, 1, 255, true);
    EXPECT_EQ(dst.at(0, 0), rgba(0, 0, 0));
    qv::blitBlended(dst, src, {0, 0, 1, 1}, 1, 0, 1, 1, 51, false);  // opaque sprite faded to a fifth
    EXPECT_EQ(dst.at(1, 0), rgba(51, 51, 51));
    // Out-of-range intensities are clamped.
    qv::blitBlended(dst, src, {0, 0, 1, 1}, 0, 0, 1, 1, 999, false);
    EXPECT_EQ(dst.at(0, 0), rgba(255, 255, 255));
    qv::blitBlended(dst, src, {0, 0, 1, 1}, 1, 0, 1, 1, -4, false);
    EXPECT_EQ(dst.at(1, 0), rgba(51, 51, 51));
}

TEST(Fill, SetsAlphaTooAndIsClippedToTheSurface) {
    qv::Surface s = qv::makeSurface(4, 4, rgba(9, 9, 9));
    qv::fillArea(s, {-2, 3, 4, 10}, rgba(1, 2, 3, 0));
    EXPECT_EQ(s.at(0, 3), rgba(1, 2, 3, 0));
    EXPECT_EQ(s.at(1, 3), rgba(1, 2, 3, 0));
    EXPECT_EQ(s.at(2, 3), rgba(9, 9, 9));
    EXPECT_EQ(s.at(0, 2), rgba(9, 9, 9));
    qv::fillArea(s, {3, 0, 2147483647, 1}, rgba(7, 7, 7));  // a width that would overflow x + w
    EXPECT_EQ(s.at(3, 0), rgba(7, 7, 7));
    EXPECT_EQ(s.at(2, 0), rgba(9, 9, 9));
}

}  // namespace
