/*
 * Turns the text of a score into a Song, reading it line by line in one pass. Pattern lines are
 * checked and stored as a grid of steps; notes come into being when a play line copies that grid
 * onto the song at the reader's running clock, in seconds. So a name must be defined before it is
 * used: instruments before pattern lines, patterns before play lines. Anything malformed throws
 * with its line number, and the outermost call turns that into a failed result, so reading stops
 * at the first error.
 */
#include "synth/score.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qv::synth {

namespace {

// Thrown inside the reader and turned into a ScoreResult at the top.
struct ScoreError : std::runtime_error {
  int line;
  ScoreError(int at, const std::string& what) : std::runtime_error(what), line(at) {}
};

// Ten minutes: far beyond any track, and it keeps a mistyped repeat count from asking the
// mixdown for gigabytes.
constexpr double longestPiece = 600.0;

// In the score these are '.', '-', a pitch or chord, and a drum's x or o. A Hold makes no note of
// its own; it lengthens the one before it.
enum class StepKind { Rest, Hold, Tone, Hit };

// One cell of the grid. Pitches are filled for a Tone alone, and slideTo means something only
// while slides is set. Pitches are stored untransposed, because the same pattern can be played at
// several transpositions.
struct Step {
  StepKind kind = StepKind::Rest;
  std::vector<double> pitches;
  bool slides = false;
  double slideTo = 0.0;
  double velocity = 1.0;
};

// One instrument's row in a pattern. It may have fewer bars than the pattern, in which case it
// repeats; its score line is kept because that mismatch is found only when the pattern closes.
struct PatternLine {
  int instrument = 0;
  int line = 0;
  std::vector<std::vector<Step>> bars;
};

// Steps counts the steps in one bar and is fixed when the pattern opens, since each bar is checked
// against it as it is read. Bars stays 0 until closePattern sets it to the longest line's count.
struct Pattern {
  int steps = 8;
  int bars = 0;
  std::vector<PatternLine> lines;
};

// Everything remembered between lines. Instruments maps a name to its index in song.instruments,
// and steps is the default that a pattern copies when it opens, so changing it leaves earlier
// patterns alone.
struct Reader {
  Song song;
  std::map<std::string, int> instruments;
  std::map<std::string, Pattern> patterns;
  double tempo = 120.0;
  int meter = 4;
  double swing = 0.0;  // fraction of an eighth by which the notes on the half beat come late
  int steps = 8;
  // Kept in beats until the end of the score, so an echo line may stand before the tempo line it
  // depends on.
  double echoBeats = 0.0;
  double clock = 0.0;  // seconds: where the next play line starts
  // Set by the first play line. From then on tempo, meter and swing are locked, because placed
  // notes already hold seconds worked out from them.
  bool played = false;
};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::string lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts the word only if all of it is one finite number: "1.5x", an empty string and a leading
// '+' are refused. The isfinite test is needed because from_chars also reads "inf" and "nan".
std::optional<double> number(const std::string& s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both limits are allowed values. The name passed as what opens the message, so callers hand in
// the word the score's writer would recognise.
double needNumber(const std::string& s, int line, const std::string& what, double lo, double hi) {
  auto v = number(s);
  if (!v) throw ScoreError(line, what + " needs a number, not '" + s + "'");
  if (*v < lo || *v > hi) {
    std::ostringstream msg;
    msg << what << " must be between " << lo << " and " << hi << ", not " << s;
    throw ScoreError(line, msg.str());
  }
  return *v;
}

// Empty pieces are kept, so n separators give n + 1 pieces and an empty string gives one. Callers
// depend on it: "c4+" yields an empty second pitch that is then refused, and a closed pattern line
// ends in an empty piece.
std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

Wave waveNamed(const std::string& v, int line) {
  static const std::map<std::string, Wave> names = {
      {"pulse", Wave::Pulse}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"duo", Wave::Duo},
      {"sine", Wave::Sine},   {"fm", Wave::Fm},             {"noise", Wave::Noise}};
  auto it = names.find(v);
  if (it == names.end()) throw ScoreError(line, "unknown wave '" + v + "'");
  return it->second;
}

DrumKind drumNamed(const std::string& v, int line) {
  static const std::map<std::string, DrumKind> names = {
      {"kick", DrumKind::Kick}, {"snare", DrumKind::Snare}, {"hat", DrumKind::Hat},
      {"openhat", DrumKind::OpenHat}, {"tom", DrumKind::Tom}, {"clap", DrumKind::Clap},
      {"clank", DrumKind::Clank}, {"shaker", DrumKind::Shaker}};
  auto it = names.find(v);
  if (it == names.end()) throw ScoreError(line, "unknown drum '" + v + "'");
  return it->second;
}

// Applies one key=value pair. Both arrive in lower case from readInstrument, which is why the
// names here and in the wave and drum tables match exactly. A key given twice keeps the later
// value.
void setting(Instrument& ins, const std::string& key, const std::string& value, int line) {
  auto num = [&](double lo, double hi) { return needNumber(value, line, key, lo, hi); };
  auto pair = [&](double& a, double& b) {
    auto parts = splitOn(value, ',');
    if (parts.size() != 2) throw ScoreError(line, key + " needs two numbers: rate,depth");
    a = needNumber(parts[0], line, key, 0.0, 50.0);
    b = needNumber(parts[1], line, key, 0.0, 12.0);
  };
  if (key == "wave") ins.wave = waveNamed(value, line);
  else if (key == "drum") ins.drum = drumNamed(value, line);
  else if (key == "duty") ins.duty = num(0.05, 0.95);
  else if (key == "detune") ins.detuneCents = num(0.0, 100.0);
  else if (key == "ratio") ins.fmRatio = num(0.25, 16.0);
  else if (key == "index") ins.fmIndex = num(0.0, 20.0);
  else if (key == "attack") ins.env.attack = num(0.0, 10.0);
  else if (key == "decay") ins.env.decay = num(0.0, 10.0);
  else if (key == "sustain") ins.env.sustain = num(0.0, 1.0);
  else if (key == "release") ins.env.release = num(0.0, 10.0);
  else if (key == "volume") ins.volume = num(0.0, 2.0);
  else if (key == "pan") ins.pan = num(-1.0, 1.0);
  else if (key == "vibrato") {
    // The delay is optional; with two values the instrument keeps the one it already has.
    auto parts = splitOn(value, ',');
    if (parts.size() < 2 || parts.size() > 3) {
      throw ScoreError(line, "vibrato needs rate,depth or rate,depth,delay");
    }
    ins.vibratoRate = needNumber(parts[0], line, key, 0.0, 30.0);
    ins.vibratoDepth = needNumber(parts[1], line, key, 0.0, 12.0);
    if (parts.size() == 3) ins.vibratoDelay = needNumber(parts[2], line, key, 0.0, 10.0);
  } else if (key == "cutoff") ins.cutoff = num(20.0, 20000.0);
  else if (key == "resonance") ins.resonance = num(0.0, 1.0);
  else if (key == "sweep") ins.filterEnv = num(0.0, 20000.0);
  else if (key == "pwm") pair(ins.pwmRate, ins.pwmDepth);
  else if (key == "arp") {
    // Giving a step time is also what switches the chord mode to arpeggio; there is no separate
    // key for it.
    ins.chord = ChordMode::Arp;
    ins.arpStep = num(0.005, 1.0);
  } else if (key == "glide") ins.glide = num(0.0, 2.0);
  else if (key == "gate") ins.gate = num(0.05, 1.0);
  else if (key == "reverb") ins.reverb = num(0.0, 1.0);
  else if (key == "echo") ins.echo = num(0.0, 1.0);
  else if (key == "tune") ins.tune = num(0.05, 8.0);
  else if (key == "tail") ins.tail = num(0.05, 8.0);
  else if (key == "octave") ins.octave = static_cast<int>(num(-4.0, 4.0));
  else throw ScoreError(line, "unknown instrument setting '" + key + "'");
}

// The name keeps its case, while keys and values are lowered. Redefinition is refused, so an index
// already stored in a pattern line keeps meaning the same sound.
void readInstrument(Reader& r, const std::vector<std::string>& w, int line) {
  if (w.size() < 2) throw ScoreError(line, "instrument needs a name");
  if (r.instruments.count(w[1])) throw ScoreError(line, "instrument '" + w[1] + "' is already defined");
  Instrument ins;
  ins.name = w[1];
  for (std::size_t i = 2; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size()) {
      throw ScoreError(line, "expected key=value, not '" + w[i] + "'");
    }
    setting(ins, lower(w[i].substr(0, eq)), lower(w[i].substr(eq + 1)), line);
  }
  // The index is the size before the push, so this line has to come first.
  r.instruments[ins.name] = static_cast<int>(r.song.instruments.size());
  r.song.instruments.push_back(ins);
}

