// Files and folders, for every subsystem. Paths are UTF-8; folders given to these functions may end
// in "/" or not. All of them report failure by their result and never throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qv::files {

bool exists(const std::string& path);                 // file or folder
bool isFolder(const std::string& path);
std::int64_t fileSize(const std::string& path);       // -1 when missing
bool createFolder(const std::string& path);           // one level; true if it exists afterwards
bool removeFile(const std::string& path);
// Makes sure every folder of the path exists, creating the missing ones from the left; true only
// if every creation it tried worked.
bool createFolderPath(const std::string& path);
// Names (not paths) of the plain files in a folder whose names match a pattern with * and ?
// wildcards (case-sensitive), sorted by byte value.
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern);
// Reading takes regular files only. A FIFO, a device, a socket or a folder where a file is
// expected is refused at once, never waited on: the open does not block (a FIFO without a writer
// would hold it for ever) and the file that was opened is itself checked, so nothing can be
// swapped in between a check and the open. Refused files read as missing (errno ENOENT when the
// path names nothing, EISDIR for a folder, EINVAL for anything else that is not a plain file).
bool isRegularFile(const std::string& path);
// An open descriptor (close-on-exec, blocking again) of the regular file at path, or -1.
int openRegularFile(const std::string& path);
// The same as a stdio stream for reading ("rb"), or nullptr.
std::FILE* openRegularStream(const std::string& path);
// Creates (or truncates) a regular file for writing and gives its descriptor (close-on-exec), or
// -1. Something at path that is not a regular file (a FIFO, a device, a folder, a link to one) is
// neither opened for writing nor removed, and never waited on: errno EISDIR for a folder, EEXIST
// for anything else.
int createRegularFile(const std::string& path);
// The same as a stdio stream for writing ("wb"), or nullptr.
std::FILE* createRegularStream(const std::string& path);
// An existing regular file opened for writing as it is (neither created nor truncated), on the
// same terms as createRegularFile; -1 otherwise.
int openRegularFileForWriting(const std::string& path);
bool readAll(const std::string& path, std::vector<std::uint8_t>& out);
// At most maxBytes from the start of the file; false when it cannot be opened (or is not a
// regular file) or a read fails.
bool readHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
// Creates or truncates the file and writes the bytes; false (and the file removed) on a short write.
// Something at path that is not a regular file is neither written nor removed, and never waited on.
bool writeAll(const std::string& path, const void* data, std::size_t size);
// Writes a temporary file (path + ".XXXXXX") in the same folder, flushes it to disk, renames it
// over the target and syncs the folder, so the old file stays whole if anything fails. On failure
// the temporary file is gone and errno tells the step that failed. Something at path that is not a
// regular file (a folder, a FIFO, a device, a link to one of them) is never opened nor replaced:
// somebody put it there on purpose, so the write fails with EISDIR (a folder) or EEXIST.
bool writeAtomic(const std::string& path, const void* data, std::size_t size);
// Fault tests only: called by writeAtomic between the synced temporary file and the rename.
using BeforeRenameHook = void (*)(const std::string& temporaryPath);
void setBeforeRenameHook(BeforeRenameHook hook);
// name is target + "." + six letters or digits: a temporary file writeAtomic left behind.
bool isTemporaryOf(const std::string& name, const std::string& target);
// Removes every such file of target in folder (a write that was killed half-way); how many.
int removeStaleTemporaries(const std::string& folder, const std::string& target);
// The folder part of a path, ending in "/" ("" when there is none).
std::string folderOf(const std::string& path);

}  // namespace qv::files
