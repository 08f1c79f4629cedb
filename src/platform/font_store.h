#pragma once
// TrueType text for both back-ends: font files registered by path and found again by their face
// name, numbered font slots at a pixel size, measuring and drawing into a sprite's picture.
//
// Text is rasterised with monochrome hinting and every pixel is then either fully covered or
// empty, so a pixel font drawn at a multiple of its grid stays as sharp as it was drawn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/surface.h"

namespace qv {

struct FontStore;
struct FontStoreDeleter {
    void operator()(FontStore* store) const;
};
using FontStorePtr = std::unique_ptr<FontStore, FontStoreDeleter>;

// The font engine starts with the first store made; it needs no display.
FontStorePtr makeFontStore();

// Reads the file's family name (and "family style") and remembers the path under them; a later
// file of the same name does not replace an earlier one. False when it is not a font.
bool registerFontFile(FontStore& store, const std::string& path);
// The same for a font file's bytes (copied): the face is read from memory, no file is needed.
bool registerFontBytes(FontStore& store, const std::uint8_t* data, std::size_t size);
// Face names are compared without regard to letter case. A slot outside 0..kMaxFonts-1, an
// unknown face or a size below 1 fails and leaves the slot as it was.
bool loadFont(FontStore& store, int slot, const std::string& faceName, int pixelSize);
bool fontLoaded(const FontStore& store, int slot);
// The game gives font sizes in the desktop's scaled units (so that text keeps its place in a
// button on a 125 % desktop); the back-ends load them at this many pixels. Sizes below 1 stay.
int scaledFontSize(int size, double scale);
// Empties every slot (the registrations stay).
void unloadFonts(FontStore& store);

// The size drawText gives the text: its advance width and the font's line height. Empty text is
// 0 wide; an empty slot gives an empty size.
Size measureText(FontStore& store, int slot, const std::string& text);

// Draws UTF-8 text with its top-left corner at (x, y) into the picture: first the back colour
// over the text's whole box (unless its alpha is 0), then the foreground over the covered
// pixels (blended when the foreground is not fully opaque). Everything is clipped to the
// picture. Returns the text's size (as measureText), or an empty size when nothing could be drawn.
Size drawText(FontStore& store, Surface& picture, int slot, int x, int y, const std::string& text, Colour foreground,
              Colour back);

}  // namespace qv
