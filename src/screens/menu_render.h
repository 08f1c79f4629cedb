// The sprites of the main menu and the screens it leads to (credits, help, top ten, the quit
// confirmation, the start screen and the delete confirmation), drawn with the kit's looks in the
// current language, fonts and theme. Sprite numbers: screens/screen_sprites.h.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qv {

struct GameState;

// Both looks of the six menu buttons (7..12 normal, 13..18 highlighted).
void renderMainMenu(GameState& game, Platform& platform);
// Title bar 22 and both looks of YES (23/24) and NO (25/26).
void renderQuitDialog(GameState& game, Platform& platform);
// Title bar 30, the OK button 31 (highlighted look) and the text panel 28 with the credit lines.
void renderCredits(GameState& game, Platform& platform);
// Title bar 34, OK 35 and the text panel 32 with the wrapped help text.
void renderHelp(GameState& game, Platform& platform);
// Title bar 38 and OK 39.
void renderTopTen(GameState& game, Platform& platform);
// The table panel 36: ten rows of name (left) and score (right-aligned).
void renderTopTenTable(GameState& game, Platform& platform);
// Title bar 80, both looks of BACK (81/82) and the delete hint 89.
void renderStartScreen(GameState& game, Platform& platform);
// Both looks of a slot's button (slot 0: 83/84, 1: 85/86, 2: 87/88) for the given level.
void renderSlotButton(GameState& game, Platform& platform, int slot, int level);
// Title bar 94 and both looks of YES (95/96) and NO (97/98).
void renderDeleteDialog(GameState& game, Platform& platform);

// A slot's label: the new-game text at level 1, else the level text with the two-digit level.
std::string slotLabel(GameState& game, int level);

// The fixed credit lines that are the same in every language (the others are language keys).
extern const char* const creditsProduct;
extern const char* const creditsWebAddress;

}  // namespace qv
