// The main menu and the screens it leads to: credits, help, top ten, the quit confirmation, the
// start screen with the three progress slots and the delete confirmation.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// The panel of the current menu state, drawn over the menu backdrop (states 2, 3 and 5 to 9).
void drawMenuScreen(GameState& game, Platform& platform);

void menuScreenMove(GameState& game, Platform& platform, int delta);
void menuScreenConfirm(GameState& game, Platform& platform);
void menuScreenEscape(GameState& game, Platform& platform);
void menuScreenDelete(GameState& game, Platform& platform);

}  // namespace qv
