#include "synth/drums.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/noise.h"

namespace qv::synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// One-pole filters, enough to colour noise.
struct OnePole {
  double state = 0.0;
  double coef = 0.0;
  OnePole(double cutoff, double sampleRate) : coef(1.0 - std::exp(-twoPi * cutoff / sampleRate)) {}
  double lowPass(double x) { return state += coef * (x - state); }
  double highPass(double x) { return x - lowPass(x); }
};

// Everything a hit needs while it is drawn sample by sample.
struct Hit {
  double sampleRate;
  double tune;
  double tail;
  NoiseSource noise;
  double phase = 0.0;
  double squares[4] = {};  // hats: phases of the four metal squares
};

double kick(Hit& h, double t) {
  const double freq = h.tune * (48.0 + 120.0 * std::exp(-t / 0.035));
  h.phase += freq / h.sampleRate;
  const double body = std::sin(twoPi * h.phase) * std::exp(-t / (0.17 * h.tail));
  const double click = t < 0.004 ? h.noise.next() * (1.0 - t / 0.004) * 0.4 : 0.0;
  // Its energy sits low, where a level meter counts it fully but the ear does not; kept at half
  // level it sits with the bass instead of ruling the mix.
  return 0.5 * std::tanh(1.6 * (body + click)) / std::tanh(1.6);
}

double snare(Hit& h, double t, OnePole& hp) {
  h.phase += h.tune * 190.0 * (1.0 + 0.3 * std::exp(-t / 0.01)) / h.sampleRate;
  const double tone = std::sin(twoPi * h.phase) * std::exp(-t / 0.045) * 0.55;
  const double rattle = hp.highPass(h.noise.next()) * std::exp(-t / (0.13 * h.tail));
  return tone + rattle * 0.9;
}

double hat(Hit& h, double t, OnePole& hp, double decay) {
  // Hats ring a little on a few fast squares, like the metal of a real cymbal.
  static constexpr double ratios[] = {1.0, 1.342, 1.7181, 1.9265};
  double metal = 0.0;
  for (int k = 0; k < 4; ++k) {
    h.squares[k] += 3400.0 * h.tune * ratios[k] / h.sampleRate;
    h.squares[k] -= std::floor(h.squares[k]);
    metal += h.squares[k] < 0.5 ? 1.0 : -1.0;
  }
  const double hiss = 0.7 * h.noise.next() + 0.3 * metal * 0.25;
  // The high-pass leaves little energy; this brings a hat up to where it is heard.
  return 2.5 * hp.highPass(hiss) * std::exp(-t / (decay * h.tail));
}

double tom(Hit& h, double t) {
  const double freq = h.tune * 110.0 * (1.0 + 0.7 * std::exp(-t / 0.06));
  h.phase += freq / h.sampleRate;
  return std::sin(twoPi * h.phase) * std::exp(-t / (0.28 * h.tail));
}

double clap(Hit& h, double t, OnePole& hp, OnePole& lp) {
  // Three quick slaps, then the room.
  double amp = 0.0;
  for (double at : {0.0, 0.011, 0.022}) {
    if (t >= at) amp = std::max(amp, std::exp(-(t - at) / 0.006));
  }
  if (t >= 0.022) amp = std::max(amp, 0.6 * std::exp(-(t - 0.022) / (0.11 * h.tail)));
  return lp.lowPass(hp.highPass(h.noise.next())) * amp * 2.7;
}

double clank(Hit& h, double t) {
  // Inharmonic partials: the ring of a struck steel plate.
  static constexpr double ratios[] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double levels[] = {0.5, 0.35, 0.25, 0.15};
  double out = 0.0;
  for (int k = 0; k < 4; ++k) {
    out += levels[k] * std::sin(twoPi * 310.0 * h.tune * ratios[k] * t) *
           std::exp(-t * (1.0 + k) / (0.16 * h.tail));
  }
  if (t < 0.006) out += h.noise.next() * 0.5 * (1.0 - t / 0.006);
  return out;
}

double shaker(Hit& h, double t, OnePole& hp) {
  const double rise = std::min(t / 0.012, 1.0);
  return 2.0 * hp.highPass(h.noise.next()) * rise * std::exp(-t / (0.05 * h.tail));
}

double lengthOf(DrumKind kind) {
  switch (kind) {
    case DrumKind::Kick: return 0.9;
    case DrumKind::Snare: return 0.7;
    case DrumKind::Hat: return 0.25;
    case DrumKind::OpenHat: return 0.9;
    case DrumKind::Tom: return 1.2;
    case DrumKind::Clap: return 0.8;
    case DrumKind::Clank: return 0.9;
    case DrumKind::Shaker: return 0.35;
    case DrumKind::None: break;
  }
  return 0.0;
}

}  // namespace

std::vector<float> renderDrum(const Instrument& ins, const Note& note, double sampleRate) {
  if (ins.drum == DrumKind::None) return {};
  const double tail = std::max(ins.tail, 0.05);
  const auto frames = static_cast<std::size_t>(lengthOf(ins.drum) * tail * sampleRate);
  std::vector<float> out(frames, 0.0f);
  Hit h{sampleRate, std::max(ins.tune, 0.05), tail, NoiseSource(note.seed)};
  OnePole snareHp(1800.0, sampleRate), hatHp(7000.0, sampleRate), clapHp(900.0, sampleRate);
  OnePole clapLp(5000.0, sampleRate), shakerHp(5000.0, sampleRate);
  const double gain = ins.volume * note.velocity;

  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double v = 0.0;
    switch (ins.drum) {
      case DrumKind::Kick: v = kick(h, t); break;
      case DrumKind::Snare: v = snare(h, t, snareHp); break;
      case DrumKind::Hat: v = hat(h, t, hatHp, 0.03); break;
      case DrumKind::OpenHat: v = hat(h, t, hatHp, 0.2); break;
      case DrumKind::Tom: v = tom(h, t); break;
      case DrumKind::Clap: v = clap(h, t, clapHp, clapLp); break;
      case DrumKind::Clank: v = clank(h, t); break;
      case DrumKind::Shaker: v = shaker(h, t, shakerHp); break;
      case DrumKind::None: break;
    }
    // A short fade at the very end so a long tail never stops on a step.
    const double left = static_cast<double>(frames - i) / (0.005 * sampleRate);
    out[i] = static_cast<float>(v * gain * std::min(left, 1.0));
  }
  return out;
}

}  // namespace qv::synth
