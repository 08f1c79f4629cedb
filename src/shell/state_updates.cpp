// The per-frame updates that belong to no screen: the splash timer, the logo's slide, the menu
// creatures and the level-intro runner.
#include "assets/catalogue.h"
#include "gameplay/items.h"
#include "gameplay/scene.h"
#include "levels/progression.h"
#include "screens/game_screens.h"
#include "screens/menu_screens.h"
#include "screens/settings_screen.h"
#include "shell/frame_loop.h"
#include "shell/subsystems.h"

namespace qv {

namespace {

void updateSplash(GameState& game, Platform& platform) {
    // The 101st drawn frame ends the splash; inactive frames draw nothing and do not count.
    if (++game.splashFrames <= 100) return;
    if (game.settings.musicOn == 1) startMusic(platform, game.audio, game.settings, sound::MenuMusic);
    game.gameState = state::MenuIntro;
    game.splashFrames = 0;
}

void updateMenuIntro(GameState& game) {
    game.layout.logoY += 2;
    if (game.layout.logoY >= game.layout.tileSize / 2) game.gameState = state::MainMenu;
}

}  // namespace

void updateStates(GameState& game, Platform& platform) {
    if (game.gameState == state::Splash) updateSplash(game, platform);
    if (game.gameState == state::MenuIntro) updateMenuIntro(game);
    if (game.gameState >= state::MenuIntro && game.gameState <= state::DeleteConfirm) stepMenuCreatures(game, platform);
    // The runner crosses the screen; once it is gone, play begins in this same frame.
    if (game.gameState == state::LevelIntro) updateLevelIntro(game, platform);
}

void updatePlay(GameState& game, Platform& platform) {
    if (game.gameState == state::Playing && game.playActive == 1) playUpdate(game, platform);
    if (game.gameState == state::GameComplete || game.gameState == state::NewTopTenEntry)
        updateEndRunners(game, platform);
}

void drawState(GameState& game, Platform& platform) {
    buildPendingScreens(game, platform);
    prepareEnteredScreen(game, platform);
    const int s = game.gameState;
    if (s != state::Splash) releaseSplash(platform);
    if (s == state::Splash) {
        platform.drawSprite(sprite::Splash, 0, 0);
    } else if (s >= state::MenuIntro && s <= state::DeleteConfirm) {
        drawMenuBackdrop(game, platform);
        if (s == state::Settings) drawSettingsScreen(game, platform);
        else if (s != state::MenuIntro) drawMenuScreen(game, platform);
    } else if (s == state::LevelIntro) {
        drawLevelIntroScreen(game, platform);
    } else {
        // Every in-game state draws the level scene first.
        drawLevelScene(game, platform);
        if (s >= state::Paused && s <= state::LevelComplete) {
            drawDimLayer(game, platform);
            drawGameDialog(game, platform);
        } else if (s == state::GameComplete || s == state::NewTopTenEntry) {
            drawGameEndScreen(game, platform);
        }
    }
}

}  // namespace qv
