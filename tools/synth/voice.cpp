#include "synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/envelope.h"
#include "synth/noise.h"

namespace qv::synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Rounds off the step of a saw or pulse edge so high notes do not alias into a hiss.
double polyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

// A pulse with its mean taken out, so narrow duties do not push the mix off centre.
double pulseWave(double phase, double step, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  v += polyBlep(phase, step);
  v -= polyBlep(wrap(phase + 1.0 - duty), step);
  return v - (2.0 * duty - 1.0);
}

double sawWave(double phase, double step) { return 2.0 * phase - 1.0 - polyBlep(phase, step); }

double triangleWave(double phase) { return 4.0 * std::fabs(phase - 0.5) - 1.0; }

// Topology-preserving state-variable low-pass; stays stable while the cutoff sweeps.
struct LowPass {
  double ic1 = 0.0, ic2 = 0.0;
  double a1 = 0.0, a2 = 0.0, a3 = 0.0;

  void tune(double cutoff, double resonance, double sampleRate) {
    const double fc = std::clamp(cutoff, 20.0, sampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * fc / sampleRate);
    const double k = 2.0 - 1.9 * std::clamp(resonance, 0.0, 1.0);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }

  double process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return v2;
  }
};

// One oscillator's running state; a stacked chord has one per tone.
struct Oscillator {
  double phase = 0.0;
  double phase2 = 0.0;   // duo's second pulse, fm's modulator
  double held = 0.0;     // noise: the value being held
  double spread = 0.0;   // duo: frequency ratio of the second pulse, worked out once
};

double oscillate(const Instrument& ins, Oscillator& osc, double freq, double t, double sampleRate,
                 double duty, NoiseSource& noise) {
  const double step = std::min(freq / sampleRate, 0.5);
  double out = 0.0;
  switch (ins.wave) {
    case Wave::Pulse:
      out = pulseWave(osc.phase, step, duty);
      break;
    case Wave::Triangle:
      out = triangleWave(osc.phase);
      break;
    case Wave::Saw:
      out = sawWave(osc.phase, step);
      break;
    case Wave::Duo: {
      if (osc.spread == 0.0) osc.spread = std::exp2(ins.detuneCents / 1200.0);
      const double step2 = std::min(step * osc.spread, 0.5);
      out = 0.5 * (pulseWave(osc.phase, step, duty) + pulseWave(osc.phase2, step2, duty));
      osc.phase2 = wrap(osc.phase2 + step2);
      break;
    }
    case Wave::Sine:
      out = std::sin(twoPi * osc.phase);
      break;
    case Wave::Fm: {
      // The bright strike of a bell fades to a purer hum.
      const double fade = std::exp(-t / std::max(ins.env.decay, 0.05));
      const double index = ins.fmIndex * (0.2 + 0.8 * fade);
      out = std::sin(twoPi * osc.phase + index * std::sin(twoPi * osc.phase2));
      osc.phase2 = wrap(osc.phase2 + std::min(step * ins.fmRatio, 0.5));
      break;
    }
    case Wave::Noise: {
      // Pitch sets how often a fresh random value is taken: low notes rumble, high notes hiss.
      osc.phase += std::min(freq * 8.0 / sampleRate, 1.0);
      if (osc.phase >= 1.0) {
        osc.phase -= std::floor(osc.phase);
        osc.held = noise.next();
      }
      return osc.held;
    }
  }
  osc.phase = wrap(osc.phase + step);
  return out;
}

// Semitones added to every tone of a note t seconds in: octave, slide, glide and vibrato.
double pitchShift(const Instrument& ins, const Note& note, double t, double gateTime) {
  double shift = ins.octave * 12.0;
  if (note.slides) shift += (note.slideTo - note.pitches[0]) * std::min(t / gateTime, 1.0);
  if (note.glides && ins.glide > 0.0 && t < ins.glide) {
    shift += (note.glideFrom - note.pitches[0]) * (1.0 - t / ins.glide);
  }
  if (ins.vibratoDepth > 0.0 && t > ins.vibratoDelay) {
    const double into = t - ins.vibratoDelay;
    const double fadeIn = std::min(into / 0.15, 1.0);
    shift += ins.vibratoDepth * fadeIn * std::sin(twoPi * ins.vibratoRate * into);
  }
  return shift;
}

double dutyAt(const Instrument& ins, double t) {
  double duty = ins.duty;
  if (ins.pwmDepth > 0.0) duty += ins.pwmDepth * std::sin(twoPi * ins.pwmRate * t);
  return std::clamp(duty, 0.05, 0.95);
}

}  // namespace

double noteFrequency(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

std::vector<float> renderVoice(const Instrument& ins, const Note& note, double sampleRate) {
  if (ins.drum != DrumKind::None || note.pitches.empty()) return {};
  const double gateTime = std::max(note.length * ins.gate, 0.01);
  // Long enough that the last sample falls at or after the end of the release: it is silent.
  const auto frames = static_cast<std::size_t>(std::ceil(envelopeEnd(ins.env, gateTime) * sampleRate)) + 1;
  std::vector<float> out(frames, 0.0f);

  const bool arpeggio = ins.chord == ChordMode::Arp && note.pitches.size() > 1;
  const std::size_t oscillators = arpeggio ? 1 : note.pitches.size();
  std::vector<Oscillator> osc(oscillators);
  NoiseSource noise(note.seed);
  LowPass filter;
  const bool filtered = ins.cutoff > 0.0;
  const double stackGain = 1.0 / std::sqrt(static_cast<double>(oscillators));
  const double gain = ins.volume * note.velocity * stackGain;
  // Pitch, pulse width and the filter move at a control rate of one update per 8 samples
  // (5.5 kHz): smooth to the ear, and it spares an exponential per sample and tone.
  constexpr std::size_t controlEvery = 8;
  std::vector<double> freq(oscillators, 0.0);
  double duty = ins.duty;

  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double level = envelopeLevel(ins.env, t, gateTime);
    if (level <= 0.0 && t > gateTime) break;

    if (i % controlEvery == 0) {
      const double shift = pitchShift(ins, note, t, gateTime);
      duty = dutyAt(ins, t);
      if (arpeggio) {
        const auto tone = static_cast<std::size_t>(t / std::max(ins.arpStep, 0.005)) % note.pitches.size();
        freq[0] = noteFrequency(note.pitches[tone] + shift);
      } else {
        for (std::size_t k = 0; k < oscillators; ++k) freq[k] = noteFrequency(note.pitches[k] + shift);
      }
      if (filtered) {
        const double sweep = ins.filterEnv * std::exp(-t / std::max(ins.env.decay, 0.02));
        filter.tune(ins.cutoff + sweep, ins.resonance, sampleRate);
      }
    }

    double sample = 0.0;
    for (std::size_t k = 0; k < oscillators; ++k) {
      sample += oscillate(ins, osc[k], freq[k], t, sampleRate, duty, noise);
    }
    if (filtered) sample = filter.process(sample);
    out[i] = static_cast<float>(sample * level * gain);
  }
  return out;
}

}  // namespace qv::synth
