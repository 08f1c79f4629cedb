#include "localisation/pack_files.h"

#include "assets/pack_archive.h"
#include "platform/files.h"

namespace qv {

bool isPlainEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Either separator: an archive made on another system may use the other one.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

bool usableTempFolder(const std::string& tempFolder) { return !tempFolder.empty() && files::isFolder(tempFolder); }

bool readArchivedTextFile(pack::Archive* archive, const std::string& entryName, const std::string& tempFolder, PrefFile& out) {
    if (!isPlainEntryName(entryName)) return false;
    // The copy is deleted afterwards, so it must land in our own folder and nowhere else.
    if (!usableTempFolder(tempFolder)) return false;
    std::string path = pathInFolder(tempFolder, entryName);
    std::int64_t bytes = pack::extractEntry(archive, entryName, path);
    bool read = bytes > 0 && readPrefFile(path, out);
    files::removeFile(path);
    return read;
}

}  // namespace qv
