// Checks the text-file fuzz targets share, written apart from the game's own code so that they
// can catch it out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvfuzz {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut off at the end.
inline bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned b = p[i];
        std::size_t extra;
        std::uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) return false;  // cut off at the end
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

inline bool hasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

inline bool trimmed(std::string_view text) {
    return text.empty() || (!isBlank(text.front()) && !isBlank(text.back()));
}

// The decimal number at the start of the text after blanks, with an optional sign, held to the
// 64-bit range; 0 when there is none.
inline std::int64_t referenceInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    __int128 value = 0;
    const __int128 limit = static_cast<__int128>(INT64_MAX) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > INT64_MAX) value = INT64_MAX;
    if (value < INT64_MIN) value = INT64_MIN;
    return static_cast<std::int64_t>(value);
}

}  // namespace qvfuzz
