/*
 * Carries the player's settings between a Settings object and a text file of ten keys, and decides
 * which folder that file lives in. locatePreferences tries the game folder, then the user folder,
 * through readPreferences, which takes any number that fits an int. settleSettings is a separate
 * step that brings those numbers into range, so it belongs after reading and before the values are
 * used. preferencesText builds the text that writePreferences hands to saveTextFile.
 */
#include "persistence/preferences.h"

#include <algorithm>

#include "persistence/pref_syntax.h"
#include "persistence/save_file.h"
#include "platform/files.h"

namespace qv {
namespace {

constexpr const char* kGroup = "Settings";

// The fallback covers only a missing group or key. Text that is no number reads as 0, so "Button =
// abc" gives 0, which settleSettings later turns into 1. 3000000000 stops at 2147483647.
int readSetting(const PrefFile& file, const char* key, int fallback) {
    return clampToInt(readInteger(file, kGroup, key, fallback, KeyCase::Ignore));
}

}  // namespace

bool readPreferences(const std::string& folder, Settings& settings) {
    PrefFile file;
    if (!readPrefFile(pathInFolder(folder, kPreferencesFile), file)) return false;
    // Fallbacks come from a fresh Settings, so apart from GameScreen a missing key resets its
    // setting rather than keeping the caller's value.
    const Settings defaults;
    settings.language = readText(file, kGroup, "Language", defaults.language, KeyCase::Ignore);
    settings.musicOn = readSetting(file, "Music", defaults.musicOn);
    settings.soundEffectsOn = readSetting(file, "SoundFX", defaults.soundEffectsOn);
    settings.screenMode = readSetting(file, "GameScreen", settings.screenMode);
    settings.resolutionIndex = readSetting(file, "Resolution", defaults.resolutionIndex);
    settings.gamepadIndex = readSetting(file, "Gamepad", defaults.gamepadIndex);
    settings.gamepadStick = readSetting(file, "Pad", defaults.gamepadStick);
    settings.confirmButton = readSetting(file, "Button", defaults.confirmButton);
    settings.jumpButton = readSetting(file, "Jump", defaults.jumpButton);
    settings.soundVolume = readSetting(file, "MusicVolume", defaults.soundVolume);
    return true;
}

std::vector<SettingCorrection> settleSettings(Settings& settings, int resolutionCount) {
    const Settings defaults;
    std::vector<SettingCorrection> corrections;
    // The old value must be recorded before the reference overwrites it; a value that needs no
    // change adds no entry.
    auto settle = [&corrections](const char* key, int& value, int used) {
        if (used == value) return;
        corrections.push_back(SettingCorrection{key, value, used});
        value = used;
    };
    const int mode = settings.screenMode;
    settle("GameScreen", settings.screenMode, mode >= 0 && mode <= 2 ? mode : defaults.screenMode);
    const int resolution = settings.resolutionIndex;
    settle("Resolution", settings.resolutionIndex,
           resolution >= 0 && resolution < resolutionCount ? resolution : defaults.resolutionIndex);
    // The two switches treat odd numbers in opposite ways: a 2 turns music off but leaves sound
    // effects on.
    settle("Music", settings.musicOn, settings.musicOn == 1 ? 1 : 0);
    settle("SoundFX", settings.soundEffectsOn, settings.soundEffectsOn == 0 ? 0 : 1);
    // An excessive volume moves to the nearer end, not to the default: 250 becomes 100 and -5
    // becomes 0.
    settle("MusicVolume", settings.soundVolume, std::clamp(settings.soundVolume, 0, 100));
    // A gamepad number that can name no controller, stick or button is the default one.
    auto within = [](int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; };
    // Controllers count from 0, so 15 is the last one kept and 16 falls back to 0. Buttons count
    // from 1, so a 0 becomes 1 for Button and 2 for Jump.
    settle("Gamepad", settings.gamepadIndex, within(settings.gamepadIndex, 0, kMostGamepads - 1, defaults.gamepadIndex));
    settle("Pad", settings.gamepadStick, within(settings.gamepadStick, 0, kLastGamepadStick, defaults.gamepadStick));
    settle("Button", settings.confirmButton,
           within(settings.confirmButton, 1, kMostGamepadButtons, defaults.confirmButton));
    settle("Jump", settings.jumpButton, within(settings.jumpButton, 1, kMostGamepadButtons, defaults.jumpButton));
    return corrections;
}

std::string preferencesText(const Settings& settings) {
    // The byte-order mark makes the reader take the rest as UTF-8; without it, non-ASCII text in
    // the language would come back as Latin-1.
    std::string out = "\xEF\xBB\xBF\r\n";
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    auto key = [&line](const char* name, const std::string& value) { line(std::string(name) + " = " + value); };
    line("; Quarnvale Preferences");
    line(std::string("[") + kGroup + "]");
    // A language code never holds a line end, but one read from a hand-edited file might carry
    // anything; keep the file to one line per key whatever happens.
    std::string language;
    for (char c : settings.language) language.push_back(c == '\r' || c == '\n' ? ' ' : c);
    // These key names must match those in readPreferences, or the saved value is not found at the
    // next start.
    key("Language", language);
    key("Music", std::to_string(settings.musicOn));
    key("SoundFX", std::to_string(settings.soundEffectsOn));
    key("GameScreen", std::to_string(settings.screenMode));
    key("Resolution", std::to_string(settings.resolutionIndex));
    key("Gamepad", std::to_string(settings.gamepadIndex));
    key("Pad", std::to_string(settings.gamepadStick));
    key("Button", std::to_string(settings.confirmButton));
    key("Jump", std::to_string(settings.jumpButton));
    key("MusicVolume", std::to_string(settings.soundVolume));
    return out;
}

bool writePreferences(const std::string& folder, const Settings& settings) {
    std::string text = preferencesText(settings);
    return saveTextFile(folder, kPreferencesFile, text);
}

PreferencesLocation locatePreferences(const std::string& gameDir, const std::string& userDir, Settings& settings) {
    PreferencesLocation where;
    if (readPreferences(gameDir, settings)) {
        where.saveDir = gameDir;
        where.foundInGameDir = true;
        return where;
    }
    // No per-user folder can be named: the files live in the current folder, said as such.
    where.saveDir = userDir.empty() ? std::string("./") : userDir;
    files::createFolderPath(where.saveDir);
    // On a first run there is no file to read, and the settings stay as the caller passed them.
    readPreferences(where.saveDir, settings);
    return where;
}

}  // namespace qv
