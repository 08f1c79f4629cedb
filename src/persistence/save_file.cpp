#include "persistence/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "persistence/pref_syntax.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"
#include "platform/files.h"

namespace qv {
namespace {

bool writeAt(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The last resort of a read-only folder: the file's own blocks are overwritten and the file cut
// to its new length.
bool rewriteInPlace(const std::string& path, const std::string& text) {
    std::vector<std::uint8_t> old;
    if (!files::readAll(path, old)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAt(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (!ok) {
        // Overwriting blocks the file already has needs no new space, so this normally works.
        std::string before(old.begin(), old.end());
        if (writeAt(fd, before)) {
            if (::ftruncate(fd, static_cast<off_t>(before.size())) == 0) ::fsync(fd);
        }
    }
    ::close(fd);
    errno = error;
    return ok;
}

}  // namespace

bool saveTextFile(const std::string& folder, const char* name, const std::string& text) {
    const std::string path = pathInFolder(folder, name);
    if (files::writeAtomic(path, text.data(), text.size())) return true;
    const int error = errno;
    // Only a folder that refuses the temporary file sends us to the file itself.
    if ((error == EACCES || error == EPERM || error == EROFS) && ::access(path.c_str(), W_OK) == 0 &&
        !files::isFolder(path)) {
        if (rewriteInPlace(path, text)) return true;
        return false;
    }
    errno = error;
    return false;
}

void removeStaleSaveFiles(const std::string& folder) {
    for (const char* name : {kPreferencesFile, kScoresFile, kTopTenFile}) files::removeStaleTemporaries(folder, name);
}

}  // namespace qv
