// The pictures the game screens change as they go: which button a dialog shows highlighted, a
// progress slot's button, the top-ten table and the name being typed.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

void showPauseSelection(GameState& game, Platform& platform, int index);
void showQuitSelection(GameState& game, Platform& platform, int index);
void showGameOverSelection(GameState& game, Platform& platform, int index);
void showLevelCompleteSelection(GameState& game, Platform& platform, int index);
// The start screen's button of a slot shows its level again, and the start list highlights it.
void showSlotReset(GameState& game, Platform& platform, int slot);
void redrawTopTenTable(GameState& game, Platform& platform);
void redrawTypedName(GameState& game, Platform& platform);

}  // namespace qv
