// Writes the map loader fuzzer's seed corpus into OUT/maps: entry lists (first byte 1, 3, 7 or 11, see
// map_pack_fuzz.cpp) of indexes and maps written with the real map writers, and whole archives
// (first byte 0 or 2) built with the real archive builder. Nothing binary is kept in the repository.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "assets/pack_builder.h"
#include "levels/map_format.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entries = std::vector<std::pair<std::string, Bytes>>;

qv::MapTileEntry tile(const std::string& name, const std::string& group, int solid, int blended, int frames,
                      int delay) {
    qv::MapTileEntry t;
    t.name = name;
    t.group = group;
    t.text = "tile " + name;
    t.solid = static_cast<std::int8_t>(solid);
    t.blended = static_cast<std::int8_t>(blended);
    t.frameCount = static_cast<std::int8_t>(frames);
    t.frameDelay = delay;
    return t;
}

qv::MapIndex index(std::vector<std::string> ids, bool withTiles) {
    qv::MapIndex ix;
    ix.project.text1 = "Quarnvale";
    ix.project.tileWidth = 24;
    ix.project.tileHeight = 24;
    ix.mapIds = std::move(ids);
    if (withTiles) {
        ix.groups = {"Ground", "Water"};
        // "07" is never the tile of cell value 7; "9" names a group the index does not list.
        ix.tiles = {tile("1", "Ground", 1, 0, 0, 0), tile("2", "Ground", 0, 1, 0, 0), tile("3", "Water", 0, 1, 4, 2),
                    tile("07", "Ground", 1, 0, 0, 0), tile("9", "Props", 1, 1, 2, 0)};
        qv::MapBackgroundEntry bg;
        bg.name = "Sky";
        bg.images = {{"far", 1, 2, 3}, {"near", 4, 5, 6}};
        ix.backgrounds = {bg};
    }
    ix.trailing = 7;
    return ix;
}

// A map of w x h tiles and `layers` layers (the header says so), its cells a pattern of the tile
// numbers above, empty cells and negative ones.
qv::MapEntry map(const std::string& name, int w, int h, int layers) {
    qv::MapEntry m;
    m.name = name;
    m.width = w;
    m.height = h;
    m.widthPixels = w * 24;
    m.heightPixels = h * 24;
    m.layerCount = layers;
    m.tileWidth = 24;
    m.tileHeight = 24;
    m.tag = "tag";
    static const std::int16_t pattern[] = {0, 1, 2, 3, 7, 9, -3, 0, 32767};
    for (int j = 0; j < layers; ++j) {
        qv::MapLayerEntry layer;
        layer.name = "Layer " + std::to_string(j + 1);
        layer.value1 = j;
        layer.cells.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (std::size_t i = 0; i < layer.cells.size(); ++i)
            layer.cells[i] = pattern[(i * 7 + static_cast<std::size_t>(j)) % 9];
        m.layers.push_back(std::move(layer));
    }
    return m;
}

qv::MapEntry withCreatures(qv::MapEntry m, int count, const std::string& first, const std::string& second) {
    m.creatureCount = count;
    m.propertyText[0] = first;
    m.propertyText[1] = second;
    return m;
}

// Pictures are never decoded by the fuzz platform; any bytes will do.
Bytes picture(const std::string& name) { return Bytes(name.begin(), name.end()); }

Entries pictures() {
    return {{"TILES/1", picture("one")},       {"TILES/2", picture("two")},
            {"TILES/3", picture("three")},     {"TILES/07", picture("seven")},
            {"BACKGROUNDS/Sky - far", picture("far")}};  // "9" and "near" have no picture
}