// Reads one cell. A pitched one is pitches joined by '+', then optionally '>' and a target, then
// optionally a quote for a softer note: "c4>e4'" is a soft c4 sliding to e4.
Step readStep(const std::string& tok, bool drum, int line) {
  Step s;
  if (tok == ".") return s;
  if (tok == "-") {
    s.kind = StepKind::Hold;
    return s;
  }
  if (drum) {
    if (tok == "x" || tok == "X") s.velocity = 1.0;
    else if (tok == "o") s.velocity = 0.5;
    else throw ScoreError(line, "a drum line takes x, o, . or -, not '" + tok + "'");
    s.kind = StepKind::Hit;
    return s;
  }
  std::string body = tok;
  // The quote closes the whole token, so it comes off before the split at '>'; otherwise it would
  // stay stuck to the slide's target and that pitch would be refused.
  if (!body.empty() && body.back() == '\'') {
    s.velocity = 0.55;
    body.pop_back();
  }
  std::string target;
  if (auto gt = body.find('>'); gt != std::string::npos) {
    target = body.substr(gt + 1);
    body = body.substr(0, gt);
    const int to = parsePitch(target);
    if (to < 0) throw ScoreError(line, "'" + tok + "' slides to something that is not a pitch");
    s.slides = true;
    s.slideTo = to;
  }
  for (const auto& part : splitOn(body, '+')) {
    const int p = parsePitch(part);
    if (p < 0) throw ScoreError(line, "'" + tok + "' is not a pitch, chord, '.' or '-'");
    s.pitches.push_back(p);
  }
  if (s.slides && s.pitches.size() > 1) throw ScoreError(line, "a chord cannot slide: '" + tok + "'");
  s.kind = StepKind::Tone;
  return s;
}

