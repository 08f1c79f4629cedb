#include "input/keyboard.h"

#include <cstdio>

namespace qv {

namespace {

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
        default: return MusicGroup::None;
    }
}

std::string twoDigits(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

}  // namespace

void takeScreenshot(GameState& game, Platform& platform) {
    DateTime t = platform.now();
    std::string name = "QUARNVALE " + twoDigits(t.day) + "-" + twoDigits(t.month) + "-" + std::to_string(t.year) + " " +
                       twoDigits(t.hour) + "-" + twoDigits(t.minute) + "-" + twoDigits(t.second) + ".bmp";
    bool ok = platform.saveScreenshot(game.saveDir + name);
    logFact(game.log, "Saving screenshot:", ok ? "OK" : "FAILED");
}

void musicKey(GameState& game, Platform& platform) {
    MusicGroup group = musicGroupOf(game.gameState);
    if (group == MusicGroup::None) return;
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
    game.settings.soundEffectsOn = 1 - game.settings.soundEffectsOn;
}

void escapeKey(GameState& game, Platform&) {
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
            game.quitRequested = 1;
            break;
        default:
            break;
    }
}

void handleKeyboard(GameState& game, Platform& platform) {
    platform.readKeyboard();
    const bool typing = game.gameState == state::NewTopTenEntry;
    if (platform.keyReleased(key::F1)) takeScreenshot(game, platform);
    // While a name is typed the letters are letters, not switches.
    if (!typing && platform.keyReleased(key::M)) musicKey(game, platform);
    if (!typing && platform.keyReleased(key::N)) soundEffectsKey(game);
    if (platform.keyReleased(key::Escape)) escapeKey(game, platform);
    if (platform.keyDown(key::KeypadPlus)) volumeUp(platform, game.settings);
    if (platform.keyDown(key::KeypadMinus)) volumeDown(platform, game.settings);
}

}  // namespace qv
