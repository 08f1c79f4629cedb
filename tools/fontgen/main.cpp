// quarnvale-fontgen: builds the game's pixel font from its glyph grids, and checks that a font
// covers every character of the language files.
//
//   quarnvale-fontgen build OUT.ttf SOURCE.glyphs...
//   quarnvale-fontgen check FONT.ttf STAMP [TEXT...]   writes STAMP when every character is there
//   quarnvale-fontgen sheet FONT.ttf OUT.png           the review sheet
//   quarnvale-fontgen strike PX TEXT SOURCE.glyphs...  prints TEXT's bitmaps at PX pixels, one
//                                                      glyph after another on the baseline
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "coverage.h"
#include "font_sheet.h"
#include "glyph_source.h"
#include "small_sizes.h"
#include "truetype_reader.h"
#include "truetype_writer.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which a font needs, since Windows text mode
// would alter line ends. An empty file succeeds with out empty.
bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Replaces any file already at path. A failed open needs no test of its own: writing to a failed
// stream does nothing, and the stream's state at the end reports either failure.
bool writeWhole(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// The glyphs of the source files, parsed; false (said on stderr) when one cannot be read or parsed.
bool readSources(const std::vector<std::string>& sources, std::vector<qv::fontgen::PixelGlyph>& glyphs) {
    std::vector<qv::fontgen::SourceFile> files;
    for (const std::string& path : sources) {
        qv::fontgen::SourceFile f;
        // The path doubles as the name the parser puts in its messages.
        f.name = path;
        if (!readWhole(path, f.text)) {
            std::fprintf(stderr, "quarnvale-fontgen: cannot read %s\n", path.c_str());
            return false;
        }
        files.push_back(std::move(f));
    }
    // All sources go to the parser in one call, because a composition in one file may need a glyph
    // or mark from another.
    std::string error;
    if (qv::fontgen::parseGlyphSources(files, glyphs, error)) return true;
    std::fprintf(stderr, "quarnvale-fontgen: %s\n", error.c_str());
    return false;
}

int build(const std::string& outPath, const std::vector<std::string>& sources) {
    std::vector<qv::fontgen::PixelGlyph> glyphs;
    if (!readSources(sources, glyphs)) return 1;
    const std::vector<std::uint8_t> font = qv::fontgen::writeTrueType(glyphs, qv::fontgen::FontDescription{});
    // An empty font counts as a failure and is tested first, so an existing output file is not
    // truncated for it.
    if (font.empty() || !writeWhole(outPath, font.data(), font.size())) {
        std::fprintf(stderr, "quarnvale-fontgen: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

// The stamp is written last, so after any failure a stamp from an earlier run stays as it was.
// With no texts the font must still be readable, and the stamp then says 0 files.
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
    // Lacking characters or undecodable text only clear this flag, so one run reports on every
    // text; a file that cannot be read ends the run at once.
    bool complete = true;
    for (const std::string& path : texts) {
        std::string text;
        // Fresh for each text, so a character lacking in two files is listed under both.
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

// The strike as the renderer will draw it, in '#' and '.', so that a small size can be read
// glyph by glyph: the baseline is marked on the right.
int printStrike(const std::string& size, const std::string& text, const std::vector<std::string>& sources) {
    // atoi gives 0 for text that does not start with a number, and the test below then ends the
    // run before any source is read.
    const int ppem = std::atoi(size.c_str());
    std::vector<qv::fontgen::PixelGlyph> glyphs;
    if (ppem < 1 || !readSources(sources, glyphs)) return 1;
    std::vector<qv::fontgen::SmallGlyph> line;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 character: é is C3 A9, and C3 is below E0,
        // so two bytes. The unsigned cast matters where char is signed, as C3 would be negative
        // there and count as one byte.
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const char32_t c = qv::fontgen::parseCharacterToken(text.substr(i, n));
        i += n;
        auto g = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& p) { return p.codePoint == c; });
        // A character without a glyph is left out, with no placeholder or message.
        if (g == glyphs.end()) continue;
        line.push_back(qv::fontgen::strikeGlyph(*g, ppem));
    }
    // Both start at 0, the baseline, so a raised glyph is still shown with the blank rows under
    // it. A glyph with top 7 and height 9 gives bottom -2, and rows 6 down to -2 are printed.
    int top = 0, bottom = 0;
    for (const auto& g : line) top = std::max(top, g.top), bottom = std::min(bottom, g.top - g.height);
    for (int row = top - 1; row >= bottom; --row) {
        std::string out;
        for (const auto& g : line) {
            // Wide enough for the ink even where it passes the advance: advance 4, left 1 and
            // width 4 give 5 columns.
            std::string cell(static_cast<std::size_t>(std::max(g.advance, g.left + g.width)), '.');
            // Turns a row counted up from the baseline into a bitmap row counted down from the
            // top: with top 7, row 6 is bitmap row 0. Rows outside the bitmap stay blank.
            const int r = g.top - 1 - row;
            if (r >= 0 && r < g.height)
                for (int x = 0; x < g.width; ++x)
                    if (g.ink[static_cast<std::size_t>(r * g.width + x)]) cell[static_cast<std::size_t>(g.left + x)] = '#';
            // The added space parts neighbouring glyphs, so they stand one column further apart
            // than their advances say.
            out += cell + ' ';
        }
        std::printf("%s%s\n", out.c_str(), row == 0 ? " <- baseline row" : "");
    }
    return 0;
}

}  // namespace

// Exit status is 0 for success, 1 when a command fails and 2 when the arguments fit no command.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "build")
        return build(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    // Texts are optional here: with exactly three arguments the list built from begin() + 3 is
    // empty.
    if (args.size() >= 3 && args[0] == "check")
        return check(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() == 3 && args[0] == "sheet") {
        std::string error;
        if (qv::fontgen::drawFontSheet(args[1], args[2], error)) return 0;
        std::fprintf(stderr, "quarnvale-fontgen: %s\n", error.c_str());
        return 1;
    }
    if (args.size() >= 4 && args[0] == "strike")
        return printStrike(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    std::fprintf(stderr,
                 "usage: quarnvale-fontgen build OUT.ttf SOURCE.glyphs...\n"
                 "       quarnvale-fontgen check FONT.ttf STAMP [TEXT...]\n"
                 "       quarnvale-fontgen sheet FONT.ttf OUT.png\n"
                 "       quarnvale-fontgen strike PX TEXT SOURCE.glyphs...\n");
    return 2;
}
