/*
 * Names a game state by indexing a table kept in the enum's order.
 */
#include "shell/game_states.h"

namespace qv::state {

const char* stateName(int gameState) {
    static const char* const names[] = {
        "Splash", "MenuIntro", "MainMenu", "Credits", "Settings", "Help", "QuitConfirm", "StartGame",
        "TopTen", "DeleteConfirm", "LevelIntro", "Playing", "Paused", "InGameQuitConfirm", "GameOver",
        "LevelComplete", "GameComplete", "NewTopTenEntry"};
    // A number outside 0 to 17, such as 18, gives an empty string.
    if (gameState < 0 || gameState > NewTopTenEntry) return "";
    return names[gameState];
}

}  // namespace qv::state
