#include "levels/progression.h"

#include "shell/game_state.h"

namespace qv {

void prepareLevel(GameState&, Platform&, PrepareHow, int) {}

void beginPlay(GameState& game, Platform&) {
    setMapOffsetX(game.renderer, game.layout.offsetX);
    setMapOffsetY(game.renderer, game.layout.offsetY);
    setCollision(game.renderer, 0);
}

void finishLevel(GameState&, Platform&, FinishChoice) {}
void abandonLevel(GameState&, Platform&) {}

}  // namespace qv
