/*
 * Renders small scores and measures the sound: repeatability, loudness, the peak ceiling, the wrap
 * at the loop point, and silence where effects and voices end. A score goes from text through
 * parseScore to mixSong and then, except in the loop-point test, through levelSong, which adjusts
 * that mix in place. Two tests use no score: one feeds a computed tone to the loudness meter, the
 * other renders bare voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/encoders/ogg_encoder.h"
#include "synth/envelope.h"
#include "synth/mixdown.h"
#include "synth/score.h"
#include "synth/voice.h"

namespace {

using namespace qv::synth;

Song parsed(const std::string& text) {
  // A failed parse is recorded but does not stop the test, so the caller goes on with whatever
  // song came back.
  auto r = parseScore(text);
  EXPECT_TRUE(r.ok) << r.error;
  return r.song;
}

Stereo rendered(const Song& song) {
  auto mix = mixSong(song);
  levelSong(song, mix);
  return mix;
}

const std::string tune =
    "tempo 150\nsteps 8\nloop on\nlevel -16\nreverb 0.6\necho 0.5 0.4\n"
    "instrument lead wave=pulse duty=0.25 vibrato=5,0.2 reverb=0.4 echo=0.3 release=0.3\n"
    "instrument hiss wave=noise volume=0.2 pan=0.5\n"
    "instrument snare drum=snare volume=0.5 reverb=0.3\n"
    "pattern p\n"
    "  lead  | c5 e5 g5 - c6 - g5 e5 |\n"
    "  hiss  | c7 . . . c7 . . . |\n"
    "  snare | . . x . . . x o |\n"
    "end\n"
    "play p x2\n";

TEST(Render, TheSameScoreGivesTheSameBytes) {
  const auto a = toPcm16(rendered(parsed(tune)));
  const auto b = toPcm16(rendered(parsed(tune)));
  ASSERT_EQ(a, b);
  // The samples hold both channels interleaved, so the frame count is half the vector's size.
  const auto oa = qv::encodeOggVorbis(a.data(), a.size() / 2, 2, sampleRate, 0.4f);
  const auto ob = qv::encodeOggVorbis(b.data(), b.size() / 2, 2, sampleRate, 0.4f);
  ASSERT_FALSE(oa.empty());
  EXPECT_EQ(oa, ob);
}

TEST(Render, MusicMeetsItsLevelWithPeaksUnderTheCeiling) {
  const auto mix = rendered(parsed(tune));
  const auto levels = measure(mix);
  EXPECT_NEAR(levels.lufs, -16.0, 0.5);
  EXPECT_LE(levels.peakDb, peakCeilingDb + 0.01);
  // At 150 bpm a beat lasts 0.4 s and a bar 1.6 s; two bars give 3.2 s, with no room added for
  // release, reverb or echo.
  EXPECT_EQ(mix.frames(), static_cast<std::size_t>(2 * 1.6 * sampleRate));  // exactly one pass
}

TEST(Render, LoudnessOfAKnownTone) {
  // A 1 kHz tone at amplitude a in both channels reads 20 log10(a) LUFS; silence reads nothing.
  for (double amplitude : {1.0, 0.1}) {
    Stereo tone(static_cast<std::size_t>(2 * sampleRate));
    for (std::size_t i = 0; i < tone.frames(); ++i) {
      const auto v = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979 * 1000.0 * i / sampleRate));
      tone.left[i] = tone.right[i] = v;
    }
    // An amplitude of 0.1 should read 20 log10(0.1) = -20.
    EXPECT_NEAR(integratedLoudness(tone, sampleRate), 20.0 * std::log10(amplitude), 0.1) << amplitude;
  }
  EXPECT_LT(integratedLoudness(Stereo(sampleRate), sampleRate), -150.0);
  EXPECT_LT(integratedLoudness(Stereo(100), sampleRate), -150.0);  // shorter than one block
}

TEST(Render, ALoudMixIsLimitedRatherThanClipped) {
  // Ten loud saws stacked: far over full scale before the limiter.
  const auto song = parsed(
      "tempo 120\nsteps 1\nloop on\nlevel -3\n"
      "instrument wall wave=saw volume=2 sustain=1\n"
      "pattern p\n  wall | c3+e3+g3+c4+e4+g4+c5+e5+g5+c6 |\nend\nplay p\n");
  const auto mix = rendered(song);
  EXPECT_LE(measure(mix).peakDb, peakCeilingDb + 0.01);
  EXPECT_GT(measure(mix).rmsDb, -12.0);  // still loud: squeezed, not turned down
}

TEST(Render, MusicRingsOverTheLoopPointIntoTheStart) {
  // One note on the last step with a long release: in a loop its tail is heard at the start.
  const auto song = parsed(
      "tempo 120\nsteps 8\nloop on\n"
      "instrument pad wave=triangle release=0.5\n"
      "pattern p\n  pad | . . . . . . . c4 |\nend\nplay p\n");
  const auto mix = mixSong(song);
  // The note starts on step 8 at 1.75 s and is released at 2 s, the loop point; 0.1 s into the mix
  // lies within its 0.5 s release.
  const auto at = static_cast<std::size_t>(0.1 * sampleRate);
  // Two samples are summed because either one alone could fall on a zero crossing of the wave.
  EXPECT_GT(std::fabs(mix.left[at]) + std::fabs(mix.left[at + 40]), 1e-3);
}

TEST(Render, AnEffectEndsInSilenceAfterItsRoomAndEcho) {
  const auto song = parsed(
      "tempo 160\nsteps 16\nloop off\nlevel -12\nreverb 0.8\necho 0.5 0.5\n"
      "instrument ping wave=fm ratio=3 index=2 reverb=0.6 echo=0.5 release=0.2\n"
      "instrument snap drum=clap reverb=0.5\n"
      "pattern p\n  ping | c6 e6 g6 - . . . . . . . . . . . . |\n"
      "  snap | x . . . . . . . . . . . . . . . |\nend\nplay p\n");
  const auto mix = rendered(song);
  // Also keeps the unsigned subtraction that starts the tail loop from wrapping on a very short
  // mix.
  ASSERT_GT(mix.frames(), static_cast<std::size_t>(sampleRate / 2));
  // With the loop off, the level is checked against the loudest reading, not the LUFS used for
  // looped music.
  EXPECT_NEAR(measure(mix).loudestDb, -12.0, 0.5);
  // The last 5 ms are near silence and the very last sample is exactly silent.
  const std::size_t tail = sampleRate / 200;
  for (std::size_t i = mix.frames() - tail; i < mix.frames(); ++i) {
    ASSERT_LT(std::fabs(mix.left[i]) + std::fabs(mix.right[i]), 2e-4) << i;
  }
  EXPECT_EQ(mix.left.back(), 0.0f);
  EXPECT_EQ(mix.right.back(), 0.0f);
}

TEST(Render, EveryVoiceStopsAtZeroWhenItsReleaseEnds) {
  for (Wave w : {Wave::Pulse, Wave::Triangle, Wave::Saw, Wave::Duo, Wave::Sine, Wave::Fm, Wave::Noise}) {
    Instrument ins;
    ins.wave = w;
    ins.env = {0.0, 0.05, 0.8, 0.0};  // no attack or release asked for: the shortest still apply
    Note note;
    note.pitches = {60};
    note.length = 0.1;
    const auto s = renderVoice(ins, note, sampleRate);
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(s.front(), 0.0f, 1e-3) << static_cast<int>(w);
    EXPECT_NEAR(s.back(), 0.0f, 1e-6) << static_cast<int>(w);
    // The envelope is asked for its level at the very moment the release of a 0.1 s note ends.
    EXPECT_EQ(envelopeLevel(ins.env, envelopeEnd(ins.env, 0.1), 0.1), 0.0);
  }
}

}  // namespace
