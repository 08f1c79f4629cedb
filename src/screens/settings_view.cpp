/*
 * Draws the settings panel, its title bar and the list items at their layout positions, using
 * whichever sprite each item currently holds; those must be chosen before drawing.
 */
#include "screens/settings_view.h"

#include "shell/game_state.h"

namespace qv {

void showSettingsRow(GameState&, Platform&) {}

void drawSettingsPanel(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // Drawn first, because the title and items lie on top of it.
    platform.drawSprite(40, L.settings.panel.x, L.settings.panel.y);
    platform.drawSprite(41, L.settings.title.x, L.settings.title.y);
    const auto& items = L.lists.settings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Without developer mode the screen-mode and resolution rows are not there.
        if (game.developerMode != 1 && i >= 6 && i <= 9) continue;
        platform.drawSprite(static_cast<int>(items[i].sprite), items[i].x, items[i].y);
    }
}

void rerenderForLanguage(GameState&, Platform&) {}
void showMainMenuSelection(GameState&, Platform&) {}

}  // namespace qv
