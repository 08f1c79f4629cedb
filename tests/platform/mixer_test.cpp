#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <thread>

#include "platform/audio_output.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "sound_fixture.h"
#include "support/temp_folder.h"

namespace {

using qv::Mixer;
using qv::SoundStatus;
using qvtest::rms;
using qvtest::sineSound;

// Every level the mixer gives out is lowered by the master headroom, and it comes out a few frames
// late (the limiter's look-ahead).
constexpr double kHalfScaleRms = 0.5 / std::numbers::sqrt2 * qv::kMixHeadroom;
constexpr std::size_t kLate = qv::kLimiterLookAhead;

std::vector<std::int16_t> render(Mixer& mixer, int frames) {
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    mixer.render(out.data(), frames);
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A tenth of a second of 441 Hz: 4,410 frames, 44.1 whole cycles.
        ASSERT_TRUE(mixer.setSound(1, sineSound(441, 0.5, 0.1)));
        ASSERT_TRUE(mixer.setSound(2, sineSound(882, 0.5, 0.1)));
    }
    Mixer mixer;
};

TEST_F(MixerTest, OnceVoicePlaysToItsEndThenReadsStopped) {
    int v = mixer.play(1, false, 100);
    ASSERT_GT(v, 0);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);
    render(mixer, 4000);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);
    auto tail = render(mixer, 1000);  // the last 410 frames, then silence
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Stopped);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_GT(rms(std::vector<std::int16_t>(tail.begin(), tail.begin() + 2 * 300)), 0.2);
    EXPECT_EQ(rms(tail, 0, 410 + kLate), 0.0);
}

TEST_F(MixerTest, LoopedVoiceGoesOnWithoutAGapAtTheSeam) {
    int v = mixer.play(1, true, 100);
    auto out = render(mixer, 3 * 4410 + 100);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);
    // No stretch of silence where the sound starts over: every 100-frame window carries the sine.
    for (std::size_t f = kLate; f + 100 <= out.size() / 2; f += 100) {
        std::vector<std::int16_t> window(out.begin() + 2 * f, out.begin() + 2 * (f + 100));
        ASSERT_GT(rms(window), 0.25) << "at frame " << f;
    }
}

TEST_F(MixerTest, PausedVoiceHoldsItsPlaceAndResumes) {
    int v = mixer.play(1, false, 100);
    render(mixer, 4000);
    mixer.pause(1, v);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Paused);
    auto paused = render(mixer, 44100);
    EXPECT_EQ(rms(paused, 0, kLate), 0.0);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Paused);
    mixer.resume(1, v);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);
    render(mixer, 300);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);  // 110 frames were still to come
    render(mixer, 200);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Stopped);
}

TEST_F(MixerTest, PauseAndResumeOnlyChangeTheRightStates) {
    int v = mixer.play(1, false, 100);
    mixer.resume(1, v);  // resuming a playing voice does nothing
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);
    mixer.stop(1, v);
    mixer.pause(1, v);  // a stopped voice stays stopped
    mixer.resume(1, v);
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Stopped);
}

TEST_F(MixerTest, SameSoundTwiceIsTwoVoices) {
    int a = mixer.play(1, true, 100);
    int b = mixer.play(1, true, 100);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    // Two voices in step add up: twice the level of one.
    auto both = render(mixer, 4410);
    mixer.stop(1, b);
    EXPECT_EQ(mixer.status(1, a), SoundStatus::Playing);
    EXPECT_EQ(mixer.status(1, b), SoundStatus::Stopped);
    auto one = render(mixer, 4410);
    EXPECT_NEAR(rms(both) / rms(one), 2.0, 0.05);
}

TEST_F(MixerTest, VoiceZeroStandsForEveryVoiceOfTheSoundOnly) {
    int a = mixer.play(1, true, 100);
    int b = mixer.play(1, true, 100);
    int other = mixer.play(2, true, 100);
    mixer.pause(1, a);
    EXPECT_EQ(mixer.status(1, 0), SoundStatus::Playing);  // b still plays
    mixer.pause(1, 0);
    EXPECT_EQ(mixer.status(1, 0), SoundStatus::Paused);
    EXPECT_EQ(mixer.status(2, other), SoundStatus::Playing);
    // A voice handle given with the wrong sound number is left alone.
    mixer.stop(1, other);
    EXPECT_EQ(mixer.status(2, other), SoundStatus::Playing);
    EXPECT_EQ(mixer.status(1, other), SoundStatus::Stopped);
    mixer.stop(1, 0);
    EXPECT_EQ(mixer.status(1, a), SoundStatus::Stopped);
    EXPECT_EQ(mixer.status(1, b), SoundStatus::Stopped);
    EXPECT_EQ(mixer.status(2, other), SoundStatus::Playing);
}

