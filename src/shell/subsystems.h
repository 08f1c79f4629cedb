// Where start-up, the frame loop and shutdown reach into the other subsystems: the languages,
// the maps and the menu backdrop, the saved files and the screens' sprites.
#pragma once

#include <string>

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

// Every field to its initial value (the record's own initialisers) plus the pending settings.
void initialiseGameState(GameState& game);
// The text of a language key in the current language ("" when missing).
std::string gameText(GameState& game, const char* key);
// Lists the language pack, logs it, settles the language and loads its texts.
void chooseLanguage(GameState& game, Platform& platform);
// Loads (or reloads after a screen re-open) the map archive into the map store.
void loadMaps(GameState& game, Platform& platform);
// The progress and top-ten files of the save folder.
void readSavedFiles(GameState& game);
// Preferences, progress and top ten, in that order; each that fails is named in the run log and
// on standard error.
void writeSavedFiles(GameState& game);
// The screens' button, title, panel and text sprites and the game fonts.
void buildScreens(GameState& game, Platform& platform);
// Builds the screens start-up left pending, once a frame will need them: at once outside the
// splash, on the splash from its second drawn frame on (its first is shown without waiting for
// them). Nothing when none are pending.
void buildPendingScreens(GameState& game, Platform& platform);
// The same without waiting: whatever the state (for a caller that looks at the sprites before
// any frame is drawn).
void finishPendingScreens(GameState& game, Platform& platform);
// The renderer's tile size and the menu map's offsets, and the menu map's creatures.
void placeMenuBackdrop(GameState& game, Platform& platform);
// Background, menu map, its creatures and the logo: what every menu state draws first.
void drawMenuBackdrop(GameState& game, Platform& platform);
// One step of the menu creatures (states 1 to 9).
void stepMenuCreatures(GameState& game, Platform& platform);

}  // namespace qv
