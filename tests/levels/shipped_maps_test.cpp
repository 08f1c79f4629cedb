// The shipped maps: the built archive holds every map the game draws, the levels keep the game's
// rules, and every source still opens in the Tiled editor (checked by a headless export when Tiled
// and xvfb-run are installed). Skipped where the content was not built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "levels/map_store.h"
#include "platform/headless_platform.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"

namespace {

bool installed(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(ShippedMaps, EveryMapOpensInTiled) {
    if (!installed("tiled") || !installed("xvfb-run")) GTEST_SKIP() << "Tiled or xvfb-run is not installed";
    namespace fs = std::filesystem;
    qvtest::TempFolder out;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "content" / "maps")) {
        if (entry.path().extension() != ".tmx") continue;
        ++maps;
        const std::string json = out.file(entry.path().stem().string() + ".json");
        const std::string command = "xvfb-run -a tiled --export-map json '" + entry.path().string() + "' '" + json +
                                    "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
        EXPECT_TRUE(fs::exists(json) && fs::file_size(json) > 0) << entry.path();
    }
    EXPECT_GE(maps, 5);
}

TEST(ShippedMaps, TheArchiveHoldsEveryMapInOrderAndEachLevelCanBeWon) {
    const std::string archive = std::string(QV_BIN_DIR) + "/Quarnvale.maps";
    if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no map archive built";
    qv::HeadlessPlatform platform;
    platform.initSprites();
    qv::MapStore store;
    qv::RunLog log;
    qv::loadMapPack(store, platform, log, archive);
    const std::vector<std::string> ids = {"L01", "L02", "L03", "L04", "L05", "L06", "L07", "L08", "L09",
                                          "L10", "L11", "L12", "I01", "I02", "I03", "M",   "GC"};
    EXPECT_EQ(store.mapIds, ids);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const qv::MapRecord* map = qv::findMap(store, id);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->height, 17);
        EXPECT_EQ(map->layerCount, 2);
        // The backdrops start 21 tiles left of the centre: 43 columns reach past the right edge of
        // any 16:9 or 16:10 screen, odd widths included.
        if (id[0] == 'L')
            EXPECT_EQ(map->width, 199);
        else
            EXPECT_GE(map->width, 43);
        // No cell names a tile the archive lacks, and every tile has its picture.
        for (int layer = 0; layer < 2; ++layer)
            for (int c = 0; c < map->width; ++c)
                for (int r = 0; r < map->height; ++r) {
                    std::int64_t n = qv::getTile(store, id, layer, c, r);
                    if (n <= 0) continue;
                    const qv::TileRecord* tile = qv::tileForCell(store, n);
                    ASSERT_NE(tile, nullptr) << layer << " " << c << " " << r;
                    ASSERT_NE(tile->sprite, qv::kNoSprite) << n;
                }
        if (id[0] != 'L') continue;
        int keys = 0, exits = 0;
        for (int c = 0; c < map->width; ++c)
            for (int r = 0; r < map->height; ++r) {
                keys += qv::getTile(store, id, 1, c, r) == 28;
                exits += qv::getTile(store, id, 1, c, r) == 138;
            }
        EXPECT_EQ(keys, 10);
        EXPECT_GE(exits, 1);
        // The player starts at cell (3, 3) and falls: there must be ground below it.
        bool ground = false;
        for (int r = 4; r < 17 && !ground; ++r)
            for (int layer = 0; layer < 2; ++layer) {
                const qv::TileRecord* t = qv::tileForCell(store, qv::getTile(store, id, layer, 3, r));
                ground = ground || (t && t->solid);
            }
        EXPECT_TRUE(ground);
        EXPECT_GT(std::stoll(qv::mapPropertyText(store, id, 10)), 0) << "a level without creatures";
    }
}

// What the levels must not do, beyond being winnable (the level prover shows that): put an item
// inside a wall, start the player right on the ground (the first frame of play falls before the
// level's tiles are gathered, so the player would sink into it and stick), or send fish where
// there is no water and bats through it.
TEST(ShippedMaps, LevelsKeepItemsFreeTheStartAndCreaturesInTheirElement) {
    const std::string archive = std::string(QV_BIN_DIR) + "/Quarnvale.maps";
    if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no map archive built";
    qv::HeadlessPlatform platform;
    platform.initSprites();
    qv::MapStore store;
    qv::RunLog log;
    qv::loadMapPack(store, platform, log, archive);
    for (int level = 1; level <= 12; ++level) {
        const std::string id = (level < 10 ? "L0" : "L") + std::to_string(level);
        SCOPED_TRACE(id);
        auto solid = [&](int c, int r) {
            for (int layer = 0; layer < 2; ++layer) {
                const qv::TileRecord* t = qv::tileForCell(store, qv::getTile(store, id, layer, c, r));
                if (t && t->solid) return true;
            }
            return false;
        };
        auto water = [&](int c, int r) {
            return qv::getTile(store, id, 0, c, r) == 172 || qv::getTile(store, id, 1, c, r) == 171;
        };
        EXPECT_FALSE(solid(3, 3) || solid(3, 4)) << "the start cell or the one under it is solid";
        for (int c = 0; c < 199; ++c)
            for (int r = 0; r < 17; ++r) {
                const std::int64_t n = qv::getTile(store, id, 1, c, r);
                const bool item = n == 28 || n == 138 || n == 143 || n == 167 || n == 215;
                EXPECT_FALSE(item && solid(c, r)) << "item " << n << " inside a solid cell (" << c << ", " << r << ")";
            }
        std::stringstream list(qv::mapPropertyText(store, id, 11) + "," + qv::mapPropertyText(store, id, 12));
        std::vector<int> f;
        for (std::string field; std::getline(list, field, ',');) f.push_back(std::atoi(field.c_str()));
        const int count = std::atoi(qv::mapPropertyText(store, id, 10).c_str());
        ASSERT_GE(static_cast<int>(f.size()), 6 * count);
        for (int k = 0; k < count; ++k) {
            const int kind = f[6 * k], c0 = f[6 * k + 2], r0 = f[6 * k + 3], c1 = f[6 * k + 4], r1 = f[6 * k + 5];
            bool wet = false;
            for (int c = c0; c <= c1; ++c)
                for (int r = r0; r <= r1; ++r) wet = wet || water(c, r);
            if (kind == 5) EXPECT_TRUE(wet) << "a fish out of water at (" << c0 << ", " << r0 << ")";
            if (kind == 2) EXPECT_FALSE(wet) << "a bat over water at (" << c0 << ", " << r0 << ")";
        }
    }
}

}  // namespace
