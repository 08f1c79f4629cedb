#pragma once
// ADSR envelope shapes for the synthesizer's voices.

#include "synth/song.h"

namespace qv::synth {

// Level 0..1 of the envelope t seconds after the note started, the key being released at
// gateTime. Attack rises linearly; decay and release fall along a quadratic so they reach their
// targets exactly (sustain at attack + decay, silence at gateTime + release).
double envelopeLevel(const Envelope& env, double t, double gateTime);

// How long a note held for gateTime seconds keeps sounding.
double envelopeEnd(const Envelope& env, double gateTime);

}  // namespace qv::synth
