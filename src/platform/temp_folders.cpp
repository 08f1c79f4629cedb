/*
 * Creates private folders with mkdtemp and later deletes the abandoned ones. makeIn and
 * isOurFolderName share kPrefix, so a change to the name pattern must reach both, or removeStale
 * will no longer recognise what makeIn made. removeStale works in two passes: it first gathers
 * candidates by name, owner, mode and age, then drops those with unusual contents or open files
 * before deleting. Folder paths carry a closing "/" throughout, which lets names be appended
 * directly and prefixes be compared.
 */
#include "platform/temp_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>

namespace qv::tempfolders {

namespace {

constexpr const char* kPrefix = "quarnvale-";

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A folder that cannot be opened gives the same empty list as an empty one; removeStale relies on
// rmdir to refuse it if it does hold something.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Every file any process we may look at holds open, by the path it was opened under. False when
// not even our own descriptors can be listed: then nobody can say a folder is unused.
bool openFiles(std::set<std::string>& paths) {
    if (::access("/proc/self/fd", R_OK) != 0) return false;
    for (const std::string& pid : namesIn("/proc/")) {
        // Entries of /proc made of digits alone are processes; the rest are skipped.
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const std::string fds = "/proc/" + pid + "/fd/";
        for (const std::string& fd : namesIn(fds)) {
            char target[4096];
            // readlink adds no closing zero, so its returned length bounds the string. Descriptors
            // that have closed meanwhile or may not be read are left out.
            const ssize_t n = ::readlink((fds + fd).c_str(), target, sizeof target - 1);
            if (n > 0) paths.insert(std::string(target, static_cast<std::size_t>(n)));
        }
    }
    return true;
}

// The plain files of a folder that may go; false when it holds anything else.
bool onlyPlainFiles(const std::string& folder, std::vector<std::string>& files) {
    for (const std::string& name : namesIn(folder)) {
        struct stat st {};
        // lstat looks at the entry itself, so a link to a plain file also makes the folder unfit
        // for removal.
        if (::lstat((folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        files.push_back(folder + name);
    }
    return true;
}

}  // namespace

std::vector<std::string> standardBases() {
    std::vector<std::string> bases;
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && tmp[0] == '/') bases.push_back(withSlash(tmp));
    const std::string standard = "/tmp/";
    // The slash is added before this comparison, so a TMPDIR of "/tmp" becomes "/tmp/" and is not
    // listed twice.
    if (std::find(bases.begin(), bases.end(), standard) == bases.end()) bases.push_back(standard);
    return bases;
}

std::string makeIn(const std::string& base) {
    if (base.empty()) return {};
    // mkdtemp needs the six X at the very end and overwrites them in place, hence the writable
    // copy with its own closing zero.
    std::string pattern = withSlash(base) + kPrefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (::mkdtemp(name.data()) == nullptr) return {};  // mkdtemp makes it 0700
    return withSlash(std::string(name.data()));
}

bool isOurFolderName(const std::string& name) {
    const std::string prefix = kPrefix;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

int removeStale(const std::vector<std::string>& bases, std::int64_t minimumAgeSeconds) {
    std::vector<std::string> candidates;
    const std::time_t now = std::time(nullptr);
    for (const std::string& rawBase : bases) {
        const std::string base = withSlash(rawBase);
        if (base.empty()) continue;
        for (const std::string& name : namesIn(base)) {
            if (!isOurFolderName(name)) continue;
            struct stat st {};
            const std::string folder = base + name + "/";
            // The path is given without its final "/", because with one lstat would follow a link
            // and report the folder behind it.
            if (::lstat((base + name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
                (st.st_mode & 07777) != 0700 || now - st.st_mtime < minimumAgeSeconds)
                continue;
            candidates.push_back(folder);
        }
    }
    if (candidates.empty()) return 0;
    std::set<std::string> open;
    // Reached only when there are candidates, so an ordinary start does not walk through every
    // process.
    if (!openFiles(open)) return 0;
    int removed = 0;
    for (const std::string& folder : candidates) {
        std::vector<std::string> files;
        if (!onlyPlainFiles(folder, files)) continue;
        // Open files show under their real paths.
        char real[4096];
        const std::string resolved = ::realpath(folder.c_str(), real) != nullptr ? withSlash(real) : folder;
        // A prefix test also catches a file deleted while still open, which Linux lists under its
        // old path with " (deleted)" after it.
        const bool inUse = std::any_of(open.begin(), open.end(), [&](const std::string& path) {
            return path.rfind(resolved, 0) == 0 || path.rfind(folder, 0) == 0;
        });
        if (inUse) continue;
        for (const std::string& file : files) ::unlink(file.c_str());
        // rmdir takes only an empty folder: if a file arrived after the listing or could not be
        // unlinked, the folder stays and is not counted.
        if (::rmdir(folder.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace qv::tempfolders
