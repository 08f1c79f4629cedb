// The map renderer's frame work: drawing a full level (199 x 17, two layers) with the collision
// window gathered around the player, the hit test against that list, and loading the archive.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "assets/pack_builder.h"
#include "levels/map_format.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "platform/encoders/png_encoder.h"
#include "platform/headless_platform.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"

namespace {

using namespace qv;

// Returns a PNG in one flat colour: each channel byte is 200, alpha included, so no pixel is fully
// transparent.
std::vector<std::uint8_t> png(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 200);
    std::vector<std::uint8_t> out;
    encodePng(pixels.data(), w, h, out);
    return out;
}

// A level-sized map: ground along the bottom five rows, scattered platforms and items, and the
// tiles a real level uses (solid terrain, blended items, an animated coin).
struct Level {
    // Declared first so that it is destroyed last: members go in reverse order, so the folder
    // holding the archive outlives the store and platform loaded from it.
    qvtest::TempFolder folder;
    HeadlessPlatform platform;
    MapStore store;
    MapRenderer renderer;
    RunLog log;

    Level() {
        MapIndex index;
        index.project.tileWidth = index.project.tileHeight = 24;
        index.mapIds = {"L01"};
        MapEntry map;
        map.width = 199;
        map.height = 17;
        map.layerCount = 2;
        map.tileWidth = map.tileHeight = 24;
        map.layers.resize(2);
        for (MapLayerEntry& l : map.layers) l.cells.assign(199 * 17, 0);
        // Cells run column by column, so column c, row r is at c * 17 + r: the item in column 3,
        // row 11 is cell 3 * 17 + 11 = 62. Row 12 is the ground's top row (tile 2), and rows 13 to
        // 16 below it are tile 5.
        for (int c = 0; c < 199; ++c) {
            for (int r = 12; r < 17; ++r) map.layers[0].cells[static_cast<std::size_t>(c * 17 + r)] = r == 12 ? 2 : 5;
            if (c % 7 == 0) map.layers[0].cells[static_cast<std::size_t>(c * 17 + 8)] = 11;
            if (c % 3 == 0) map.layers[1].cells[static_cast<std::size_t>(c * 17 + 11)] = 143;
        }
        std::map<std::string, std::vector<std::uint8_t>> entries;
        // The names are the cell numbers used above, written as text. The frame count also sets
        // the picture's width, so tile 143 with its 4 frames gets a 96 x 24 strip.
        for (auto [name, solid, blended, frames] : {std::tuple{"2", true, true, 1}, std::tuple{"5", true, false, 1},
                                                    std::tuple{"11", true, true, 1}, std::tuple{"143", false, true, 4}}) {
            MapTileEntry t;
            t.name = name;
            t.solid = solid;
            t.blended = blended;
            t.frameCount = static_cast<std::int8_t>(frames);
            t.frameDelay = 6;
            index.tiles.push_back(t);
            entries["TILES/" + t.name] = png(24 * frames, 24);
        }
        entries["index"] = writeMapIndex(index);
        entries["MAPS/L01"] = writeMapEntry(map);
        pack::Builder* b = pack::create(folder.file("Quarnvale.maps"), 6);
        for (const auto& [name, bytes] : entries) pack::addEntry(b, bytes.data(), bytes.size(), name);
        // The archive must be finished here, because loadMapPack reads it back by its path below.
        pack::close(b);
        platform.initSprites();
        platform.openScreen(false, 1920, 1080, "bench");
        loadMapPack(store, platform, log, folder.file("Quarnvale.maps"));
        setTileDrawSize(renderer, store, platform, 64, 1920, 1080);
        // Column 62 starts at 62 * 64 - 4000 = -32, so the left edge of the screen cuts a tile in
        // half. The 17 rows are 1088 pixels high, and the vertical offset of -8 puts their bottom
        // edge exactly at 1080.
        setMapOffsetX(renderer, -4000);
        setMapOffsetY(renderer, -8);
        setCollision(renderer, 0);
        // The window around a player at (964, 700), three tiles each way.
        setCollisionWindowEdge(renderer, 0, 508);
        // Edges 0 and 1 are the top and bottom, 700 - 192 and 700 + 192; edges 2 and 3 are the
        // left and right, 964 - 192 and 964 + 192. Three 64-pixel tiles make the 192.
        setCollisionWindowEdge(renderer, 1, 892);
        setCollisionWindowEdge(renderer, 2, 772);
        setCollisionWindowEdge(renderer, 3, 1156);
    }
};

// Packing and loading the level happen before the loop, so only drawMap is timed. The counter
// gives the length of the collision list after the last draw.
void BM_DrawLevel(benchmark::State& state) {
    Level level;
    for (auto _ : state) benchmark::DoNotOptimize(drawMap(level.renderer, level.store, level.platform, "L01"));
    state.counters["collisionEntries"] = static_cast<double>(level.renderer.collisionList.size());
}
BENCHMARK(BM_DrawLevel)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Level level;
    // Drawing gathers the collision list that hitTest goes through, so one draw has to come before
    // the timed loop.
    drawMap(level.renderer, level.store, level.platform, "L01");
    level.platform.loadSprite(9, png(24, 24).data(), png(24, 24).size(), true, true);
    // Brings the 24 x 24 sprite to the 64-pixel size the map's tiles are drawn at.
    level.platform.zoomSprite(9, 64, 64);
    bool hit = false;
    for (auto _ : state) {
        // The ground's top is at 12 * 64 - 8 = 760 and the sprite reaches down to 700 + 64 = 764,
        // so the two overlap by four pixels.
        hit = hitTest(level.renderer, level.platform, 9, 964, 700);  // standing on the ground
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hit ? 1 : 0;
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_LoadMapArchive(benchmark::State& state) {
    const std::string built = std::string(QV_BIN_DIR) + "/Quarnvale.maps";
    if (!std::filesystem::exists(built)) {
        state.SkipWithError("no Quarnvale.maps built");
        return;
    }
    HeadlessPlatform platform;
    platform.initSprites();
    MapStore store;
    RunLog log;
    // Each pass loads into the same store and platform, so passes after the first start from a
    // store already filled.
    for (auto _ : state) loadMapPack(store, platform, log, built);
    state.counters["maps"] = static_cast<double>(store.mapIds.size());
}
BENCHMARK(BM_LoadMapArchive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
