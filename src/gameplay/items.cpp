/*
 * Runs one frame of play and applies what it does to the player: hits, pickups, protection after a
 * hit, and the end of a level. playUpdate first handles a death left by the previous frame, then
 * creature hits, then movement, and finally the cell the player has reached. Creatures and hazard
 * cells both take lives through loseLife, which keeps the hearts, the protection time and the dead
 * flag consistent. gameOver and levelComplete finish the play by changing gameState.
 */
#include "gameplay/items.h"

#include "gameplay/hud.h"
#include "shell/game_state.h"

namespace qv {

void resetCounters(PlayCounters& counters) { counters = PlayCounters{}; }

void loseLife(GameState& game) {
    PlayCounters& c = game.play;
    // A further hit in the frame that took the last life takes nothing more.
    if (c.lives <= 0) return;
    // Hearts 0 to lives - 1 are full, so the reduced count is the index of the heart to empty:
    // going from 3 lives to 2 empties heart 2.
    c.lives -= 1;
    setHeart(game, c.lives, false);
    if (c.lives > 0) {
        c.invulnerableFrames = kProtectionFrames;
        c.playerIntensity = 128;
    } else {
        c.playerDead = 1;
    }
}

namespace {

void gameOver(GameState& game, Platform& platform) {
    game.playActive = 0;
    game.selections.gameOverSelection = 0;
    if (game.settings.musicOn == 1) stopMusic(platform, game.audio, game.audio.levelMusic);
    playEffect(platform, game.settings, sound::GameOverJingle);
    game.gameState = state::GameOver;
}

void levelComplete(GameState& game, Platform& platform) {
    PlayCounters& c = game.play;
    ProgressSlot& slot = game.slots[static_cast<std::size_t>(game.currentSlot)];
    addLevelResult(slot, c.diamonds, c.coins);
    c.levelPoints = levelPoints(c.diamonds, c.coins);
    game.selections.levelCompleteSelection = 0;
    if (game.settings.musicOn == 1) stopMusic(platform, game.audio, game.audio.levelMusic);
    playEffect(platform, game.settings, sound::LevelDone);
    game.gameState = state::LevelComplete;
}

// The one cell of layer 1 whose top-left corner is nearest the player's.
void takeItem(GameState& game, Platform& platform) {
    PlayCounters& c = game.play;
    const std::string& mapId = game.level.levelMapId;
    c.playerCol = columnAt(game.renderer, game.player.playerX);
    c.playerRow = rowAt(game.renderer, game.player.playerY);
    // Writing 0 into the map removes the item, so the same cell does not count again in the next
    // frame.
    auto clearCell = [&] { setTile(game.maps, mapId, 1, c.playerCol, c.playerRow, 0); };
    switch (getTile(game.maps, mapId, 1, c.playerCol, c.playerRow)) {
        case item_tile::Diamond:
            c.diamonds += 1;
            clearCell();
            playEffect(platform, game.settings, sound::Coin);
            setHudDigits(game, c.diamonds, hud::DiamondDigits, 3);
            break;
        case item_tile::Coin:
            c.coins += 1;
            clearCell();
            playEffect(platform, game.settings, sound::Coin);
            setHudDigits(game, c.coins, hud::CoinDigits, 3);
            break;
        case item_tile::Key:
            c.keys += 1;
            clearCell();
            playEffect(platform, game.settings, sound::Key);
            setHudDigits(game, c.keys, hud::KeyDigits, 2);
            break;
        case item_tile::Heart:
            // At five lives the heart stays for later.
            if (c.lives <= kStartLives - 1) {
                // The heart is filled before the count rises, since the old count is the index of
                // the first empty one.
                setHeart(game, c.lives, true);
                c.lives += 1;
                clearCell();
                playEffect(platform, game.settings, sound::Heart);
            }
            break;
        case item_tile::Hazard:
            // A hazard stays in the map, so standing on it costs another life once the protection
            // runs out. A creature hit earlier in the same update already protects against it.
            if (c.invulnerableFrames == 0) {
                playEffect(platform, game.settings, sound::Hurt);
                loseLife(game);
            }
            break;
        case item_tile::Exit:
            if (c.keys == kKeysToLeave) levelComplete(game, platform);
            break;
        default: break;
    }
}

}  // namespace

void playUpdate(GameState& game, Platform& platform) {
    PlayCounters& c = game.play;
    // The loss of the last life shows one frame later; the rest of this update still runs.
    if (c.playerDead == 1) gameOver(game, platform);

    // Checked once before the pass: two creatures touching at once cost two lives.
    if (c.playerDead == 0 && c.invulnerableFrames == 0) {
        const Layout& L = game.layout;
        const int hits = creatureHits(game.creatures, platform, game.playerSprite, game.player.playerX,
                                      game.player.playerY, L.creatureMinX, L.creatureMaxX);
        // The hit count is fixed beforehand, so protection gained from the first hit does not
        // cancel the second. loseLife ignores hits after the last life.
        for (int i = 0; i < hits; ++i) {
            playEffect(platform, game.settings, sound::Hurt);
            loseLife(game);
        }
    }

    animatePlayerWalk(game, platform);
    moveCreatures(game.creatures);
    animateCreatures(game.creatures, platform, game.layout.tileSize);
    riseAndFall(game, platform);

    // Runs after the movement so that it looks at the new position. A player killed above collects
    // nothing and cannot finish the level.
    if (c.playerDead == 0) takeItem(game, platform);

    if (c.invulnerableFrames > 0) {
        c.invulnerableFrames -= 1;
        // Switching between 128 and 255 each frame makes the player flicker; the last protected
        // frame ends at 255 whichever value was due.
        c.playerIntensity = c.playerIntensity == 128 ? 255 : 128;
        if (c.invulnerableFrames == 0) c.playerIntensity = 255;
    }
}

}  // namespace qv
