// The data archive must hold every picture the game loads, under its exact name, in a size the
// game can use; a missing one stops the game at start-up.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The aspect is read only when the width is 0, so entries with a fixed size leave it out.
struct Expected {
  std::string name;
  int width, height;  // 0 x 0: a splash picture, checked by aspect instead
  double aspect = 0;
};

// Gives 44 entries, the count the test asserts: 18 listed here, 10 player strips (five colours,
// two sides), 6 bug strips and 10 digits. A picture added or dropped here needs that count changed
// too.
std::vector<Expected> catalogue() {
  std::vector<Expected> list = {
      {"dwk_3x2.png", 0, 0, 3.0 / 2}, {"dwk_4x3.png", 0, 0, 4.0 / 3},   {"dwk_5x4.png", 0, 0, 5.0 / 4},
      {"dwk_16x9.png", 0, 0, 16.0 / 9}, {"dwk_16x10.png", 0, 0, 16.0 / 10},
      {"logo.png", 192, 64},      {"shadow.png", 8, 8},     {"level.png", 96, 48},
      {"back_blue.png", 256, 96}, {"back_yellow.png", 256, 96},
      {"bat.png", 96, 24},        {"fish_up.png", 48, 24},  {"fish_down.png", 48, 24},
      {"gui_heart_01.png", 24, 24}, {"gui_heart_02.png", 24, 24}, {"gui_diamond.png", 24, 24},
      {"gui_coin.png", 24, 24},   {"gui_key.png", 24, 24},
  };
  for (const char* colour : {"green", "pink", "blue", "orange", "yellow"})
    for (const char* side : {"left", "right"})
      list.push_back({std::string("player_") + colour + "_" + side + ".png", 48, 24});
  for (const char* bug : {"small", "big", "red"})
    for (const char* side : {"left", "right"})
      list.push_back({std::string("bug_") + bug + "_" + side + ".png", 48, 24});
  for (int d = 0; d <= 9; ++d) list.push_back({"gui_number_" + std::to_string(d) + ".png", 24, 24});
  return list;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers check the
// size before they index.
std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, highest first: 00 00 01 00 gives 256. The caller must make sure that at + 3 is
// inside the vector.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

TEST(PictureCatalogue, EveryEntryIsStagedWithItsSizeAndWithinItsBuffer) {
  const std::string stage = QV_BUILD_DIR "/stage/data/";
  const auto list = catalogue();
  ASSERT_EQ(list.size(), 44u);
  for (const Expected& e : list) {
    SCOPED_TRACE(e.name);
    const std::vector<std::uint8_t> png = readFile(stage + e.name);
    // A PNG's signature (8 bytes) and header chunk (25) make 33. ASSERT leaves the test here, so
    // the reads below, up to byte 23, stay inside the data.
    ASSERT_GE(png.size(), 33u) << "missing or truncated";
    ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    const int w = static_cast<int>(bigEndian(png, 16)), h = static_cast<int>(bigEndian(png, 20));
    if (e.width == 0) {
      EXPECT_GE(w, 320) << "the art at its own pixel size, which the game scales to the screen";
      EXPECT_LE(w, 384);
      // Whole pixels seldom hit a ratio exactly: for 3:2, 320 by 213 gives 1.5023 and passes, 320
      // by 212 gives 1.5094 and fails.
      EXPECT_NEAR(static_cast<double>(w) / h, e.aspect, 0.005);
      EXPECT_LT(png.size(), 4194304u);
    } else {
      EXPECT_EQ(w, e.width);
      EXPECT_EQ(h, e.height);
      EXPECT_LT(png.size(), 204800u);
    }
  }
}

// The icon lies outside the data folder and the catalogue, so its size is checked on its own.
TEST(PictureCatalogue, IconIsStagedAt256) {
  const std::vector<std::uint8_t> png = readFile(QV_BUILD_DIR "/stage/icon/quarnvale.png");
  ASSERT_GE(png.size(), 33u);
  EXPECT_EQ(bigEndian(png, 16), 256u);
  EXPECT_EQ(bigEndian(png, 20), 256u);
}
