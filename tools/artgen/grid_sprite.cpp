/*
 * Turns a text grid into finished pictures. parseGrid checks the text and yields a GridSource with
 * at least one output, one colour entry and one frame, all frames being equal in size. For each
 * colour, renderStrip paints the keyed characters of all frames side by side and then lets
 * applyBevel shade the solid shapes, which depends on the keyed pixels being there already.
 * buildGridPictures runs these steps and adds the results to the set under the names the outputs
 * ask for; mirrored and flipped outputs render a turned grid rather than turning the finished
 * strip.
 */
#include "grid_sprite.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace qv::art {

namespace {

struct KeyEntry {
  char ch = 0;
  std::string colour;  // may hold {colour}
  int alpha = 255;
};

struct Bevel {
  char ch = 0;
  std::string outline, dark, light;
  std::vector<std::string> mids;
};

// kind holds the directive word itself, and buildGridPictures picks the rendering by comparing it.
struct Output {
  std::string kind;  // out, mirror, flip, each, name
  std::string name;
};

// frames and frameLines run in parallel: parseGrid appends to both at each frame directive.
struct GridSource {
  std::vector<Output> outputs;
  std::vector<std::string> colours;
  std::vector<KeyEntry> keys;
  std::vector<Bevel> bevels;
  std::vector<std::vector<std::string>> frames;
  std::vector<int> frameLines;  // line number of each frame's directive, for messages
};

std::string substitute(std::string text, const std::string& key, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself contains the key cannot
  // make the loop endless.
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) {
    // A word starting with # ends the line, which lets a directive carry a trailing comment; a #
    // later in a word is kept.
    if (w[0] == '#') break;
    out.push_back(w);
  }
  return out;
}

int parseNumber(const std::string& word, int low, int high, const std::string& where) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // std::stoi stops at the first character it cannot use, so "12x" gives used 2 against a size of
  // 3 and is refused. A failed conversion sets used to 0, which never matches because words yields
  // no empty word.
  if (used != word.size() || value < low || value > high)
    throw ArtError(where + "\"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                   std::to_string(high));
  return value;
}

GridSource parseGrid(const std::string& text, const std::string& fileName) {
  GridSource src;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool inFrame = false;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::vector<std::string> w = words(line);
    // w has at least one word here, because blank lines and lines starting with # were skipped
    // above.
    const std::string& d = w[0];
    // Directive words are matched before pixel rows, so a row inside a frame cannot be spelled
    // like one of them.
    if (d == "frame") {
      src.frames.emplace_back();
      src.frameLines.push_back(number);
      inFrame = true;
    } else if (d == "out" || d == "mirror" || d == "flip" || d == "each" || d == "name") {
      if (w.size() != 2) throw ArtError(where + d + " takes one name");
      src.outputs.push_back({d, w[1]});
      // Any directive other than frame closes the current frame; a pixel row after it would be
      // reported as an unknown directive.
      inFrame = false;
    } else if (d == "colours") {
      if (w.size() < 2) throw ArtError(where + "colours needs at least one colour");
      // Replaces the list, so the last colours line counts for the whole file, including outputs
      // named before it.
      src.colours.assign(w.begin() + 1, w.end());
      inFrame = false;
    } else if (d == "key") {
      if (w.size() < 3 || w.size() > 4 || w[1].size() != 1) throw ArtError(where + "expected: key C COLOUR [ALPHA]");
      src.keys.push_back({w[1][0], w[2], w.size() == 4 ? parseNumber(w[3], 0, 255, where) : 255});
      inFrame = false;
    } else if (d == "bevel") {
      if (w.size() < 6 || w[1].size() != 1) throw ArtError(where + "expected: bevel C OUTLINE DARK LIGHT MID...");
      // Six words guarantee at least one mid colour, which the band calculation in applyBevel
      // relies on.
      src.bevels.push_back({w[1][0], w[2], w[3], w[4], std::vector<std::string>(w.begin() + 5, w.end())});
      inFrame = false;
    } else if (inFrame) {
      // A pixel row: the line as written, trailing blanks dropped.
      std::string row = line.substr(0, line.find_last_not_of(" \t") + 1);
      if (row.find_first_of(" \t") != std::string::npos) throw ArtError(where + "blank inside a pixel row");
      src.frames.back().push_back(row);
    } else {
      throw ArtError(where + "unknown directive \"" + d + "\"");
    }
  }
  if (src.frames.empty()) throw ArtError(fileName + ": no frame");
  if (src.outputs.empty()) throw ArtError(fileName + ": makes no picture (out, mirror, flip, each or name)");
  const std::size_t height = src.frames[0].size();
  if (height == 0) throw ArtError(fileName + ":" + std::to_string(src.frameLines[0]) + ": frame has no rows");
  // Blank lines never become rows, so the first row has at least one character and the width is
  // not 0.
  const std::size_t width = src.frames[0][0].size();
  for (std::size_t f = 0; f < src.frames.size(); ++f) {
    const std::string where = fileName + ":" + std::to_string(src.frameLines[f]) + ": frame " + std::to_string(f) + " ";
    if (src.frames[f].size() != height)
      throw ArtError(where + "has " + std::to_string(src.frames[f].size()) + " rows, frame 0 has " + std::to_string(height));
    for (std::size_t r = 0; r < height; ++r)
      if (src.frames[f][r].size() != width)
        throw ArtError(where + "row " + std::to_string(r) + " is " + std::to_string(src.frames[f][r].size()) +
                       " wide, expected " + std::to_string(width));
  }
  // One entry makes the colour loop in buildGridPictures run once for a source that lists no
  // colours.
  if (src.colours.empty()) src.colours.push_back("");
  return src;
}

