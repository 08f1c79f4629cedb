// Loading the map archive into the store, and the store's cell, property and snapshot operations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/map_store.h"
#include "map_fixtures.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"

namespace {

using namespace qv;
using qvtest::ArchiveSpec;

// A store with an open log in its own temporary folder, for tests that also check what the loader
// reports. The same object can load several archives in turn; the store and the log text then
// carry over from one load to the next.
struct Loaded {
    qvtest::TempFolder folder;
    qvtest::RecordingPlatform platform;
    MapStore store;
    RunLog log;

    // The log has to be open before the first load, because the tests look for the messages of
    // loading in the file.
    Loaded() {
        logOpen(log, folder.file("run.log"), "log");
        logStart(log);
    }
    // The body of a destructor runs before the members are destroyed, so the file is closed before
    // its folder goes. The check is needed because closing a null file pointer is undefined.
    ~Loaded() {
        if (log.logFile) std::fclose(log.logFile);
    }
    void load(const ArchiveSpec& spec) {
        qvtest::writeMapArchive(folder.file("Quarnvale.maps"), spec);
        loadMapPack(store, platform, log, folder.file("Quarnvale.maps"));
    }
    // Reads the file through a second stream while the log still has it open, so this works only
    // for lines that have already been flushed to it.
    std::string logText() const {
        std::ifstream in(folder.file("run.log"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The map is always called "L01", the id the tests ask for. Map and tiles are taken by value and
// moved, so a caller can keep its own copy for a second archive.
ArchiveSpec oneMap(MapEntry map, std::vector<MapTileEntry> tiles = {}) {
    ArchiveSpec spec;
    spec.maps = {{"L01", std::move(map)}};
    spec.tiles = std::move(tiles);
    return spec;
}

// An archive with a valid index that lists nothing is a good archive, unlike the failures in the
// next test.
TEST(MapStoreLoad, AnEmptyIndexLeavesEveryTableEmpty) {
    Loaded t;
    t.load(ArchiveSpec{});
    EXPECT_TRUE(t.store.maps.empty());
    EXPECT_TRUE(t.store.tiles.empty());
    EXPECT_TRUE(t.store.groups.empty());
    EXPECT_TRUE(t.store.backgrounds.empty());
    EXPECT_TRUE(t.store.mapIds.empty());
}

// The three loads fail one stage later each time: no file, a file without an index, and an entry
// called index whose bytes are not one. They share one store and one log, so the checks at the end
// also show that no failure left anything behind.
TEST(MapStoreLoad, AMissingArchiveOrIndexLoadsNothingAndIsLogged) {
    Loaded t;
    loadMapPack(t.store, t.platform, t.log, t.folder.file("absent.maps"));
    // The map entry itself is sound. It still must not be loaded, because maps are found through
    // the ids in the index and not by searching the archive.
    qvtest::writeEntries(t.folder.file("noindex.maps"), {{"MAPS/L01", writeMapEntry(qvtest::emptyMap(2, 2, 1))}});
    loadMapPack(t.store, t.platform, t.log, t.folder.file("noindex.maps"));
    qvtest::writeEntries(t.folder.file("badmagic.maps"), {{"index", std::vector<std::uint8_t>(2333, 'x')}});
    loadMapPack(t.store, t.platform, t.log, t.folder.file("badmagic.maps"));
    EXPECT_TRUE(t.store.maps.empty());
    EXPECT_EQ(getTile(t.store, "L01", 0, 0, 0), -1);
    std::string log = t.logText();
    EXPECT_NE(log.find("Map archive:\t\tFAILED"), std::string::npos);
    EXPECT_NE(log.find("Map index:\t\tMISSING"), std::string::npos);
    EXPECT_NE(log.find("Map index:\t\tNOT AN INDEX"), std::string::npos);
}

// The property numbers are an interface of their own: 4 and 5 are the size in pixels, worked out
// as 199 * 24 = 4776 and 17 * 24 = 408, and are not read from the entry. A number outside the
// table, including a negative one, gives an empty text.
TEST(MapStoreLoad, MapsTilesAndPropertiesAreRead) {
    MapEntry map = qvtest::emptyMap(199, 17, 2, "First level");
    // The two cells sit in the last row and in the last column, where a swap of rows and columns
    // or a size that is off by one would show.
    qvtest::setCell(map, 0, 3, 16, 7);
    qvtest::setCell(map, 1, 198, 0, -2);
    map.creatureCount = 2;
    map.propertyText[0] = "1,2,3,4";
    map.propertyText[1] = "5,6,7,8,9,10,11,12";
    map.tag = "t";
    Loaded t;
    t.load(oneMap(map, {qvtest::tileEntry("7", true)}));
    const MapRecord* rec = findMap(t.store, "L01");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->id, "L01");
    EXPECT_EQ(getTile(t.store, "L01", 0, 3, 16), 7);
    EXPECT_EQ(getTile(t.store, "L01", 1, 198, 0), -2);
    const std::vector<std::pair<int, std::string>> props = {
        {0, "First level"}, {1, "L01"},    {2, "199"}, {3, "17"}, {4, "4776"}, {5, "408"},
        {6, "2"},           {7, "24"},     {8, "24"},  {9, "t"},  {10, "2"},   {11, "1,2,3,4"},
        {12, "5,6,7,8,9,10,11,12"},        {13, ""},   {16, ""},  {-1, ""}};
    for (const auto& [index, text] : props) EXPECT_EQ(mapPropertyText(t.store, "L01", index), text) << index;
    // For an unknown map a numeric property reads as "0" and not as an empty text.
    EXPECT_EQ(mapPropertyText(t.store, "nope", 2), "0");
    const TileRecord* tile = findTile(t.store, "7");
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->sprite, kNoSprite);
    EXPECT_TRUE(t.platform.spriteExists(tile->sprite));
    EXPECT_EQ(t.store.groups.at("test").tileCount, 1);
}

// A cell is a number, and its tile is the one whose name is that number written without leading
// zeros. Tile "07" can therefore be found by name but by no cell. Zero and negative values name no
// tile, and 40000 is more than a 16-bit cell can hold; a lookup must refuse it instead of reading
// past a table.
TEST(MapStoreLoad, CellsNameTilesByTheirDecimalNumberOnly) {
    Loaded t;
    t.load(oneMap(qvtest::emptyMap(2, 2, 1), {qvtest::tileEntry("07"), qvtest::tileEntry("8")}));
    EXPECT_EQ(tileForCell(t.store, 7), nullptr);
    EXPECT_NE(findTile(t.store, "07"), nullptr);
    EXPECT_EQ(tileForCell(t.store, 8), findTile(t.store, "8"));
    EXPECT_EQ(tileForCell(t.store, -3), nullptr);
    EXPECT_EQ(tileForCell(t.store, 0), nullptr);
    EXPECT_EQ(tileForCell(t.store, 40000), nullptr);
}

// Guards against a lookup from cell numbers that keeps pointers into the table it was built for.
// After a plain copy, such pointers would still lead to the records of the original store, which
// no longer exist once the block ends.
TEST(MapStoreLoad, ACopiedStoreLooksCellsUpInItsOwnTileTable) {
    MapStore copy;
    {
        Loaded t;
        t.load(oneMap(qvtest::emptyMap(2, 2, 1), {qvtest::tileEntry("8", true)}));
        ASSERT_NE(tileForCell(t.store, 8), nullptr);
        copy = t.store;
    }  // the original and its table are gone
    const TileRecord* tile = tileForCell(copy, 8);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile, findTile(copy, "8"));
    EXPECT_EQ(tile->solid, 1);
}

// The record is kept without its picture, so the solid flag and the name are still there for code
// that asks. Such code has to check for the missing sprite before it draws.
TEST(MapStoreLoad, AMissingTilePictureLeavesTheTileWithoutASpriteAndIsLogged) {
    ArchiveSpec spec = oneMap(qvtest::emptyMap(2, 2, 1), {qvtest::tileEntry("5", true)});
    spec.missingPictures = {"5"};
    Loaded t;
    t.load(spec);
    const TileRecord* tile = findTile(t.store, "5");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->sprite, kNoSprite);
    EXPECT_EQ(tile->solid, 1);
    EXPECT_NE(t.logText().find("Tile 5:\t\tMISSING"), std::string::npos);
}

// The picture holds four frames side by side, 4 * 24 = 96 pixels. Clipping at load keeps the whole
// strip from showing before the first animation step. The drawn size is still 24 because no tile
// size has been set here.
TEST(MapStoreLoad, AMultiFrameTileShowsOnlyItsFirstFrame) {
    Loaded t;
    t.load(oneMap(qvtest::emptyMap(2, 2, 1), {qvtest::tileEntry("143", false, true, 4, 6)}));
    const TileRecord* tile = findTile(t.store, "143");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(t.platform.spriteImageSize(tile->sprite), (Size{96, 24}));
    EXPECT_EQ(t.platform.spriteDrawSize(tile->sprite), (Size{24, 24}));
    EXPECT_EQ(t.platform.clips[tile->sprite], (std::vector<Rect>{{0, 0, 24, 24}}));
}

// Damaged maps: each loads without a crash, keeps inside the record and says so in the log.
TEST(MapStoreLoad, DamagedMapsAreClippedOrLeftEmptyAndLogged) {
    // Width, height and layers are what the record must hold after loading, not what the damaged
    // entry claims.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int64_t width, height, layers;
        const char* logged;
    };
    // Larger than the grid of 201 x 19 cells and two layers in each direction. The marked cell at
    // (200, 18) is the last one that survives the cut.
    MapEntry wide = qvtest::emptyMap(260, 25, 3);
    qvtest::setCell(wide, 0, 200, 18, 9);
    std::vector<std::uint8_t> cutShort = writeMapEntry(qvtest::emptyMap(199, 17, 2));
    // The header stays whole and still announces 199 x 17 x 2 = 6766 cells, but the data stops
    // early. The record keeps the announced size, and the loader must not read beyond the 7000
    // bytes.
    cutShort.resize(7000);
    std::vector<std::uint8_t> badMagic = writeMapEntry(qvtest::emptyMap(4, 4, 1));
    badMagic[0] = 'X';
    std::vector<Case> cases = {
        {"oversized", writeMapEntry(wide), 201, 19, 2, "cut to 201 x 19"},
        {"truncated", cutShort, 199, 17, 2, "runs past the end"},
        {"wrong magic", badMagic, 0, 0, 0, "NOT A MAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveSpec spec = oneMap(qvtest::emptyMap(1, 1, 1));
        // Replaces the sound entry of the same name. The index still lists "L01", so a record
        // exists in every case, even where the entry is not a map and the sizes stay 0.
        spec.extra["MAPS/L01"] = c.bytes;
        Loaded t;
        t.load(spec);
        const MapRecord* rec = findMap(t.store, "L01");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->width, c.width);
        EXPECT_EQ(rec->height, c.height);
        EXPECT_EQ(rec->layerCount, c.layers);
        EXPECT_NE(t.logText().find(c.logged), std::string::npos) << t.logText();
    }
    // Cutting must not shift the cells. A loader that stepped through the data by the cut size of
    // 201 x 19 instead of the stored 260 x 25 would pick up another cell here. The third layer is
    // dropped, so reading it gives -1 like any layer that is not there.
    ArchiveSpec spec = oneMap(wide);
    Loaded t;
    t.load(spec);
    EXPECT_EQ(getTile(t.store, "L01", 0, 200, 18), 9);
    EXPECT_EQ(getTile(t.store, "L01", 2, 0, 0), -1);
}

