#pragma once
// Bold two-pixel-stroke letters for the logo and the HUD digits: a 6 x 8 design grid (a ninth row
// for the tail of Q) that the caller scales up; N and V are a column wider, so that the N's
// diagonal and the V's slanting sides have room and "NV" never reads as "HU".

#include "canvas.h"

namespace qv::art {

constexpr int chunkyWidth = 6;  // most glyphs; chunkyWidthOf tells each one's

int chunkyWidthOf(char ch);
constexpr int chunkyHeight = 9;

// True when the design pixel (x, y) of the glyph is inked; false for characters not drawn.
bool chunkyInk(char ch, int x, int y);

// Draws the glyph with every design pixel a scaleX x scaleY block of colour, top-left at (x, y),
// its outer corners rounded off by one pixel so that large letters look cut rather than stamped.
void drawChunky(Canvas& c, int x, int y, char ch, int scaleX, int scaleY, Colour colour);

}  // namespace qv::art
