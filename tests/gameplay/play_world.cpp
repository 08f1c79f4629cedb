/*
 * Builds a playable level in memory on the headless platform and drives it frame by frame. The
 * constructor opens the screen, computes the layout, loads plain coloured squares as sprites and
 * registers an empty two-layer map with its tiles. Tests then lay blocks, items and creatures,
 * call startPlay() and step with frame(), settle() or teleport(). All of these work on the one
 * game state, which tests may also change directly between frames.
 */
#include "play_world.h"

#include <vector>

#include <gtest/gtest.h>

#include "gameplay/items.h"
#include "gameplay/player.h"
#include "gameplay/scene.h"
#include "levels/progression.h"
#include "platform/encoders/png_encoder.h"

namespace qvtest {

namespace {

// A w x h picture, every pixel opaque.
std::vector<std::uint8_t> squarePng(int w, int h, std::uint32_t rgb) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    // Splits 0xRRGGBB into bytes in R, G, B, A order: 0x30c030 becomes 0x30, 0xc0, 0x30, 255.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(rgb >> 16);
        pixels[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        pixels[i + 2] = static_cast<std::uint8_t>(rgb);
        pixels[i + 3] = 255;
    }
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(qv::encodePng(pixels.data(), w, h, png));
    return png;
}

// The picture is a strip of 24-pixel frames side by side, clipped to the first and zoomed to the
// tile size, so a 2-frame sprite is 48 wide and its second frame starts at x 24.
void loadFrameSprite(qv::Platform& platform, int id, int frames, int tile, std::uint32_t rgb) {
    std::vector<std::uint8_t> png = squarePng(24 * frames, 24, rgb);
    ASSERT_TRUE(platform.loadSprite(id, png.data(), png.size(), true, true));
    platform.clipSprite(id, qv::Rect{0, 0, 24, 24});
    platform.zoomSprite(id, tile, tile);
}

}  // namespace

PlayWorld::PlayWorld(int screenWidth, int screenHeight) : game_(std::make_unique<qv::GameState>()) {
    qv::GameState& g = *game_;
    platform_.initSprites();
    EXPECT_TRUE(platform_.openScreen(true, screenWidth, screenHeight, "play"));
    g.screenWidth = screenWidth;
    g.screenHeight = screenHeight;
    qv::computeLayout(g.layout, g.tileTable, screenWidth, screenHeight, 0, 0);
    // Valid only after computeLayout; the sprites below are zoomed to it.
    const int T = g.layout.tileSize;

    for (int id = 108; id <= 117; ++id) loadFrameSprite(platform_, id, 2, T, 0x30c030);
    for (int id = 118; id <= 126; ++id) loadFrameSprite(platform_, id, id == 118 ? 4 : 2, T, 0xc03030);

    qv::MapRecord& map = g.maps.maps["L01"];
    map.id = "L01";
    map.width = 199;
    map.height = 17;
    map.layerCount = 2;
    map.tileWidth = 24;
    map.tileHeight = 24;
    g.maps.mapIds.push_back("L01");
    int next = qv::kFirstMapSprite;
    for (int number : {kBlock, qv::item_tile::Key, qv::item_tile::Hazard, qv::item_tile::Exit, qv::item_tile::Coin,
                       qv::item_tile::Diamond, qv::item_tile::Heart}) {
        // Tile records are keyed by the number as decimal text. The block alone is solid and
        // unblended; the items are the reverse.
        qv::TileRecord& t = g.maps.tiles[std::to_string(number)];
        t.name = std::to_string(number);
        t.solid = number == kBlock ? 1 : 0;
        t.blended = number == kBlock ? 0 : 1;
        t.frameCount = 1;
        std::vector<std::uint8_t> png = squarePng(24, 24, number == kBlock ? 0x806040 : 0xe0e020);
        EXPECT_TRUE(platform_.loadSprite(next, png.data(), png.size(), true, true));
        t.sprite = t.spriteNumber = next++;
    }
    // The tile table has just been filled, so the index must not pass for one already built.
    g.maps.tileIndex.builtFor = nullptr;
    qv::setTileDrawSize(g.renderer, g.maps, platform_, T, screenWidth, screenHeight);
}

void PlayWorld::block(int column, int row) { qv::setTile(game_->maps, "L01", 0, column, row, kBlock); }

void PlayWorld::groundRow(int row, int fromColumn, int toColumn) {
    for (int c = fromColumn; c <= toColumn; ++c) block(c, row);
}

void PlayWorld::item(int column, int row, int tileNumber) { qv::setTile(game_->maps, "L01", 1, column, row, tileNumber); }

// Stores text only. Call it before startPlay(), or rebuild the live creatures afterwards; the
// count is not checked against the fields.
void PlayWorld::creatures(int count, const std::string& fields) {
    qv::MapRecord& map = game_->maps.maps["L01"];
    map.creatureCount = count;
    map.propertyText[0] = fields;
}

void PlayWorld::startPlay(int slot) {
    qv::GameState& g = *game_;
    g.gameState = qv::state::StartGame;
    qv::prepareLevel(g, platform_, qv::PrepareHow::FromSlot, slot);
    qv::beginPlay(g, platform_);
}

void PlayWorld::frame(Held held) {
    qv::GameState& g = *game_;
    if (g.gameState > qv::state::LevelIntro) qv::drawLevelScene(g, platform_);
    if (g.gameState == qv::state::Playing && g.playActive == 1) qv::playUpdate(g, platform_);
    // The update may have ended play, in which case the held controls are dropped. Otherwise they
    // act after it, so a walk begun here is first seen by the next frame's update.
    if (g.gameState != qv::state::Playing || g.playActive != 1) return;
    if (held.left) qv::walkLeft(g, platform_);
    if (held.right) qv::walkRight(g, platform_);
    if (held.jump) qv::tryJump(g, platform_);
}

void PlayWorld::frames(int n, Held held) {
    for (int i = 0; i < n; ++i) frame(held);
}

void PlayWorld::teleport(std::int64_t x, std::int64_t y, std::int64_t offsetX) {
    qv::GameState& g = *game_;
    // Must come before offsetX is overwritten, since the shift is the difference: from 0 to -400
    // moves the creatures by -400, while afterwards it would be 0.
    qv::shiftCreatures(g.creatures, offsetX - g.layout.offsetX);
    g.player.playerX = x;
    g.player.playerY = y;
    g.layout.offsetX = offsetX;
    qv::setMapOffsetX(g.renderer, offsetX);
    qv::setWindowAroundPlayer(g);
    qv::drawLevelScene(g, platform_);
}

// Runs at least one frame before looking. Reaching the limit is not reported, so a test that
// depends on the landing should check the position itself.
void PlayWorld::settle(int limit) {
    for (int i = 0; i < limit; ++i) {
        frame();
        if (game_->player.falling == 0 && game_->player.jumping == 0) return;
    }
}

}  // namespace qvtest
