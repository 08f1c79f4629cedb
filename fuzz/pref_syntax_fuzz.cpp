// The preferences-file syntax on arbitrary bytes, both as the preferences file and as a language
// file: everything handed out is valid UTF-8 on one line, lookups find the first match, numbers
// read as a plain reading would, and what the game writes back reads back the same.
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

#include "fuzz_support.h"
#include "localisation/language_pack.h"
#include "localisation/text_table.h"
#include "persistence/pref_syntax.h"
#include "persistence/preferences.h"
#include "text_checks.h"

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void checkSyntax(const qv::PrefFile& file) {
    auto checkKey = [](const qv::PrefKey& k) {
        check(qvfuzz::validUtf8(k.key) && qvfuzz::validUtf8(k.value));
        check(!qvfuzz::hasLineEnd(k.key) && !qvfuzz::hasLineEnd(k.value));
        check(k.key.empty() || !qvfuzz::isBlank(k.key.back()));
        check(k.value.empty() || !qvfuzz::isBlank(k.value.front()));
        check(qv::trimBlanks(k.value).size() <= k.value.size() && qvfuzz::trimmed(qv::trimBlanks(k.value)));
        check(qv::parseInteger(k.value) == qvfuzz::referenceInteger(k.value));
    };
    for (const qv::PrefKey& k : file.ungrouped) checkKey(k);
    for (std::size_t g = 0; g < file.groups.size(); ++g) {
        const qv::PrefGroup& group = file.groups[g];
        check(qvfuzz::validUtf8(group.name) && !qvfuzz::hasLineEnd(group.name));
        check(group.name.find(']') == std::string::npos);
        // The first group of the name, whatever its letter case, is the one found.
        const qv::PrefGroup* found = qv::findGroup(file, group.name);
        check(found != nullptr && found <= &group && sameIgnoringCase(found->name, group.name));
        for (std::size_t k = 0; k < group.keys.size(); ++k) {
            const qv::PrefKey& key = group.keys[k];
            checkKey(key);
            const qv::PrefKey* exact = qv::findKey(group, key.key, qv::KeyCase::Exact);
            check(exact != nullptr && exact <= &key && exact->key == key.key);
            const qv::PrefKey* loose = qv::findKey(group, key.key, qv::KeyCase::Ignore);
            check(loose != nullptr && loose <= exact);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The syntax, straight from the bytes.
    const std::string text = qv::decodePrefBytes(data, size);
    check(qvfuzz::validUtf8(text));
    const qv::PrefFile file = qv::parsePrefText(text);
    checkSyntax(file);

    // The same bytes as the preferences file: read, settle, write, and read again.
    const std::string& folder = qvfuzz::scratchFolder();
    qvfuzz::writeRaw(folder + qv::kPreferencesFile, data, size);
    qv::Settings settings;
    check(qv::readPreferences(folder, settings));
    check(qvfuzz::validUtf8(settings.language) && qvfuzz::trimmed(settings.language));
    qv::settleSettings(settings, 10);
    check(settings.screenMode >= 0 && settings.screenMode <= 2);
    check(settings.resolutionIndex >= 0 && settings.resolutionIndex < 10);
    check(settings.musicOn == 0 || settings.musicOn == 1);
    check(settings.soundEffectsOn == 0 || settings.soundEffectsOn == 1);
    check(settings.soundVolume >= 0 && settings.soundVolume <= 100);
    check(qv::settleSettings(settings, 10).empty());
    check(qv::writePreferences(folder, settings));
    qv::Settings reread;
    reread.screenMode = -7;  // the written file has the key, so this is never what comes back
    check(qv::readPreferences(folder, reread));
    check(qv::preferencesText(reread) == qv::preferencesText(settings));

    // And as a language file in a folder pack: every key of every group, trimmed, later wins.
    const std::string pack = folder + "pack/";
    static const bool made = ::mkdir(pack.c_str(), 0700) == 0;
    (void)made;
    qvfuzz::writeRaw(pack + "xx_XX.language", data, size);
    qv::TextTable texts;
    check(qv::loadLanguage(texts, pack, "xx_XX"));
    std::unordered_map<std::string, std::string> expected;
    for (const qv::PrefGroup& group : file.groups)
        for (const qv::PrefKey& k : group.keys)
            if (!k.key.empty()) expected[k.key] = qv::trimBlanks(k.value);  // in file order: the last one stays
    check(texts.texts == expected);
    for (const auto& [key, value] : texts.texts) check(qvfuzz::validUtf8(value) && qvfuzz::trimmed(value));
    qv::LanguageTable table;
    check(qv::listLanguages(table, pack));
    check(table.list.size() == 1 && table.list[0].code == "xx_XX");
    check(table.list[0].name == qv::readText(file, "LANGUAGE FILE", "tLangFileNAME", "", qv::KeyCase::Exact));
    return 0;
}
