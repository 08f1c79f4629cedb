// The map compiler: what it takes from Tiled files, and the message for each thing it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "levels/map_store.h"
#include "map_compiler.h"
#include "map_fixtures.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"
#include "tiled_map.h"

namespace {

using namespace qv;
using namespace qv::mapc;

// Tile ids in the file count from 0 and the tile numbers of the game from 1, so id 27 is tile 28,
// the key, id 137 is tile 138, the exit, and id 166 is tile 167. Tile 2 has no group on purpose,
// which later shows up as an empty group name.
const char* kTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="t" tilewidth="24" tileheight="24" tilecount="8" columns="4">
 <image source="t.png" width="96" height="48"/>
 <tile id="0"><properties><property name="solid" type="bool" value="true"/><property name="group" value="ground"/></properties></tile>
 <tile id="1"><properties><property name="blended" type="bool" value="true"/><property name="frames" type="int" value="4"/><property name="delay" type="int" value="6"/></properties></tile>
 <tile id="27"><properties><property name="group" value="items"/></properties></tile>
 <tile id="137"><properties><property name="group" value="items"/></properties></tile>
 <tile id="166"><properties><property name="group" value="items"/><property name="text" value="diamond"/></properties></tile>
</tileset>
)";

// A folder of map sources that starts with the tileset the maps refer to. Maps name it without a
// path, so it has to lie beside them.
struct Sources {
    qvtest::TempFolder folder;
    Sources() { write("t.tsx", kTileset); }
    // The stream is a temporary and is closed at the end of the statement, so the file is complete
    // before anyone reads it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder.file(name), std::ios::binary) << text;
    }
    // The file name matters and not just the text: the id of the map is taken from it, so
    // "L01.tmx" gives "L01".
    TiledMap read(const std::string& name, const std::string& text) const {
        write(name, text);
        return readTiledMap(folder.file(name));
    }
};

// A small valid map in parts that a test can change one by one. The size is separate from the
// layers, so a test can make the two disagree. With no layers added the map is refused, so each
// valid case has to add at least one.
struct MapText {
    int w = 4, h = 2;
    std::string head = R"(orientation="orthogonal" infinite="0")";
    std::string tilesets = R"(<tileset firstgid="1" source="t.tsx"/>)";
    std::vector<std::string> layers;
    std::string objects;
    std::string extra;

    // The extra text goes in last and unchanged, straight before the closing tag. This lets a test
    // add elements of other kinds or break the XML.
    std::string text() const {
        std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" " + head + " width=\"" +
                        std::to_string(w) + "\" height=\"" + std::to_string(h) +
                        "\" tilewidth=\"24\" tileheight=\"24\">\n"
                        " <properties><property name=\"name\" value=\"Test map\"/></properties>\n " +
                        tilesets + "\n";
        for (const std::string& l : layers) t += l + "\n";
        // Without creatures the object layer is left out altogether.
        if (!objects.empty()) t += " <objectgroup id=\"9\" name=\"Creatures\">" + objects + "</objectgroup>\n";
        return t + extra + "</map>\n";
    }
};

// The cells are given row by row, as Tiled writes them. The encoding is only a label here and the
// data is not converted, which is enough to test that another format is refused.
std::string csvLayer(const std::string& name, int w, int h, const std::string& data, const std::string& encoding = "csv") {
    return " <layer id=\"1\" name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><data encoding=\"" + encoding + "\">" + data + "</data></layer>";
}

// Positions are in pixels, and the points of the path are relative to the object, so "0,0 48,0"
// means two tiles to the right of where it stands. An empty direction leaves the property out, and
// the compiler then derives it from the path; empty points give a creature without a path.
std::string creature(const std::string& kind, double x, double y, const std::string& points,
                     const std::string& direction = "") {
    std::string props = direction.empty() ? ""
                                          : "<properties><property name=\"direction\" value=\"" + direction +
                                                "\"/></properties>";
    return "<object id=\"1\" name=\"c\" type=\"" + kind + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\">" + props + (points.empty() ? "" : "<polyline points=\"" + points + "\"/>") + "</object>";
}

