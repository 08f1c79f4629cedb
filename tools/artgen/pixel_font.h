#pragma once
// The generator's own pixel alphabet: capitals and digits 7 pixels tall, lower case with a
// 5-pixel x-height and 2-pixel descenders, proportional widths, one pixel between letters.
// Used for the contact sheet's labels and for small words drawn into pictures.

#include <string>

#include "canvas.h"

namespace qv::art {

constexpr int fontHeight = 9;  // rows 0..6 capitals, 7..8 descenders

// Width in font pixels of text drawn at scale 1 (no trailing gap).
int textWidth(const std::string& text);

// Draws text with its top-left corner at (x, y), each font pixel a scale x scale block.
// Characters the alphabet lacks are drawn as a small box, so a typo shows rather than vanishes.
void drawText(Canvas& canvas, int x, int y, const std::string& text, Colour colour, int scale = 1);

}  // namespace qv::art
