// The last resort of a save folder that takes no new files: the file's own blocks are rewritten.
// A rewrite in place cannot be made atomic on its own (a kill between writing the new bytes and
// cutting the file to length leaves the new text followed by the old tail), so it is journalled:
// the whole new text is first stored, with its target and a checksum, as a recovery copy in a
// folder that does take files, and only once that copy is on the disk is the file touched. The
// next start finishes any rewrite a kill or a power cut broke off, before the file is read.
//
// What this guarantees: after a kill (or a crash) at any point, the file reads as the old text or,
// once the next start has run finishInterruptedSaves, as the new one; never a mix. After a power
// cut the same holds as far as the disk honours fsync. Without a recovery folder nothing is
// rewritten in place and the old file stays.
#pragma once

#include <string>

namespace qv {

// Where the recovery copies go ("" = none: in-place rewrites are refused).
void setRecoveryFolder(const std::string& folder);
const std::string& recoveryFolder();

// The folder the game keeps its recovery copies in: the player's own folder when the saves go to
// the game's folder, else the folder above the save folder.
std::string recoveryFolderFor(const std::string& saveFolder, const std::string& userFolder);

// Rewrites path (whose folder refused a temporary file) with text through a recovery copy named
// after name. False, with errno set, when nothing was changed or the change could not finish; the
// old bytes are then put back where the disk allows, and a copy that may still be needed is kept.
bool rewriteInPlace(const std::string& path, const char* name, const std::string& text);

// Completes the rewrites of prefs, scores and top ten into saveFolder that were broken off, and
// drops recovery copies that are damaged (a kill while the copy itself was written: the file was
// not touched yet) or belong to no file of this folder. How many files were completed.
int finishInterruptedSaves(const std::string& saveFolder);

// Fault tests only: called after each step of a rewrite in place; returning false stops the
// rewrite right there, as a kill would (nothing is cleaned up or put back).
enum class RewriteStep { CopyStored = 1, HalfWritten, AllWritten, CutToLength, Synced, CopyRemoved };
using RewriteStepHook = bool (*)(RewriteStep step);
void setRewriteStepHook(RewriteStepHook hook);

}  // namespace qv
