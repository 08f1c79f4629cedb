#pragma once
// The build's check that the font draws every character the language files use.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv::fontgen {

// The characters of a language file as the game reads it: UTF-8 after a byte-order mark, else
// Latin-1. Line ends, tabs and the byte-order mark itself are left out. False with a message when
// the UTF-8 is malformed (the byte offset is named).
bool charactersOfText(const std::string& bytes, std::set<char32_t>& characters, std::string& error);

// The characters of used that map lacks, in order.
std::vector<char32_t> missingCharacters(const std::set<char32_t>& used, const std::map<char32_t, int>& map);

// "U+0151 ő" for messages.
std::string describeCharacter(char32_t c);

}  // namespace qv::fontgen
