// Sounds played from views of the asset pack: mapped, read and loaded bytes agree and decode alike,
// a view outlives its archive, a cut archive gives a reason and never a crash, and a pack replaced
// or cut while a sound plays leaves the game running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/pack_archive.h"
#include "assets/pack_builder.h"
#include "pack_test_data.h"
#include "platform/encoders/ogg_encoder.h"
#include "platform/file_map.h"
#include "platform/ogg_sound.h"
#include "platform/sound_fixture.h"
#include "support/temp_folder.h"

namespace {

using qvtest::packdata::Bytes;
namespace pack = qv::pack;
namespace files = qv::files;

struct MappingAllowed {
    explicit MappingAllowed(bool allowed) { files::setMappingAllowed(allowed); }
    ~MappingAllowed() { files::setMappingAllowed(true); }
};

struct Opened {
    pack::Archive* archive;
    explicit Opened(const std::string& path) : archive(pack::open(path)) {}
    ~Opened() { pack::close(archive); }
};

// Noise at a quarter of full scale as Ogg Vorbis: like real music its packets do not compress, so
// the pack stores it as it is (a pure tone's packets would shrink a little and be compressed).
Bytes noiseOgg(double seconds, int channels, std::uint64_t seed) {
    qvtest::packdata::Random r{seed};
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels));
    for (auto& v : pcm) v = static_cast<std::int16_t>(static_cast<int>(r.below(16384)) - 8192);
    return qv::encodeOggVorbis(pcm.data(), pcm.size() / static_cast<std::size_t>(channels), channels, 44100, 0.5f);
}

// A short sound, a text entry (compressed) and a pure tone (compressed: a sound the pack could
// not map), then the long sound last so that its bytes end the file.
struct SoundPack {
    Bytes click = noiseOgg(1.0, 1, 1);
    Bytes text = qvtest::packdata::textLike(6000, 3);
    Bytes tone = qvtest::sineOgg(220, 0.5, 0.5);
    Bytes music = noiseOgg(3.0, 2, 2);
    std::string path;
    explicit SoundPack(const qvtest::TempFolder& dir) : path(dir.file("sounds.data")) {
        pack::Builder* b = pack::create(path, 1);
        EXPECT_NE(b, nullptr);
        EXPECT_TRUE(pack::addEntry(b, click.data(), click.size(), "click.ogg"));
        EXPECT_TRUE(pack::addEntry(b, text.data(), text.size(), "words.txt"));
        EXPECT_TRUE(pack::addEntry(b, tone.data(), tone.size(), "tone.ogg"));
        EXPECT_TRUE(pack::addEntry(b, music.data(), music.size(), "music.ogg"));
        EXPECT_TRUE(pack::close(b));
    }
};

// Every frame of the sound as stereo floats, as a voice would read them.
std::vector<float> decodeAll(const std::shared_ptr<const qv::OggSound>& sound) {
    std::vector<float> out;
    qv::OggDecoder decoder(sound);
    if (!decoder.ok()) return out;
    float chunk[2 * 1024];
    for (int n; (n = decoder.read(chunk, 1024)) > 0;) out.insert(out.end(), chunk, chunk + 2 * n);
    return out;
}

Bytes bytesOf(const files::FileBytes& view) { return Bytes(view.data(), view.data() + view.size()); }

TEST(SoundViews, MappedReadAndLoadedBytesAgreeAndDecodeAlike) {
    qvtest::TempFolder dir;
    SoundPack p(dir);
    struct Case {
        const char* name;
        const Bytes* bytes;
        bool stored;  // the pack keeps it as it is
    } cases[] = {{"click.ogg", &p.click, true},
                 {"words.txt", &p.text, false},
                 {"tone.ogg", &p.tone, false},
                 {"music.ogg", &p.music, true}};
    for (const Case& c : cases) {
        Opened a(p.path);
        ASSERT_NE(a.archive, nullptr);
        ASSERT_TRUE(pack::beginListing(a.archive));
        while (pack::nextEntry(a.archive) && pack::entryName(a.archive) != c.name) {
        }
        ASSERT_EQ(pack::entrySize(a.archive, 1) == pack::entrySize(a.archive, 0), c.stored) << c.name;
        Bytes loaded;
        ASSERT_EQ(pack::loadEntry(a.archive, c.name, loaded), static_cast<std::int64_t>(c.bytes->size())) << c.name;
        ASSERT_EQ(loaded, *c.bytes) << c.name;
        files::FileBytes mapped, read;
        ASSERT_EQ(pack::viewEntry(a.archive, c.name, 1 << 24, mapped), static_cast<std::int64_t>(loaded.size()));
        {
            MappingAllowed off(false);
            ASSERT_EQ(pack::viewEntry(a.archive, c.name, 1 << 24, read), static_cast<std::int64_t>(loaded.size()));
        }
        EXPECT_EQ(mapped.mapped(), c.stored) << c.name;
        EXPECT_FALSE(read.mapped()) << c.name;
        EXPECT_EQ(bytesOf(mapped), loaded) << c.name;
        EXPECT_EQ(bytesOf(read), loaded) << c.name;
        if (std::string(c.name).ends_with(".txt")) continue;
        // The sounds keep their views after the archive is closed, and decode as the copy does.
        pack::close(a.archive);
        a.archive = nullptr;
        const std::vector<float> fromCopy = decodeAll(qv::makeOggSound(loaded.data(), loaded.size()));
        ASSERT_GT(fromCopy.size(), 1000U) << c.name;
        EXPECT_EQ(decodeAll(qv::makeOggSound(std::move(mapped))), fromCopy) << c.name;
        EXPECT_EQ(decodeAll(qv::makeOggSound(std::move(read))), fromCopy) << c.name;
    }
}

