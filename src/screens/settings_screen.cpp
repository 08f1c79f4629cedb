#include "screens/settings_screen.h"

#include "audio/sounds.h"
#include "display/screen_modes.h"
#include "localisation/language_choice.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "screens/settings_render.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace qv {

namespace {

int lastResolutionIndex() { return static_cast<int>(resolutionList.size()) - 1; }

// One pending value's step; false at the ends, where nothing is heard.
bool stepValue(GameState& game, int row, int delta) {
    PendingSettings& p = game.pending;
    switch (row) {
        case settingsRow::Language: {
            LanguageTable& languages = game.languages;
            const int next = languages.current + delta;
            if (next < 0 || next >= static_cast<int>(languages.list.size())) return false;
            languages.current = next;
            game.languageIndex = next;
            p.language = languages.list[static_cast<std::size_t>(next)].code;
            return true;
        }
        case settingsRow::Music:
        case settingsRow::SoundEffects: {
            // Left is "on", right is "off": the values read ON then OFF from left to right.
            int& value = row == settingsRow::Music ? p.musicOn : p.soundEffectsOn;
            if (delta < 0 && value == 0) value = 1;
            else if (delta > 0 && value == 1) value = 0;
            else return false;
            return true;
        }
        case settingsRow::ScreenMode:
            if (delta < 0 && p.screenMode > Fullscreen) --p.screenMode;
            else if (delta > 0 && p.screenMode <= Windowed) ++p.screenMode;
            else return false;
            return true;
        case settingsRow::Resolution: {
            // A size that names no entry of the list (an edited preferences file) steps from the
            // entry the window really has.
            const int from = resolutionEntry(p.resolution);
            if (delta < 0 && from > 0) p.resolution = from - 1;
            else if (delta > 0 && from < lastResolutionIndex()) p.resolution = from + 1;
            else return false;
            return true;
        }
        default: return false;
    }
}

void backToMainMenu(GameState& game) { game.gameState = state::MainMenu; }

// OK: every changed setting takes effect now, in this order: music, sound effects, language, and
// last the screen, whose re-open rebuilds every picture in the (new) language anyway.
void applySettings(GameState& game, Platform& platform) {
    Settings& s = game.settings;
    const PendingSettings& p = game.pending;
    playConfirmClick(game, platform);

    if (s.musicOn == 1 && p.musicOn == 0) {
        stopMusic(platform, game.audio, sound::MenuMusic);
        s.musicOn = 0;
        logFact(game.log, "Music:", "OFF");
    } else if (s.musicOn == 0 && p.musicOn == 1) {
        startMusic(platform, game.audio, s, sound::MenuMusic);
        s.musicOn = 1;
        logFact(game.log, "Music:", "ON");
    }

    s.soundEffectsOn = p.soundEffectsOn;
    logFact(game.log, "Sounds:", s.soundEffectsOn == 1 ? "ON" : "OFF");

    const bool reopen = screenMustReopen(s.screenMode, s.resolutionIndex, p.screenMode, p.resolution);
    game.reopenPending = reopen ? 1 : 0;

    const bool switched = switchLanguage(game.texts, s.language, p.language, game.gameDir + kLanguagePackFile, game.log);
    if (switched && !reopen) {
        renderAllScreensForLanguage(game, platform);
        game.selections.mainMenuSelection = 1;
    }

    // A screen that cannot be opened again has shown its box and ends the game.
    if (reopen && !reopenScreen(game, platform)) return;

    highlightMainMenu(game, game.selections.mainMenuSelection);
    backToMainMenu(game);
}

}  // namespace

int nextSettingsRow(int row, int delta, bool developerMode, int pendingScreenMode) {
    const bool windowed = pendingScreenMode == Windowed;
    if (delta > 0) {
        if (row >= settingsRow::Cancel) return row;
        if (developerMode) return row == settingsRow::ScreenMode && !windowed ? settingsRow::Ok : row + 1;
        return row == settingsRow::SoundEffects ? settingsRow::Ok : row + 1;
    }
    if (row <= settingsRow::Language) return row;
    if (developerMode) return row == settingsRow::Ok && !windowed ? settingsRow::ScreenMode : row - 1;
    return row == settingsRow::Ok ? settingsRow::SoundEffects : row - 1;
}

void drawSettingsScreen(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    drawPlaced(platform, spr::SettingsPanel, L.settings.panel);
    drawPlaced(platform, spr::SettingsTitle, L.settings.title);
    const auto& items = L.lists.settings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Without developer mode the screen-mode and resolution rows (items 6 to 9) are not there.
        if (game.developerMode != 1 && i >= 6 && i <= 9) continue;
        platform.drawSprite(static_cast<int>(items[i].sprite), items[i].x, items[i].y);
    }
}

void settingsMove(GameState& game, Platform& platform, int delta) {
    int& row = game.selections.settingsRow;
    const int next = nextSettingsRow(row, delta, game.developerMode == 1, game.pending.screenMode);
    if (next == row) return;
    playMoveClick(game, platform);
    row = next;
    highlightSettings(game, game.selections.settingsRow);
}

void settingsStep(GameState& game, Platform& platform, int delta) {
    if (!stepValue(game, game.selections.settingsRow, delta)) return;
    playMoveClick(game, platform);
    makeShownSettingsRows(game, platform);
    highlightSettings(game, game.selections.settingsRow);
}

void settingsConfirm(GameState& game, Platform& platform) {
    int& row = game.selections.settingsRow;
    if (row == settingsRow::Ok) {
        // The row stays on OK; the next visit starts from the top again.
        applySettings(game, platform);
    } else if (row == settingsRow::Cancel) {
        playConfirmClick(game, platform);
        row = settingsRow::Language;
        backToMainMenu(game);
    }
}

void settingsEscape(GameState& game, Platform&) { backToMainMenu(game); }

}  // namespace qv
