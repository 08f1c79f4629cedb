// The byte layouts of the map archive's entries: the "index" and the "MAPS/" + id entries. The
// game's map store and the map compiler both read and write them through this file, so the two
// can never disagree about an offset.
//
// Integers are little-endian and signed. A text field of N characters is 2N bytes of UTF-16LE
// that ends at its first zero character (or the end of the field); in memory texts are UTF-8.
// Readers never look past the bytes they are given: a field that lies beyond the end reads as
// zero, as it would from the zero-filled work buffer the entries are read into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace mapfile {
constexpr std::uint8_t kIndexMagic[4] = {'I', 'N', 'X', '0'};
constexpr std::uint8_t kMapMagic[4] = {'M', 'A', 'P', '0'};
constexpr std::size_t kIndexHeaderSize = 1666;     // up to and including the map count
constexpr std::size_t kMapIdSize = 64;             // text 32
constexpr std::size_t kGroupNameSize = 256;        // text 128
constexpr std::size_t kTileRecordSize = 587;
constexpr std::size_t kBackgroundHeadSize = 65;    // name and image count
constexpr std::size_t kBackgroundImageSize = 142;
constexpr std::size_t kMapHeaderSize = 5796;       // the layers start here
constexpr std::size_t kLayerHeadSize = 269;        // the cells start here
// Where each entry lives inside the archive.
inline const std::string kIndexEntry = "index";
inline const std::string kMapPrefix = "MAPS/";
inline const std::string kTilePrefix = "TILES/";
inline const std::string kBackgroundPrefix = "BACKGROUNDS/";
}  // namespace mapfile

// The project fields at the head of the index; only the tile size is ever used by the game.
struct MapProjectFields {
    std::string text1, text2;
    std::int64_t value = 0;
    std::string text3, text4, text5;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int8_t flag1 = 0, flag2 = 0;
    std::int32_t value2 = 0, value3 = 0;
};

struct MapTileEntry {
    std::string name;   // the tile number in decimal, as map cells hold it
    std::string group;
    std::string text;
    std::int8_t solid = 0;
    std::int8_t blended = 0;
    std::int8_t frameCount = 0;
    std::int32_t frameDelay = 0;
};

struct MapBackgroundImageEntry {
    std::string name;
    std::int16_t value1 = 0;
    std::int32_t value2 = 0, value3 = 0;
};

struct MapBackgroundEntry {
    std::string name;
    std::vector<MapBackgroundImageEntry> images;  // at most 127: the count is one signed byte
};

struct MapIndex {
    MapProjectFields project;
    std::vector<std::string> mapIds;
    std::vector<std::string> groups;
    std::vector<MapTileEntry> tiles;
    std::vector<MapBackgroundEntry> backgrounds;
    std::int32_t trailing = 0;
};

struct MapLayerEntry {
    std::string name;
    std::int32_t value1 = 0, value2 = 0, value3 = 0;
    std::int8_t flag = 0;
    // Column by column: all rows of column 0 top to bottom, then column 1. A reader fills
    // cellColumns x cellRows cells (the stored grid clipped to its limits).
    std::vector<std::int16_t> cells;
};

struct MapEntry {
    std::string name;
    std::int32_t width = 0, height = 0;          // in tiles
    std::int32_t widthPixels = 0, heightPixels = 0;
    std::int32_t layerCount = 0;
    std::int32_t tileWidth = 0, tileHeight = 0;
    std::int32_t creatureCount = 0;
    std::string propertyText[5];                 // 1 and 2 hold the creature list
    std::string tag;
    std::vector<MapLayerEntry> layers;
    // Filled by readMapEntry: the part of the stored grid that was read into each layer's cells.
    std::int32_t cellColumns = 0, cellRows = 0;
};

// What the stored header and counts look like when a reader had to leave something out.
struct MapReadNotes {
    std::vector<std::string> lines;
};

// Reads the index. False when the magic is wrong (nothing else is read). Counts that are negative
// read as 0; records that would run past the end of the bytes are not read, and notes say so.
bool readMapIndex(const std::uint8_t* data, std::size_t size, MapIndex& out, MapReadNotes& notes);
// The index bytes, exactly as the game reads them; a background's images beyond 127 are dropped.
std::vector<std::uint8_t> writeMapIndex(const MapIndex& index);

// Reads a map entry. False when the magic is wrong. Reads at most maxLayers layers and, of each,
// the cells of the first maxColumns columns and maxRows rows (the header keeps the stored sizes);
// notes say what was left out.
bool readMapEntry(const std::uint8_t* data, std::size_t size, MapEntry& out, int maxLayers, int maxColumns,
                  int maxRows, MapReadNotes& notes);
// The map bytes: the header fields as they stand, then every layer of `layers` with its cells
// vector written whole (it should hold width x height cells).
std::vector<std::uint8_t> writeMapEntry(const MapEntry& map);

// UTF-16LE text field helpers, shared with the tools.
std::string readTextField(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t chars);
void writeTextField(std::vector<std::uint8_t>& out, std::size_t offset, std::size_t chars, const std::string& text);

}  // namespace qv
