/*
 * Computes a level from the time alone and keeps no state, so times may be asked for in any order.
 * heldLevel() covers attack, decay and sustain, and envelopeLevel() fades its value at the gate to
 * zero.
 */
#include "synth/envelope.h"

#include <algorithm>

namespace qv::synth {

namespace {

// Below these a note would start or stop with a click.
constexpr double shortestAttack = 0.002;
constexpr double shortestRelease = 0.005;

double heldLevel(const Envelope& env, double t) {
  const double attack = std::max(env.attack, shortestAttack);
  if (t < attack) return t / attack;
  const double sustain = std::clamp(env.sustain, 0.0, 1.0);
  const double intoDecay = t - attack;
  if (env.decay <= 0.0 || intoDecay >= env.decay) return sustain;
  const double left = 1.0 - intoDecay / env.decay;
  // Halfway through a decay to sustain 0.5, left is 0.5 and the level 0.5 + 0.5 * 0.25 = 0.625.
  return sustain + (1.0 - sustain) * left * left;
}

}  // namespace

double envelopeLevel(const Envelope& env, double t, double gateTime) {
  if (t < 0.0) return 0.0;
  if (t < gateTime) return heldLevel(env, t);
  const double release = std::max(env.release, shortestRelease);
  const double intoRelease = t - gateTime;
  if (intoRelease >= release) return 0.0;
  const double left = 1.0 - intoRelease / release;
  // Starting from the level at gateTime keeps a note released during its attack from jumping.
  return heldLevel(env, gateTime) * left * left;
}

double envelopeEnd(const Envelope& env, double gateTime) {
  return std::max(gateTime, 0.0) + std::max(env.release, shortestRelease);
}

}  // namespace qv::synth
