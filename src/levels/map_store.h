// The map store: every map, tile and background of Quarnvale.maps, read once at start-up (and again
// after the settings screen re-opens the screen) and kept in fixed-size records, plus the snapshot
// that puts a level's collected items back.
//
// The records have fixed limits (2 layers, 201 x 19 cells, 16 images a background). A map that
// claims more is clipped to them when it is loaded, and the run log says so; nothing outside a
// record is ever read or written. Everyone else reaches the maps through the functions below.
//
// Callers: start-up and the screen re-open call loadMapPack; play reads and clears cells with
// getTile/setTile; the level start takes the snapshot and the level end restores it; the
// creatures read their list through mapPropertyText; the renderer walks maps and tiles directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "levels/map_format.h"

namespace qv {

class Platform;
struct RunLog;

constexpr int kMapLayers = 2;
constexpr int kMapColumns = 201;
constexpr int kMapRows = 19;
constexpr int kBackgroundImages = 16;
// Tile and background pictures take sprite numbers from here up: clear of the catalogue's small
// numbers and of the platform's automatic ones.
constexpr int kFirstMapSprite = 50000;
constexpr int kNoSprite = -1;

using CellGrid = std::array<std::int16_t, kMapColumns * kMapRows>;  // column * 19 + row

struct LayerRecord {
    std::string name;
    std::int64_t value1 = 0, value2 = 0, value3 = 0;
    std::int8_t flag = 0;
    CellGrid cells{};
};

struct MapRecord {
    std::string name;
    std::string id;
    // Width and height are never more than the grid and the layer count never more than 2:
    // loading clips them.
    std::int64_t width = 0, height = 0;
    std::int64_t widthPixels = 0, heightPixels = 0;
    std::int64_t layerCount = 0;
    std::int64_t tileWidth = 0, tileHeight = 0;
    std::int64_t creatureCount = 0;
    std::string tag;
    std::string propertyText[5];
    std::array<LayerRecord, kMapLayers> layers;
};

struct TileRecord {
    std::string name;
    std::string group;
    std::string text;
    std::int8_t solid = 0;
    std::int8_t blended = 0;
    std::int8_t frameCount = 0;
    std::int64_t frameDelay = 0;
    int sprite = kNoSprite;  // kNoSprite when the picture was not read
    int spriteNumber = kNoSprite;  // the number reserved for this tile, kept across reloads
    // The animation counters run for the whole game; a reload leaves them alone.
    std::int8_t currentFrame = 0;
    std::int64_t delayCounter = 0;
};

struct TileGroupRecord {
    std::string name;
    std::int64_t tileCount = 0;
};

struct BackgroundImage {
    std::string name;
    int sprite = kNoSprite;
    int spriteNumber = kNoSprite;
    std::int64_t value1 = 0, value2 = 0, value3 = 0;
};

struct BackgroundRecord {
    std::string name;
    std::int64_t imageCount = 0;
    std::array<BackgroundImage, kBackgroundImages> images;
};

struct MapSnapshot {
    bool held = false;
    std::string mapId;
    std::int64_t columns = 0, rows = 0, layers = 0;
    std::array<CellGrid, kMapLayers> cells{};
};

// Cell value -> its tile record, for the names that are a cell value written in decimal ("7" is
// here, "07" never is). Built from the tile table on first use after a load; a copied store starts
// without it and builds its own, so it never points into another store's table.
struct TileNumberIndex {
    std::vector<TileRecord*> byNumber;
    const void* builtFor = nullptr;  // the tile table the pointers point into
    TileNumberIndex() = default;
    TileNumberIndex(const TileNumberIndex&) {}
    TileNumberIndex& operator=(const TileNumberIndex&) {
        byNumber.clear();
        builtFor = nullptr;
        return *this;
    }
};

struct MapStore {
    std::unordered_map<std::string, MapRecord> maps;
    std::vector<std::string> mapIds;  // index order
    MapProjectFields project;
    std::unordered_map<std::string, TileRecord> tiles;
    std::unordered_map<std::string, TileGroupRecord> groups;
    std::unordered_map<std::string, BackgroundRecord> backgrounds;
    mutable TileNumberIndex tileIndex;
    MapSnapshot snapshot;
    int nextSprite = kFirstMapSprite;
};

// Loads (or reloads) everything from the archive at path. A failure leaves the store partly or
// wholly empty and is written to the run log; nothing is shown to the player.
void loadMapPack(MapStore& store, Platform& platform, RunLog& log, const std::string& path);

// The map with that exact id, or nullptr.
const MapRecord* findMap(const MapStore& store, const std::string& mapId);
// The tile a cell value names (nullptr for values of 0 or less and for values without a record).
const TileRecord* tileForCell(const MapStore& store, std::int64_t cellValue);
TileRecord* tileForCell(MapStore& store, std::int64_t cellValue);
// The tile with that exact name, or nullptr.
const TileRecord* findTile(const MapStore& store, const std::string& name);

// The cell's tile number, or -1 when the map has no such layer or (column, row) lies outside the
// grid. An unknown map id has no layers.
std::int64_t getTile(const MapStore& store, const std::string& mapId, std::int64_t layer, std::int64_t column,
                     std::int64_t row);
// 0 after writing, or -1 (nothing written) for a layer the map lacks or a cell outside the grid.
std::int64_t setTile(MapStore& store, const std::string& mapId, std::int64_t layer, std::int64_t column,
                     std::int64_t row, std::int64_t value);
// 0 name, 1 id, 2..8 sizes and counts in decimal, 9 tag, 10 creature count, 11..15 the property
// texts; anything else "".
std::string mapPropertyText(const MapStore& store, const std::string& mapId, int propertyIndex);

// Copies the map's cells unless a snapshot is already held.
void takeSnapshot(MapStore& store, const std::string& mapId);
// 0 when no snapshot is held; otherwise puts its cells back, drops it when discard is set, and
// returns 1.
int restoreSnapshot(MapStore& store, bool discard);
// 1 after dropping a held snapshot, 0 when there was none.
int discardSnapshot(MapStore& store);

}  // namespace qv
