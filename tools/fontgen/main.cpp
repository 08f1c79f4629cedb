// quarnvale-fontgen: builds the game's pixel font from its glyph grids, and checks that a font
// covers every character of the language files.
//
//   quarnvale-fontgen build OUT.ttf SOURCE.glyphs...
//   quarnvale-fontgen check FONT.ttf STAMP [TEXT...]   writes STAMP when every character is there
//   quarnvale-fontgen sheet FONT.ttf OUT.png           the review sheet
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "coverage.h"
#include "font_sheet.h"
#include "glyph_source.h"
#include "truetype_reader.h"
#include "truetype_writer.h"

namespace {

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeWhole(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

int build(const std::string& outPath, const std::vector<std::string>& sources) {
    std::vector<qv::fontgen::SourceFile> files;
    for (const std::string& path : sources) {
        qv::fontgen::SourceFile f;
        f.name = path;
        if (!readWhole(path, f.text)) {
            std::fprintf(stderr, "quarnvale-fontgen: cannot read %s\n", path.c_str());
            return 1;
        }
        files.push_back(std::move(f));
    }
    std::vector<qv::fontgen::PixelGlyph> glyphs;
    std::string error;
    if (!qv::fontgen::parseGlyphSources(files, glyphs, error)) {
        std::fprintf(stderr, "quarnvale-fontgen: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> font = qv::fontgen::writeTrueType(glyphs, qv::fontgen::FontDescription{});
    if (font.empty() || !writeWhole(outPath, font.data(), font.size())) {
        std::fprintf(stderr, "quarnvale-fontgen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

int check(const std::string& fontPath, const std::string& stampPath, const std::vector<std::string>& texts) {
    std::string bytes;
    if (!readWhole(fontPath, bytes)) {
        std::fprintf(stderr, "quarnvale-fontgen: cannot read %s\n", fontPath.c_str());
        return 1;
    }
    qv::fontgen::FontFile font;
    std::string error;
    if (!qv::fontgen::readFontFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), font, error)) {
        std::fprintf(stderr, "quarnvale-fontgen: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    bool complete = true;
    for (const std::string& path : texts) {
        std::string text;
        std::set<char32_t> used;
        if (!readWhole(path, text)) {
            std::fprintf(stderr, "quarnvale-fontgen: cannot read %s\n", path.c_str());
            return 1;
        }
        if (!qv::fontgen::charactersOfText(text, used, error)) {
            std::fprintf(stderr, "quarnvale-fontgen: %s: %s\n", path.c_str(), error.c_str());
            complete = false;
            continue;
        }
        const std::vector<char32_t> missing = qv::fontgen::missingCharacters(used, font.characterMap);
        if (missing.empty()) continue;
        complete = false;
        std::fprintf(stderr, "quarnvale-fontgen: %s uses %zu character(s) the font lacks:\n", path.c_str(),
                     missing.size());
        for (char32_t c : missing) std::fprintf(stderr, "  %s\n", qv::fontgen::describeCharacter(c).c_str());
    }
    if (!complete) return 1;
    const std::string stamp = std::to_string(texts.size()) + " file(s) covered\n";
    if (!writeWhole(stampPath, stamp.data(), stamp.size())) {
        std::fprintf(stderr, "quarnvale-fontgen: cannot write %s\n", stampPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "build")
        return build(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() >= 3 && args[0] == "check")
        return check(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() == 3 && args[0] == "sheet") {
        std::string error;
        if (qv::fontgen::drawFontSheet(args[1], args[2], error)) return 0;
        std::fprintf(stderr, "quarnvale-fontgen: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: quarnvale-fontgen build OUT.ttf SOURCE.glyphs...\n"
                 "       quarnvale-fontgen check FONT.ttf STAMP [TEXT...]\n"
                 "       quarnvale-fontgen sheet FONT.ttf OUT.png\n");
    return 2;
}
