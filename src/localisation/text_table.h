// The text table: every word the game shows, looked up by key ("tMenuSTART"). Keys are matched
// exactly as written. The table starts empty and is only ever added to, so a language that lacks
// a key keeps whatever the language before it said.
#pragma once

#include <string>
#include <unordered_map>

namespace qv {

struct TextTable {
    std::unordered_map<std::string, std::string> texts;
};

// The text of the key; a key no language has supplied gives the empty text and is entered with
// it, so it stays empty until a language file brings it.
const std::string& text(TextTable& table, const std::string& key);

// The text of one of the error boxes' keys (tErrorERROR, tErrorSUBSYSTEM, tErrorSCREEN,
// tErrorASSET); when no language has supplied it, as when the language pack itself is damaged,
// the built-in English text, so that a fatal box is never blank.
std::string errorText(TextTable& table, const std::string& key);

// Adds every key of every group of the language's file to the table (values with their blanks
// trimmed; a key written twice ends with the later value; keys above the first group line are not
// texts). From a folder pack the file is read in place; from an archive it is unpacked into
// memory and read there. False when the pack or the file cannot be read (or the code could name
// something outside the pack); the table is then unchanged.
bool loadLanguage(TextTable& table, const std::string& packPath, const std::string& code);

}  // namespace qv
