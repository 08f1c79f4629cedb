// The screens between and during levels: the level intro, the pause dialog and its quit
// confirmation, game over, level complete, game complete and the new top-ten entry.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// LevelIntro: backdrop, intro map, caption and the runner.
void drawLevelIntroScreen(GameState& game, Platform& platform);
// Paused, InGameQuitConfirm, GameOver, LevelComplete: the dialog over the dimmed scene.
void drawGameDialog(GameState& game, Platform& platform);
// GameComplete and NewTopTenEntry: drawn over the level scene.
void drawGameEndScreen(GameState& game, Platform& platform);
// The five game-complete runners, each frame of GameComplete and NewTopTenEntry.
void updateEndRunners(GameState& game, Platform& platform);
// Esc or the gamepad's confirm button in Playing: Paused with Resume selected.
void pauseGame(GameState& game, Platform& platform);

void gameScreenMove(GameState& game, Platform& platform, int delta);
void gameScreenConfirm(GameState& game, Platform& platform, bool fromGamepad);
void gameScreenEscape(GameState& game, Platform& platform);
void typeTopTenName(GameState& game, Platform& platform);

}  // namespace qv
