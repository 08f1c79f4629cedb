// The player's settings: what the preferences file keeps (group "Settings"), with the values the
// game uses when there is no file or a key is missing.
#pragma once

#include <string>

namespace qv {

// The gamepad numbers a controller can mean: the first 16 controllers found, sticks 0 to 2, and
// 1-based buttons up to 128 (the Xbox family has 14; large boards have a few dozen).
inline constexpr int kMostGamepads = 16;
inline constexpr int kLastGamepadStick = 2;
inline constexpr int kMostGamepadButtons = 128;

struct Settings {
    std::string language;      // "Language": a code such as "en_GB"; empty until resolved
    int musicOn = 1;           // "Music"
    int soundEffectsOn = 1;    // "Soundfx"
    int screenMode = 2;        // "GameScreen": 0 Fullscreen, 1 Windowed, 2 Borderless
    int resolutionIndex = 1;   // "Resolution": index into the resolution list, Windowed mode only
    int gamepadIndex = 0;      // "Gamepad": which detected controller is used
    int gamepadStick = 0;      // "Pad": 0 main stick, 1 second stick, 2 hat switch
    int confirmButton = 1;     // "Button": 1-based button number that acts like Enter
    int jumpButton = 2;        // "Jump": 1-based button number that jumps
    int soundVolume = 100;     // "MusicVolume": 0..100, every sound the game starts
};

}  // namespace qv
