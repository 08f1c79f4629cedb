/*
 * File and folder helpers that report failure through return values, with the filesystem calls
 * taking an error code so that they do not throw. Reading goes through one bounded loop. Writing
 * comes in two kinds: straight into the target, or into a temporary file beside it that is synced
 * and then renamed over it. Temporaries left behind by the second kind are recognised by their
 * name's shape and can be swept up per target.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace qv::files {
namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 bytes, which is the native narrow form on this system.
fs::path toPath(const std::string& path) { return fs::path(path); }

// Matches the whole text, case-sensitively. On a mismatch the latest * takes one more character
// and matching restarts behind it: with "*ab" on "aab", the b fails against the second a, so the *
// swallows the first a and "ab" then fits.
bool wildcardMatch(const char* pattern, const char* text) {
    // Iterative matcher with one backtrack point: enough for * and ?.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (star) {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

// A write may accept only part of the data, so this goes on from where the last one stopped; a
// size of 0 succeeds without writing.
bool writeFd(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(toPath(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(toPath(path), ec);
}

// Gives -1 when the size cannot be found, for instance for a missing file, so 0 means a file that
// is really empty.
std::int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(toPath(path), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool createFolder(const std::string& path) {
    std::error_code ec;
    fs::path p = toPath(path);
    if (fs::is_directory(p, ec)) return true;
    fs::create_directory(p, ec);
    // Looks again instead of using the creation's result, so a folder that someone else made in
    // the meantime still counts as success. Missing parents are not created here.
    return fs::is_directory(p, ec);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to remove; an empty folder would be removed too.
    return fs::remove(toPath(path), ec);
}

// Returns bare names, not paths, and does not go into subfolders. A folder that cannot be opened
// gives an empty list.
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(toPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (wildcardMatch(pattern.c_str(), name.c_str())) names.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool readHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    // In steps, so a file of a few hundred bytes costs a few hundred bytes, not the whole limit.
    constexpr std::size_t kStep = 64 * 1024;
    bool ok = true;
    while (out.size() < maxBytes) {
        const std::size_t at = out.size();
        out.resize(at + std::min(kStep, maxBytes - at));
        const ssize_t n = ::read(fd, out.data() + at, out.size() - at);
        if (n < 0 && errno == EINTR) {
            // Drops the bytes just added for the interrupted read, so the next try starts at the
            // same offset.
            out.resize(at);
            continue;
        }
        // Cuts the buffer back to what really arrived, since a read may return less than was asked
        // for.
        out.resize(at + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n <= 0) {
            // Zero is the end of the file and a success, even when shorter than the limit; after
            // an error, out keeps the bytes read so far.
            ok = n == 0;
            break;
        }
    }
    ::close(fd);
    return ok;
}

bool readAll(const std::string& path, std::vector<std::uint8_t>& out) {
    return readHead(path, std::numeric_limits<std::size_t>::max(), out);
}

bool writeAll(const std::string& path, const void* data, std::size_t size) {
    // Only into a regular file, never waiting on anything else.
    const int fd = createRegularFile(path);
    if (fd < 0) return false;
    bool ok = writeFd(fd, data, size);
    // The close comes first in the expression so that it runs even after a failed write; it can
    // itself report a write error.
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

namespace {
BeforeRenameHook beforeRename = nullptr;

// The rename is only lasting once the folder's own entry list has reached the disk.
void syncFolder(const std::string& path) {
    const std::string folder = folderOf(path);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename = hook; }

// Readers of the path see either the old file or the complete new one. The data is synced before
// the rename, so the new name cannot reach the disk ahead of its contents.
bool writeAtomic(const std::string& path, const void* data, std::size_t size) {
    if (path.empty()) {  // the temporary file would land in the current folder
        errno = ENOENT;
        return false;
    }
    // A folder, a FIFO or a device in the file's place is not ours to replace (renaming over a
    // FIFO would drop it, over a folder cannot work): the save fails and the thing stays.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        return false;
    }
    // The temporary sits in the target's own folder because a rename cannot cross filesystems.
    std::string temp = path + ".XXXXXX";
    // mkstemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    bool ok = writeFd(fd, data, size) && ::fsync(fd) == 0;
    // Kept now because the close below may change errno.
    int error = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        ::chmod(name.data(), 0644);
        // mkstemp creates the file readable by its owner only, hence the mode change before this.
        // The hook sees a finished temporary while the target is still untouched.
        if (beforeRename) beforeRename(name.data());
        ok = ::rename(name.data(), path.c_str()) == 0;
        if (ok) syncFolder(path);
    }
    if (!ok) {
        if (errno != 0) error = errno;
        ::unlink(name.data());
        errno = error;  // the step that failed, for the caller's message
    }
    return ok;
}

// The 7 is the dot plus six letters or digits: for "save.dat", "save.dat.a1B2c3" passes and
// "save.dat.backup1" is too long.
bool isTemporaryOf(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + 7 || name.compare(0, target.size(), target) != 0 || name[target.size()] != '.')
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(target.size()) + 1, name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

int removeStaleTemporaries(const std::string& folder, const std::string& target) {
    if (folder.empty()) return 0;
    int removed = 0;
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    // The pattern only narrows the list, as a * or ? in the target's name would act as a wildcard;
    // the exact check below decides what is deleted.
    for (const std::string& name : listFolder(base, target + ".??????")) {
        if (isTemporaryOf(name, target) && removeFile(base + name)) ++removed;
    }
    return removed;
}

// Keeps the trailing slash, so a file name can be appended directly: "a/b.txt" gives "a/", "/x"
// gives "/", and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool createFolderPath(const std::string& path) {
    if (path.empty()) return true;
    std::string full = path.back() == '/' ? path : path + "/";
    if (isFolder(full)) return true;
    bool ok = true;
    std::string prefix;
    std::size_t start = 0;
    while (start < full.size()) {
        // Always finds a slash, because full ends with one. For "a/b" the prefixes tried are "a/"
        // and then "a/b/", parents first.
        std::size_t slash = full.find('/', start);
        prefix += full.substr(start, slash - start) + "/";
        start = slash + 1;
        if (prefix == "/" || isFolder(prefix)) continue;
        if (!createFolder(prefix)) ok = false;
    }
    return ok;
}

}  // namespace qv::files
