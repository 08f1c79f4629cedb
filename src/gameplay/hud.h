// The head-up display: sixteen icons across the top of the screen (five hearts, then the diamond,
// coin and key counters with their digits). Their places come from the layout; the hearts and
// digits change as the play goes on.
#pragma once

#include "platform/platform.h"

namespace qv {

struct GameState;

namespace hud {
constexpr int FullHeart = 128, EmptyHeart = 129;
constexpr int FirstDigitSprite = 133;  // 133 + d shows digit d
constexpr int DiamondDigits = 6, CoinDigits = 10, KeyDigits = 14;
}  // namespace hud

// The counter in decimal, padded with zeros to width, one digit sprite per entry from first on.
void setHudDigits(GameState& game, int counter, int firstEntry, int width);
// A level start: the first `lives` hearts full, the rest empty, every digit 0.
void resetHud(GameState& game);
// Heart entry i full or empty.
void setHeart(GameState& game, int entry, bool full);
// The band behind the icons and the icons, blended.
void drawHud(GameState& game, Platform& platform);

}  // namespace qv
