// The look of the tileset: back walls that do not read as a grid and stand apart from the ink and
// the creatures drawn over them, and a ground texture of its own for every theme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "picture_fixture.h"
#include "tile_painter.h"
#include "tile_sources.h"

using namespace qv;

namespace {

std::map<int, tilegen::TileSpec> shippedTiles() {
  const std::string path = std::string(QV_SOURCE_DIR) + "/content/tiles/tiles.txt";
  std::map<int, tilegen::TileSpec> out;
  for (tilegen::TileSpec& t : tilegen::parseTileSources(art::readTextFile(path), path, qvtest::gamePalette()))
    out[t.number] = t;
  return out;
}

int distance(art::Colour a, art::Colour b) {
  int d = 0;
  for (int shift : {24, 16, 8}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
  return d;
}

}  // namespace

TEST(BackWalls, JointsAreStaggeredAcrossCoursesAndTileEdges) {
  const auto tiles = shippedTiles();
  for (int number : {181, 182}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(tiles.count(number));
    const art::Canvas c = tilegen::paintTile(tiles.at(number), qvtest::gamePalette());
    const art::Colour mortar = tiles.at(number).accent[0];
    // A column is a joint of a course when the whole course is mortar there. Walls are tiled in
    // both directions, so the course under the last one is the first one of the tile below, and
    // column 0 of one tile sits next to column 23 of the one before.
    std::vector<std::set<int>> joints;
    for (int top = 0; top < 24; top += 6) {
      std::set<int> columns;
      for (int x = 0; x < 24; ++x) {
        bool all = true;
        for (int y = top + 1; y < top + 6; ++y) all = all && art::pixelAt(c, x, y) == mortar;
        if (all) columns.insert(x);
      }
      EXPECT_FALSE(columns.empty()) << "course at row " << top << " has no joint";
      joints.push_back(columns);
    }
    for (std::size_t k = 0; k < joints.size(); ++k)
      for (int x : joints[k]) {
        EXPECT_FALSE(joints[(k + 1) % joints.size()].count(x)) << "column " << x << " runs through two courses";
        EXPECT_FALSE(joints[(k + 1) % joints.size()].count((x + 1) % 24)) << "joints next to each other at " << x;
      }
  }
}

TEST(BackWalls, StayClearOfTheOutlineAndTheCreaturesColours) {
  const auto tiles = shippedTiles();
  const art::Palette& palette = qvtest::gamePalette();
  // The ink every sprite is outlined in, and the body colours of the creatures that fly or walk in
  // front of a wall: bat, big bug, red bug, small bug.
  const char* const against[] = {"outline", "shade", "violet_dark", "violet_mid", "earth_dark", "earth_mid", "red_dark", "red_mid", "gem_dark", "gem_mid"};
  for (int number : {181, 182}) {
    const art::Canvas c = tilegen::paintTile(tiles.at(number), palette);
    for (const char* name : against) {
      const art::Colour other = art::lookupColour(palette, name, "");
      int nearest = 3 * 255;
      for (art::Colour p : c.pixels) nearest = std::min(nearest, distance(p, other));
      EXPECT_GE(nearest, 60) << "tile " << number << " comes close to " << name;
    }
  }
}

TEST(GroundFill, EveryThemeHasATextureOfItsOwnOrColoursOfItsOwn) {
  // The fill tile of each theme as a pattern of ramp steps (0 dark, 1 mid, 2 light): two themes
  // whose patterns match are the same texture recoloured. The six grounds each have a texture of
  // their own; a level's variant of a ground (the garden, the orchard) may borrow another's
  // texture, but never with the same fill colours.
  const auto tiles = shippedTiles();
  std::map<std::vector<int>, std::vector<std::string>> seen;
  std::map<std::vector<int>, std::vector<std::vector<art::Colour>>> fills;
  int themes = 0;
  for (const auto& [number, spec] : tiles) {
    if (spec.painter != "ground-fill") continue;
    ++themes;
    const art::Canvas c = tilegen::paintTile(spec, qvtest::gamePalette());
    std::vector<int> pattern;
    for (art::Colour p : c.pixels) pattern.push_back(p == spec.fill[0] ? 0 : p == spec.fill[1] ? 1 : p == spec.fill[2] ? 2 : 3);
    const std::vector<art::Colour> fill(spec.fill.begin(), spec.fill.end());
    for (const auto& other : fills[pattern]) EXPECT_NE(other, fill) << spec.group << " repeats another theme's ground";
    fills[pattern].push_back(fill);
    seen[pattern].push_back(spec.group);
  }
  EXPECT_GE(static_cast<int>(seen.size()), 6) << "textures of their own";
  EXPECT_GE(themes, 6);
}
