/*
 * Moves the player in fixed steps and keeps the state of the walk, the jump and the fall. A walk,
 * rise or fall first tries the sprite at a nearby place, then changes the player's position or
 * scrolls the map, and then sets the collision window again so that the next test looks at tiles
 * around the new place. A jump is started by tryJump and carried on and ended by riseAndFall,
 * which also brings the player down when nothing is underneath.
 */
#include "gameplay/player.h"

#include "shell/game_state.h"

namespace qv {

namespace {

bool blocked(GameState& game, Platform& platform, std::int64_t x, std::int64_t y) {
    return hitTest(game.renderer, platform, game.playerSprite, x, y);
}

// Shows one 24 x 24 frame of the player's picture at the tile size.
void showFrame(GameState& game, Platform& platform, int frameX) {
    platform.clipSprite(game.playerSprite, Rect{frameX, 0, 24, 24});
    platform.zoomSprite(game.playerSprite, game.layout.tileSize, game.layout.tileSize);
}

bool inControl(const GameState& game) { return game.playActive == 1; }

}  // namespace

void placePlayer(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    PlayerState& p = game.player;
    p.playerX = 3 * static_cast<std::int64_t>(L.tileSize);
    p.playerY = 3 * static_cast<std::int64_t>(L.tileSize) + L.offsetY;
    p.colour = platform.randomInt(0, kPlayerColours - 1);
    p.playerSpriteLeft = playerSpriteLeftOf(p.colour);
    p.playerSpriteRight = playerSpriteRightOf(p.colour);
    game.playerSprite = p.playerSpriteRight;
    game.playerFrameX = 0;
    game.walkCountdown = 4;
    p.walkDir = Standing;
    p.jumping = 0;
    p.jumpCount = 0;
    // Starting in the air lets riseAndFall bring the player down to whatever ground lies below;
    // until then tryJump refuses.
    p.falling = 1;
}

// Edges 0 to 3 are top, bottom, left and right. The reach counts from the sprite's top-left
// corner, not its middle: with playerX 200 and a reach of 100 the window runs from 100 to 300.
void setWindowAroundPlayer(GameState& game) {
    const std::int64_t reach = game.layout.collisionReach;
    const PlayerState& p = game.player;
    setCollisionWindowEdge(game.renderer, 0, p.playerY - reach);
    setCollisionWindowEdge(game.renderer, 1, p.playerY + reach);
    setCollisionWindowEdge(game.renderer, 2, p.playerX - reach);
    setCollisionWindowEdge(game.renderer, 3, p.playerX + reach);
}

void walkLeft(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    PlayerState& p = game.player;
    // Against a wall the player neither moves nor turns.
    if (blocked(game, platform, p.playerX - L.step, p.playerY)) return;
    // Left of the scroll line the map moves and the player stays put on the screen, until the
    // offset is back at 0. The creatures shift by the same step, or they would slide across the
    // map.
    if (L.offsetX != 0 && p.playerX < L.scrollLineX) {
        L.offsetX += L.step;
        setMapOffsetX(game.renderer, L.offsetX);
        shiftCreatures(game.creatures, L.step);
    } else {
        p.playerX -= L.walkSpeed;
    }
    p.walkDir = WalkingLeft;
    game.playerSprite = p.playerSpriteLeft;
    setWindowAroundPlayer(game);
}

void walkRight(GameState& game, Platform& platform) {
    Layout& L = game.layout;
    PlayerState& p = game.player;
    if (blocked(game, platform, p.playerX + L.step, p.playerY)) return;
    // offsetX goes down as the view moves right. Once it reaches minOffsetX the player walks on
    // across the screen instead. With a step of 4, an offset of -8 becomes -12 and the creatures
    // move 4 to the left.
    if (L.offsetX > L.minOffsetX && p.playerX > L.scrollLineX) {
        L.offsetX -= L.step;
        setMapOffsetX(game.renderer, L.offsetX);
        shiftCreatures(game.creatures, -L.step);
    } else {
        p.playerX += L.walkSpeed;
    }
    p.walkDir = WalkingRight;
    game.playerSprite = p.playerSpriteRight;
    setWindowAroundPlayer(game);
}

void tryJump(GameState& game, Platform& platform) {
    PlayerState& p = game.player;
    if (!inControl(game) || p.falling != 0 || p.jumping != 0) return;
    if (blocked(game, platform, p.playerX, p.playerY - game.layout.step)) return;
    p.jumping = 1;
    // The first rising frame is done and counted here, and riseAndFall adds the others: with
    // jumpFrames at 10 it rises 9 more times, unless the head bumps.
    p.jumpCount += 1;
    p.playerY -= game.layout.jumpSpeed;
    setWindowAroundPlayer(game);
}

void stopWalking(GameState& game, Platform& platform) {
    PlayerState& p = game.player;
    if (platform.anyKeyDown() || game.input.padDrivesPlayer != 0 || !inControl(game)) return;
    // Nothing changes in the air, where riseAndFall picks the picture; a later call ends the walk
    // once the player is down.
    if (p.walkDir == Standing || p.falling != 0 || p.jumping != 0) return;
    p.walkDir = Standing;
    game.playerFrameX = 0;
    showFrame(game, platform, 0);
}

void animatePlayerWalk(GameState& game, Platform& platform) {
    const PlayerState& p = game.player;
    if (p.walkDir <= 0 || p.jumping != 0 || !inControl(game)) return;
    // Four calls count from 4 down to 0, and the fifth swaps the frame.
    if (game.walkCountdown > 0) {
        --game.walkCountdown;
        return;
    }
    game.playerFrameX = game.playerFrameX == 0 ? 24 : 0;
    showFrame(game, platform, game.playerFrameX);
    game.walkCountdown = 4;
}

void riseAndFall(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    PlayerState& p = game.player;
    if (p.jumping == 1) {
        if (p.jumpCount < L.jumpFrames) {
            // The head bumps: the rise ends and the fall below takes over in this same update.
            if (blocked(game, platform, p.playerX, p.playerY - L.step)) {
                p.jumping = 0;
                p.jumpCount = 0;
            }
            if (p.jumping > 0) {
                p.jumpCount += 1;
                p.playerY -= L.jumpSpeed;
                setWindowAroundPlayer(game);
            }
        } else {
            // With the count used up, jumping is 0 again, so the fall test below runs in this same
            // call and no frame is spent hanging at the top.
            p.jumping = 0;
            p.jumpCount = 0;
        }
    }
    if (p.jumping != 0) return;
    // The probe looks one step down but the fall moves two, so a landing can sink up to a step
    // into the ground before the next probe finds it.
    if (!blocked(game, platform, p.playerX, p.playerY + L.step)) {
        p.falling = 1;
        p.playerY += L.fallSpeed;
        showFrame(game, platform, 24);
        setWindowAroundPlayer(game);
    } else if (p.falling == 1) {
        // Only the change from falling to standing sets this frame; later calls on the ground
        // leave the walk animation's frame alone.
        p.falling = 0;
        showFrame(game, platform, 0);
    }
}

}  // namespace qv
