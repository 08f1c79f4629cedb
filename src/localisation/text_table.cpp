#include "localisation/text_table.h"

#include "assets/pack_archive.h"
#include "localisation/language_pack.h"
#include "localisation/pack_files.h"
#include "persistence/pref_syntax.h"
#include "platform/files.h"

namespace qv {
namespace {

// Every key of every group, in file order, so a key written twice ends with its later value.
// Key lines above the first group line are not texts.
void takeTexts(TextTable& table, const PrefFile& file) {
    for (const PrefGroup& group : file.groups) {
        for (const PrefKey& entry : group.keys) {
            if (entry.key.empty()) continue;  // "= value" with nothing before it names no text
            table.texts[entry.key] = trimBlanks(entry.value);
        }
    }
}

}  // namespace

const std::string& text(TextTable& table, const std::string& key) {
    return table.texts[key];
}

std::string errorText(TextTable& table, const std::string& key) {
    const std::string& loaded = text(table, key);
    if (!loaded.empty()) return loaded;
    static const struct {
        const char* key;
        const char* english;
    } builtIn[] = {
        {"tErrorERROR", "ERROR"},
        {"tErrorSUBSYSTEM", "A system service could not be started."},
        {"tErrorSCREEN", "The screen could not be opened in this mode."},
        {"tErrorASSET", "A game file is missing or damaged. Please reinstall the game."},
    };
    for (const auto& entry : builtIn)
        if (key == entry.key) return entry.english;
    return {};
}

bool loadLanguage(TextTable& table, const std::string& packPath, const std::string& code) {
    if (!isSafeLanguageCode(code)) return false;
    const std::string fileName = code + "." + kLanguageExtension;
    PrefFile file;
    if (files::isFolder(packPath)) {
        if (!readPrefFile(pathInFolder(packPath, fileName), file)) return false;
    } else {
        pack::Archive* archive = pack::open(packPath);
        if (!archive) return false;
        bool read = readArchivedTextFile(archive, fileName, file);
        pack::close(archive);
        if (!read) return false;
    }
    takeTexts(table, file);
    return true;
}

}  // namespace qv
