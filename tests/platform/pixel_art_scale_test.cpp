// Enlarging pixel art by area: the same picture as scaling it up ten times and shrinking that by
// area (how the splash used to be stored and fitted), crisp at whole factors.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/blitter.h"
#include "platform/pixel_art_scale.h"

namespace {

using qv::rgba;

// Four colours and a half-clear pixel, so mixing by alpha is exercised too.
qv::Surface art() {
    qv::Surface s = qv::makeSurface(3, 2, 0);
    s.at(0, 0) = rgba(255, 0, 0);
    s.at(1, 0) = rgba(0, 255, 0);
    s.at(2, 0) = rgba(0, 0, 255);
    s.at(0, 1) = rgba(255, 255, 255);
    s.at(1, 1) = rgba(0, 0, 0);
    s.at(2, 1) = rgba(200, 100, 0, 128);
    return s;
}

int worstDifference(const qv::Surface& a, const qv::Surface& b) {
    int worst = 0;
    const std::vector<qv::Colour> pa = a.copyOfPixels(), pb = b.copyOfPixels();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = std::abs(int((pa[i] >> shift) & 255) - int((pb[i] >> shift) & 255));
            worst = std::max(worst, d);
        }
    }
    return worst;
}

TEST(PixelArtEnlarged, MatchesTheArtScaledUpTenTimesAndShrunkByArea) {
    const qv::Surface src = art();
    const qv::Surface tenfold = qv::resampled(src, 30, 20);
    const struct {
        int width, height;
    } sizes[] = {{3, 2}, {6, 4}, {30, 20}, {7, 5}, {8, 3}, {11, 7}, {29, 19}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const qv::Surface ours = qv::pixelArtEnlarged(src, size.width, size.height);
        ASSERT_EQ(ours.width, size.width);
        ASSERT_EQ(ours.height, size.height);
        EXPECT_LE(worstDifference(ours, qv::smoothResampled(tenfold, size.width, size.height)), 1);
    }
}

TEST(PixelArtEnlarged, WholeFactorsCopyEveryPixelAndEdgesMixOnlyWhereTheyStraddle) {
    const qv::Surface src = art();
    const qv::Surface five = qv::pixelArtEnlarged(src, 15, 10);
    EXPECT_EQ(worstDifference(five, qv::resampled(src, 15, 10)), 0);

    // 3 -> 4 columns, in quarters of a source pixel: output column 1 covers [3, 6), one quarter
    // of source column 0 and two of column 1.
    const qv::Surface four = qv::pixelArtEnlarged(src, 4, 2);
    EXPECT_EQ(four.at(0, 0), rgba(255, 0, 0));
    EXPECT_EQ(four.at(1, 0), rgba(85, 170, 0));
    // A clear-ish pixel does not darken its neighbour: colour is mixed by alpha.
    const qv::Colour edge = four.at(2, 1);  // two quarters of black, one of the half-clear pixel
    EXPECT_EQ(qv::colourRed(four.at(3, 1)), 200u);
    EXPECT_EQ(qv::colourAlpha(four.at(3, 1)), 128u);
    EXPECT_LT(qv::colourRed(edge), 200u);
}

TEST(PixelArtEnlarged, RefusesShrinkingAndEmptyPictures) {
    EXPECT_TRUE(qv::pixelArtEnlarged(art(), 2, 2).empty());
    EXPECT_TRUE(qv::pixelArtEnlarged(art(), 3, 1).empty());
    EXPECT_TRUE(qv::pixelArtEnlarged(qv::Surface{}, 4, 4).empty());
}

}  // namespace
