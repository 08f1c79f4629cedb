/*
 * Moves the game from one level state to the next: prepareLevel sets up a level and ends in the
 * intro, updateLevelIntro runs each frame until beginPlay starts play, and finishLevel or
 * abandonLevel leads out again. The slot's level number decides what is played; its table entry is
 * copied into the current level, which the rest reads. Each change of state also sets the map
 * offsets and the music to match.
 */
#include "levels/progression.h"

#include "gameplay/hud.h"
#include "levels/level_table.h"
#include "shell/game_state.h"

namespace qv {

namespace {

const char* const menuMapId = "M";

// An out-of-range slot number is corrected in the game state itself, so later code that uses
// currentSlot sees slot 0 as well.
ProgressSlot& playedSlot(GameState& game) {
    if (game.currentSlot < 0 || game.currentSlot >= kSlotCount) game.currentSlot = 0;
    return game.slots[static_cast<std::size_t>(game.currentSlot)];
}

void takeLevelFromSlot(GameState& game) {
    ProgressSlot& slot = playedSlot(game);
    // A level read from an edited file that names no level is played, and kept, as level 1.
    slot.level = playableLevel(slot.level);
    const LevelEntry& entry = levelEntry(slot.level);
    CurrentLevel& level = game.level;
    level.number = slot.level;
    level.levelMapId = entry.mapId;
    level.introMapId = entry.introMapId;
    level.levelBackdrop = entry.levelBackdrop;
    level.introBackdrop = entry.introBackdrop;
    game.audio.levelMusic = entry.music;
}

// The screen is not cleared between frames; a level start begins from black.
void clearScreen(GameState& game, Platform& platform) {
    const int black = platform.createSpriteAuto(game.screenWidth, game.screenHeight, false);
    // Without the temporary sprite the old picture simply stays; the level start goes on.
    if (black < 0) return;
    platform.drawSprite(black, 0, 0);
    platform.deleteSprite(black);
}

void placeRendererForMenuMaps(GameState& game) {
    setMapOffsetX(game.renderer, game.layout.menuOffsetX);
    setMapOffsetY(game.renderer, game.layout.menuOffsetY);
}

void backToMainMenu(GameState& game, Platform& platform) {
    if (game.settings.musicOn == 1) {
        // levelMusic still names the level just left, even after finishLevel has raised the slot's
        // number, because only takeLevelFromSlot changes it.
        stopMusic(platform, game.audio, game.audio.levelMusic);
        startMusic(platform, game.audio, game.settings, sound::MenuMusic);
    }
    const Layout& L = game.layout;
    buildCreatures(game.creatures, game.maps, menuMapId, L.menuOffsetX, L.menuOffsetY, L.tileSize);
    placeRendererForMenuMaps(game);
    // The argument means "off": 1 stops collision and forgets the remembered tiles, 0 in beginPlay
    // turns it on.
    setCollision(game.renderer, 1);
    game.gameState = state::MainMenu;
}

}  // namespace

void prepareLevel(GameState& game, Platform& platform, PrepareHow how, int slot) {
    if (how == PrepareHow::FromSlot) {
        game.currentSlot = slot >= 0 && slot < kSlotCount ? slot : 0;
        playEffect(platform, game.settings, sound::Confirm);
    }
    // Again keeps the current level as it stands; NextLevel relies on finishLevel having raised
    // the slot's number first.
    if (how != PrepareHow::Again) takeLevelFromSlot(game);
    if (how == PrepareHow::FromSlot && game.settings.musicOn == 1) stopMusic(platform, game.audio, sound::MenuMusic);

    game.input.gamepadCount = platform.scanGamepads();
    game.selections.pauseSelection = 0;

    Layout& L = game.layout;
    L.offsetX = 0;
    // Puts the lower edge of the map's 17th row on the bottom of the screen: with a height of 600
    // and tiles of 32 the offset is 600 - 544 = 56. It must be set before the creatures are built
    // with it.
    L.offsetY = static_cast<std::int64_t>(game.screenHeight) - 17 * static_cast<std::int64_t>(L.tileSize);

    placePlayer(game, platform);
    resetCounters(game.play);
    buildCreatures(game.creatures, game.maps, game.level.levelMapId, L.offsetX, L.offsetY, L.tileSize);

    // Every play starts with the items as the map had them now; the end of the play puts them back.
    discardSnapshot(game.maps);
    // Works only after the discard above, since takeSnapshot keeps a snapshot that is already
    // held, and finishLevel leaves one held.
    takeSnapshot(game.maps, game.level.levelMapId);

    // The intro's caption (the map id's last two characters) is drawn by the intro screen when
    // it is entered.
    resetHud(game);
    game.input.jumpKeyArmed = 1;
    game.input.padDrivesPlayer = 0;

    // gameState still holds the state the call came from; it changes only at the end of this
    // function.
    if (game.settings.musicOn == 1 && game.gameState <= state::LevelIntro)
        stopMusic(platform, game.audio, sound::MenuMusic);

    clearScreen(game, platform);
    placeRendererForMenuMaps(game);
    if (how != PrepareHow::FromSlot) setCollision(game.renderer, 1);
    game.gameState = state::LevelIntro;
}

void updateLevelIntro(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    L.runnerX += L.walkSpeed;
    // The runner walks with the player's own frames.
    if (game.walkCountdown > 0) {
        // The frame changes on every fifth call: four calls count 4 down to 0, the next one swaps
        // between the pictures at x 0 and x 24 and starts again.
        --game.walkCountdown;
    } else {
        game.playerFrameX = game.playerFrameX == 0 ? 24 : 0;
        platform.clipSprite(game.playerSprite, Rect{game.playerFrameX, 0, 24, 24});
        platform.zoomSprite(game.playerSprite, L.tileSize, L.tileSize);
        game.walkCountdown = 4;
    }
    // The runner must be past the edge, not on it. From -32 at speed 4 on a screen 640 wide, call
    // 168 reaches 640 and call 169 starts play.
    if (L.runnerX > game.screenWidth) beginPlay(game, platform);
}

void beginPlay(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    if (game.settings.musicOn == 1) startMusic(platform, game.audio, game.settings, game.audio.levelMusic);
    // Back to just left of the screen, ready for the next intro.
    L.runnerX = -L.tileSize;
    setMapOffsetX(game.renderer, L.offsetX);
    setMapOffsetY(game.renderer, L.offsetY);
    setCollision(game.renderer, 0);
    game.gameState = state::Playing;
    game.playActive = 1;
}

void finishLevel(GameState& game, Platform& platform, FinishChoice choice) {
    // Must come before prepareLevel, which discards the snapshot and would lose the collected
    // items' cells.
    restoreSnapshot(game.maps, false);
    playEffect(platform, game.settings, sound::Confirm);
    if (choice == FinishChoice::Menu) game.playActive = 0;
    ProgressSlot& slot = playedSlot(game);
    if (playableLevel(slot.level) == kLevelCount) {
        // The last level: no level 13; the slot stays at 12 until the game-complete screen is left.
        game.playActive = 0;
        placeRendererForMenuMaps(game);
        if (game.settings.musicOn == 1) startMusic(platform, game.audio, game.settings, sound::GameCompleteMusic);
        setCollision(game.renderer, 1);
        game.gameState = state::GameComplete;
    } else {
        // Raised for both choices, so choosing the menu also keeps the progress.
        slot.level = playableLevel(slot.level) + 1;
        if (choice == FinishChoice::Next)
            prepareLevel(game, platform, PrepareHow::NextLevel);
        else
            backToMainMenu(game, platform);
    }
    game.selections.levelCompleteSelection = 0;
}

// The slot's level is not touched, so the same level comes up when the slot is next chosen.
void abandonLevel(GameState& game, Platform& platform) {
    playEffect(platform, game.settings, sound::Confirm);
    game.playActive = 0;
    backToMainMenu(game, platform);
}

}  // namespace qv
