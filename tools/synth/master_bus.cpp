/*
 * Works on a stereo mix: adds room and echo, holds peaks under a ceiling, and measures level and
 * loudness. addReverb() and addEcho() add to what out already holds, limitPeaks() and scale()
 * change their buffer in place, and the measuring functions only read. The effects and the limiter
 * carry state from frame to frame; with circular set they go over the buffer twice, so that its
 * end runs on into its start. Measurements of an empty buffer give -200, the floor used for
 * silence.
 */
#include "synth/master_bus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv::synth {

namespace {

// Comb and all-pass lengths of a small room at 44.1 kHz; mutually prime so their echoes do not
// pile up on one another. The right channel's are a little longer, which spreads the room.
constexpr std::array<int, 8> combLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> allPassLengths = {556, 441, 341, 225};
constexpr int rightSpread = 23;

// A delay line fed back through a low-pass: store holds the damped output, so high frequencies die
// sooner than low ones. Reading before writing at the same place makes the delay exactly
// line.size() samples; the line must not be empty.
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  double store = 0.0;
  double feedback = 0.0;
  double damp = 0.0;

  double process(double x) {
    const double out = line[at];
    store = out * (1.0 - damp) + store * damp;
    line[at] = static_cast<float>(x + store * feedback);
    if (++at == line.size()) at = 0;
    return out;
  }
};

// Multiplies the echoes of the combs. An impulse of 1 comes out at once as -1, then as 1, 0.5,
// 0.25 and so on, one trip round the line apart.
struct AllPass {
  std::vector<float> line;
  std::size_t at = 0;

  double process(double x) {
    const double delayed = line[at];
    line[at] = static_cast<float>(x + delayed * 0.5);
    if (++at == line.size()) at = 0;
    return delayed - x;
  }
};

struct Room {
  std::vector<Comb> combs;
  std::vector<AllPass> allPasses;

  Room(double size, double sampleRate, int spread) {
    // Keeps the delays the same in seconds at other rates: at 48 kHz the line of 1116 samples
    // becomes 1214.
    const double scaleRate = sampleRate / 44100.0;
    for (int len : combLengths) {
      Comb c;
      c.line.assign(static_cast<std::size_t>((len + spread) * scaleRate), 0.0f);
      // Runs from 0.70 for size 0 to 0.98 for size 1. It has to stay below 1, or the tail would
      // never die away.
      c.feedback = 0.70 + 0.28 * std::clamp(size, 0.0, 1.0);
      c.damp = 0.35;
      combs.push_back(std::move(c));
    }
    for (int len : allPassLengths) {
      AllPass a;
      a.line.assign(static_cast<std::size_t>((len + spread) * scaleRate), 0.0f);
      allPasses.push_back(std::move(a));
    }
  }

  // The combs run side by side on the same input; the all-passes follow one another on their sum.
  double process(double x) {
    double sum = 0.0;
    for (auto& c : combs) sum += c.process(x);
    for (auto& a : allPasses) sum = a.process(sum);
    return sum;
  }
};

// How many passes a process makes over the buffer: a loop runs twice so that the second pass
// starts with the tail of the first still ringing, as it will when the track repeats.
int passesFor(bool circular) { return circular ? 2 : 1; }

}  // namespace

void addReverb(const std::vector<float>& send, Stereo& out, double size, double sampleRate, bool circular) {
  const std::size_t n = std::min(send.size(), out.frames());
  if (n == 0) return;
  // Both rooms hear the same mono send, so the difference between the channels comes from the line
  // lengths alone. They live across the passes, which is how the tail reaches the second one.
  Room left(size, sampleRate, 0), right(size, sampleRate, rightSpread);
  constexpr double wet = 0.05;  // eight combs add up; this brings the room back to the send's level
  for (int pass = 0, passes = passesFor(circular); pass < passes; ++pass) {
    const bool keep = pass == passes - 1;
    for (std::size_t i = 0; i < n; ++i) {
      const double l = left.process(send[i]);
      const double r = right.process(send[i]);
      if (keep) {
        out.left[i] += static_cast<float>(l * wet);
        out.right[i] += static_cast<float>(r * wet);
      }
    }
  }
}

