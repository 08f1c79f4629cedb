#include "screens/game_screens.h"

#include "audio/sounds.h"
#include "gameplay/creatures.h"
#include "levels/progression.h"
#include "screens/game_name_entry.h"
#include "screens/game_view.h"
#include "shell/game_state.h"

namespace qv {

namespace {

const char* const menuMapId = "M";

// Two-button dialogs: index 0 is the upper button.
bool moveInPair(GameState& game, Platform& platform, int& selection, int delta) {
    const int next = selection + delta;
    if (next < 0 || next > 1) return false;
    playEffect(platform, game.settings, sound::MenuMove);
    selection = next;
    return true;
}

void resume(GameState& game, Platform& platform) {
    // A controller plugged in while the game was paused is found here.
    game.input.gamepadCount = platform.scanGamepads();
    game.selections.pauseSelection = 0;
    game.gameState = state::Playing;
}

void backToPause(GameState& game, Platform& platform) {
    game.selections.quitSelection = 0;
    showQuitSelection(game, platform, 0);
    game.gameState = state::Paused;
}

// The items collected in this play go back into the level map; the snapshot stays for a restart.
void restoreLevelMap(GameState& game) { restoreSnapshot(game.maps, false); }

// From the game-complete screens to the main menu: the menu music again, the slot starts over,
// and the menu map's creatures walk again at the menu offsets.
void leaveGameEnd(GameState& game, Platform& platform) {
    if (game.settings.musicOn == 1) {
        stopMusic(platform, game.audio, sound::GameCompleteMusic);
        startMusic(platform, game.audio, game.settings, sound::MenuMusic);
    }
    resetSlot(game.slots[static_cast<std::size_t>(game.currentSlot)]);
    showSlotReset(game, platform, game.currentSlot);
    const Layout& L = game.layout;
    setMapOffsetX(game.renderer, L.menuOffsetX);
    setMapOffsetY(game.renderer, L.menuOffsetY);
    setCollision(game.renderer, 1);
    buildCreatures(game.creatures, game.maps, menuMapId, L.menuOffsetX, L.menuOffsetY, L.tileSize);
    platform.setTextInput(false);
    game.gameState = state::MainMenu;
}

void confirmGameComplete(GameState& game, Platform& platform) {
    playEffect(platform, game.settings, sound::Confirm);
    if (qualifies(game.topTen, game.slots[static_cast<std::size_t>(game.currentSlot)].score)) {
        // The game-complete music plays on while the name is typed.
        game.input.typedName.clear();
        platform.setTextInput(true);
        game.gameState = state::NewTopTenEntry;
        return;
    }
    leaveGameEnd(game, platform);
}

void storeTypedName(GameState& game, Platform& platform) {
    playEffect(platform, game.settings, sound::Confirm);
    insertEntry(game.topTen, game.input.typedName, game.slots[static_cast<std::size_t>(game.currentSlot)].score);
    redrawTopTenTable(game, platform);
    game.input.typedName.clear();
    leaveGameEnd(game, platform);
}

void drawPairDialog(Platform& platform, const PanelPlacement& where, int panel, int title,
                    const std::array<ScreenItem, 2>& items) {
    platform.drawSprite(panel, where.panel.x, where.panel.y);
    platform.drawSprite(title, where.title.x, where.title.y);
    for (const ScreenItem& item : items) platform.drawSprite(static_cast<int>(item.sprite), item.x, item.y);
}

void drawTally(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // The icons and digits as the head-up display shows them now, then the level's points.
    for (std::size_t i = 0; i < 11; ++i)
        platform.drawSpriteBlended(static_cast<int>(L.hudIcons[5 + i].sprite), L.tallyPositions[i].x,
                                   L.tallyPositions[i].y, 255);
    for (std::size_t i = 0; i < 4; ++i)
        platform.drawSpriteBlended(game.endScreens.scoreDigits[i], L.tallyPositions[11 + i].x,
                                   L.tallyPositions[11 + i].y, 255);
}

}  // namespace

void drawLevelIntroScreen(GameState&, Platform&) {}

void drawGameDialog(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    const ScreenLists& lists = L.lists;
    switch (game.gameState) {
        case state::Paused: drawPairDialog(platform, L.pauseDialog, 27, 61, lists.pause); break;
        case state::InGameQuitConfirm: drawPairDialog(platform, L.pauseDialog, 27, 22, lists.quit); break;
        case state::GameOver:
            platform.drawSprite(66, L.gameOver.panel.x, L.gameOver.panel.y);
            platform.drawSprite(67, L.gameOver.title.x, L.gameOver.title.y);
            platform.drawSprite(68, L.gameOverText.x, L.gameOverText.y);
            for (const ScreenItem& item : lists.gameOver)
                platform.drawSprite(static_cast<int>(item.sprite), item.x, item.y);
            break;
        case state::LevelComplete:
            platform.drawSprite(73, L.levelComplete.panel.x, L.levelComplete.panel.y);
            platform.drawSprite(74, L.levelComplete.title.x, L.levelComplete.title.y);
            drawTally(game, platform);
            for (const ScreenItem& item : lists.levelComplete)
                platform.drawSprite(static_cast<int>(item.sprite), item.x, item.y);
            break;
        default: break;
    }
}

void drawGameEndScreen(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    if (L.offsetY > 0) platform.drawSprite(104, 0, 0);
    drawMap(game.renderer, game.maps, platform, "GC");
    for (const EndRunner& runner : L.endRunners) platform.drawSpriteBlended(runner.sprite, runner.x, runner.y, 255);
    if (game.gameState == state::GameComplete) {
        platform.drawSprite(91, L.gameComplete.panel.x, L.gameComplete.panel.y);
        platform.drawSprite(92, L.gameComplete.title.x, L.gameComplete.title.y);
        platform.drawSprite(90, L.gameCompleteText.x, L.gameCompleteText.y);
        platform.drawSprite(93, L.gameCompleteMenu.x, L.gameCompleteMenu.y);
    } else {
        platform.drawSprite(101, L.newTopTenEntry.panel.x, L.newTopTenEntry.panel.y);
        platform.drawSprite(102, L.newTopTenEntry.title.x, L.newTopTenEntry.title.y);
        platform.drawSprite(100, L.newTopTenText.x, L.newTopTenText.y);
        platform.drawSprite(103, L.newTopTenName.x, L.newTopTenName.y);
    }
}

void setUpEndRunners(GameState& game) {
    Layout& L = game.layout;
    for (std::size_t i = 0; i < L.endRunners.size(); ++i) {
        EndRunner& runner = L.endRunners[i];
        // Three tiles apart, the first one just off the left edge.
        runner.x = -static_cast<std::int64_t>(L.tileSize) * (1 + 3 * static_cast<std::int64_t>(i));
        runner.frameX = 0;
        runner.countdown = 4;
    }
}

void updateEndRunners(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    for (EndRunner& runner : L.endRunners) {
        runner.x += L.walkSpeed;
        if (runner.countdown != 0) {
            --runner.countdown;
            continue;
        }
        runner.frameX = runner.frameX == 0 ? 24 : 0;
        platform.clipSprite(runner.sprite, Rect{runner.frameX, 0, 24, 24});
        platform.zoomSprite(runner.sprite, L.tileSize, L.tileSize);
        runner.countdown = 4;
    }
    if (L.endRunners.back().x >= game.screenWidth) setUpEndRunners(game);
}

void pauseGame(GameState& game, Platform& platform) {
    game.gameState = state::Paused;
    game.selections.pauseSelection = 0;
    showPauseSelection(game, platform, 0);
}

void gameScreenMove(GameState& game, Platform& platform, int delta) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        case state::Paused:
            if (moveInPair(game, platform, sel.pauseSelection, delta)) showPauseSelection(game, platform, sel.pauseSelection);
            break;
        case state::InGameQuitConfirm:
            if (moveInPair(game, platform, sel.quitSelection, delta)) showQuitSelection(game, platform, sel.quitSelection);
            break;
        case state::GameOver:
            if (moveInPair(game, platform, sel.gameOverSelection, delta))
                showGameOverSelection(game, platform, sel.gameOverSelection);
            break;
        case state::LevelComplete:
            if (moveInPair(game, platform, sel.levelCompleteSelection, delta))
                showLevelCompleteSelection(game, platform, sel.levelCompleteSelection);
            break;
        default: break;
    }
}

