// A small world to play in without the real archives: a level map "L01" of 199 x 17 cells made
// cell by cell, whole-square pictures for the player, the tiles and the creatures (so every
// collision happens at a known pixel), and frames run in the frame loop's order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "shell/game_state.h"

namespace qvtest {

// Tile numbers of the world: one solid square and the six items.
constexpr int kBlock = 150;

// The headless back-end with the random draws a test asks for (then the seeded ones).
class WorldPlatform : public qv::HeadlessPlatform {
public:
    int randomInt(int low, int high) override {
        ++randomDraws;
        if (nextRandom.empty()) return qv::HeadlessPlatform::randomInt(low, high);
        int v = nextRandom.front();
        nextRandom.erase(nextRandom.begin());
        return v;
    }
    struct Draw {
        int sprite;
        std::int64_t x, y;
        bool blended;
        int intensity;
    };
    void drawSprite(int id, std::int64_t x, std::int64_t y) override {
        if (logDraws) draws.push_back({id, x, y, false, 255});
        qv::HeadlessPlatform::drawSprite(id, x, y);
    }
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) override {
        if (logDraws) draws.push_back({id, x, y, true, intensity});
        qv::HeadlessPlatform::drawSpriteBlended(id, x, y, intensity);
    }

    std::vector<int> nextRandom;
    int randomDraws = 0;
    bool logDraws = false;
    std::vector<Draw> draws;
};

// The controls held in one frame.
struct Held {
    bool left = false, right = false, jump = false;
};

class PlayWorld {
public:
    explicit PlayWorld(int screenWidth = 1920, int screenHeight = 1080);
    PlayWorld(const PlayWorld&) = delete;

    qv::GameState& game() { return *game_; }
    WorldPlatform& platform() { return platform_; }
    int tile() const { return game_->layout.tileSize; }

    // Layer 0: solid blocks. Layer 1: items.
    void block(int column, int row);
    void groundRow(int row, int fromColumn = 0, int toColumn = 198);
    void item(int column, int row, int tileNumber);
    // The map's creature list: six fields a creature.
    void creatures(int count, const std::string& fields);

    // The slot's level prepared and play begun, as the intro's end does it.
    void startPlay(int slot = 0);
    // One frame: the scene drawn, the play update, then the held controls in the input pass's order.
    void frame(Held held = {});
    void frames(int n, Held held = {});
    // Puts the player (and the map's scroll) elsewhere as if it had walked there: the collision
    // window moves with it and the scene is drawn once, so the solid tiles around it are known.
    void teleport(std::int64_t x, std::int64_t y, std::int64_t offsetX = 0);
    // Frames with nothing held until the player stands on the ground (at most `limit`).
    void settle(int limit = 200);

    // The player's place on the map rather than on the screen.
    std::int64_t mapX() const { return game_->player.playerX - game_->layout.offsetX; }
    std::int64_t mapY() const { return game_->player.playerY - game_->layout.offsetY; }

private:
    WorldPlatform platform_;
    std::unique_ptr<qv::GameState> game_;
};

}  // namespace qvtest