void addEcho(const Stereo& send, Stereo& out, double delaySeconds, double feedback, double sampleRate,
             bool circular) {
  const std::size_t n = std::min(send.frames(), out.frames());
  const auto delay = static_cast<std::size_t>(delaySeconds * sampleRate);
  // A delay shorter than one sample rounds down to an empty line, which could not be indexed.
  if (n == 0 || delay == 0) return;
  // Ping-pong: the first repeat comes from the left, the next from the right, and so on.
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  std::size_t at = 0;
  const double fb = std::clamp(feedback, 0.0, 0.9);
  for (int pass = 0, passes = passesFor(circular); pass < passes; ++pass) {
    const bool keep = pass == passes - 1;
    for (std::size_t i = 0; i < n; ++i) {
      const double dl = lineL[at];
      const double dr = lineR[at];
      const double mono = 0.5 * (send.left[i] + send.right[i]);
      // The send enters the left line only, and each line feeds the other. With feedback 0.5 an
      // impulse of 1 is heard left at 1 after one delay, right at 0.5 after two and left at 0.25
      // after three.
      lineL[at] = static_cast<float>(mono + dr * fb);
      lineR[at] = static_cast<float>(dl * fb);
      if (++at == delay) at = 0;
      if (keep) {
        out.left[i] += static_cast<float>(dl);
        out.right[i] += static_cast<float>(dr);
      }
    }
  }
}

void limitPeaks(Stereo& buffer, double ceiling, double sampleRate, bool circular) {
  const std::size_t n = buffer.frames();
  if (n == 0) return;
  // The gain each frame needs by itself: with ceiling 0.9 a peak of 1.2 gets 0.75. Both channels
  // share it, so limiting does not shift the stereo image.
  std::vector<double> gain(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double peak = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
    if (peak > ceiling) gain[i] = ceiling / peak;
  }
  // Recovery runs forwards (the gain climbs back over ~80 ms), the approach backwards (it comes
  // down over ~5 ms before the peak). Each only ever lowers the gain, so no peak gets through.
  const double recover = 1.0 - std::exp(-1.0 / (0.08 * sampleRate));
  const double approach = 1.0 - std::exp(-1.0 / (0.005 * sampleRate));
  for (int pass = 0, passes = passesFor(circular); pass < passes; ++pass) {
    // A loop starts from the gain at its other end, so a peak near the end is still recovering at
    // the beginning. In the second pass this reads the value already smoothed by the first.
    double g = circular ? gain[n - 1] : 1.0;
    for (std::size_t i = 0; i < n; ++i) {
      // Climbs by a fixed share of the distance left to 1, about 0.00028 per frame at 44.1 kHz,
      // and drops at once where a frame needs less.
      g = std::min(gain[i], g + (1.0 - g) * recover);
      gain[i] = g;
    }
  }
  for (int pass = 0, passes = passesFor(circular); pass < passes; ++pass) {
    double g = circular ? gain[0] : 1.0;
    for (std::size_t i = n; i-- > 0;) {
      g = std::min(gain[i], g + (1.0 - g) * approach);
      gain[i] = g;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // The gain already brings each peak down to the ceiling; the clamp takes care of rounding.
    buffer.left[i] = static_cast<float>(std::clamp(buffer.left[i] * gain[i], -ceiling, ceiling));
    buffer.right[i] = static_cast<float>(std::clamp(buffer.right[i] * gain[i], -ceiling, ceiling));
  }
}

// The floor meets the curve, since 1e-10 is itself -200 dB, and keeps zero away from the
// logarithm.
double decibels(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }

double fromDecibels(double db) { return std::pow(10.0, db / 20.0); }

// Averages over the samples of both channels: a constant 1 on the left with silence on the right
// gives about -3 dB.
double rmsLevel(const Stereo& buffer) {
  const std::size_t n = buffer.frames();
  if (n == 0) return -200.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += static_cast<double>(buffer.left[i]) * buffer.left[i];
    sum += static_cast<double>(buffer.right[i]) * buffer.right[i];
  }
  return decibels(std::sqrt(sum / (2.0 * static_cast<double>(n))));
}

double peakLevel(const Stereo& buffer) {
  double peak = 0.0;
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    peak = std::max({peak, static_cast<double>(std::fabs(buffer.left[i])),
                     static_cast<double>(std::fabs(buffer.right[i]))});
  }
  return decibels(peak);
}