// The index decides which maps exist. A listed map without an entry keeps its place in the order
// and gets a record with its id and no layers, so callers find an empty map and not a null
// pointer.
TEST(MapStoreLoad, AMapMissingFromTheArchiveIsListedButEmpty) {
    ArchiveSpec spec = oneMap(qvtest::emptyMap(3, 3, 1));
    spec.maps.push_back({"M", qvtest::emptyMap(3, 3, 1)});
    qvtest::TempFolder folder;
    Loaded t;
    qvtest::writeMapArchive(t.folder.file("full.maps"), spec);
    // Rebuild the archive without the entry of "M".
    MapIndex index;
    index.mapIds = {"L01", "M"};
    qvtest::writeEntries(t.folder.file("Quarnvale.maps"),
                         {{"index", writeMapIndex(index)}, {"MAPS/L01", writeMapEntry(qvtest::emptyMap(3, 3, 1))}});
    loadMapPack(t.store, t.platform, t.log, t.folder.file("Quarnvale.maps"));
    EXPECT_EQ(t.store.mapIds, (std::vector<std::string>{"L01", "M"}));
    ASSERT_NE(findMap(t.store, "M"), nullptr);
    EXPECT_EQ(findMap(t.store, "M")->id, "M");
    EXPECT_EQ(findMap(t.store, "M")->layerCount, 0);
    EXPECT_NE(t.logText().find("Map M:\t\tMISSING"), std::string::npos);
}

