// The twelve levels in their fixed order: for each its map, its music, the map behind its intro
// and the two backdrops. Entry 0 is never played; a slot's level outside 1..12 plays level 1.
#pragma once

#include <array>
#include <string>

namespace qv {

struct LevelEntry {
    const char* mapId;
    int music;          // sound number of the level's track
    const char* introMapId;
    int introBackdrop;  // sprite behind the intro map when the map leaves room above it
    int levelBackdrop;  // sprite behind the level map, likewise
};

inline constexpr int kLevelCount = 12;

extern const std::array<LevelEntry, kLevelCount + 1> levelTable;

// The level a slot's number stands for: itself when it is 1..12, else 1 (a damaged file can hold
// anything, and there is no other level to play).
int playableLevel(int slotLevel);
const LevelEntry& levelEntry(int slotLevel);

// The level being played, copied from its entry when a level is prepared from a slot or as the
// next one (playing it again keeps it).
struct CurrentLevel {
    int number = 0;              // 1..12 once a level has been prepared
    std::string levelMapId;
    std::string introMapId;
    int levelBackdrop = 104;
    int introBackdrop = 104;
};

}  // namespace qv
