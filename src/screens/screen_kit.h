// The kit every screen and dialog is built from: the colour theme, the nine fonts, the fixed-size
// sprites (button templates and their copies, title bars, panel backgrounds), the two button looks,
// the title-bar look, text panels, the highlight setters of the screen-item lists, the selection
// model with its two clicks, and the render passes that draw every screen's sprites.
//
// Texts are drawn into sprites when a screen is entered (or its content changes while shown); a
// frame only places the prepared sprites. Moving a selection only swaps the sprite number in a
// list item. Which screen holds which sprites: screens/screen_sets.h.
//
// Sprite numbers: screens/screen_sprites.h. Positions: display/layout.h (game.layout). Render
// functions of the screens: screens/menu_render.h (main menu and its screens),
// screens/dialog_render.h (level and game screens), screens/settings_render.h (settings).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/layout.h"
#include "platform/platform.h"
#include "screens/screen_kit_state.h"

namespace qv {

struct GameState;
struct ThemeColours;

// The nine font slots, all of the game's pixel face: slots 2, 3 and 4 a third of the button
// height, the others half of it (in the desktop's scaled units).
namespace font {
constexpr int Button = 0;        // every button label
constexpr int Title = 1;         // every title bar
constexpr int Table = 2;         // the top-ten table and the help text
constexpr int Settings = 3;      // settings labels and values
constexpr int Credits = 4;
constexpr int GameOver = 5;
constexpr int Intro = 6;         // the level-intro text and the start screen's delete hint
constexpr int GameComplete = 7;
constexpr int NameEntry = 8;     // the new-top-ten text and the typed name
constexpr int Count = 9;
}  // namespace font

// ---- theme, fonts and the fixed-size sprites ------------------------------------------------------

// The theme of game.layout.themeIndex (drawn at random by every layout pass).
const ThemeColours& currentTheme(const GameState& game);

// Loads the nine font slots for the current button height and desktop scale.
void loadScreenFonts(GameState& game, Platform& platform);

// Makes the two button templates (6 normal, 5 highlighted), BW x BH: every button is a copy of one.
void createButtonTemplates(GameState& game, Platform& platform);
// Makes one fixed-size sprite of screens/screen_sprites.h as a screen needs it: a button as a copy
// of its template (only when the template could be made), a title bar, a panel background filled
// with the panel colour, or the typed-name sprite 103 (9T x T). Other numbers are left alone.
void makeFixedSprite(GameState& game, Platform& platform, int sprite);

// ---- looks ------------------------------------------------------------------------------------------
// Each draws only into a sprite that exists; otherwise it does nothing.

// Normal look: the theme's base colour, the label in white, centred, in the button font.
void renderNormalButton(GameState& game, Platform& platform, int sprite, const std::string& label);
// Highlighted look: base colour, "- " + label + " -" in the theme's dark colour.
void renderHighlightedButton(GameState& game, Platform& platform, int sprite, const std::string& label);
// Both looks of one button.
void renderButton(GameState& game, Platform& platform, int normalSprite, int highlightedSprite,
                  const std::string& label);
// A title bar: base colour, the title in the title font in the theme's dark colour, centred.
void renderTitleBar(GameState& game, Platform& platform, int sprite, const std::string& title);
// (Re)creates a text panel of w x h, opaque and filled with the panel colour. False if it could
// not be made (nothing is drawn into it then).
bool createTextPanel(GameState& game, Platform& platform, int sprite, int w, int h);

// Gives a text panel's rows top..bottom-1 pixels of their own at once, still the panel colour, so
// the lines drawn into them next do not each make the panel's own rows again (its other rows keep
// sharing one). Only speed and memory change: the picture stays the same.
void claimPanelRows(GameState& game, Platform& platform, int sprite, int top, int bottom);
// Text at (x, y) inside a sprite, foreground on back. A text reaching past the sprite's left or
// right edge is noted in game.kit.overruns (it is clipped on screen). Returns the drawn size.
Size drawTextInSprite(GameState& game, Platform& platform, int sprite, int fontSlot, int x, int y,
                      const std::string& text, Colour foreground, Colour back);
// Notes a text that does not fit (kept for the last render pass; the name entry redraws every
// frame, so the note stops growing at a few dozen entries).
void noteOverrun(GameState& game, TextOverrun overrun);
// Centred horizontally (x = W/2 - width/2) with its top at y.
void drawCentredLine(GameState& game, Platform& platform, int sprite, int fontSlot, int y, const std::string& text,
                     Colour foreground, Colour back);
// Centred both ways (x = W/2 - width/2, y = H/2 - height/2).
void drawCentredText(GameState& game, Platform& platform, int sprite, int fontSlot, const std::string& text,
                     Colour foreground, Colour back);

// ---- text helpers ----------------------------------------------------------------------------------

// The text of a language key in the current language ("" when the language lacks it).
std::string screenText(GameState& game, const char* key);
// Upper case for the letters of the game's languages (ASCII, Latin-1 and Latin Extended-A).
std::string upperCase(const std::string& utf8);
// Every "#" replaced by the replacement.
std::string replaceHash(const std::string& text, const std::string& replacement);
// A level number with two digits: "01" .. "12".
std::string twoDigitLevel(int level);
// The fields of a text split at every separator ("a||b" has three fields, "" has one).
std::vector<std::string> splitFields(const std::string& text, char separator);
// num / den rounded to the nearest integer, halves to the even neighbour (den > 0).
std::int64_t roundHalfEven(std::int64_t num, std::int64_t den);

// ---- highlight setters -------------------------------------------------------------------------
// Each writes the normal sprite into every item of its list, then the highlighted sprite into the
// item of the given index (an index that names no item leaves all of them normal). They neither
// change the selection variable nor play a sound. The settings screen's is in settings_render.h.

void highlightMainMenu(GameState& game, int index);       // 7..12 / 13..18
void highlightQuitDialog(GameState& game, int index);     // 23, 25 / 24, 26
void highlightPauseDialog(GameState& game, int index);    // 62, 64 / 63, 65
void highlightGameOver(GameState& game, int index);       // 69, 71 / 70, 72
void highlightLevelComplete(GameState& game, int index);  // 75, 77 / 76, 78
void highlightStartScreen(GameState& game, int index);    // 83, 85, 87, 81 / 84, 86, 88, 82
void highlightDeleteDialog(GameState& game, int index);   // 95, 97 / 96, 98

// ---- selection and its sounds --------------------------------------------------------------------

using HighlightSetter = void (*)(GameState&, int);

// Up (delta -1) or Down (+1) in a list of `count` items: no wrap-around. When the selection moves,
// the move click plays, the selection changes and the list is highlighted anew; true then. At
// either end nothing happens and nothing is heard.
bool moveListSelection(GameState& game, Platform& platform, int& selection, int count, int delta,
                       HighlightSetter highlight);
// Effect 14 (a selection or value moved) and effect 15 (a choice confirmed), through the
// sound-effect switch and at the volume setting.
void playMoveClick(GameState& game, Platform& platform);
void playConfirmClick(GameState& game, Platform& platform);

// ---- drawing a screen --------------------------------------------------------------------------

// A prepared sprite at its place, opaque.
void drawPlaced(Platform& platform, int sprite, const Placement& at);
// Every item of a list with the sprite it names now, opaque.
template <std::size_t N>
void drawItems(Platform& platform, const std::array<ScreenItem, N>& items) {
    for (const ScreenItem& item : items) platform.drawSprite(static_cast<int>(item.sprite), item.x, item.y);
}

// ---- render passes -------------------------------------------------------------------------------

// After a change of language: every screen built now is drawn again in it (the others are
// drawn when shown, screens/screen_sets.h).
void renderAllScreensForLanguage(GameState& game, Platform& platform);
// Puts the lists' sprites in place after a layout pass: each list highlighted at its selection.
void highlightAllLists(GameState& game);
// The screens' start after the pictures are loaded (and after every layout pass): whatever the
// screens held is released, the button templates and the fonts are made, and the lists are
// highlighted. Each screen's own sprites are made when it is first shown.
void buildScreenSprites(GameState& game, Platform& platform);

}  // namespace qv
