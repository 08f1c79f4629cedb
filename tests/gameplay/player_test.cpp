// The player's integer physics: the fall onto the ground, walking and scrolling, walls, jumps and
// head bumps, the idle rule, and maps that do not enclose the player.
#include <gtest/gtest.h>

#include "gameplay/player.h"
#include "play_world.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using qvtest::PlayWorld;

// Ground along row 10 of the whole map: at 1920 x 1080 the player stands with its top at y 568.
struct GroundWorld : PlayWorld {
    explicit GroundWorld(int w = 1920, int h = 1080) : PlayWorld(w, h) { groundRow(10); }
};

TEST(PlayerFall, StartsAtCellThreeThreeFallingAndLandsOnTheGround) {
    GroundWorld world;
    world.startPlay();
    const PlayerState& p = world.game().player;
    EXPECT_EQ(p.playerX, 192);
    EXPECT_EQ(p.playerY, 184);  // 3 * 64 + (1080 - 17 * 64)
    EXPECT_EQ(p.falling, 1);
    EXPECT_EQ(world.game().playerSprite, p.playerSpriteRight);

    std::vector<std::int64_t> ys;
    for (int i = 0; i < 60 && (ys.empty() || p.falling == 1); ++i) {
        world.frame();
        ys.push_back(p.playerY);
    }
    // 8 pixels a frame until the probe 4 below touches the ground's top at y 632.
    ASSERT_GE(ys.size(), 2u);
    for (std::size_t i = 1; i + 1 < ys.size(); ++i) EXPECT_EQ(ys[i] - ys[i - 1], 8) << i;
    EXPECT_EQ(p.playerY, 568);
    EXPECT_EQ(p.falling, 0);
    EXPECT_EQ(ys[ys.size() - 1], ys[ys.size() - 2]) << "the landing frame does not move";
}

TEST(PlayerWalk, RightToTheScrollLineThenTheMapScrollsToItsEndThenTheWalkGoesOn) {
    GroundWorld world;
    world.creatures(1, "1,2,40,9,44,9");
    world.startPlay();
    world.settle();
    GameState& g = world.game();
    const std::int64_t creatureLeft = g.creatures[0].left;

    std::int64_t lastX = g.player.playerX, lastOffset = 0;
    int walked = 0, scrolled = 0, walkedAfter = 0;
    for (int i = 0; i < 3000; ++i) {
        world.frame({.right = true});
        const std::int64_t dx = g.player.playerX - lastX, doff = g.layout.offsetX - lastOffset;
        if (doff == 0) {
            ASSERT_EQ(dx, 4) << "frame " << i;
            (scrolled == 0 ? walked : walkedAfter) += 1;
        } else {
            ASSERT_EQ(doff, -4) << "frame " << i;
            ASSERT_EQ(dx, 0);
            ASSERT_EQ(g.player.playerX, 964);
            ASSERT_EQ(walkedAfter, 0) << "the map scrolls only once";
            ++scrolled;
        }
        lastX = g.player.playerX;
        lastOffset = g.layout.offsetX;
        if (walkedAfter == 10) break;
    }
    EXPECT_EQ(walked, (964 - 192) / 4);
    EXPECT_EQ(g.layout.offsetX, 1920 - 199 * 64);
    EXPECT_EQ(scrolled, 10816 / 4);
    EXPECT_EQ(walkedAfter, 10);
    EXPECT_EQ(g.renderer.mapOffsetX, g.layout.offsetX);
    EXPECT_EQ(g.creatures[0].left - creatureLeft, g.layout.offsetX) << "paths stay fixed on the map";
    EXPECT_EQ(g.player.walkDir, WalkingRight);
}

TEST(PlayerWalk, LeftFromTheScrollLineFirstWalksBelowItThenScrollsBackToZero) {
    GroundWorld world;
    world.startPlay();
    world.settle();
    GameState& g = world.game();
    world.teleport(964, 568, -400);

    std::vector<std::int64_t> xs, offsets;
    for (int i = 0; i < 110; ++i) {
        world.frame({.left = true});
        xs.push_back(g.player.playerX);
        offsets.push_back(g.layout.offsetX);
    }
    EXPECT_EQ(xs[0], 960);
    EXPECT_EQ(xs[1], 956);
    EXPECT_EQ(offsets[1], -400);
    EXPECT_EQ(xs[2], 956);
    EXPECT_EQ(offsets[2], -396);
    EXPECT_EQ(offsets[101], 0);
    EXPECT_EQ(xs[101], 956);
    EXPECT_EQ(xs[102], 952) << "with the map back at 0 the player walks";
    EXPECT_EQ(g.player.walkDir, WalkingLeft);
    EXPECT_EQ(g.playerSprite, g.player.playerSpriteLeft);
}