Bytes entryList(std::uint8_t flags, const Entries& entries) {
    Bytes out{flags};
    for (const auto& [name, bytes] : entries) {
        out.push_back(static_cast<std::uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(static_cast<std::uint8_t>(bytes.size()));
        out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

bool writeFile(const fs::path& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

Bytes readFile(const fs::path& path) {
    Bytes bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    return bytes;
}

Entries plus(Entries a, const Entries& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_map_seeds OUT\n");
        return 1;
    }
    const fs::path out = fs::path(argv[1]) / "maps";
    fs::create_directories(out);

    const Bytes menuMap = qv::writeMapEntry(withCreatures(map("Menu", 20, 17, 1), 2, "1,2,3,4", "5,6,7,8,9,10,11,12"));
    const Bytes levelMap = qv::writeMapEntry(map("Level 1", 12, 19, 2));
    const Entries menuAndLevel = plus({{"index", qv::writeMapIndex(index({"M", "L01"}, true))},
                                       {"MAPS/M", menuMap},
                                       {"MAPS/L01", levelMap}},
                                      pictures());

    Bytes wrongMagic = menuMap;
    wrongMagic[3] = 'X';
    const Bytes cut(levelMap.begin(), levelMap.begin() + 5796 + 269 + 100);

    std::vector<std::pair<std::string, Bytes>> seeds = {
        {"menu-and-level", entryList(1, menuAndLevel)},
        {"menu-and-level-drawn", entryList(3, menuAndLevel)},
        {"menu-and-level-reloaded", entryList(7, menuAndLevel)},
        {"menu-and-level-compressed", entryList(11, menuAndLevel)},
        {"empty-index", entryList(3, {{"index", qv::writeMapIndex(index({}, false))}})},
        {"one-layer", entryList(3, plus({{"index", qv::writeMapIndex(index({"A"}, true))},
                                         {"MAPS/A", qv::writeMapEntry(map("A", 5, 4, 1))}},
                                        pictures()))},
        {"two-layers", entryList(7, {{"index", qv::writeMapIndex(index({"B"}, false))},
                                     {"MAPS/B", qv::writeMapEntry(map("B", 3, 2, 2))}})},
        {"creatures",
         entryList(1, {{"index", qv::writeMapIndex(index({"C", "D", "E"}, false))},
                       {"MAPS/C", qv::writeMapEntry(withCreatures(map("C", 4, 4, 1), 5, " 2, 1 ,3,4,x,6, -5, 2,",
                                                                  "9999999999,0,1,1,2"))},
                       {"MAPS/D", qv::writeMapEntry(withCreatures(map("D", 2, 2, 1), 100000, "1,1,1,1,1,1", ""))},
                       {"MAPS/E", qv::writeMapEntry(withCreatures(map("E", 2, 2, 1), -4, "1,2,3,4,5,6", "7"))}})},
        // Fields far beyond any map, up to the largest and smallest 64-bit numbers.
        {"creatures-far",
         entryList(1, {{"index", qv::writeMapIndex(index({"F"}, false))},
                       {"MAPS/F", qv::writeMapEntry(withCreatures(
                                      map("F", 2, 2, 1), 2, "1,2,9223372036854775807,-9223372036854775808",
                                      "144115188075855872,3,2,4,99999999999999999999,-1,5,6"))}})},
        // More than the grid holds, in every direction: clipped when loaded.
        {"over-large", entryList(7, plus({{"index", qv::writeMapIndex(index({"W"}, true))},
                                          {"MAPS/W", qv::writeMapEntry(map("W", 210, 24, 3))}},
                                         pictures()))},
        // A level drawn with solid tiles, then an empty id the index lists: nothing is drawn for it
        // and the level's collision list stays.
        {"empty-id-after-level", entryList(3, plus({{"index", qv::writeMapIndex(index({"L01", ""}, true))},
                                                    {"MAPS/L01", levelMap}},
                                                   pictures()))},
        {"damaged-maps", entryList(3, {{"index", qv::writeMapIndex(index({"M", "L01", "missing", "M"}, true))},
                                       {"MAPS/M", wrongMagic},
                                       {"MAPS/L01", cut}})},
    };
    for (const auto& [name, bytes] : seeds)
        if (!writeFile(out / name, bytes)) {
            std::fprintf(stderr, "make_map_seeds: cannot write %s\n", (out / name).c_str());
            return 1;
        }

    // Whole archives, as the game finds them on disk.
    const fs::path archive = out / "archive.tmp";
    qv::pack::Builder* b = qv::pack::create(archive.string(), 9);
    if (b == nullptr) {
        std::fprintf(stderr, "make_map_seeds: cannot write %s\n", archive.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : menuAndLevel) qv::pack::addEntry(b, bytes.data(), bytes.size(), name);
    if (!qv::pack::close(b)) return 1;
    Bytes file = readFile(archive);
    fs::remove(archive);
    for (std::uint8_t flags : {0, 2}) {
        Bytes seed{flags};
        seed.insert(seed.end(), file.begin(), file.end());
        if (!writeFile(out / ("archive-" + std::to_string(flags)), seed)) return 1;
    }
    return 0;
}
