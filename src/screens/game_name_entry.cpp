#include "screens/game_name_entry.h"

#include "localisation/utf8.h"

namespace qv {

namespace {

bool continuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// The first code point of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::uint32_t firstCodePoint(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n == 0) return 0;
    const unsigned char b = s[0];
    int length = 0;
    std::uint32_t c = 0;
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) length = 2, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) length = 3, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) length = 4, c = b & 0x07;
    else return b;
    if (n < static_cast<std::size_t>(length)) return b;
    for (int i = 1; i < length; ++i) {
        if (!continuationByte(s[i])) return b;
        c = (c << 6) | (s[i] & 0x3F);
    }
    return c;
}

}  // namespace

std::uint32_t upperCaseLetter(std::uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // Latin Extended-A pairs a capital with its small letter; the pairs start on an even code
    // point, except in the two runs that begin with an odd one (L with acute to N with caron,
    // Z with acute to Z with caron).
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool evenRun = (c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
    if (oddRun && c % 2 == 0) return c - 1;
    if (evenRun && c % 2 == 1) return c - 1;
    return c;
}

int characterCount(const std::string& utf8) {
    int count = 0;
    for (char ch : utf8)
        if (!continuationByte(static_cast<unsigned char>(ch))) ++count;
    return count;
}

void removeLastCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        const unsigned char last = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if (!continuationByte(last)) return;
    }
}

void appendUpperCase(std::string& name, const std::string& typed, int limit) {
    const std::uint32_t c = firstCodePoint(typed);
    if (c < 0x20 || c == 0x7F) return;
    if (characterCount(name) >= limit) return;
    appendUtf8(name, upperCaseLetter(c));
}

}  // namespace qv