// Shades the shape of bevel character ch in one frame of the strip (frame starts at x0).
// Details keyed over a shape (eyes, spots) count as part of it for the rim, so they do not get
// a lit or shaded ring of their own; detail[c] is true for such painted (not clear) keys.
void applyBevel(Canvas& strip, const std::vector<std::string>& rows, int x0, const Bevel& b,
                const std::vector<Colour>& mids, Colour outline, Colour dark, Colour light, const bool* detail) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  // Coordinates beyond the frame give false, so the neighbour tests below may step over the edge.
  // As rows holds a single frame, the next frame in the strip has no influence on the shading.
  auto inShape = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && rows[y][x] == b.ch; };
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && detail[static_cast<unsigned char>(rows[y][x])];
  };
  auto open = [&](int x, int y) { return !inShape(x, y) && !painted(x, y); };
  // A painted detail counts as part of the shape unless it lies on the picture's rim (next to a
  // clear pixel or the frame's edge): a drawn outline ring is outside, a pupil or mouth inside.
  auto solid = [&](int x, int y) {
    if (inShape(x, y)) return true;
    if (!painted(x, y)) return false;
    return !(open(x - 1, y) || open(x + 1, y) || open(x, y - 1) || open(x, y + 1));
  };
  int top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inShape(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // bottom is still -1 when the character does not occur in this frame, and there is nothing to
  // shade.
  if (bottom < 0) return;
  const int span = bottom - top + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (inShape(x, y)) {
        // Spreads the mids over the shape's rows: with 10 rows and 3 mids, rows 0 to 3 take the
        // first, 4 to 6 the second and 7 to 9 the third. The last row gives 9 * 3 / 10 = 2, so the
        // index stays in range.
        Colour c = mids[static_cast<std::size_t>((y - top) * static_cast<int>(mids.size()) / span)];
        // Light is tested first, so a pixel open both above and to the right, such as a top-right
        // corner, is lit rather than shaded.
        if (!solid(x, y - 1) || !solid(x - 1, y)) c = light;
        else if (!solid(x, y + 1) || !solid(x + 1, y)) c = dark;
        setPixel(strip, x0 + x, y, c);
      } else if (alphaOf(pixelAt(strip, x0 + x, y)) == 0) {
        bool near = false;
        // The search covers all eight neighbours, so the ring also closes diagonally. It stays
        // inside the frame: a shape touching the edge gets no outline there.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = near || inShape(x + dx, y + dy);
        if (near) setPixel(strip, x0 + x, y, outline);
      }
    }
}

