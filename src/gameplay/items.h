// The cell under the player, hazards and creatures, lives and the score: the play update run once
// a frame in Playing while playActive is 1.
//
// The items are tile numbers on layer 1 of a level map. Taking one clears its cell; the map's
// snapshot puts it back at the end of the play.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct GameState;

namespace item_tile {
constexpr int Key = 28;
constexpr int Hazard = 60;
constexpr int Exit = 138;
constexpr int Coin = 143;
constexpr int Diamond = 167;
constexpr int Heart = 215;
}  // namespace item_tile

constexpr int kStartLives = 5;
constexpr int kKeysToLeave = 10;
constexpr int kProtectionFrames = 30;

// The counters of one play of a level; prepareLevel starts them again.
struct PlayCounters {
    int lives = kStartLives;
    int diamonds = 0;
    int coins = 0;
    int keys = 0;
    int invulnerableFrames = 0;   // frames of protection left after a hit
    int playerIntensity = 255;    // 255, or 128 on alternate frames while protected
    int playerDead = 0;           // 1 once the last life is gone
    std::int64_t playerCol = 0, playerRow = 0;  // the cell looked at this frame
    std::int64_t levelPoints = 0; // what the finished level brought, for the level-complete tally
};

// Back to a fresh play: five lives, nothing collected, not protected.
void resetCounters(PlayCounters& counters);

void playUpdate(GameState& game, Platform& platform);
// A hit from a creature or a hazard (the caller has played the hurt effect).
void loseLife(GameState& game);

}  // namespace qv
