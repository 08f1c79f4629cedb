#pragma once
// Pitched voices: pulse, triangle, saw, two detuned pulses, sine, FM bell and pitched noise,
// shaped by the instrument's envelope, vibrato, filter, slides, glides and arpeggios.

#include <vector>

#include "synth/song.h"

namespace qv::synth {

// 440 Hz for MIDI note 69, twelve notes to the octave.
double noteFrequency(double midiNote);

// Renders one note of a pitched instrument, mono, from its start to the end of its release.
// Drum instruments render nothing here (see drums.h).
std::vector<float> renderVoice(const Instrument& instrument, const Note& note, double sampleRate);

}  // namespace qv::synth
