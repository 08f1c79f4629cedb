// The language pack on arbitrary archives: listing and loading read the entries from memory.
// Nothing may be written anywhere, neither in the temporary folder nor in the current one, and
// the list agrees with the records and with loading.
//
// Input, first byte (flags):
//   bit 0 clear: the rest is a language archive file, loaded as it is;
//   bit 0 set:   the rest is an entry list (fuzz_support.h) made into an archive;
//   bit 1 set:   with bit 0, the entries are compressed by the real builder.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "localisation/language_choice.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "text_checks.h"

namespace {
std::string makeFolder(const std::string& name) {
    const std::string folder = qvfuzz::scratchFolder() + name + "/";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The archive lives in one folder; the temporary folder ($TMPDIR) is another and the current
    // folder a third: the language files are read from memory, so nothing may appear in either.
    static const std::string packFolder = makeFolder("pack");
    static const std::string temp = [] {
        const std::string folder = makeFolder("temp");
        if (::setenv("TMPDIR", folder.c_str(), 1) != 0) __builtin_trap();
        return folder;
    }();
    static const std::string here = [] {
        const std::string folder = makeFolder("here");
        if (::chdir(folder.c_str()) != 0) __builtin_trap();
        return folder;
    }();
    const std::string pack = packFolder + "Quarnvale.languages";
    if ((data[0] & 1) != 0)
        qvfuzz::writeEntryList(pack, data + 1, size - 1, (data[0] & 2) != 0);
    else
        qvfuzz::writeRaw(pack, data + 1, size - 1);

    qv::LanguageTable table;
    qv::listLanguages(table, pack);
    check(namesIn(temp).empty() && namesIn(here).empty());
    check(namesIn(packFolder).size() == 1);

    check(table.list.size() == table.records.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        const qv::LanguageListEntry& entry = table.list[i];
        check(qv::isSafeLanguageCode(entry.code));
        check(qvfuzz::validUtf8(entry.name) && qvfuzz::validUtf8(entry.code));
        check(names.insert(entry.name).second);  // one entry per display name
        const int position = qv::findLanguage(table, entry.code);
        check(position >= 0 && position <= static_cast<int>(i));
        check(table.list[static_cast<std::size_t>(position)].code == entry.code);
    }
    check(qv::findLanguage(table, "no such code") == 0);

    // Loading every listed language, and one code that would reach out of the pack.
    qv::TextTable texts;
    for (const qv::LanguageListEntry& entry : table.list) {
        qv::loadLanguage(texts, pack, entry.code);
        for (const auto& [key, value] : texts.texts) check(!key.empty() && qvfuzz::validUtf8(value));
    }
    check(!qv::loadLanguage(texts, pack, "../pack/Quarnvale"));
    qv::RunLog log;  // off
    std::string language = table.list.empty() ? std::string("en_GB") : table.list.back().code;
    qv::chooseLanguageAtStartup(table, texts, language, pack, log);
    check(language == "en_GB" || qv::isListedLanguage(table, language));
    check(namesIn(temp).empty() && namesIn(here).empty());
    return 0;
}
