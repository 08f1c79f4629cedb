// The way through the levels: preparing a level (from a slot, the next one, the same again), the
// hand-over from the intro to play, and the ends of a level.
//
// Callers: the start screen (a slot confirmed: FromSlot), the level-complete dialog (finishLevel),
// the game-over dialog (Again, or abandonLevel for Menu), the in-game quit dialog and Esc on the
// end dialogs (abandonLevel); the level intro's update hands over with beginPlay. The dialogs
// restore the map's snapshot themselves before abandonLevel and prepareLevel (Again).
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

enum class PrepareHow { FromSlot, NextLevel, Again };
enum class FinishChoice { Next, Menu };

// FromSlot takes the slot number; the others play on in currentSlot. Ends in LevelIntro.
void prepareLevel(GameState& game, Platform& platform, PrepareHow how, int slot = 0);
// One frame of the level intro's runner; when it has left the screen, beginPlay.
void updateLevelIntro(GameState& game, Platform& platform);
// The hand-over to play: the level music, the level map placed with collision on, Playing.
void beginPlay(GameState& game, Platform& platform);
// LevelComplete's confirm: the next level, the main menu, or after level 12 GameComplete.
void finishLevel(GameState& game, Platform& platform, FinishChoice choice);
// Back to the main menu from a level: the menu music, the menu map and its creatures.
void abandonLevel(GameState& game, Platform& platform);

}  // namespace qv
