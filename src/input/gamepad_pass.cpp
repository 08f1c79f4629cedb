#include "input/gamepad_pass.h"

#include "gameplay/player.h"
#include "screens/game_screens.h"
#include "screens/screen_input.h"

namespace qv {

namespace {

// The long menus repeat a held stick every eleven frames; the countdown is shared by every
// direction and is not reset on release, so a fresh push acts after 1 to 11 frames.
bool repeatAllows(InputFlags& input) {
    if (input.padRepeat > 0) {
        --input.padRepeat;
        return false;
    }
    input.padRepeat = padRepeatInterval;
    return true;
}

bool repeatsVertically(int s) {
    return s == state::MainMenu || s == state::Paused || s == state::Settings || s == state::StartGame;
}

bool twoButtonDialog(int s) {
    return s == state::QuitConfirm || s == state::InGameQuitConfirm || s == state::GameOver ||
           s == state::LevelComplete || s == state::DeleteConfirm;
}

void horizontal(GameState& game, Platform& platform, int direction) {
    if (game.gameState == state::Playing) {
        game.input.padDrivesPlayer = 1;
        if (game.playActive == 1) {
            if (direction < 0) walkLeft(game, platform);
            else walkRight(game, platform);
        }
    } else if (game.gameState == state::Settings) {
        if (repeatAllows(game.input)) stepSettingValue(game, platform, direction);
    }
}

void vertical(GameState& game, Platform& platform, int direction) {
    const int s = game.gameState;
    if (repeatsVertically(s)) {
        if (repeatAllows(game.input)) moveSelection(game, platform, direction);
    } else if (twoButtonDialog(s)) {
        // Up picks the upper button, down the lower; nothing happens while it is already picked.
        moveSelection(game, platform, direction);
    }
}

void confirmButton(GameState& game, Platform& platform) {
    const int s = game.gameState;
    if (s == state::Playing) pauseGame(game, platform);
    else if (s != state::Splash && s != state::MenuIntro && s != state::LevelIntro && s != state::NewTopTenEntry)
        confirmChoice(game, platform, true);
}

}  // namespace

void handleGamepad(GameState& game, Platform& platform) {
    InputFlags& input = game.input;
    const Settings& settings = game.settings;
    if (input.gamepadCount <= 0 || !platform.refreshGamepad(settings.gamepadIndex)) return;
    input.padDrivesPlayer = 0;

    const int pad = settings.gamepadIndex;
    const int stick = settings.gamepadStick;
    const bool knownStick = stick >= 0 && stick <= 2;
    const int h = knownStick ? platform.stickDirection(pad, stick, 0) : 0;
    const int v = knownStick ? platform.stickDirection(pad, stick, 1) : 0;
    if (h < 0) horizontal(game, platform, -1);
    if (h > 0) horizontal(game, platform, +1);
    if (v < 0) vertical(game, platform, -1);
    if (v > 0) vertical(game, platform, +1);

    if (!platform.gamepadButton(pad, settings.confirmButton)) {
        input.confirmArmed = 1;
    } else if (input.confirmArmed == 1) {
        input.confirmArmed = 0;
        confirmButton(game, platform);
    }

    // No arming: holding the jump button jumps again on landing.
    if (game.gameState == state::Playing && game.playActive == 1 && platform.gamepadButton(pad, settings.jumpButton))
        tryJump(game, platform);
}

}  // namespace qv
