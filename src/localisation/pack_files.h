// Reading one language file out of a pack archive, straight from the archive's bytes in memory (a
// folder pack is read in place). Used by listing and by loading; not for the rest of the game.
#pragma once

#include <string>

#include "persistence/pref_syntax.h"

namespace qv::pack {
struct Archive;
}

namespace qv {

// An archive entry name we are willing to take as a language file: no folder part, no "..", not
// empty, valid UTF-8 without control characters.
bool isPlainEntryName(const std::string& name);

// Unpacks the entry into memory and reads it as a preferences-syntax file (cut, like a file on
// disk, at kMaxPrefFileBytes). Nothing is written anywhere. False when the name is not plain, the
// entry is missing or damaged, or it holds no bytes.
bool readArchivedTextFile(pack::Archive* archive, const std::string& entryName, PrefFile& out);

}  // namespace qv
