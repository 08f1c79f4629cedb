/*
 * Loads the map archive into the store's fixed-size records and answers all later questions about
 * cells, tiles and map properties from them. loadMapPack reads the index first, then passes one
 * shared buffer to the map, tile and background loaders, each of which overwrites what the
 * previous read left there. Cells hold numbers while tiles are stored by name, so a table from
 * number to tile record joins the two. The snapshot functions keep a second copy of one map's
 * cells, which has to be taken before play changes them and is put back by map id.
 */
#include "levels/map_store.h"

#include <algorithm>
#include <memory>

#include "assets/entry_buffer.h"
#include "assets/pack_archive.h"
#include "platform/platform.h"
#include "diagnostics/run_log.h"

namespace qv {

namespace {

// An entry larger than this is not loaded. The one buffer every entry is read into is sized to the
// largest entry the index names, not to this limit.
constexpr std::int64_t kWorkBufferSize = 20 * 1024 * 1024;
// The largest value a 16-bit signed cell can hold, so the number table needs 32768 slots, with
// slot 0 unused.
constexpr int kLargestCell = 32767;

struct ArchiveCloser {
    void operator()(pack::Archive* a) const { pack::close(a); }
};

// The decimal text of a positive cell value, without leading zeros or sign, names a cell's tile.
int cellNumberOfName(const std::string& name) {
    // Returning 0 means that no cell can name this tile. The five-digit limit keeps v at 99999 or
    // less, so the sum below cannot overflow: "40000" passes the loop and is turned away by the
    // last test.
    if (name.empty() || name.size() > 5 || name[0] == '0') return 0;
    int v = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v <= kLargestCell ? v : 0;
}

// The number is taken by reference: the first call stores a fresh one in the record, later calls
// return that same one. A reload therefore loads a picture into its old number instead of using up
// new ones.
int reserveSprite(MapStore& store, int& number) {
    if (number == kNoSprite) number = store.nextSprite++;
    return number;
}

void loadMap(MapStore& store, RunLog& log, pack::Archive* archive, EntryBuffer& work, const std::string& id) {
    MapRecord& rec = store.maps[id];
    // Emptied before the read, so a map that turns out missing or unreadable stays in the table
    // with zero layers, and getTile answers -1 for it. The reset also zeroes the cells outside the
    // map's own size.
    rec = MapRecord{};
    rec.id = id;
    std::int64_t n = readWithin(archive, mapfile::kMapPrefix + id, kWorkBufferSize, work);
    const std::uint8_t* buffer = work.bytes.get();
    if (n < 0) {
        logFact(log, "Map " + id + ":", "MISSING");
        return;
    }
    MapEntry entry;
    MapReadNotes notes;
    // The grid limits go in here because the copy below relies on them: it indexes the fixed
    // arrays by layer, column and row without a check of its own.
    if (!readMapEntry(buffer, static_cast<std::size_t>(n), entry, kMapLayers, kMapColumns, kMapRows, notes)) {
        logFact(log, "Map " + id + ":", "NOT A MAP");
        return;
    }
    for (const std::string& line : notes.lines) logFact(log, "Map " + id + ":", line);
    rec.name = entry.name;
    rec.width = entry.cellColumns;
    rec.height = entry.cellRows;
    rec.widthPixels = entry.widthPixels;
    rec.heightPixels = entry.heightPixels;
    rec.layerCount = static_cast<std::int64_t>(entry.layers.size());
    rec.tileWidth = entry.tileWidth;
    rec.tileHeight = entry.tileHeight;
    rec.creatureCount = entry.creatureCount;
    rec.tag = entry.tag;
    for (int k = 0; k < 5; ++k) rec.propertyText[k] = entry.propertyText[k];
    for (std::size_t j = 0; j < entry.layers.size(); ++j) {
        const MapLayerEntry& src = entry.layers[j];
        LayerRecord& dst = rec.layers[j];
        dst.name = src.name;
        dst.value1 = src.value1;
        dst.value2 = src.value2;
        dst.value3 = src.value3;
        dst.flag = src.flag;
        // The two sides are packed differently: the entry by the map's own height, the record with
        // a fixed 19 cells a column. In a map 10 rows high, column 2, row 3 moves from index 23 to
        // index 41, so the block cannot be copied in one piece.
        for (std::int64_t c = 0; c < rec.width; ++c)
            for (std::int64_t r = 0; r < rec.height; ++r)
                dst.cells[static_cast<std::size_t>(c * kMapRows + r)] =
                    src.cells[static_cast<std::size_t>(c * rec.height + r)];
    }
}

void loadTile(MapStore& store, Platform& platform, RunLog& log, pack::Archive* archive, EntryBuffer& work,
              const MapTileEntry& entry) {
    // Fields are assigned one by one rather than resetting the record, since the reserved sprite
    // number and the animation counters must survive a reload.
    TileRecord& rec = store.tiles[entry.name];
    rec.name = entry.name;
    rec.group = entry.group;
    rec.text = entry.text;
    rec.solid = entry.solid;
    rec.blended = entry.blended;
    rec.frameCount = entry.frameCount;
    rec.frameDelay = entry.frameDelay;
    // Reserved even if the picture then fails to load, which is why the record has two fields:
    // spriteNumber is the claim, sprite says whether a picture is there.
    int number = reserveSprite(store, rec.spriteNumber);
    std::int64_t n = readWithin(archive, mapfile::kTilePrefix + entry.name, kWorkBufferSize, work);
    if (n < 0 || !platform.loadSprite(number, work.bytes.get(), static_cast<std::size_t>(n), rec.blended != 0,
                                      rec.solid != 0)) {
        // On a reload the record may still hold the picture of the previous load; it is deleted so
        // that kNoSprite and the platform agree.
        if (rec.sprite != kNoSprite) platform.deleteSprite(rec.sprite);
        rec.sprite = kNoSprite;
        logFact(log, "Tile " + entry.name + ":", n < 0 ? "MISSING" : "FAILED");
        return;
    }
    rec.sprite = number;
    // Reached only with a loaded picture, so a group's count leaves out tiles that failed. A group
    // the index did not list is created here.
    TileGroupRecord& group = store.groups[rec.group];
    group.name = rec.group;
    group.tileCount += 1;
    // The picture of an animated tile holds more than one frame, so it is cut to one project-sized
    // tile at its top left. The project fields must therefore be stored before the tiles are
    // loaded.
    if (rec.frameCount > 1 && store.project.tileWidth > 0 && store.project.tileHeight > 0)
        platform.clipSprite(number, Rect{0, 0, store.project.tileWidth, store.project.tileHeight});
}

void loadBackground(MapStore& store, Platform& platform, RunLog& log, pack::Archive* archive, EntryBuffer& work,
                    const MapBackgroundEntry& entry) {
    BackgroundRecord& rec = store.backgrounds[entry.name];
    rec.name = entry.name;
    if (entry.images.size() > static_cast<std::size_t>(kBackgroundImages))
        logFact(log, "Background " + entry.name + ":",
                std::to_string(entry.images.size()) + " images; only the first 16 are kept");
    // The record has room for 16 images; with 20 in the index, images 0 to 15 are loaded and
    // imageCount becomes 16.
    std::size_t count = std::min<std::size_t>(entry.images.size(), kBackgroundImages);
    rec.imageCount = static_cast<std::int64_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const MapBackgroundImageEntry& src = entry.images[i];
        BackgroundImage& img = rec.images[i];
        img.name = src.name;
        img.value1 = src.value1;
        img.value2 = src.value2;
        img.value3 = src.value3;
        int number = reserveSprite(store, img.spriteNumber);
        // Must be built exactly as in largestNamedEntry, or the buffer could be sized without this
        // entry.
        std::string entryName = mapfile::kBackgroundPrefix + entry.name + " - " + src.name;
        std::int64_t n = readWithin(archive, entryName, kWorkBufferSize, work);
        if (n < 0 || !platform.loadSprite(number, work.bytes.get(), static_cast<std::size_t>(n), true, false)) {
            if (img.sprite != kNoSprite) platform.deleteSprite(img.sprite);
            img.sprite = kNoSprite;
            logFact(log, entryName + ":", n < 0 ? "MISSING" : "FAILED");
            // One bad image does not end the loop; its slot stays counted in imageCount with
            // sprite at kNoSprite, so a reader has to test each slot.
            continue;
        }
        img.sprite = number;
    }
}

// Records are never removed from the tile table, so its nodes (and the pointers) stay put until
// the store itself is copied or moved.
void buildTileIndex(const MapStore& store) {
    TileNumberIndex& index = store.tileIndex;
    // Clears every slot first, so a value without a tile gives nullptr and no pointer from an
    // earlier build remains.
    index.byNumber.assign(kLargestCell + 1, nullptr);
    for (const auto& [name, tile] : store.tiles) {
        int number = cellNumberOfName(name);
        // The cast is needed because the const lookup builds the table too. Callers with a const
        // store still get a const record, from the const overload of tileForCell.
        if (number > 0) index.byNumber[static_cast<std::size_t>(number)] = const_cast<TileRecord*>(&tile);
    }
    index.builtFor = &store.tiles;
}

// The table's address shows whose records the pointers belong to. A copied store fails this
// comparison and builds its own table before the first answer. The range test then guards the
// array access, so 0 and negative cells give nullptr.
TileRecord* lookUpCell(const MapStore& store, std::int64_t cellValue) {
    if (store.tileIndex.builtFor != &store.tiles) buildTileIndex(store);
    if (cellValue <= 0 || cellValue > kLargestCell) return nullptr;
    return store.tileIndex.byNumber[static_cast<std::size_t>(cellValue)];
}

// Both coordinates need the test, because a bad row alone can still give a valid index: column 0,
// row 19 would land on column 1, row 0.
bool insideGrid(std::int64_t column, std::int64_t row) {
    return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

std::size_t cellIndex(std::int64_t column, std::int64_t row) { return static_cast<std::size_t>(column * kMapRows + row); }

// The largest entry within the limit that the index names (larger ones are not loaded at all).
std::int64_t largestNamedEntry(pack::Archive* archive, const MapIndex& index) {
    // Starting from 0 means a negative size cannot lower the result, and with no usable entry the
    // answer is 0.
    std::int64_t largest = 0;
    auto consider = [&](const std::string& name) {
        const std::int64_t size = pack::unpackedSize(archive, name);
        if (size <= kWorkBufferSize) largest = std::max(largest, size);
    };
    for (const std::string& id : index.mapIds) consider(mapfile::kMapPrefix + id);
    for (const MapTileEntry& t : index.tiles) consider(mapfile::kTilePrefix + t.name);
    for (const MapBackgroundEntry& b : index.backgrounds) {
        // The same cap as in loadBackground, so images that will not be read do not enlarge the
        // buffer.
        const std::size_t count = std::min<std::size_t>(b.images.size(), kBackgroundImages);
        for (std::size_t i = 0; i < count; ++i)
            consider(mapfile::kBackgroundPrefix + b.name + " - " + b.images[i].name);
    }
    return largest;
}

}  // namespace

void loadMapPack(MapStore& store, Platform& platform, RunLog& log, const std::string& path) {
    // The owner closes the archive on every way out, including the early returns below.
    std::unique_ptr<pack::Archive, ArchiveCloser> archive(pack::open(path));
    if (!archive) {
        logFact(log, "Map archive:", "FAILED");
        return;
    }
    // Left unfilled: each read writes the entry's bytes and only those are looked at.
    EntryBuffer work;
    // This read comes before the buffer is sized, as the names to measure come from the index
    // itself; that is why running out of memory is tested separately here.
    std::int64_t n = readWithin(archive.get(), mapfile::kIndexEntry, kWorkBufferSize, work);
    MapIndex index;
    MapReadNotes notes;
    if (n == kNoMemoryForEntry) {
        logFact(log, "Map archive:", "NO MEMORY");
        return;
    }
    if (n < 0 || !readMapIndex(work.bytes.get(), static_cast<std::size_t>(n), index, notes)) {
        logFact(log, "Map index:", n < 0 ? "MISSING" : "NOT AN INDEX");
        return;
    }
    // Grown once to the largest entry to come, so no read after this point can run out of memory.
    if (!reserveEntryBuffer(work, largestNamedEntry(archive.get(), index))) {
        logFact(log, "Map archive:", "NO MEMORY");
        return;
    }
    for (const std::string& line : notes.lines) logFact(log, "Map index:", line);
    // Up to here nothing in the store has been changed, so a failed reload leaves the earlier
    // contents in place.
    store.project = index.project;

    // A reload lists the ids afresh rather than appending them a second time.
    store.mapIds.clear();
    for (const std::string& id : index.mapIds) {
        store.mapIds.push_back(id);
        loadMap(store, log, archive.get(), work, id);
    }
    // Group counts are counted afresh, also for groups only the tiles named last time.
    for (auto& entry : store.groups) entry.second.tileCount = 0;
    // Has to run before the tiles, which add themselves to these counts one by one.
    for (const std::string& g : index.groups) store.groups[g] = TileGroupRecord{g, 0};
    for (const MapTileEntry& t : index.tiles) loadTile(store, platform, log, archive.get(), work, t);
    for (const MapBackgroundEntry& b : index.backgrounds) loadBackground(store, platform, log, archive.get(), work, b);
    // A good load adds nothing to the run log: its start-up lines are a fixed sequence. Only damage is
    // reported, by the loaders above.
    buildTileIndex(store);
}

const MapRecord* findMap(const MapStore& store, const std::string& mapId) {
    auto it = store.maps.find(mapId);
    return it == store.maps.end() ? nullptr : &it->second;
}

const TileRecord* tileForCell(const MapStore& store, std::int64_t cellValue) { return lookUpCell(store, cellValue); }

TileRecord* tileForCell(MapStore& store, std::int64_t cellValue) { return lookUpCell(store, cellValue); }

const TileRecord* findTile(const MapStore& store, const std::string& name) {
    auto it = store.tiles.find(name);
    return it == store.tiles.end() ? nullptr : &it->second;
}

std::int64_t getTile(const MapStore& store, const std::string& mapId, std::int64_t layer, std::int64_t column,
                     std::int64_t row) {
    const MapRecord* map = findMap(store, mapId);
    // The limit is the full 201 x 19 grid, not the map's own size: in a map 50 columns wide,
    // column 60 is a valid cell and reads 0 unless something was written there.
    if (!map || layer < 0 || layer >= map->layerCount || !insideGrid(column, row)) return -1;
    return map->layers[static_cast<std::size_t>(layer)].cells[cellIndex(column, row)];
}

std::int64_t setTile(MapStore& store, const std::string& mapId, std::int64_t layer, std::int64_t column,
                     std::int64_t row, std::int64_t value) {
    auto it = store.maps.find(mapId);
    if (it == store.maps.end() || layer < 0 || layer >= it->second.layerCount || !insideGrid(column, row)) return -1;
    // The cell keeps 16 bits, so only values from -32768 to 32767 read back unchanged. The write
    // changes the live map only; a held snapshot keeps the old value.
    it->second.layers[static_cast<std::size_t>(layer)].cells[cellIndex(column, row)] = static_cast<std::int16_t>(value);
    return 0;
}

std::string mapPropertyText(const MapStore& store, const std::string& mapId, int propertyIndex) {
    const MapRecord* map = findMap(store, mapId);
    // An unknown id is answered from this empty record, giving "" for the texts and "0" for sizes
    // and counts, so callers need no separate case.
    static const MapRecord empty;
    const MapRecord& m = map ? *map : empty;
    switch (propertyIndex) {
        case 0: return m.name;
        case 1: return m.id;
        case 2: return std::to_string(m.width);
        case 3: return std::to_string(m.height);
        case 4: return std::to_string(m.widthPixels);
        case 5: return std::to_string(m.heightPixels);
        case 6: return std::to_string(m.layerCount);
        case 7: return std::to_string(m.tileWidth);
        case 8: return std::to_string(m.tileHeight);
        case 9: return m.tag;
        case 10: return std::to_string(m.creatureCount);
        case 11: case 12: case 13: case 14: case 15: return m.propertyText[propertyIndex - 11];
        default: return "";
    }
}

void takeSnapshot(MapStore& store, const std::string& mapId) {
    MapSnapshot& s = store.snapshot;
    if (s.held) return;
    const MapRecord* map = findMap(store, mapId);
    s = MapSnapshot{};
    // Set even when the map is unknown. The sizes are then 0, so a later restore copies nothing
    // but still returns 1.
    s.held = true;
    s.mapId = mapId;
    if (!map) return;
    s.columns = map->width;
    s.rows = map->height;
    s.layers = map->layerCount;
    for (std::int64_t k = 0; k < s.layers; ++k)
        for (std::int64_t c = 0; c < s.columns; ++c)
            for (std::int64_t r = 0; r < s.rows; ++r)
                s.cells[static_cast<std::size_t>(k)][cellIndex(c, r)] =
                    map->layers[static_cast<std::size_t>(k)].cells[cellIndex(c, r)];
}

int restoreSnapshot(MapStore& store, bool discard) {
    MapSnapshot& s = store.snapshot;
    if (!s.held) return 0;
    // Looked up again by id, since the snapshot holds no pointer to the map; if the id is gone,
    // nothing is copied.
    auto it = store.maps.find(s.mapId);
    if (it != store.maps.end()) {
        MapRecord& map = it->second;
        // The map may have been reloaded in between; only the ranges both share are copied.
        std::int64_t layers = std::min(s.layers, map.layerCount);
        for (std::int64_t k = 0; k < layers; ++k)
            for (std::int64_t c = 0; c < s.columns; ++c)
                for (std::int64_t r = 0; r < s.rows; ++r)
                    map.layers[static_cast<std::size_t>(k)].cells[cellIndex(c, r)] =
                        s.cells[static_cast<std::size_t>(k)][cellIndex(c, r)];
    }
    // Without discard the snapshot stays held and can be restored again, but takeSnapshot does
    // nothing until it is dropped.
    if (discard) discardSnapshot(store);
    return 1;
}

int discardSnapshot(MapStore& store) {
    if (!store.snapshot.held) return 0;
    // Only the flag and the id are cleared. The old cells remain but are not read while held is
    // false, and the next takeSnapshot resets them.
    store.snapshot.held = false;
    store.snapshot.mapId.clear();
    return 1;
}

}  // namespace qv