// The tile number is the gid less the first gid plus 1, so with a first gid of 5 the gid 6 becomes
// 2 and 171 becomes 167. Cells arrive row by row and are stored column by column.
TEST(MapCompiler, ATiledMapBecomesTileNumbersByTileIdWhateverTheFirstGid) {
    Sources s;
    MapText m;
    m.tilesets = R"(<tileset firstgid="5" source="t.tsx"/>)";
    m.layers = {csvLayer("Ground", 4, 2, "5,0,0,6,\n5,5,5,5"), csvLayer("Items", 4, 2, "0,171,0,0,0,0,0,0")};
    m.objects = creature("bat", 12, 12, "0,0 48,0") + creature("fish", 84, 40, "0,0 0,-24");
    TiledMap map = s.read("L01.tmx", m.text());
    EXPECT_EQ(map.id, "L01");
    EXPECT_EQ(map.name, "Test map");
    ASSERT_EQ(map.layers.size(), 2u);
    // Column by column: column 0 is (1, 1), column 3 is (2, 1).
    EXPECT_EQ(map.layers[0].cells, (std::vector<std::int16_t>{1, 1, 0, 1, 0, 1, 2, 1}));
    // With two rows to a column, index 2 is column 1, row 0.
    EXPECT_EQ(map.layers[1].cells[2], 167);
    ASSERT_EQ(map.creatures.size(), 2u);
    // Pixels are divided by 24 and rounded down: the bat starts at 12, which is column 0, and ends
    // at 60, which is column 2. Going right is direction 2.
    const TiledCreature& bat = map.creatures[0];
    EXPECT_EQ(std::tuple(bat.kind, bat.direction, bat.startColumn, bat.startRow, bat.endColumn, bat.endRow),
              std::tuple(2, 2, 0, 0, 2, 0));
    // Drawn bottom to top: the upper end is still the first turning point; upright paths go down.
    const TiledCreature& fish = map.creatures[1];
    EXPECT_EQ(std::tuple(fish.kind, fish.direction, fish.startColumn, fish.startRow, fish.endColumn, fish.endRow),
              std::tuple(5, 4, 3, 0, 3, 1));
}