void gameScreenConfirm(GameState& game, Platform& platform, bool fromGamepad) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        case state::Paused:
            playEffect(platform, game.settings, sound::Confirm);
            if (sel.pauseSelection == 0) {
                resume(game, platform);
            } else {
                // The quit question always opens on YES.
                sel.quitSelection = 0;
                showQuitSelection(game, platform, 0);
                game.gameState = state::InGameQuitConfirm;
            }
            break;
        case state::InGameQuitConfirm:
            if (sel.quitSelection == 0) {
                restoreLevelMap(game);
                sel.quitSelection = 0;
                showQuitSelection(game, platform, 0);
                abandonLevel(game, platform);
            } else {
                playEffect(platform, game.settings, sound::Confirm);
                backToPause(game, platform);
            }
            break;
        case state::GameOver:
            restoreLevelMap(game);
            if (sel.gameOverSelection == 0) {
                playEffect(platform, game.settings, sound::Confirm);
                prepareLevel(game, platform, PrepareHow::Again);
            } else {
                abandonLevel(game, platform);
            }
            sel.gameOverSelection = 0;
            break;
        case state::LevelComplete:
            finishLevel(game, platform, sel.levelCompleteSelection == 0 ? FinishChoice::Next : FinishChoice::Menu);
            sel.levelCompleteSelection = 0;
            break;
        case state::GameComplete: confirmGameComplete(game, platform); break;
        case state::NewTopTenEntry:
            // Only Enter stores the name: the gamepad has no way to type one.
            if (!fromGamepad) storeTypedName(game, platform);
            break;
        default: break;
    }
}

void gameScreenEscape(GameState& game, Platform& platform) {
    Selections& sel = game.selections;
    switch (game.gameState) {
        case state::Paused: resume(game, platform); break;
        case state::InGameQuitConfirm: backToPause(game, platform); break;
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
        case state::GameComplete: confirmGameComplete(game, platform); break;
        default: break;
    }
}

void typeTopTenName(GameState& game, Platform& platform) {
    std::string& name = game.input.typedName;
    if (platform.keyReleased(key::Backspace) && !name.empty()) {
        removeLastCharacter(name);
    } else {
        const std::string typed = platform.typedCharacter();
        if (!typed.empty() && typed != "\r") appendUpperCase(name, typed, typedNameLimit);
    }
    redrawTypedName(game, platform);
}

}  // namespace qv
