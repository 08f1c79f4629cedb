// The rules the game's drawing and collisions rely on: one player silhouette in five colours,
// left strips that mirror the right ones, creature frames that fill their tile, pictures that are
// the same every build.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "canvas.h"
#include "picture_fixture.h"
#include "pictures/drawn_pictures.h"

using namespace qv::art;
using qvtest::picture;

namespace {

const char* const colours[] = {"green", "pink", "blue", "orange", "yellow"};

std::vector<bool> alphaMask(const Canvas& c) {
  std::vector<bool> mask;
  for (Colour p : c.pixels) mask.push_back(alphaOf(p) != 0);
  return mask;
}

// The average colour of the pixels that differ between two colourings of the same grid.
struct Average {
  long r = 0, g = 0, b = 0, n = 0;
};

}  // namespace

TEST(PlayerPictures, FiveColoursShareOneAlphaMask) {
  const auto reference = alphaMask(picture("player_green_right.png").canvas);
  for (const char* colour : colours)
    for (const char* side : {"left", "right"}) {
      const std::string name = std::string("player_") + colour + "_" + side + ".png";
      SCOPED_TRACE(name);
      const Canvas& c = picture(name).canvas;
      ASSERT_EQ(c.width, 48);
      ASSERT_EQ(c.height, 24);
      const auto mask = alphaMask(std::string(side) == "left" ? mirrorFrames(c, 24) : c);
      EXPECT_EQ(mask, reference);
    }
}

TEST(PlayerPictures, ColoursAreClearlyDistinct) {
  // The body is where the colourings differ; compare the average body colour of every pair.
  const Canvas& green = picture("player_green_right.png").canvas;
  const Canvas& pink = picture("player_pink_right.png").canvas;
  std::vector<Average> averages;
  for (const char* colour : colours) {
    const Canvas& c = picture(std::string("player_") + colour + "_right.png").canvas;
    Average a;
    for (std::size_t i = 0; i < c.pixels.size(); ++i)
      if (green.pixels[i] != pink.pixels[i]) {
        a.r += (c.pixels[i] >> 24) & 0xff;
        a.g += (c.pixels[i] >> 16) & 0xff;
        a.b += (c.pixels[i] >> 8) & 0xff;
        ++a.n;
      }
    ASSERT_GT(a.n, 100) << colour << ": too little of the body takes the colour";
    averages.push_back(a);
  }
  for (std::size_t i = 0; i < averages.size(); ++i)
    for (std::size_t j = i + 1; j < averages.size(); ++j) {
      const Average& a = averages[i];
      const Average& b = averages[j];
      const long distance = std::labs(a.r / a.n - b.r / b.n) + std::labs(a.g / a.n - b.g / b.n) +
                            std::labs(a.b / a.n - b.b / b.n);
      EXPECT_GT(distance, 90) << colours[i] << " and " << colours[j] << " look alike";
    }
}

// How much brighter the strip's rims are on one side than on the other: for every row (or column)
// of every frame, the first and the last pixel inside the outline, compared by their brightness.
// Positive when the light comes from the left (or, with upright, from the top).
long rimBrightnessDifference(const Canvas& c, bool upright) {
  const Colour outline = lookupColour(qvtest::gamePalette(), "outline", "");
  auto brightness = [](Colour p) { return static_cast<long>(((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff)); };
  auto body = [&](int x, int y) {
    const Colour p = pixelAt(c, x, y);
    return alphaOf(p) != 0 && (p | 0xff) != (outline | 0xff);
  };
  long difference = 0;
  for (int f = 0; f < c.width / 24; ++f)
    for (int line = 0; line < 24; ++line) {
      int first = -1, last = -1;
      for (int i = 0; i < 24; ++i) {
        const int x = f * 24 + (upright ? line : i), y = upright ? i : line;
        if (!body(x, y)) continue;
        if (first < 0) first = i;
        last = i;
      }
      if (first < 0 || first == last) continue;
      auto at = [&](int i) { return upright ? pixelAt(c, f * 24 + line, i) : pixelAt(c, f * 24 + i, line); };
      difference += brightness(at(first)) - brightness(at(last));
    }
  return difference;
}

TEST(SpriteStrips, LeftStripsHaveTheRightOnesOutlineAndTheSameLight) {
  std::vector<std::string> bases;
  for (const char* colour : colours) bases.push_back(std::string("player_") + colour);
  for (const char* bug : {"bug_small", "bug_big", "bug_red"}) bases.push_back(bug);
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    const Canvas& left = picture(base + "_left.png").canvas;
    const Canvas& right = picture(base + "_right.png").canvas;
    ASSERT_EQ(left.width, right.width);
    EXPECT_EQ(alphaMask(mirrorFrames(left, 24)), alphaMask(right));  // the same shape turned round
    // ...but lit from the top-left like everything else, not carrying the light to the right
    EXPECT_GT(rimBrightnessDifference(right, false), 0);
    EXPECT_GT(rimBrightnessDifference(left, false), 0);
  }
  // The fish falls head first: the same fish upside down, still lit from above.
  const Canvas& up = picture("fish_up.png").canvas;
  const Canvas& down = picture("fish_down.png").canvas;
  EXPECT_EQ(alphaMask(flipVertical(down)), alphaMask(up));
  EXPECT_GT(rimBrightnessDifference(up, true), 0);
  EXPECT_GT(rimBrightnessDifference(down, true), 0);
}

