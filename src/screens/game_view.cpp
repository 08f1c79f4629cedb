/*
 * Defines the picture-change calls of the game screens with empty bodies, so calling one leaves
 * both the game state and the platform untouched.
 */
#include "screens/game_view.h"

#include "shell/game_state.h"

namespace qv {

void showPauseSelection(GameState&, Platform&, int) {}
void showQuitSelection(GameState&, Platform&, int) {}
void showGameOverSelection(GameState&, Platform&, int) {}
void showLevelCompleteSelection(GameState&, Platform&, int) {}
void showSlotReset(GameState&, Platform&, int) {}
void redrawTopTenTable(GameState&, Platform&) {}
void redrawTypedName(GameState&, Platform&) {}

}  // namespace qv
