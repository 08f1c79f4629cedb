// The one game-state record: every game-wide field, grouped by the subsystem that owns it, with
// its initial value. Functions take it (and the platform) explicitly, so a test can make a fresh
// game; the running program has exactly one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "audio/sounds.h"
#include "gameplay/creatures.h"
#include "gameplay/items.h"
#include "gameplay/player.h"
#include "levels/level_table.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "display/layout.h"
#include "persistence/settings.h"
#include "screens/screen_kit_state.h"
#include "shell/game_states.h"
#include "diagnostics/run_log.h"

namespace qv {

// The four fixed colours and the five button themes.
struct ThemeColours {
    Colour base;   // background of buttons and title bars
    Colour dark;   // title text and highlighted button text
    Colour light;  // highlighted value text on the settings screen
};

struct Colours {
    Colour textWhite = rgba(255, 255, 255, 255);
    Colour panelColour = rgba(52, 85, 81, 255);
    Colour helpHighlightColour = rgba(96, 168, 62, 255);
    Colour disabledGrey = rgba(60, 60, 60, 255);
    ThemeColours themes[5] = {
        {rgba(154, 196, 247), rgba(73, 103, 140), rgba(201, 225, 255)},
        {rgba(96, 210, 140), rgba(52, 101, 71), rgba(134, 246, 187)},
        {rgba(244, 180, 27), rgba(171, 97, 88), rgba(254, 228, 129)},
        {rgba(255, 154, 186), rgba(135, 73, 92), rgba(255, 203, 218)},
        {rgba(247, 226, 117), rgba(171, 97, 88), rgba(255, 246, 226)},
    };
};

// The settings screen works on copies; confirming applies them.
struct PendingSettings {
    int screenMode = 2;
    int resolution = 1;
    int musicOn = 1;
    int soundEffectsOn = 1;
    std::string language;
};

struct InputFlags {
    int gamepadCount = 0;     // controllers found by the last scan
    int confirmArmed = 1;     // the confirm button has been seen up since it last acted
    int jumpKeyArmed = 1;     // Up/W may start a jump
    int padRepeat = 10;       // gamepad menu-repeat countdown
    int padDrivesPlayer = 0;  // the stick drove the player in the last gamepad pass
    std::string typedName;    // the name typed in NewTopTenEntry
};

// The selected item of each dialog; the screen-item lists only show it.
struct Selections {
    int mainMenuSelection = 0;
    int quitSelection = 0;
    int settingsRow = 0;
    int pauseSelection = 0;
    int gameOverSelection = 0;
    int levelCompleteSelection = 0;
    int startSelection = 0;
    int deleteSelection = 0;
};

struct GameState {
    // Folders, each ending in "/".
    std::string gameDir;   // the program's folder: the archives are here
    std::string userDir;   // the per-user data folder
    std::string saveDir;   // where the game's own files, the run log and screenshots go

    Settings settings;
    PendingSettings pending;

    int gameState = state::Splash;
    int quitRequested = 0;     // the frame loop ends after the frame in which it became 1
    int developerMode = 0;     // "/DEV": the settings screen offers screen mode and resolution
    RunLog log;
    std::string startStamp;    // start-up time, made only when there are command-line arguments
    int screenOpen = 0;
    int reopenPending = 0;     // swallows the deactivation that closing the old window causes
    int splashFrames = 0;
    int playActive = 0;
    int languageIndex = 0;
    int fatalError = 0;        // a fatal path has shown its box; start-up stops and the game ends

    // Display.
    int screenWidth = 0;
    int screenHeight = 0;
    int aspectClass = 0;
    double desktopScaleX = 1.0;  // read once at start-up
    double desktopScaleY = 1.0;
    TileTable tileTable = makeTileTable();
    Layout layout;

    // Languages and texts.
    LanguageTable languages;
    TextTable texts;

    // Maps: the store, the renderer's settings, and which maps are shown.
    MapStore maps;
    MapRenderer renderer;
    CreatureList creatures;  // the creatures of the map shown last: the menu map's in the menus

    // The three progress slots and the top ten.
    ProgressSlots slots{};
    TopTenTable topTen = defaultTopTen();
    int currentSlot = 0;

    Colours colours;
    AudioState audio;
    InputFlags input;
    Selections selections;
    ScreenKit kit;  // the screens' automatically numbered sprites and the tally's score digits
    int drawnState = -1;  // the state the last drawn frame showed: a new one gets its screen ready

    // The level-intro runner's animation (shared with the player's walk animation).
    int playerSprite = 109;
    int walkCountdown = 0;
    int playerFrameX = 0;

    // Play: the level being played, the player and the counters of this play.
    CurrentLevel level;
    PlayerState player;
    PlayCounters play;
};

}  // namespace qv
