// The progress file on arbitrary bytes: every slot comes back playable (a level of 1 to 12, or a
// new game), holds what its lines say, and survives being written and read again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "persistence/pref_syntax.h"
#include "persistence/progress.h"
#include "text_checks.h"

namespace {
// A total as the reader keeps it: below zero read as zero, held to the int range.
int held(std::int64_t v) { return v > INT32_MAX ? INT32_MAX : v < 0 ? 0 : static_cast<int>(v); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = qvfuzz::scratchFolder();
    qvfuzz::writeRaw(folder + qv::kScoresFile, data, size);
    qv::ProgressSlots slots{};
    for (qv::ProgressSlot& s : slots) s.level = -99;  // every slot is read, whatever the file holds
    check(qv::readScores(folder, slots));

    // What the lines say, read plainly: up to the first line end each.
    std::string_view text(reinterpret_cast<const char*>(data), size < 64 * 1024 ? size : 64 * 1024);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::int64_t> numbers;
    for (std::size_t at = 0; at < text.size() && numbers.size() < 12;) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        numbers.push_back(qvfuzz::referenceInteger(text.substr(at, end - at)));
        at = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    }
    numbers.resize(12, 0);
    for (int s = 0; s < qv::kSlotCount; ++s) {
        const qv::ProgressSlot& slot = slots[static_cast<std::size_t>(s)];
        check(slot.level >= 1 && slot.level <= qv::kLastLevel);
        const std::int64_t* n = &numbers[static_cast<std::size_t>(s) * 4];
        if (n[0] >= 1 && n[0] <= qv::kLastLevel) {
            check(slot.level == n[0] && slot.diamonds == held(n[1]) && slot.coins == held(n[2]) && slot.score == std::max<std::int64_t>(n[3], 0));
        } else {
            check(slot.level == 1 && slot.diamonds == 0 && slot.coins == 0 && slot.score == 0);
        }
    }

    check(qv::writeScores(folder, slots));
    qv::ProgressSlots again{};
    check(qv::readScores(folder, again));
    check(qv::scoresText(again) == qv::scoresText(slots));
    // A finished level on top of whatever was read never wraps around.
    for (qv::ProgressSlot& slot : again) {
        const std::int64_t before = slot.score;
        qv::addLevelResult(slot, INT32_MAX, INT32_MAX);
        check(slot.score >= before);
    }
    return 0;
}
