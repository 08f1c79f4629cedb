// Writes the seed corpora of the text-file fuzz targets into OUT: preferences and language files
// (OUT/prefs), progress files (OUT/scores), top-ten files (OUT/topten) and language packs
// (OUT/languages, as entry lists and as whole archives). The files the game writes come from its
// own writers; the shipped language files are read from content/languages.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assets/pack_builder.h"
#include "persistence/preferences.h"
#include "persistence/progress.h"
#include "persistence/top_ten.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// Binary mode keeps the CR and LF bytes of the seeds as they are on systems that translate line
// ends. A path that cannot be opened gives false.
bool writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the form readEntryList in fuzz_support.h takes apart, after one flags byte for the fuzz
// target. The name length has a single byte, so names must stay within 255 bytes.
Bytes entryList(char flags, const std::vector<std::pair<std::string, Bytes>>& entries) {
    Bytes out(1, flags);
    for (const auto& [name, bytes] : entries) {
        // The count has two bytes, so longer contents are cut: 70000 bytes become 65535, written
        // as FF FF. An uncut size would wrap, and the reader would take the leftover bytes for the
        // next entry.
        const std::size_t size = bytes.size() < 65535 ? bytes.size() : 65535;
        out.push_back(static_cast<char>(name.size()));
        out += name;
        out.push_back(static_cast<char>(size & 0xFF));
        out.push_back(static_cast<char>(size >> 8));
        out += bytes.substr(0, size);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_text_seeds OUT CONTENT_LANGUAGES_FOLDER\n");
        return 1;
    }
    const fs::path out = argv[1];
    const fs::path languages = argv[2];
    for (const char* kind : {"prefs", "scores", "topten", "languages"}) fs::create_directories(out / kind);

    qv::Settings odd;
    odd.language = "pl_PL";
    odd.musicOn = 0;
    odd.screenMode = 1;
    odd.resolutionIndex = 9;
    odd.soundVolume = 37;
    // The last seed's value holds a broken two-byte sequence, an overlong form, a code point past
    // U+10FFFF and a surrogate, in that order.
    const std::vector<std::pair<std::string, Bytes>> prefs = {
        {"default", qv::preferencesText(qv::Settings{})},
        {"windowed", qv::preferencesText(odd)},
        {"hand-edited", "; notes\n  [settings]\nmusic=0\nGAMESCREEN = 5 ; not a comment\n[Other]\nLanguage = de_DE\n"
                        "[Settings]\nResolution = 99999999999999999999\nMusicVolume = -100000\nSoundfx\n"},
        {"latin-1", "[Settings]\r\nLanguage = caf\xE9\r\r\n\n[Settings\n= value\n"},
        {"bad-utf8-after-mark", "\xEF\xBB\xBF[Settings]\nLanguage = \xC3\x28\xE0\x80\xAF\xF4\x90\x80\x80\xED\xA0\x80\n"},
    };
    for (const auto& [name, bytes] : prefs) writeFile(out / "prefs" / name, bytes);

    // Slot 1 stays at its initial values, which leaves a gap between two played slots.
    qv::ProgressSlots slots{};
    slots[0].level = 3;
    slots[0].diamonds = 4;
    slots[0].coins = 10;
    slots[0].score = 2188;
    slots[2].level = 12;
    // Too large for 32 bits, so the score must be written and read as a 64-bit number.
    slots[2].score = 5'000'000'000;
    writeFile(out / "scores" / "first-run", qv::scoresText(qv::ProgressSlots{}));
    writeFile(out / "scores" / "played", qv::scoresText(slots));
    // The literal is split after the mark because a hex escape would otherwise take the digits 1
    // and 3 as its own.
    writeFile(out / "scores" / "damaged", "\xEF\xBB\xBF" "13\n-4\r\n+7x\r\r\n99999999999999999999\n0\n\n2\n");

    qv::TopTenTable table = qv::defaultTopTen();
    qv::insertEntry(table, "\xC3\x89LODIE", 950);
    qv::insertEntry(table, "   ", 500);
    writeFile(out / "topten" / "default", qv::topTenText(qv::defaultTopTen()));
    writeFile(out / "topten" / "played", qv::topTenText(table));
    // Scores out of order, an empty name, a negative score, a byte that is not UTF-8, and one more
    // than the largest signed 32-bit number.
    writeFile(out / "topten" / "edited", "B\n100\nA\n900\n\n-5\nbad\xFF\n2147483648\n");

    std::vector<std::pair<std::string, Bytes>> shipped;
    for (const auto& entry : fs::directory_iterator(languages))
        if (entry.path().extension() == ".language")
            shipped.emplace_back(entry.path().filename().string(), readFile(entry.path()));
    // This must come before the uses of shipped[0] below.
    if (shipped.empty()) {
        std::fprintf(stderr, "make_text_seeds: no language files in %s\n", languages.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : shipped) writeFile(out / "prefs" / name, bytes);
    auto odd_names = shipped;
    odd_names.emplace_back("../outside.language", shipped[0].second);
    odd_names.emplace_back("EN_US.LANGUAGE", shipped[0].second);
    odd_names.emplace_back("empty.language", "");
    odd_names.emplace_back("twin.language", shipped[0].second);  // the same display name twice
    // Flags 1 asks for stored entries; 3 also sets bit 1, which has the target compress them.
    writeFile(out / "languages" / "shipped", entryList(1, shipped));
    writeFile(out / "languages" / "shipped-compressed", entryList(3, shipped));
    writeFile(out / "languages" / "odd-names", entryList(1, odd_names));

    const fs::path archive = out / "languages" / "archive.tmp";
    qv::pack::Builder* b = qv::pack::create(archive.string(), 1);
    if (b == nullptr) return 1;
    for (const auto& [name, bytes] : shipped) qv::pack::addEntry(b, bytes.data(), bytes.size(), name);
    if (!qv::pack::close(b)) return 1;
    // The zero byte clears bit 0, so the target loads the rest as an archive file.
    writeFile(out / "languages" / "archive", Bytes(1, '\0') + readFile(archive));
    // Left in place, it would sit among the seeds without a flags byte.
    fs::remove(archive);
    return 0;
}
