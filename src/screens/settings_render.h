// The settings screen's sprites and its highlight setter. Labels and values are half a button
// high (BW x BH/2, panel colour, settings font): labels 46..50, fixed values 51..55 (normal) and
// 56..60 (highlighted, "- value -" in the theme's light colour); the language names and the
// window sizes get automatically numbered sprites, kept in game.kit (the previous ones are
// released when the screen is rendered again). A language's or a window size's rows are made
// when the row first shows it (the screen opens on one language and one size; a step to the next
// makes that one's), not all of them on entry.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

// Title bar 41, OK (42/43), CANCEL (44/45), the labels and values, and the rows of the language
// and the window size shown: the current language's normal and highlighted sprites (its display
// name in upper case) and the pending resolution entry's normal, highlighted and grey ones.
void renderSettings(GameState& game, Platform& platform);
// Makes the rows of the current language and the pending resolution entry that are not made yet
// (after a step of either value, before the list is highlighted).
void makeShownSettingsRows(GameState& game, Platform& platform);
// Makes every language's and every window size's rows (for a check of every text that can show).
void makeEverySettingsRow(GameState& game, Platform& platform);
// Deletes the automatically numbered language and resolution rows.
void releaseSettingsRows(GameState& game, Platform& platform);

// Fills the settings list (12 items) from the pending values: labels, the current language, the
// music and sound-effect switches, the screen mode and the pending resolution, OK and CANCEL;
// then the item of `row` (0 language .. 4 resolution, 5 OK, 6 CANCEL) gets its highlighted
// sprite; last, while the pending mode is not Windowed, the resolution shows its grey sprite.
void highlightSettings(GameState& game, int row);

}  // namespace qv
