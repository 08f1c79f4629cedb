// The level scene: what is drawn in which order, the backdrop only where the map leaves room,
// the creatures' range, the blinking player, the head-up display and the dim layer.
#include <gtest/gtest.h>

#include "gameplay/scene.h"
#include "play_world.h"

namespace {

using namespace qv;
using qvtest::PlayWorld;

using Draw = qvtest::WorldPlatform::Draw;

std::vector<Draw> drawScene(PlayWorld& world) {
    world.platform().draws.clear();
    world.platform().logDraws = true;
    drawLevelScene(world.game(), world.platform());
    world.platform().logDraws = false;
    return world.platform().draws;
}

TEST(LevelScene, MapThenCreaturesThenThePlayerThenTheHudBandAndSixteenIcons) {
    PlayWorld world;
    world.groundRow(10);
    // One bat at column 5 and one beyond the right edge of the screen.
    world.creatures(2, "2,0,5,9,5,9,2,0,40,9,40,9");
    world.startPlay();
    GameState& g = world.game();
    g.play.playerIntensity = 128;
    std::vector<Draw> draws = drawScene(world);

    // The ground row is all the map holds; of its 199 cells the 30 on the screen are drawn.
    const std::size_t tiles = 30;
    ASSERT_EQ(draws.size(), tiles + 1 + 1 + 1 + 16);
    for (std::size_t i = 0; i < tiles; ++i) ASSERT_FALSE(draws[i].blended) << "no backdrop at offsetY -8";
    EXPECT_EQ(draws[0].y, 10 * 64 - 8);
    const Draw& bat = draws[tiles];
    EXPECT_EQ(bat.sprite, 118);
    EXPECT_EQ(bat.x, 5 * 64);
    const Draw& player = draws[tiles + 1];
    EXPECT_EQ(player.sprite, g.playerSprite);
    EXPECT_EQ(player.x, 192);
    EXPECT_EQ(player.y, 184);
    EXPECT_TRUE(player.blended);
    EXPECT_EQ(player.intensity, 128);
    const Draw& band = draws[tiles + 2];
    EXPECT_EQ(band.sprite, 127);
    EXPECT_EQ(band.x, 0);
    EXPECT_EQ(band.y, 0);
    for (std::size_t i = 0; i < 16; ++i) {
        const Draw& icon = draws[tiles + 3 + i];
        EXPECT_EQ(icon.sprite, g.layout.hudIcons[i].sprite) << i;
        EXPECT_EQ(icon.x, g.layout.hudIcons[i].x) << i;
        EXPECT_TRUE(icon.blended);
        EXPECT_EQ(icon.intensity, 255) << "only the player blinks";
    }
    EXPECT_EQ(draws.back().x, 18 * 64) << "the HUD ends at x 1216";
}

TEST(LevelScene, TheBackdropComesFirstWhereTheMapLeavesRoomAbove) {
    // 1024 x 600: T = 32, the 17 rows cover 544 pixels and leave 56 at the top.
    PlayWorld world(1024, 600);
    world.startPlay();
    world.game().level.levelBackdrop = 105;
    std::vector<Draw> draws = drawScene(world);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].sprite, 105);
    EXPECT_FALSE(draws[0].blended);
    EXPECT_EQ(draws[0].x, 0);
    EXPECT_EQ(draws[0].y, 0);
}

TEST(LevelScene, CreaturesAreDrawnOnlyStrictlyInsideTheRange) {
    PlayWorld world;
    world.creatures(3, "2,0,0,9,0,9,2,0,0,9,0,9,2,0,0,9,0,9");
    world.startPlay();
    GameState& g = world.game();
    g.creatures[0].x = -64;       // exactly creatureMinX
    g.creatures[1].x = -63;
    g.creatures[2].x = 1920 + 64;  // exactly creatureMaxX
    std::vector<Draw> draws = drawScene(world);
    int bats = 0;
    for (const Draw& d : draws)
        if (d.sprite == 118) {
            ++bats;
            EXPECT_EQ(d.x, -63);
        }
    EXPECT_EQ(bats, 1);
}

TEST(LevelScene, TheDimLayerIsTheScreenShadowAtHalfIntensity) {
    PlayWorld world;
    world.platform().logDraws = true;
    drawDimLayer(world.game(), world.platform());
    ASSERT_EQ(world.platform().draws.size(), 1u);
    const Draw& d = world.platform().draws[0];
    EXPECT_EQ(d.sprite, 2);
    EXPECT_TRUE(d.blended);
    EXPECT_EQ(d.intensity, 128);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
}

}  // namespace