// Reads "name | steps | steps |" into one PatternLine. Because the first step may not be a hold, a
// short line that starts over within its pattern begins with a fresh note or rest.
void readPatternLine(Reader& r, Pattern& p, const std::string& text, int line) {
  const auto bar = text.find('|');
  const auto head = words(text.substr(0, bar));
  if (head.size() != 1 || bar == std::string::npos) {
    throw ScoreError(line, "expected an instrument name and bars: lead | c4 - e4 g4 |");
  }
  auto it = r.instruments.find(head[0]);
  if (it == r.instruments.end()) throw ScoreError(line, "unknown instrument '" + head[0] + "'");
  PatternLine pl;
  pl.instrument = it->second;
  pl.line = line;
  // Settled here because the instrument decides which tokens are legal.
  const bool drum = r.song.instruments[static_cast<std::size_t>(pl.instrument)].drum != DrumKind::None;
  auto pieces = splitOn(text.substr(bar + 1), '|');
  // The text after the last '|' must be empty: every bar is closed.
  if (!words(pieces.back()).empty()) throw ScoreError(line, "the last bar is not closed with '|'");
  pieces.pop_back();
  // The last step that was not a hold, carried across bar lines. A note may therefore be held into
  // the next bar, and several '-' in a row still refer to the same note.
  StepKind before = StepKind::Rest;
  bool first = true;
  for (const auto& piece : pieces) {
    std::vector<Step> steps;
    for (const auto& tok : words(piece)) {
      Step s = readStep(tok, drum, line);
      if (s.kind == StepKind::Hold) {
        if (first) throw ScoreError(line, "'-' at the start of a line holds nothing");
        if (before == StepKind::Rest) throw ScoreError(line, "'-' after '.' holds nothing");
        if (before == StepKind::Hit) throw ScoreError(line, "a drum hit cannot be held with '-'");
      } else {
        before = s.kind;
      }
      first = false;
      steps.push_back(std::move(s));
    }
    if (static_cast<int>(steps.size()) != p.steps) {
      std::ostringstream msg;
      msg << "bar " << pl.bars.size() + 1 << " has " << steps.size() << " steps, expected " << p.steps;
      throw ScoreError(line, msg.str());
    }
    pl.bars.push_back(std::move(steps));
  }
  if (pl.bars.empty()) throw ScoreError(line, "a pattern line needs at least one bar");
  p.lines.push_back(std::move(pl));
}

