// The top-ten table of names and final scores, and its file, Quarnvale.topten: for entry 0 (best)
// to 9, a name line and a score line (UTF-8 without byte-order mark, CR LF).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kTopTenFile = "Quarnvale.topten";
inline constexpr int kTopTenSize = 10;
// The name entry takes at most this many characters.
inline constexpr int kMostNameCharacters = 22;

struct TopTenEntry {
    std::string name;        // as typed: upper case, at most 22 characters; may be empty
    std::int32_t score = 0;
};

using TopTenTable = std::array<TopTenEntry, kTopTenSize>;

// Every name "DUSKWREN", scores 1000 down to 100 in steps of 100.
TopTenTable defaultTopTen();

// Reads folder + "Quarnvale.topten". A name line is taken whole (invalid UTF-8 bytes become the
// Latin-1 letters they would be), then held to what the name entry can type: control characters
// dropped, at most 22 characters kept; a missing line gives an empty name or a 0 score. The order is
// kept as the file has it. When the file cannot be opened the table becomes the default one and
// the result is false.
bool readTopTen(const std::string& folder, TopTenTable& table);

std::string topTenText(const TopTenTable& table);
// Replaces the file whole (saveTextFile); false, with the old file untouched, when that fails.
bool writeTopTen(const std::string& folder, const TopTenTable& table);

// A final score earns a place only by beating the tenth; a tie is not enough.
bool qualifies(const TopTenTable& table, std::int64_t score);

// The new entry takes the tenth place (the name with spaces trimmed from both ends, the score's
// low 32 bits) and the table is sorted again. Against a row of different scores, a tied new entry
// lands right after the old one.
void insertEntry(TopTenTable& table, const std::string& name, std::int64_t score);

// Highest first. A quicksort with Hoare partitioning: which of several equal scores comes first is
// decided by it, so the table keeps the order players have always seen.
void sortTopTen(TopTenTable& table);

}  // namespace qv
