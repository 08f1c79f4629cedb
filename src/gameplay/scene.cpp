#include "gameplay/scene.h"

#include "assets/catalogue.h"
#include "gameplay/hud.h"
#include "shell/game_state.h"

namespace qv {

void drawLevelScene(GameState& game, Platform& platform) {
    const Layout& L = game.layout;
    // At most screen sizes the map reaches the top edge; only where it leaves room is the
    // backdrop needed.
    if (L.offsetY > 0) platform.drawSprite(game.level.levelBackdrop, 0, 0);
    drawMap(game.renderer, game.maps, platform, game.level.levelMapId);
    drawPlayCreatures(game.creatures, platform, L.creatureMinX, L.creatureMaxX);
    platform.drawSpriteBlended(game.playerSprite, game.player.playerX, game.player.playerY, game.play.playerIntensity);
    drawHud(game, platform);
}

void drawDimLayer(GameState&, Platform& platform) { platform.drawSpriteBlended(sprite::Dimming, 0, 0, 128); }

}  // namespace qv