// Finds the pattern's length and requires every line to divide it: lines of 1, 2 and 4 bars fit
// together, but 3 beside 4 is refused. No line is empty by now, so the remainder never divides by
// zero. An empty pattern is reported at its opening line.
void closePattern(Pattern& p, int line) {
  if (p.lines.empty()) throw ScoreError(line, "a pattern needs at least one line");
  for (const auto& pl : p.lines) p.bars = std::max(p.bars, static_cast<int>(pl.bars.size()));
  for (const auto& pl : p.lines) {
    if (p.bars % static_cast<int>(pl.bars.size()) != 0) {
      std::ostringstream msg;
      msg << "this line has " << pl.bars.size() << " bars, which do not repeat evenly into the "
          << p.bars << " of its pattern";
      throw ScoreError(pl.line, msg.str());
    }
  }
}

// Depends on nothing but the note's position in the song, so the same score gives the same noise
// on each run, while inserting a note reseeds those after it. Adding 1 keeps the first note's
// product from being zero.
std::uint32_t noteSeed(std::size_t index) {
  auto h = static_cast<std::uint32_t>(index + 1) * 2654435761u;
  h ^= h >> 15;
  return h == 0 ? 1u : h;
}

// Lays one pattern's notes down from the reader's clock; returns its length in seconds.
double placePattern(Reader& r, const Pattern& p, int transpose) {
  // A bar lasts the same whatever its step count, so patterns of 8 and 16 steps stay aligned. At
  // tempo 120, meter 4 and 8 steps this is 0.5 * 4 / 8 = 0.25 s.
  const double stepSeconds = 60.0 / r.tempo * r.meter / p.steps;
  for (const auto& pl : p.lines) {
    const Instrument& ins = r.song.instruments[static_cast<std::size_t>(pl.instrument)];
    const bool drum = ins.drum != DrumKind::None;
    const int shift = drum ? 0 : transpose;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // An index rather than a pointer, since adding notes can reallocate the vector.
    std::size_t open = none;  // the note '-' would lengthen
    double lastEnd = -1.0;
    double lastPitch = 0.0;
    for (int b = 0; b < p.bars; ++b) {
      const auto& bar = pl.bars[static_cast<std::size_t>(b) % pl.bars.size()];
      for (std::size_t k = 0; k < bar.size(); ++k) {
        const Step& s = bar[k];
        // Computed from the step's number rather than added up step by step, so rounding errors
        // don't pile up along the pattern.
        double at = r.clock + (b * p.steps + static_cast<double>(k)) * stepSeconds;
        // Swing: a step on the half beat comes late, and is shorter by as much, so it still
        // ends on the beat.
        double late = 0.0;
        const double beats = static_cast<double>(k) * r.meter / p.steps;
        // 30 / tempo is half a beat in seconds. With meter 4 and 8 steps, step 1 falls on beat 0.5
        // and is moved; at tempo 120 and swing 0.2 it comes 0.2 * 30 / 120 = 0.05 s late. Step 2
        // falls on beat 1 and stays.
        if (r.swing > 0.0 && std::fabs(beats - std::floor(beats) - 0.5) < 1e-9) late = r.swing * 30.0 / r.tempo;
        at += late;
        if (s.kind == StepKind::Hold) {
          // A hold adds a full step even where the step is swung: nothing starts there, and the
          // note already ends on the grid.
          if (open != none) r.song.notes[open].length += stepSeconds;
          continue;
        }
        if (open != none) {
          Note& prev = r.song.notes[open];
          prev.length += late;  // the note before a swung step lasts until it comes
          lastEnd = prev.start + prev.length;
          // The pitch a following glide starts from: the first one written in a chord, with the
          // transposition already in it.
          lastPitch = prev.pitches.empty() ? 0.0 : prev.pitches[0];
        }
        open = none;
        if (s.kind == StepKind::Rest) {
          // No note starts before zero, so -1 can't match a start time and the note after a rest
          // does not glide.
          lastEnd = -1.0;
          continue;
        }
        Note n;
        n.instrument = pl.instrument;
        n.start = at;
        n.length = stepSeconds - late;
        n.velocity = s.velocity;
        for (double pitch : s.pitches) n.pitches.push_back(pitch + shift);
        n.slides = s.slides;
        n.slideTo = s.slideTo + shift;
        // A glide needs the previous note to end exactly where this one starts. The two times are
        // reached by different sums, hence the tolerance. The memory is per line and per call, so
        // nothing glides in from an earlier placement of the pattern.
        if (!drum && ins.glide > 0.0 && std::fabs(lastEnd - at) < 1e-9) {
          n.glides = true;
          n.glideFrom = lastPitch;
        }
        // Seed and open both take the index this note is about to get, so they must be set before
        // the push.
        n.seed = noteSeed(r.song.notes.size());
        open = r.song.notes.size();
        r.song.notes.push_back(std::move(n));
      }
    }
  }
  return p.bars * p.steps * stepSeconds;
}

