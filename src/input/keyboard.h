// What the keys do, state by state. Menus act when a key is released; the volume keys act while
// held. One keyboard pass runs per active frame, after the state has been drawn and updated.
#pragma once

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

void handleKeyboard(GameState& game, Platform& platform);

// F1: the whole screen as "QUARNVALE dd-mm-yyyy hh-ii-ss.bmp" in the save folder.
void takeScreenshot(GameState& game, Platform& platform);
// M: the music switch, in the states where it means something.
void musicKey(GameState& game, Platform& platform);
// N: the sound-effects switch.
void soundEffectsKey(GameState& game);
// Esc, by state.
void escapeKey(GameState& game, Platform& platform);

}  // namespace qv
