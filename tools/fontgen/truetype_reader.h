#pragma once
// Reading back what the build needs from a TrueType file: the table directory (with every
// checksum verified), the character map and the family name. Used by the coverage check and
// the tests; every offset is bounds-checked, so a damaged file gives an error, not a crash.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv::fontgen {

struct FontTable {
    std::string tag;
    std::uint32_t checksum = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct FontFile {
    std::vector<FontTable> tables;
    std::map<char32_t, int> characterMap;  // code point -> glyph index, from the format 4 subtable
    std::string family;                    // name ID 1 (Windows record, else Macintosh)
    int unitsPerEm = 0;
    int numGlyphs = 0;
};

// Parses the file; false with a message when the directory, a checksum (the head table's
// whole-file adjustment included), the cmap or the name table is damaged or missing.
bool readFontFile(const std::vector<std::uint8_t>& bytes, FontFile& font, std::string& error);

}  // namespace qv::fontgen
