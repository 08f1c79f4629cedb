// Turning the Tiled sources into the map archive, and reading an archive's map back as text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levels/map_format.h"
#include "tiled_map.h"

namespace qv::mapc {

// The order the index lists the maps in; ids not named here follow in name order.
extern const char* const kMapOrder[];

struct CompiledArchive {
    // Entry name -> bytes, in name order (the order they are written in).
    std::map<std::string, std::vector<std::uint8_t>> entries;
    MapIndex index;
};

// What the game needs of a level map (ids L01 to L12): 199 x 17 cells, an items layer holding at
// least ten keys (28) and an exit (138), every key and an exit within reach of the player's
// start. Throws MapcError naming what is missing.
void checkLevelRules(const TiledMap& map);
// The map entry of one map (the creature list split into property texts 1 and 2).
MapEntry mapEntryOf(const TiledMap& map);
// Everything the archive holds; tile pictures are read from tilesDir/<number>.png. All maps must
// share one tileset. Throws MapcError.
CompiledArchive compileMaps(const std::vector<TiledMap>& maps, const std::string& tilesDir);
// Writes the entries as a pack archive (through a temporary file, so a failure leaves no half
// archive behind). Throws MapcError.
void writeArchive(const CompiledArchive& archive, const std::string& path);

// The map of that id in an archive as text: its header, each layer as rows of tile numbers, its
// creature list. Throws MapcError when the archive or the map can't be read.
std::string dumpMap(const std::string& archivePath, const std::string& mapId);

}  // namespace qv::mapc
