/*
 * Reads the keyboard once per pass and turns it into actions that depend on gameState.
 * handleKeyboard works in a fixed order: movement and jump, selections, Enter, the general keys,
 * the idle rule, then typing. Most steps look at the state afresh, so an action that changes it
 * also decides what later keys in the same pass mean. jumpKeyArmed carries over between passes,
 * and padDrivesPlayer is as the last gamepad pass left it, since that pass runs after this one.
 */
#include "input/keyboard.h"

#include <cstdio>

#include "gameplay/player.h"
#include "platform/files.h"
#include "screens/game_screens.h"
#include "screens/screen_input.h"

namespace qv {

namespace {

// None stands for the states in which the music key changes neither the sound nor the setting.
enum class MusicGroup { None, Menu, Level, GameComplete };

MusicGroup musicGroupOf(int gameState) {
    switch (gameState) {
        case state::Credits:
        case state::Help:
        case state::QuitConfirm:
        case state::StartGame:
        case state::TopTen:
        case state::MainMenu: return MusicGroup::Menu;
        case state::Playing:
        case state::Paused:
        case state::InGameQuitConfirm: return MusicGroup::Level;
        case state::GameComplete: return MusicGroup::GameComplete;
        // Settings, LevelIntro and NewTopTenEntry end up here, and so do GameOver and
        // LevelComplete, although Paused and InGameQuitConfirm count as part of the level.
        default: return MusicGroup::None;
    }
}

// Pads with a zero, so 7 gives 07; a longer number is not cut, and the buffer has room for it.
std::string twoDigits(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

}  // namespace

void takeScreenshot(GameState& game, Platform& platform) {
    // The clock is read once, so all parts of the name belong to the same moment.
    DateTime t = platform.now();
    const std::string stem = game.saveDir + "QUARNVALE " + twoDigits(t.day) + "-" + twoDigits(t.month) + "-" +
                             std::to_string(t.year) + " " + twoDigits(t.hour) + "-" + twoDigits(t.minute) + "-" +
                             twoDigits(t.second);
    // The name only tells the second: a second picture within it gets " (2)", then " (3)", and so
    // on, rather than replacing the first.
    std::string path = stem + ".bmp";
    for (int n = 2; files::exists(path); ++n) path = stem + " (" + std::to_string(n) + ").bmp";
    // A failed save is logged and otherwise ignored; play goes on.
    bool ok = platform.saveScreenshot(path);
    logFact(game.log, "Saving screenshot:", ok ? "OK" : "FAILED");
}

void musicKey(GameState& game, Platform& platform) {
    MusicGroup group = musicGroupOf(game.gameState);
    if (group == MusicGroup::None) return;
    // None has already returned, so the last branch can only mean GameComplete. The same track is
    // used below for stopping and for starting.
    const int track = group == MusicGroup::Menu    ? sound::MenuMusic
                      : group == MusicGroup::Level ? game.audio.levelMusic
                                                   : sound::GameCompleteMusic;
    if (game.settings.musicOn == 1) {
        stopMusic(platform, game.audio, track);
        game.settings.musicOn = 0;
    } else {
        startMusic(platform, game.audio, game.settings, track);
        game.settings.musicOn = 1;
    }
}

void soundEffectsKey(GameState& game) {
    if (game.gameState == state::Settings || game.gameState == state::LevelIntro ||
        game.gameState == state::NewTopTenEntry)
        return;
    // Swaps 0 and 1, and relies on the setting holding nothing else: a 2 would become -1.
    game.settings.soundEffectsOn = 1 - game.settings.soundEffectsOn;
}

// Repeated presses lead through the opening, from Splash to MenuIntro to MainMenu, and then ask to
// quit. LevelIntro and NewTopTenEntry ignore the key, and states without a case go to
// screenEscape.
void escapeKey(GameState& game, Platform& platform) {
    switch (game.gameState) {
        case state::Splash:
            // Leaving the splash early does not start the menu music.
            game.gameState = state::MenuIntro;
            game.splashFrames = 0;
            break;
        case state::MenuIntro:
            // The logo stays where its slide had brought it.
            game.gameState = state::MainMenu;
            break;
        case state::MainMenu:
            // This only raises a flag, so the rest of the keyboard pass still runs.
            game.quitRequested = 1;
            break;
        case state::Playing:
            pauseGame(game, platform);
            break;
        case state::LevelIntro:
        case state::NewTopTenEntry:
            break;
        default:
            screenEscape(game, platform);
            break;
    }
}

// Covers the same states as the long menus and two-button dialogs of the gamepad pass taken
// together. A new state with a selection has to be added in both places, or one of the two devices
// cannot move its highlight.
static bool selectionMovesIn(int gameState) {
    switch (gameState) {
        case state::MainMenu:
        case state::Paused:
        case state::Settings:
        case state::QuitConfirm:
        case state::InGameQuitConfirm:
        case state::GameOver:
        case state::LevelComplete:
        case state::StartGame:
        case state::DeleteConfirm: return true;
        default: return false;
    }
}

void handleKeyboard(GameState& game, Platform& platform) {
    // Comes first because the key tests below depend on the state it reads.
    platform.readKeyboard();
    InputFlags& input = game.input;

    // 1. Held movement keys drive the player.
    if (game.gameState == state::Playing && game.playActive == 1) {
        // With both directions held both walks run, left first, so the player ends up facing right
        // unless the way right is blocked.
        if (platform.keyDown(key::Left) || platform.keyDown(key::A)) walkLeft(game, platform);
        if (platform.keyDown(key::Right) || platform.keyDown(key::D)) walkRight(game, platform);
    }
    // playActive is not tested here because tryJump does that itself. The arming is spent even
    // when tryJump refuses, so a press in mid-air is lost and does not turn into a jump on
    // landing.
    if (game.gameState == state::Playing && input.jumpKeyArmed == 1 &&
        (platform.keyDown(key::Up) || platform.keyDown(key::W))) {
        tryJump(game, platform);
        // Holding Up through a landing does not jump again: it has to be released first.
        input.jumpKeyArmed = 0;
    }

    // 2. Released movement keys move menu selections and step settings.
    if (platform.keyReleased(key::Down) || platform.keyReleased(key::S))
        if (selectionMovesIn(game.gameState)) moveSelection(game, platform, +1);
    // While playing, the release only arms the jump. This comes after the jump test above, so the
    // next jump starts in a later pass at the earliest.
    if (platform.keyReleased(key::Up) || platform.keyReleased(key::W)) {
        if (game.gameState == state::Playing)
            input.jumpKeyArmed = 1;
        else if (selectionMovesIn(game.gameState))
            moveSelection(game, platform, -1);
    }
    if (platform.keyReleased(key::Left) || platform.keyReleased(key::A)) stepSettingValue(game, platform, -1);
    if (platform.keyReleased(key::Right) || platform.keyReleased(key::D)) stepSettingValue(game, platform, +1);

    // 3. Enter confirms the highlighted choice.
    if (platform.keyReleased(key::Enter) || platform.keyReleased(key::KeypadEnter)) {
        // NewTopTenEntry is not excluded here, unlike for the gamepad's confirm button, so Enter
        // reaches confirmChoice while a name is being typed.
        const int s = game.gameState;
        if (s != state::Splash && s != state::MenuIntro && s != state::LevelIntro && s != state::Playing)
            confirmChoice(game, platform, false);
    }

    // 4. The keys of every state.
    const bool typing = game.gameState == state::NewTopTenEntry;
    // The typing flag was taken after Enter was handled, so it already reflects a state that Enter
    // switched to, and it keeps its value to the end of the pass.
    if (platform.keyReleased(key::F1)) takeScreenshot(game, platform);
    // While a name is typed the letters are letters, not switches.
    if (!typing && platform.keyReleased(key::M)) musicKey(game, platform);
    if (!typing && platform.keyReleased(key::N)) soundEffectsKey(game);
    if (platform.keyReleased(key::Escape)) escapeKey(game, platform);
    if (platform.keyReleased(key::Delete)) deleteKey(game, platform);
    if (platform.keyDown(key::KeypadPlus)) volumeUp(platform, game.settings);
    if (platform.keyDown(key::KeypadMinus)) volumeDown(platform, game.settings);

    // 5. The idle rule: nothing held on the keyboard and the stick not driving the player.
    if (!platform.anyKeyDown() && input.padDrivesPlayer == 0) stopWalking(game, platform);

    // 6. Name typing.
    if (typing) typeName(game, platform);
}

}  // namespace qv
