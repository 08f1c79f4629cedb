#pragma once
// The program's desktop icon, 256 x 256: the green player on a round sky badge.

#include "palette.h"
#include "picture_set.h"

namespace qv::art {

// Needs "player_green_right.png" in set (its first frame is used); throws ArtError otherwise.
Canvas makeProgramIcon(const PictureSet& set, const Palette& palette);

}  // namespace qv::art
