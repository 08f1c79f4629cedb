/*
 * Runs the dialogs and end screens of a game as a state machine on game.gameState. Move, confirm
 * and escape input changes a selection or the state; prepareEnteredScreen then readies the new
 * state's sprites, and the draw functions put them on the screen. It has to run before drawing,
 * since highlights and score digits are set there on entry. Selections are put back to 0 when a
 * dialog is left for good, so it opens on its first button next time. Paths that give up or
 * restart a level restore its map first.
 */
#include "screens/game_screens.h"

#include "assets/catalogue.h"
#include "audio/sounds.h"
#include "gameplay/creatures.h"
#include "levels/progression.h"
#include "screens/game_name_entry.h"
#include "screens/dialog_render.h"
#include "screens/menu_render.h"
#include "screens/screen_kit.h"
#include "screens/screen_sets.h"
#include "screens/screen_sprites.h"
#include "shell/game_state.h"

namespace qv {

namespace {

// The map whose creatures leaveGameEnd builds for the main menu.
const char* const menuMapId = "M";

void resume(GameState& game, Platform& platform) {
    // A controller plugged in while the game was paused is found here.
    game.input.gamepadCount = platform.scanGamepads();
    // Back to the first button, so that the next pause does not open on QUIT.
    game.selections.pauseSelection = 0;
    game.gameState = state::Playing;
}

// pauseSelection is left alone, so the pause dialog returns with QUIT still chosen;
// prepareEnteredScreen lights it when it sees the changed state.
void backToPause(GameState& game) {
    game.selections.quitSelection = 0;
    highlightQuitDialog(game, 0);
    game.gameState = state::Paused;
}

// The items collected in this play go back into the level map; the snapshot stays for a restart.
void restoreLevelMap(GameState& game) { restoreSnapshot(game.maps, false); }

// From the game-complete screens to the main menu: the menu music again, the slot starts over,
// and the menu map's creatures walk again at the menu offsets.
void leaveGameEnd(GameState& game, Platform& platform) {
    // With music switched off neither call is made. Otherwise the end music stops before the menu
    // music starts.
    if (game.settings.musicOn == 1) {
        stopMusic(platform, game.audio, sound::GameCompleteMusic);
        startMusic(platform, game.audio, game.settings, sound::MenuMusic);
    }
    // The start screen shows the slot from its first frame: its buttons are drawn when it is entered.
    resetSlot(game.slots[static_cast<std::size_t>(game.currentSlot)]);
    highlightStartScreen(game, game.currentSlot);
    const Layout& L = game.layout;
    setMapOffsetX(game.renderer, L.menuOffsetX);
    setMapOffsetY(game.renderer, L.menuOffsetY);
    setCollision(game.renderer, 1);
    // The creatures are built with the same offsets that the renderer has just been given, so they
    // line up with the menu map.
    buildCreatures(game.creatures, game.maps, menuMapId, L.menuOffsetX, L.menuOffsetY, L.tileSize);
    // Both ways out come through here, so text input also ends after a typed name.
    platform.setTextInput(false);
    game.gameState = state::MainMenu;
}

void confirmGameComplete(GameState& game, Platform& platform) {
    playConfirmClick(game, platform);
    // A score that qualifies goes on to the name entry and the slot stays as it is, because
    // storeTypedName still needs its score. Any other score leaves for the menu at once, which
    // resets the slot.
    if (qualifies(game.topTen, game.slots[static_cast<std::size_t>(game.currentSlot)].score)) {
        // The game-complete music plays on while the name is typed.
        game.input.typedName.clear();
        // Text input is on only for the name entry; leaveGameEnd turns it off again.
        platform.setTextInput(true);
        game.gameState = state::NewTopTenEntry;
        return;
    }
    leaveGameEnd(game, platform);
}

void storeTypedName(GameState& game, Platform& platform) {
    playConfirmClick(game, platform);
    // The top-ten table is drawn from the table when its screen is entered.
    insertEntry(game.topTen, game.input.typedName, game.slots[static_cast<std::size_t>(game.currentSlot)].score);
    game.input.typedName.clear();
    // This comes after insertEntry, because leaveGameEnd resets the slot and the score would be
    // lost.
    leaveGameEnd(game, platform);
}

// The panel goes first, since title and buttons lie on top of it.
void drawPairDialog(Platform& platform, const PanelPlacement& where, int panel, int title,
                    const std::array<ScreenItem, 2>& items) {
    platform.drawSprite(panel, where.panel.x, where.panel.y);
    platform.drawSprite(title, where.title.x, where.title.y);
    drawItems(platform, items);
}

void drawTally(GameState& game, Platform& platform) {
    // Head-up icons 5 to 15 go to tally positions 0 to 10, and the four digits follow at positions
    // 11 to 14. The layout's two lists have to keep that order.
    const Layout& L = game.layout;
    // The icons and digits as the head-up display shows them now, then the level's points.
    for (std::size_t i = 0; i < 11; ++i)
        platform.drawSpriteBlended(static_cast<int>(L.hudIcons[5 + i].sprite), L.tallyPositions[i].x,
                                   L.tallyPositions[i].y, 255);
    for (std::size_t i = 0; i < 4; ++i)
        platform.drawSpriteBlended(game.kit.scoreDigits[i], L.tallyPositions[11 + i].x,
                                   L.tallyPositions[11 + i].y, 255);
}

}  // namespace

void prepareEnteredScreen(GameState& game, Platform& platform) {
    // The state is read once, so the sprites shown and the state remembered in drawnState always
    // agree.
    const int s = game.gameState;
    // Only the screen shown keeps its sprites; the level intro's text is drawn for its level here.
    showScreensOfState(game, platform, s);
    // The rest runs once per entry. Later calls in the same state stop here, and highlights then
    // change only through the input functions.
    if (s == game.drawnState) return;
    game.drawnState = s;
    switch (s) {
        case state::Paused: highlightPauseDialog(game, game.selections.pauseSelection); break;
        case state::InGameQuitConfirm: highlightQuitDialog(game, game.selections.quitSelection); break;
        case state::GameOver: highlightGameOver(game, game.selections.gameOverSelection); break;
        case state::LevelComplete:
            // The points are turned into digits at this moment; drawTally shows these digits until
            // the screen is entered anew.
            setScoreDigits(game, game.play.levelPoints);
            highlightLevelComplete(game, game.selections.levelCompleteSelection);
            break;
        default: break;
    }
}

void drawLevelIntroScreen(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // Drawn from back to front: the backdrop, left out when offsetY is not positive, then the map,
    // the banner, the text and the player.
    if (L.offsetY > 0) platform.drawSprite(game.level.introBackdrop, 0, 0);
    drawMap(game.renderer, game.maps, platform, game.level.introMapId);
    platform.drawSpriteBlended(sprite::LevelBanner, L.levelIntroTitle.x, L.levelIntroTitle.y, 255);
    platform.drawSprite(spr::LevelIntroText, L.levelIntroText.x, L.levelIntroText.y);
    platform.drawSpriteBlended(game.playerSprite, L.runnerX, L.runnerY, 255);
}

void drawGameDialog(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    const ScreenLists& lists = L.lists;
    switch (game.gameState) {
        case state::Paused: drawPairDialog(platform, L.pauseDialog, spr::DialogPanel, spr::PauseTitle, lists.pause); break;
        // The quit question shares the pause dialog's panel and placement; only its title and its
        // buttons differ.
        case state::InGameQuitConfirm: drawPairDialog(platform, L.pauseDialog, spr::DialogPanel, spr::QuitTitle, lists.quit); break;
        case state::GameOver:
            drawPlaced(platform, spr::GameOverPanel, L.gameOver.panel);
            drawPlaced(platform, spr::GameOverTitle, L.gameOver.title);
            drawPlaced(platform, spr::GameOverText, L.gameOverText);
            drawItems(platform, lists.gameOver);
            break;
        case state::LevelComplete:
            drawPlaced(platform, spr::LevelCompletePanel, L.levelComplete.panel);
            drawPlaced(platform, spr::LevelCompleteTitle, L.levelComplete.title);
            drawTally(game, platform);
            drawItems(platform, lists.levelComplete);
            break;
        default: break;
    }
}

// Serves both end screens. Any state other than GameComplete gets the name-entry panel, so callers
// should use it for these two states alone.
void drawGameEndScreen(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    if (L.offsetY > 0) platform.drawSprite(sprite::BackBlue, 0, 0);
    drawMap(game.renderer, game.maps, platform, "GC");
    // Drawn after the map but before the panels, so the runners pass behind the panels.
    for (const EndRunner& runner : L.endRunners) platform.drawSpriteBlended(runner.sprite, runner.x, runner.y, 255);
    if (game.gameState == state::GameComplete) {
        drawPlaced(platform, spr::GameCompletePanel, L.gameComplete.panel);
        drawPlaced(platform, spr::GameCompleteTitle, L.gameComplete.title);
        drawPlaced(platform, spr::GameCompleteText, L.gameCompleteText);
        drawPlaced(platform, spr::GameCompleteMenu, L.gameCompleteMenu);
    } else {
        drawPlaced(platform, spr::NewTopTenPanel, L.newTopTenEntry.panel);
        drawPlaced(platform, spr::NewTopTenTitle, L.newTopTenEntry.title);
        drawPlaced(platform, spr::NewTopTenText, L.newTopTenText);
        drawPlaced(platform, spr::NameEntry, L.newTopTenName);
    }
}

void setUpEndRunners(GameState& game) {
    Layout& L = game.layout;
    // With a tile of 48 the runners start at x = -48, -192, -336 and so on. The index is made
    // signed before the sum is multiplied by a negative number.
    for (std::size_t i = 0; i < L.endRunners.size(); ++i) {
        EndRunner& runner = L.endRunners[i];
        // Three tiles apart, the first one just off the left edge.
        runner.x = -static_cast<std::int64_t>(L.tileSize) * (1 + 3 * static_cast<std::int64_t>(i));
        runner.frameX = 0;
        runner.countdown = 4;
    }
}

// Moves every runner by walkSpeed on each call and changes its picture on every fifth: a countdown
// of 4 takes four calls to reach 0, and the next call swaps the frame and sets it to 4 again.
void updateEndRunners(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    for (EndRunner& runner : L.endRunners) {
        runner.x += L.walkSpeed;
        if (runner.countdown != 0) {
            --runner.countdown;
            continue;
        }
        // The two pictures lie side by side, 24 pixels wide, so the clip switches between x = 0
        // and x = 24.
        runner.frameX = runner.frameX == 0 ? 24 : 0;
        platform.clipSprite(runner.sprite, Rect{runner.frameX, 0, 24, 24});
        // The 24-pixel clip is scaled to one tile, so the runner matches the map's size.
        platform.zoomSprite(runner.sprite, L.tileSize, L.tileSize);
        runner.countdown = 4;
    }
    // All runners move at the same speed and the last one starts farthest left, so once it has
    // passed the right edge the others have too. The whole row then starts over.
    if (L.endRunners.back().x >= game.screenWidth) setUpEndRunners(game);
}

// Sets the selection and its highlight together, so the dialog opens on RESUME whatever was chosen
// before.
void pauseGame(GameState& game, Platform&) {
    game.gameState = state::Paused;
    game.selections.pauseSelection = 0;
    highlightPauseDialog(game, 0);
}

void gameScreenMove(GameState& game, Platform& platform, int delta) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        // The 2 is the number of buttons. The highlight function is passed along so that the look
        // can follow the selection.
        case state::Paused: moveListSelection(game, platform, sel.pauseSelection, 2, delta, highlightPauseDialog); break;
        case state::InGameQuitConfirm:
            moveListSelection(game, platform, sel.quitSelection, 2, delta, highlightQuitDialog);
            break;
        case state::GameOver:
            moveListSelection(game, platform, sel.gameOverSelection, 2, delta, highlightGameOver);
            break;
        case state::LevelComplete:
            moveListSelection(game, platform, sel.levelCompleteSelection, 2, delta, highlightLevelComplete);
            break;
        // The two end screens have no second button, so moving does nothing there.
        default: break;
    }
}

