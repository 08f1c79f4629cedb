// The player: walking, scrolling the level, jumping and falling, on integer pixels a frame.
//
// Callers: the keyboard and gamepad passes in Playing (walkLeft, walkRight, tryJump, stopWalking);
// the level start places the player; the play update moves it each frame.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// Left / A or the stick held while playActive is 1.
void walkLeft(GameState& game, Platform& platform);
void walkRight(GameState& game, Platform& platform);
// Up / W (armed) or the jump button: starts a jump only while playActive is 1 and the player is
// neither rising nor falling.
void tryJump(GameState& game, Platform& platform);
// The idle rule: no key down and the stick not driving the player.
void stopWalking(GameState& game, Platform& platform);

}  // namespace qv