Canvas renderStrip(const GridSource& src, const std::string& colour, const Palette& palette,
                   const std::string& fileName) {
  const int fw = static_cast<int>(src.frames[0][0].size());
  const int fh = static_cast<int>(src.frames[0].size());
  Colour table[256];
  bool known[256] = {};
  for (const KeyEntry& k : src.keys) {
    // char may be signed, and a negative value would index before the start of the tables.
    const auto i = static_cast<unsigned char>(k.ch);
    table[i] = withAlpha(lookupColour(palette, substitute(k.colour, "{colour}", colour), fileName + ": key " + k.ch + ": "), k.alpha);
    // withAlpha has just given the clear colour the key's alpha, 255 by default, which would paint
    // opaque black; this makes it clear again.
    if (k.colour == "none" || k.colour == "clear") table[i] = clearColour;
    known[i] = true;
  }
  bool detail[256] = {};
  for (int i = 0; i < 256; ++i) detail[i] = known[i] && alphaOf(table[i]) != 0;
  // Must follow the detail loop: a character that has a bevel but no key has no table entry to
  // read, and must not count as a painted detail.
  for (const Bevel& b : src.bevels) known[static_cast<unsigned char>(b.ch)] = true;
  Canvas strip = makeCanvas(fw * static_cast<int>(src.frames.size()), fh);
  for (std::size_t f = 0; f < src.frames.size(); ++f) {
    const int x0 = static_cast<int>(f) * fw;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        const auto ch = static_cast<unsigned char>(src.frames[f][static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        if (!known[ch])
          throw ArtError(fileName + ":" + std::to_string(src.frameLines[f] + 1 + y) + ": character '" +
                         static_cast<char>(ch) + "' has no key");
        bool bevelled = false;
        for (const Bevel& b : src.bevels) bevelled = bevelled || b.ch == static_cast<char>(ch);
        // Bevel characters stay clear for now; applyBevel fills them once the frame's keyed pixels
        // are in place.
        if (!bevelled) setPixel(strip, x0 + x, y, table[ch]);
      }
    for (const Bevel& b : src.bevels) {
      const std::string where = fileName + ": bevel " + b.ch + ": ";
      auto col = [&](const std::string& n) { return lookupColour(palette, substitute(n, "{colour}", colour), where); };
      std::vector<Colour> mids;
      for (const std::string& m : b.mids) mids.push_back(col(m));
      applyBevel(strip, src.frames[f], x0, b, mids, col(b.outline), col(b.dark), col(b.light), detail);
    }
  }
  return strip;
}

}  // namespace

// The same grid turned over, so that a left-facing or falling picture is shaded again for light
// from the top-left instead of carrying its model's light to the wrong side.
GridSource turned(const GridSource& src, bool mirror) {
  GridSource out = src;
  for (std::vector<std::string>& frame : out.frames) {
    if (mirror) {
      for (std::string& row : frame) std::reverse(row.begin(), row.end());
    } else {
      // Reverses the order of the rows within a frame; the frames themselves keep their order in
      // the strip.
      std::reverse(frame.begin(), frame.end());
    }
  }
  return out;
}

void buildGridPictures(const std::string& text, const std::string& fileName, const Palette& palette,
                       PictureSet& set) {
  const GridSource src = parseGrid(text, fileName);
  // Colours do not affect the grid, so the turned copies are made once, before the colour loop.
  const GridSource mirrored = turned(src, true);
  const GridSource flipped = turned(src, false);
  const int fw = static_cast<int>(src.frames[0][0].size());
  const int fh = static_cast<int>(src.frames[0].size());
  for (const std::string& colour : src.colours) {
    // This rendering comes before the turned ones, so a character without a key is reported at its
    // place in the grid as written.
    const Canvas strip = renderStrip(src, colour, palette, fileName);
    for (const Output& o : src.outputs) {
      // With several colours a name needs {colour}, or the second colour would repeat the first
      // one's name and addPicture would throw.
      const std::string name = substitute(o.name, "{colour}", colour);
      const std::string where = fileName + ": ";
      if (o.kind == "out") addPicture(set, {name, strip, fw, Destination::data}, where);
      else if (o.kind == "name") addPicture(set, {name, strip, fw, Destination::stampOnly}, where);
      else if (o.kind == "mirror") addPicture(set, {name, renderStrip(mirrored, colour, palette, fileName), fw, Destination::data}, where);
      else if (o.kind == "flip") addPicture(set, {name, renderStrip(flipped, colour, palette, fileName), fw, Destination::data}, where);
      else if (o.kind == "each") {
        // Without {n} all frames would ask for the same name; a strip of one frame is held to the
        // rule too.
        if (name.find("{n}") == std::string::npos) throw ArtError(where + "each needs {n} in its name");
        for (std::size_t f = 0; f < src.frames.size(); ++f)
          addPicture(set, {substitute(name, "{n}", std::to_string(f)), crop(strip, static_cast<int>(f) * fw, 0, fw, fh), fw, Destination::data}, where);
      }
    }
  }
}

}  // namespace qv::art
