// The top-ten file on arbitrary bytes: names come back as valid UTF-8 on one line each, the table
// survives being written and read again, and sorting and inserting keep it in order with the same
// entries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "persistence/top_ten.h"
#include "text_checks.h"

namespace {
std::vector<std::int32_t> scoresOf(const qv::TopTenTable& table) {
    std::vector<std::int32_t> scores;
    for (const qv::TopTenEntry& e : table) scores.push_back(e.score);
    return scores;
}

bool highestFirst(const qv::TopTenTable& table) {
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i - 1].score < table[i].score) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = qvfuzz::scratchFolder();
    qvfuzz::writeRaw(folder + qv::kTopTenFile, data, size);
    qv::TopTenTable table;
    check(qv::readTopTen(folder, table));
    for (const qv::TopTenEntry& e : table) check(qvfuzz::validUtf8(e.name) && !qvfuzz::hasLineEnd(e.name));

    check(qv::writeTopTen(folder, table));
    qv::TopTenTable again;
    check(qv::readTopTen(folder, again));
    check(qv::topTenText(again) == qv::topTenText(table));

    // Sorting an edited table: the same scores, highest first.
    std::vector<std::int32_t> scores = scoresOf(table);
    qv::TopTenTable sorted = table;
    qv::sortTopTen(sorted);
    check(highestFirst(sorted));
    std::vector<std::int32_t> after = scoresOf(sorted);
    std::sort(scores.begin(), scores.end());
    std::sort(after.begin(), after.end());
    check(scores == after);

    // A new entry named by the first name line, scored by the last bytes.
    std::uint64_t bits = 0;
    for (std::size_t i = size > 8 ? size - 8 : 0; i < size; ++i) bits = bits * 256 + data[i];
    const auto score = static_cast<std::int64_t>(bits);
    const bool qualified = qv::qualifies(sorted, score);
    check(qualified == (score > sorted[9].score));
    const std::string name = sorted[0].name;
    qv::insertEntry(sorted, name, score);
    check(highestFirst(sorted));
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(score)));
    check(std::any_of(sorted.begin(), sorted.end(), [&](const qv::TopTenEntry& e) { return e.score == low; }));
    return 0;
}
