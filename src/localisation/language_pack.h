// The language pack, Quarnvale.languages: a pack archive (or, while developing, a folder of that
// name) holding one "<code>.language" file per language, code like "en_GB". Listing reads the
// LANGUAGE FILE group of each into a language record; the records sit in a 512-bucket table keyed
// by display name, and its iteration order is the order the settings screen steps through.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kLanguagePackFile = "Quarnvale.languages";
inline constexpr const char* kLanguageExtension = "language";
// Reported in the run log as the version of the language-file handling.
inline constexpr const char* kLanguageModuleVersion = "3.0";
inline constexpr int kLanguageBuckets = 512;

struct LanguageRecord {
    std::string name;        // tLangFileNAME: shown in settings and the run log; the record's key
    std::string code;        // the file name without ".language"
    std::string version;     // tLangFileVERSION
    std::string date;        // tLangFileDATE
    std::string author;      // tLangFileAUTHOR
    std::string languageId;  // tLangFileLANGID
    std::string software;    // tLangFileSOFTWARE
};

struct LanguageListEntry {
    std::string code;
    std::string name;
};

struct LanguageTable {
    std::vector<LanguageRecord> records;  // storage; the buckets hold indices into it
    std::array<std::vector<std::size_t>, kLanguageBuckets> buckets;  // newest first in each
    std::vector<LanguageListEntry> list;  // every record, in bucket order
    int current = 0;                      // the list entry the settings screen shows
};

// The bucket key of a display name: h = h * 65599 + unit over its UTF-16 code units, 32-bit.
std::uint32_t languageNameHash(const std::string& utf8Name);

// Stores a record under its display name: a name already there has its record replaced in place,
// a new one goes to the front of its bucket. The list is not rebuilt.
void storeLanguageRecord(LanguageTable& table, const LanguageRecord& record);
// The list from the records: buckets 0 to 511, each newest first.
void rebuildLanguageList(LanguageTable& table);

// Empties the table and lists the pack at packPath (an archive, or a folder). Archive entries are
// unpacked one at a time into memory and read from there; entries whose names hold a folder part
// or "..", and entries that cannot be read, are passed over. Only names ending exactly in
// ".language" count. False when the pack cannot be opened; the table then stays empty.
bool listLanguages(LanguageTable& table, const std::string& packPath);

// The position of the code in the list (0 when it is not there). It also becomes the current entry;
// a code that is missing leaves the last entry current.
int findLanguage(LanguageTable& table, const std::string& code);

// A language code names a file inside the pack: it must not reach out of it.
bool isSafeLanguageCode(const std::string& code);

}  // namespace qv
