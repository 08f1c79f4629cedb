#include "screens/settings_screen.h"

#include "shell/game_state.h"

namespace qv {

void drawSettingsScreen(GameState&, Platform&) {}
void settingsMove(GameState&, Platform&, int) {}
void settingsStep(GameState&, Platform&, int) {}
void settingsConfirm(GameState&, Platform&) {}
void settingsEscape(GameState&, Platform&) {}

}  // namespace qv
