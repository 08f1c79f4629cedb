// What the settings screen shows: the selected row's highlight, the panel with the rows of this
// mode, and the pictures of text redrawn after a change of language.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// The settings list shows the pending values with the selected row highlighted.
void showSettingsRow(GameState& game, Platform& platform);
// Panel, title bar and the items of this mode (all twelve in developer mode, else the language,
// music and sound-effect rows over OK and CANCEL).
void drawSettingsPanel(GameState& game, Platform& platform);
// After a language switch: every screen's pictures of text in the new language.
void rerenderForLanguage(GameState& game, Platform& platform);
// The main menu list shows mainMenuSelection.
void showMainMenuSelection(GameState& game, Platform& platform);

}  // namespace qv
