#include "screens/game_screens.h"

#include "shell/game_state.h"

namespace qv {

void drawLevelIntroScreen(GameState&, Platform&) {}
void drawGameDialog(GameState&, Platform&) {}
void drawGameEndScreen(GameState&, Platform&) {}
void updateEndRunners(GameState&, Platform&) {}

void pauseGame(GameState& game, Platform&) {
    game.gameState = state::Paused;
    game.selections.pauseSelection = 0;
}

void gameScreenMove(GameState&, Platform&, int) {}
void gameScreenConfirm(GameState&, Platform&, bool) {}
void gameScreenEscape(GameState&, Platform&) {}
void typeTopTenName(GameState&, Platform&) {}

}  // namespace qv
