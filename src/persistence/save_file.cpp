/*
 * Saves a named text file by atomic replacement, falling back to rewriting the existing file when
 * permissions block that, and clears temporaries left by interrupted saves.
 */
#include "persistence/save_file.h"

#include <unistd.h>

#include <cerrno>

#include "persistence/in_place_save.h"
#include "persistence/pref_syntax.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "platform/files.h"

namespace qv {

bool saveTextFile(const std::string& folder, const char* name, const std::string& text) {
    const std::string path = pathInFolder(folder, name);
    if (files::writeAtomic(path, text.data(), text.size())) return true;
    // Kept at once, because the checks below can overwrite errno and the caller needs the reason
    // the atomic write failed.
    const int error = errno;
    // Only a folder that refuses the temporary file sends us to the file itself.
    if ((error == EACCES || error == EPERM || error == EROFS) && ::access(path.c_str(), W_OK) == 0 &&
        !files::isFolder(path)) {
        return rewriteInPlace(path, name, text);
    }
    errno = error;
    return false;
}

void removeStaleSaveFiles(const std::string& folder) {
    for (const char* name : {kPreferencesFile, kScoresFile, kTopTenFile}) files::removeStaleTemporaries(folder, name);
}

}  // namespace qv
