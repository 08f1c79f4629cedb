#include "shell/frame_loop.h"

#include "display/screen_modes.h"
#include "input/gamepad_pass.h"
#include "input/keyboard.h"
#include "screens/game_screens.h"

namespace qv {

void handleWindowEvents(GameState& game, Platform& platform) {
    for (;;) {
        WindowEvent event = platform.nextWindowEvent();
        if (event == WindowEvent::None) return;
        switch (event) {
            case WindowEvent::RepaintRequested:
                platform.flip();
                break;
            case WindowEvent::Minimised:
                if (game.settings.screenMode == Windowed) pauseAllMusic(platform, game.audio);
                break;
            case WindowEvent::Restored:
            case WindowEvent::Activated:
                resumeAllMusic(platform, game.audio);
                break;
            case WindowEvent::Deactivated:
                if (game.settings.screenMode == Borderless) {
                    pauseAllMusic(platform, game.audio);
                    // Closing the old window during a screen re-open deactivates it: that one is
                    // swallowed instead of minimising the new window.
                    if (game.reopenPending == 1)
                        game.reopenPending = 0;
                    else
                        platform.minimiseWindow();
                }
                if (game.gameState == state::Playing) pauseGame(game, platform);
                break;
            case WindowEvent::CloseRequested:
                game.quitRequested = 1;
                break;
            default:
                break;
        }
    }
}

// Full screen has no window to activate, minimise or repaint, so its events are not acted on;
// but a request to close (the system asking the game to end) still ends it after this frame.
void handleFullscreenEvents(GameState& game, Platform& platform) {
    for (WindowEvent event = platform.nextWindowEvent(); event != WindowEvent::None; event = platform.nextWindowEvent())
        if (event == WindowEvent::CloseRequested) game.quitRequested = 1;
}

bool runFrame(GameState& game, Platform& platform) {
    if (game.settings.screenMode > 0)
        handleWindowEvents(game, platform);
    else
        handleFullscreenEvents(game, platform);
    platform.flip();
    if (!platform.screenActive()) {
        // Nothing is drawn, updated or read while the display is inactive.
        if (game.gameState <= state::Playing)
            pauseMusicIfPlaying(platform, game.audio, game.audio.levelMusic);
        else
            pauseMusicIfPlaying(platform, game.audio, sound::MenuMusic);
        platform.waitMs(100);
        platform.flip();
        return game.quitRequested != 1;
    }
    drawState(game, platform);
    updateStates(game, platform);
    updatePlay(game, platform);
    handleKeyboard(game, platform);
    handleGamepad(game, platform);
    return game.quitRequested != 1;
}

void runFrameLoop(GameState& game, Platform& platform) {
    while (runFrame(game, platform)) {
    }
}

}  // namespace qv
