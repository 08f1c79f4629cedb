// One play of a level on the prover's back-end, frame by frame in the frame loop's order, and the
// play saved whole as one value (PlayShot) so a move can be tried and taken back.
//
// A shot is the whole game record, the level map's item layer (the only cells play changes) and
// the sprites' clips and zooms. The record's loaded tables (the map store, the languages, the
// texts, the screens' sprite kit) are read-only in play and are left out of the copy, so a field
// added to the record is saved and restored without anyone having to remember it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level_prover.h"
#include "levels/map_store.h"
#include "shell/game_state.h"

namespace qv::prove {

struct PlayShot {
    GameState game;  // its loaded tables left empty
    // Shared between the shots of a search while no item is taken: most plays hold the same.
    std::shared_ptr<const CellGrid> items;
    std::vector<ProverPlatform::Look> looks;
    bool upHeld = false;
};

struct Play {
    GameState& game;
    ProverPlatform& platform;
    MapRecord* map = nullptr;  // the level's map in the store
    bool upHeld = false;
    mutable std::shared_ptr<const CellGrid> lastItems;  // the item layer last saved or loaded

    Play(GameState& g, ProverPlatform& p);

    int width() const { return map ? static_cast<int>(map->width) : 0; }
    int height() const { return map ? static_cast<int>(map->height) : 0; }
    // The cell of the level's item layer as it is now.
    std::int64_t item(int c, int r) const;

    PlayShot save() const;
    void save(PlayShot& into) const;  // reusing the shot's storage
    void load(const PlayShot& shot);

    // One frame of Playing: the map drawn (the collision list), the play update, then the
    // keyboard's play keys and the idle rule.
    void frame(FrameKeys k, bool draw = true);

    // The player's place on the map in pixels of the screen's tile size.
    std::int64_t mapX() const { return game.player.playerX - game.renderer.mapOffsetX; }
    std::int64_t mapY() const { return game.player.playerY - game.renderer.mapOffsetY; }
};

// Prepares the level from slot 0, runs its intro and the frame in which it hands over; the play
// is then at the first frame of a recording. False when the level does not start.
bool startLevel(GameState& game, ProverPlatform& platform, int level);

}  // namespace qv::prove
