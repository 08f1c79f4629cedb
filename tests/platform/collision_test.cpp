// Pixel-exact sprite collision: the whole picture's mask scaled to the drawn size, whatever
// part of it the clip shows.
#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "sprite_fixtures.h"

namespace {

struct CollisionTest : ::testing::Test {
    qv::HeadlessPlatform platform;

    void loadRows(int id, const std::vector<std::string>& rows, bool withMask = true) {
        const auto png = qvtest::pngFromRows(rows);
        ASSERT_TRUE(platform.loadSprite(id, png.data(), png.size(), true, withMask));
    }
};

TEST_F(CollisionTest, SolidPixelsMeetOnlyWhereBothAreSolid) {
    loadRows(1, {"#.", ".."});  // one solid pixel, top left
    loadRows(2, {"..", ".#"});  // one solid pixel, bottom right
    struct Case {
        std::int64_t xb, yb;
        bool hit;
    };
    const Case cases[] = {
        {0, 0, false},   // rectangles overlap fully, the solid pixels do not
        {-1, -1, true},  // b's solid pixel on a's
        {-1, 0, false},
        {2, 0, false},   // side by side: rectangles do not overlap
        {-2, -2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform.spritesCollide(1, 0, 0, 2, c.xb, c.yb), c.hit) << c.xb << "," << c.yb;
    // Far-apart positions do not overflow.
    EXPECT_FALSE(platform.spritesCollide(1, std::int64_t(1) << 62, 0, 2, -(std::int64_t(1) << 62), 0));
}

TEST_F(CollisionTest, AlphaThresholdIsHalf) {
    loadRows(1, {"h"});  // alpha 100: not solid
    loadRows(2, {"H"});  // alpha 200: solid
    loadRows(3, {"#"});
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 3, 0, 0));
    EXPECT_TRUE(platform.spritesCollide(2, 0, 0, 3, 0, 0));
}

TEST_F(CollisionTest, SpritesWithoutMaskOrMissingNeverCollide) {
    loadRows(1, {"#"});
    loadRows(2, {"#"}, false);
    ASSERT_TRUE(platform.createSprite(3, 4, 4, false));  // empty sprites carry no mask
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 1, 0, 0));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 0, 0));
    EXPECT_FALSE(platform.spritesCollide(2, 0, 0, 1, 0, 0));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 3, 0, 0));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 77, 0, 0));
}

TEST_F(CollisionTest, ClipDoesNotNarrowTheMaskToTheFrame) {
    // A strip of three 2 x 2 frames; only the last one is solid.
    loadRows(1, {"....##", "....##"});
    loadRows(2, {"#"});
    platform.clipSprite(1, {0, 0, 2, 2});  // shows the empty first frame, drawn 2 x 2
    // The whole 6 x 2 mask is squeezed into the 2 x 2 drawn square (drawn columns 0 and 1 sample
    // picture columns 1 and 4): the solid last frame lands on the drawn square's right column.
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 2, 1, 0));
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 2, 1, 1));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 0, 0));
    // Copies keep the mask and the rule.
    ASSERT_TRUE(platform.copySprite(3, 1));
    EXPECT_TRUE(platform.spritesCollide(3, 10, 10, 2, 11, 10));
}

TEST_F(CollisionTest, MaskIsScaledToTheZoomedSize) {
    loadRows(1, {"#.", ".."});  // solid top-left quarter
    loadRows(2, {"#"});
    platform.zoomSprite(1, 8, 8);
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 2, 3, 3));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 4, 3));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 3, 4));
    // The small sprite zoomed too: a 2 x 2 square reaching from (4, 4) back onto (3, 3).
    platform.zoomSprite(2, 2, 2);
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 2, 2, 2));
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 4, 4));
    // A zoom to nothing has no pixels to meet.
    platform.zoomSprite(2, 0, 0);
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 0, 0));
}

TEST_F(CollisionTest, MaskFollowsDrawingIntoTheSprite) {
    loadRows(1, {".."});
    loadRows(2, {"#"});
    EXPECT_FALSE(platform.spritesCollide(1, 0, 0, 2, 1, 0));
    platform.fillRect(1, {1, 0, 1, 1}, qv::rgba(0, 0, 0, 255));
    EXPECT_TRUE(platform.spritesCollide(1, 0, 0, 2, 1, 0));
}

}  // namespace
