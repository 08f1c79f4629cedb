// Where a screen is taller than the map's 17 rows, the backdrop picture fills the strip above row 0
// and the map is drawn over it. The two must read as one sky: along every sky cell of the map's top
// row the backdrop's last visible row has the colour of the map's first row, and nothing in the
// visible part of the backdrop is lighter than the sky below it (no band of haze, no hills: a
// horizon belongs at the bottom of the map, not in mid-air).
//
// Each map is drawn as the game draws it - the backdrop sprite the game loaded at that screen size
// at (0, 0), then the map through the map renderer at its offsets - on the headless back-end of a
// started game. The levels are drawn at every scroll position a screen width apart (and the last
// one), the intro, menu and game-complete maps at the menu offsets. Contact sheets of the joins go
// to build/sky_joins/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/screen_modes.h"
#include "levels/level_table.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "platform/encoders/png_encoder.h"
#include "replay_runner.h"

namespace {

using namespace qv;

struct Scene {
    std::string mapId;
    int backdrop;
    bool level;  // placed at the level offsets (and scrolled), else at the menu offsets
};

// Every map with the backdrop the game puts behind it.
std::vector<Scene> scenes() {
    std::vector<Scene> out;
    std::set<std::pair<std::string, int>> intros;
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelEntry& e = levelTable[static_cast<std::size_t>(n)];
        out.push_back({e.mapId, e.levelBackdrop, true});
        if (intros.insert({e.introMapId, e.introBackdrop}).second) out.push_back({e.introMapId, e.introBackdrop, false});
    }
    out.push_back({"M", 104, false});
    out.push_back({"GC", 104, false});
    return out;
}

struct ScreenSize {
    int width, height;
};

// The window sizes, and two common desktop sizes for the full screen, that leave room above the map.
std::vector<ScreenSize> roomySizes() {
    std::vector<ScreenSize> out;
    for (int i = 0; i < static_cast<int>(resolutionList.size()); ++i) {
        const Size s = resolutionSize(i);
        out.push_back({s.w, s.h});
    }
    out.push_back({1920, 1200});
    out.push_back({1024, 600});
    std::vector<ScreenSize> roomy;
    for (const ScreenSize& s : out) {
        const int T = std::max(32, 16 * (s.height / 256));
        if (s.height - 17 * T > 0) roomy.push_back(s);
    }
    return roomy;
}

int channel(Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }
int colourDistance(Colour a, Colour b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
    return d;
}
int lightness(Colour c) { return (299 * channel(c, 16) + 587 * channel(c, 8) + 114 * channel(c, 0)) / 1000; }