// Loading twice must behave like loading once: the changed cell is read back from the archive,
// while the id list and the tile count of the group do not grow. The animation counters are the
// exception, as they belong to the running game and not to the archive.
TEST(MapStoreLoad, AReloadOverwritesRecordsAndLeavesAnimationCountersAlone) {
    MapEntry map = qvtest::emptyMap(3, 3, 1);
    qvtest::setCell(map, 0, 1, 1, 4);
    Loaded t;
    t.load(oneMap(map, {qvtest::tileEntry("4", false, true, 3, 2)}));
    TileRecord& tile = t.store.tiles.at("4");
    tile.currentFrame = 2;
    tile.delayCounter = 1;
    setTile(t.store, "L01", 0, 1, 1, 0);
    loadMapPack(t.store, t.platform, t.log, t.folder.file("Quarnvale.maps"));
    EXPECT_EQ(getTile(t.store, "L01", 0, 1, 1), 4);
    EXPECT_EQ(t.store.tiles.at("4").currentFrame, 2);
    EXPECT_EQ(t.store.tiles.at("4").delayCounter, 1);
    EXPECT_EQ(t.store.mapIds.size(), 1u);
    EXPECT_EQ(t.store.groups.at("test").tileCount, 1);
    EXPECT_TRUE(t.platform.spriteExists(t.store.tiles.at("4").sprite));
}

