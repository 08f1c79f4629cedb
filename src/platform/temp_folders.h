// The run's private temporary folders ("quarnvale-" and six letters or digits, mode 0700): where
// one may be made, and the clearing away of those that killed runs left behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::tempfolders {

// Where a private folder is tried first: $TMPDIR when it names a folder by an absolute path, then
// the system's standard temporary folder (/tmp). Each ends in "/"; no folder twice.
std::vector<std::string> standardBases();
// A new private folder under base, ending in "/"; "" when it cannot be made.
std::string makeIn(const std::string& base);
// "quarnvale-" and exactly six letters or digits: the names makeIn gives.
bool isOurFolderName(const std::string& name);
// Removes every folder of ours under the bases that a run which is gone left behind: only a real
// folder (not a link) of that name, owned by this user, mode 0700, unchanged for at least
// minimumAgeSeconds, holding nothing but plain files (a font or a language file an older or a
// killed run was reading), none of them open in any process. A running game keeps its font file
// open, so its folder is never touched; and when the open files cannot be looked at, nothing is
// removed. Returns how many folders went.
int removeStale(const std::vector<std::string>& bases, std::int64_t minimumAgeSeconds);

}  // namespace qv::tempfolders
