/*
 * Measures how noise-like a sound is by taking overlapping stretches of its mono mix through a
 * Fourier transform. One bins buffer serves each frame in turn: it is refilled in full, then
 * transformed in place. Two running sums carry the result from frame to frame, and their quotient
 * is the answer.
 */
#include "synth/spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace qv::synth {

namespace {

constexpr std::size_t kFrame = 2048;

// In-place radix-2 transform; the size is a power of two.
void transform(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  // Puts the input in bit-reversed order, with j counting from the top bit down. For size 8 this
  // swaps 1 with 4 and 3 with 6; i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t start = 0; start < n; start += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto a = x[start + k];
        const auto b = x[start + k + len / 2] * w;
        x[start + k] = a + b;
        x[start + k + len / 2] = a - b;
        w *= turn;
      }
    }
  }
}

}  // namespace

double spectralFlatness(const Stereo& buffer) {
  std::vector<double> window(kFrame);
  for (std::size_t i = 0; i < kFrame; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (kFrame - 1));
  std::vector<std::complex<double>> bins(kFrame);
  double weighted = 0.0, energy = 0.0;
  const std::size_t frames = buffer.frames();
  // The first frame runs whatever the length, so a sound under 2048 samples is measured once,
  // padded with zeros.
  for (std::size_t start = 0; start == 0 || start + kFrame <= frames; start += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const std::size_t at = start + i;
      const double mono = at < frames ? 0.5 * (buffer.left[at] + buffer.right[at]) : 0.0;
      bins[i] = mono * window[i];
    }
    transform(bins);
    double total = 0.0, logSum = 0.0;
    const std::size_t count = kFrame / 2 - 1;  // every bin but the constant one, up to Nyquist
    for (std::size_t k = 1; k <= count; ++k) {
      // The floor keeps the logarithm finite for an empty bin. Over 1023 bins it adds about 1e-17,
      // still far below the 1e-12 that marks a frame as silent.
      const double power = std::norm(bins[k]) + 1e-20;
      total += power;
      logSum += std::log(power);
    }
    if (total < 1e-12) continue;
    const double flatness = std::exp(logSum / static_cast<double>(count)) / (total / static_cast<double>(count));
    weighted += total * flatness;
    energy += total;
    if (frames < kFrame) break;
  }
  return energy > 0.0 ? weighted / energy : 0.0;
}

}  // namespace qv::synth