// Patterns named on one play line sound together; successive play lines follow one another. "play
// tune^5 beat x2" plays both twice, the tune five semitones up.
void readPlay(Reader& r, const std::vector<std::string>& w, int line) {
  if (w.size() < 2) throw ScoreError(line, "play needs at least one pattern");
  int repeats = 1;
  // The pointers stay valid because std::map does not move its elements and no pattern is added
  // while a play line is read.
  std::vector<std::pair<const Pattern*, int>> parts;
  for (std::size_t i = 1; i < w.size(); ++i) {
    const std::string& word = w[i];
    // A word such as "x4" is taken as a count wherever it stands, ahead of any pattern of that
    // name, and the last count wins. An x not followed by a number is looked up as a pattern.
    if (word.size() > 1 && word[0] == 'x' && number(word.substr(1))) {
      repeats = static_cast<int>(needNumber(word.substr(1), line, "a repeat count", 1, 64));
      continue;
    }
    std::string name = word;
    int transpose = 0;
    if (auto caret = word.find('^'); caret != std::string::npos) {
      name = word.substr(0, caret);
      transpose = static_cast<int>(needNumber(word.substr(caret + 1), line, "a transposition", -36, 36));
    }
    auto it = r.patterns.find(name);
    if (it == r.patterns.end()) throw ScoreError(line, "unknown pattern '" + name + "'");
    parts.emplace_back(&it->second, transpose);
  }
  if (parts.empty()) throw ScoreError(line, "play needs at least one pattern");
  // Shorter patterns repeat to fill the longest (a one-bar beat under a four-bar tune).
  int longest = 0;
  for (const auto& part : parts) longest = std::max(longest, part.first->bars);
  for (const auto& part : parts) {
    if (longest % part.first->bars != 0) {
      std::ostringstream msg;
      msg << "a pattern of " << part.first->bars << " bars does not repeat evenly into " << longest;
      throw ScoreError(line, msg.str());
    }
  }
  const double barSeconds = 60.0 / r.tempo * r.meter;
  for (int rep = 0; rep < repeats; ++rep) {
    const double start = r.clock;
    for (const auto& [pattern, transpose] : parts) {
      // Each part starts again from the same moment, since placePattern lays notes from the clock.
      // A one-bar beat under a four-bar tune, with bars of 2 s, is placed at 0, 2, 4 and 6 s.
      r.clock = start;
      for (int k = 0; k < longest / pattern->bars; ++k) r.clock += placePattern(r, *pattern, transpose);
    }
    // Set from the bar count rather than left where the last part's additions ended, so the order
    // of the parts has no effect on where the next repeat starts.
    r.clock = start + longest * barSeconds;
  }
  if (r.clock > longestPiece) {
    std::ostringstream msg;
    msg << "the piece now runs " << static_cast<int>(r.clock) << " s; the longest allowed is "
        << static_cast<int>(longestPiece) << " s";
    throw ScoreError(line, msg.str());
  }
  r.played = true;
}

