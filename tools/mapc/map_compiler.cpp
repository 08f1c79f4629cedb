/*
 * Compiles parsed Tiled maps into the named byte entries of a pack archive, writes that archive,
 * and prints a stored map back as text. compileMaps applies the level rules, sorts the maps,
 * serialises each through mapEntryOf, and gathers tiles, pictures and backgrounds while it fills
 * the index, which is serialised last. writeArchive stores the entries it returned. dumpMap starts
 * from a finished archive instead, reading the column-by-column cells and six-number creature
 * records that mapEntryOf laid down.
 */
#include "map_compiler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "level_reach.h"

namespace qv::mapc {

namespace fs = std::filesystem;

// Positions carry meaning: L01 to L12 must keep indexes 0 to 11, because checkLevelRules takes an
// index below 12 as a level. An id inserted ahead of L12 would push L12 to 12 and switch its
// checks off. The nullptr ends the loop in orderOf.
const char* const kMapOrder[] = {"L01", "L02", "L03", "L04", "L05", "L06", "L07", "L08", "L09",
                                 "L10", "L11", "L12", "I01", "I02", "I03", "M",   "GC",  nullptr};

namespace {

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapcError(path + ": cannot be read");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the index of an id in kMapOrder: L12 gives 11 and M gives 15. An id not listed gets 1000,
// which is past the listed indexes and so sorts after them.
int orderOf(const std::string& id) {
    for (int i = 0; kMapOrder[i]; ++i)
        if (id == kMapOrder[i]) return i;
    return 1000;
}

}  // namespace

void checkLevelRules(const TiledMap& map) {
    const std::string& id = map.id;
    // An id such as L13 looks like a level but ranks 1000, so it skips these rules, as I01 does
    // with its index of 12.
    bool level = id.size() == 3 && id[0] == 'L' && orderOf(id) < 12;
    if (!level) return;
    if (map.width != 199 || map.height != 17)
        throw MapcError(map.file + ": a level is 199 x 17 tiles, not " + std::to_string(map.width) + " x " +
                        std::to_string(map.height));
    if (map.layers.size() < 2) throw MapcError(map.file + ": a level needs a second tile layer for its items");
    const std::vector<std::int16_t>& items = map.layers[1].cells;
    // The cells hold tile numbers by now, not gids, so 28 and 138 mean the same tiles whatever
    // firstgid the map file had.
    auto count = [&](int tile) { return std::count(items.begin(), items.end(), static_cast<std::int16_t>(tile)); };
    if (count(28) < 10)
        throw MapcError(map.file + ": layer \"" + map.layers[1].name + "\" holds " + std::to_string(count(28)) +
                        " keys (tile 28); a level needs ten");
    if (count(138) == 0)
        throw MapcError(map.file + ": layer \"" + map.layers[1].name + "\" has no exit (tile 138)");
    Reach reach = findUnreachable(map);
    auto cells = [](const std::vector<std::pair<int, int>>& list) {
        std::string t;
        for (auto [c, r] : list) t += (t.empty() ? "" : ", ") + ("(" + std::to_string(c) + ", " + std::to_string(r) + ")");
        return t;
    };
    // The keys beyond the required ten count too: eleven keys with one cut off are refused.
    if (!reach.unreachableKeys.empty())
        throw MapcError(map.file + ": no walk or jump from the start reaches the key at " + cells(reach.unreachableKeys));
    // One reachable exit is enough, so this fails when the unreachable exits are as many as the
    // exits. With two exits and one cut off, 2 differs from 1 and the map passes.
    if (count(138) == static_cast<long>(reach.unreachableExits.size()))
        throw MapcError(map.file + ": no walk or jump from the start reaches the exit at " + cells(reach.unreachableExits));
}

namespace {

// Text fields have fixed sizes; a text that would be cut is refused rather than shortened.
void checkLength(const std::string& text, std::size_t chars, const std::string& what) {
    // Counts UTF-16 units straight from the UTF-8 bytes. Continuation bytes (10xxxxxx) add
    // nothing, other bytes add one, and the lead of a four-byte character adds a second for its
    // surrogate pair, so a four-byte emoji counts as two.
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units;
        if ((c & 0xF8) == 0xF0) ++units;  // outside the basic plane: two UTF-16 units
    }
    if (units > chars)
        throw MapcError(what + " is longer than " + std::to_string(chars) + " characters: \"" + text + "\"");
}

}  // namespace

