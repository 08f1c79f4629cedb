/*
 * Edits a UTF-8 name by whole characters, relying on the fact that each character has exactly one
 * byte that is not a continuation byte.
 */
#include "screens/game_name_entry.h"

#include "screens/screen_kit.h"

namespace qv {

namespace {

// Continuation bytes have the form 10xxxxxx: in "é" (C3 A9) only A9 passes.
bool continuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// The bytes of the first character of a UTF-8 text.
std::string firstCharacter(const std::string& text) {
    // Starting at 1 always takes the lead byte.
    std::size_t n = 1;
    while (n < text.size() && continuationByte(static_cast<unsigned char>(text[n]))) ++n;
    return text.substr(0, n);
}

}  // namespace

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
        // Stops once the lead byte is gone, so "é" loses A9, then C3.
        if (!continuationByte(last)) return;
    }
}

void appendUpperCase(std::string& name, const std::string& typed, int limit) {
    if (typed.empty()) return;
    const unsigned char lead = static_cast<unsigned char>(typed[0]);
    // Rejects control characters such as Tab, Backspace and Delete.
    if (lead < 0x20 || lead == 0x7F) return;
    if (characterCount(name) >= limit) return;
    name += upperCase(firstCharacter(typed));
}

}  // namespace qv