TEST(SpriteStrips, CreatureFramesAreCentredAndFillTheirTile) {
  // Collision squeezes the whole strip into one tile, so every frame must carry a body of its
  // own near the frame's middle, not a sliver.
  const struct {
    const char* name;
    int frames;
  } strips[] = {{"bat.png", 4},          {"bug_small_right.png", 2}, {"bug_big_right.png", 2},
                {"bug_red_right.png", 2}, {"fish_up.png", 2},         {"player_green_right.png", 2}};
  for (const auto& s : strips) {
    const Canvas& c = picture(s.name).canvas;
    ASSERT_EQ(c.width, 24 * s.frames) << s.name;
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(s.name) + " frame " + std::to_string(f));
      int x0 = 24, y0 = 24, x1 = -1, y1 = -1;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          if (alphaOf(pixelAt(c, f * 24 + x, y)) != 0) {
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
      ASSERT_GE(x1, 0) << "empty frame";
      EXPECT_GE(x1 - x0 + 1, 16);
      EXPECT_GE(y1 - y0 + 1, 14);
      EXPECT_LE(std::abs((x0 + x1) - 23), 6) << "off centre sideways";
      EXPECT_LE(std::abs((y0 + y1) - 23), 10) << "off centre vertically";
    }
  }
}

TEST(DrawnPictures, AreTheSameEveryTimeAndDigitsDiffer) {
  for (const std::string& name : drawnPictureNames()) {
    SCOPED_TRACE(name);
    const Picture again = drawPicture(name, qvtest::gamePalette());
    EXPECT_EQ(again.canvas.pixels, picture(name).canvas.pixels);
  }
  std::set<std::vector<Colour>> digits;
  for (int d = 0; d <= 9; ++d) digits.insert(picture("gui_number_" + std::to_string(d) + ".png").canvas.pixels);
  EXPECT_EQ(digits.size(), 10u);
  EXPECT_THROW(drawPicture("logo.PNG", qvtest::gamePalette()), ArtError);
}

TEST(DrawnPictures, ShadowIsUniformTranslucentBlack) {
  const Canvas& shadow = picture("shadow.png").canvas;
  for (Colour p : shadow.pixels) {
    EXPECT_EQ(p >> 8, 0u);
    EXPECT_GT(alphaOf(p), 64);
    EXPECT_LT(alphaOf(p), 255);
  }
}

TEST(DrawnPictures, SkiesAndSplashesAreFullyOpaque) {
  // The game draws these opaque: a clear pixel would show whatever was on the screen before.
  std::vector<std::string> names = {"back_blue.png", "back_yellow.png"};
  for (const std::string& name : drawnPictureNames())
    if (name.rfind("dwk_", 0) == 0) names.push_back(name);
  ASSERT_EQ(names.size(), 7u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    int holes = 0;
    for (Colour p : picture(name).canvas.pixels) holes += alphaOf(p) != 255;
    EXPECT_EQ(holes, 0);
  }
}
