#pragma once
// The pictures drawn by code rather than written as text grids: the logo, the level banner, the
// two skies, the shadow, the HUD digits and the studio splash in its five shapes.

#include <string>
#include <vector>

#include "palette.h"
#include "picture_set.h"

namespace qv::art {

// Every name drawPicture knows, in a fixed order.
std::vector<std::string> drawnPictureNames();

// Draws the picture of that name (an entry name such as "logo.png"); throws ArtError for a name
// it does not know or a colour missing from the palette.
Picture drawPicture(const std::string& name, const Palette& palette);

// The individual pictures (each in its own file).
Canvas drawLogo(const Palette& palette);                       // 192 x 64
Canvas drawLevelBanner(const Palette& palette);                // 96 x 48
Canvas drawSky(const Palette& palette, bool warm);             // 256 x 96
Canvas drawDigit(const Palette& palette, int digit);           // 24 x 24
// The splash art at its own pixel size (width x height), as the file holds it.
Canvas drawSplash(const Palette& palette, int width, int height);

}  // namespace qv::art
