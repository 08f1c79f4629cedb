/*
 * Reads the preferences syntax, which the language files share: "[group]" lines, "key=value" lines
 * and ";" comments. Bytes pass through decodePrefBytes to become UTF-8, then splitLines and
 * parsePrefText build a PrefFile in file order. readText and readInteger look values up in it by
 * linear search, so the first of several equal groups or keys wins. Parsing rejects no line; only
 * a file that cannot be read makes readPrefFile fail.
 */
#include "persistence/pref_syntax.h"

#include <algorithm>
#include <limits>

#include "localisation/utf8.h"
#include "platform/files.h"

namespace qv {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Latin-1 bytes equal the code points U+0000 to U+00FF, so two UTF-8 bytes are enough: 0xE9
// becomes 0xC3 0xA9.
void appendLatin1(std::string& out, std::uint8_t byte) {
    if (byte < 0x80) {
        out.push_back(static_cast<char>(byte));
    } else {
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
}

// Well-formed sequences are copied and any other byte is taken as Latin-1, so the result is valid
// UTF-8 whatever comes in. The bytes C3 A9 E9 come out as C3 A9 C3 A9. A bad byte moves i on by
// just one, so a good sequence right after it is still recognised.
std::string utf8OrLatin1(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        std::uint32_t codePoint = 0;
        std::size_t n = decodeUtf8At(data, size, i, codePoint);
        if (n == 0) {
            appendLatin1(out, data[i]);
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(data + i), n);
            i += n;
        }
    }
    return out;
}

// Folds only A to Z, whatever the system locale; the bytes of multi-byte characters pass through
// unchanged.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

// The result is a view into the caller's text, not a copy, and lives only as long as that text.
std::string_view dropTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view dropLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

std::string decodePrefBytes(const std::uint8_t* data, std::size_t size) {
    // Only a file that opens with the UTF-8 byte order mark is read as UTF-8, and the mark itself
    // is dropped. Without it each byte is Latin-1, so an unmarked C3 A9 becomes two characters.
    if (size > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        return utf8OrLatin1(data + 3, size - 3);
    }
    std::string out;
    out.reserve(size + size / 8);
    for (std::size_t i = 0; i < size; ++i) appendLatin1(out, data[i]);
    return out;
}

// Unlike decodePrefBytes this looks for no byte order mark: a leading one is well-formed UTF-8 and
// stays in the text.
std::string sanitiseUtf8(std::string_view text) {
    return utf8OrLatin1(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // "\r\n" is one line end, while a lone "\r" or "\n" also ends a line: "a\r\n\r\nb"
            // gives "a", "" and "b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only an unfinished last line is added here, so a text ending in a line break gets no extra
    // empty line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

PrefFile parsePrefText(std::string_view utf8) {
    PrefFile file;
    std::vector<PrefKey>* target = &file.ungrouped;
    for (std::string_view line : splitLines(utf8)) {
        line = dropLeadingBlanks(line);
        if (line.empty() || line.front() == ';') continue;  // comments are never looked up
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            name = name.substr(0, name.find(']'));  // npos: the name runs to the end of the line
            // A repeated group name makes a second group and is not merged. findGroup sees only
            // the first, while code that walks file.groups sees both.
            file.groups.push_back(PrefGroup{std::string(name), {}});
            // Adding a group may move the vector's elements, so target is taken afresh after each
            // push_back.
            target = &file.groups.back().keys;
            continue;
        }
        std::size_t equals = line.find('=');
        PrefKey entry;
        // The first "=" splits the line, so "a=b=c" has the value "b=c". With no "=" the whole
        // line is the key and its value stays empty.
        entry.key = std::string(dropTrailingBlanks(line.substr(0, equals)));
        if (equals != std::string_view::npos) {
            entry.value = std::string(dropLeadingBlanks(line.substr(equals + 1)));
        }
        target->push_back(std::move(entry));
    }
    return file;
}

bool readFileHead(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    // Regular files only: a FIFO or a device in a save file's place reads as a missing file.
    return files::readHead(path, maxBytes, out);
}

bool readPrefFile(const std::string& path, PrefFile& out) {
    std::vector<std::uint8_t> bytes;
    if (!readFileHead(path, kMaxPrefFileBytes, bytes)) return false;
    // out is assigned only after a successful read, so a failure leaves the caller's PrefFile as
    // it was.
    out = parsePrefText(decodePrefBytes(bytes.data(), bytes.size()));
    return true;
}

// The pointer leads into file, so it must not outlive it or a change to its groups.
const PrefGroup* findGroup(const PrefFile& file, std::string_view name) {
    for (const PrefGroup& group : file.groups) {
        if (sameIgnoringCase(group.name, name)) return &group;
    }
    return nullptr;
}

const PrefKey* findKey(const PrefGroup& group, std::string_view key, KeyCase match) {
    for (const PrefKey& entry : group.keys) {
        bool same = match == KeyCase::Exact ? entry.key == key : sameIgnoringCase(entry.key, key);
        if (same) return &entry;
    }
    return nullptr;
}

std::string trimBlanks(std::string_view text) {
    return std::string(dropTrailingBlanks(dropLeadingBlanks(text)));
}

// Stops at the first character that is no digit: "12abc" gives 12, and text without leading digits
// gives 0. Values out of range stop at the nearest limit.
std::int64_t parseInteger(std::string_view text) {
    text = dropLeadingBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulate towards the sign so that the most negative number reads too.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        int digit = c - '0';
        if (negative) {
            // Tested before multiplying, because signed overflow is undefined. With value at
            // -922337203685477580, a digit 8 still fits and gives exactly kMin, while a 9 returns
            // kMin early.
            if (value < (kMin + digit) / 10) return kMin;
            value = value * 10 - digit;
        } else {
            if (value > (kMax - digit) / 10) return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string readText(const PrefFile& file, std::string_view group, std::string_view key,
                     const std::string& fallback, KeyCase match) {
    const PrefGroup* g = findGroup(file, group);
    const PrefKey* k = g ? findKey(*g, key, match) : nullptr;
    // The fallback stands in only for a missing group or key; a key written with nothing after "="
    // gives the empty text.
    return k ? trimBlanks(k->value) : fallback;
}

std::int64_t readInteger(const PrefFile& file, std::string_view group, std::string_view key,
                         std::int64_t fallback, KeyCase match) {
    const PrefGroup* g = findGroup(file, group);
    const PrefKey* k = g ? findKey(*g, key, match) : nullptr;
    // A key that is present but holds no number gives 0, not the fallback.
    return k ? parseInteger(k->value) : fallback;
}

std::string pathInFolder(const std::string& folder, const std::string& name) {
    // An empty folder is a folder nobody could name (a temporary folder that could not be made),
    // never "here": the empty path makes every open and write fail instead of landing on whatever
    // file of that name the current folder holds.
    if (folder.empty()) return {};
    // "saves" and "saves/" give the same path, without a doubled slash.
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace qv
