// UTF-8 for the whole game: the one decoder (the preferences syntax and the language files, the
// language names' hash) and the one encoder (the game's texts, the map files' UTF-16 names and the
// content tools). The decoder is strict: only well-formed sequences are code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Appends c (at most 0x10FFFF; callers pass decoded, valid code points) as one to four bytes.
inline void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The well-formed UTF-8 sequence starting at data[i]: its length (1 to 4) with its code point, or
// 0 when the bytes there are not one (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF, a sequence cut off at the end).
inline std::size_t decodeUtf8At(const std::uint8_t* data, std::size_t size, std::size_t i, std::uint32_t& codePoint) {
    const std::uint8_t b0 = data[i];
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // overlong below U+0800
        if (b0 == 0xED) high = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;   // overlong below U+10000
        if (b0 == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (size - i < length) return 0;
    if (data[i + 1] < low || data[i + 1] > high) return 0;
    std::uint32_t c = b0 & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((data[i + k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (data[i + k] & 0x3Fu);
    }
    codePoint = c;
    return length;
}

// Whether the whole text is well-formed UTF-8.
inline bool isValidUtf8(std::string_view text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        const std::size_t n = decodeUtf8At(data, text.size(), i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Every code point of a text; each byte that starts no well-formed sequence gives `replacement`.
inline std::vector<std::uint32_t> utf8CodePoints(std::string_view text, std::uint32_t replacement = 0xFFFD) {
    std::vector<std::uint32_t> out;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        const std::size_t n = decodeUtf8At(data, text.size(), i, c);
        out.push_back(n == 0 ? replacement : c);
        i += n == 0 ? 1 : n;
    }
    return out;
}

}  // namespace qv
