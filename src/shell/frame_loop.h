// One frame of the game: window events, flip, the inactive short cut, drawing the state, the
// updates that belong to no screen, play, then one input pass. A change made during a frame is
// seen by the later steps of that frame and by the next frame's drawing.
#pragma once

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

// Runs one frame; returns false once quitRequested is set (the loop ends after this frame).
bool runFrame(GameState& game, Platform& platform);
// Frames until the game asks to quit.
void runFrameLoop(GameState& game, Platform& platform);

void handleWindowEvents(GameState& game, Platform& platform);
void drawState(GameState& game, Platform& platform);
// Splash, MenuIntro, the menu creatures and LevelIntro.
void updateStates(GameState& game, Platform& platform);
// Play while Playing and playActive; the game-complete runners.
void updatePlay(GameState& game, Platform& platform);

}  // namespace qv
