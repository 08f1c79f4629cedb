// The settings screen: language, music, sound effects and, in developer mode, the screen mode and
// the window size, edited as pending values that OK applies and Cancel or Esc drops.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

void drawSettingsScreen(GameState& game, Platform& platform);
void settingsMove(GameState& game, Platform& platform, int delta);
void settingsStep(GameState& game, Platform& platform, int delta);
void settingsConfirm(GameState& game, Platform& platform);
void settingsEscape(GameState& game, Platform& platform);

}  // namespace qv
