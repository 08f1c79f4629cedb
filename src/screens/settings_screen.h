// The settings screen: language, music, sound effects and, in developer mode, the screen mode and
// the window size, edited as pending values that OK applies and Cancel or Esc drops.
//
// Rows: 0 language, 1 music, 2 sound effects, 3 screen mode, 4 resolution, 5 OK, 6 CANCEL. Rows 3
// and 4 are there only in developer mode, and the resolution row only while the pending mode is
// Windowed (the window size means nothing for the other two modes).
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

namespace settingsRow {
enum : int { Language = 0, Music = 1, SoundEffects = 2, ScreenMode = 3, Resolution = 4, Ok = 5, Cancel = 6 };
}

// Panel, title bar and the rows that exist in this mode, over the menu backdrop.
void drawSettingsScreen(GameState& game, Platform& platform);
// Up (-1) or Down (+1): the next row that exists; the move click only when the row changed.
void settingsMove(GameState& game, Platform& platform, int delta);
// Left (-1) or Right (+1): the selected row's pending value steps; at either end nothing happens.
void settingsStep(GameState& game, Platform& platform, int delta);
// Enter: OK applies the pending values, CANCEL drops them; the other rows do nothing.
void settingsConfirm(GameState& game, Platform& platform);
// Esc: back to the main menu, nothing applied, no click, the row kept.
void settingsEscape(GameState& game, Platform& platform);

// The row Down (+1) or Up (-1) leads to from `row`; `row` itself at the ends.
int nextSettingsRow(int row, int delta, bool developerMode, int pendingScreenMode);

}  // namespace qv
