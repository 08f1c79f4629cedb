// Drawing a map: positions and rounding, draw order, the collision list and its window, the hit
// test, tile animation and the cell under a screen position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "map_fixtures.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"

namespace {

using namespace qv;
using qvtest::DrawCall;

TEST(MapRounding, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {2.5, 2},   {3.5, 4},   {0.5, 0},  {1.5, 2},   {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
        {1.48, 1},  {2.51, 3},  {-2.51, -3}, {7.0, 7}, {-64.0, -64}, {1e9 + 0.5, 1000000000},
        {1e30, INT64_MAX}, {-1e30, INT64_MIN}, {std::nan(""), 0}};
    for (const auto& [v, want] : cases) EXPECT_EQ(roundHalfEven(v), want) << v;
}

// Carries a test from an archive specification to a renderer that is ready to draw at 64 pixels a
// tile. The log is never opened here, so loading has to work with a closed one. The folder is
// declared first and therefore destroyed last, after everything that was loaded from it.
struct Scene {
    qvtest::TempFolder folder;
    qvtest::RecordingPlatform platform;
    MapStore store;
    MapRenderer renderer;
    RunLog log;

    // The order matters: the archive must exist before it is loaded, and the tile size is set
    // after loading because it zooms the sprites that the load created. The pictures are 24 pixels
    // wide, so without the last step they would be drawn at 24 instead of 64.
    explicit Scene(qvtest::ArchiveSpec spec) {
        qvtest::writeMapArchive(folder.file("Quarnvale.maps"), spec);
        loadMapPack(store, platform, log, folder.file("Quarnvale.maps"));
        platform.openScreen(false, 1920, 1080, "test");
        setTileDrawSize(renderer, store, platform, 64, 1920, 1080);
    }
    // Tests compare draws by sprite handle. An unknown tile name throws from at(), which fails the
    // test at once.
    int sprite(const std::string& tile) const { return store.tiles.at(tile).sprite; }
};

// Builds an archive with the single map "L01" of two layers. Each cell is given as layer, column,
// row and value; the default of 20 x 17 cells leaves room for the columns up to 18 that the
// collision tests use.
qvtest::ArchiveSpec mapWith(std::vector<std::tuple<int, int, int, std::int16_t>> cells,
                            std::vector<MapTileEntry> tiles, int w = 20, int h = 17) {
    MapEntry map = qvtest::emptyMap(w, h, 2);
    for (auto [layer, c, r, v] : cells) qvtest::setCell(map, layer, c, r, v);
    qvtest::ArchiveSpec spec;
    spec.maps = {{"L01", map}};
    spec.tiles = std::move(tiles);
    return spec;
}

// A position is the offset plus the cell index times 64, so cell (0, 5) lands at y 5 * 64 - 8 =
// 312. The cells are listed out of order on purpose, to show that the draw order comes from the
// walk over the map. Values 99 and -3 name no tile in the table and are passed over without
// stopping the draw, which still returns 0.
TEST(MapDrawing, CellsAreDrawnColumnByColumnLayersInnermostAtRoundedPositions) {
    Scene s(mapWith({{0, 3, 2, 1}, {1, 3, 2, 2}, {0, 0, 5, 1}, {1, 4, 0, 2}, {0, 1, 1, 99}, {0, 2, 2, -3}},
                    {qvtest::tileEntry("1"), qvtest::tileEntry("2", false, true)}));
    setMapOffsetX(s.renderer, 0);
    setMapOffsetY(s.renderer, -8);
    ASSERT_EQ(drawMap(s.renderer, s.store, s.platform, "L01"), 0);
    const int a = s.sprite("1"), b = s.sprite("2");
    EXPECT_EQ(s.platform.draws, (std::vector<DrawCall>{
                                    {a, 0, 312, false},     // (0, 5)
                                    {a, 192, 120, false},   // (3, 2), layer 0
                                    {b, 192, 120, true},    // (3, 2), layer 1, blended
                                    {b, 256, -8, true},     // (4, 0)
                                }));
}

// The product of cell index and tile size is rounded, not the size beforehand: column 3 goes to
// 7.5 and so to 8, whereas a size already rounded to 2 would put it at 6.
TEST(MapDrawing, FractionalTileSizesRoundEveryPositionHalvesToEven) {
    Scene s(mapWith({{0, 1, 1, 1}, {0, 3, 3, 1}, {0, 5, 0, 1}}, {qvtest::tileEntry("1")}));
    setTileDrawSize(s.renderer, s.store, s.platform, 2.5, 1920, 1080);
    setMapOffsetX(s.renderer, 0);
    setMapOffsetY(s.renderer, 0);
    drawMap(s.renderer, s.store, s.platform, "L01");
    const int a = s.sprite("1");
    // 2.5 -> 2, 7.5 -> 8, 12.5 -> 12; the sprite is zoomed to round(2.5) = 2.
    EXPECT_EQ(s.platform.draws, (std::vector<DrawCall>{{a, 2, 2, false}, {a, 8, 8, false}, {a, 12, 0, false}}));
    EXPECT_EQ(s.platform.spriteDrawSize(a), (Size{2, 2}));
}

// The return value of -1 tells an unknown map from one that was drawn. The collision list must
// outlast such a call, because the hit test goes on using the list of the last map that was really
// drawn.
TEST(MapDrawing, AnEmptyOrUnknownIdDrawsNothingAndLeavesTheCollisionListAlone) {
    Scene s(mapWith({{0, 1, 1, 1}}, {qvtest::tileEntry("1", true)}));
    // Zero switches collision on and 1 switches it off. It has to be on before the draw, since
    // drawing is what fills the list.
    setCollision(s.renderer, 0);
    drawMap(s.renderer, s.store, s.platform, "L01");
    ASSERT_EQ(s.renderer.collisionList.size(), 1u);
    s.platform.draws.clear();
    EXPECT_EQ(drawMap(s.renderer, s.store, s.platform, ""), -1);
    EXPECT_EQ(drawMap(s.renderer, s.store, s.platform, "L02"), -1);
    EXPECT_TRUE(s.platform.draws.empty());
    EXPECT_EQ(s.renderer.collisionList.size(), 1u);
}

// The comparison takes the drawn top left corner, not the area of the tile. Column 12 covers x 768
// to 831 and so overlaps the window, yet it is left out. Column 14 lies inside but its tile is not
// solid. The expected order is the drawing order, column by column and then downwards.
TEST(MapCollision, OnlySolidTilesStrictlyInsideTheWindowAreListed) {
    // T = 64, offset (0, 0): column 12 is drawn at x 768, column 13 at 832; row 5 at y 320.
    Scene s(mapWith({{0, 12, 5, 1}, {0, 13, 5, 1}, {0, 14, 5, 2}, {0, 17, 5, 1}, {0, 18, 5, 1}, {0, 13, 3, 1},
                     {0, 13, 4, 1}, {0, 13, 10, 1}, {0, 13, 11, 1}, {0, 15, 7, 1}},
                    {qvtest::tileEntry("1", true), qvtest::tileEntry("2", false)}));
    setCollision(s.renderer, 0);
    // A player at (964, 500): the window reaches three tiles each way.
    setCollisionWindowEdge(s.renderer, 0, 308);
    setCollisionWindowEdge(s.renderer, 1, 692);
    setCollisionWindowEdge(s.renderer, 2, 772);
    setCollisionWindowEdge(s.renderer, 3, 1156);
    setCollisionWindowEdge(s.renderer, 7, -1);  // ignored
    drawMap(s.renderer, s.store, s.platform, "L01");
    std::vector<std::pair<std::int64_t, std::int64_t>> listed;
    for (const CollisionEntry& e : s.renderer.collisionList) listed.emplace_back(e.x, e.y);
    // x 768 is not above 772 but 1152 is below 1156; y 256 is not above 308, 640 is below 692 and 704 is not.
    using Places = std::vector<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(listed, (Places{{832, 320}, {832, 640}, {960, 448}, {1088, 320}, {1152, 320}}));
}

// Each of the first four tiles touches one edge exactly, for example column 13 at 13 * 64 = 832,
// which equals the left edge. A comparison that let equality through would list five tiles instead
// of one.
TEST(MapCollision, ATileDrawnExactlyOnAnEdgeOfTheWindowIsLeftOut) {
    // Drawn at (832, 448), (1152, 448), (960, 320), (960, 640) and, inside, (960, 448).
    Scene s(mapWith({{0, 13, 7, 1}, {0, 18, 7, 1}, {0, 15, 5, 1}, {0, 15, 10, 1}, {0, 15, 7, 1}},
                    {qvtest::tileEntry("1", true)}));
    setCollision(s.renderer, 0);
    setCollisionWindowEdge(s.renderer, 0, 320);
    setCollisionWindowEdge(s.renderer, 1, 640);
    setCollisionWindowEdge(s.renderer, 2, 832);
    setCollisionWindowEdge(s.renderer, 3, 1152);
    drawMap(s.renderer, s.store, s.platform, "L01");
    ASSERT_EQ(s.renderer.collisionList.size(), 1u);
    EXPECT_EQ(s.renderer.collisionList[0].x, 960);
    EXPECT_EQ(s.renderer.collisionList[0].y, 448);
}

// The edges are rounded after the tile size is added to the screen size, again with halves to
// even, so -48.5 becomes -48. Setting the tile size also resets the window, so edges of one's own
// have to be set after it.
TEST(MapCollision, TheWindowStartsOneTileBeyondEachScreenEdge) {
    Scene s(mapWith({}, {}));
    setTileDrawSize(s.renderer, s.store, s.platform, 48.5, 1366, 768);
    EXPECT_EQ(s.renderer.windowLeft, -48);
    EXPECT_EQ(s.renderer.windowTop, -48);
    EXPECT_EQ(s.renderer.windowRight, 1414);   // 1414.5 -> 1414
    EXPECT_EQ(s.renderer.windowBottom, 816);   // 816.5 -> 816
}

// The three tiles are drawn at x 128, 192 and 256. The sprite at 200 reaches to 263 and overlaps
// the last two, so a walk that did not stop at the first hit would record a third question.
TEST(MapCollision, HitTestWalksTheListInDrawingOrderAndStopsAtTheFirstHit) {
    Scene s(mapWith({{0, 2, 2, 1}, {0, 3, 2, 1}, {0, 4, 2, 1}}, {qvtest::tileEntry("1", true)}));
    // This sprite is created without a picture and so has no mask, while the next one is loaded
    // from a picture and gets one. Both are 64 pixels square, so the mask is what makes their
    // answers differ at the same place.
    s.platform.createSprite(7, 64, 64, false);
    ASSERT_TRUE(s.platform.loadSprite(8, qvtest::tilePng(64, 64).data(), qvtest::tilePng(64, 64).size(), true, true));
    setCollision(s.renderer, 0);
    drawMap(s.renderer, s.store, s.platform, "L01");
    ASSERT_EQ(s.renderer.collisionList.size(), 3u);
    // Overlapping the second and third tiles: asked first of the first, found at the second.
    EXPECT_TRUE(hitTest(s.renderer, s.platform, 8, 200, 128));
    ASSERT_EQ(s.platform.collides.size(), 2u);
    EXPECT_EQ(s.platform.collides[0].xb, 128);
    EXPECT_EQ(s.platform.collides[1].xb, 192);
    // The recorded questions add up over calls. They are cleared so that the three counted next
    // belong to the miss alone, which has to ask about the whole list.
    s.platform.collides.clear();
    EXPECT_FALSE(hitTest(s.renderer, s.platform, 8, 500, 128));
    EXPECT_EQ(s.platform.collides.size(), 3u);
    // A sprite without a mask never collides.
    EXPECT_FALSE(hitTest(s.renderer, s.platform, 7, 200, 128));
}

// The list belongs to a draw, not to the switch. Switching off empties it at once, a draw while it
// is off leaves it empty, and switching on again finds nothing until another draw has filled it.
TEST(MapCollision, SwitchingCollisionOffEmptiesTheListUntilTheNextDraw) {
    Scene s(mapWith({{0, 2, 2, 1}}, {qvtest::tileEntry("1", true)}));
    ASSERT_TRUE(s.platform.loadSprite(8, qvtest::tilePng(64, 64).data(), qvtest::tilePng(64, 64).size(), true, true));
    EXPECT_FALSE(hitTest(s.renderer, s.platform, 8, 128, 128));  // off at the start
    setCollision(s.renderer, 0);
    drawMap(s.renderer, s.store, s.platform, "L01");
    EXPECT_TRUE(hitTest(s.renderer, s.platform, 8, 128, 128));
    setCollision(s.renderer, 1);
    EXPECT_TRUE(s.renderer.collisionList.empty());
    EXPECT_FALSE(hitTest(s.renderer, s.platform, 8, 128, 128));
    drawMap(s.renderer, s.store, s.platform, "L01");
    EXPECT_TRUE(s.renderer.collisionList.empty());
    setCollision(s.renderer, 2);  // anything but 1 switches it on
    EXPECT_FALSE(hitTest(s.renderer, s.platform, 8, 128, 128));
    drawMap(s.renderer, s.store, s.platform, "L01");
    EXPECT_TRUE(hitTest(s.renderer, s.platform, 8, 128, 128));
}

// The missing picture is no error for the draw, which still returns 0. The tile is solid, yet it
// stays off the collision list because there is no sprite to test against.
TEST(MapCollision, ATileWithoutAPictureIsNeitherDrawnNorListed) {
    qvtest::ArchiveSpec spec = mapWith({{0, 2, 2, 1}}, {qvtest::tileEntry("1", true)});
    spec.missingPictures = {"1"};
    Scene s(spec);
    setCollision(s.renderer, 0);
    EXPECT_EQ(drawMap(s.renderer, s.store, s.platform, "L01"), 0);
    EXPECT_TRUE(s.platform.draws.empty());
    EXPECT_TRUE(s.renderer.collisionList.empty());
}

// Frame 0 is the state before the first step and is not returned to: after frame 3 comes frame 1.
// With a delay of 2, two draws pass and the third steps, so the changes fall on draws 3, 6, 9 and
// 12.
TEST(MapAnimation, ThreeFramesWithDelayTwoStepOnEveryThirdDraw) {
    Scene s(mapWith({}, {qvtest::tileEntry("5", false, true, 3, 2), qvtest::tileEntry("6", false, true, 1, 0),
                         qvtest::tileEntry("7")}));
    const int sprite = s.sprite("5");
    std::vector<int> frames;
    for (int draw = 1; draw <= 12; ++draw) {
        drawMap(s.renderer, s.store, s.platform, "L01");
        frames.push_back(s.store.tiles.at("5").currentFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1}));
    // Load clipped the first strip; each step clips the strip of its frame, zoomed again to T.
    EXPECT_EQ(s.platform.clips[sprite], (std::vector<Rect>{{0, 0, 24, 24}, {0, 0, 24, 24}, {24, 0, 24, 24},
                                                           {48, 0, 24, 24}, {0, 0, 24, 24}}));
    // Clipping brings the sprite back to the size of one frame, 24 x 24. Without a new zoom after
    // each step, an animated tile would shrink on the screen.
    EXPECT_EQ(s.platform.spriteDrawSize(sprite), (Size{64, 64}));
    // One frame: clipped to its first strip every draw and stays there; no frames: never clipped.
    EXPECT_EQ(s.store.tiles.at("6").currentFrame, 1);
    for (const Rect& r : s.platform.clips[s.sprite("6")]) EXPECT_EQ(r, (Rect{0, 0, 24, 24}));
    EXPECT_TRUE(s.platform.clips[s.sprite("7")].empty());
    EXPECT_EQ(s.store.tiles.at("7").currentFrame, 0);
}

