/*
 * Paints text and button looks into sprites that the screen code later places; nothing here puts a
 * sprite on the screen. Each function looks its wording up by key through screenText and passes it
 * to the kit's drawing helpers. Text panels are created first and then filled, and a panel that
 * cannot be created ends its function before any text is drawn. Positions are multiples of the
 * layout's sizes, so the sprites must be drawn again after the layout changes. renderNameEntry and
 * setScoreDigits also leave state in game.kit.
 */
#include "screens/dialog_render.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "shell/game_state.h"

namespace qv {

namespace {

// Draws fields 1.. of a "|"-separated text, one per top (in gaps Q); missing fields stay empty.
template <std::size_t N>
void drawFieldLines(GameState& game, Platform& platform, int sprite, int fontSlot, const std::string& text,
                    const int (&topsInGaps)[N]) {
    const std::vector<std::string> fields = splitFields(text, '|');
    const int Q = game.layout.buttonGap;
    const std::size_t lines = std::min(N, fields.size());
    // With no fields, lines - 1 would wrap round and index far outside the array. With three
    // fields and tops 0, 3 and 8, the claimed rows run from 0 to 8 gaps plus one text height.
    if (lines > 0)
        claimPanelRows(game, platform, sprite, topsInGaps[0] * Q,
                       topsInGaps[lines - 1] * Q + platform.measureText(fontSlot, "").h);
    for (std::size_t i = 0; i < N && i < fields.size(); ++i)
        drawCentredLine(game, platform, sprite, fontSlot, topsInGaps[i] * Q, fields[i], game.colours.textWhite,
                        game.colours.panelColour);
}

}  // namespace

// The current selection is not read here: both looks of each button are drawn whichever one is
// chosen.
void renderPauseDialog(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::PauseTitle, screenText(game, "tInGamePAUSED"));
    renderButton(game, platform, spr::PauseResume, spr::PauseResumeLit, screenText(game, "tInGameRESUME"));
    renderButton(game, platform, spr::PauseQuit, spr::PauseQuitLit, screenText(game, "tInGameQUIT"));
}

void renderGameOver(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::GameOverTitle, screenText(game, "tGameOverTITLE"));
    renderButton(game, platform, spr::GameOverRestart, spr::GameOverRestartLit, screenText(game, "tGameOverRESTART"));
    renderButton(game, platform, spr::GameOverMenu, spr::GameOverMenuLit, screenText(game, "tGameOverMENU"));
    const int T = game.layout.tileSize;
    if (!createTextPanel(game, platform, spr::GameOverText, 8 * T, 5 * game.layout.buttonHeight)) return;
    // The uneven steps group the lines: three gaps between most of them, five between the second
    // and the third.
    static const int tops[5] = {0, 3, 8, 11, 14};
    drawFieldLines(game, platform, spr::GameOverText, font::GameOver, screenText(game, "tGameOverTEXT"), tops);
}

void renderLevelComplete(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::LevelCompleteTitle, screenText(game, "tLevelCompleteTITLE"));
    renderButton(game, platform, spr::LevelCompleteNext, spr::LevelCompleteNextLit,
                 screenText(game, "tLevelCompleteNEXT"));
    renderButton(game, platform, spr::LevelCompleteMenu, spr::LevelCompleteMenuLit,
                 screenText(game, "tLevelCompleteMENU"));
}

void renderGameComplete(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::GameCompleteTitle, screenText(game, "tGameCompleteTITLE"));
    // This is the screen's single button, so an unlit look would never be needed.
    renderHighlightedButton(game, platform, spr::GameCompleteMenu, screenText(game, "tGameCompleteMENU"));
}

void renderGameCompleteText(GameState& game, Platform& platform) {
    const int T = game.layout.tileSize;
    // Everything below draws into this panel, so without it there is nothing to do.
    if (!createTextPanel(game, platform, spr::GameCompleteText, 9 * T, 7 * T)) return;
    // The seven lines and the score line below them.
    claimPanelRows(game, platform, spr::GameCompleteText, 0,
                   21 * game.layout.buttonGap + platform.measureText(font::GameComplete, "").h);
    static const int tops[7] = {0, 3, 6, 9, 12, 15, 18};
    drawFieldLines(game, platform, spr::GameCompleteText, font::GameComplete, screenText(game, "tGameCompleteTEXT"),
                   tops);
    int slot = game.currentSlot;
    // A slot number out of range shows the first slot's score; a negative one would turn into a
    // huge index in the cast below.
    if (slot < 0 || slot >= kSlotCount) slot = 0;
    drawCentredLine(game, platform, spr::GameCompleteText, font::GameComplete, 21 * game.layout.buttonGap,
                    std::to_string(game.slots[static_cast<std::size_t>(slot)].score), game.colours.textWhite,
                    game.colours.panelColour);
}

void renderNewTopTen(GameState& game, Platform& platform) {
    renderTitleBar(game, platform, spr::NewTopTenTitle, screenText(game, "tNewTopTenTITLE"));
    const int T = game.layout.tileSize;
    if (!createTextPanel(game, platform, spr::NewTopTenText, 9 * T, T)) return;
    drawCentredText(game, platform, spr::NewTopTenText, font::NameEntry, screenText(game, "tNewTopTenTEXT"),
                    game.colours.textWhite, game.colours.panelColour);
}

void renderNameEntry(GameState& game, Platform& platform, const std::string& name) {
    // Kept for drawing the bar again when its screen is next entered.
    game.kit.nameEntryDrawn = true;
    // When the bar is redrawn from the kept name, name is that very string, and the address test
    // skips copying it onto itself. The name is stored before the sprite is looked for, so it is
    // remembered even while the sprite does not exist.
    if (&game.kit.nameEntryText != &name) game.kit.nameEntryText = name;
    if (!platform.spriteExists(spr::NameEntry)) return;
    const ThemeColours& theme = currentTheme(game);
    const Size s = platform.spriteImageSize(spr::NameEntry);
    // The fill wipes the previous name; without it, letters would remain visible after one is
    // deleted.
    platform.fillRect(spr::NameEntry, Rect{0, 0, s.w, s.h}, theme.base);
    drawCentredText(game, platform, spr::NameEntry, font::NameEntry, name, theme.dark, theme.base);
}

void renderLevelIntro(GameState& game, Platform& platform, const std::string& levelName) {
    // A name of one character is used whole, because size() - 2 would wrap round to a huge start
    // and substr would throw.
    const std::string digits = levelName.size() >= 2 ? levelName.substr(levelName.size() - 2) : levelName;
    if (!createTextPanel(game, platform, spr::LevelIntroText, game.layout.buttonWidth, game.layout.buttonHeight))
        return;
    drawCentredText(game, platform, spr::LevelIntroText, font::Intro,
                    replaceHash(screenText(game, "tLevelIntroLEVEL"), digits), game.colours.textWhite,
                    game.colours.panelColour);
}

void setScoreDigits(GameState& game, std::int64_t points) {
    // 70 becomes "70", then "0070", and so the sprites FirstDigit + 0, + 0, + 7 and + 0.
    std::string digits = std::to_string(points);
    while (digits.size() < 4) digits = "0" + digits;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = digits[i];
        // A character that is no digit, such as a minus sign, shows as 0, which keeps the sprite
        // number within the ten digits.
        game.kit.scoreDigits[i] = sprite::FirstDigit + ((c >= '0' && c <= '9') ? c - '0' : 0);
    }
}

}  // namespace qv
