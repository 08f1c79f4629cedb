#pragma once
// The synthesizer's noise: a small xorshift generator, seeded per note so that a piece renders
// to the same samples every time.

#include <cstdint>

namespace qv::synth {

struct NoiseSource {
  std::uint32_t state;

  explicit NoiseSource(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

  // Uniform in [-1, 1).
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

}  // namespace qv::synth
