/*
 * Makes the sprites of the screens a game state needs and frees those of the others, so that only
 * pictures in use take memory. The number tables drive both directions: buildScreen makes and
 * draws what a table lists, releaseScreen deletes it. game.kit.builtScreens records the result as
 * one bit per screen, and showScreensOfState compares it with the bits of the wanted state to find
 * what to release and what to build. A sprite may belong to two screens, so a release is told
 * which screens stay and spares what they use.
 */
#include "screens/screen_sets.h"

#include <algorithm>
#include <span>

#include "screens/dialog_render.h"
#include "screens/menu_render.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "screens/settings_render.h"
#include "shell/game_state.h"

namespace qv {

namespace {

// Each screen's fixed sprite numbers: the fixed-size ones in the order they are made, then the
// text panels its render pass makes itself.
constexpr int mainMenuSprites[] = {19, 7, 8, 10, 11, 9, 12, 13, 14, 16, 17, 15, 18};
// Panel 27 is also in pauseSprites. Releasing one dialog while the other stays must not delete it,
// which is what usedBy checks.
constexpr int quitSprites[] = {27, 22, 23, 25, 24, 26};
constexpr int creditsSprites[] = {29, 30, 31, 28};
constexpr int helpSprites[] = {33, 34, 35, 32};
constexpr int topTenSprites[] = {37, 38, 39, 36};
// The rows numbered from kFirstAutoSprite upward are not in this table; forgetOverruns and
// releaseScreen deal with them separately.
constexpr int settingsSprites[] = {40, 41, 42, 44, 43, 45, 46, 47, 48, 49, 50,
                                   51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
constexpr int pauseSprites[] = {27, 61, 62, 64, 63, 65};
constexpr int gameOverSprites[] = {66, 67, 69, 71, 70, 72, 68};
constexpr int levelCompleteSprites[] = {73, 74, 75, 77, 76, 78};
constexpr int startSprites[] = {79, 80, 81, 83, 85, 87, 82, 84, 86, 88, 89};
constexpr int deleteSprites[] = {99, 94, 95, 97, 96, 98};
constexpr int gameCompleteSprites[] = {91, 92, 93, 90};
constexpr int newTopTenSprites[] = {101, 102, 103, 100};
constexpr int levelIntroSprites[] = {spr::LevelIntroText};

// The spans point into the constant tables above and so stay valid. An unknown number gives an
// empty span, over which the callers' loops do nothing.
std::span<const int> spritesOf(int which) {
    switch (which) {
        case screen::MainMenu: return mainMenuSprites;
        case screen::Quit: return quitSprites;
        case screen::Credits: return creditsSprites;
        case screen::Help: return helpSprites;
        case screen::TopTen: return topTenSprites;
        case screen::Settings: return settingsSprites;
        case screen::Pause: return pauseSprites;
        case screen::GameOver: return gameOverSprites;
        case screen::LevelComplete: return levelCompleteSprites;
        case screen::Start: return startSprites;
        case screen::Delete: return deleteSprites;
        case screen::GameComplete: return gameCompleteSprites;
        case screen::NewTopTen: return newTopTenSprites;
        case screen::LevelIntro: return levelIntroSprites;
        default: return {};
    }
}

// The mask has 32 bits, so screen::Count must not pass 32 and which must lie from 0 to 31. Screen
// 3, for example, has the value 8.
constexpr std::uint32_t bit(int which) { return std::uint32_t{1} << which; }

// A mask of 0 makes this false for any sprite, which is how releaseAllScreens gets everything
// deleted.
bool usedBy(std::uint32_t screens, int sprite) {
    for (int which = 0; which < screen::Count; ++which) {
        if ((screens & bit(which)) == 0) continue;
        const std::span<const int> ids = spritesOf(which);
        if (std::find(ids.begin(), ids.end(), sprite) != ids.end()) return true;
    }
    return false;
}

// The notes of texts that did not fit are kept for each sprite's last drawing.
void forgetOverruns(GameState& game, int which) {
    const std::span<const int> ids = spritesOf(which);
    std::erase_if(game.kit.overruns, [&](const TextOverrun& o) {
        // When the settings screen is drawn again, the notes of its automatically numbered rows go
        // too, though the table does not name them.
        const bool settingsRow = which == screen::Settings && o.sprite >= kFirstAutoSprite;
        return settingsRow || std::find(ids.begin(), ids.end(), o.sprite) != ids.end();
    });
}

void renderSlots(GameState& game, Platform& platform) {
    // Each slot button is drawn from the level its slot holds now, so game.slots needs at least
    // kSlotCount entries.
    for (int slot = 0; slot < kSlotCount; ++slot)
        renderSlotButton(game, platform, slot, game.slots[static_cast<std::size_t>(slot)].level);
}

void renderScreen(GameState& game, Platform& platform, int which) {
    switch (which) {
        case screen::MainMenu: renderMainMenu(game, platform); break;
        case screen::Quit: renderQuitDialog(game, platform); break;
        case screen::Credits: renderCredits(game, platform); break;
        case screen::Help: renderHelp(game, platform); break;
        case screen::TopTen:
            renderTopTen(game, platform);
            renderTopTenTable(game, platform);
            break;
        case screen::Settings:
            renderSettings(game, platform);
            // The other lists hold fixed sprite numbers, but settings rows can use automatic ones,
            // so this list is set again after its sprites are drawn.
            highlightSettings(game, game.selections.settingsRow);
            break;
        case screen::Pause: renderPauseDialog(game, platform); break;
        case screen::GameOver: renderGameOver(game, platform); break;
        case screen::LevelComplete: renderLevelComplete(game, platform); break;
        case screen::Start:
            renderStartScreen(game, platform);
            renderSlots(game, platform);
            break;
        case screen::Delete: renderDeleteDialog(game, platform); break;
        case screen::GameComplete:
            renderGameComplete(game, platform);
            renderGameCompleteText(game, platform);
            break;
        case screen::NewTopTen:
            renderNewTopTen(game, platform);
            // Building the screen makes the name sprite anew, so a name already shown has to be
            // drawn into it again. Before the first name the flag is false and the bar is left
            // alone.
            if (game.kit.nameEntryDrawn) renderNameEntry(game, platform, game.kit.nameEntryText);
            break;
        case screen::LevelIntro: renderLevelIntro(game, platform, game.level.levelMapId); break;
        default: break;
    }
}

}  // namespace

std::uint32_t screensOfState(int gameState) {
    switch (gameState) {
        case state::MainMenu: return bit(screen::MainMenu);
        case state::Credits: return bit(screen::Credits);
        case state::Settings: return bit(screen::Settings);
        case state::Help: return bit(screen::Help);
        // Both quit questions use the same dialog, so passing from one state to the other changes
        // no bit and rebuilds nothing.
        case state::QuitConfirm:
        case state::InGameQuitConfirm: return bit(screen::Quit);
        case state::StartGame: return bit(screen::Start);
        case state::TopTen: return bit(screen::TopTen);
        case state::DeleteConfirm: return bit(screen::Delete);
        case state::LevelIntro: return bit(screen::LevelIntro);
        case state::Paused: return bit(screen::Pause);
        case state::GameOver: return bit(screen::GameOver);
        case state::LevelComplete: return bit(screen::LevelComplete);
        case state::GameComplete: return bit(screen::GameComplete);
        case state::NewTopTenEntry: return bit(screen::NewTopTen);
        // A result of 0 makes showScreensOfState release whatever is still built.
        default: return 0;  // the splash, the menu intro and play show no screen sprites
    }
}

void buildScreen(GameState& game, Platform& platform, int which) {
    // This check must come before bit(), where a negative or too large number would be an invalid
    // shift.
    if (which < 0 || which >= screen::Count) return;
    // Old notes go before drawing adds new ones; otherwise a text that fits now would still be
    // listed, and repeated builds would use up the limit on notes.
    forgetOverruns(game, which);
    // The sprites must exist before renderScreen, since the shared button and title looks skip
    // missing ones. Numbers that makeFixedSprite does not know, the text panels, are left to the
    // render pass.
    for (int id : spritesOf(which)) makeFixedSprite(game, platform, id);
    renderScreen(game, platform, which);
    game.kit.builtScreens |= bit(which);
}

// keep holds the bits of the screens that stay. Releasing Quit with Pause in keep deletes 22 to 26
// but leaves 27. Screens that are not built are passed in too, by releaseAllScreens, so
// deleteSprite also gets numbers without a sprite.
void releaseScreen(GameState& game, Platform& platform, int which, std::uint32_t keep) {
    if (which < 0 || which >= screen::Count) return;
    for (int id : spritesOf(which))
        if (!usedBy(keep, id)) platform.deleteSprite(id);
    if (which == screen::Settings && (keep & bit(screen::Settings)) == 0) releaseSettingsRows(game, platform);
    game.kit.builtScreens &= ~bit(which);
}

void showScreensOfState(GameState& game, Platform& platform, int gameState) {
    const std::uint32_t wanted = screensOfState(gameState);
    // A copy, because releaseScreen and buildScreen change builtScreens while the loops below
    // still need the state from before.
    const std::uint32_t built = game.kit.builtScreens;
    if (built == wanted) return;
    // Released first, so the new screen's pictures can take the old one's memory.
    for (int which = 0; which < screen::Count; ++which)
        if ((built & ~wanted & bit(which)) != 0) releaseScreen(game, platform, which, wanted);
    for (int which = 0; which < screen::Count; ++which)
        if ((wanted & ~built & bit(which)) != 0) buildScreen(game, platform, which);
}

void rebuildBuiltScreens(GameState& game, Platform& platform) {
    // Each build makes the fixed sprites again and redraws them, so texts in the former language
    // disappear. The set of built screens is the same afterwards.
    const std::uint32_t built = game.kit.builtScreens;
    for (int which = 0; which < screen::Count; ++which)
        if ((built & bit(which)) != 0) buildScreen(game, platform, which);
}

void releaseAllScreens(GameState& game, Platform& platform) {
    // With nothing to keep, shared sprites are deleted as well. The button templates are in none
    // of the tables and survive this.
    for (int which = 0; which < screen::Count; ++which) releaseScreen(game, platform, which, 0);
    game.kit.builtScreens = 0;
}

void buildEveryScreen(GameState& game, Platform& platform) {
    // The level intro's text needs a level: it is drawn when one begins.
    for (int which = 0; which < screen::Count; ++which)
        if (which != screen::LevelIntro) buildScreen(game, platform, which);
    // The settings screen makes the rows of other languages and sizes when it steps to them.
    makeEverySettingsRow(game, platform);
    // Needed once more, because the rows were made after buildScreen had set the list.
    highlightSettings(game, game.selections.settingsRow);
}

}  // namespace qv
