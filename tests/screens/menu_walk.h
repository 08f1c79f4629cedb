// The walk through the main menu's screens that the golden pictures are taken on, as keys: the
// headless tests and the run of the real game under a virtual display press the same keys.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "shell/game_states.h"

namespace qvtest {

struct WalkStep {
    const char* screen;     // the golden picture's name
    int waitFrames;         // frames to let pass first (the splash and the logo's slide)
    std::vector<int> keys;  // pressed and released one by one from the screen before
    int gameState;          // where they lead
};

inline const std::vector<WalkStep>& menuWalk() {
    namespace key = qv::key;
    namespace state = qv::state;
    static const std::vector<WalkStep> walk = {
        {"main_menu", 260, {}, state::MainMenu},
        {"credits", 0, {key::Down, key::Down, key::Down, key::Enter}, state::Credits},
        {"help", 0, {key::Enter, key::Down, key::Enter}, state::Help},
        {"top_ten", 0, {key::Escape, key::Up, key::Up, key::Enter}, state::TopTen},
        {"start_game", 0, {key::Escape, key::Up, key::Up, key::Enter}, state::StartGame},
        {"delete_confirm", 0, {key::Delete}, state::DeleteConfirm},
        {"quit_confirm", 0,
         {key::Escape, key::Escape, key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter},
         state::QuitConfirm},
    };
    return walk;
}

}  // namespace qvtest