// Takes maps the whole way from Tiled text through the archive into the store that the game uses.
// That way a disagreement between the writer and the loader shows up here, which separate tests of
// the two would miss.
TEST(MapCompiler, TheArchiveLoadsIntoTheStoreWithTilesCreaturesAndMapOrder) {
    Sources s;
    MapText m;
    m.layers = {csvLayer("Ground", 4, 2, "1,0,0,2,1,1,1,1")};
    // The object at (30, 30) is in cell (1, 1) and its path ends at x 78, column 3. The direction
    // is given as left, against the order of the points, and has to win over the one the path
    // suggests.
    m.objects = creature("smallbug", 30, 30, "0,0 48,0", "left");
    // A level that passes the level rules: ground along the bottom, ten keys and an exit.
    MapText level;
    level.w = 199;
    level.h = 17;
    std::string ground, items;
    for (int r = 0; r < 17; ++r)
        for (int c = 0; c < 199; ++c) {
            // The last cell gets no comma, as one would begin another cell.
            std::string sep = r == 16 && c == 198 ? "" : ",";
            ground += (r == 16 ? "1" : "0") + sep;
            // Ten keys stand in columns 0 to 9 and the exit in column 190, one row above the
            // ground. They are within reach of a walk along flat ground, as the level rules
            // demand.
            items += (r == 15 && c < 10 ? "28" : r == 15 && c == 190 ? "138" : "0") + sep;
        }
    level.layers = {csvLayer("Ground", 199, 17, ground), csvLayer("Items", 199, 17, items)};
    // The maps are given out of order. The archive puts the level first, then "I01", "M" and "GC",
    // and after them a map whose name has no fixed place.
    std::vector<TiledMap> maps = {s.read("M.tmx", m.text()), s.read("L02.tmx", level.text()), s.read("GC.tmx", m.text()),
                                  s.read("I01.tmx", m.text()), s.read("Extra.tmx", m.text())};
    auto picture = [&](const std::string& name, const std::vector<std::uint8_t>& png) {
        std::ofstream(s.folder.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    // A picture is named after the tile number, not after the id in the tileset.
    for (const char* name : {"1.png", "28.png", "138.png", "167.png"}) picture(name, qvtest::tilePng(24, 24));
    // Tile 2 has four frames, so its picture is a strip of 4 * 24 = 96 pixels.
    picture("2.png", qvtest::tilePng(96, 24));
    CompiledArchive archive = compileMaps(maps, s.folder.path());
    EXPECT_EQ(archive.index.mapIds, (std::vector<std::string>{"L02", "I01", "M", "GC", "Extra"}));
    // Groups are listed in the order in which tiles 1, 2 and 28 first mention them. Tile 2 has
    // none and adds the empty name.
    EXPECT_EQ(archive.index.groups, (std::vector<std::string>{"ground", "", "items"}));
    writeArchive(archive, s.folder.file("Quarnvale.maps"));

    qvtest::RecordingPlatform platform;
    MapStore store;
    RunLog log;
    loadMapPack(store, platform, log, s.folder.file("Quarnvale.maps"));
    EXPECT_EQ(getTile(store, "M", 0, 3, 0), 2);
    EXPECT_EQ(getTile(store, "M", 0, 3, 1), 1);
    EXPECT_EQ(mapPropertyText(store, "M", 10), "1");
    // Kind, direction, start column and row, end column and row: a smallbug facing left, from (1,
    // 1) to (3, 1).
    EXPECT_EQ(mapPropertyText(store, "M", 11), "1,1,1,1,3,1");
    // The same tile was written with the id 1 in the tileset, and its four properties have to
    // arrive with it.
    const TileRecord* coin = findTile(store, "2");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(std::tuple(coin->solid, coin->blended, coin->frameCount, coin->frameDelay),
              std::tuple(std::int8_t{0}, std::int8_t{1}, std::int8_t{4}, std::int64_t{6}));
    EXPECT_EQ(findTile(store, "167")->text, "diamond");
    EXPECT_EQ(findTile(store, "1")->solid, 1);

    // The dump reads the written archive again, so it shows what the game will load. An empty cell
    // is printed as a dot, and a map that the archive lacks is an error, not an empty dump.
    std::string dump = dumpMap(s.folder.file("Quarnvale.maps"), "M");
    EXPECT_NE(dump.find("map M \"Test map\": 4 x 2 tiles"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  0:   1   .   .   2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("0: smallbug direction 1 from (1, 1) to (3, 1)"), std::string::npos) << dump;
    EXPECT_THROW(dumpMap(s.folder.file("Quarnvale.maps"), "L09"), MapcError);
}

// The record gets the id of the map as its name, which is how a map finds its background. The
// images keep the order of the layers, far before near, because that is the order in which they
// lie over each other.
TEST(MapCompiler, ImageLayersBecomeTheMapsBackgroundRecord) {
    Sources s;
    MapText m;
    m.layers = {csvLayer("Ground", 4, 2, "1,1,1,1,1,1,1,1")};
    m.extra = R"( <imagelayer id="5" name="far"><image source="far.png"/></imagelayer>
 <imagelayer id="6" name="near"><image source="pics/near.png"/></imagelayer>
)";
    // Opening a file for writing does not create its folder, so it has to be there first.
    std::filesystem::create_directories(s.folder.file("pics"));
    for (const char* name : {"1.png", "2.png", "28.png", "138.png", "167.png", "far.png", "pics/near.png"}) {
        std::vector<std::uint8_t> png = qvtest::tilePng(24, 24);
        std::ofstream(s.folder.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    std::vector<TiledMap> maps = {s.read("M.tmx", m.text())};
    CompiledArchive archive = compileMaps(maps, s.folder.path());
    ASSERT_EQ(archive.index.backgrounds.size(), 1u);
    EXPECT_EQ(archive.index.backgrounds[0].name, "M");
    ASSERT_EQ(archive.index.backgrounds[0].images.size(), 2u);
    // The image takes the name of its layer and not the path of its file, so moving the picture to
    // another folder does not change the name of its entry.
    EXPECT_EQ(archive.index.backgrounds[0].images[1].name, "near");
    EXPECT_EQ(archive.entries.count("BACKGROUNDS/M - far"), 1u);
    EXPECT_EQ(archive.entries.count("BACKGROUNDS/M - near"), 1u);
}

// Each case starts from a map that is accepted and damages one thing, so the refusal can have only
// that cause. The message is checked as well, because a map refused for the wrong reason would
// send its author to the wrong place.
TEST(MapCompiler, BadMapsAreRefusedWithTheFileLayerAndCellNamed) {
    struct Bad {
        const char* what;
        MapText map;
        const char* message;
    };
    // Gives the changes a sound map of one full layer. The changed map is returned by value, so no
    // case sees the damage of another.
    auto with = [](auto change) {
        MapText m;
        m.layers = {csvLayer("Ground", 4, 2, "1,1,1,1,1,1,1,1")};
        change(m);
        return m;
    };
    // Gid 9 is the sixth number, so it lies in column 1 of row 1. 2147483649 is 2^31 + 1, tile 1
    // with the flip mark of Tiled in its top bit. The path of 200 starts at 12 and ends at 212 /
    // 24, column 8, while 1e80 has to stop at the largest int instead of overflowing. The height
    // of -3 must round down to row -1; cutting off the fraction would give row 0 and accept it.
    // The size is judged before the cells are counted, as a width of 202 no longer fits the layer
    // either.
    std::vector<Bad> cases = {
        {"unknown tile", with([](MapText& m) { m.layers[0] = csvLayer("Ground", 4, 2, "1,1,1,1,1,9,1,1"); }),
         "bad.tmx: layer \"Ground\", cell (1, 1): unknown tile (gid 9)"},
        {"flipped tile", with([](MapText& m) { m.layers[0] = csvLayer("Ground", 4, 2, "2147483649,1,1,1,1,1,1,1"); }),
         "cell (0, 0): flipped or rotated tiles are not supported"},
        {"three layers", with([](MapText& m) { m.layers = {m.layers[0], m.layers[0], csvLayer("Third", 4, 2, "0,0,0,0,0,0,0,0")}; }),
         "layer \"Third\": the game takes at most 2 tile layers"},
        {"too wide", with([](MapText& m) { m.w = 202; }), "the map is 202 x 2 tiles; the game takes at most 201 x 19"},
        {"too tall", with([](MapText& m) { m.h = 20; }), "the map is 4 x 20 tiles"},
        {"base64 layer", with([](MapText& m) { m.layers[0] = csvLayer("Ground", 4, 2, "AAAA", "base64"); }),
         "layer \"Ground\": the layer format must be CSV"},
        {"infinite", with([](MapText& m) { m.head = R"(orientation="orthogonal" infinite="1")"; }), "must not be infinite"},
        {"isometric", with([](MapText& m) { m.head = R"(orientation="isometric")"; }), "the map must be orthogonal"},
        {"short layer", with([](MapText& m) { m.layers[0] = csvLayer("Ground", 4, 2, "1,1,1"); }),
         "layer \"Ground\": 3 cells where the map has 8"},
        {"not a number", with([](MapText& m) { m.layers[0] = csvLayer("Ground", 4, 2, "1,x,1,1,1,1,1,1"); }),
         "cell 1 \"x\" is not a tile"},
        {"bad kind", with([](MapText& m) { m.objects = creature("dragon", 12, 12, "0,0 24,0"); }),
         "object layer \"Creatures\", object c: unknown creature kind \"dragon\""},
        {"path off the map", with([](MapText& m) { m.objects = creature("bat", 12, 12, "0,0 200,0"); }),
         "object c: path leaves the map at cell (8, 0)"},
        {"path far off the map", with([](MapText& m) { m.objects = creature("bat", 12, 12, "0,0 1e80,0"); }),
         "path leaves the map at cell (2147483647, 0)"},
        {"path above the map", with([](MapText& m) { m.objects = creature("fish", 12, -3, ""); }),
         "path leaves the map at cell (0, -1)"},
        {"slanted path", with([](MapText& m) { m.objects = creature("bat", 12, 12, "0,0 24,24"); }),
         "the path must be level or upright"},
        {"direction against the path", with([](MapText& m) { m.objects = creature("bat", 12, 12, "0,0 24,0", "up"); }),
         "direction up does not follow the path"},
        {"unknown direction", with([](MapText& m) { m.objects = creature("bat", 12, 12, "0,0 24,0", "sideways"); }),
         "direction \"sideways\" is not left, right, up or down"},
        {"two tilesets", with([](MapText& m) { m.tilesets += R"(<tileset firstgid="300" source="t.tsx"/>)"; }),
         "exactly one tileset"},
        {"missing tileset", with([](MapText& m) { m.tilesets = R"(<tileset firstgid="1" source="gone.tsx"/>)"; }),
         "gone.tsx: cannot be read"},
        {"layer group", with([](MapText& m) { m.extra = R"(<group id="4" name="Deco"></group>)"; }),
         "layer group \"Deco\": groups are not supported"},
        {"no tile layer", with([](MapText& m) { m.layers.clear(); }), "the map has no tile layer"},
        {"broken XML", with([](MapText& m) { m.extra = "<layer"; }), "bad.tmx: line "},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no file from an earlier one can be read by mistake.
        Sources s;
        try {
            s.read("bad.tmx", c.map.text());
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const MapcError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// One creature takes 17 characters here, so thirty take 30 * 17 + 29 = 539, just more than a text
// of 512 holds. Seventy take 1259, more than both texts together, and must be refused rather than
// cut short.
TEST(MapCompiler, TheCreatureListIsSplitAtACommaIntoTwoTextsAndMustFit) {
    std::vector<TiledCreature> some(30, TiledCreature{2, 1, 100, 10, 150, 10});
    std::string first, second;
    creatureListTexts(some, "x.tmx", first, second);
    EXPECT_LE(first.size(), 512u);
    EXPECT_LE(second.size(), 512u);
    // The comma at the split belongs to neither text. Whoever reads the list has to put it back,
    // as the next lines do, or two numbers would run together.
    EXPECT_NE(first.back(), ',');
    std::string joined = first + "," + second;
    std::string expected;
    for (int i = 0; i < 30; ++i) expected += std::string(i ? "," : "") + "2,1,100,10,150,10";
    EXPECT_EQ(joined, expected);
    std::vector<TiledCreature> many(70, TiledCreature{2, 1, 100, 10, 150, 10});
    EXPECT_THROW(creatureListTexts(many, "x.tmx", first, second), MapcError);
}

// The rules are checked on maps built directly in memory, without files. Each bad map misses one
// rule by the smallest step: one column, one key or the exit.
TEST(MapCompiler, ALevelNeedsItsSizeTenKeysAndAnExit) {
    // Flat ground on row 16; the player stands on row 15, where the keys and the exit are.
    auto level = [](int w, int keys, bool exit) {
        TiledMap m;
        m.id = "L04";
        m.file = "L04.tmx";
        m.width = w;
        m.height = 17;
        m.tileset.tiles[1] = TiledTile{1, "ground", "", true};
        m.layers.resize(2);
        m.layers[1].name = "Items";
        for (TiledLayer& l : m.layers) l.cells.assign(static_cast<std::size_t>(w) * 17, 0);
        for (int c = 0; c < w; ++c) m.layers[0].cells[static_cast<std::size_t>(c * 17 + 16)] = 1;
        for (int k = 0; k < keys; ++k) m.layers[1].cells[static_cast<std::size_t>((k + 4) * 17 + 15)] = 28;
        if (exit) m.layers[1].cells[static_cast<std::size_t>(190 * 17 + 15)] = 138;
        return m;
    };
    // The map that just passes comes first. Without it, the refusals below could be due to a fault
    // common to all of them.
    EXPECT_NO_THROW(checkLevelRules(level(199, 10, true)));
    // With 198 columns the keys and the exit are still inside, so the size is the only thing wrong
    // in the first map.
    const std::vector<std::pair<TiledMap, std::string>> bad = {
        {level(198, 10, true), "a level is 199 x 17 tiles, not 198 x 17"},
        {level(199, 9, true), "layer \"Items\" holds 9 keys (tile 28); a level needs ten"},
        {level(199, 10, false), "has no exit (tile 138)"},
    };
    for (const auto& [map, message] : bad) {
        try {
            checkLevelRules(map);
            ADD_FAILURE() << message;
        } catch (const MapcError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // The same rules would refuse this map for its size, its keys and its exit. It passes because
    // its id is not that of a level.
    TiledMap menu = level(42, 0, false);
    menu.id = "M";
    EXPECT_NO_THROW(checkLevelRules(menu));
}

// The check follows where the player can walk and jump from the start. Here all levels have the
// right size, ten keys and an exit, so a refusal can only be about reach.
TEST(MapCompiler, EveryKeyAndAnExitMustBeWithinReachOfTheStart) {
    // Flat ground on row 16, keys in columns 10 to 19 and the exit in column 190, all on row 15.
    // Tile 1 is solid and tile 2 is not, so one can build obstacles and the other decoration.
    auto level = [] {
        TiledMap m;
        m.id = "L01";
        m.file = "L01.tmx";
        m.width = 199;
        m.height = 17;
        m.tileset.tiles[1] = TiledTile{1, "ground", "", true};
        m.tileset.tiles[2] = TiledTile{2, "scenery", "", false};
        m.layers.resize(2);
        m.layers[1].name = "Items";
        for (TiledLayer& l : m.layers) l.cells.assign(199 * 17, 0);
        for (int c = 0; c < 199; ++c) m.layers[0].cells[static_cast<std::size_t>(c * 17 + 16)] = 1;
        for (int k = 0; k < 10; ++k) m.layers[1].cells[static_cast<std::size_t>((10 + k) * 17 + 15)] = 28;
        m.layers[1].cells[190 * 17 + 15] = 138;
        return m;
    };
    // Takes column before row, like the store. Writing 0 clears a cell.
    auto set = [](TiledMap& m, int layer, int c, int r, int v) {
        m.layers[static_cast<std::size_t>(layer)].cells[static_cast<std::size_t>(c * 17 + r)] = static_cast<std::int16_t>(v);
    };
    // Gives the message of the refusal, or an empty text if the level passes, so both outcomes can
    // be checked in one line.
    auto refusal = [](const TiledMap& m) {
        try {
            checkLevelRules(m);
        } catch (const MapcError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    {
        // The player stands on row 15, so a key on row 12 is three rows up. The key is moved
        // rather than added, which keeps the number at ten.
        TiledMap m = level();
        set(m, 1, 10, 15, 0);
        set(m, 1, 10, 12, 28);  // three rows up: a jump reaches it
        set(m, 0, 30, 15, 2);   // scenery does not block
        EXPECT_EQ(refusal(m), "");
    }
    {
        // Together with the block before, this fixes the height of a jump between three rows and
        // four. Changing how high the player jumps means changing both.
        TiledMap m = level();
        set(m, 1, 10, 15, 0);
        set(m, 1, 10, 11, 28);  // four rows up over flat ground
        EXPECT_NE(refusal(m).find("reaches the key at (10, 11)"), std::string::npos) << refusal(m);
    }
    {
        // The wall fills rows 0 to 15 and stands on the ground, so there is no way over or under
        // it. The keys lie on the near side and stay within reach, which leaves the exit as the
        // one thing to complain about.
        TiledMap m = level();
        for (int r = 0; r < 16; ++r) set(m, 0, 100, r, 1);  // a wall across the whole level
        EXPECT_NE(refusal(m).find("reaches the exit at (190, 15)"), std::string::npos) << refusal(m);
        set(m, 1, 60, 15, 138);  // a second exit before the wall will do
        // The far exit is still cut off. One exit within reach is enough, unlike the keys, all of
        // which must be reachable.
        EXPECT_EQ(refusal(m), "");
    }
    {
        // Standing on the ledge puts the player on row 13, and from there row 10 is three rows up.
        // From the ground it would be five, so the check has to go on from each place it reaches
        // and not just from the ground.
        TiledMap m = level();
        // A ledge two rows up, then a key three rows above that: reached by climbing.
        for (int c = 40; c < 44; ++c) set(m, 0, c, 14, 1);
        set(m, 1, 10, 15, 0);
        set(m, 1, 42, 10, 28);
        EXPECT_EQ(refusal(m), "");
        set(m, 1, 42, 10, 0);
        set(m, 1, 42, 15, 28);  // a key inside solid ground
        set(m, 0, 42, 15, 1);
        // The cells around this one can be reached, but the one that holds the key is solid, so no
        // player can enter it.
        EXPECT_NE(refusal(m).find("reaches the key at (42, 15)"), std::string::npos) << refusal(m);
    }
}

// Three conditions that show only when maps are put together into an archive or turned into its
// fixed fields.
TEST(MapCompiler, MapsMustShareOneTilesetFitTheirTextFieldsAndHavePictures) {
    Sources s;
    // The same content under another file name. The maps are refused all the same, since tilesets
    // are compared by file and not by what they hold.
    s.write("u.tsx", kTileset);
    MapText a;
    a.layers = {csvLayer("Ground", 4, 2, "1,1,1,1,1,1,1,1")};
    MapText b = a;
    b.tilesets = R"(<tileset firstgid="1" source="u.tsx"/>)";
    std::vector<TiledMap> maps = {s.read("A.tmx", a.text()), s.read("B.tmx", b.text())};
    try {
        compileMaps(maps, s.folder.path());
        ADD_FAILURE() << "accepted";
    } catch (const MapcError& e) {
        EXPECT_NE(std::string(e.what()).find("B.tmx: uses tileset"), std::string::npos) << e.what();
    }
    TiledMap named = s.read("A.tmx", a.text());
    // One character more than the field holds. A name of exactly 256 is accepted further down,
    // which fixes the limit from both sides.
    named.name = std::string(257, 'n');
    try {
        mapEntryOf(named);
        ADD_FAILURE() << "accepted";
    } catch (const MapcError& e) {
        EXPECT_NE(std::string(e.what()).find("the map name is longer than 256 characters"), std::string::npos);
    }
    named.name = std::string(256, 'n');
    EXPECT_NO_THROW(mapEntryOf(named));
    // The map is sound and nothing but the folder of pictures is wrong. It has to fail at compile
    // time, as the game would only log a missing picture and leave the tile out.
    std::vector<TiledMap> missing = {s.read("A.tmx", a.text())};
    EXPECT_THROW(compileMaps(missing, s.folder.file("no-pictures")), MapcError);
}

}  // namespace

namespace {

// The status from system() is not the exit code and has to be decoded. A command that was ended by
// a signal gives -1, which matches no expected code, so a crash cannot pass for a refusal.
int run(const std::string& command) {
    int status = std::system((command + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Scripts rely on the codes: 1 means that the input was refused, 2 that the command line was
// wrong.
TEST(MapCompilerCommand, ExitCodesSayWhetherTheArchiveWasBuilt) {
    Sources s;
    // The directory is a macro set by the build, and the program has to be built before this test
    // runs.
    const std::string mapc = std::string(QV_BIN_DIR) + "/quarnvale-mapc";
    MapText bad;
    bad.layers = {csvLayer("Ground", 4, 2, "1,1,1,1,1,9,1,1")};
    s.write("M.tmx", bad.text());
    const std::string out = s.folder.file("out.maps");
    EXPECT_EQ(run(mapc + " build --tiles " + s.folder.path() + " --out " + out + " " + s.folder.file("M.tmx")), 1);
    // After a refusal neither the archive nor its partial file may remain, or a later step could
    // pick up a result that was never finished.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    EXPECT_EQ(run(mapc), 2);
    // Maps and tiles are both absent here. That is an error of usage and must not produce an empty
    // archive.
    EXPECT_EQ(run(mapc + " build --out " + out), 2);
    EXPECT_EQ(run(mapc + " dump " + s.folder.file("M.tmx") + " M"), 1);  // not an archive
}

}  // namespace

namespace {

// Map sources damaged at random (fixed seed) are read or refused with a MapcError; nothing else
// escapes and nothing crashes.
TEST(MapCompiler, RandomlyDamagedSourcesAreReadOrRefusedCleanly) {
    Sources s;
    MapText m;
    m.layers = {csvLayer("Ground", 4, 2, "1,0,0,2,1,1,1,1"), csvLayer("Items", 4, 2, "0,167,0,0,0,0,0,0")};
    m.objects = creature("bat", 12, 12, "0,0 48,0", "right") + creature("fish", 84, 40, "0,0 0,-24");
    const std::string good = m.text();
    // Mostly characters that mean something in XML, in CSV or in numbers, so that the damage
    // reaches the checks behind the XML parser as well.
    const std::string alphabet = "<>/=\"' &;#x0123456789,-.abcdefghijklmnopqrstuvwxyz\n";
    std::uint32_t seed = 777;
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every machine and a
    // failing round can be repeated. The low bits of such a generator repeat after a short time,
    // which is why the lowest eight are dropped.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 500; ++round) {
        std::string text = good;
        // One to four changes a round. Each erases at most eight characters, 32 in all, so the
        // text of several hundred never becomes empty and the remainder by its size stays valid.
        for (int k = 0, n = 1 + static_cast<int>(next() % 4); k < n; ++k) {
            std::size_t at = next() % text.size();
            switch (next() % 3) {
                case 0: text[at] = alphabet[next() % alphabet.size()]; break;
                // Erasing near the end is allowed, as the count is then cut at the end of the
                // text.
                case 1: text.erase(at, 1 + next() % 8); break;
                default: text.insert(at, 1, alphabet[next() % alphabet.size()]); break;
            }
        }
        try {
            // Parses the text without writing it. The path only tells the parser where to look for
            // the tileset, so the file itself need not exist.
            TiledMap map = parseTiledMap(text, s.folder.file("R.tmx"));
            EXPECT_LE(map.layers.size(), 2u);
            // A damaged map that is accepted must still be consistent. Later steps index the cells
            // by column and row without looking at the size of the vector again.
            for (const TiledLayer& l : map.layers) EXPECT_EQ(l.cells.size(), std::size_t(map.width * map.height));
        } catch (const MapcError&) {
            ++refused;
        }
    }
    // Shows that the damage really took effect. If every round had been accepted, the loop would
    // have proved nothing about refusals.
    EXPECT_GT(refused, 0);
}

}  // namespace
