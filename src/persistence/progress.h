// The three progress slots and their file, Quarnvale.scores: twelve lines of decimal numbers,
// level, diamonds, coins and score for slot 0, then 1, then 2 (UTF-8 without byte-order mark,
// CR LF).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kScoresFile = "Quarnvale.scores";
inline constexpr int kSlotCount = 3;
inline constexpr int kLastLevel = 12;

struct ProgressSlot {
    std::int32_t level = 1;     // the level this slot plays next; 1 shows as a new game
    std::int32_t diamonds = 0;  // collected in the slot's completed levels
    std::int32_t coins = 0;
    std::int64_t score = 0;     // grows past 2^31 on long careers, so 64-bit
};

using ProgressSlots = std::array<ProgressSlot, kSlotCount>;

// Back to a new game: level 1, nothing collected, no score.
void resetSlot(ProgressSlot& slot);

// The points a finished level brings: 12 a diamond, 14 a coin and 1000 for getting out.
std::int64_t levelPoints(std::int32_t diamonds, std::int32_t coins);
// A level finished with these finds: the totals and the score grow (the level number is raised
// separately, when the player goes on).
void addLevelResult(ProgressSlot& slot, std::int32_t diamonds, std::int32_t coins);

// Reads folder + "Quarnvale.scores" into the slots; false (slots unchanged) when it cannot be
// opened. A missing or non-numeric line reads as 0, and so does a negative total or score (play
// only adds to them). A slot whose level is outside 1..12 cannot be played (there is no such
// level), so it comes back as a new game.
bool readScores(const std::string& folder, ProgressSlots& slots);

std::string scoresText(const ProgressSlots& slots);
// Replaces the file whole (saveTextFile); false, with the old file untouched, when that fails.
bool writeScores(const std::string& folder, const ProgressSlots& slots);

}  // namespace qv
