#pragma once
// The synthesizer's model of a piece: its instruments and every note it sounds, in seconds.
// The score reader builds it; the voices, the drums and the mixdown read it.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::synth {

enum class Wave { Pulse, Triangle, Saw, Duo, Sine, Fm, Noise };
enum class DrumKind { None, Kick, Snare, Hat, OpenHat, Tom, Clap, Clank, Shaker };
// How a chord written in braces sounds: all tones together, or one after another (chip arpeggio).
enum class ChordMode { Stack, Arp };

// Times in seconds, sustain as a level 0..1.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;
};

struct Instrument {
  std::string name;
  Wave wave = Wave::Pulse;
  DrumKind drum = DrumKind::None;  // None: a pitched instrument
  double duty = 0.5;               // pulse and duo: fraction of the cycle spent high
  double detuneCents = 12.0;       // duo: distance between its two pulses
  double fmRatio = 2.0;            // fm: modulator frequency over carrier frequency
  double fmIndex = 0.0;            // fm: modulation depth at the note's start
  Envelope env;
  double volume = 0.5;
  double pan = 0.0;                // -1 left .. +1 right
  double vibratoRate = 0.0;        // Hz
  double vibratoDepth = 0.0;       // semitones either way
  double vibratoDelay = 0.0;       // seconds before the vibrato fades in
  double cutoff = 0.0;             // low-pass cutoff in Hz; 0 leaves the wave unfiltered
  double resonance = 0.0;          // 0..1
  double filterEnv = 0.0;          // Hz added to the cutoff at the note's start, fading over the decay
  double pwmRate = 0.0;            // pulse width wobble, Hz
  double pwmDepth = 0.0;           // and its depth as a fraction of the cycle
  ChordMode chord = ChordMode::Stack;
  double arpStep = 0.05;           // seconds per arpeggio tone
  double glide = 0.0;              // seconds to slide from the previous legato note's pitch
  double gate = 1.0;               // fraction of a note's written length held before release
  double reverb = 0.0;             // send levels 0..1
  double echo = 0.0;
  double tune = 1.0;               // drums: pitch multiplier
  double tail = 1.0;               // drums: decay-time multiplier
  int octave = 0;                  // octaves added to every written pitch
};

struct Note {
  int instrument = 0;
  double start = 0.0;              // seconds from the start of the piece
  double length = 0.0;             // seconds held (before the gate is applied)
  std::vector<double> pitches;     // MIDI note numbers (69 = A4 = 440 Hz); empty for drums
  bool slides = false;             // the pitch moves to slideTo over the held length
  double slideTo = 0.0;
  bool glides = false;             // starts at glideFrom and reaches the pitch in the glide time
  double glideFrom = 0.0;
  double velocity = 1.0;
  std::uint32_t seed = 1;          // for noise, so every render of the piece is the same
};

struct Song {
  std::string title;
  std::string key;                 // as the musician wrote it, e.g. "D dorian"
  bool loop = true;                // music loops; an effect plays once
  double length = 0.0;             // seconds of one pass of the order
  double level = -16.0;            // music: loudness in LUFS; effect: loudest 50 ms window in dBFS
  double reverbSize = 0.5;         // 0..1
  double echoTime = 0.0;           // seconds; 0: no echo
  double echoFeedback = 0.3;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;
};

}  // namespace qv::synth
