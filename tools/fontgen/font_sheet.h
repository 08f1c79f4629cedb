#pragma once
// The review sheet of the finished font: a sample sentence and every character it maps, drawn
// by FreeType the way the game's text drawing does (monochrome hinting, ink or no ink) at the
// sizes the screens use.

#include <string>

namespace qv::fontgen {

// Writes the sheet as a PNG; false with a message when the font cannot be opened or the file
// cannot be written.
bool drawFontSheet(const std::string& fontPath, const std::string& pngPath, std::string& error);

}  // namespace qv::fontgen