TEST_F(MixerTest, MissingSoundsAndBadNumbersPlayNothing) {
    EXPECT_EQ(mixer.play(5, false, 100), 0);
    EXPECT_EQ(mixer.play(-1, false, 100), 0);
    EXPECT_EQ(mixer.play(qv::kMaxSounds, false, 100), 0);
    EXPECT_FALSE(mixer.setSound(qv::kMaxSounds, sineSound(441, 0.5, 0.1)));
    EXPECT_FALSE(mixer.setSound(3, nullptr));
    EXPECT_EQ(mixer.status(5, 1), SoundStatus::Stopped);
    mixer.stop(5, 0);  // does nothing, and does not fail
}

TEST_F(MixerTest, ReplacingASoundStopsItsVoices) {
    int v = mixer.play(1, true, 100);
    qv::PreparedVoice prepared = mixer.prepare(1, true, 100);
    ASSERT_TRUE(prepared);
    ASSERT_TRUE(mixer.setSound(1, sineSound(441, 0.5, 0.1)));
    EXPECT_EQ(mixer.status(1, v), SoundStatus::Stopped);
    // A voice made ready from the old sound does not start on the new one.
    EXPECT_EQ(mixer.start(std::move(prepared)), 0);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(mixer.start(nullptr), 0);
}

// Volume v plays at 20*log10(v/100) dB, i.e. at amplitude v/100.
TEST_F(MixerTest, VolumeFollowsTheLogarithmicScale) {
    int full = mixer.play(1, true, 100);
    double reference = rms(render(mixer, 4410), 0, kLate);
    mixer.stop(1, full);
    EXPECT_NEAR(reference, kHalfScaleRms, 0.02);  // a sine of half scale
    struct Case {
        int volume;
        double decibels;
    };
    for (Case c : {Case{50, -6.02}, Case{10, -20.0}, Case{1, -40.0}, Case{150, 0.0}}) {
        int v = mixer.play(1, true, c.volume);
        double level = rms(render(mixer, 4410), 0, kLate);
        mixer.stop(1, v);
        EXPECT_NEAR(20.0 * std::log10(level / reference), c.decibels, 0.3) << "volume " << c.volume;
    }
    for (int silent : {0, -5}) {
        int v = mixer.play(1, true, silent);
        EXPECT_EQ(rms(render(mixer, 4410), 0, kLate), 0.0) << "volume " << silent;
        EXPECT_EQ(mixer.status(1, v), SoundStatus::Playing);  // silent, but still a playing voice
        mixer.stop(1, v);
    }
}

TEST_F(MixerTest, SetAllVolumesReachesEveryPlayingVoice) {
    mixer.play(1, true, 100);
    mixer.play(2, true, 100);
    double before = rms(render(mixer, 4410), 0, kLate);
    mixer.setAllVolumes(10);
    double after = rms(render(mixer, 4410), 0, kLate);
    EXPECT_NEAR(after / before, 0.1, 0.005);
}

// Three full-scale voices in step add up to three times full scale: the limiter brings them down
// to its ceiling, under full scale, without cutting the tops off (which would flatten the sine)
// and without wrapping around (which would add crossings).
TEST_F(MixerTest, LoudVoicesAreLimitedUnderFullScale) {
    ASSERT_TRUE(mixer.setSound(3, sineSound(441, 1.0, 0.2)));
    for (int i = 0; i < 3; ++i) mixer.play(3, false, 100);
    auto out = render(mixer, 8820);
    const int ceiling = static_cast<int>(qv::kMixCeiling * 32767.0f) + 1;
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_LE(*high, ceiling);
    EXPECT_GE(*low, -ceiling);
    EXPECT_GT(*high, ceiling * 9 / 10);  // limited, not silenced
    EXPECT_NEAR(qvtest::upwardCrossings(out), 88, 1);
    // Past the first peak the gain holds: the rest is a clean sine at the ceiling, whose RMS is
    // the peak over the square root of two (a clipped one would read nearer its peak).
    std::vector<std::int16_t> settled(out.begin() + 2 * 2205, out.end());
    const double top = *std::max_element(settled.begin(), settled.end()) / 32767.0;
    EXPECT_NEAR(rms(settled), top / std::numbers::sqrt2, 0.01);
}

