#pragma once
// The mixdown: every note of a song rendered, panned and summed, sent to the room and the echo,
// brought to the song's level and limited, then turned into 16-bit PCM.

#include <cstdint>
#include <vector>

#include "synth/master_bus.h"
#include "synth/song.h"

namespace qv::synth {

constexpr int sampleRate = 44100;
// Where the limiter holds every peak: a little under -1 dBFS, so that the small overshoots of
// lossy coding still stay below it.
constexpr double peakCeilingDb = -1.5;

struct Levels {
  double seconds = 0.0;
  double peakDb = 0.0;
  double rmsDb = 0.0;
  double loudestDb = 0.0;  // RMS of the loudest 50 ms
  double lufs = 0.0;       // integrated loudness
};

// The raw mix. Music is one exact pass of the loop, whatever rings past the end heard again at
// the start; an effect runs until its last note, its room and its echo have died away and ends
// in digital silence.
Stereo mixSong(const Song& song);

// Brings a mix to the song's level (music: integrated loudness; effect: loudest 50 ms) and
// holds its peaks under the ceiling.
void levelSong(const Song& song, Stereo& mix);

Levels measure(const Stereo& mix);

// Interleaved left/right samples, rounded.
std::vector<std::int16_t> toPcm16(const Stereo& mix);

}  // namespace qv::synth