TEST(SoundViews, AMissingTooLargeOrCutEntryGivesAReason) {
    qvtest::TempFolder dir;
    SoundPack p(dir);
    struct Case {
        const char* what;
        const char* name;
        std::int64_t limit;
        enum { Whole, CutBeforeOpen, CutAfterOpen } cut;  // after open: its index already built
        const char* reason;
    } cases[] = {
        {"a missing entry", "none.ogg", 1 << 24, Case::Whole, "no such entry"},
        {"one byte above its limit", "music.ogg", static_cast<std::int64_t>(p.music.size()) - 1, Case::Whole,
         "larger than its limit"},
        {"cut before open", "music.ogg", 1 << 24, Case::CutBeforeOpen, "runs past the end of the archive"},
        {"cut after open", "music.ogg", 1 << 24, Case::CutAfterOpen, "past the end of the file"},
    };
    const Bytes whole = qvtest::packdata::readFile(p.path);
    const std::string cutPath = dir.file("cut.data");
    for (const Case& c : cases) {
        qvtest::packdata::writeFile(cutPath, whole);
        if (c.cut == Case::CutBeforeOpen) {
            ASSERT_EQ(::truncate(cutPath.c_str(), static_cast<off_t>(whole.size() - 100)), 0);
        }
        Opened a(cutPath);
        ASSERT_NE(a.archive, nullptr) << c.what;
        ASSERT_GT(pack::unpackedSize(a.archive, "click.ogg"), 0) << c.what;  // builds the index
        if (c.cut == Case::CutAfterOpen) {
            ASSERT_EQ(::truncate(cutPath.c_str(), static_cast<off_t>(whole.size() - 100)), 0);
        }
        files::FileBytes view;
        std::string error;
        EXPECT_EQ(pack::viewEntry(a.archive, c.name, c.limit, view, &error), -1) << c.what;
        EXPECT_TRUE(view.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The entries before the cut still play.
        files::FileBytes click;
        EXPECT_EQ(pack::viewEntry(a.archive, "click.ogg", 1 << 24, click), static_cast<std::int64_t>(p.click.size()));
        EXPECT_NE(qv::makeOggSound(std::move(click)), nullptr) << c.what;
    }
}

TEST(SoundViews, APackReplacedOrCutWhileASoundPlaysNeverStopsTheGame) {
    qvtest::TempFolder dir;
    SoundPack p(dir);
    const std::vector<float> whole = decodeAll(qv::makeOggSound(p.music.data(), p.music.size()));
    ASSERT_GT(whole.size(), 100000U);
    auto musicFromPack = [&] {
        Opened a(p.path);
        files::FileBytes view;
        EXPECT_GT(pack::viewEntry(a.archive, "music.ogg", 1 << 24, view), 0);
        EXPECT_TRUE(view.mapped());
        return qv::makeOggSound(std::move(view));
    };

    // Replaced the way installs do it (a new file renamed over the old): the sound plays on whole.
    {
        auto sound = musicFromPack();
        ASSERT_NE(sound, nullptr);
        const std::string fresh = dir.file("fresh.data");
        qvtest::packdata::writeFile(fresh, Bytes(5000, 0x00));
        ASSERT_EQ(std::rename(fresh.c_str(), p.path.c_str()), 0);
        EXPECT_EQ(decodeAll(sound), whole);
    }

    // Cut in place half-way through the music: the voice ends early, the game goes on, and the
    // next open refuses the cut entry.
    SoundPack again(dir);
    auto sound = musicFromPack();
    ASSERT_NE(sound, nullptr);
    const Bytes file = qvtest::packdata::readFile(p.path);
    ASSERT_EQ(::truncate(p.path.c_str(), static_cast<off_t>(file.size() - p.music.size() / 2)), 0);
    const std::vector<float> cut = decodeAll(sound);
    EXPECT_LT(cut.size(), whole.size());
    Opened a(p.path);
    files::FileBytes view;
    EXPECT_EQ(pack::viewEntry(a.archive, "music.ogg", 1 << 24, view), -1);
}

}  // namespace
