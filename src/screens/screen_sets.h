// Which sprites each screen shows, and keeping only the shown ones drawn. A screen's panel, title
// bar, buttons and text panels are made and drawn when the screen is entered (its first frame)
// and released when no shown screen uses them any more: a 4K game in play holds none of the menu
// texts. Two screens may share a sprite (the quit question and the pause dialog share their
// panel); it is kept while either is shown.
//
// Everything a screen draws is made from what the game holds now (the language, the theme, the
// slots, the top ten, the score), so drawing it on entry shows what drawing it at start-up did.
// The name-entry bar is the one sprite whose picture is not derived: it shows the last name typed
// into it, which the kit keeps (game.kit.nameEntryText) to draw it again.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qv {

struct GameState;

namespace screen {
enum : int {
    MainMenu = 0,
    Quit,  // the main menu's and the in-game quit question
    Credits,
    Help,
    TopTen,
    Settings,
    Pause,
    GameOver,
    LevelComplete,
    Start,
    Delete,
    GameComplete,
    NewTopTen,
    LevelIntro,
    Count
};
}  // namespace screen

// The screens a game state shows, one bit per screen (none for the splash, the menu intro and play).
std::uint32_t screensOfState(int gameState);

// Makes and draws the sprites of one screen now, replacing what it held (the settings screen's
// numbered rows included); the settings list is highlighted at its row afterwards.
void buildScreen(GameState& game, Platform& platform, int which);
// Deletes the sprites of one screen that no screen of `keep` uses.
void releaseScreen(GameState& game, Platform& platform, int which, std::uint32_t keep);

// Builds the screens of the state that are not built yet and releases the built ones it does not
// show. Cheap when nothing changed: run before every drawn frame.
void showScreensOfState(GameState& game, Platform& platform, int gameState);
// Draws every built screen again (after a change of language).
void rebuildBuiltScreens(GameState& game, Platform& platform);
// Releases every screen's sprites, built or not (before a new layout, whose sizes differ).
void releaseAllScreens(GameState& game, Platform& platform);
// Builds every screen at once but the level intro (it needs a level), the settings screen with
// the rows of every language and every window size: what a check of every text in every
// language looks at.
void buildEveryScreen(GameState& game, Platform& platform);

}  // namespace qv
