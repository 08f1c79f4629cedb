// The music scores we ship, read as written: every track in four has a beat of its own, so the
// level music changes character from level to level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "synth/score.h"

namespace {

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double setting(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    double value = 0.0;
    if (words >> first && first == key && words >> value) return value;
  }
  return 0.0;
}

// The beat a track plays most: the sixteenths of a bar where its kick and its snare (or clap)
// strike, in the bar pattern that occurs most often.
using Grid = std::pair<std::set<int>, std::set<int>>;

Grid commonestBar(const qv::synth::Song& song, double barSeconds) {
  using qv::synth::DrumKind;
  std::map<int, Grid> bars;
  for (const auto& note : song.notes) {
    const DrumKind kind = song.instruments[static_cast<std::size_t>(note.instrument)].drum;
    if (kind != DrumKind::Kick && kind != DrumKind::Snare && kind != DrumKind::Clap) continue;
    const int bar = static_cast<int>(std::floor(note.start / barSeconds + 1e-6));
    const int sixteenth = static_cast<int>(std::lround((note.start - bar * barSeconds) / barSeconds * 16.0)) % 16;
    Grid& g = bars[bar];
    (kind == DrumKind::Kick ? g.first : g.second).insert(sixteenth);
  }
  std::map<Grid, int> counts;
  for (const auto& [bar, grid] : bars) ++counts[grid];
  Grid best;
  int most = 0;
  for (const auto& [grid, count] : counts)
    if (count > most) most = count, best = grid;
  return best;
}

TEST(ShippedScores, EveryTrackInFourHasABeatOfItsOwn) {
  std::map<Grid, std::string> seen;
  int tracks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/content/sounds")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("music_", 0) != 0 || entry.path().extension() != ".score") continue;
    const std::string text = readText(entry.path());
    const auto result = qv::synth::parseScore(text);
    ASSERT_TRUE(result.ok) << name << ": " << result.error;
    const double meter = setting(text, "meter"), tempo = setting(text, "tempo");
    ASSERT_GT(tempo, 0.0) << name;
    if (meter != 4.0) continue;
    ++tracks;
    const Grid grid = commonestBar(result.song, meter * 60.0 / tempo);
    EXPECT_FALSE(grid.first.empty() && grid.second.empty()) << name << " has no beat";
    const auto [at, fresh] = seen.emplace(grid, name);
    EXPECT_TRUE(fresh) << name << " plays the beat of " << at->second;
  }
  EXPECT_EQ(tracks, 13);
}

}  // namespace