// One sound whose peaks already come close to full scale passes the limiter untouched: only the
// headroom gain and the look-ahead delay, so the music on its own never pumps.
TEST_F(MixerTest, ASoundAloneUnderTheCeilingIsNotLimited) {
    ASSERT_TRUE(mixer.setSound(3, sineSound(441, 1.0, 0.2)));
    mixer.play(3, false, 100);
    auto out = render(mixer, 8000);
    const double peak = *std::max_element(out.begin(), out.end()) / 32767.0;
    EXPECT_NEAR(peak, qv::kMixHeadroom, 0.02);
    EXPECT_NEAR(rms(out, 0, kLate), qv::kMixHeadroom / std::numbers::sqrt2, 0.01);
}

TEST_F(MixerTest, OtherRatesAreResampledTo44100) {
    struct Case {
        int rate;
        int channels;
    };
    for (Case c : {Case{22050, 1}, Case{48000, 2}, Case{11025, 1}}) {
        Mixer m;
        // Half a second of 441 Hz at this rate: 22,050 output frames, 220.5 cycles.
        ASSERT_TRUE(m.setSound(0, sineSound(441, 0.5, 0.5, c.rate, c.channels))) << c.rate;
        int v = m.play(0, false, 100);
        auto out = render(m, 22000);
        EXPECT_NEAR(qvtest::upwardCrossings(out), 220, 2) << c.rate;
        EXPECT_NEAR(rms(out, 1, kLate), kHalfScaleRms, 0.03) << c.rate;
        EXPECT_EQ(m.status(0, v), SoundStatus::Playing) << c.rate;
        render(m, 200);
        EXPECT_EQ(m.status(0, v), SoundStatus::Stopped) << c.rate;
    }
}

TEST_F(MixerTest, AdvanceMovesVoicesOnSilently) {
    int once = mixer.play(1, false, 100);
    int looped = mixer.play(2, true, 100);
    mixer.advance(4000);
    EXPECT_EQ(mixer.status(1, once), SoundStatus::Playing);
    mixer.advance(500);
    EXPECT_EQ(mixer.status(1, once), SoundStatus::Stopped);
    // Long stretches are crossed by seeking; a looped voice comes out of them still playing.
    mixer.advance(10 * 44100 + 123);
    EXPECT_EQ(mixer.status(2, looped), SoundStatus::Playing);
    EXPECT_GT(rms(render(mixer, 1000), 0, kLate), 0.25);
}

TEST_F(MixerTest, ALongJumpEndsAOnceVoice) {
    ASSERT_TRUE(mixer.setSound(4, sineSound(441, 0.5, 2.0)));
    int v = mixer.play(4, false, 100);
    mixer.advance(3 * 44100);
    EXPECT_EQ(mixer.status(4, v), SoundStatus::Stopped);
}

TEST_F(MixerTest, WhenEveryVoiceIsTakenTheOldestEffectMakesWay) {
    int music = mixer.play(1, true, 100);
    int first = mixer.play(2, false, 100);
    for (int i = 2; i < qv::kMaxVoices; ++i) ASSERT_GT(mixer.play(2, false, 100), 0);
    EXPECT_EQ(mixer.voiceCount(), qv::kMaxVoices);
    int newest = mixer.play(2, false, 100);
    EXPECT_GT(newest, 0);
    EXPECT_EQ(mixer.status(2, first), SoundStatus::Stopped);
    EXPECT_EQ(mixer.status(1, music), SoundStatus::Playing);
    EXPECT_EQ(mixer.status(2, newest), SoundStatus::Playing);
}

}  // namespace

// ---- the audio device ---------------------------------------------------------------------------
// SDL's file-writing driver stands in for speakers: pointed at a folder that does not exist it has
// no device to open (a machine with no sound card), pointed at a file it writes what we play.

namespace {

void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mixer.setSound(1, sineSound(441, 0.5, 0.1)));
        setEnv("SDL_AUDIODRIVER", "disk");
        setEnv("SDL_DISKAUDIOFILE", dir.file("missing/speaker.raw"));
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    int play(bool loop) {
        qv::AudioLock lock(&output);
        return mixer.play(1, loop, 100);
    }
    SoundStatus status(int voice) {
        qv::AudioLock lock(&output);
        return mixer.status(1, voice);
    }
    static void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    qvtest::TempFolder dir;
    Mixer mixer;
    qv::AudioOutput output{mixer};
};

TEST_F(AudioOutputTest, WithoutADeviceSoundRunsSilentlyOnTheClock) {
    ASSERT_TRUE(output.start());
    EXPECT_FALSE(output.deviceOpen());
    int v = play(false);
    ASSERT_GT(v, 0);
    EXPECT_EQ(status(v), SoundStatus::Playing);
    sleepMs(400);  // the sound lasts 100 ms
    EXPECT_EQ(status(v), SoundStatus::Stopped);
}