// Handles the remaining one-line words. Title and key take the rest of the line as written; the
// others are checked word by word. Level, reverb, loop and echo belong to the whole song, so they
// may come after play lines, and the last one given holds.
void readSetting(Reader& r, const std::vector<std::string>& w, const std::string& rest, int line) {
  const std::string& key = w[0];
  auto one = [&](const char* what, double lo, double hi) {
    if (w.size() != 2) throw ScoreError(line, key + " takes one value");
    return needNumber(w[1], line, what, lo, hi);
  };
  if (key == "title") r.song.title = rest;
  else if (key == "key") r.song.key = rest;
  else if (key == "tempo") {
    if (r.played) throw ScoreError(line, "tempo must be set before the first play line");
    r.tempo = one("tempo", 20, 400);
  } else if (key == "meter") {
    if (r.played) throw ScoreError(line, "meter must be set before the first play line");
    r.meter = static_cast<int>(one("meter", 1, 16));
  } else if (key == "swing") {
    if (r.played) throw ScoreError(line, "swing must be set before the first play line");
    r.swing = one("swing", 0, 0.5);
  } else if (key == "steps") r.steps = static_cast<int>(one("steps", 1, 64));
  else if (key == "level") r.song.level = one("level", -40, -1);
  else if (key == "reverb") r.song.reverbSize = one("reverb", 0, 1);
  else if (key == "loop") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) throw ScoreError(line, "loop is on or off");
    r.song.loop = w[1] == "on";
  } else if (key == "echo") {
    if (w.size() != 3) throw ScoreError(line, "echo takes a delay in beats and a feedback");
    // A delay of 0 turns the echo off, as mixSong skips it when the time is not above zero.
    r.echoBeats = needNumber(w[1], line, "echo delay", 0, 8);
    r.song.echoFeedback = needNumber(w[2], line, "echo feedback", 0, 0.9);
  } else {
    throw ScoreError(line, "unknown word '" + key + "'");
  }
}

// A comment is a '#' that starts a word, so the sharp in "f#4" is not one.
std::size_t commentStart(const std::string& raw) {
  // This applies to titles too: "title Study #3" keeps just "Study".
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) return i;
  }
  return std::string::npos;
}

