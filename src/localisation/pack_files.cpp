#include "localisation/pack_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "assets/pack_archive.h"
#include "localisation/utf8.h"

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

bool readArchivedTextFile(pack::Archive* archive, const std::string& entryName, PrefFile& out) {
    if (!isPlainEntryName(entryName)) return false;
    std::vector<std::uint8_t> bytes;
    // An entry of no bytes is passed over: the game's packs never hold one.
    if (pack::loadEntry(archive, entryName, bytes) <= 0) return false;
    const std::size_t used = std::min(bytes.size(), kMaxPrefFileBytes);
    out = parsePrefText(decodePrefBytes(bytes.data(), used));
    return true;
}

}  // namespace qv