TEST_F(AudioOutputTest, ADeviceThatAppearsIsOpenedAndPlaysTheMix) {
    ASSERT_TRUE(output.start());
    ASSERT_FALSE(output.deviceOpen());
    int v = play(true);
    std::string speaker = dir.file("speaker.raw");
    setEnv("SDL_DISKAUDIOFILE", speaker);
    output.deviceAdded();
    ASSERT_TRUE(output.deviceOpen());
    sleepMs(400);
    EXPECT_EQ(status(v), SoundStatus::Playing);
    output.deviceRemoved(output.deviceId() + 100);  // not ours: nothing happens
    EXPECT_TRUE(output.deviceOpen());

    // The device goes away and no other is there: the mix goes on silently.
    setEnv("SDL_DISKAUDIOFILE", dir.file("missing/speaker.raw"));
    output.deviceRemoved(output.deviceId());
    EXPECT_FALSE(output.deviceOpen());
    int once = play(false);
    EXPECT_EQ(status(once), SoundStatus::Playing);
    sleepMs(400);
    EXPECT_EQ(status(once), SoundStatus::Stopped);
    EXPECT_EQ(status(v), SoundStatus::Playing);
    output.stop();

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::files::readAll(speaker, bytes));
    ASSERT_GE(bytes.size(), 4u * 4410);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // The looped half-scale sine, as the mixer made it, on both sides.
    EXPECT_NEAR(rms(samples, 0, kLate), kHalfScaleRms, 0.03);
    EXPECT_NEAR(rms(samples, 1, kLate), kHalfScaleRms, 0.03);
}

TEST_F(AudioOutputTest, StopIsSafeTwiceAndStartAgainWorks) {
    ASSERT_TRUE(output.start());
    output.stop();
    output.stop();
    EXPECT_FALSE(output.started());
    ASSERT_TRUE(output.start());
    EXPECT_TRUE(output.started());
}

}  // namespace

// ---- through the platform -----------------------------------------------------------------------

namespace {

TEST(PlatformSound, HeadlessVoicesMoveOnWithEveryFlip) {
    qv::HeadlessPlatform p;
    ASSERT_TRUE(p.initSound());
    auto bytes = qvtest::sineOgg(441, 0.5, 0.1);
    ASSERT_TRUE(p.loadSound(3, bytes.data(), bytes.size()));
    int music = p.playSound(3, true, 100);
    int effect = p.playSound(3, false, 100);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    EXPECT_NE(music, effect);
    for (int frame = 0; frame < 5; ++frame) p.flip();  // 5 x 735 frames: still inside the 4,410
    EXPECT_EQ(p.soundStatus(3, effect), SoundStatus::Playing);
    p.flip();
    p.flip();
    EXPECT_EQ(p.soundStatus(3, effect), SoundStatus::Stopped);
    EXPECT_EQ(p.soundStatus(3, music), SoundStatus::Playing);
    p.pauseSound(3, music);
    EXPECT_EQ(p.soundStatus(3, 0), SoundStatus::Paused);
    p.resumeSound(3, music);
    p.setAllVolumes(0);
    EXPECT_EQ(rms(p.renderAudio(1000), 0, kLate), 0.0);
    p.setAllVolumes(100);
    EXPECT_GT(rms(p.renderAudio(1000), 0, kLate), 0.25);
    p.stopSound(3, 0);
    EXPECT_EQ(p.soundStatus(3, music), SoundStatus::Stopped);
}

TEST(PlatformSound, DamagedOrMisnumberedSoundsFailAtLoad) {
    qv::HeadlessPlatform p;
    auto bytes = qvtest::sineOgg(441, 0.5, 0.1);
    EXPECT_FALSE(p.loadSound(-1, bytes.data(), bytes.size()));
    EXPECT_FALSE(p.loadSound(qv::kMaxSounds, bytes.data(), bytes.size()));
    auto damaged = bytes;
    damaged.resize(50);
    EXPECT_FALSE(p.loadSound(0, damaged.data(), damaged.size()));
    EXPECT_EQ(p.playSound(0, false, 100), 0);
    // A good sound under the number stays when a damaged one is offered in its place.
    ASSERT_TRUE(p.loadSound(0, bytes.data(), bytes.size()));
    EXPECT_FALSE(p.loadSound(0, damaged.data(), damaged.size()));
    EXPECT_GT(p.playSound(0, false, 100), 0);
}

}  // namespace
