// The tileset sources: the shipped list paints, keeps the numbers the game relies on, and a bad
// list is refused with its line named.
#include <gtest/gtest.h>

#include <map>

#include "palette.h"
#include "tile_painter.h"
#include "tile_sources.h"

namespace {

using namespace qv;

art::Palette shippedPalette() {
    const std::string path = std::string(QV_SOURCE_DIR) + "/content/palette.txt";
    return art::parsePalette(art::readTextFile(path), path);
}

TEST(Tileset, TheShippedTilesPaintAsStripsAndKeepTheItemNumbers) {
    art::Palette palette = shippedPalette();
    const std::string path = std::string(QV_SOURCE_DIR) + "/content/tiles/tiles.txt";
    std::vector<tilegen::TileSpec> tiles = tilegen::parseTileSources(art::readTextFile(path), path, palette);
    std::map<int, const tilegen::TileSpec*> byNumber;
    for (const auto& t : tiles) {
        byNumber[t.number] = &t;
        art::Canvas c = tilegen::paintTile(t, palette);
        EXPECT_EQ(c.width, 24 * t.frames) << t.number;
        EXPECT_EQ(c.height, 24) << t.number;
        // The same tile line always gives the same pixels (the archive's bytes depend on it).
        EXPECT_EQ(c.pixels, tilegen::paintTile(t, palette).pixels) << t.number;
    }
    // Items are drawn blended over the map and never block the player.
    for (int item : {28, 60, 138, 143, 167, 215}) {
        ASSERT_TRUE(byNumber.count(item)) << item;
        EXPECT_FALSE(byNumber[item]->solid) << item;
        EXPECT_TRUE(byNumber[item]->blended) << item;
    }
    EXPECT_EQ(byNumber[143]->frames, 4);
    // The ground a player stands on is solid; the sky behind is neither solid nor see-through.
    EXPECT_TRUE(byNumber[2]->solid);
    for (int sky = 186; sky <= 190; ++sky) {
        ASSERT_TRUE(byNumber.count(sky));
        EXPECT_FALSE(byNumber[sky]->solid || byNumber[sky]->blended);
        art::Canvas c = tilegen::paintTile(*byNumber[sky], palette);
        for (art::Colour px : c.pixels) ASSERT_EQ(art::alphaOf(px), 255) << sky;
    }
}

TEST(Tileset, BadSourcesNameTheirLine) {
    art::Palette palette = shippedPalette();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tile 5 g coin b 4 6\ntile 5 g key b 1 0\n", "t.txt:2: tile 5 is given twice"},
        {"theme a 1 top=leaf_dark,leaf_mid fill=a,b,c accent=a,b,c plant=tuft tall=pine\n", "t.txt:1: a ramp has three colours"},
        {"theme a 1 top=x,y,z fill=x,y,z accent=x,y,z plant=tuft tall=pine\n", "t.txt:1: no colour \"x\""},
        {"theme a 1 top=leaf_dark,leaf_mid,leaf_light\n", "the theme has no fill="},
        {"tile 40000 g coin b 4 6\n", "tile number \"40000\" must be from 1 to 32767"},
        {"tile 7 g coin q 4 6\n", "flags are s, b or -"},
        {"tile 7 g coin b 0 6\n", "frame count \"0\" must be from 1 to 16"},
        {"tile 7 g\n", "tile NUMBER GROUP PAINTER"},
        {"tiles 7\n", "a line starts with theme or tile"},
        {"theme a 1 top=leaf_dark,leaf_mid,leaf_light fill=leaf_dark,leaf_mid,leaf_light "
         "accent=leaf_dark,leaf_mid,leaf_light plant=tuft tall=pine\ntile 5 g coin b 1 0\n",
         "t.txt:2: tile 5 is given twice"},
    };
    for (const auto& [text, message] : cases) {
        try {
            tilegen::parseTileSources(text, "t.txt", palette);
            ADD_FAILURE() << text;
        } catch (const art::ArtError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    std::vector<tilegen::TileSpec> odd = tilegen::parseTileSources("tile 9 g nothing - 1 0\n", "t.txt", palette);
    EXPECT_THROW(tilegen::paintTile(odd[0], palette), art::ArtError);
}

}  // namespace
