// The map loader on arbitrary map archives: load with the real loadMapPack, then do with the store
// what the game does (read and clear cells, read properties, take and restore the snapshot, build
// the creatures, draw every map). Nothing may crash, nothing outside a record may be touched, and
// every answer must agree with the records the load left.
//
// Input, first byte (flags):
//   bit 0 clear: the rest is a map archive file, loaded as it is;
//   bit 0 set:   the rest is an entry list (fuzz_support.h) made into an archive, so mutations land
//                on the index and map bytes, not on compressed ones;
//   bit 1 set:   tile and background pictures "load" on the fake platform, so maps really draw;
//   bit 2 set:   the archive is loaded a second time (the screen re-open) and everything is
//                checked again, the snapshot taken before the reload restored into the new maps.
//   bit 3 set:   with bit 0, the entries are compressed as the real builder does it; otherwise
//                they are stored as they are (the same archive format, without the compressor's work).
//
// Coverage is traced in the game's code only: this file's checks and the compressor that makes
// the inputs are left out (coverage-ignore-prep.txt), as their comparisons cost more time than the
// loader's own and are nothing the loader did.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "assets/block_codec.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "gameplay/creatures.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "diagnostics/run_log.h"

namespace {

// The cell sweep is the slow part; maps past this many get edge probes only.
constexpr std::size_t kSweptMaps = 4;
constexpr std::int64_t kTileSize = 64;
constexpr std::int64_t kBig = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmall = std::numeric_limits<std::int64_t>::min();

const std::string& scratchFile() {
    static const std::string path = qvfuzz::scratchFolder() + "maps";
    return path;
}

std::int16_t cellAt(const qv::MapRecord& map, std::int64_t layer, std::int64_t column, std::int64_t row) {
    return map.layers[static_cast<std::size_t>(layer)].cells[static_cast<std::size_t>(column * qv::kMapRows + row)];
}

// The ids the index listed, each once, in index order.
std::vector<std::string> listedIds(const qv::MapStore& store) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const std::string& id : store.mapIds)
        if (seen.insert(id).second) ids.push_back(id);
    return ids;
}

void checkRecords(const qv::MapStore& store, const qvfuzz::FakePlatform& platform) {
    for (const auto& [id, map] : store.maps) {
        check(map.width >= 0 && map.width <= qv::kMapColumns);
        check(map.height >= 0 && map.height <= qv::kMapRows);
        check(map.layerCount >= 0 && map.layerCount <= qv::kMapLayers);
        check(map.id == id);
    }
    for (const std::string& id : store.mapIds) check(store.maps.count(id) == 1);
    for (const auto& [name, tile] : store.tiles) {
        check(tile.name == name);
        if (tile.sprite != qv::kNoSprite) check(platform.sprites.count(tile.sprite) == 1);
    }
    for (const auto& [name, background] : store.backgrounds) {
        check(background.imageCount >= 0 && background.imageCount <= qv::kBackgroundImages);
        for (std::int64_t i = 0; i < background.imageCount; ++i) {
            const int sprite = background.images[static_cast<std::size_t>(i)].sprite;
            if (sprite != qv::kNoSprite) check(platform.sprites.count(sprite) == 1);
        }
    }
    // Cells name tiles by their decimal number, without leading zeros.
    for (std::int64_t v : {std::int64_t{-3}, std::int64_t{0}, std::int64_t{32768}, kBig, kSmall})
        check(qv::tileForCell(store, v) == nullptr);
    for (const auto& [id, map] : store.maps)
        for (std::int64_t k = 0; k < map.layerCount; ++k)
            for (std::int64_t c = 0; c < map.width; ++c)
                for (std::int64_t r = 0; r < map.height; ++r) {
                    const std::int16_t v = cellAt(map, k, c, r);
                    if (v > 0) check(qv::tileForCell(store, v) == qv::findTile(store, std::to_string(v)));
                }
}

void checkProperties(const qv::MapStore& store, const std::string& id) {
    const qv::MapRecord* map = qv::findMap(store, id);
    check(map != nullptr);
    check(qv::mapPropertyText(store, id, 0) == map->name);
    check(qv::mapPropertyText(store, id, 1) == id);
    check(qv::mapPropertyText(store, id, 2) == std::to_string(map->width));
    check(qv::mapPropertyText(store, id, 3) == std::to_string(map->height));
    check(qv::mapPropertyText(store, id, 6) == std::to_string(map->layerCount));
    check(qv::mapPropertyText(store, id, 10) == std::to_string(map->creatureCount));
    for (int p = 11; p <= 15; ++p) check(qv::mapPropertyText(store, id, p) == map->propertyText[p - 11]);
    for (int p : {-1, 16, 1000, std::numeric_limits<int>::min()}) check(qv::mapPropertyText(store, id, p).empty());
}

