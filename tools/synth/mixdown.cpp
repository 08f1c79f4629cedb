#include "synth/mixdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/drums.h"
#include "synth/voice.h"

namespace qv::synth {

namespace {

std::vector<float> renderNote(const Instrument& ins, const Note& note) {
  return ins.drum == DrumKind::None ? renderVoice(ins, note, sampleRate) : renderDrum(ins, note, sampleRate);
}

// How long an effect keeps ringing after its last note: the room, then the echo's repeats
// until they are 60 dB down.
double effectTail(const Song& song) {
  bool reverb = false, echo = false;
  for (const auto& ins : song.instruments) {
    reverb = reverb || ins.reverb > 0.0;
    echo = echo || ins.echo > 0.0;
  }
  double tail = 0.02;
  if (reverb) tail = std::max(tail, 0.3 + 1.6 * song.reverbSize);
  if (echo && song.echoTime > 0.0) {
    const double fb = std::clamp(song.echoFeedback, 0.05, 0.9);
    const double repeats = std::ceil(std::log(0.001) / std::log(fb)) + 1.0;
    tail = std::max(tail, std::min(repeats * song.echoTime, 4.0));
  }
  return tail;
}

}  // namespace

Stereo mixSong(const Song& song) {
  std::vector<std::vector<float>> rendered;
  rendered.reserve(song.notes.size());
  double lastEnd = 0.0;
  for (const auto& note : song.notes) {
    const auto& ins = song.instruments[static_cast<std::size_t>(note.instrument)];
    rendered.push_back(renderNote(ins, note));
    lastEnd = std::max(lastEnd, note.start + static_cast<double>(rendered.back().size()) / sampleRate);
  }
  const double seconds = song.loop ? song.length : lastEnd + effectTail(song);
  const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  Stereo dry(frames), echoSend(frames);
  std::vector<float> roomSend(frames, 0.0f);
  if (frames == 0) return dry;

  for (std::size_t k = 0; k < song.notes.size(); ++k) {
    const auto& note = song.notes[k];
    const auto& ins = song.instruments[static_cast<std::size_t>(note.instrument)];
    // Equal power across the field, unity in both sides at the centre.
    const double angle = (std::clamp(ins.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const auto gl = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    const auto gr = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    const auto room = static_cast<float>(ins.reverb);
    const auto echo = static_cast<float>(ins.echo);
    const auto first = static_cast<std::size_t>(std::llround(note.start * sampleRate));
    const auto& samples = rendered[k];
    for (std::size_t i = 0; i < samples.size(); ++i) {
      std::size_t at = first + i;
      if (at >= frames) {
        if (!song.loop) break;
        at %= frames;
      }
      const float s = samples[i];
      dry.left[at] += s * gl;
      dry.right[at] += s * gr;
      roomSend[at] += s * room;
      echoSend.left[at] += s * echo * gl;
      echoSend.right[at] += s * echo * gr;
    }
  }
  addReverb(roomSend, dry, song.reverbSize, sampleRate, song.loop);
  if (song.echoTime > 0.0) addEcho(echoSend, dry, song.echoTime, song.echoFeedback, sampleRate, song.loop);
  return dry;
}

void levelSong(const Song& song, Stereo& mix) {
  if (mix.frames() == 0) return;
  const double ceiling = fromDecibels(peakCeilingDb);
  // The limiter takes a little off the loudness; a second round puts it back.
  for (int round = 0; round < 2; ++round) {
    const double now =
        song.loop ? integratedLoudness(mix, sampleRate) : loudestWindowLevel(mix, 0.05, sampleRate);
    if (now < -150.0) return;
    scale(mix, fromDecibels(song.level - now));
    limitPeaks(mix, ceiling, sampleRate, song.loop);
  }
  if (!song.loop) {
    // Nothing is kept of the tail once it has sunk under -60 dBFS: the room's and the echo's
    // reckoned length is an upper bound, and an effect that ends in seconds of near silence
    // sounds longer than it is. The last whisper then fades out over 60 ms to exact zeros.
    constexpr float audible = 0.001f;
    std::size_t last = 0;
    for (std::size_t i = 0; i < mix.frames(); ++i)
      if (std::fabs(mix.left[i]) > audible || std::fabs(mix.right[i]) > audible) last = i;
    const std::size_t keep = std::min(mix.frames(), last + 1 + sampleRate * 6 / 100);
    mix.left.resize(keep);
    mix.right.resize(keep);
    const std::size_t n = mix.frames();
    const std::size_t fade = std::min<std::size_t>(n, sampleRate * 6 / 100);
    for (std::size_t i = 0; i < fade; ++i) {
      const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
      mix.left[n - 1 - i] *= g;
      mix.right[n - 1 - i] *= g;
    }
  }
}

Levels measure(const Stereo& mix) {
  Levels l;
  l.seconds = static_cast<double>(mix.frames()) / sampleRate;
  l.peakDb = peakLevel(mix);
  l.rmsDb = rmsLevel(mix);
  l.loudestDb = loudestWindowLevel(mix, 0.05, sampleRate);
  l.lufs = integratedLoudness(mix, sampleRate);
  return l;
}

std::vector<std::int16_t> toPcm16(const Stereo& mix) {
  std::vector<std::int16_t> out(mix.frames() * 2);
  auto convert = [](float v) {
    const double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(s));
  };
  for (std::size_t i = 0; i < mix.frames(); ++i) {
    out[2 * i] = convert(mix.left[i]);
    out[2 * i + 1] = convert(mix.right[i]);
  }
  return out;
}

}  // namespace qv::synth
