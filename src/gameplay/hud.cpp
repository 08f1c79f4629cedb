/*
 * Keeps the sprite numbers of the head-up display's icons in step with the play counters. The
 * setters write into the layout's icon array and draw nothing; drawHud shows whatever the array
 * holds, on top of the band it draws first.
 */
#include "gameplay/hud.h"

#include <string>

#include "assets/catalogue.h"
#include "shell/game_state.h"

namespace qv {

using namespace hud;

// Counter 7 at entry 6 with width 3 becomes "007", so entries 6 and 7 get sprite 133 and entry 8
// gets 140. A negative counter shows as 0.
void setHudDigits(GameState& game, int counter, int firstEntry, int width) {
    std::string digits = std::to_string(counter < 0 ? 0 : counter);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    auto& icons = game.layout.hudIcons;
    // A counter wider than its digits would spill into the next icon: only its own entries are
    // written (the maps hold fewer items than that).
    for (int i = 0; i < width && i < static_cast<int>(digits.size()); ++i) {
        const std::size_t entry = static_cast<std::size_t>(firstEntry + i);
        if (entry < icons.size()) icons[entry].sprite = FirstDigitSprite + (digits[static_cast<std::size_t>(i)] - '0');
    }
}

void setHeart(GameState& game, int entry, bool full) {
    // Entries from 5 on are not hearts, so a larger number must not overwrite them.
    if (entry < 0 || entry > 4) return;
    game.layout.hudIcons[static_cast<std::size_t>(entry)].sprite = full ? FullHeart : EmptyHeart;
}

void resetHud(GameState& game) {
    for (int i = 0; i < 5; ++i) setHeart(game, i, false);
    // lives must be set before this runs.
    for (int i = 0; i < game.play.lives && i < 5; ++i) setHeart(game, i, true);
    setHudDigits(game, 0, DiamondDigits, 3);
    setHudDigits(game, 0, CoinDigits, 3);
    setHudDigits(game, 0, KeyDigits, 2);
}

void drawHud(GameState& game, Platform& platform) {
    platform.drawSpriteBlended(sprite::HudBand, 0, 0, 255);
    for (const ScreenItem& icon : game.layout.hudIcons) platform.drawSpriteBlended(static_cast<int>(icon.sprite), icon.x, icon.y, 255);
}

}  // namespace qv
