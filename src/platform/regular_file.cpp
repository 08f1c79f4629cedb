// Opening a file for reading, or creating one for writing, only when it is a regular file. Apart from files.cpp, because the
// archive reader uses it and is built on its own (tools, fuzz targets) with nothing but this.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace qv::files {

namespace {

// errno for something that is there but is not a plain file.
int notRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

}  // namespace

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int openRegularFile(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    // A first look spares devices the open itself (opening some has effects of its own); the
    // check that counts is the one on the opened file below.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularError(st.st_mode);
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : notRegularError(st.st_mode);
        ::close(fd);
        errno = error;
        return -1;
    }
    // A regular file never blocks, but reads are plain blocking reads from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* openRegularStream(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) ::close(fd);
    return stream;
}

namespace {

// As for reading: a first look spares a device or a FIFO the open itself, the check on the opened
// file is the one that counts. Without blocking, so a FIFO swapped in between fails at once
// (nobody reads it) instead of holding the game.
int openRegularForWriting(const std::string& path, int flags) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EEXIST;
        return -1;  // not ours to remove either
    }
    const int now = ::fcntl(fd, F_GETFL);
    if (now >= 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int createRegularFile(const std::string& path) { return openRegularForWriting(path, O_CREAT | O_TRUNC); }

int openRegularFileForWriting(const std::string& path) { return openRegularForWriting(path, 0); }

std::FILE* createRegularStream(const std::string& path) {
    const int fd = createRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) ::close(fd);
    return stream;
}

}  // namespace qv::files