// In each dialog selection 0 is the first button: RESUME, YES, RESTART or NEXT. The state decides
// which selection counts, and the others are ignored.
void gameScreenConfirm(GameState& game, Platform& platform, bool fromGamepad) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        case state::Paused:
            playConfirmClick(game, platform);
            if (sel.pauseSelection == 0) {
                resume(game, platform);
            } else {
                // The quit question always opens on YES.
                sel.quitSelection = 0;
                highlightQuitDialog(game, 0);
                game.gameState = state::InGameQuitConfirm;
            }
            break;
        case state::InGameQuitConfirm:
            if (sel.quitSelection == 0) {
                // The collected items must be back in the map before the level is given up, or the
                // next play would start without them.
                restoreLevelMap(game);
                sel.quitSelection = 0;
                highlightQuitDialog(game, 0);
                abandonLevel(game, platform);
            } else {
                playConfirmClick(game, platform);
                backToPause(game);
            }
            break;
        case state::GameOver:
            // Done before the choice is looked at, because a restart and a return to the menu both
            // need the full map.
            restoreLevelMap(game);
            if (sel.gameOverSelection == 0) {
                playConfirmClick(game, platform);
                prepareLevel(game, platform, PrepareHow::Again);
            } else {
                abandonLevel(game, platform);
            }
            sel.gameOverSelection = 0;
            break;
        case state::LevelComplete:
            // The selection is read before it is cleared below. finishLevel may change gameState,
            // and the check that follows uses this to notice that the game is complete.
            finishLevel(game, platform, sel.levelCompleteSelection == 0 ? FinishChoice::Next : FinishChoice::Menu);
            sel.levelCompleteSelection = 0;
            // The last level is behind: the runners set off; the text, drawn when the screen is
            // entered, shows the final score (as the start screen's slot button the level reached).
            if (game.gameState == state::GameComplete) setUpEndRunners(game);
            break;
        case state::GameComplete: confirmGameComplete(game, platform); break;
        case state::NewTopTenEntry:
            // Only Enter stores the name: the gamepad has no way to type one.
            if (!fromGamepad) storeTypedName(game, platform);
            break;
        default: break;
    }
}

