/*
 * Prepares the sprites, fonts and text that screens and dialogs share, and keeps the selection
 * lists pointing at the right sprites. After a layout pass buildScreenSprites must run first: it
 * empties the old screens, then makes the button templates and fonts that later work depends on.
 * When a screen is built, makeFixedSprite supplies blank sprites and the render functions fill
 * them and write labels, which end up in drawTextInSprite, where a text too wide for its sprite is
 * noted in game.kit.overruns. Highlighting draws nothing: it rewrites sprite numbers in
 * game.layout.lists, which the drawing code reads later.
 */
#include "screens/screen_kit.h"

#include <algorithm>
#include <utility>

#include "assets/catalogue.h"
#include "audio/sounds.h"
#include "localisation/utf8.h"
#include "screens/dialog_render.h"
#include "screens/menu_render.h"
#include "screens/screen_sets.h"
#include "screens/screen_sprites.h"
#include "screens/settings_render.h"
#include "shell/game_state.h"

namespace qv {

// ---- theme, fonts, fixed-size sprites ---------------------------------------------------------------

const ThemeColours& currentTheme(const GameState& game) {
    int index = game.layout.themeIndex;
    // An index outside 0 to 4 falls back to theme 0, so the table needs at least five themes and
    // an unset index such as -1 still yields usable colours.
    if (index < 0 || index > 4) index = 0;
    return game.colours.themes[index];
}

void loadScreenFonts(GameState& game, Platform& platform) {
    // A scale of zero or less counts as 1, which keeps the divisions below valid. With a button
    // height of 60 and a scale of 1.5, half is 20 and third is 13, the fraction being cut off.
    const double s = game.desktopScaleY > 0 ? game.desktopScaleY : 1.0;
    const int half = static_cast<int>(game.layout.buttonHeight / s / 2);
    const int third = static_cast<int>(game.layout.buttonHeight / s / 3);
    for (int slot = 0; slot < font::Count; ++slot) {
        const bool small = slot == font::Table || slot == font::Settings || slot == font::Credits;
        platform.loadFont(slot, fontFace, small ? third : half);
    }
}

namespace {

// Multiplying by T before dividing by 4 keeps the loss under one pixel: with T = 50, two tiles and
// three quarters give 100 + 37 = 137, whereas 50 / 4 first would give 136.
int boxHeight(const TileBox& box, int T) { return box.hTiles * T + box.hQuarters * T / 4; }

}  // namespace

void createButtonTemplates(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // Both templates must exist before a screen is built, because makeFixedSprite only copies them
    // and makes no button when its template is absent.
    platform.createSprite(spr::NormalTemplate, L.buttonWidth, L.buttonHeight, false);
    platform.createSprite(spr::HighlightTemplate, L.buttonWidth, L.buttonHeight, false);
}

void makeFixedSprite(GameState& game, Platform& platform, int sprite) {
    const Layout& L = game.layout;
    const int T = L.tileSize;
    // A generic lambda, so that one search serves both button lists whatever their array lengths.
    const auto listed = [sprite](const auto& ids) { return std::find(ids.begin(), ids.end(), sprite) != ids.end(); };
    if (listed(normalButtonSprites)) {
        // The return below follows even when nothing was copied. The renderers test spriteExists
        // themselves, so a button that was never made is skipped there.
        if (platform.spriteExists(spr::NormalTemplate)) platform.copySprite(sprite, spr::NormalTemplate);
        return;
    }
    if (listed(highlightedButtonSprites)) {
        if (platform.spriteExists(spr::HighlightTemplate)) platform.copySprite(sprite, spr::HighlightTemplate);
        return;
    }
    for (const TileBox& bar : titleBars)
        if (bar.sprite == sprite) platform.createSprite(bar.sprite, bar.wTiles * T, L.buttonHeight, false);
    for (const TileBox& panel : panelBackgrounds) {
        if (panel.sprite != sprite) continue;
        int h = boxHeight(panel, T);
        // Developer mode replaces the height from the table with nine tiles for the settings
        // panel; its width stays as listed.
        if (panel.sprite == spr::SettingsPanel && game.developerMode == 1) h = 9 * T;
        // The same h goes to creation and fill, so the panel is covered to its last row. A panel
        // that could not be made is not filled.
        if (platform.createSprite(panel.sprite, panel.wTiles * T, h, false))
            platform.fillRect(panel.sprite, Rect{0, 0, panel.wTiles * T, h}, game.colours.panelColour);
    }
    // No fill here: the sprite gets its content when a name is drawn into it.
    if (sprite == spr::NameEntry) platform.createSprite(spr::NameEntry, 9 * T, T, false);
}

// ---- looks ------------------------------------------------------------------------------------------

namespace {

Size spriteSize(Platform& platform, int sprite) { return platform.spriteImageSize(sprite); }

void fillWhole(Platform& platform, int sprite, Colour colour) {
    // The size is asked of the sprite itself rather than taken from the layout, so the fill fits
    // buttons and title bars alike.
    const Size s = spriteSize(platform, sprite);
    platform.fillRect(sprite, Rect{0, 0, s.w, s.h}, colour);
}

}  // namespace

void renderNormalButton(GameState& game, Platform& platform, int sprite, const std::string& label) {
    if (!platform.spriteExists(sprite)) return;
    const ThemeColours& theme = currentTheme(game);
    // The fill wipes the previous label, which matters when a button is drawn again with a text of
    // another length. The label then uses the same base colour as its background, so no box shows
    // around it.
    fillWhole(platform, sprite, theme.base);
    drawCentredText(game, platform, sprite, font::Button, label, game.colours.textWhite, theme.base);
}

void renderHighlightedButton(GameState& game, Platform& platform, int sprite, const std::string& label) {
    if (!platform.spriteExists(sprite)) return;
    const ThemeColours& theme = currentTheme(game);
    fillWhole(platform, sprite, theme.base);
    // The dashes and spaces add four characters, so a label that just fits the normal button can
    // still be noted as too wide here.
    drawCentredText(game, platform, sprite, font::Button, "- " + label + " -", theme.dark, theme.base);
}

void renderButton(GameState& game, Platform& platform, int normalSprite, int highlightedSprite,
                  const std::string& label) {
    renderNormalButton(game, platform, normalSprite, label);
    renderHighlightedButton(game, platform, highlightedSprite, label);
}

void renderTitleBar(GameState& game, Platform& platform, int sprite, const std::string& title) {
    if (!platform.spriteExists(sprite)) return;
    const ThemeColours& theme = currentTheme(game);
    fillWhole(platform, sprite, theme.base);
    drawCentredText(game, platform, sprite, font::Title, title, theme.dark, theme.base);
}

bool createTextPanel(GameState& game, Platform& platform, int sprite, int w, int h) {
    if (!platform.createSprite(sprite, w, h, false)) return false;
    platform.fillRect(sprite, Rect{0, 0, w, h}, game.colours.panelColour);
    return true;
}

void claimPanelRows(GameState& game, Platform& platform, int sprite, int top, int bottom) {
    if (!platform.spriteExists(sprite)) return;
    const Size room = spriteSize(platform, sprite);
    // The range is cut to the panel: rows -3 to 500 of a panel 400 high become 0 to 400. A range
    // that ends up empty, including that of a panel of a single pixel, fills nothing.
    top = std::max(top, 0);
    bottom = std::min(bottom, room.h);
    // A fill gives every row it reaches pixels of its own (a copy of the shared row, the panel
    // colour) and then fills its width: one pixel of each row is enough, the copy is the panel.
    // Filling a whole one-pixel-wide panel would leave it one colour again: its first row is left
    // to the text then.
    if (room.w == 1 && top == 0 && bottom == room.h) top = 1;
    if (top < bottom) platform.fillRect(sprite, Rect{0, top, 1, bottom - top}, game.colours.panelColour);
}

void noteOverrun(GameState& game, TextOverrun overrun) {
    constexpr std::size_t kMostNotes = 64;
    // Once 64 notes are held, later ones are dropped and the earliest stay. Rebuilding a screen
    // removes its old notes and so makes room again.
    if (game.kit.overruns.size() < kMostNotes) game.kit.overruns.push_back(std::move(overrun));
}

Size drawTextInSprite(GameState& game, Platform& platform, int sprite, int fontSlot, int x, int y,
                      const std::string& text, Colour foreground, Colour back) {
    // An empty text or a missing sprite gives a zero size, so callers that add up heights move on
    // by nothing.
    if (!platform.spriteExists(sprite) || text.empty()) return Size{};
    const Size room = spriteSize(platform, sprite);
    const Size drawn = platform.drawText(sprite, fontSlot, x, y, text, foreground, back);
    // Only the width is checked, and the text has been drawn by then either way. In a sprite 200
    // wide, a text 195 wide at x = 10 reaches 205 and is noted with 195 and 200.
    if (x < 0 || x + drawn.w > room.w) noteOverrun(game, TextOverrun{sprite, text, drawn.w, room.w, false});
    return drawn;
}

void drawCentredLine(GameState& game, Platform& platform, int sprite, int fontSlot, int y, const std::string& text,
                     Colour foreground, Colour back) {
    if (!platform.spriteExists(sprite) || text.empty()) return;
    const Size room = spriteSize(platform, sprite);
    const Size t = platform.measureText(fontSlot, text);
    // A text wider than its sprite gets a negative x, which is how the overrun is found: 230 in a
    // room of 200 starts at 100 - 115 = -15. With 101 in 100 x is 0, and the test of the right
    // edge catches it.
    drawTextInSprite(game, platform, sprite, fontSlot, room.w / 2 - t.w / 2, y, text, foreground, back);
}

void drawCentredText(GameState& game, Platform& platform, int sprite, int fontSlot, const std::string& text,
                     Colour foreground, Colour back) {
    if (!platform.spriteExists(sprite) || text.empty()) return;
    const Size room = spriteSize(platform, sprite);
    const Size t = platform.measureText(fontSlot, text);
    // The height is used for placing only; a text taller than the sprite gets a negative y and
    // leaves no note.
    drawTextInSprite(game, platform, sprite, fontSlot, room.w / 2 - t.w / 2, room.h / 2 - t.h / 2, text, foreground,
                     back);
}

// ---- text helpers ----------------------------------------------------------------------------------

std::string screenText(GameState& game, const char* key) { return text(game.texts, key); }

namespace {

// The upper-case partner of a code point, for the scripts our languages are written in.
std::uint32_t upperOf(std::uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the small letters but has no capital. For the
    // others the distance is 32, as in ASCII: 0xE9 becomes 0xC9.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // This letter's capital lies outside Latin-1, so the fixed distance does not apply.
    if (c == 0xFF) return 0x178;
    if (c == 0xDF) return 0x1E9E;  // sharp s: the capital sharp s, one letter as typed, not "SS"
    if (c >= 0x100 && c <= 0x137) return c & ~1u;  // pairs: even upper, odd lower
    // From here to 0x148 the pairs start on an odd number, so clearing the low bit would hit the
    // wrong letter: 0x142 must become 0x141.
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;  // odd upper, even lower
    if (c >= 0x14A && c <= 0x177) return c & ~1u;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    // Capitals already in place, digits, signs and code points between the ranges, such as 0x138
    // and 0x149, come back unchanged.
    return c;
}

}  // namespace

std::string upperCase(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t c = b;
        std::size_t len = 1;
        // Two-byte letters are decoded by hand: C3 A9 gives (3 << 6) | 0x29 = 0xE9. The length
        // test keeps the read inside the string; a lead byte at the very end goes to the branch
        // below and is copied.
        if (b >= 0xC0 && b < 0xE0 && i + 1 < utf8.size()) {
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            len = 2;
        } else if (b >= 0x80) {
            // Three- and four-byte letters (and any stray byte) are kept as they are.
            std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 1;
            // substr stops at the end of the string, so a letter cut short is copied as far as it
            // goes; i then passes the end and the loop finishes.
            out += utf8.substr(i, n);
            i += n;
            continue;
        }
        if (len == 1) {
            // A single byte here is below 0x80 and its capital is too, so the cast loses nothing.
            out += static_cast<char>(upperOf(c));
        } else {
            // The capital can need more bytes than the small letter: 0xDF takes two, 0x1E9E three.
            // The result is therefore built anew instead of being changed in place.
            appendUtf8(out, upperOf(c));
        }
        i += len;
    }
    return out;
}

