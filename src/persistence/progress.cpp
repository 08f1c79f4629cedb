#include "persistence/progress.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "persistence/pref_syntax.h"
#include "persistence/save_file.h"
#include "platform/files.h"

namespace qv {
namespace {

// Twelve short numbers; anything past this is not ours to read.
constexpr std::size_t kMaxScoresBytes = 64 * 1024;

}  // namespace

void resetSlot(ProgressSlot& slot) { slot = ProgressSlot{}; }

std::int64_t levelPoints(std::int32_t diamonds, std::int32_t coins) {
    return std::int64_t{diamonds} * 12 + std::int64_t{coins} * 14 + 1000;
}

void addLevelResult(ProgressSlot& slot, std::int32_t diamonds, std::int32_t coins) {
    std::int64_t points = levelPoints(diamonds, coins);
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    slot.score = (points > 0 && slot.score > kMax - points) ? kMax : slot.score + points;
    // Totals read from an edited file may sit at the top of the range; hold them there.
    slot.diamonds = clampToInt(std::int64_t{slot.diamonds} + diamonds);
    slot.coins = clampToInt(std::int64_t{slot.coins} + coins);
}

bool readScores(const std::string& folder, ProgressSlots& slots) {
    std::vector<std::uint8_t> bytes;
    if (!readFileHead(pathInFolder(folder, kScoresFile), kMaxScoresBytes, bytes)) return false;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An editor may have put a byte-order mark in front; it is not part of the first number.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines = splitLines(text);
    auto number = [&lines](std::size_t index) -> std::int64_t {
        return index < lines.size() ? parseInteger(lines[index]) : 0;
    };
    for (int s = 0; s < kSlotCount; ++s) {
        std::size_t first = static_cast<std::size_t>(s) * 4;
        ProgressSlot& slot = slots[static_cast<std::size_t>(s)];
        // Play only ever adds to the totals and the score, so below 0 they are damage.
        slot.level = clampToInt(number(first));
        slot.diamonds = clampToInt(std::max<std::int64_t>(number(first + 1), 0));
        slot.coins = clampToInt(std::max<std::int64_t>(number(first + 2), 0));
        slot.score = std::max<std::int64_t>(number(first + 3), 0);
        if (slot.level < 1 || slot.level > kLastLevel) resetSlot(slot);
    }
    return true;
}

std::string scoresText(const ProgressSlots& slots) {
    std::string out;
    for (const ProgressSlot& slot : slots) {
        out += std::to_string(slot.level) + "\r\n";
        out += std::to_string(slot.diamonds) + "\r\n";
        out += std::to_string(slot.coins) + "\r\n";
        out += std::to_string(slot.score) + "\r\n";
    }
    return out;
}

bool writeScores(const std::string& folder, const ProgressSlots& slots) {
    std::string text = scoresText(slots);
    return saveTextFile(folder, kScoresFile, text);
}

}  // namespace qv