// The limits are the fixed grid of 201 x 19 and the number of layers of the map. Column 201 and
// row 19 are the first ones outside. Reading and writing answer -1 for the same places, so a
// failed write is noticed without a second check.
TEST(MapStoreCells, LayersAndCellsOutsideTheMapReadAsMinusOneAndAreNeverWritten) {
    Loaded t;
    t.load(oneMap(qvtest::emptyMap(199, 17, 2)));
    for (auto [layer, column, row] : {std::tuple{2, 0, 0}, std::tuple{-1, 0, 0}, std::tuple{0, -1, 0},
                                      std::tuple{0, 201, 0}, std::tuple{0, 0, 19}, std::tuple{1, 0, -1}}) {
        EXPECT_EQ(getTile(t.store, "L01", layer, column, row), -1);
        EXPECT_EQ(setTile(t.store, "L01", layer, column, row, 99), -1);
    }
    // The map is 199 x 17, but the grid behind it is larger and the cells between can be used. The
    // value stays in its own layer, since layer 0 still reads 0 at that place.
    EXPECT_EQ(setTile(t.store, "L01", 1, 200, 18, 99), 0);  // inside the grid, beyond the map
    EXPECT_EQ(getTile(t.store, "L01", 1, 200, 18), 99);
    EXPECT_EQ(getTile(t.store, "L01", 0, 200, 18), 0);
    EXPECT_EQ(setTile(t.store, "X", 0, 0, 0, 1), -1);
}

