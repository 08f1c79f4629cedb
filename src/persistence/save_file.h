// How the game's own files reach the disk: each is replaced whole through a temporary file beside
// it, so a crash, a kill or a full disk leaves either the old file or the new one, never half of
// one.
#pragma once

#include <string>

namespace qv {

// Writes folder + name. The usual way is a temporary file renamed over the old one. When the
// folder takes no new files (read-only) but the file itself can be written, it is rewritten in
// place instead (rewriteInPlace, journalled through a recovery copy), rather than losing what the
// player changed. False when nothing could be saved; errno then says why.
bool saveTextFile(const std::string& folder, const char* name, const std::string& text);

// The temporary files of prefs, scores and top ten that a save killed half-way left in folder.
// Start-up removes them; only names of exactly that pattern are touched.
void removeStaleSaveFiles(const std::string& folder);

}  // namespace qv
