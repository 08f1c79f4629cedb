// The rendered sound files as the game will load them: all 22, each readable by the game's own
// Ogg reader within the 15 MiB entry buffer, music long enough to loop pleasantly, and levels as
// decoded: peaks under -1 dBFS, music at -16 LUFS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ogg_sound.h"
#include "synth/master_bus.h"

#ifdef QV_SOUNDS_STAGED

namespace {

qv::synth::Stereo decoded(const std::shared_ptr<const qv::OggSound>& sound) {
  qv::OggDecoder decoder(sound);
  qv::synth::Stereo out;
  std::vector<float> block(2 * 4096);
  while (decoder.ok()) {
    const int got = decoder.read(block.data(), 4096);
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) {
      out.left.push_back(block[2 * static_cast<std::size_t>(i)]);
      out.right.push_back(block[2 * static_cast<std::size_t>(i) + 1]);
    }
  }
  return out;
}

std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, AllTwentyTwoLoadWithinTheEntryBuffer) {
  const char* names[] = {
      "music_brazen_desert", "music_alkaline_hilltop", "music_freedom_fighter", "music_gummy_meadows",
      "music_intestinal_garden", "music_lost_tech", "music_plodding_forward", "music_robo_outlands",
      "music_snowy_burrow", "music_tangled_labyrinth", "music_tropical_fruitbowl",
      "music_underwater_shenanigans", "music_vacant_factory", "music_zesty_exhuberance",
      "ui_menu_button_click_24", "ui_button_simple_click_01", "collect_coin_04", "collect_item_10",
      "collect_item_07", "collect_item_18", "collectable_item_bonus_03", "collect_item_jingle_fail_01"};
  constexpr std::size_t entryBuffer = 15728640;
  for (const std::string name : names) {
    const auto bytes = readAll(std::string(QV_BUILD_DIR) + "/stage/data/" + name + ".ogg");
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_LT(bytes.size(), entryBuffer) << name;
    const auto sound = qv::makeOggSound(bytes.data(), bytes.size());
    ASSERT_TRUE(sound) << name;
    EXPECT_EQ(sound->sampleRate, 44100) << name;
    EXPECT_EQ(sound->channels, 2) << name;
    const double seconds = static_cast<double>(sound->frames) / sound->sampleRate;
    const auto pcm = decoded(sound);
    EXPECT_EQ(static_cast<std::int64_t>(pcm.frames()), sound->frames) << name;
    EXPECT_LE(qv::synth::peakLevel(pcm), -1.0) << name;
    if (name.rfind("music_", 0) == 0) {
      EXPECT_GE(seconds, 60.0) << name;
      EXPECT_LE(seconds, 120.0) << name;
      EXPECT_NEAR(qv::synth::integratedLoudness(pcm, sound->sampleRate), -16.0, 1.0) << name;
      // The loop comes back to a full section, not to a quiet intro: the first 8 s are about as
      // loud as the rest of the pass.
      const std::size_t eight = 8 * static_cast<std::size_t>(sound->sampleRate);
      ASSERT_GT(pcm.frames(), 2 * eight) << name;
      qv::synth::Stereo opening(eight), rest(pcm.frames() - eight);
      std::copy(pcm.left.begin(), pcm.left.begin() + static_cast<long>(eight), opening.left.begin());
      std::copy(pcm.right.begin(), pcm.right.begin() + static_cast<long>(eight), opening.right.begin());
      std::copy(pcm.left.begin() + static_cast<long>(eight), pcm.left.end(), rest.left.begin());
      std::copy(pcm.right.begin() + static_cast<long>(eight), pcm.right.end(), rest.right.begin());
      EXPECT_GT(qv::synth::rmsLevel(opening), qv::synth::rmsLevel(rest) - 1.5) << name << ": the loop opens quietly";
      // The loop is seamless: the step from the last sample back to the first is no bigger than
      // the steps the music itself takes around that point, so the restart cannot click.
      const std::size_t n = pcm.frames(), around = 22050;
      ASSERT_GT(n, 2 * around) << name;
      for (const auto* side : {&pcm.left, &pcm.right}) {
        const std::vector<float>& x = *side;
        float biggest = 0.0f;
        for (std::size_t i = 1; i < around; ++i) biggest = std::max(biggest, std::abs(x[i] - x[i - 1]));
        for (std::size_t i = n - around; i < n; ++i) biggest = std::max(biggest, std::abs(x[i] - x[i - 1]));
        EXPECT_LE(std::abs(x[0] - x[n - 1]), biggest) << name << ": the loop point clicks";
      }
    } else {
      EXPECT_LE(seconds, 8.0) << name;
      // An effect has died away by its last 10 ms (the codec leaves only a whisper of noise).
      qv::synth::Stereo tail(std::min<std::size_t>(441, pcm.frames()));
      const std::size_t from = pcm.frames() - tail.frames();
      for (std::size_t i = 0; i < tail.frames(); ++i) {
        tail.left[i] = pcm.left[from + i];
        tail.right[i] = pcm.right[from + i];
      }
      EXPECT_LT(qv::synth::peakLevel(tail), -60.0) << name;
      // ...but no sooner than a quarter of a second before the end: no long near-silent tail.
      const std::size_t quarter = std::min<std::size_t>(pcm.frames(), static_cast<std::size_t>(sound->sampleRate / 4));
      float loudest = 0.0f;
      for (std::size_t i = pcm.frames() - quarter; i < pcm.frames(); ++i)
        loudest = std::max({loudest, std::abs(pcm.left[i]), std::abs(pcm.right[i])});
      EXPECT_GT(loudest, 0.0005f) << name << ": the effect ends in a long silence";
    }
  }
}

}  // namespace

#endif
