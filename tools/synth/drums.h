#pragma once
// Drum synthesis: kick and toms from pitch-dropping sines, snare and clap from noise over a tone,
// hats and shaker from filtered noise, and a metallic clank from inharmonic partials.

#include <vector>

#include "synth/song.h"

namespace qv::synth {

// Renders one hit, mono, until it has died away. The instrument's tune scales the pitch, its
// tail the decay time; volume and the note's velocity scale the level.
std::vector<float> renderDrum(const Instrument& instrument, const Note& note, double sampleRate);

}  // namespace qv::synth
