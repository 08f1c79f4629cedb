// The name typed for the top ten: at most 22 characters (not bytes: the name is UTF-8), each one
// upper-cased as it is typed.
#pragma once

#include <string>

#include "persistence/top_ten.h"

namespace qv {

// The top-ten file holds names of this length only.
inline constexpr int typedNameLimit = kMostNameCharacters;

// The number of characters in a UTF-8 text.
int characterCount(const std::string& utf8);
// Drops the last character (all of its bytes).
void removeLastCharacter(std::string& utf8);
// Appends the typed text's first character, upper-cased, while the name has fewer than limit
// characters. Control characters are not part of a name.
void appendUpperCase(std::string& name, const std::string& typed, int limit);

}  // namespace qv
