/*
 * Routes each input action by the current state, with at most one screen handler run per call; in
 * a state that no branch matches, the call does nothing. A handler may change gameState, so a
 * later call in the same frame goes to the new state's screen.
 */
#include "screens/screen_input.h"

#include "screens/game_screens.h"
#include "screens/menu_screens.h"
#include "screens/settings_screen.h"
#include "shell/game_state.h"

namespace qv {

namespace {

bool isMenuScreen(int s) {
    return s == state::MainMenu || s == state::Credits || s == state::Help || s == state::QuitConfirm ||
           s == state::StartGame || s == state::TopTen || s == state::DeleteConfirm;
}

// This is a range test, so it relies on the in-game screen states being numbered together, from
// Paused to NewTopTenEntry.
bool isGameScreen(int s) { return s >= state::Paused && s <= state::NewTopTenEntry; }

}  // namespace

void moveSelection(GameState& game, Platform& platform, int delta) {
    const int s = game.gameState;
    if (isMenuScreen(s)) menuScreenMove(game, platform, delta);
    else if (s == state::Settings) settingsMove(game, platform, delta);
    else if (isGameScreen(s)) gameScreenMove(game, platform, delta);
}

void stepSettingValue(GameState& game, Platform& platform, int delta) {
    if (game.gameState == state::Settings) settingsStep(game, platform, delta);
}

void confirmChoice(GameState& game, Platform& platform, bool fromGamepad) {
    const int s = game.gameState;
    // Only the in-game screens are told whether the gamepad confirmed.
    if (isMenuScreen(s)) menuScreenConfirm(game, platform);
    else if (s == state::Settings) settingsConfirm(game, platform);
    else if (isGameScreen(s)) gameScreenConfirm(game, platform, fromGamepad);
}

void screenEscape(GameState& game, Platform& platform) {
    const int s = game.gameState;
    if (isMenuScreen(s)) menuScreenEscape(game, platform);
    else if (s == state::Settings) settingsEscape(game, platform);
    else if (isGameScreen(s)) gameScreenEscape(game, platform);
}

void deleteKey(GameState& game, Platform& platform) {
    // menuScreenDelete also checks that a slot is selected, so Delete on BACK does nothing.
    if (game.gameState == state::StartGame) menuScreenDelete(game, platform);
}

void typeName(GameState& game, Platform& platform) {
    if (game.gameState == state::NewTopTenEntry) typeTopTenName(game, platform);
}

}  // namespace qv
