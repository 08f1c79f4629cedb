// What the configured gamepad does, state by state: the stick walks the player and moves
// selections (with a shared repeat countdown in the long menus), the confirm button acts once per
// press, the jump button jumps while held. Runs after the keyboard pass, only when a controller
// was found and the configured one can be read this frame.
#pragma once

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

inline constexpr int padRepeatInterval = 10;

void handleGamepad(GameState& game, Platform& platform);

}  // namespace qv