TEST(PlayerWalk, AWallStopsThePlayerWithoutTurningIt) {
    GroundWorld world;
    // A wall two tiles right of the landing place (x 192 .. 256): the right step stops at x 256.
    world.block(6, 9);
    world.block(6, 8);
    world.startPlay();
    world.settle();
    GameState& g = world.game();
    world.frame({.left = true});  // now facing left
    ASSERT_EQ(g.playerSprite, g.player.playerSpriteLeft);
    g.player.walkDir = Standing;

    // Standing and facing left, the push to the right changes nothing at all.
    world.teleport(320, 568);  // touching the wall at x 384
    world.frame({.right = true});
    EXPECT_EQ(g.player.playerX, 320);
    EXPECT_EQ(g.playerSprite, g.player.playerSpriteLeft);
    EXPECT_EQ(g.player.walkDir, Standing);

    // Walking into it, the walk animation goes on cycling while the key is held.
    g.player.walkDir = WalkingRight;
    std::vector<int> frames;
    for (int i = 0; i < 12; ++i) {
        world.frame({.right = true});
        frames.push_back(g.playerFrameX);
    }
    EXPECT_EQ(g.player.playerX, 320);
    EXPECT_NE(std::count(frames.begin(), frames.end(), 0), 0);
    EXPECT_NE(std::count(frames.begin(), frames.end(), 24), 0);
}

TEST(PlayerWalk, BothKeysHeldCancelOutAndLeaveThePlayerFacingRight) {
    GroundWorld world;
    world.startPlay();
    world.settle();
    GameState& g = world.game();
    const std::int64_t x = g.player.playerX;
    world.frames(5, {.left = true, .right = true});
    EXPECT_EQ(g.player.playerX, x);
    EXPECT_EQ(g.playerSprite, g.player.playerSpriteRight);
}

// A ceiling over the standing player (top at y 568) at these rows: the number of rises the jump
// gets. Row 8 touches the player's head at the first probe: no jump at all.
TEST(PlayerJump, ACeilingEndsTheRiseAfterAsManyFramesAsItLeavesRoomFor) {
    struct Case {
        int ceilingRow;
        int rises;
    };
    for (Case c : {Case{8, 0}, Case{7, 8}, Case{6, 16}, Case{4, 24}, Case{-1, 24}}) {
        GroundWorld world;
        // Away from the start column, where the player falls in.
        if (c.ceilingRow >= 0) world.groundRow(c.ceilingRow, 6, 10);
        world.startPlay();
        world.settle();
        GameState& g = world.game();
        world.teleport(512, 568);
        ASSERT_EQ(g.player.playerY, 568);
        world.frame({.jump = true});
        int rises = g.player.playerY < 568 ? 1 : 0;
        std::int64_t top = g.player.playerY;
        for (int i = 0; i < 40 && g.player.jumping == 1; ++i) {
            const std::int64_t before = g.player.playerY;
            world.frame();
            if (g.player.playerY < before) ++rises;
            top = std::min(top, g.player.playerY);
            if (g.player.jumping == 0) {
                // The rise ended: the fall begins in the same update.
                EXPECT_EQ(g.player.playerY, before + 8) << "ceiling row " << c.ceilingRow;
                EXPECT_EQ(g.player.falling, 1);
            }
        }
        EXPECT_EQ(rises, c.rises) << "ceiling row " << c.ceilingRow;
        EXPECT_EQ(top, 568 - 8 * c.rises);
        world.settle();
        EXPECT_EQ(g.player.playerY, 568) << "and back on the ground";
    }
}

