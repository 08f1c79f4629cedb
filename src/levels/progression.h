// The way through the levels: preparing a level (from a slot, the next one, the same again), the
// hand-over from the intro to play, and the ends of a level.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

enum class PrepareHow { FromSlot, NextLevel, Again };
enum class FinishChoice { Next, Menu };

// FromSlot takes the slot number; the others play on in currentSlot.
void prepareLevel(GameState& game, Platform& platform, PrepareHow how, int slot = 0);
// LevelIntro's hand-over to play, when the runner has left the screen.
void beginPlay(GameState& game, Platform& platform);
// LevelComplete's confirm.
void finishLevel(GameState& game, Platform& platform, FinishChoice choice);
// Back to the main menu from a level (the caller restores the map's snapshot first).
void abandonLevel(GameState& game, Platform& platform);

}  // namespace qv
