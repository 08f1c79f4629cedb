#include "screens/menu_screens.h"

#include "shell/game_state.h"

namespace qv {

void drawMenuScreen(GameState&, Platform&) {}
void menuScreenMove(GameState&, Platform&, int) {}
void menuScreenConfirm(GameState&, Platform&) {}
void menuScreenEscape(GameState&, Platform&) {}
void menuScreenDelete(GameState&, Platform&) {}

}  // namespace qv
