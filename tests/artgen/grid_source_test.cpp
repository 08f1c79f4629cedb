// Faults in a picture source must stop the build with the file and line, never draw garbage.

#include <gtest/gtest.h>

#include "grid_sprite.h"
#include "palette.h"

using namespace qv::art;

namespace {

// Has no "blue", which the unknown colour case below depends on.
const Palette palette = parsePalette("outline 1b1423\nred_mid d6343f\nred_dark 7e1f2e\nred_light ff7b6b\n", "p.txt");

// Returns "" when the source is accepted. No expected message is found in that, so a fault that
// goes unnoticed fails its case.
std::string errorOf(const std::string& text) {
  PictureSet set;
  try {
    buildGridPictures(text, "t.grid", palette, set);
  } catch (const ArtError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// A row of the wrong width is reported at the line of its "frame" (3), an unknown character at the
// line of its own row (4). Messages are matched as substrings, so a case may give just the part
// that matters to it.
TEST(GridSource, FaultsNameTheirFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"out a.png\nkey . none\nframe\n...\n..\n", "t.grid:3: frame 0 row 1 is 2 wide, expected 3"},
      {"out a.png\nkey . none\nframe\n.x.\n", "t.grid:4: character 'x' has no key"},
      {"out a.png\nkey x blue\nframe\nx\n", "no colour \"blue\" in the palette"},
      {"out a.png\nout a.png\nkey . none\nframe\n.\n", "picture \"a.png\" is made twice"},
      {"out a.png\nkey . none\nframe\n.\nframe\n.\n.\n", "frame 1 has 2 rows, frame 0 has 1"},
      {"paint a.png\n", "t.grid:1: unknown directive \"paint\""},
      {"key . none\nframe\n.\n", "makes no picture"},
      {"out a.png\nkey . none\n", "no frame"},
      {"out a.png\nkey . none 300\nframe\n.\n", "t.grid:2: \"300\" is not a number from 0 to 255"},
      {"each a.png\nkey . none\nframe\n.\n", "each needs {n}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << errorOf(c.text);
  }
}

TEST(GridSource, ColoursMirrorAndBevelDrawWhatTheyPromise) {
  // Each name has a value of its own, so a pixel tells exactly which palette entry drew it.
  const Palette p = parsePalette("outline 000001\nx_mid 000010\nx_dark 000020\nx_light 000030\n"
                                 "y_mid 001000\ny_dark 002000\ny_light 003000\n", "p.txt");
  PictureSet set;
  // The source is drawn once for x and once for y, with {colour} replaced in file names and colour
  // names alike. The shape covers columns and rows 1 to 3 and its outline ring 0 to 4, which
  // leaves column and row 5 clear.
  buildGridPictures("colours x y\nout {colour}.png\nmirror {colour}_l.png\nkey . none\n"
                    "bevel B outline {colour}_dark {colour}_light {colour}_mid\n"
                    "frame\n......\n.BBB..\n.BBB..\n.BBB..\n......\n......\n",
                    "t.grid", p, set);
  const Canvas& x = findPicture(set, "x.png")->canvas;
  EXPECT_EQ(pixelAt(x, 1, 1), lookupColour(p, "x_light", ""));  // lit corner
  EXPECT_EQ(pixelAt(x, 2, 2), lookupColour(p, "x_mid", ""));    // body
  EXPECT_EQ(pixelAt(x, 3, 3), lookupColour(p, "x_dark", ""));   // shaded corner
  EXPECT_EQ(pixelAt(x, 0, 0), lookupColour(p, "outline", ""));  // ring, diagonal included
  EXPECT_EQ(pixelAt(x, 4, 4), lookupColour(p, "outline", ""));
  EXPECT_EQ(alphaOf(pixelAt(x, 5, 5)), 0);
  EXPECT_EQ(pixelAt(findPicture(set, "y.png")->canvas, 2, 2), lookupColour(p, "y_mid", ""));
  const Canvas& mirrored = findPicture(set, "x_l.png")->canvas;
  // In a frame 6 wide, column x lands on 5 - x: 4 shows the old 1, and 0 the old 5. The lit edge
  // moves across with the shape.
  EXPECT_EQ(pixelAt(mirrored, 4, 1), pixelAt(x, 1, 1));
  EXPECT_EQ(pixelAt(mirrored, 0, 4), pixelAt(x, 5, 4));
}

TEST(Palette, RejectsMalformedLinesAndRepeats) {
  // One fault each: too few digits, a digit that is not hexadecimal, an extra word, a repeated
  // name, a missing colour.
  for (const char* text : {"red ff00\n", "red gg0000\n", "red ff0000 extra\n", "red ff0000\nred 00ff00\n", "red\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parsePalette(text, "p.txt"), ArtError);
  }
  // Comments, blank lines, trailing notes and a carriage return before the line end are all
  // accepted. "none" needs no entry of its own to give the clear colour.
  const Palette p = parsePalette("# comment\n\nred ff0000  # trailing note\r\n", "p.txt");
  EXPECT_EQ(lookupColour(p, "red", ""), rgba(255, 0, 0));
  EXPECT_EQ(lookupColour(p, "none", ""), clearColour);
}

TEST(GridSource, DetailsInsideABevelledShapeLeaveItsRimAlone) {
  const Palette p = parsePalette("outline 000001\nm 000010\nd 000020\nl 000030\neye ffffff\n", "p.txt");
  PictureSet set;
  // The shape fills columns and rows 1 to 5 with the eye at its centre, 3,3. The four body pixels
  // checked below touch the eye but not the rim, so a bevel that took the eye for a gap would draw
  // them in d or l.
  buildGridPictures("out a.png\nkey . none\nkey e eye\nbevel B outline d l m\n"
                    "frame\n.......\n.BBBBB.\n.BBBBB.\n.BBeBB.\n.BBBBB.\n.BBBBB.\n.......\n",
                    "t.grid", p, set);
  const Canvas& a = findPicture(set, "a.png")->canvas;
  EXPECT_EQ(pixelAt(a, 3, 3), lookupColour(p, "eye", ""));
  // Below and right of the eye: plain body, not a lit edge; above and left: not a shaded one.
  for (const auto& [x, y] : {std::pair{3, 4}, std::pair{4, 3}, std::pair{3, 2}, std::pair{2, 3}})
    EXPECT_EQ(pixelAt(a, x, y), lookupColour(p, "m", "")) << x << "," << y;
}
