/*
 * Decodes a language file's bytes into a set of code points, finds those the font's map lacks and
 * formats a code point for messages. The set is only added to, so one set can gather several
 * files. Characters read before a malformed sequence stay in it even though the call fails.
 */
#include "coverage.h"

#include <cstdio>

#include "localisation/utf8.h"

namespace qv::fontgen {
namespace {

std::string toUtf8(char32_t c) {
    std::string s;
    appendUtf8(s, static_cast<std::uint32_t>(c));
    return s;
}

bool countable(char32_t c) { return c != '\r' && c != '\n' && c != '\t' && c != 0xFEFF; }

}  // namespace

bool charactersOfText(const std::string& bytes, std::set<char32_t>& characters, std::string& error) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Without the mark each byte is its own code point. The length is tested first, so a short
    // text is not read past its end.
    if (n < 3 || s[0] != 0xEF || s[1] != 0xBB || s[2] != 0xBF) {
        for (std::size_t i = 0; i < n; ++i)
            if (countable(s[i])) characters.insert(s[i]);
        return true;
    }
    for (std::size_t i = 3; i < n;) {
        const unsigned lead = s[i];
        int extra = 0;
        // The smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t c = 0, least = 0;
        if (lead < 0x80) { c = lead; }
        else if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; least = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; least = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; least = 0x10000; }
        else { error = "malformed UTF-8 at byte " + std::to_string(i); return false; }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                error = "malformed UTF-8 at byte " + std::to_string(i);
                return false;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            error = "malformed UTF-8 at byte " + std::to_string(i);
            return false;
        }
        if (countable(c)) characters.insert(c);
        i += 1 + extra;
    }
    return true;
}

// The set iterates in ascending order, which gives the result its order.
std::vector<char32_t> missingCharacters(const std::set<char32_t>& used, const std::map<char32_t, int>& map) {
    std::vector<char32_t> missing;
    for (char32_t c : used)
        if (!map.count(c)) missing.push_back(c);
    return missing;
}

std::string describeCharacter(char32_t c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    std::string s = hex;
    // Control characters get their number alone, since printing them could upset the message.
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) s += " " + toUtf8(c);
    return s;
}

}  // namespace qv::fontgen
