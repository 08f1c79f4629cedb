/*
 * Checks the score reader by its results: pitch words become MIDI numbers, and whole scores become
 * notes timed in seconds. Most tests append patterns and a play line to a shared four-line header,
 * parse the text and stop on a failed parse before looking at the notes. Expected times follow
 * from 120 bpm, where a bar lasts 2 s and is split evenly by its step count unless swing moves a
 * note. Scores that must be refused sit in a table with the line and message each should give.
 */
#include "synth/score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::synth::parsePitch;
using qv::synth::parseScore;

// The smallest score that plays: one instrument, one bar at 120 bpm (2 s a bar, 0.25 s a step).
const std::string header =
    "tempo 120\n"
    "steps 8\n"
    "instrument lead wave=pulse\n"
    "instrument kick drum=kick\n";

TEST(ScorePitch, ReadsNamesSharpsAndFlats) {
  struct Case {
    const char* word;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone: c4 is 12 * 5 + 0 = 60 and g8 is 12 * 9 + 7
  // = 115. A flat may cross the octave, so cb4 equals b3. -1 marks a refused word, which is why
  // c-1, MIDI note 0 by the same sum, is expected to fail.
  for (Case c : {Case{"c4", 60}, Case{"a4", 69}, Case{"C4", 60}, Case{"c#4", 61}, Case{"db4", 61},
                 Case{"b3", 59}, Case{"bb3", 58}, Case{"cb4", 59}, Case{"c0", 12}, Case{"g8", 115},
                 Case{"c", -1}, Case{"h4", -1}, Case{"c#", -1}, Case{"c10", -1}, Case{"c-1", -1},
                 Case{"x", -1}, Case{"", -1}, Case{"c4'", -1}}) {
    EXPECT_EQ(parsePitch(c.word), c.midi) << c.word;
  }
}

TEST(ScoreReader, HoldsRestsChordsAndSlidesBecomeTimedNotes) {
  const auto r = parseScore(header +
                            "pattern p\n"
                            "  lead | c4 - - . e4+g4 . c5>c6 g4' |  # a comment after the bar\n"
                            "end\n"
                            "play p\n");
  ASSERT_TRUE(r.ok) << r.error;
  const auto& n = r.song.notes;
  // Holds and rests make no notes of their own, so eight steps yield four; the count must be right
  // before the list is indexed.
  ASSERT_EQ(n.size(), 4u);
  EXPECT_DOUBLE_EQ(n[0].start, 0.0);
  EXPECT_DOUBLE_EQ(n[0].length, 0.75);  // c4 and two holds
  EXPECT_EQ(n[1].pitches, (std::vector<double>{64, 67}));
  // The chord sits on the fifth step: 4 * 0.25 s = 1 s.
  EXPECT_DOUBLE_EQ(n[1].start, 1.0);
  EXPECT_TRUE(n[2].slides);
  EXPECT_DOUBLE_EQ(n[2].slideTo, 84);
  // The ' after g4 lowers its velocity.
  EXPECT_LT(n[3].velocity, 1.0);
  EXPECT_DOUBLE_EQ(r.song.length, 2.0);
}

TEST(ScoreReader, ShortPatternsRepeatToFillTheLongestAndTranspositionSkipsDrums) {
  const auto r = parseScore(header +
                            "pattern tune\n"
                            "  lead | c4 . . . . . . . | d4 . . . . . . . |\n"
                            "end\n"
                            "pattern beat steps=4\n"
                            "  kick | x . . . |\n"
                            "end\n"
                            "play tune^2 beat^2 x2\n");
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<double> kicks, tones;
  for (const auto& note : r.song.notes) {
    // Instruments are numbered in the order they are defined: lead is 0, kick is 1.
    if (note.instrument == 1) kicks.push_back(note.start);
    else tones.push_back(note.pitches[0]);
  }
  // The tune's two bars last 4 s, so the one-bar beat plays twice in each pass, and x2 plays both
  // patterns twice: 8 s in all. Its four steps still fill a 2 s bar.
  EXPECT_EQ(kicks, (std::vector<double>{0, 2, 4, 6}));
  // ^2 lifts c4 and d4 from 60 and 62 to 62 and 64.
  EXPECT_EQ(tones, (std::vector<double>{62, 64, 62, 64}));
  EXPECT_DOUBLE_EQ(r.song.length, 8.0);
}

TEST(ScoreReader, AHoldCarriesAcrossTheBarLine) {
  const auto r = parseScore(header + "pattern p\n  lead | . . . . . . . c4 | - - . . . . . . |\nend\nplay p\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.song.notes.size(), 1u);
  // One step in the first bar and two holds in the second: 3 * 0.25 s.
  EXPECT_DOUBLE_EQ(r.song.notes[0].length, 0.75);
}

TEST(ScoreReader, BadScoresNameTheLineAndTheFault) {
  struct Case {
    std::string text;
    int line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"tempo fast\n", 1, "needs a number"},
      {"tempo 1000\n", 1, "between"},
      {"\n\nwobble 3\n", 3, "unknown word 'wobble'"},
      {"instrument a wave=organ\n", 1, "unknown wave 'organ'"},
      {"instrument a drum=cowbell\n", 1, "unknown drum"},
      {"instrument a colour=red\n", 1, "unknown instrument setting 'colour'"},
      {"instrument a volume\n", 1, "key=value"},
      {"instrument a\ninstrument a\n", 2, "already defined"},
      {"instrument a vibrato=5\n", 1, "vibrato"},
      {header + "pattern p\n  lead | c4 - - |\nend\n", 6, "bar 1 has 3 steps, expected 8"},
      {header + "pattern p\n  flute | c4 . . . . . . . |\nend\n", 6, "unknown instrument 'flute'"},
      {header + "pattern p\n  lead | c4 . . . . . . . \nend\n", 6, "not closed"},
      {header + "pattern p\n  lead | - . . . . . . . |\nend\n", 6, "holds nothing"},
      {header + "pattern p\n  lead | c4 . - . . . . . |\nend\n", 6, "after '.'"},
      {header + "pattern p\n  lead | q9 . . . . . . . |\nend\n", 6, "'q9' is not a pitch"},
      {header + "pattern p\n  lead | c4+e4>g4 . . . . . . . |\nend\n", 6, "cannot slide"},
      {header + "pattern p\n  kick | c4 . . . . . . . |\nend\n", 6, "drum line takes"},
      {header + "pattern p\n  kick | x - . . . . . . |\nend\n", 6, "cannot be held"},
      {header + "pattern p\n  lead | c4 . . . . . . . |\n", 5, "has no 'end'"},
      {header + "pattern p\nend\n", 5, "at least one line"},
      {header + "pattern p\n  lead | c4 . . . . . . . | c4 . . . . . . . |\n"
                "  kick | x . . . . . . . | x . . . . . . . | x . . . . . . . |\nend\n", 6, "repeat evenly"},
      {header + "play nothing\n", 5, "unknown pattern 'nothing'"},
      {header + "pattern a\n  lead | c4 . . . . . . . | c4 . . . . . . . |\nend\n"
                "pattern b\n  lead | c4 . . . . . . . | c4 . . . . . . . | c4 . . . . . . . |\nend\n"
                "play a b\n", 11, "repeat evenly"},
      {header + "pattern p\n  lead | c4 . . . . . . . |\nend\nplay p\ntempo 90\n", 9, "before the first play"},
      {header, 4, "plays no notes"},
      {"tempo 20\nsteps 1\ninstrument a\npattern p\n  a | c4 | c4 | c4 | c4 |\nend\nplay p x8\nplay p x8\n", 8,
       "longest allowed"},
  };
  for (const auto& c : cases) {
    const auto r = parseScore(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text << "\n" << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << "\ngot: " << r.error;
    // rfind with position 0 matches only at the start, so the message must open with the same line
    // number as the line field.
    EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.error;
  }
}

TEST(ScoreReader, SwingDelaysTheHalfBeatAndEndsItOnTheBeat) {
  // 120 bpm: a beat is 0.5 s, an eighth 0.25 s; swing 0.33 puts the half beat at 0.3325 s.
  const auto result = parseScore("tempo 120\nsteps 8\nswing 0.33\ninstrument lead wave=pulse\n"
                                 "pattern p\n  lead | c4 d4 e4 - f4 g4 a4 b4 |\nend\nplay p\n");
  // Seven notes come from eight steps, since the hold only lengthens e4.
  ASSERT_TRUE(result.ok) << result.error;
  const auto& notes = result.song.notes;
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_NEAR(notes[0].start, 0.0, 1e-9);
  EXPECT_NEAR(notes[0].length, 0.3325, 1e-9);  // the long half of the shuffle
  // The delay is the swing times an eighth: 0.33 * 0.25 s = 0.0825 s. The note gives up that much
  // length, leaving 0.1675 s.
  EXPECT_NEAR(notes[1].start, 0.25 + 0.0825, 1e-9);
  EXPECT_NEAR(notes[1].start + notes[1].length, 0.5, 1e-9);  // ends on the beat
  EXPECT_NEAR(notes[2].start, 0.5, 1e-9);
  EXPECT_NEAR(notes[2].length, 0.5, 1e-9);  // a held note on the beat keeps its length
  EXPECT_NEAR(notes[3].start, 1.0, 1e-9);   // f4 on beat 3
  EXPECT_NEAR(notes[4].start, 1.3325, 1e-9);
  // Sixteenths are not swung, and a score without swing plays straight.
  const auto straight = parseScore("tempo 120\nsteps 16\nswing 0.33\ninstrument lead wave=pulse\n"
                                   "pattern p\n  lead | c4 d4 . . . . . . . . . . . . . . |\nend\nplay p\n");
  ASSERT_TRUE(straight.ok) << straight.error;
  // The second of sixteen steps stays at 2 s / 16 = 0.125 s although swing is set.
  EXPECT_NEAR(straight.song.notes[1].start, 0.125, 1e-9);
  // Too large a swing fails the parse instead of being reduced to fit.
  EXPECT_FALSE(parseScore("tempo 120\nswing 0.8\n").ok);
}

}  // namespace
