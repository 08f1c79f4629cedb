// quarnvale-synth: renders one written score to an Ogg Vorbis file.
//   quarnvale-synth <score.txt> <out.ogg> [quality]
//   quarnvale-synth --balance <score.txt>     each instrument's level alone, to check a mix
// Prints the file's length and levels; a score error names its line and ends with status 1.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/encoders/ogg_encoder.h"
#include "synth/mixdown.h"
#include "synth/score.h"
#include "synth/spectrum.h"

namespace {

// Renders each instrument on its own (room and echo included) and prints its RMS over the
// whole piece, before the master level is applied.
void printBalance(const qv::synth::Song& song) {
  for (std::size_t i = 0; i < song.instruments.size(); ++i) {
    qv::synth::Song alone = song;
    alone.notes.clear();
    for (const auto& note : song.notes) {
      if (note.instrument == static_cast<int>(i)) alone.notes.push_back(note);
    }
    const auto mix = qv::synth::mixSong(alone);
    std::printf("  %-10s %4zu notes  RMS %6.1f dB  peak %6.1f dB\n", song.instruments[i].name.c_str(),
                alone.notes.size(), qv::synth::rmsLevel(mix), qv::synth::peakLevel(mix));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool balance = argc == 3 && std::string(argv[1]) == "--balance";
  if (!balance && (argc < 3 || argc > 4)) {
    std::fprintf(stderr, "usage: quarnvale-synth <score.txt> <out.ogg> [quality]\n"
                         "       quarnvale-synth --balance <score.txt>\n");
    return 2;
  }
  const std::string scorePath = balance ? argv[2] : argv[1];
  const std::string outPath = balance ? "" : argv[2];
  float quality = 0.4f;
  if (!balance && argc == 4) {
    try {
      quality = std::stof(argv[3]);
    } catch (...) {
      std::fprintf(stderr, "quarnvale-synth: quality '%s' is not a number\n", argv[3]);
      return 2;
    }
  }

  std::ifstream in(scorePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "quarnvale-synth: cannot read %s\n", scorePath.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto score = qv::synth::parseScore(text.str());
  if (!score.ok) {
    std::fprintf(stderr, "%s: %s\n", scorePath.c_str(), score.error.c_str());
    return 1;
  }

  if (balance) {
    printBalance(score.song);
    return 0;
  }
  auto mix = qv::synth::mixSong(score.song);
  qv::synth::levelSong(score.song, mix);
  const auto levels = qv::synth::measure(mix);
  const auto pcm = qv::synth::toPcm16(mix);
  const auto ogg = qv::encodeOggVorbis(pcm.data(), mix.frames(), 2, qv::synth::sampleRate, quality);
  if (ogg.empty()) {
    std::fprintf(stderr, "quarnvale-synth: the encoder refused %s\n", scorePath.c_str());
    return 1;
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
  if (!out) {
    std::fprintf(stderr, "quarnvale-synth: cannot write %s\n", outPath.c_str());
    return 1;
  }
  // Flatness only for effects: a track's minute and more would take longer than its rendering.
  const double flatness = score.song.loop ? -1.0 : qv::synth::spectralFlatness(mix);
  std::printf("%s: %.1f s, peak %.1f dBFS, RMS %.1f dBFS, loudest 50 ms %.1f dBFS, %.1f LUFS, %zu bytes",
              outPath.c_str(), levels.seconds, levels.peakDb, levels.rmsDb, levels.loudestDb, levels.lufs,
              ogg.size());
  if (flatness >= 0.0) std::printf(", flatness %.4f", flatness);
  std::printf("\n");
  return 0;
}
