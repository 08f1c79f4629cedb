// The private program folder quarnvale-try starts the game from: the game binary (a hard link or
// a copy: the game finds its folder through the kernel's link to the running binary, which a
// symbolic link would resolve), links to the shipped archives, the map archive with the level
// tried, and a save folder of its own: a Quarnvale.prefs there makes the program folder the save
// folder, and its Quarnvale.scores has every slot at the level tried.
#pragma once

#include <string>

namespace qv::tryout {

// The Tiled sources of the maps folder with `source` in place of the one with its id (its file
// name, or `as` when that is not empty), compiled into folder/Quarnvale.maps. Returns the id of
// the map tried; throws on a bad map.
std::string writeMapArchive(const std::string& source, const std::string& as, const std::string& mapsDir,
                            const std::string& tilesDir, const std::string& folder);

// The game, the other archives, the preferences (the player's own when they have any) and the
// three slots at `level`. False, with `error`, when the folder cannot be made up.
bool fillProgramFolder(const std::string& binDir, const std::string& folder, int level, std::string& error);

}  // namespace qv::tryout
