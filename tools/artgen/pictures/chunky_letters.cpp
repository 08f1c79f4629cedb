/*
 * Turns characters into solid block lettering from small text patterns held in a constant table.
 * Each lookup is one linear search, and drawing asks the ink test about a cell and then about its
 * four neighbours to decide which block corners to cut. Nothing is kept between calls.
 */
#include "chunky_letters.h"

#include <cstring>

namespace qv::art {

namespace {

struct ChunkyGlyph {
  char ch;
  // All nine rows of a glyph must be equally long: the width is measured on row 0 alone, and a
  // shorter row would be read past its end.
  const char* rows[chunkyHeight];
};

constexpr ChunkyGlyph chunkyGlyphs[] = {
    {'Q', {".####.", "##..##", "##..##", "##..##", "##..##", "##.###", "##..##", ".#####", "....##"}},
    {'U', {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####.", "......"}},
    {'A', {".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##", "##..##", "......"}},
    {'R', {"#####.", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##", "##..##", "......"}},
    {'N', {"##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##", "##...##", "......."}},
    {'V', {"##...##", "##...##", ".##.##.", ".##.##.", ".##.##.", "..###..", "..###..", "...#...", "......."}},
    {'L', {"##....", "##....", "##....", "##....", "##....", "##....", "##....", "######", "......"}},
    {'E', {"######", "##....", "##....", "#####.", "##....", "##....", "##....", "######", "......"}},
    {'0', {".####.", "##..##", "##.###", "######", "###.##", "##..##", "##..##", ".####.", "......"}},
    {'1', {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "######", "......"}},
    {'2', {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######", "......"}},
    {'3', {".####.", "##..##", "....##", "..###.", "....##", "....##", "##..##", ".####.", "......"}},
    {'4', {"...##.", "..###.", ".####.", "##.##.", "######", "...##.", "...##.", "...##.", "......"}},
    {'5', {"######", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####.", "......"}},
    {'6', {".####.", "##....", "##....", "#####.", "##..##", "##..##", "##..##", ".####.", "......"}},
    {'7', {"######", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##..", "......"}},
    {'8', {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####.", "......"}},
    {'9', {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", ".####.", "......"}},
};

// The match is exact, so 'q' finds nothing although 'Q' is there.
const ChunkyGlyph* findChunky(char ch) {
  for (const ChunkyGlyph& g : chunkyGlyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

int chunkyWidthOf(char ch) {
  const ChunkyGlyph* g = findChunky(ch);
  // An unknown character still counts as six columns, so a layout keeps a blank gap for it while
  // chunkyInk reports no ink.
  return g == nullptr ? chunkyWidth : static_cast<int>(std::strlen(g->rows[0]));
}

bool chunkyInk(char ch, int x, int y) {
  const ChunkyGlyph* g = findChunky(ch);
  // Cells outside the glyph count as empty, which lets drawChunky ask about neighbours at -1 or
  // one past the edge.
  if (g == nullptr || x < 0 || y < 0 || x >= chunkyWidthOf(ch) || y >= chunkyHeight) return false;
  return g->rows[y][x] == '#';
}

void drawChunky(Canvas& c, int x, int y, char ch, int scaleX, int scaleY, Colour colour) {
  for (int gy = 0; gy < chunkyHeight; ++gy)
    for (int gx = 0; gx < chunkyWidthOf(ch); ++gx) {
      if (!chunkyInk(ch, gx, gy)) continue;
      fillRect(c, x + gx * scaleX, y + gy * scaleY, scaleX, scaleY, colour);
      if (scaleX < 2 || scaleY < 2) continue;
      // Round each convex corner of the design: the block's corner pixel goes when both design
      // neighbours on that corner's sides are empty.
      const bool up = chunkyInk(ch, gx, gy - 1), down = chunkyInk(ch, gx, gy + 1);
      const bool left = chunkyInk(ch, gx - 1, gy), right = chunkyInk(ch, gx + 1, gy);
      const int x0 = x + gx * scaleX, y0 = y + gy * scaleY, x1 = x0 + scaleX - 1, y1 = y0 + scaleY - 1;
      // In the top row of 'Q' at 3 x 4, cell 1 has nothing above it or to its left, so pixel (x +
      // 3, y) is cleared. This also wipes what the canvas held there, so letters belong on a fresh
      // layer that is then laid over the picture.
      if (!up && !left) setPixel(c, x0, y0, clearColour);
      if (!up && !right) setPixel(c, x1, y0, clearColour);
      if (!down && !left) setPixel(c, x0, y1, clearColour);
      if (!down && !right) setPixel(c, x1, y1, clearColour);
    }
}

}  // namespace qv::art
