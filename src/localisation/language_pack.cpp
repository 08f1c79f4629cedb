/*
 * Turns a language pack into the list the settings screen steps through. listLanguages empties the
 * table, reads each language file from the folder or archive into a record, and files the records
 * in hash buckets by display name. rebuildLanguageList then flattens the buckets into table.list.
 * findLanguage searches that list, not the records, so a record stored later is not found until
 * the list is rebuilt.
 */
#include "localisation/language_pack.h"

#include <algorithm>

#include "assets/pack_archive.h"
#include "localisation/pack_files.h"
#include "localisation/utf8.h"
#include "persistence/pref_syntax.h"
#include "platform/files.h"

namespace qv {
namespace {

constexpr const char* kInfoGroup = "LANGUAGE FILE";

// A name's code points as UTF-16 code units.
std::vector<std::uint16_t> utf16Units(const std::string& utf8) {
    std::vector<std::uint16_t> units;
    for (std::uint32_t cp : utf8CodePoints(utf8)) {
        if (cp >= 0x10000) {
            // A code point past U+FFFF takes two units, high surrogate first. U+1F600 leaves
            // 0xF600 here; its top bits (0x3D) give 0xD83D and its low ten bits (0x200) give
            // 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
    }
    return units;
}

LanguageRecord recordFromFile(const PrefFile& file, const std::string& code) {
    // The group name is matched without regard to case, the key exactly. A missing group or key
    // leaves that field empty and does not reject the file.
    auto info = [&file](const char* key) { return readText(file, kInfoGroup, key, "", KeyCase::Exact); };
    LanguageRecord record;
    record.code = code;
    record.name = info("tLangFileNAME");
    record.version = info("tLangFileVERSION");
    record.date = info("tLangFileDATE");
    record.author = info("tLangFileAUTHOR");
    record.languageId = info("tLangFileLANGID");
    record.software = info("tLangFileSOFTWARE");
    return record;
}

// "en_GB.language" gives the code "en_GB"; any other extension ("LANGUAGE" in capitals too) none.
bool languageCodeOf(const std::string& name, std::string& code) {
    // The last dot counts, so "a.b.language" gives the code "a.b".
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, kLanguageExtension) != 0) return false;
    code = name.substr(0, dot);
    return true;
}

bool listFolderPack(LanguageTable& table, const std::string& folder) {
    for (const std::string& name : files::listFolder(folder, std::string("*.") + kLanguageExtension)) {
        std::string code;
        PrefFile file;
        if (!languageCodeOf(name, code) || !readPrefFile(pathInFolder(folder, name), file)) continue;
        storeLanguageRecord(table, recordFromFile(file, code));
    }
    return true;
}

bool listArchivePack(LanguageTable& table, const std::string& path) {
    pack::Archive* archive = pack::open(path);
    if (!archive) return false;
    // The names are taken first: reading an entry must not disturb the listing's position.
    std::vector<std::string> names;
    if (pack::beginListing(archive)) {
        do {
            if (pack::entryKind(archive) == 0) names.push_back(pack::entryName(archive));
        } while (pack::nextEntry(archive));
    }
    for (const std::string& name : names) {
        std::string code;
        PrefFile file;
        if (!languageCodeOf(name, code) || !readArchivedTextFile(archive, name, file)) continue;
        storeLanguageRecord(table, recordFromFile(file, code));
    }
    pack::close(archive);
    return true;
}

}  // namespace

std::uint32_t languageNameHash(const std::string& utf8Name) {
    std::uint32_t h = 0;
    // Unsigned arithmetic wraps at 32 bits by design. For "AB" h is 65, then 65 * 65599 + 66 =
    // 4264001, which falls in bucket 65 of 512. The hash decides the list's order, so changing it
    // reorders the languages.
    for (std::uint16_t unit : utf16Units(utf8Name)) h = h * 65599u + unit;
    return h;
}

void storeLanguageRecord(LanguageTable& table, const LanguageRecord& record) {
    auto& bucket = table.buckets[languageNameHash(record.name) % kLanguageBuckets];
    for (std::size_t index : bucket) {
        // Different names can share a bucket, so the full name decides. Two files with one display
        // name end as one entry, holding the code of the file read later.
        if (table.records[index].name == record.name) {
            table.records[index] = record;
            return;
        }
    }
    table.records.push_back(record);
    // The record is already stored, so its index is size() - 1. Indices stay valid when the
    // records vector grows and moves its storage.
    bucket.insert(bucket.begin(), table.records.size() - 1);
}

void rebuildLanguageList(LanguageTable& table) {
    table.list.clear();
    for (const auto& bucket : table.buckets) {
        for (std::size_t index : bucket) {
            table.list.push_back(LanguageListEntry{table.records[index].code, table.records[index].name});
        }
    }
    table.current = 0;
}

bool listLanguages(LanguageTable& table, const std::string& packPath) {
    table = LanguageTable{};
    bool opened = files::isFolder(packPath) ? listFolderPack(table, packPath) : listArchivePack(table, packPath);
    rebuildLanguageList(table);
    return opened;
}

int findLanguage(LanguageTable& table, const std::string& code) {
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        if (table.list[i].code == code) {
            table.current = static_cast<int>(i);
            return table.current;
        }
    }
    // The max keeps current at 0, not -1, when the list is empty.
    table.current = std::max(0, static_cast<int>(table.list.size()) - 1);
    return 0;
}

bool isSafeLanguageCode(const std::string& code) {
    // The test runs on the full file name that loading will ask for: "../x" becomes
    // "../x.language" and fails on its slash.
    return isPlainEntryName(code + "." + kLanguageExtension);
}

}  // namespace qv
