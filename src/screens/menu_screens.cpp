#include "screens/menu_screens.h"

#include "levels/progression.h"
#include "localisation/language_pack.h"
#include "screens/menu_render.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "screens/settings_render.h"
#include "shell/game_state.h"

namespace qv {

namespace {

// What each menu state puts over the backdrop, back to front: its panel, title bar and text
// panel (a 0 is not drawn), then its items or its one button. The start screen draws its delete
// hint last.
struct MenuPanel {
    int state;
    int panel;
    int title;
    int text;
    int button;  // the one OK button of the reading screens; their lists have no selection
};

constexpr MenuPanel menuPanels[] = {
    {state::MainMenu, spr::MainMenuPanel, 0, 0, 0},
    {state::Credits, spr::CreditsPanel, spr::CreditsTitle, spr::CreditsText, spr::CreditsOk},
    {state::Help, spr::HelpPanel, spr::HelpTitle, spr::HelpText, spr::HelpOk},
    {state::TopTen, spr::TopTenPanel, spr::TopTenTitle, spr::TopTenTable, spr::TopTenOk},
    {state::QuitConfirm, spr::DialogPanel, spr::QuitTitle, 0, 0},
    {state::StartGame, spr::StartPanel, spr::StartTitle, 0, 0},
    {state::DeleteConfirm, spr::DeletePanel, spr::DeleteTitle, 0, 0},
};

// The places of a state's panel, title, text and button in the layout.
struct MenuPlaces {
    const PanelPlacement* panel = nullptr;
    const Placement* text = nullptr;
    const Placement* button = nullptr;
};

MenuPlaces placesOf(const Layout& L, int s) {
    switch (s) {
        case state::MainMenu: return {&L.mainMenu, nullptr, nullptr};
        case state::Credits: return {&L.credits, &L.creditsText, &L.creditsOk};
        case state::Help: return {&L.help, &L.helpText, &L.helpOk};
        case state::TopTen: return {&L.topTen, &L.topTenTable, &L.topTenOk};
        case state::QuitConfirm: return {&L.quitDialog, nullptr, nullptr};
        case state::StartGame: return {&L.startGame, nullptr, nullptr};
        case state::DeleteConfirm: return {&L.deleteDialog, nullptr, nullptr};
        default: return {};
    }
}

const MenuPanel* panelOf(int s) {
    for (const MenuPanel& p : menuPanels)
        if (p.state == s) return &p;
    return nullptr;
}

// Main menu, Enter on SETTINGS: the settings screen opens on its first row with copies of the
// current settings to edit.
void openSettings(GameState& game) {
    game.selections.settingsRow = 0;
    game.languages.current = findLanguage(game.languages, game.settings.language);
    game.pending.language = game.settings.language;
    game.pending.musicOn = game.settings.musicOn;
    game.pending.soundEffectsOn = game.settings.soundEffectsOn;
    game.pending.screenMode = game.settings.screenMode;
    game.pending.resolution = game.settings.resolutionIndex;
    highlightSettings(game, 0);
    game.gameState = state::Settings;
}

void confirmMainMenu(GameState& game, Platform& platform) {
    Selections& s = game.selections;
    playConfirmClick(game, platform);
    switch (s.mainMenuSelection) {
        case 0:
            s.startSelection = 0;
            highlightStartScreen(game, 0);
            game.gameState = state::StartGame;
            break;
        case 1: openSettings(game); break;
        case 2: game.gameState = state::TopTen; break;
        case 3: game.gameState = state::Credits; break;
        case 4: game.gameState = state::Help; break;
        case 5:
            // The quit confirmation always opens on YES.
            s.quitSelection = 0;
            highlightQuitDialog(game, 0);
            game.gameState = state::QuitConfirm;
            break;
        default: break;
    }
}

void confirmQuit(GameState& game, Platform& platform) {
    playConfirmClick(game, platform);
    const bool yes = game.selections.quitSelection == 0;
    game.selections.quitSelection = 0;
    highlightQuitDialog(game, 0);
    if (yes)
        game.quitRequested = 1;  // the files are written on the way out
    else
        game.gameState = state::MainMenu;
}

void confirmStart(GameState& game, Platform& platform) {
    const int choice = game.selections.startSelection;
    if (choice >= 0 && choice < kSlotCount) {
        // Preparing the level plays the confirm click itself.
        prepareLevel(game, platform, PrepareHow::FromSlot, choice);
        return;
    }
    playConfirmClick(game, platform);
    game.gameState = state::MainMenu;
}

void confirmDelete(GameState& game, Platform& platform) {
    playConfirmClick(game, platform);
    Selections& s = game.selections;
    const bool yes = s.deleteSelection == 0;
    s.deleteSelection = 0;
    highlightDeleteDialog(game, 0);
    if (yes && s.startSelection >= 0 && s.startSelection < kSlotCount) {
        // The start screen, entered next, draws the emptied slot's button.
        resetSlot(game.slots[static_cast<std::size_t>(s.startSelection)]);
        highlightStartScreen(game, s.startSelection);
    }
    game.gameState = state::StartGame;
}

}  // namespace

void drawMenuScreen(GameState& game, Platform& platform) {
    const int s = game.gameState;
    const MenuPanel* panel = panelOf(s);
    if (!panel) return;
    const MenuPlaces at = placesOf(game.layout, s);
    drawPlaced(platform, panel->panel, at.panel->panel);
    if (panel->title) drawPlaced(platform, panel->title, at.panel->title);
    if (panel->text) drawPlaced(platform, panel->text, *at.text);
    if (panel->button) drawPlaced(platform, panel->button, *at.button);
    const ScreenLists& lists = game.layout.lists;
    switch (s) {
        case state::MainMenu: drawItems(platform, lists.mainMenu); break;
        case state::QuitConfirm: drawItems(platform, lists.quit); break;
        case state::StartGame:
            drawItems(platform, lists.start);
            drawPlaced(platform, spr::StartDeleteHint, game.layout.startDeleteHint);
            break;
        case state::DeleteConfirm: drawItems(platform, lists.deleteDialog); break;
        default: break;
    }
}

void menuScreenMove(GameState& game, Platform& platform, int delta) {
    Selections& s = game.selections;
    switch (game.gameState) {
        case state::MainMenu: moveListSelection(game, platform, s.mainMenuSelection, 6, delta, highlightMainMenu); break;
        case state::QuitConfirm: moveListSelection(game, platform, s.quitSelection, 2, delta, highlightQuitDialog); break;
        case state::StartGame: moveListSelection(game, platform, s.startSelection, 4, delta, highlightStartScreen); break;
        case state::DeleteConfirm:
            moveListSelection(game, platform, s.deleteSelection, 2, delta, highlightDeleteDialog);
            break;
        default: break;  // the reading screens have nothing to select
    }
}

void menuScreenConfirm(GameState& game, Platform& platform) {
    switch (game.gameState) {
        case state::MainMenu: confirmMainMenu(game, platform); break;
        case state::Credits:
        case state::Help:
        case state::TopTen:
            playConfirmClick(game, platform);
            game.gameState = state::MainMenu;
            break;
        case state::QuitConfirm: confirmQuit(game, platform); break;
        case state::StartGame: confirmStart(game, platform); break;
        case state::DeleteConfirm: confirmDelete(game, platform); break;
        default: break;
    }
}

void menuScreenEscape(GameState& game, Platform&) {
    switch (game.gameState) {
        case state::MainMenu: game.quitRequested = 1; break;
        case state::Credits:
        case state::Help:
        case state::TopTen:
        case state::QuitConfirm:  // the selection and its highlight stay as they were
        case state::StartGame: game.gameState = state::MainMenu; break;
        case state::DeleteConfirm: game.gameState = state::StartGame; break;
        default: break;
    }
}

void menuScreenDelete(GameState& game, Platform&) {
    // Only a slot can be cleared; the dialog keeps whatever it showed when last left by Esc.
    const int choice = game.selections.startSelection;
    if (game.gameState == state::StartGame && choice >= 0 && choice < kSlotCount)
        game.gameState = state::DeleteConfirm;
}

}  // namespace qv
