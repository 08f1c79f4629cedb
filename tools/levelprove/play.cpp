/*
 * Plays one level straight on a game record and lets a search step back to an earlier moment. The
 * level's map is looked up once, when a play is built, so startLevel prepares the level first.
 * Each frame then runs the update before the keys act.
 */
#include "play.h"

#include <utility>

#include "gameplay/player.h"
#include "levels/map_renderer.h"
#include "levels/progression.h"
#include "shell/game_states.h"

namespace qv::prove {

namespace {

// The record's loaded tables, parked outside it while it is copied.
struct Tables {
    MapStore maps;
    LanguageTable languages;
    TextTable texts;
    ScreenKit kit;
};

// Calling this twice with the same pair puts the tables back, so a copy made between the two calls
// never touches them.
void swapTables(GameState& game, Tables& tables) {
    std::swap(game.maps, tables.maps);
    std::swap(game.languages, tables.languages);
    std::swap(game.texts, tables.texts);
    std::swap(game.kit, tables.kit);
}

}  // namespace

Play::Play(GameState& g, ProverPlatform& p) : game(g), platform(p) {
    auto found = game.maps.maps.find(game.level.levelMapId);
    if (found != game.maps.maps.end()) map = &found->second;
}

std::int64_t Play::item(int c, int r) const {
    if (map == nullptr || c < 0 || r < 0 || c >= kMapColumns || r >= kMapRows) return -1;
    // Cells lie column by column: c = 2 and r = 5 give index 2 * kMapRows + 5.
    return map->layers[1].cells[static_cast<std::size_t>(c * kMapRows + r)];
}

PlayShot Play::save() const {
    PlayShot shot;
    save(shot);
    return shot;
}

void Play::save(PlayShot& into) const {
    thread_local Tables parked;
    GameState& g = const_cast<GameState&>(game);
    swapTables(g, parked);
    into.game = g;
    swapTables(g, parked);
    if (map) {
        // Compared by content, so saves share one grid until an item changes; older shots then
        // keep theirs.
        if (!lastItems || *lastItems != map->layers[1].cells)
            lastItems = std::make_shared<const CellGrid>(map->layers[1].cells);
        into.items = lastItems;
    }
    into.looks = platform.looks;
    into.upHeld = upHeld;
}

void Play::load(const PlayShot& shot) {
    thread_local Tables parked;
    swapTables(game, parked);
    // Without the swaps around it, this assignment would replace the loaded tables with the shot's
    // empty ones.
    game = shot.game;
    swapTables(game, parked);
    if (map && shot.items) {
        map->layers[1].cells = *shot.items;
        lastItems = shot.items;
    }
    platform.restoreLooks(shot.looks);
    upHeld = shot.upHeld;
}

void Play::frame(FrameKeys k, bool draw) {
    if (draw) drawMap(game.renderer, game.maps, platform, game.level.levelMapId);
    if (game.gameState == state::Playing && game.playActive == 1) playUpdate(game, platform);
    // The update may have ended play, so the state is tested again before a key acts.
    if (game.gameState == state::Playing && game.playActive == 1) {
        if (k.left) walkLeft(game, platform);
        if (k.right) walkRight(game, platform);
    }
    if (game.gameState == state::Playing && game.input.jumpKeyArmed == 1 && k.up) {
        tryJump(game, platform);
        // One press gives one attempt: up held for ten frames calls tryJump once, and the release
        // seen below arms it again.
        game.input.jumpKeyArmed = 0;
    }
    if (upHeld && !k.up && game.gameState == state::Playing) game.input.jumpKeyArmed = 1;
    upHeld = k.up;
    if (!k.left && !k.right && !k.up && game.input.padDrivesPlayer == 0) stopWalking(game, platform);
}

bool startLevel(GameState& game, ProverPlatform& platform, int level) {
    game.slots[0].level = level;
    game.gameState = state::StartGame;
    prepareLevel(game, platform, PrepareHow::FromSlot, 0);
    platform.drawing = false;
    while (game.gameState == state::LevelIntro) updateLevelIntro(game, platform);
    // The intro loop ends on any change of state, not just on the start of play.
    if (game.gameState != state::Playing) return false;
    Play play(game, platform);
    if (play.map == nullptr) return false;
    // The frame in which the intro hands over plays on without a level drawn and with no keys:
    // recordings start with the frame after it.
    play.frame({}, false);
    return true;
}

}  // namespace qv::prove
