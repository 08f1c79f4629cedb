// The text syntax shared by the preferences file and the language files: "; comment" lines,
// "[group]" lines and "key = value" lines, CR, LF or CR LF line ends, UTF-8 after a byte-order
// mark and Latin-1 otherwise. Reading never fails on bad content: every line the syntax can make
// sense of is kept, the rest is passed over. Everything handed out is valid UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct PrefKey {
    std::string key;    // up to the first "=", trailing blanks removed
    std::string value;  // after the "=", leading blanks skipped (trailing ones kept until read)
};

struct PrefGroup {
    std::string name;   // between "[" and the first "]"; blanks inside belong to the name
    std::vector<PrefKey> keys;  // in file order, repeats kept
};

struct PrefFile {
    std::vector<PrefKey> ungrouped;  // key lines above the first group line
    std::vector<PrefGroup> groups;   // in file order; a group written twice appears twice
};

// Preferences match keys whatever their letter case; the language files only as written.
enum class KeyCase { Ignore, Exact };

// The longest file we read. Our own files are a few kilobytes; a larger one is damaged or hostile,
// and only its first part is looked at rather than filling memory with it.
constexpr std::size_t kMaxPrefFileBytes = 4u << 20;

// Bytes as they lie in the file to UTF-8: a leading byte-order mark says the rest is UTF-8,
// anything else is Latin-1. After the mark, a byte that is not part of a well-formed UTF-8
// sequence is taken as the Latin-1 character of that byte.
std::string decodePrefBytes(const std::uint8_t* data, std::size_t size);
// Any text to valid UTF-8 the same way, without looking for a byte-order mark.
std::string sanitiseUtf8(std::string_view text);

PrefFile parsePrefText(std::string_view utf8);
// false when the file cannot be opened or is no regular file; a file longer than kMaxPrefFileBytes is cut there.
bool readPrefFile(const std::string& path, PrefFile& out);
// At most maxBytes from the start of a file; false when it cannot be opened or is no regular file
// (a folder, a FIFO or a device reads as missing, at once).
bool readFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);
// Splits at CR, LF and CR LF. A last line without an end counts; an empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

// The first group of that name, letter case ignored; nullptr when there is none.
const PrefGroup* findGroup(const PrefFile& file, std::string_view name);
// The first key line of that key in the group; nullptr when there is none.
const PrefKey* findKey(const PrefGroup& group, std::string_view key, KeyCase match);

// A value as text: leading and trailing blanks (space, tab) dropped.
std::string trimBlanks(std::string_view text);
// The decimal number at the start of the text, after blanks, with an optional sign; 0 when the
// text does not start with one. Numbers beyond the 64-bit range stop at its ends.
std::int64_t parseInteger(std::string_view text);
// For the 32-bit settings and counters: the number held to the int range.
int clampToInt(std::int64_t value);

// Lookups with a default for a missing group or key.
std::string readText(const PrefFile& file, std::string_view group, std::string_view key,
                     const std::string& fallback, KeyCase match);
std::int64_t readInteger(const PrefFile& file, std::string_view group, std::string_view key,
                         std::int64_t fallback, KeyCase match);

// The folder and the file name joined. An empty folder gives the empty path, which no file
// operation accepts; a caller that means the current folder says "./".
std::string pathInFolder(const std::string& folder, const std::string& name);

}  // namespace qv
