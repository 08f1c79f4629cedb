#include "gameplay/player.h"

#include "shell/game_state.h"

namespace qv {

void walkLeft(GameState&, Platform&) {}
void walkRight(GameState&, Platform&) {}
void tryJump(GameState&, Platform&) {}
void stopWalking(GameState&, Platform&) {}

}  // namespace qv
