// The eighteen game states: what the frame draws and updates depends on this one number.
#pragma once

namespace qv::state {

enum : int {
    Splash = 0,
    MenuIntro = 1,
    MainMenu = 2,
    Credits = 3,
    Settings = 4,
    Help = 5,
    QuitConfirm = 6,
    StartGame = 7,
    TopTen = 8,
    DeleteConfirm = 9,
    LevelIntro = 10,
    Playing = 11,
    Paused = 12,
    InGameQuitConfirm = 13,
    GameOver = 14,
    LevelComplete = 15,
    GameComplete = 16,
    NewTopTenEntry = 17,
};

const char* stateName(int gameState);

}  // namespace qv::state