std::string replaceHash(const std::string& text, const std::string& replacement) {
    std::string out;
    for (char c : text) {
        // The replacement is appended without being searched, so a "#" inside it stays and cannot
        // cause a loop.
        if (c == '#') out += replacement;
        else out += c;
    }
    return out;
}

std::string twoDigitLevel(int level) {
    std::string digits = std::to_string(level);
    // Only a single character is padded: 7 becomes "07", while 12 and 100 stay as they are.
    if (digits.size() < 2) digits = "0" + digits;
    return digits;
}

std::vector<std::string> splitFields(const std::string& text, char separator) {
    // Starting with one empty field keeps fields.back() valid from the first character, and a
    // separator at the end leaves an empty last field: "a|" gives "a" and "".
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::int64_t roundHalfEven(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    // C++ division cuts toward zero, so a negative num leaves a negative remainder. This turns the
    // pair into floor and non-negative remainder: -7 / 2 goes from -3 and -1 to -4 and 1.
    if (r < 0) {
        r += den;
        --q;
    }
    // On a tie only an odd q moves up: 5 / 2 stays at 2, 7 / 2 goes from 3 to 4, and -7 / 2 stays
    // at -4.
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

// ---- highlight setters -------------------------------------------------------------------------

namespace {

template <std::size_t N>
void highlightList(std::array<ScreenItem, N>& items, const std::array<int, N>& normal,
                   const std::array<int, N>& highlighted, int index) {
    // Every item is reset because the setter is not told which one was highlighted before. The
    // shared N makes the compiler reject sprite lists of a different length than the items.
    for (std::size_t k = 0; k < N; ++k) items[k].sprite = normal[k];
    // The sign is tested before the cast; -1 would otherwise turn into a huge unsigned number.
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        items[static_cast<std::size_t>(index)].sprite = highlighted[static_cast<std::size_t>(index)];
}

}  // namespace

void highlightMainMenu(GameState& game, int index) {
    highlightList(game.layout.lists.mainMenu, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}, index);
}
void highlightQuitDialog(GameState& game, int index) {
    highlightList(game.layout.lists.quit, {23, 25}, {24, 26}, index);
}
void highlightPauseDialog(GameState& game, int index) {
    highlightList(game.layout.lists.pause, {62, 64}, {63, 65}, index);
}
void highlightGameOver(GameState& game, int index) {
    highlightList(game.layout.lists.gameOver, {69, 71}, {70, 72}, index);
}
void highlightLevelComplete(GameState& game, int index) {
    highlightList(game.layout.lists.levelComplete, {75, 77}, {76, 78}, index);
}
void highlightStartScreen(GameState& game, int index) {
    // The numbers follow the order of the list's items, not their size: 81 belongs to the fourth
    // item, so index 3 shows 82. Both lists must keep the same order.
    highlightList(game.layout.lists.start, {83, 85, 87, 81}, {84, 86, 88, 82}, index);
}
void highlightDeleteDialog(GameState& game, int index) {
    highlightList(game.layout.lists.deleteDialog, {95, 97}, {96, 98}, index);
}

// ---- selection and sounds ----------------------------------------------------------------------------

bool moveListSelection(GameState& game, Platform& platform, int& selection, int count, int delta,
                       HighlightSetter highlight) {
    // Only the sign of delta counts: -5 still moves one step up, and zero moves down like +1. With
    // count 3 and selection 2, a step down gives 3 and is refused.
    const int next = selection + (delta < 0 ? -1 : 1);
    if (next < 0 || next >= count) return false;
    playMoveClick(game, platform);
    // selection refers to the caller's variable and is updated before the setter runs, so the list
    // and the stored choice agree.
    selection = next;
    highlight(game, selection);
    return true;
}

void playMoveClick(GameState& game, Platform& platform) { playEffect(platform, game.settings, sound::MenuMove); }
void playConfirmClick(GameState& game, Platform& platform) { playEffect(platform, game.settings, sound::Confirm); }

// ---- drawing ---------------------------------------------------------------------------------------------

void drawPlaced(Platform& platform, int sprite, const Placement& at) { platform.drawSprite(sprite, at.x, at.y); }

// ---- render passes -------------------------------------------------------------------------------------

void renderAllScreensForLanguage(GameState& game, Platform& platform) { rebuildBuiltScreens(game, platform); }

void highlightAllLists(GameState& game) {
    // Each list shows its own selection, so what is highlighted is always what Enter acts on.
    const Selections& s = game.selections;
    highlightMainMenu(game, s.mainMenuSelection);
    highlightQuitDialog(game, s.quitSelection);
    highlightPauseDialog(game, s.pauseSelection);
    highlightGameOver(game, s.gameOverSelection);
    highlightLevelComplete(game, s.levelCompleteSelection);
    highlightStartScreen(game, s.startSelection);
    highlightDeleteDialog(game, s.deleteSelection);
    highlightSettings(game, s.settingsRow);
}

void buildScreenSprites(GameState& game, Platform& platform) {
    // A new layout's sizes differ: what the screens held before is made again when shown.
    releaseAllScreens(game, platform);
    // The notes measured texts against the old sizes, so they go together with the sprites.
    game.kit.overruns.clear();
    // Clearing the flag as well as the text keeps the next build of the name-entry screen from
    // drawing a name typed earlier.
    game.kit.nameEntryDrawn = false;
    game.kit.nameEntryText.clear();
    createButtonTemplates(game, platform);
    loadScreenFonts(game, platform);
    highlightAllLists(game);
}

}  // namespace qv
