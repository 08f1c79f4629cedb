#include "gameplay/items.h"

#include "shell/game_state.h"

namespace qv {

void playUpdate(GameState&, Platform&) {}

}  // namespace qv
