// The level scene: backdrop, level map, creatures, player and the head-up display. Every in-game
// state (Playing and the dialogs over it) draws it first.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

void drawLevelScene(GameState& game, Platform& platform);
// The shadow stretched over the whole screen at half intensity, under the in-game dialogs.
void drawDimLayer(GameState& game, Platform& platform);

}  // namespace qv
