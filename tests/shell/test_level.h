// A small level for scripted runs, put into a started game's map store in place of "L01": flat
// ground on row 10, ten keys, three diamonds and seven coins on row 9 in a line to the exit, so
// that walking right from the start collects everything and leaves the level.
#pragma once

#include <string>

#include "shell/game_state.h"

namespace qvtest {

// Columns on row 9 (the row the player walks on): keys 5..14, diamonds 15..17, coins 18..24.
constexpr int kTestExitColumn = 26;
// Frames of walking right that take the player from the start to the exit, at any screen size:
// 23 tiles at T/16 pixels a frame.
constexpr int kTestWalkFrames = 23 * 16;

// Replaces mapId's cells (both layers) and creatures with the test level.
void installTestLevel(qv::GameState& game, const std::string& mapId = "L01");

// "60 -" to land, then the walk to the exit, then a few frames more.
std::string testLevelRecording();

}  // namespace qvtest
