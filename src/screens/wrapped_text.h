// Word-wrapped text with two bits of markup, as the help screen uses it.
//
// The text is split at single spaces (two spaces in a row give an empty word). A word "n{m}" is
// a line break: the next word starts m lines further down at the left edge. "c{" switches to the
// mark colour and "}" back to the normal colour; a marked run may span several words, and only
// the first "c{" and the first "}" of a word count ("c{A}/c{D}" marks the first A only and draws
// the rest as it stands). A word that does not fit on the line goes to the next one; a word wider
// than the whole width is drawn anyway and runs past the right edge. Nothing is clipped at the
// bottom but by the sprite's own edge.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace qv {

struct GameState;

// How a text is measured and drawn; the draw call returns the drawn width.
struct TextPen {
    std::function<int(const std::string& text)> measure;
    std::function<int(int x, int y, const std::string& text, Colour colour)> draw;
};

// Lays out and draws the text from (x0, y0). A word wraps when x + its width exceeds `width`
// (measured from 0, not from x0). lineHeight is the distance between lines. Returns the y of the
// last line. oneWordOverrun, when given, is set if some word alone was wider than the width.
int layoutWrappedText(const TextPen& pen, int x0, int y0, int width, int lineHeight, const std::string& text,
                      Colour normal, Colour mark, bool* oneWordOverrun = nullptr);

// The same into a sprite with a font and a back colour (the panel colour on the help screen).
// The available height is not used for wrapping. Words wider than the sprite and a text that
// reaches below it are noted in game.kit.overruns.
int drawWrappedText(GameState& game, Platform& platform, int sprite, int fontSlot, Colour back, int x0, int y0,
                    int width, int height, int lineHeight, const std::string& text, Colour normal, Colour mark);

}  // namespace qv
