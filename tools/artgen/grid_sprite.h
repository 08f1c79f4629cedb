#pragma once
// Sprites written as text grids (*.grid): one character per pixel, a legend naming palette
// colours, frames of equal size laid side by side. The directives:
//
//   out NAME            the strip as drawn (NAME may hold {colour}; see colours)
//   mirror NAME         every frame mirrored left-right in place (frame 0 stays at x 0), its
//                       bevels shaded again so the light still comes from the top-left
//   flip NAME           every frame upside down, shaded again the same way
//   each NAME           one picture per frame; {n} in NAME is the frame number from 0
//   name NAME           a stamp: drawn into other pictures only, never written on its own
//   colours A B ...     one set of pictures per colour; {colour} in names and keys becomes it
//   key C COLOUR [A]    character C is the palette colour COLOUR (alpha A, default 255);
//                       COLOUR "none" is the clear pixel
//   bevel C OUTLINE DARK LIGHT MID...  character C is a solid shape: its rim lit from the
//                       top-left (LIGHT) and shaded bottom-right (DARK), its body MID (several
//                       MIDs run as bands from top to bottom), and an OUTLINE ring around it;
//                       keyed details inside it (eyes, spots) are painted over the body and
//                       do not break its rim; keyed pixels on the picture's edge (a drawn
//                       outline next to clear pixels) do, so the rim runs along them
//   frame               starts the next frame; the rows follow, one text line each
//
// Lines starting with # are comments; '#' and blanks are never pixel characters.

#include <string>

#include "palette.h"
#include "picture_set.h"

namespace qv::art {

// Parses one grid source and adds its pictures to set. Throws ArtError on any fault.
void buildGridPictures(const std::string& text, const std::string& fileName, const Palette& palette,
                       PictureSet& set);

}  // namespace qv::art