double loudestWindowLevel(const Stereo& buffer, double windowSeconds, double sampleRate) {
  const std::size_t n = buffer.frames();
  const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(windowSeconds * sampleRate));
  if (n == 0) return -200.0;
  // A buffer shorter than the window is averaged over its own length, so a short effect is not
  // diluted by silence it does not have.
  if (n <= window) return rmsLevel(buffer);
  double sum = 0.0, best = 0.0;
  auto energy = [&](std::size_t i) {
    return static_cast<double>(buffer.left[i]) * buffer.left[i] +
           static_cast<double>(buffer.right[i]) * buffer.right[i];
  };
  for (std::size_t i = 0; i < n; ++i) {
    sum += energy(i);
    // Keeps a running sum instead of adding up each window anew. With a window of 3, frame 3 comes
    // in as frame 0 goes out; sums count from frame 2 on, the first full window.
    if (i >= window) sum -= energy(i - window);
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return decibels(std::sqrt(std::max(best, 0.0) / (2.0 * static_cast<double>(window))));
}

namespace {

// A biquad in direct form I; the K-weighting is a high shelf (the head's boost of the upper
// range) followed by a gentle high-pass (the ear's weak low end).
struct Biquad {
  // The coefficients are already divided by a0, and the defaults pass the signal unchanged. The
  // last two inputs and outputs are kept here, so each channel needs a filter of its own.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

Biquad kShelf(double sampleRate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  // The tangent makes up for the frequency warping of the bilinear transform, so the shelf sits at
  // the same frequency at any usual rate. Lows pass at gain 1, the top at vh, about 1.585.
  const double k = std::tan(std::numbers::pi * f0 / sampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2.0 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

Biquad kHighPass(double sampleRate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / sampleRate);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  // These three sum to zero, so a constant offset is removed entirely.
  f.b0 = 1.0;
  f.b1 = -2.0;
  f.b2 = 1.0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

// Needs a mean square above zero; gatedMean() tests for that first, and integratedLoudness()
// returns early when a mean is zero.
double blockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double integratedLoudness(const Stereo& buffer, double sampleRate) {
  const std::size_t n = buffer.frames();
  const auto block = static_cast<std::size_t>(0.4 * sampleRate);
  // Blocks of 0.4 s start every 0.1 s, so neighbours share three quarters of their samples.
  const std::size_t hop = block / 4;
  if (n < block || hop == 0) return -200.0;
  // Squared K-weighted samples, both channels summed (each front channel weighs 1).
  std::vector<double> power(n);
  Biquad shelfL = kShelf(sampleRate), shelfR = kShelf(sampleRate);
  Biquad highL = kHighPass(sampleRate), highR = kHighPass(sampleRate);
  for (std::size_t i = 0; i < n; ++i) {
    const double l = highL.process(shelfL.process(buffer.left[i]));
    const double r = highR.process(shelfR.process(buffer.right[i]));
    power[i] = l * l + r * r;
  }
  std::vector<double> blocks;
  double sum = 0.0;
  for (std::size_t i = 0; i < block; ++i) sum += power[i];
  for (std::size_t start = 0;; start += hop) {
    // Subtracting from the running sum can leave it slightly below zero in silence, hence the
    // lower bound.
    blocks.push_back(std::max(sum / static_cast<double>(block), 0.0));
    // Stops when the next block would pass the end. At 44.1 kHz, 22050 frames give two blocks of
    // 17640, starting at 0 and 4410; a remainder shorter than a hop is not measured.
    if (start + hop + block > n) break;
    for (std::size_t i = start; i < start + hop; ++i) sum -= power[i];
    for (std::size_t i = start + block; i < start + block + hop; ++i) sum += power[i];
  }
  auto gatedMean = [&](double gate) {
    double total = 0.0;
    std::size_t count = 0;
    for (double ms : blocks) {
      if (ms > 0.0 && blockLoudness(ms) > gate) {
        total += ms;
        ++count;
      }
    }
    return count == 0 ? 0.0 : total / static_cast<double>(count);
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0.0) return -200.0;
  // The blocks above -70 set the second gate, 10 below their mean. If that mean is -20 the gate is
  // -30, and a passage at -35 no longer pulls the result down.
  const double relative = gatedMean(blockLoudness(absolute) - 10.0);
  return relative <= 0.0 ? -200.0 : blockLoudness(relative);
}

// The gain is linear, so a value in decibels has to go through fromDecibels() first.
void scale(Stereo& buffer, double gain) {
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    buffer.left[i] = static_cast<float>(buffer.left[i] * gain);
    buffer.right[i] = static_cast<float>(buffer.right[i] * gain);
  }
}

}  // namespace qv::synth