// The colour most of a row's pixels have: the sky band behind whatever else the row shows.
Colour rowColour(const Surface& s, int y) {
    std::map<Colour, int> count;
    for (int x = 0; x < s.width; ++x) ++count[s.at(x, y) | 0xFF000000u];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

constexpr int kTolerance = 12;  // per channel: the dither of a gradient step, no more

struct JoinResult {
    int skyColumns = 0;
    int seamColumns = 0;   // sky columns whose colour jumps across the map's top edge
    int firstSeam = -1;
    int horizonRow = -1;   // first visible backdrop row lighter than the sky it runs into
    bool roofed = true;    // every cell of the top row in view is solid (a ceiling, a roof)
};

JoinResult checkJoin(const Surface& screen, const MapStore& store, const std::string& mapId, std::int64_t offsetX,
                     std::int64_t offsetY, int T) {
    JoinResult r;
    const MapRecord* map = findMap(store, mapId);
    const int y = static_cast<int>(offsetY);
    Colour skyRow = 0;
    for (int x = 0; x < screen.width; ++x) {
        const std::int64_t column = (x - offsetX) / T;
        if (x < offsetX || column >= map->width) continue;
        const TileRecord* back = tileForCell(store, getTile(store, mapId, 0, column, 0));
        if (!back || !back->solid) r.roofed = false;
        if (!back || back->group != "sky" || getTile(store, mapId, 1, column, 0) > 0) continue;
        ++r.skyColumns;
        skyRow = screen.at(x, y);
        if (colourDistance(screen.at(x, y - 1), screen.at(x, y)) > kTolerance) {
            if (r.firstSeam < 0) r.firstSeam = x;
            ++r.seamColumns;
        }
    }
    // A dithered fade interleaves whole rows of two colours, so the darkening test looks at half a
    // tile of rows at a time (eight rows of the picture); no single row may be lighter than the
    // map's top row.
    // Under a roof there is no sky row to match, but the strip must still not darken into hills.
    const int limit = r.skyColumns > 0 ? lightness(skyRow) + kTolerance / 2 : 255;
    const int span = std::max(4, T / 2);
    std::vector<int> light;
    int previous = 0;
    for (int row = 0; row < y; ++row) {
        light.push_back(lightness(rowColour(screen, row)));
        const int first = std::max(0, row - span + 1);
        int window = 0;
        for (int k = first; k <= row; ++k) window += light[static_cast<std::size_t>(k)];
        window /= row - first + 1;
        if (light.back() > limit || (row >= span && window + kTolerance / 2 < previous)) {
            r.horizonRow = row;
            break;
        }
        if (row >= span - 1) previous = window;
    }
    return r;
}

// The strip from the top of the screen to two tiles below the map's top edge, halved.
void addToSheet(std::vector<std::uint8_t>& sheet, int& sheetHeight, int sheetWidth, const Surface& screen, int rows) {
    const int h = rows / 2, w = std::min(sheetWidth, screen.width / 2);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(sheetWidth) * (h + 4) * 4, 0x20);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour c = screen.at(x * 2, y * 2);
            std::uint8_t* p = &strip[(static_cast<std::size_t>(y) * sheetWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(channel(c, 16));
            p[1] = static_cast<std::uint8_t>(channel(c, 8));
            p[2] = static_cast<std::uint8_t>(channel(c, 0));
            p[3] = 255;
        }
    for (std::size_t i = 3; i < strip.size(); i += 4) strip[i] = 255;
    sheet.insert(sheet.end(), strip.begin(), strip.end());
    sheetHeight += h + 4;
}

TEST(SkyJoin, BackdropsRunIntoTheMapsTopRowsAtEveryRoomyScreenSize) {
    if (!std::filesystem::exists(std::string(QV_BIN_DIR) + "/Quarnvale.maps")) GTEST_SKIP() << "no archives built";
    const std::string sheetDir = std::string(QV_BUILD_DIR) + "/sky_joins/";
    std::filesystem::create_directories(sheetDir);
    const std::vector<ScreenSize> sizes = roomySizes();
    ASSERT_GE(sizes.size(), 5u);  // the list has five window sizes with room above the map
    for (const ScreenSize& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        replay::ReplayOptions options;
        options.archiveDir = QV_BIN_DIR;
        options.screenWidth = size.width;
        options.screenHeight = size.height;
        replay::ReplayGame run(options);
        ASSERT_TRUE(run.start()) << run.error();
        GameState& game = run.game();
        HeadlessPlatform& platform = run.platform();
        const Layout& L = game.layout;
        const int T = L.tileSize;
        ASSERT_GT(L.offsetY, 0);
        // The backdrop is six tiles tall: a screen whose map starts below it would show a gap.
        ASSERT_LE(L.offsetY, 6 * T);

        const int sheetWidth = size.width / 2;
        std::vector<std::uint8_t> sheet;
        int sheetHeight = 0;
        for (const Scene& scene : scenes()) {
            const MapRecord* map = findMap(game.maps, scene.mapId);
            ASSERT_NE(map, nullptr) << scene.mapId;
            std::vector<std::int64_t> offsets;
            if (scene.level) {
                for (std::int64_t x = 0; x > L.minOffsetX; x -= size.width) offsets.push_back(x);
                offsets.push_back(L.minOffsetX);
            } else {
                offsets.push_back(L.menuOffsetX);
            }
            bool sheeted = false;
            int skyColumns = 0;
            bool roofed = true;
            for (std::int64_t offsetX : offsets) {
                setMapOffsetX(game.renderer, offsetX);
                setMapOffsetY(game.renderer, L.offsetY);
                platform.drawSprite(scene.backdrop, 0, 0);
                drawMap(game.renderer, game.maps, platform, scene.mapId);
                const Surface& screen = platform.screenSurface();
                const JoinResult r = checkJoin(screen, game.maps, scene.mapId, offsetX, L.offsetY, T);
                skyColumns += r.skyColumns;
                roofed = roofed && r.roofed;
                EXPECT_EQ(r.seamColumns, 0) << scene.mapId << " at " << offsetX << ": a seam from x " << r.firstSeam;
                EXPECT_EQ(r.horizonRow, -1) << scene.mapId << " at " << offsetX << ": a second horizon at row "
                                            << r.horizonRow << " of " << L.offsetY << " above the map";
                if (!sheeted) addToSheet(sheet, sheetHeight, sheetWidth, screen, static_cast<int>(L.offsetY) + 2 * T);
                sheeted = true;
            }
            // Only a map roofed all along (a factory hall) may leave no sky cell under the strip: a
            // top row of back walls or empty cells would show the strip ending in mid-air.
            if (!roofed) EXPECT_GT(skyColumns, 0) << scene.mapId << ": no sky along the top row";
        }
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encodePng(sheet.data(), sheetWidth, sheetHeight, png));
        std::ofstream(sheetDir + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

}  // namespace
