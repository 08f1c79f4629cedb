#pragma once
// The shared palette (content/palette.txt): named colours, one "name rrggbb" a line, # comments.
// Every picture source names its colours from here, so a colour changed in the palette changes
// everywhere at the next build.

#include <map>
#include <stdexcept>
#include <string>

#include "canvas.h"

namespace qv::art {

// Every fault in a source file: the message starts with "file:line: ".
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Palette {
  std::map<std::string, Colour> colours;
};

// Throws ArtError on a malformed line or a name given twice.
Palette parsePalette(const std::string& text, const std::string& fileName);

// The colour of a name, or "none"/"clear" for the clear pixel; throws ArtError naming where.
Colour lookupColour(const Palette& palette, const std::string& name, const std::string& where);

std::string readTextFile(const std::string& path);  // throws ArtError when it cannot be read

}  // namespace qv::art