MapEntry mapEntryOf(const TiledMap& map) {
    checkLength(map.name, 256, map.file + ": the map name");
    checkLength(map.tag, 32, map.file + ": the map tag");
    for (const TiledLayer& layer : map.layers) checkLength(layer.name, 128, map.file + ": a layer name");
    MapEntry e;
    e.name = map.name;
    e.width = map.width;
    e.height = map.height;
    e.widthPixels = map.width * map.tileWidth;
    e.heightPixels = map.height * map.tileHeight;
    e.layerCount = static_cast<std::int32_t>(map.layers.size());
    e.tileWidth = map.tileWidth;
    e.tileHeight = map.tileHeight;
    e.creatureCount = static_cast<std::int32_t>(map.creatures.size());
    // Fills both property texts and throws if the list is too long. creatureCount has to agree
    // with them, because dumpMap reads six fields for each creature counted.
    creatureListTexts(map.creatures, map.file, e.propertyText[0], e.propertyText[1]);
    e.tag = map.tag;
    for (const TiledLayer& layer : map.layers) {
        MapLayerEntry l;
        l.name = layer.name;
        l.cells = layer.cells;
        e.layers.push_back(std::move(l));
    }
    return e;
}

CompiledArchive compileMaps(const std::vector<TiledMap>& maps, const std::string& tilesDir) {
    if (maps.empty()) throw MapcError("no maps given");
    CompiledArchive out;
    const TiledTileset& tileset = maps.front().tileset;
    std::vector<const TiledMap*> ordered;
    std::set<std::string> ids;
    for (const TiledMap& m : maps) {
        // An embedded tileset has its own map's path as key, so two map files with embedded
        // tilesets are refused here even if their tiles are identical.
        if (m.tileset.key != tileset.key)
            throw MapcError(m.file + ": uses tileset " + m.tileset.file + " where the other maps use " + tileset.file);
        if (!ids.insert(m.id).second) throw MapcError(m.file + ": a second map with the id " + m.id);
        if (m.id.size() > 32) throw MapcError(m.file + ": the map id is longer than 32 characters");
        checkLevelRules(m);
        ordered.push_back(&m);
    }
    std::sort(ordered.begin(), ordered.end(), [](const TiledMap* a, const TiledMap* b) {
        int oa = orderOf(a->id), ob = orderOf(b->id);
        // Listed ids have distinct ranks; unlisted ones share 1000 and fall back to name order, so
        // A1 comes before B1. Ids are unique by now, so the result does not depend on the order of
        // the input.
        return oa != ob ? oa < ob : a->id < b->id;
    });

    MapIndex& index = out.index;
    index.project.text1 = "Quarnvale";
    index.project.text2 = "Quarnvale maps";
    index.project.tileWidth = tileset.tileWidth;
    index.project.tileHeight = tileset.tileHeight;
    for (const TiledMap* m : ordered) {
        index.mapIds.push_back(m->id);
        out.entries[mapfile::kMapPrefix + m->id] = writeMapEntry(mapEntryOf(*m));
    }
    // The tiles are keyed by number, so they enter the index in rising order, with gaps where the
    // tileset has no tile element. Messages use number - 1, the id Tiled shows.
    for (const auto& [number, tile] : tileset.tiles) {
        if (std::find(index.groups.begin(), index.groups.end(), tile.group) == index.groups.end())
            index.groups.push_back(tile.group);
        checkLength(tile.group, 128, tileset.file + ": the group of tile " + std::to_string(number - 1));
        checkLength(tile.text, 128, tileset.file + ": the text of tile " + std::to_string(number - 1));
        MapTileEntry t;
        t.name = std::to_string(number);
        t.group = tile.group;
        t.text = tile.text;
        t.solid = tile.solid ? 1 : 0;
        t.blended = tile.blended ? 1 : 0;
        // The narrowing keeps the value because tilesetFrom limits frames to 0 to 127.
        t.frameCount = static_cast<std::int8_t>(tile.frames);
        t.frameDelay = tile.delay;
        index.tiles.push_back(t);
        // Tile 28 needs 28.png in tilesDir. readBytes throws when a picture is missing, so a tile
        // cannot enter the archive without one.
        std::string picture = (fs::path(tilesDir) / (t.name + ".png")).string();
        out.entries[mapfile::kTilePrefix + t.name] = readBytes(picture);
    }
    for (const TiledMap* m : ordered) {
        if (m->images.empty()) continue;
        MapBackgroundEntry bg;
        bg.name = m->id;
        for (const TiledImage& img : m->images) {
            // Tested before the push, so the sixteenth image is accepted and the seventeenth
            // throws.
            if (bg.images.size() == 16) throw MapcError(m->file + ": more than 16 image layers");
            if (img.name.empty() || img.name.size() > 63)
                throw MapcError(m->file + ": image layer names must have 1 to 63 characters");
            bg.images.push_back(MapBackgroundImageEntry{img.name, 0, 0, 0});
            out.entries[mapfile::kBackgroundPrefix + bg.name + " - " + img.name] = readBytes(img.path);
        }
        index.backgrounds.push_back(std::move(bg));
    }
    // Has to follow the loops above, since they fill the index's ids, tiles, groups and
    // backgrounds.
    out.entries[mapfile::kIndexEntry] = writeMapIndex(index);
    return out;
}