// Cells outside the map's layers or the grid answer -1 and are never written.
void checkOutside(qv::MapStore& store, const std::string& id) {
    const qv::MapRecord* map = qv::findMap(store, id);
    const std::int64_t layers = map != nullptr ? map->layerCount : 0;
    const std::vector<std::int64_t> badLayers = {-1, layers, qv::kMapLayers, kBig, kSmall};
    const std::vector<std::pair<std::int64_t, std::int64_t>> badCells = {
        {-1, 0}, {0, -1}, {qv::kMapColumns, 0}, {0, qv::kMapRows}, {kBig, 0}, {0, kSmall}, {kSmall, kBig}};
    for (std::int64_t k : badLayers) {
        check(qv::getTile(store, id, k, 0, 0) == -1);
        check(qv::setTile(store, id, k, 0, 0, 99) == -1);
    }
    for (std::int64_t k = 0; k < layers; ++k)
        for (auto [c, r] : badCells) {
            check(qv::getTile(store, id, k, c, r) == -1);
            check(qv::setTile(store, id, k, c, r, 99) == -1);
        }
}

// Reads every cell, clears them all as collecting would, and puts them back from the snapshot.
void checkCellsAndSnapshot(qv::MapStore& store, const std::string& id) {
    const qv::MapRecord* map = qv::findMap(store, id);
    check(map != nullptr);
    const std::int64_t layers = map->layerCount, w = map->width, h = map->height;
    std::vector<std::int64_t> before;
    for (std::int64_t k = 0; k < layers; ++k)
        for (std::int64_t c = 0; c < w; ++c)
            for (std::int64_t r = 0; r < h; ++r) {
                const std::int64_t v = qv::getTile(store, id, k, c, r);
                check(v == cellAt(*map, k, c, r));
                before.push_back(v);
            }
    qv::discardSnapshot(store);
    check(qv::restoreSnapshot(store, false) == 0);
    qv::takeSnapshot(store, id);
    for (std::int64_t k = 0; k < layers; ++k)
        for (std::int64_t c = 0; c < w; ++c)
            for (std::int64_t r = 0; r < h; ++r) check(qv::setTile(store, id, k, c, r, 0) == 0);
    qv::takeSnapshot(store, id);  // held already: must keep the cells from before the clearing
    check(qv::restoreSnapshot(store, false) == 1);
    std::size_t at = 0;
    for (std::int64_t k = 0; k < layers; ++k)
        for (std::int64_t c = 0; c < w; ++c)
            for (std::int64_t r = 0; r < h; ++r) check(qv::getTile(store, id, k, c, r) == before[at++]);
    check(qv::discardSnapshot(store) == 1);
    check(qv::discardSnapshot(store) == 0);
    check(qv::restoreSnapshot(store, true) == 0);
}

void checkCreatures(const qv::MapStore& store, const std::string& id) {
    qv::CreatureList list;
    qv::buildCreatures(list, store, id, 0, 0, kTileSize);
    const qv::MapRecord* map = qv::findMap(store, id);
    const std::int64_t count = map != nullptr ? map->creatureCount : 0;
    check(list.size() <= 1024);
    if (count <= 0) check(list.empty());
    else check(static_cast<std::int64_t>(list.size()) == std::min<std::int64_t>(count, 1024));
}

void checkDrawing(qv::MapStore& store, qvfuzz::FakePlatform& platform, const std::vector<std::string>& ids) {
    qv::MapRenderer renderer;
    qv::setTileDrawSize(renderer, store, platform, static_cast<double>(kTileSize), 1280, 720);
    qv::setCollision(renderer, 0);
    check(qv::drawMap(renderer, store, platform, "") == -1);
    check(qv::drawMap(renderer, store, platform, "no such map \x01") == -1);
    for (const std::string& id : ids) {
        const qv::MapRecord* map = qv::findMap(store, id);
        const std::uint64_t drawsBefore = platform.draws;
        const std::size_t listBefore = renderer.collisionList.size();
        // An empty id draws nothing, even when the index lists it.
        const int result = qv::drawMap(renderer, store, platform, id);
        check(result == (id.empty() ? -1 : 0));
        const std::uint64_t drawn = platform.draws - drawsBefore;
        check(drawn <= static_cast<std::uint64_t>(map->layerCount * map->width * map->height));
        if (result == -1) {
            // Nothing was drawn, so the collision list is the one the map drawn before left.
            check(drawn == 0);
            check(renderer.collisionList.size() == listBefore);
        } else {
            // A drawn map starts the list afresh: only its own solid tiles can be in it. Cells off
            // the screen are not drawn but still enter the list inside the collision window, so
            // the bound is the map's cells, not the draws.
            check(renderer.collisionList.size() <= static_cast<std::size_t>(map->layerCount * map->width * map->height));
        }
        qv::hitTest(renderer, platform, 1, 0, 0);
    }
    check(platform.missingSpriteCalls == 0);
    if (!platform.acceptSprites) check(platform.draws == 0);
}