// The check before a jump looks exactly one step above the player: a ceiling that far above
// the head leaves room to take off, one pixel nearer does not. The player stands under a ceiling
// on row 7 (its bottom edge at y 8 * T - 8 - T) with `gap` pixels between head and ceiling, at
// both tile sizes (step 4 at T 64, 8 at T 128).
TEST(PlayerJump, TheTakeOffNeedsExactlyOneStepOfRoomAboveTheHead) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        GroundWorld probe(w, h);
        const int step = probe.game().layout.step;
        struct Case {
            int gap;
            bool takesOff;
        };
        for (Case c : {Case{0, false}, Case{1, false}, Case{step - 1, false}, Case{step, true}, Case{step + 1, true},
                       Case{2 * step - 1, true}, Case{2 * step, true}, Case{3 * step, true}}) {
            GroundWorld world(w, h);
            world.groundRow(7, 6, 10);
            world.startPlay();
            world.settle();
            GameState& g = world.game();
            const int T = g.layout.tileSize;
            const std::int64_t ceilingBottom = 8 * T + g.layout.offsetY;
            world.teleport(8 * T, ceilingBottom + c.gap);
            g.player.falling = 0;
            tryJump(g, world.platform());
            EXPECT_EQ(g.player.jumping, c.takesOff ? 1 : 0) << "gap " << c.gap << " at T " << T;
            EXPECT_EQ(g.player.playerY, ceilingBottom + c.gap - (c.takesOff ? g.layout.jumpSpeed : 0));
        }
    }
}

// The walk frame (and the sprite's clip with it) changes on every fifth frame of walking.
TEST(PlayerWalk, TheWalkFrameChangesEveryFifthFrame) {
    GroundWorld world;
    world.startPlay();
    world.settle();
    GameState& g = world.game();
    ASSERT_EQ(g.player.walkDir, Standing);
    std::vector<int> changes;
    int shown = g.playerFrameX;
    for (int frame = 1; frame <= 31; ++frame) {
        world.frame({.right = true});
        const qv::Sprite* sprite = world.platform().sprite(g.playerSprite);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->clip.x, g.playerFrameX) << "frame " << frame;
        if (g.playerFrameX != shown) changes.push_back(frame);
        shown = g.playerFrameX;
    }
    // The walk begins in the input pass of frame 1; the play update counts from frame 2.
    EXPECT_EQ(changes, (std::vector<int>{6, 11, 16, 21, 26, 31}));
}

TEST(PlayerJump, NoJumpWhileRisingOrFallingNorWhilePlayIsNotActive) {
    GroundWorld world;
    world.startPlay();
    GameState& g = world.game();
    world.frame();
    ASSERT_EQ(g.player.falling, 1);
    const std::int64_t y = g.player.playerY;
    tryJump(g, world.platform());
    EXPECT_EQ(g.player.jumping, 0);
    EXPECT_EQ(g.player.playerY, y);

    world.settle();
    g.playActive = 0;
    tryJump(g, world.platform());
    EXPECT_EQ(g.player.jumping, 0);
    g.playActive = 1;
    tryJump(g, world.platform());
    EXPECT_EQ(g.player.jumping, 1);
    EXPECT_EQ(g.player.jumpCount, 1);
    tryJump(g, world.platform());
    EXPECT_EQ(g.player.jumpCount, 1) << "a second call while rising does nothing";
}

TEST(PlayerIdle, StopsWalkingOnlyOnTheGround) {
    GroundWorld world;
    world.startPlay();
    GameState& g = world.game();
    world.frame({.right = true});
    ASSERT_EQ(g.player.falling, 1);
    stopWalking(g, world.platform());
    EXPECT_EQ(g.player.walkDir, WalkingRight) << "falling keeps the walk direction";

    world.settle();
    g.input.padDrivesPlayer = 1;
    stopWalking(g, world.platform());
    EXPECT_EQ(g.player.walkDir, WalkingRight) << "the stick is driving the player";
    g.input.padDrivesPlayer = 0;
    g.playerFrameX = 24;
    stopWalking(g, world.platform());
    EXPECT_EQ(g.player.walkDir, Standing);
    EXPECT_EQ(g.playerFrameX, 0);
}

TEST(PlayerBounds, AMapWithoutWallsOrFloorNeverReadsOutsideTheGrid) {
    PlayWorld world;
    world.item(0, 0, 167);
    world.startPlay();
    GameState& g = world.game();
    // No ground at all: the player falls past the bottom while walking off the left end.
    for (int i = 0; i < 600; ++i) world.frame({.left = true});
    EXPECT_LT(g.player.playerX, 0);
    EXPECT_GT(g.player.playerY, 1080);
    EXPECT_EQ(g.play.diamonds, 0);
    EXPECT_EQ(getTile(g.maps, "L01", 1, 0, 0), 167);
    EXPECT_EQ(g.gameState, state::Playing);
}

}  // namespace
