// Reading one language file out of a pack archive by way of the temporary folder (a folder pack is
// read in place and needs none of this). Used by listing and by loading; not for the rest of the
// game.
#pragma once

#include <string>

#include "persistence/pref_syntax.h"

namespace qv::pack {
struct Archive;
}

namespace qv {

// An archive entry name we are willing to turn into a file: no folder part, no "..", not empty,
// valid UTF-8 without control characters.
bool isPlainEntryName(const std::string& name);

// The run's temporary folder exists and can take the copies: not empty, and a folder.
bool usableTempFolder(const std::string& tempFolder);

// Copies the entry into tempFolder under its own name, reads it as a preferences-syntax file and
// deletes the copy, whatever happened. False when the name is not plain, the temporary folder is
// not usable, the copy fails or comes out empty, or the copy cannot be read.
bool readArchivedTextFile(pack::Archive* archive, const std::string& entryName, const std::string& tempFolder, PrefFile& out);

}  // namespace qv
