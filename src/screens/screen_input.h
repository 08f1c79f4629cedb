// What the menu keys and the gamepad do to the screen being shown. The keyboard and gamepad passes
// call these in their fixed order; each one looks at gameState and hands the action to the screen
// of that state (the menu screens, the settings screen or the in-game screens).
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// Up (-1) or Down (+1): the selection moves one item, no wrap-around; effect 14 when it moved.
void moveSelection(GameState& game, Platform& platform, int delta);
// Left (-1) or Right (+1) on the settings screen: the selected row's value steps.
void stepSettingValue(GameState& game, Platform& platform, int delta);
// Enter, keypad Enter or the gamepad's confirm button on the highlighted choice.
void confirmChoice(GameState& game, Platform& platform, bool fromGamepad);
// Esc in the states whose screens own it (every state but Splash, MenuIntro and MainMenu).
void screenEscape(GameState& game, Platform& platform);
// Delete on the start screen.
void deleteKey(GameState& game, Platform& platform);
// NewTopTenEntry: Backspace and the typed character of this frame.
void typeName(GameState& game, Platform& platform);

}  // namespace qv
