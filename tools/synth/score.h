#pragma once
// The score reader: turns a written score (a text file of settings, instruments, patterns and
// the order they play in) into a Song of timed notes.
//
//   title Brazen Desert          free text up to the end of the line
//   key D dorian
//   tempo 124                    quarter notes per minute
//   meter 4                      beats per bar
//   steps 8                      grid steps per bar (a pattern may say steps=N itself)
//   swing 0.33                   notes on the half beat come that fraction of an eighth late
//                                (0.33: a triplet shuffle), and end on the beat all the same
//   loop on                      on: music, rendered as one seamless pass; off: an effect
//   level -16                    music: loudness in LUFS; effect: its loudest 50 ms, in dBFS
//   reverb 0.5                   room size 0..1
//   echo 0.75 0.3                echo delay in beats, then feedback
//   instrument lead wave=pulse duty=0.25 attack=0.01 release=0.1 volume=0.4 pan=-0.2 ...
//   pattern verse                one line per instrument, bars between '|'
//     lead | d5 - f5 a5 | g5 - - . |
//   end
//   play verse bass^-2 x2        patterns sounding together; ^N transposes, xN repeats, and a
//                                shorter pattern repeats to fill the longest
//
// Steps: a pitch (c4, f#5, bb3), a chord (d4+f4+a4), a slide (c5>g5), '.' silence, '-' holds
// the note before; a trailing ' plays a pitch softly. Drum lines use 'x' (hit) and 'o' (soft).
// A '#' at the start of a word begins a comment.

#include <string>

#include "synth/song.h"

namespace qv::synth {

struct ScoreResult {
  bool ok = false;
  Song song;
  int line = 0;        // where the first error was found (1-based); 0 when ok
  std::string error;   // "line 12: unknown instrument 'leed'"
};

ScoreResult parseScore(const std::string& text);

// MIDI number of a written pitch such as "c4", "f#5" or "bb3" (c4 = 60); -1 when it is not one.
int parsePitch(const std::string& word);

}  // namespace qv::synth
