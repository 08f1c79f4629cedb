#include "persistence/top_ten.h"

#include <utility>
#include <vector>

#include "persistence/pref_syntax.h"
#include "persistence/save_file.h"
#include "platform/files.h"

namespace qv {
namespace {

// Twenty short lines; a bigger file is damaged and only its start is read.
constexpr std::size_t kMaxTopTenBytes = 256 * 1024;

// What the name entry could have typed: no control characters, at most kMostNameCharacters
// characters (not bytes). A longer name would be drawn over its score and written back whole.
std::string typeableName(const std::string& utf8) {
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size() && characters < kMostNameCharacters;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;  // valid UTF-8 here
        if (lead >= 0x20 && lead != 0x7F) {
            out.append(utf8, i, length);
            ++characters;
        }
        i += length;
    }
    return out;
}

int partition(TopTenTable& t, int lo, int hi) {
    std::int32_t a = t[lo].score;
    std::int32_t b = t[hi].score;
    int m = (lo + hi) / 2;
    int pivot = m;
    if (a >= b) {
        if (t[m].score >= a) {
            pivot = lo;
        } else if (b >= t[m].score) {
            pivot = hi;
        }
    }
    std::swap(t[pivot], t[lo]);
    std::int32_t v = t[lo].score;
    int i = lo - 1;
    int j = hi + 1;
    for (;;) {
        do --j; while (t[j].score < v);
        do ++i; while (t[i].score > v);
        if (i >= j) return j;
        std::swap(t[i], t[j]);
    }
}

void sortRange(TopTenTable& t, int lo, int hi) {
    while (hi - lo > 0) {
        int p = partition(t, lo, hi);
        sortRange(t, lo, p);
        lo = p + 1;
    }
}

}  // namespace

TopTenTable defaultTopTen() {
    TopTenTable table;
    for (int i = 0; i < kTopTenSize; ++i) {
        table[static_cast<std::size_t>(i)] = TopTenEntry{"DUSKWREN", 1000 - i * 100};
    }
    return table;
}

bool readTopTen(const std::string& folder, TopTenTable& table) {
    std::vector<std::uint8_t> bytes;
    if (!readFileHead(pathInFolder(folder, kTopTenFile), kMaxTopTenBytes, bytes)) {
        table = defaultTopTen();
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // not part of the first name
    std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::size_t nameLine = i * 2;
        table[i].name = nameLine < lines.size() ? typeableName(sanitiseUtf8(lines[nameLine])) : std::string();
        table[i].score = nameLine + 1 < lines.size() ? clampToInt(parseInteger(lines[nameLine + 1])) : 0;
    }
    return true;
}

std::string topTenText(const TopTenTable& table) {
    std::string out;
    for (const TopTenEntry& entry : table) {
        // A line end inside a name would shift every line after it; it cannot come from typing,
        // but the table is only as clean as what was put in.
        std::string name = entry.name;
        for (char& c : name) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        // An invisible U+FEFF in front of the first name would read back as a byte-order mark and
        // vanish; drop it now so that the file reads back as written.
        while (out.empty() && name.rfind("\xEF\xBB\xBF", 0) == 0) name.erase(0, 3);
        out += name + "\r\n";
        out += std::to_string(entry.score) + "\r\n";
    }
    return out;
}

bool writeTopTen(const std::string& folder, const TopTenTable& table) {
    std::string text = topTenText(table);
    return saveTextFile(folder, kTopTenFile, text);
}

bool qualifies(const TopTenTable& table, std::int64_t score) {
    return score > table[kTopTenSize - 1].score;
}

void insertEntry(TopTenTable& table, const std::string& name, std::int64_t score) {
    std::size_t first = name.find_first_not_of(' ');
    std::string trimmed = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    // The table holds 32-bit scores; a career past 2^31 keeps its low 32 bits, as it always has.
    auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(score)));
    table[kTopTenSize - 1] = TopTenEntry{std::move(trimmed), low};
    sortTopTen(table);
}

void sortTopTen(TopTenTable& table) { sortRange(table, 0, kTopTenSize - 1); }

}  // namespace qv
