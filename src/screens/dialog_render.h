// The sprites of the level and game screens: the pause dialog, game over, level complete, game
// complete, the new top-ten entry with its typed name, the level intro's text and the tally's
// score digits. Drawn with the kit's looks; sprite numbers in screens/screen_sprites.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace qv {

struct GameState;

// Title bar 61 and both looks of RESUME (62/63) and QUIT (64/65).
void renderPauseDialog(GameState& game, Platform& platform);
// Title bar 67, RESTART (69/70), MENU (71/72) and the text panel 68 (8T x 5BH): the five fields
// of the game-over text, split at "|", centred at tops 0, 3Q, 8Q, 11Q and 14Q.
void renderGameOver(GameState& game, Platform& platform);
// Title bar 74 and both looks of NEXT (75/76) and MENU (77/78).
void renderLevelComplete(GameState& game, Platform& platform);
// Title bar 92 and the MENU button 93 (highlighted look only).
void renderGameComplete(GameState& game, Platform& platform);
// Text panel 90 (9T x 7T): the seven fields of the game-complete text at tops 0, 3Q .. 18Q and
// the current slot's score on an eighth line at 21Q.
void renderGameCompleteText(GameState& game, Platform& platform);
// Title bar 102 and the text panel 100 (9T x T) with the new-top-ten text.
void renderNewTopTen(GameState& game, Platform& platform);
// Sprite 103 filled with the theme's base colour, the name centred in its dark colour (an empty
// name leaves the bar empty; there is no cursor). Run on every frame of the name entry; the name
// is kept (game.kit) to draw the bar again when the screen is next built.
void renderNameEntry(GameState& game, Platform& platform, const std::string& name);
// Sprite 107 (BW x BH, panel colour): the level-intro text with "#" replaced by the last two
// characters of the level's name ("L07" gives "07").
void renderLevelIntro(GameState& game, Platform& platform, const std::string& levelName);
// The tally's four score digits (game.kit.scoreDigits): the points padded on the left with "0" to
// four characters (a longer number keeps its first four), each digit d as sprite 133 + d.
void setScoreDigits(GameState& game, std::int64_t points);

}  // namespace qv
