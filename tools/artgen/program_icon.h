#pragma once
// The program's desktop icon: the green player on a round sky badge, drawn at 32 x 32 and
// enlarged to the size asked for (256 x 256 by default).

#include "palette.h"
#include "picture_set.h"

namespace qv::art {

// Needs "player_green_right.png" in set (its first frame is used); throws ArtError otherwise.
Canvas makeProgramIcon(const PictureSet& set, const Palette& palette, int size = 256);

}  // namespace qv::art
