// The screens between and during levels: the level intro, the pause dialog and its quit
// confirmation, game over, level complete, game complete and the new top-ten entry.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// Before every drawn frame: the screen of the state is built if it is not (its sprites made and
// drawn, the level intro's caption among them) and the screens no longer shown are released; and
// for a state the last frame did not show, the first button of a dialog highlighted and the
// level-complete tally's score. Whoever entered the state, its screen shows the right pictures
// from its first frame on.
void prepareEnteredScreen(GameState& game, Platform& platform);

// LevelIntro: backdrop, intro map, caption and the runner.
void drawLevelIntroScreen(GameState& game, Platform& platform);
// Paused, InGameQuitConfirm, GameOver, LevelComplete: the dialog over the dimmed scene.
void drawGameDialog(GameState& game, Platform& platform);
// GameComplete and NewTopTenEntry: drawn over the level scene.
void drawGameEndScreen(GameState& game, Platform& platform);
// The five game-complete runners, each frame of GameComplete and NewTopTenEntry.
void updateEndRunners(GameState& game, Platform& platform);
// The runners back at the start: one tile off the left edge and every three tiles behind, each on
// its first frame with a countdown of 4.
void setUpEndRunners(GameState& game);
// Esc or the gamepad's confirm button in Playing: Paused with Resume selected.
void pauseGame(GameState& game, Platform& platform);

// Up (-1) or Down (+1) in the two-button dialogs (pause, in-game quit, game over, level complete).
void gameScreenMove(GameState& game, Platform& platform, int delta);
// Enter, or the gamepad's confirm button, on the highlighted choice of the state's screen.
void gameScreenConfirm(GameState& game, Platform& platform, bool fromGamepad);
// Esc in Paused, InGameQuitConfirm, GameOver, LevelComplete and GameComplete.
void gameScreenEscape(GameState& game, Platform& platform);
// NewTopTenEntry, after the Esc step: Backspace, or this frame's typed character; then the name
// sprite shows it.
void typeTopTenName(GameState& game, Platform& platform);

}  // namespace qv