// Acts like one fixed button per state: RESUME when paused, NO at the quit question, MENU after a
// lost level. The name entry has no case, so Escape does not leave it or discard the name.
void gameScreenEscape(GameState& game, Platform& platform) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        case state::Paused: resume(game, platform); break;
        case state::InGameQuitConfirm: backToPause(game); break;
        case state::GameOver:
            restoreLevelMap(game);
            abandonLevel(game, platform);
            sel.gameOverSelection = 0;
            break;
        case state::LevelComplete:
            // The slot keeps its level: the completed level is offered again, its points kept.
            restoreLevelMap(game);
            abandonLevel(game, platform);
            sel.levelCompleteSelection = 0;
            break;
        // The same step as confirming, so leaving this way still offers the name entry when the
        // score qualifies.
        case state::GameComplete: confirmGameComplete(game, platform); break;
        default: break;
    }
}

void typeTopTenName(GameState& game, Platform& platform) {
    std::string& name = game.input.typedName;
    // A deletion uses up the call, and a character typed in the same frame is not added. With an
    // empty name Backspace falls to the other branch, where its control character would be refused
    // by appendUpperCase.
    if (platform.keyReleased(key::Backspace) && !name.empty()) {
        removeLastCharacter(name);
    } else {
        const std::string typed = platform.typedCharacter();
        // The carriage return comes from Enter, which stores the name through gameScreenConfirm
        // and is not part of it.
        if (!typed.empty() && typed != "\r") appendUpperCase(name, typed, typedNameLimit);
    }
    // Drawn on every call, changed or not, so the bar always shows the current name.
    renderNameEntry(game, platform, name);
}

}  // namespace qv
