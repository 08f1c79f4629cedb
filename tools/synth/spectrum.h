#pragma once
// How tonal a sound is: its spectral flatness, the geometric mean of the power spectrum over its
// arithmetic mean, near 1 for hiss and near 0 for clear tones. Frames of 2048 samples of the
// mono sum, half overlapping, Hann window; the figure is their average weighted by each frame's
// energy, so the loud part of a sound decides and a quiet tail does not. Our tonal effects and
// tracks read well under 0.005, a cymbal wash tens of times more. tools/synth/sound_measure.py
// measures the same on a finished file.

#include "synth/master_bus.h"

namespace qv::synth {

double spectralFlatness(const Stereo& buffer);

}  // namespace qv::synth
