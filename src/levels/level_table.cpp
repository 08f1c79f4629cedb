/*
 * Holds the constant table of levels and the two lookups into it; a slot number is checked before
 * it is used as an index, so no value can reach outside the array.
 */
#include "levels/level_table.h"

namespace qv {

// Sprite 104 is the blue sky backdrop, 105 the yellow one.
const std::array<LevelEntry, kLevelCount + 1> levelTable = {{
    {"", 0, "", 104, 104},
    {"L01", 2, "I01", 104, 104},
    {"L02", 3, "I01", 104, 104},
    {"L03", 11, "I01", 104, 104},
    {"L04", 6, "I01", 104, 105},
    {"L05", 9, "I02", 104, 105},
    {"L06", 8, "I02", 104, 104},
    {"L07", 4, "I02", 104, 104},
    {"L08", 10, "I02", 104, 104},
    {"L09", 5, "I03", 105, 105},
    {"L10", 7, "I03", 105, 105},
    {"L11", 12, "I03", 105, 105},
    {"L12", 13, "I03", 105, 105},
}};

int playableLevel(int slotLevel) { return slotLevel >= 1 && slotLevel <= kLevelCount ? slotLevel : 1; }

// The check comes before the cast: -1 or 13 gives entry 1.
const LevelEntry& levelEntry(int slotLevel) { return levelTable[static_cast<std::size_t>(playableLevel(slotLevel))]; }

}  // namespace qv
