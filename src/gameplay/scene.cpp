#include "gameplay/scene.h"

#include "shell/game_state.h"

namespace qv {

void drawLevelScene(GameState&, Platform&) {}
void drawDimLayer(GameState&, Platform&) {}

}  // namespace qv