// Drives the reader. While a pattern is open, each non-empty line except a lone "end" belongs to
// it; outside one, the first word picks the handler.
Song readScore(const std::string& text) {
  Reader r;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  std::optional<Pattern> pattern;
  std::string patternName;
  int patternLine = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Lets scores with Windows line endings read the same, as getline strips only the newline.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Without a comment the position is npos, and erase throws for a position past the end; the
    // minimum turns that into erasing nothing.
    raw.erase(std::min(raw.size(), commentStart(raw)));
    const auto w = words(raw);
    if (w.empty()) continue;
    if (pattern) {
      if (w[0] == "end" && w.size() == 1) {
        closePattern(*pattern, patternLine);
        r.patterns[patternName] = std::move(*pattern);
        // Moving out of an optional leaves it engaged, so without the reset the reader would still
        // believe it was inside the pattern.
        pattern.reset();
      } else {
        readPatternLine(r, *pattern, raw, line);
      }
      continue;
    }
    if (w[0] == "instrument") {
      readInstrument(r, w, line);
    } else if (w[0] == "pattern") {
      if (w.size() < 2 || w.size() > 3) throw ScoreError(line, "pattern needs a name (and steps=N)");
      if (r.patterns.count(w[1])) throw ScoreError(line, "pattern '" + w[1] + "' is already defined");
      pattern.emplace();
      pattern->steps = r.steps;
      if (w.size() == 3) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (w[2].rfind("steps=", 0) != 0) throw ScoreError(line, "expected steps=N, not '" + w[2] + "'");
        pattern->steps = static_cast<int>(needNumber(w[2].substr(6), line, "steps", 1, 64));
      }
      patternName = w[1];
      patternLine = line;
    } else if (w[0] == "play") {
      readPlay(r, w, line);
    } else {
      // The first word is the first text on the line, so the first match is the word itself.
      // Taking the rest from the raw line keeps the inner spacing of a title, which joining the
      // split words would lose.
      const auto at = raw.find(w[0]) + w[0].size();
      auto rest = raw.substr(at);
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t") + 1);
      readSetting(r, w, rest, line);
    }
  }
  if (pattern) throw ScoreError(patternLine, "pattern '" + patternName + "' has no 'end'");
  if (r.song.notes.empty()) throw ScoreError(line, "the score plays no notes");
  // The length counts whole bars, including rests at the end, rather than the end of the last
  // note. A looped song is mixed to exactly this length.
  r.song.length = r.clock;
  r.song.echoTime = r.echoBeats * 60.0 / r.tempo;
  // A member is not moved implicitly on return as a local variable would be, so without the move
  // all the notes would be copied.
  return std::move(r.song);
}

}  // namespace

// Reads a letter, an optional # or b, and one octave digit from 0 to 8, and returns the MIDI
// number or -1. c4 is (4 + 1) * 12 + 0 = 60 and a4 is 69. The octave belongs to the letter, so b#3
// is also 60. Letters may be in either case, but the flat sign must be a small b.
int parsePitch(const std::string& word) {
  if (word.size() < 2) return -1;
  static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
  if (letter < 'a' || letter > 'g') return -1;
  int pitch = steps[letter - 'a'];
  std::size_t i = 1;
  if (word[i] == '#') {
    ++pitch;
    ++i;
  } else if (word[i] == 'b' && i + 1 < word.size()) {
    --pitch;
    ++i;
  }
  // The length test comes first, so a word that ends after its accidental, such as "c#", is
  // refused before its missing digit is looked at.
  if (i + 1 != word.size() || word[i] < '0' || word[i] > '8') return -1;
  const int midi = (word[i] - '0' + 1) * 12 + pitch;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

// Only score errors are caught; anything else, such as running out of memory, passes through to
// the caller. The song is assigned after a complete read, so a failed result carries no half-read
// notes.
ScoreResult parseScore(const std::string& text) {
  ScoreResult result;
  try {
    result.song = readScore(text);
    result.ok = true;
  } catch (const ScoreError& e) {
    result.line = e.line;
    result.error = "line " + std::to_string(e.line) + ": " + e.what();
  }
  return result;
}

}  // namespace qv::synth
