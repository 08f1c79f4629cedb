// Reading the Tiled sources of the maps: orthogonal .tmx maps with CSV tile layers, one external
// (or embedded) tileset whose tiles carry the game's tile properties, an object layer of creatures
// and optional image layers. Everything the game could not use is refused with a MapcError whose
// message names the file and, where there is one, the layer and the cell or object.
//
// Tile numbers: a tile with id N in the tileset is tile number N + 1 in the game, whatever the
// map's firstgid, so the numbers never move when a map is edited.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::mapc {

struct MapcError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's limits for one map.
constexpr int kMaxLayers = 2;
constexpr int kMaxColumns = 201;
constexpr int kMaxRows = 19;

struct TiledTile {
    int number = 0;          // tile id + 1
    std::string group;       // property "group"
    std::string text;        // property "text"
    bool solid = false;      // property "solid"
    bool blended = false;    // property "blended"
    int frames = 0;          // property "frames": frames side by side in the picture
    int delay = 0;           // property "delay": draws between two frames
};

struct TiledTileset {
    std::string file;        // as found, for messages
    std::string key;         // the resolved path, to tell whether two maps share it
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    std::map<int, TiledTile> tiles;  // by number; only tiles with a <tile> element exist
};

struct TiledCreature {
    int kind = 0;            // 1 small bug, 2 bat, 3 big bug, 4 red bug, 5 fish
    int direction = 0;       // 1 left, 2 right, 3 up, 4 down, 0 standing
    int startColumn = 0, startRow = 0;  // the left (or top) turning point
    int endColumn = 0, endRow = 0;      // the right (or bottom) one
};

struct TiledLayer {
    std::string name;
    std::vector<std::int16_t> cells;  // column by column, width x height
};

struct TiledImage {
    std::string name;        // the image layer's name
    std::string path;        // the picture, resolved against the map's folder
};

struct TiledMap {
    std::string file;
    std::string id;          // the file name without ".tmx"
    std::string name;        // property "name", else the id
    std::string tag;         // property "tag"
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    std::vector<TiledLayer> layers;
    std::vector<TiledCreature> creatures;
    std::vector<TiledImage> images;
    TiledTileset tileset;
};

// Creature kind names as maps write them ("smallbug", "bat", "bigbug", "redbug", "fish").
const char* creatureKindName(int kind);

TiledTileset readTileset(const std::string& path);
// Parses and checks a map and its tileset. Throws MapcError.
TiledMap readTiledMap(const std::string& path);
TiledMap parseTiledMap(const std::string& text, const std::string& path);

// The creature list as the map entry stores it: six comma-separated numbers a creature, split
// at a comma into two texts of at most 512 characters each. Throws MapcError when it won't fit.
void creatureListTexts(const std::vector<TiledCreature>& creatures, const std::string& file, std::string& first,
                       std::string& second);

}  // namespace qv::mapc
