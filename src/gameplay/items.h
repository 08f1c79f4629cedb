// What the cell under the player holds, hazards and creatures, lives and the score: the play
// update run once a frame in Playing while playActive is 1.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

void playUpdate(GameState& game, Platform& platform);

}  // namespace qv
