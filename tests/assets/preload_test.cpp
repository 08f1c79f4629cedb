// Loading the sounds and pictures through the workers of start-up gives what loading them one by
// one gives: the same run log, the same objects under the same numbers, and the same failure at
// the same entry, whatever the workers met first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "assets/asset_preload.h"
#include "assets/catalogue.h"
#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "audio/sounds.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The build's asset pack rewritten with some entries replaced by other bytes (or dropped: empty).
// The sanitizer build makes no archives of its own: QV_ARCHIVE_DIR names the main build's.
std::string shippedDataArchive() {
    const char* dir = std::getenv("QV_ARCHIVE_DIR");
    return std::string(dir ? dir : QV_BIN_DIR) + "/Quarnvale.data";
}

void writeDataArchive(const std::string& path, const std::map<std::string, std::vector<std::uint8_t>>& replaced) {
    qv::pack::Archive* shipped = qv::pack::open(shippedDataArchive());
    ASSERT_NE(shipped, nullptr);
    qv::pack::Builder* out = qv::pack::create(path, 0);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(qv::pack::beginListing(shipped));
    while (qv::pack::nextEntry(shipped)) {
        const std::string name = qv::pack::entryName(shipped);
        std::vector<std::uint8_t> bytes;
        const auto found = replaced.find(name);
        if (found != replaced.end()) {
            if (found->second.empty()) continue;
            bytes = found->second;
        } else {
            ASSERT_GE(qv::pack::loadEntry(shipped, name, bytes), 0) << name;
        }
        ASSERT_TRUE(qv::pack::addEntry(out, bytes.data(), bytes.size(), name));
    }
    qv::pack::close(shipped);
    ASSERT_TRUE(qv::pack::close(out));
}

struct Outcome {
    std::string log;
    bool soundsLoaded = false;
    bool picturesLoaded = false;
    int fatalCalls = 0;
    std::map<int, std::pair<qv::Size, qv::Size>> sprites;  // number -> picture size, drawn size
    std::set<int> sounds;
};

qv::Layout layout1080() {
    qv::Layout L;
    L.screenWidth = 1920;
    L.screenHeight = 1080;
    L.tileSize = 64;
    return L;
}

Outcome load(const std::string& gameDir, bool withWorkers) {
    Outcome o;
    qvtest::TempFolder logFolder;
    qv::HeadlessPlatform platform;
    qv::RunLog log;
    qv::logOpen(log, logFolder.file("run.log"), "test");
    qv::logStart(log);
    qv::AssetLoader loader{platform, log, gameDir, [&] { ++o.fatalCalls; }};
    {
        qv::AssetPreload preload;
        if (withWorkers) qv::startPreload(preload, platform, gameDir + qv::dataArchiveName, true);
        o.soundsLoaded = qv::loadSounds(loader, withWorkers ? &preload : nullptr);
        if (o.soundsLoaded) o.picturesLoaded = qv::loadPictures(loader, layout1080(), 3, withWorkers ? &preload : nullptr);
    }
    std::fclose(log.logFile);
    std::vector<std::uint8_t> bytes;
    qv::files::readAll(logFolder.file("run.log"), bytes);
    o.log.assign(bytes.begin(), bytes.end());
    for (int id = 0; id < 200; ++id) {
        if (platform.spriteExists(id)) o.sprites[id] = {platform.spriteImageSize(id), platform.spriteDrawSize(id)};
    }
    for (const qv::SoundEntry& s : qv::soundTable) {
        if (platform.playSound(s.number, false, 0) > 0) o.sounds.insert(s.number);
    }
    return o;
}

void expectSame(const Outcome& workers, const Outcome& oneByOne) {
    EXPECT_EQ(workers.log, oneByOne.log);
    EXPECT_EQ(workers.soundsLoaded, oneByOne.soundsLoaded);
    EXPECT_EQ(workers.picturesLoaded, oneByOne.picturesLoaded);
    EXPECT_EQ(workers.fatalCalls, oneByOne.fatalCalls);
    EXPECT_EQ(workers.sprites, oneByOne.sprites);
    EXPECT_EQ(workers.sounds, oneByOne.sounds);
}

TEST(AssetPreload, GivesWhatLoadingOneByOneGives) {
    const std::vector<std::uint8_t> garbage(300, 0x5A);
    const struct {
        const char* name;
        std::map<std::string, std::vector<std::uint8_t>> replaced;
        bool soundsLoaded, picturesLoaded;
    } cases[] = {
        {"the shipped pack", {}, true, true},
        // A picture that does not decode is logged OK and stays missing; the game goes on.
        {"an undecodable picture", {{"bat.png", garbage}}, true, true},
        // The first failing entry in loading order decides, however the workers shared them out.
        {"a missing picture after an undecodable one", {{"bat.png", garbage}, {"gui_coin.png", {}}}, true, false},
        {"an unplayable sound", {{"collect_item_07.ogg", garbage}}, false, false},
        {"two bad sounds", {{"music_lost_tech.ogg", {}}, {"collect_coin_04.ogg", garbage}}, false, false},
        // Entries one byte over their read limit count as missing, however large the buffer for them.
        {"a sound over its limit",
         {{"collect_coin_04.ogg", std::vector<std::uint8_t>(qv::fontSoundBufferSize + 1, 0)}}, false, false},
        {"a picture over its limit",
         {{"gui_key.png", std::vector<std::uint8_t>(qv::pictureBufferSize + 1, 0)}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::TempFolder game;
        writeDataArchive(game.file(qv::dataArchiveName), c.replaced);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const Outcome workers = load(game.path(), true);
        const Outcome oneByOne = load(game.path(), false);
        EXPECT_EQ(workers.soundsLoaded, c.soundsLoaded);
        EXPECT_EQ(workers.picturesLoaded, c.picturesLoaded);
        expectSame(workers, oneByOne);
    }
}

// A process pinned to fewer cores starts fewer workers.
class PinnedPlatform : public qv::HeadlessPlatform {
public:
    explicit PinnedPlatform(int cores) : cores_(cores) {}
    int cpuCoresAvailable() override { return cores_; }

private:
    int cores_;
};

TEST(AssetPreload, StartsAWorkerACoreTheProcessMayUse) {
    qvtest::TempFolder game;
    writeDataArchive(game.file(qv::dataArchiveName), {});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const auto& [cores, workers] : {std::pair{1, 1u}, {2, 2u}, {64, 4u}}) {
        PinnedPlatform platform(cores);
        qv::AssetPreload preload;
        qv::startPreload(preload, platform, game.path() + qv::dataArchiveName, true);
        EXPECT_EQ(preload.workers.size(), workers) << cores << " cores";
        qv::PreloadedEntry* e = qv::awaitPreloaded(preload, "gui_key.png");
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->done && e->read) << cores << " cores";
    }
}

TEST(AssetPreload, AStartUpThatEndsEarlyStopsItsWorkers) {
    qvtest::TempFolder game;
    writeDataArchive(game.file(qv::dataArchiveName), {});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    qv::HeadlessPlatform platform;
    {
        qv::AssetPreload preload;
        qv::startPreload(preload, platform, game.path() + qv::dataArchiveName, true);
        // Leaving the scope before any loading step took a result must neither hang nor crash.
    }
    qv::AssetPreload missing;
    qv::startPreload(missing, platform, game.path() + "no such pack", true);
    qv::PreloadedEntry* e = qv::awaitPreloaded(missing, "bat.png");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->read);
    EXPECT_EQ(qv::awaitPreloaded(missing, "nothing.png"), nullptr);
}

}  // namespace