// A snapshot has to be taken before play changes the map, and it holds until it is discarded.
// Restoring and discarding return 1 if there was one to act on and otherwise 0.
TEST(MapStoreSnapshot, RestorePutsCollectedItemsBackAndTheFirstSnapshotIsKept) {
    MapEntry map = qvtest::emptyMap(199, 17, 2);
    qvtest::setCell(map, 1, 10, 5, 143);
    qvtest::setCell(map, 1, 198, 16, 28);
    Loaded t;
    t.load(oneMap(map));
    EXPECT_EQ(restoreSnapshot(t.store, false), 0);
    EXPECT_EQ(discardSnapshot(t.store), 0);
    takeSnapshot(t.store, "L01");
    setTile(t.store, "L01", 1, 10, 5, 0);
    // If this call replaced the copy, cell (10, 5) would come back as 0, because it has already
    // been emptied by now.
    takeSnapshot(t.store, "L01");  // held already: the first copy stays
    setTile(t.store, "L01", 1, 198, 16, 0);
    EXPECT_EQ(restoreSnapshot(t.store, false), 1);
    EXPECT_EQ(getTile(t.store, "L01", 1, 10, 5), 143);
    EXPECT_EQ(getTile(t.store, "L01", 1, 198, 16), 28);
    // Kept after restoring without discard: a second play is put back too.
    setTile(t.store, "L01", 1, 10, 5, 0);
    // Restoring with true also gives the snapshot up, so the next restore finds none and returns
    // 0. A new one can then be taken.
    EXPECT_EQ(restoreSnapshot(t.store, true), 1);
    EXPECT_EQ(getTile(t.store, "L01", 1, 10, 5), 143);
    EXPECT_EQ(restoreSnapshot(t.store, false), 0);
    takeSnapshot(t.store, "L01");
    EXPECT_EQ(discardSnapshot(t.store), 1);
    EXPECT_EQ(discardSnapshot(t.store), 0);
}

}  // namespace

namespace {

// A background record has room for 16 images, so 20 are listed to go past its end. The last one
// kept is number 15, and the surplus is reported in the log.
TEST(MapStoreLoad, BackgroundsKeepSixteenImagesAndThoseWithoutAPictureHaveNoSprite) {
    MapIndex index;
    MapBackgroundEntry sky{"Sky", {}};
    for (int i = 0; i < 20; ++i) sky.images.push_back({"layer " + std::to_string(i), 1, 2, 3});
    index.backgrounds = {sky};
    std::map<std::string, std::vector<std::uint8_t>> entries = {{"index", writeMapIndex(index)}};
    // Pictures are found under the name of the background and that of the image together. Leaving
    // out number 3 shows that a gap costs only that image its sprite and does not move the ones
    // after it.
    for (int i = 0; i < 20; ++i)
        if (i != 3) entries["BACKGROUNDS/Sky - layer " + std::to_string(i)] = qvtest::tilePng(8, 8);
    Loaded t;
    qvtest::writeEntries(t.folder.file("Quarnvale.maps"), entries);
    loadMapPack(t.store, t.platform, t.log, t.folder.file("Quarnvale.maps"));
    const BackgroundRecord& bg = t.store.backgrounds.at("Sky");
    EXPECT_EQ(bg.imageCount, 16);
    EXPECT_EQ(bg.images[15].name, "layer 15");
    EXPECT_EQ(bg.images[2].value3, 3);
    EXPECT_NE(bg.images[2].sprite, kNoSprite);
    EXPECT_EQ(bg.images[3].sprite, kNoSprite);
    const std::string log = t.logText();
    EXPECT_NE(log.find("Background Sky:\t\t20 images; only the first 16 are kept"), std::string::npos) << log;
    EXPECT_NE(log.find("BACKGROUNDS/Sky - layer 3:\t\tMISSING"), std::string::npos) << log;
}

}  // namespace
