/*
 * Turns a loaded map into a flat course with a line of items up to the exit, and supplies the
 * recorded input that walks it. The tiles and maps must be loaded first, since the ground tile is
 * picked from the store.
 */
#include "shell/test_level.h"

#include <gtest/gtest.h>

#include "gameplay/items.h"
#include "levels/map_store.h"

namespace qvtest {

namespace {

// A solid tile drawn opaque and a sky tile from the shipped tileset.
int solidTile(const qv::MapStore& store) {
    // Only names that are plain positive numbers qualify: "12" does, while "012" and "12a" also
    // parse as 12 but do not print back the same.
    for (const auto& [name, tile] : store.tiles)
        if (tile.solid == 1 && tile.blended == 0 && tile.frameCount == 1 && tile.sprite != qv::kNoSprite)
            if (int n = std::atoi(name.c_str()); n > 0 && std::to_string(n) == name) return n;
    return -1;
}

}  // namespace

void installTestLevel(qv::GameState& game, const std::string& mapId) {
    // An unknown mapId makes operator[] add an empty record, which the id check then catches.
    qv::MapRecord& map = game.maps.maps[mapId];
    ASSERT_EQ(map.id, mapId) << "the archive has no map " << mapId;
    const int ground = solidTile(game.maps);
    ASSERT_GT(ground, 0);
    for (auto& layer : map.layers) layer.cells.fill(0);
    for (int c = 0; c < 199; ++c)
        for (int r = 0; r < 17; ++r) qv::setTile(game.maps, mapId, 0, c, r, r >= 10 ? ground : 188);
    for (int c = 5; c <= 14; ++c) qv::setTile(game.maps, mapId, 1, c, 9, qv::item_tile::Key);
    for (int c = 15; c <= 17; ++c) qv::setTile(game.maps, mapId, 1, c, 9, qv::item_tile::Diamond);
    for (int c = 18; c <= 24; ++c) qv::setTile(game.maps, mapId, 1, c, 9, qv::item_tile::Coin);
    qv::setTile(game.maps, mapId, 1, kTestExitColumn, 9, qv::item_tile::Exit);
    map.creatureCount = 0;
}

std::string testLevelRecording() {
    // With 23 * 16 = 368 walking frames, the middle line holds Right for 376.
    return "# land, then walk right to the exit\n60 -\n" + std::to_string(kTestWalkFrames + 8) + " Right\n20 -\n";
}

}  // namespace qvtest