// The step runs over the tile table once a draw, whatever the cells hold. A delay of 0 steps on
// every draw, and an unknown map returns before any stepping.
TEST(MapAnimation, AnimationRunsEvenWhenTheMapHoldsNoneOfTheTiles) {
    Scene s(mapWith({}, {qvtest::tileEntry("5", false, true, 2, 0)}));
    drawMap(s.renderer, s.store, s.platform, "L01");
    EXPECT_EQ(s.store.tiles.at("5").currentFrame, 1);
    drawMap(s.renderer, s.store, s.platform, "nope");  // nothing drawn, nothing stepped
    EXPECT_EQ(s.store.tiles.at("5").currentFrame, 1);
    drawMap(s.renderer, s.store, s.platform, "L01");
    EXPECT_EQ(s.store.tiles.at("5").currentFrame, 2);
}

// A map that the index lists but the archive lacks still has a record, so drawing it returns 0 and
// not -1. That record has no tile size of its own, and the width of an animation strip has to come
// from the project values; a width of 0 would give an empty clip.
TEST(MapAnimation, AMapWithoutItsEntryStepsTheTilesWithTheProjectTileSize) {
    qvtest::ArchiveSpec spec = mapWith({}, {qvtest::tileEntry("5", false, true, 2, 0)});
    MapIndex index;
    index.project.tileWidth = index.project.tileHeight = 24;
    index.mapIds = {"L01", "GONE"};
    index.tiles = spec.tiles;
    // Extra entries replace those the fixture would write under the same name, so this index is
    // the one that gets loaded.
    spec.extra["index"] = writeMapIndex(index);  // "MAPS/GONE" is not in the archive
    Scene s(spec);
    ASSERT_EQ(drawMap(s.renderer, s.store, s.platform, "GONE"), 0);
    EXPECT_EQ(s.platform.clips[s.sprite("5")].back(), (Rect{0, 0, 24, 24}));
    EXPECT_EQ(s.platform.spriteDrawSize(s.sprite("5")), (Size{64, 64}));
}

// The offset is subtracted before the division, so row 88 with offset -8 is 96 / 64. The result is
// the nearest corner and not the cell that holds the point: x 96 lies inside column 1, which
// covers 64 to 127, but gives 2. Callers must not take it for a plain division rounded down.
TEST(MapCells, ColumnAndRowAreTheNearestCornerRoundedHalvesToEven) {
    Scene s(mapWith({}, {}));
    setMapOffsetX(s.renderer, 0);
    setMapOffsetY(s.renderer, -8);
    EXPECT_EQ(columnAt(s.renderer, 95), 1);
    EXPECT_EQ(columnAt(s.renderer, 96), 2);
    EXPECT_EQ(columnAt(s.renderer, 160), 2);
    EXPECT_EQ(columnAt(s.renderer, 224), 4);
    EXPECT_EQ(rowAt(s.renderer, 24), 0);
    EXPECT_EQ(rowAt(s.renderer, 88), 2);   // 96 / 64 = 1.5 -> 2
    setMapOffsetX(s.renderer, -10816);
    EXPECT_EQ(columnAt(s.renderer, 964), 184);  // 11780 / 64 = 184.06
}

}  // namespace