void exercise(qv::MapStore& store, qvfuzz::FakePlatform& platform) {
    checkRecords(store, platform);
    const std::vector<std::string> ids = listedIds(store);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        checkProperties(store, ids[i]);
        checkOutside(store, ids[i]);
        if (i < kSweptMaps) checkCellsAndSnapshot(store, ids[i]);
        checkCreatures(store, ids[i]);
    }
    // An id the index never listed is an empty map: nothing to read, no creatures.
    const std::string unknown = "no such map \x01";
    if (store.maps.count(unknown) == 0) {
        check(qv::mapPropertyText(store, unknown, 2) == "0");
        check(qv::mapPropertyText(store, unknown, 1).empty());
        checkOutside(store, unknown);
        checkCreatures(store, unknown);
    }
    checkDrawing(store, platform, ids);
}

}  // namespace

// Every input makes the same two large blocks afresh: the loader's 20 MiB work buffer and its
// cell-to-tile index (the compressor's match table is kept by the archive maker). Mapping and faulting
// in that many new pages costs more than the load itself, so a few blocks of each large size are
// kept between runs instead of going back to the system. They still come from the sanitizer's
// allocator, so a read or write past either end is still caught. (Plain new and delete become
// malloc and free here, so a new/free mismatch goes unnoticed. The work buffer is an array, so
// the array forms are kept too; only the aligned forms are left alone.)
namespace {
struct KeptBlock {
    std::size_t size;
    void* block = nullptr;
    bool inUse = false;
};
// Three of each: more than one index is often alive at a time (with only one kept, two inputs in
// three mapped a fresh index).
constexpr std::size_t kWorkBuffer = 20 * 1024 * 1024;
constexpr std::size_t kCellIndex = (32767 + 1) * sizeof(void*);
KeptBlock kept[] = {{kWorkBuffer}, {kWorkBuffer}, {kWorkBuffer}, {kCellIndex}, {kCellIndex}, {kCellIndex}};

void* allocate(std::size_t size) noexcept {
    for (KeptBlock& k : kept) {
        if (k.size != size || k.inUse) continue;
        if (k.block == nullptr) k.block = std::malloc(size);
        if (k.block == nullptr) break;
        k.inUse = true;
        return k.block;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    for (KeptBlock& k : kept) {
        if (k.block == p) {
            k.inUse = false;
            return;
        }
    }
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    void* p = allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void* operator new[](std::size_t size) {
    void* p = allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::string& path = scratchFile();
    if ((flags & 1) != 0)
        qvfuzz::writeEntryList(path, data + 1, size - 1, (flags & 8) != 0);
    else
        qvfuzz::writeRaw(path, data + 1, size - 1);

    qvfuzz::FakePlatform platform;
    platform.acceptSprites = (flags & 2) != 0;
    qv::RunLog log;  // off: every write does nothing
    qv::MapStore store;
    qv::loadMapPack(store, platform, log, path);
    if (platform.spriteLoads == 0) check(platform.sprites.empty());
    exercise(store, platform);

    if ((flags & 4) != 0) {
        // The screen re-open: the level's snapshot survives the reload and goes back into the
        // reloaded map, whatever size it now has.
        const std::vector<std::string> ids = listedIds(store);
        if (!ids.empty()) qv::takeSnapshot(store, ids.front());
        qv::loadMapPack(store, platform, log, path);
        check(qv::restoreSnapshot(store, false) == (ids.empty() ? 0 : 1));
        qv::discardSnapshot(store);
        exercise(store, platform);
        // Reloaded pictures reuse their sprite numbers: nothing piles up.
        std::size_t images = store.tiles.size();
        for (const auto& entry : store.backgrounds) images += static_cast<std::size_t>(entry.second.imageCount);
        check(platform.sprites.size() <= images + store.backgrounds.size() * qv::kBackgroundImages);
    }
    // QV_MAPFUZZ_REPORT=1 with a seed file shows what the input reached.
    if (std::getenv("QV_MAPFUZZ_REPORT") != nullptr)
        std::fprintf(stderr, "maps %zu, tiles %zu, backgrounds %zu, sprite loads %llu, draws %llu, clips %llu\n",
                     store.maps.size(), store.tiles.size(), store.backgrounds.size(),
                     static_cast<unsigned long long>(platform.spriteLoads),
                     static_cast<unsigned long long>(platform.draws), static_cast<unsigned long long>(platform.clips));
    return 0;
}
