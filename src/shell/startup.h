// Start-up and shutdown. startUp runs once, top to bottom: the folders, the preferences, the
// command line and the run log, the languages, the platform services, the font and sounds, the
// screen, the layout, the maps and saved files, the pictures, the menu backdrop; then the frame
// loop; then shutdown writes the three files. Fatal paths show their box and end the game without
// writing anything.
#pragma once

#include <string>

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

// The program's entry after main: returns the exit code (0 after a normal end, 1 after a fatal
// error box).
int startUp(Platform& platform);

// The start-up steps up to the frame loop; false when a fatal path has ended the game.
bool runStartUp(GameState& game, Platform& platform);
// Writes the preferences, progress and top-ten files, in that order.
void shutDown(GameState& game, Platform& platform);
// Closes every platform service; the exit code of the process.
int endProgram(GameState& game, Platform& platform);

// "duskwren game studio/Quarnvale/" under the per-user data folder; "" when there is none.
std::string userDataFolder(Platform& platform, const std::string& subfolder);

// The error box: "QUARNVALE::" + the error title text, with the text of messageKey (+ suffix).
void showErrorBox(GameState& game, Platform& platform, const char* messageKey, const std::string& suffix = "");

// Opens the screen in the current mode at screenWidth x screenHeight, with its run-log lines.
bool openScreen(GameState& game, Platform& platform, bool reopening);
// Everything that follows a successful screen open: frame rate, gamepads, aspect class, layout,
// maps, pictures and screen sprites, renderer settings and the menu creatures. At start-up the
// screen sprites are left pending for the splash's second frame (buildPendingScreens).
struct AssetPreload;
bool prepareScreen(GameState& game, Platform& platform, bool reopening, AssetPreload* preload = nullptr);
// The settings screen's re-open: only when the mode (or, in Windowed mode, the resolution)
// changed. False when the new screen cannot be opened (the error box has been shown).
bool reopenScreen(GameState& game, Platform& platform);

}  // namespace qv
