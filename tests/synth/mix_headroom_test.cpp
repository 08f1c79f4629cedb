// The finished sounds through the game's own mixer: the worst pile-up the game can make never
// reaches full scale, the music on its own passes the limiter untouched, the menu clicks stand
// out from the menu music, and the effects are tones rather than hiss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/ogg_sound.h"
#include "synth/master_bus.h"
#include "synth/spectrum.h"

namespace {

// The measure itself: a pure tone reads near 0; white noise reads near exp(-0.5772) = 0.56, what a
// periodogram of noise gives.
TEST(SpectralFlatness, ToneReadsNearZeroAndNoiseNearItsTheoreticalValue) {
  qv::synth::Stereo tone(44100), noise(44100);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < tone.frames(); ++i) {
    tone.left[i] = tone.right[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0));
    seed = seed * 1664525u + 1013904223u;
    noise.left[i] = noise.right[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
  }
  EXPECT_LT(qv::synth::spectralFlatness(tone), 0.001);
  EXPECT_NEAR(qv::synth::spectralFlatness(noise), 0.56, 0.05);
  EXPECT_EQ(qv::synth::spectralFlatness(qv::synth::Stereo(100)), 0.0);  // silence
}

}  // namespace

#ifdef QV_SOUNDS_STAGED

namespace {

const char* const musicNames[] = {
    "music_brazen_desert",     "music_alkaline_hilltop",   "music_freedom_fighter",   "music_gummy_meadows",
    "music_intestinal_garden", "music_lost_tech",          "music_plodding_forward",  "music_robo_outlands",
    "music_snowy_burrow",      "music_tangled_labyrinth",  "music_tropical_fruitbowl", "music_underwater_shenanigans",
    "music_vacant_factory",    "music_zesty_exhuberance"};
const char* const effectNames[] = {"ui_menu_button_click_24", "ui_button_simple_click_01", "collect_coin_04",
                                   "collect_item_10",         "collect_item_07",           "collect_item_18",
                                   "collectable_item_bonus_03", "collect_item_jingle_fail_01"};

std::shared_ptr<const qv::OggSound> load(const std::string& name) {
  std::ifstream in(std::string(QV_BUILD_DIR) + "/stage/data/" + name + ".ogg", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return bytes.empty() ? nullptr : qv::makeOggSound(bytes.data(), bytes.size());
}

qv::synth::Stereo decoded(const std::shared_ptr<const qv::OggSound>& sound) {
  qv::OggDecoder decoder(sound);
  qv::synth::Stereo out;
  std::vector<float> block(2 * 4096);
  for (int got; decoder.ok() && (got = decoder.read(block.data(), 4096)) > 0;) {
    for (int i = 0; i < got; ++i) {
      out.left.push_back(block[2 * static_cast<std::size_t>(i)]);
      out.right.push_back(block[2 * static_cast<std::size_t>(i) + 1]);
    }
  }
  return out;
}

std::size_t loudestFrame(const qv::synth::Stereo& pcm) {
  std::size_t at = 0;
  float top = 0.0f;
  for (std::size_t i = 0; i < pcm.frames(); ++i) {
    const float v = std::max(std::abs(pcm.left[i]), std::abs(pcm.right[i]));
    if (v > top) top = v, at = i;
  }
  return at;
}

int peakOf(const std::vector<std::int16_t>& out) {
  int peak = 0;
  for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Each track at full volume, every effect of the game started at once on its loudest moment, the
// coin three times over (a row of coins): the sum is far beyond full scale before the limiter.
TEST(MixHeadroom, EveryEffectAtOnceOnTheLoudestMomentOfEachTrackStaysUnderFullScale) {
  const int ceiling = static_cast<int>(qv::kMixCeiling * 32767.0f) + 1;
  for (const std::string music : musicNames) {
    qv::Mixer mixer;
    const auto track = load(music);
    ASSERT_TRUE(track) << music;
    ASSERT_TRUE(mixer.setSound(0, track));
    for (int e = 0; e < 8; ++e) ASSERT_TRUE(mixer.setSound(14 + e, load(effectNames[e]))) << effectNames[e];
    const std::size_t peak = loudestFrame(decoded(track));

    ASSERT_GT(mixer.play(0, true, 100), 0);
    const auto lead = static_cast<std::int64_t>(peak) - 2000;
    if (lead > 0) mixer.advance(lead);
    for (int e = 0; e < 8; ++e) ASSERT_GT(mixer.play(14 + e, false, 100), 0);
    mixer.play(16, false, 100);
    mixer.play(16, false, 100);
    std::vector<std::int16_t> out(2 * 3 * 44100);
    mixer.render(out.data(), 3 * 44100);
    const int loudest = peakOf(out);
    EXPECT_LT(loudest, 32767) << music;
    EXPECT_LE(loudest, ceiling) << music;
    EXPECT_GT(loudest, ceiling * 8 / 10) << music << ": limited, not silenced";
  }
}

// The music alone comes out exactly as decoded, lowered by the headroom and a look-ahead late:
// the limiter never acts on it, so it cannot pump.
TEST(MixHeadroom, EachTrackAloneAroundItsLoudestMomentPassesTheLimiterUntouched) {
  constexpr int window = 2 * 44100;
  constexpr int late = qv::kLimiterLookAhead - 1;
  for (const std::string music : musicNames) {
    const auto track = load(music);
    ASSERT_TRUE(track) << music;
    const auto pcm = decoded(track);
    ASSERT_GT(pcm.frames(), 2u * window) << music;
    const auto last = static_cast<std::int64_t>(pcm.frames()) - window;
    const auto from = std::clamp(static_cast<std::int64_t>(loudestFrame(pcm)) - window / 2, std::int64_t{0}, last);
    qv::Mixer mixer;
    ASSERT_TRUE(mixer.setSound(0, track));
    mixer.play(0, true, 100);
    mixer.advance(from);
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(window));
    mixer.render(out.data(), window);
    int worst = 0;
    for (int i = late; i < window; ++i) {
      const auto at = static_cast<std::size_t>(from + i - late);
      for (int side = 0; side < 2; ++side) {
        const float source = side == 0 ? pcm.left[at] : pcm.right[at];
        const int expected = static_cast<int>(std::lrint(source * qv::kMixHeadroom * 32767.0f));
        worst = std::max(worst, std::abs(out[2 * static_cast<std::size_t>(i) + side] - expected));
      }
    }
    EXPECT_LE(worst, 2) << music << ": the limiter touched the music alone";
  }
}

// A click is short, and a short sound is heard quieter than a held one at the same level: the menu
// clicks' loudest 50 ms stand at least 6 dB over the menu music's average, so a move reads over
// the music at any volume (one volume scales both alike).
TEST(MixHeadroom, MenuClicksStandOutFromTheMenuMusic) {
  const double music = qv::synth::rmsLevel(decoded(load("music_brazen_desert")));
  for (const std::string click : {"ui_menu_button_click_24", "ui_button_simple_click_01"}) {
    const auto sound = load(click);
    ASSERT_TRUE(sound) << click;
    EXPECT_GE(qv::synth::loudestWindowLevel(decoded(sound), 0.05, 44100.0), music + 6.0) << click;
  }
}

// The effects are tones: hiss would read as a spectral flatness tens of times higher (the old
// fanfare's cymbal wash read 0.044). The clicks and the hurt sound may keep a touch of snap; the
// level-complete fanfare must be a tune, not a cymbal.
TEST(MixHeadroom, EffectsAreTonalAndTheFanfareIsNotHiss) {
  for (const std::string name : effectNames) {
    const auto sound = load(name);
    ASSERT_TRUE(sound) << name;
    const double flatness = qv::synth::spectralFlatness(decoded(sound));
    EXPECT_LT(flatness, name == "collectable_item_bonus_03" ? 0.002 : 0.02) << name;
  }
}

}  // namespace

#endif
