/*
 * Reads palette text into a map from name to opaque colour and answers lookups from it.
 * parsePalette goes line by line and stops at the first fault with an ArtError that carries the
 * file and line. lookupColour puts the caller's own position text in front of its message, so the
 * error points at the source that used the name.
 */
#include "palette.h"

#include <fstream>
#include <sstream>

namespace qv::art {

static int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

Palette parsePalette(const std::string& text, const std::string& fileName) {
  Palette palette;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string name, hex, extra;
    if (!(words >> name) || name[0] == '#') continue;
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    // A third word is accepted when it starts a comment.
    if (!(words >> hex) || (words >> extra && extra[0] != '#'))
      throw ArtError(where + "expected a name and six hex digits");
    int value = 0;
    bool good = hex.size() == 6;
    for (char ch : hex) {
      const int d = hexDigit(ch);
      good = good && d >= 0;
      value = value * 16 + (d < 0 ? 0 : d);
    }
    if (!good) throw ArtError(where + "\"" + hex + "\" is not six hex digits");
    // "ff8000" becomes 0xff8000ff, the low byte being full alpha. emplace leaves an existing entry
    // alone and returns false, which reveals the duplicate.
    if (!palette.colours.emplace(name, (static_cast<Colour>(value) << 8) | 0xff).second)
      throw ArtError(where + "colour \"" + name + "\" is named twice");
  }
  return palette;
}

Colour lookupColour(const Palette& palette, const std::string& name, const std::string& where) {
  // Tested before the map, so a palette entry with either name would not be used.
  if (name == "none" || name == "clear") return clearColour;
  const auto found = palette.colours.find(name);
  if (found == palette.colours.end()) throw ArtError(where + "no colour \"" + name + "\" in the palette");
  return found->second;
}

std::string readTextFile(const std::string& path) {
  // Binary mode keeps line ends as stored; the parsers strip the '\r' themselves.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArtError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace qv::art
