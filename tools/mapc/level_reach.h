// Whether a level can be won: a walk-and-jump search over the level's cells from the player's
// start, finding the cells the player can pass through. It is generous (a jump of three rows and
// three columns, the most a jump can do), so it only ever refuses keys and exits that no play can
// reach: a key buried in the ground, one floating far above every ledge, an exit behind a wall.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tiled_map.h"

namespace qv::mapc {

struct Reach {
    std::vector<std::pair<int, int>> unreachableKeys;   // (column, row)
    std::vector<std::pair<int, int>> unreachableExits;
};

// The player starts at cell (3, 3) and falls; solid tiles (either layer) block and carry it.
Reach findUnreachable(const TiledMap& map);

}  // namespace qv::mapc
