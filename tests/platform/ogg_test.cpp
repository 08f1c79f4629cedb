/*
 * Builds small Ogg files of a sine tone in memory and checks two stages in turn. makeOggSound
 * turns bytes into a sound or gives a false result for input it cannot use, and an OggDecoder then
 * reads that sound as interleaved left and right floats. Several decoders can share one sound,
 * since the read position belongs to the decoder.
 */
#include "platform/ogg_sound.h"

#include <gtest/gtest.h>

#include <string>

#include "sound_fixture.h"

namespace {

using qv::makeOggSound;

TEST(OggSound, ReadsTheStreamFacts) {
    struct Case {
        int rate;
        int channels;
    };
    for (Case c : {Case{44100, 1}, Case{22050, 2}, Case{48000, 2}}) {
        auto bytes = qvtest::sineOgg(441, 0.5, 0.25, c.rate, c.channels);
        auto sound = makeOggSound(bytes.data(), bytes.size());
        ASSERT_TRUE(sound) << c.rate;
        EXPECT_EQ(sound->sampleRate, c.rate);
        EXPECT_EQ(sound->channels, c.channels);
        // Frames count moments in time, not samples: a quarter second at 22050 Hz in stereo is
        // 22050 / 4 = 5512 after integer division, not twice that.
        EXPECT_EQ(sound->frames, c.rate / 4);
    }
}

TEST(OggSound, DamagedFilesAreRefusedAtLoad) {
    auto good = qvtest::sineOgg(441, 0.5, 0.25);
    // The undamaged bytes must load, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(makeOggSound(good.data(), good.size()));

    struct Case {
        std::string what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not Ogg at all", std::vector<std::uint8_t>(4096, 0x5A)});
    // An Ogg page carrying the 30-byte identification header takes 27 + 1 + 30 = 58 bytes, so 60
    // bytes end just inside the second page, before the remaining Vorbis headers.
    cases.push_back({"cut inside the headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 60)});
    auto badMagic = good;
    badMagic[0] = 'X';  // "OggS" of the first page
    cases.push_back({"first page damaged", badMagic});
    auto badHeader = good;
    // The identification header's "vorbis" name starts at byte 29 of the first page.
    for (int i = 29; i < 35; ++i) badHeader[static_cast<std::size_t>(i)] = '#';
    cases.push_back({"identification header damaged", badHeader});

    for (const Case& c : cases) {
        EXPECT_FALSE(makeOggSound(c.bytes.data(), c.bytes.size())) << c.what;
    }
    // Unlike the empty case, the size here claims data, so the pointer itself has to be checked.
    EXPECT_FALSE(makeOggSound(nullptr, 100));
}

TEST(OggSound, MonoIsHeardOnBothSides) {
    auto sound = qvtest::sineSound(441, 0.5, 0.1);
    ASSERT_TRUE(sound);
    qv::OggDecoder decoder(sound);
    ASSERT_TRUE(decoder.ok());
    // Two floats per frame, even for a mono sound.
    std::vector<float> frames(2 * 512);
    int got = decoder.read(frames.data(), 512);
    ASSERT_GT(got, 0);
    for (int i = 0; i < got; ++i) ASSERT_EQ(frames[2 * i], frames[2 * i + 1]);
}

TEST(OggSound, EachDecoderKeepsItsOwnPlace) {
    auto sound = qvtest::sineSound(441, 0.5, 0.1);
    qv::OggDecoder a(sound);
    qv::OggDecoder b(sound);
    std::vector<float> bufA(2 * 4410), bufB(2 * 4410);
    // A read may return fewer frames than asked, so the loop advances by what it got and stops at
    // 0; once 4410 are in, it asks for 0 frames.
    int readA = 0;
    while (int n = a.read(bufA.data() + 2 * readA, 4410 - readA)) readA += n;
    EXPECT_EQ(readA, 4410);
    int n = b.read(bufB.data(), 100);  // b starts at the beginning, whatever a did
    ASSERT_GT(n, 0);
    for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(bufA[static_cast<std::size_t>(i)], bufB[static_cast<std::size_t>(i)]);
    // Seeking back to the start gives the first frames again.
    ASSERT_TRUE(a.seek(0));
    std::vector<float> again(2 * 100);
    // After the seek the first read should be as long as b's first one, which may be under 100.
    ASSERT_EQ(a.read(again.data(), 100), std::min(n, 100));
    EXPECT_EQ(again[10], bufB[10]);
}

}  // namespace
