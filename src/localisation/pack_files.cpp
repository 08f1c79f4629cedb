#include "localisation/pack_files.h"

#include "assets/pack_archive.h"
#include "localisation/utf8.h"
#include "platform/files.h"

namespace qv {

bool isPlainEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The name becomes a language code that the preferences file keeps as UTF-8 text on one line;
    // a damaged name that could not come back from there is no language.
    if (!isValidUtf8(name)) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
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
