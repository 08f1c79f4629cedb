// The player: walking, scrolling the level, jumping and falling, on integer pixels a frame. Every
// move is first tried with the player's sprite at the new place against the solid tiles the map
// renderer drew near it; there is no velocity, only fixed steps.
//
// Callers: the keyboard and gamepad passes in Playing (walkLeft, walkRight, tryJump, stopWalking);
// the level start places the player (placePlayer); the play update runs the walk animation and
// the jump rise and fall each frame.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct GameState;

enum WalkDirection { Standing = 0, WalkingLeft = 1, WalkingRight = 2 };

// The player's colours: left-facing sprite 108 + 2c, right-facing 109 + 2c (green, pink, blue,
// orange, yellow). Each picture holds the standing frame at x 0 and the in-air frame at x 24.
constexpr int kPlayerColours = 5;
constexpr int playerSpriteLeftOf(int colour) { return 108 + 2 * colour; }
constexpr int playerSpriteRightOf(int colour) { return 109 + 2 * colour; }

// The player's place and motion. The sprite shown now, its walk frame and the frame countdown are
// GameState's playerSprite, playerFrameX and walkCountdown, shared with the level-intro runner.
struct PlayerState {
    std::int64_t playerX = 0, playerY = 0;  // screen position of the sprite's top-left corner
    int colour = 0;                         // 0..4, drawn at every level start
    int playerSpriteLeft = 108, playerSpriteRight = 109;
    std::int8_t walkDir = Standing;
    int jumping = 0;                        // 1 while a jump rises
    int jumpCount = 0;                      // rising frames done in this jump
    int falling = 0;                        // 1 while nothing holds the player up
};

// The start of a play: cell (3, 3) of the map, a new random colour facing right, falling.
void placePlayer(GameState& game, Platform& platform);
// The map renderer's collision window, collisionReach around the player's corner.
void setWindowAroundPlayer(GameState& game);

// Left / A or the stick held while playActive is 1.
void walkLeft(GameState& game, Platform& platform);
void walkRight(GameState& game, Platform& platform);
// Up / W (armed) or the jump button: starts a jump only while playActive is 1 and the player is
// neither rising nor falling.
void tryJump(GameState& game, Platform& platform);
// The idle rule: no key down and the stick not driving the player.
void stopWalking(GameState& game, Platform& platform);

// The play update's share: the walk frame every fifth frame, and the jump rise then the fall.
void animatePlayerWalk(GameState& game, Platform& platform);
void riseAndFall(GameState& game, Platform& platform);

}  // namespace qv