void writeArchive(const CompiledArchive& archive, const std::string& path) {
    std::string temporary = path + ".part";
    pack::Builder* builder = pack::create(temporary, 9);
    if (!builder) throw MapcError(path + ": cannot be created");
    bool ok = true;
    // addEntry stands left of && so that it still runs after an earlier failure, while ok stays
    // false once a call has failed. The same order makes sure that close runs on a failed builder.
    for (const auto& [name, bytes] : archive.entries) ok = pack::addEntry(builder, bytes.data(), bytes.size(), name) && ok;
    ok = pack::close(builder) && ok;
    std::error_code ec;
    // The file takes its final name only after a successful close, so an earlier archive at path
    // stays as it was when writing the entries fails.
    if (ok) fs::rename(temporary, path, ec);
    if (!ok || ec) {
        fs::remove(temporary, ec);
        throw MapcError(path + ": writing failed");
    }
}

std::string dumpMap(const std::string& archivePath, const std::string& mapId) {
    pack::Archive* archive = pack::open(archivePath);
    if (!archive) throw MapcError(archivePath + ": not a pack archive");
    std::vector<std::uint8_t> bytes;
    std::int64_t n = pack::loadEntry(archive, mapfile::kMapPrefix + mapId, bytes);
    // Closed before the result is looked at, so the throws below leave no archive open.
    pack::close(archive);
    if (n < 0) throw MapcError(archivePath + ": no map " + mapId);
    MapEntry map;
    MapReadNotes notes;
    if (!readMapEntry(bytes.data(), bytes.size(), map, 16, 1000, 1000, notes))
        throw MapcError(archivePath + ": " + mapId + " is not a map entry");
    std::ostringstream out;
    out << "map " << mapId << " \"" << map.name << "\": " << map.width << " x " << map.height << " tiles ("
        << map.widthPixels << " x " << map.heightPixels << " pixels), tile " << map.tileWidth << " x " << map.tileHeight
        << ", " << map.layerCount << " layers, tag \"" << map.tag << "\"\n";
    for (const std::string& line : notes.lines) out << "note: " << line << "\n";
    for (std::size_t j = 0; j < map.layers.size(); ++j) {
        const MapLayerEntry& layer = map.layers[j];
        out << "layer " << j << " \"" << layer.name << "\"\n";
        for (std::int32_t r = 0; r < map.cellRows; ++r) {
            char label[16];
            std::snprintf(label, sizeof label, "%3d:", r);
            out << label;
            for (std::int32_t c = 0; c < map.cellColumns; ++c) {
                // Cells lie column by column: with 17 rows, column 2, row 3 is at 2 * 17 + 3 = 37.
                std::int16_t v = layer.cells[static_cast<std::size_t>(c) * static_cast<std::size_t>(map.cellRows) +
                                             static_cast<std::size_t>(r)];
                char cell[16];
                // Zero is an empty cell. The dot and numbers up to 9999 take four characters each,
                // which keeps the columns aligned.
                if (v <= 0) std::snprintf(cell, sizeof cell, "   .");
                else std::snprintf(cell, sizeof cell, "%4d", v);
                out << cell;
            }
            out << "\n";
        }
    }
    // The list exactly as the game reads it: text 1, a comma, text 2.
    std::string list = map.propertyText[0] + "," + map.propertyText[1];
    std::vector<long long> fields;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) fields.push_back(std::atoll(item.c_str()));
    out << "creatures " << map.creatureCount << "\n";
    for (std::int32_t k = 0; k < map.creatureCount; ++k) {
        auto f = [&](int i) {
            // Creature k owns fields 6k to 6k + 5, so the start row (i = 3) of creature 2 is field
            // 15. A list shorter than the count promises gives zeros instead of a read past the
            // end.
            std::size_t at = static_cast<std::size_t>(6 * k + i);
            return at < fields.size() ? fields[at] : 0;
        };
        out << "  " << k << ": " << creatureKindName(static_cast<int>(f(0))) << " direction " << f(1) << " from ("
            << f(2) << ", " << f(3) << ") to (" << f(4) << ", " << f(5) << ")\n";
    }
    return out.str();
}

}  // namespace qv::mapc
