// The preferences file, Quarnvale.prefs: the player's settings between runs. It lives in the
// program's folder when one is found there at start-up (a portable install), otherwise in the
// per-user folder; that choice is the save folder for every file the game writes.
#pragma once

#include <string>
#include <vector>

#include "persistence/settings.h"

namespace qv {

inline constexpr const char* kPreferencesFile = "Quarnvale.prefs";

// Reads folder + "Quarnvale.prefs" into the settings. Each of the ten keys of group "Settings"
// (group and keys in any letter case; the first of a repeated key counts) replaces its setting;
// a missing key gives the setting's default, except GameScreen, whose fallback is the current
// screenMode. Values are taken as read: each user of a setting applies its own limits. Returns
// false, and changes nothing, when the file cannot be opened.
bool readPreferences(const std::string& folder, Settings& settings);

// The exact bytes written: byte-order mark, CR LF, then the comment, the group and ten keys.
std::string preferencesText(const Settings& settings);

// Replaces folder + "Quarnvale.prefs" with the settings (saveTextFile): when that fails the old
// file is left as it was and the result is false.
bool writePreferences(const std::string& folder, const Settings& settings);

// A setting the file held at a value the game cannot use, and the value it uses instead.
struct SettingCorrection {
    const char* key;  // as the file spells it: "GameScreen"
    int asRead;
    int used;
};

// Puts every setting that has one meaning per value onto a value the game uses, the way the game
// would have taken it: a screen mode other than 0..2 is Borderless, a resolution outside the list
// (resolutionCount entries) the default one, Music other than 1 is off, SoundFX other than 0 on,
// the volume held to 0..100, and a gamepad number that can name nothing (a controller index outside
// 0..15, a stick other than 0..2, a button outside 1..128) its default. Any number inside those
// ranges stays, for a controller that may only be plugged in later. The corrected values are then
// what runs and what is written at exit, so one bad value cannot keep the game from starting run
// after run, nor be written back.
std::vector<SettingCorrection> settleSettings(Settings& settings, int resolutionCount);

struct PreferencesLocation {
    std::string saveDir;        // where prefs, scores, top ten, run log and screenshots go
    bool foundInGameDir = false;  // the locale is consulted only when this is false
};

// The start-up rule: the program's folder when its preferences file opens; otherwise the user
// folder, created if missing, whose file is read if there is one. An empty userDir (no per-user
// folder could be named) gives the save folder "./", the current folder.
PreferencesLocation locatePreferences(const std::string& gameDir, const std::string& userDir, Settings& settings);

}  // namespace qv
