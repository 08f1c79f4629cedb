// The system report that opens a run log: the machine, the game, the code versions and the paths.
#pragma once

#include <string>

#include "platform/platform.h"
#include "shell/game_state.h"

namespace qv {

inline constexpr const char* gameTitle = "QUARNVALE";
inline constexpr const char* gameFamily = "Marrowfen";
inline constexpr const char* gameVersion = "1.1.0.0";
inline constexpr const char* studioFolder = "duskwren game studio/Quarnvale";
inline constexpr const char* languageModuleVersion = "3.0";
inline constexpr const char* logVersion = "1.2";

// Writes everything from the start stamp to the "[INITIAL SETTINGS]" heading.
void writeSystemReport(GameState& game, Platform& platform);

// A scale factor with up to ten decimals, trailing zeros and point removed: "1", "1.25", "1.5".
std::string formatScale(double value);

// The start stamp "yyyy-mm-dd--hh-ii-ss".
std::string formatStartStamp(const DateTime& t);

}  // namespace qv
