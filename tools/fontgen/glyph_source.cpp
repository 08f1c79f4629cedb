/*
 * Parses text files of '.' and '#' grids into pixel glyphs and builds further glyphs by placing
 * marks on drawn ones. Reading only collects: a directive opens a grid, the following rows fill
 * it, and the next directive or the end of the file closes and files it. Compositions and
 * hand-drawn sizes wait until all files are read, so they may refer to things defined later or
 * elsewhere. Compositions are resolved first, then the hand-drawn sizes are attached. Failures
 * carry the file and line of the directive or row concerned, and the output list is replaced only
 * on success.
 */
#include "glyph_source.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

namespace qv::fontgen {
namespace {

enum class Placement { Above, Below, After };

struct Mark {
    Placement placement = Placement::Above;
    // Lines the mark's right edge up with the base's ink instead of centring it.
    bool alignRight = false;
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // y 0 is the mark's bottom row
};

// A compose directive held back until its base and marks can be looked up.
struct Composition {
    char32_t codePoint = 0;
    char32_t base = 0;
    std::vector<std::string> marks;
    int dx = 0;
    int dy = 0;
    bool mirror = false;
    std::string where;  // file:line, for messages
};

// Where the rows being read go: a glyph or a mark.
struct OpenGrid {
    bool isMark = false;
    std::string markName;
    PixelGlyph glyph;
    // Rows of the grid that lie under the baseline; raise then moves the whole grid up.
    int below = 0;
    int raise = 0;
    // Negative means not given, so an explicit adv=0 is kept.
    int advance = -1;
    int ppem = 0;  // a hand-drawn strike bitmap for this size
    std::vector<std::string> rows;
    std::string where;
};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool isGridRow(const std::string& line) {
    return !line.empty() && line.find_first_not_of(".#") == std::string::npos;
}

// "key=N" -> true and the number; anything else -> false.
bool parseOption(const std::string& word, const char* key, int& value) {
    const std::string prefix = std::string(key) + "=";
    if (word.rfind(prefix, 0) != 0) return false;
    const char* first = word.data() + prefix.size();
    const char* last = word.data() + word.size();
    // The number must run to the end of the word, so "dx=3px" is refused; a minus sign is
    // accepted.
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

struct Ink {
    int left = 0, right = -1, bottom = 0, top = -1;  // inclusive; right < left when empty
};

Ink inkOf(const std::vector<Cell>& cells) {
    Ink ink;
    if (cells.empty()) return ink;
    // Start values far outside a normal grid, so the first cell replaces all four.
    ink.left = ink.bottom = 1 << 20;
    ink.right = ink.top = -(1 << 20);
    for (const Cell& c : cells) {
        ink.left = std::min(ink.left, c.x);
        ink.right = std::max(ink.right, c.x);
        ink.bottom = std::min(ink.bottom, c.y);
        ink.top = std::max(ink.top, c.y);
    }
    return ink;
}

// Sorting comes first because std::unique drops only neighbouring duplicates. Duplicates arise
// where a mark overlaps its base.
void normalise(std::vector<Cell>& cells) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

}  // namespace

// Reads one character, written as U+hex or directly in UTF-8. 0 means unreadable, so U+0000 itself
// cannot be named.
char32_t parseCharacterToken(const std::string& token) {
    if (token.size() > 2 && (token[0] == 'U' || token[0] == 'u') && token[1] == '+') {
        // "U+" and at most six hex digits.
        if (token.size() > 8) return 0;
        unsigned value = 0;
        auto [end, ec] = std::from_chars(token.data() + 2, token.data() + token.size(), value, 16);
        if (ec != std::errc() || end != token.data() + token.size() || value > 0x10FFFF) return 0;
        return static_cast<char32_t>(value);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(token.data());
    const std::size_t n = token.size();
    if (n == 1 && s[0] < 0x80) return s[0];
    if (n == 2 && (s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
        char32_t c = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        return c >= 0x80 ? c : 0;
    }
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. As with the other lengths, a value that fits
    // in fewer bytes is refused.
    if (n == 3 && (s[0] & 0xF0) == 0xE0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
        char32_t c = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        return c >= 0x800 ? c : 0;
    }
    if (n == 4 && (s[0] & 0xF8) == 0xF0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 &&
        (s[3] & 0xC0) == 0x80) {
        char32_t c = ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
        return c >= 0x10000 && c <= 0x10FFFF ? c : 0;
    }
    return 0;
}

bool parseGlyphSources(const std::vector<SourceFile>& files, std::vector<PixelGlyph>& glyphs, std::string& error) {
    std::map<char32_t, PixelGlyph> drawn;
    std::map<std::string, Mark> marks;
    std::vector<Composition> compositions;
    // Where each character was first defined, shared by glyph and compose across all files, so a
    // second definition can name the first.
    std::map<char32_t, std::string> definedAt;
    struct PendingStrike {
        char32_t codePoint;
        DrawnStrike strike;
        std::string where;
    };
    std::vector<PendingStrike> strikes;
    std::map<std::pair<char32_t, int>, std::string> strikeAt;

    // Returns false, so callers can set the message and leave in one statement.
    auto fail = [&error](const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    };
    auto claim = [&](char32_t c, const std::string& where) {
        auto [it, fresh] = definedAt.emplace(c, where);
        if (!fresh) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
            return fail(where, std::string(hex) + " is already defined at " + it->second);
        }
        return true;
    };

    // Turns the rows of the open grid into cells and files it.
    auto closeGrid = [&](OpenGrid& grid) {
        // An empty where means no grid is open, as at the start of a file or after a compose.
        if (grid.where.empty()) return true;
        int width = 0;
        for (const std::string& r : grid.rows) width = std::max(width, static_cast<int>(r.size()));
        for (const std::string& r : grid.rows)
            if (static_cast<int>(r.size()) != width) return fail(grid.where, "rows of different widths");
        const int height = static_cast<int>(grid.rows.size());
        if (grid.below < 0 || grid.below > height) return fail(grid.where, "below= is outside the grid");
        std::vector<Cell> cells;
        // Rows are read top down while y counts up from the baseline. With 7 rows, below=2 and no
        // raise, the top row gets y 4 and the bottom row -2. Marks ignore both options and start
        // at 0.
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < width; ++x)
                if (grid.rows[r][x] == '#') cells.push_back({x, height - 1 - r - (grid.isMark ? 0 : grid.below - grid.raise)});
        normalise(cells);
        // A sized grid is set aside as a strike and never becomes the character's main drawing.
        if (grid.ppem > 0) {
            DrawnStrike d;
            d.ppem = grid.ppem;
            d.width = width;
            d.advance = grid.advance >= 0 ? grid.advance : width + 1;
            d.cells = std::move(cells);
            strikes.push_back({grid.glyph.codePoint, std::move(d), grid.where});
        } else if (grid.isMark) {
            // The mark directive already stored placement and alignment in this entry; only the
            // size and cells are added.
            Mark& m = marks[grid.markName];
            m.width = width;
            m.height = height;
            m.cells = std::move(cells);
        } else {
            PixelGlyph g = grid.glyph;
            g.width = width;
            // One empty column follows the glyph by default. A glyph without rows gets advance 0
            // unless adv= is given, so a space has to state its own.
            g.advance = grid.advance >= 0 ? grid.advance : (width > 0 ? width + 1 : 0);
            g.cells = std::move(cells);
            drawn[g.codePoint] = std::move(g);
        }
        // Clears where as well, so rows cannot be added to a grid that has been filed.
        grid = OpenGrid{};
        return true;
    };

    for (const SourceFile& file : files) {
        // A fresh grid for each file: rows cannot continue from one file into the next.
        OpenGrid grid;
        std::istringstream in(file.text);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // Files with CR LF line ends would otherwise fail the grid row test.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string where = file.name + ":" + std::to_string(lineNo);
            if (isGridRow(line)) {
                if (grid.where.empty()) return fail(where, "grid row outside a glyph or mark");
                grid.rows.push_back(line);
                continue;
            }
            const std::vector<std::string> words = splitWords(line);
            // Blank lines and comments leave the grid open, so they may stand between its rows.
            if (words.empty() || words[0][0] == ';') continue;
            if (!closeGrid(grid)) return false;
            const std::string& directive = words[0];
            if (directive == "glyph") {
                if (words.size() < 2) return fail(where, "glyph needs a character");
                const char32_t c = parseCharacterToken(words[1]);
                if (c == 0) return fail(where, "unreadable character '" + words[1] + "'");
                grid.where = where;
                grid.glyph.codePoint = c;
                for (std::size_t i = 2; i < words.size(); ++i) {
                    // Each parser declines words that are not its own, so the failure is reached
                    // only when all four have refused.
                    if (!parseOption(words[i], "below", grid.below) && !parseOption(words[i], "adv", grid.advance) &&
                        !parseOption(words[i], "raise", grid.raise) && !parseOption(words[i], "px", grid.ppem))
                        return fail(where, "unknown option '" + words[i] + "'");
                }
                if (grid.ppem < 0 || grid.ppem > 255) return fail(where, "px= must be a pixel size");
                // A sized drawing accompanies the character's main definition, so it does not
                // claim the character; it is checked for repeats by character and size instead.
                if (grid.ppem == 0 && !claim(c, where)) return false;
                if (grid.ppem > 0) {
                    auto [it, fresh] = strikeAt.emplace(std::pair{c, grid.ppem}, where);
                    if (!fresh) return fail(where, "this size of the glyph is already drawn at " + it->second);
                }
            } else if (directive == "mark") {
                if (words.size() < 3) return fail(where, "mark needs a name and a placement");
                if (marks.count(words[1])) return fail(where, "mark '" + words[1] + "' is already defined");
                Mark& m = marks[words[1]];
                if (words[2] == "above") m.placement = Placement::Above;
                else if (words[2] == "below") m.placement = Placement::Below;
                else if (words[2] == "after") m.placement = Placement::After;
                else return fail(where, "placement must be above, below or after");
                for (std::size_t i = 3; i < words.size(); ++i) {
                    if (words[i] == "right") m.alignRight = true;
                    else return fail(where, "unknown option '" + words[i] + "'");
                }
                grid.where = where;
                grid.isMark = true;
                grid.markName = words[1];
            } else if (directive == "compose") {
                if (words.size() < 3) return fail(where, "compose needs a character and a base");
                Composition comp;
                comp.where = where;
                comp.codePoint = parseCharacterToken(words[1]);
                comp.base = parseCharacterToken(words[2]);
                if (comp.codePoint == 0) return fail(where, "unreadable character '" + words[1] + "'");
                if (comp.base == 0) return fail(where, "unreadable base '" + words[2] + "'");
                if (!claim(comp.codePoint, where)) return false;
                // Any word that is neither an offset nor "mirror" is taken as a mark name. A
                // misspelt one is reported later, when all marks are known.
                for (std::size_t i = 3; i < words.size(); ++i) {
                    if (parseOption(words[i], "dx", comp.dx) || parseOption(words[i], "dy", comp.dy)) continue;
                    if (words[i] == "mirror") {
                        comp.mirror = true;
                        continue;
                    }
                    comp.marks.push_back(words[i]);
                }
                compositions.push_back(std::move(comp));
            } else {
                return fail(where, "unknown directive '" + directive + "'");
            }
        }
        // The last grid of a file has no directive after it to close it.
        if (!closeGrid(grid)) return false;
    }

    // Runs in reading order, and each result joins the drawn glyphs. A composed glyph can
    // therefore serve as a base for later compositions, but not for earlier ones.
    for (const Composition& comp : compositions) {
        auto base = drawn.find(comp.base);
        if (base == drawn.end()) return fail(comp.where, "the base is not a drawn glyph");
        PixelGlyph g = base->second;
        g.codePoint = comp.codePoint;
        g.drawnStrikes.clear();  // the base's hand-drawn sizes lack the marks
        // Flips within the glyph's width, not its ink: at width 5, column 0 becomes 4.
        if (comp.mirror)
            for (Cell& c : g.cells) c.x = g.width - 1 - c.x;
        int extraRight = 0;
        for (const std::string& name : comp.marks) {
            auto it = marks.find(name);
            if (it == marks.end()) return fail(comp.where, "unknown mark '" + name + "'");
            const Mark& m = it->second;
            // Measured again for each mark, so marks already placed count as ink and a second one
            // above stacks on the first.
            const Ink ink = inkOf(g.cells);
            // A base without ink is treated as spanning its full width with its top at row 0.
            const int inkLeft = ink.right >= ink.left ? ink.left : 0;
            const int inkRight = ink.right >= ink.left ? ink.right : g.width - 1;
            const int inkTop = ink.right >= ink.left ? ink.top : 0;
            const int markHeight = m.height;
            // Centred on the ink: columns 1 to 5 and a mark 3 wide give 1 + 2 / 2 = 2. A mark
            // wider than the ink starts left of it: column 0 alone and a width of 3 give -1.
            int x0 = m.alignRight ? inkRight + 1 - m.width : inkLeft + (inkRight - inkLeft + 1 - m.width) / 2;
            int y0 = 0;
            switch (m.placement) {
                // y0 is the row of the mark's bottom, so adding 2 leaves one empty row above the
                // ink.
                case Placement::Above: y0 = inkTop + 2; break;
                // Puts the mark's top row at -1, just under the baseline, however deep the base
                // reaches.
                case Placement::Below: y0 = -markHeight; break;
                case Placement::After:
                    // One empty column after the ink, with the mark's top row level with the ink's
                    // top.
                    x0 = inkRight + 2;
                    y0 = inkTop + 1 - markHeight;
                    break;
            }
            x0 += comp.dx;
            y0 += comp.dy;
            for (const Cell& c : m.cells) g.cells.push_back({x0 + c.x, y0 + c.y});
            // Compared with the unchanged base width, keeping the largest overhang, so several
            // marks do not add up.
            if (x0 + m.width > g.width) extraRight = std::max(extraRight, x0 + m.width - g.width);
        }
        // A mark wider than a narrow base (î on the dotless i) pushes the glyph wider rather than
        // into its neighbours.
        const Ink all = inkOf(g.cells);
        if (all.right >= all.left && all.left < 0) {
            // Overhang on both sides adds up: a base 1 wide under a mark 3 wide starting at -1
            // gains 1 here and 1 from extraRight, ending 3 wide.
            const int shift = -all.left;
            for (Cell& c : g.cells) c.x += shift;
            g.width += shift;
            g.advance += shift;
        }
        normalise(g.cells);
        g.width += extraRight;
        g.advance += extraRight;
        drawn[g.codePoint] = std::move(g);
    }

    // Attached after the compositions, so a composed character can have hand-drawn sizes of its
    // own although those copied from its base were cleared.
    for (PendingStrike& p : strikes) {
        auto it = drawn.find(p.codePoint);
        if (it == drawn.end()) return fail(p.where, "a hand-drawn size of a character the font does not draw");
        it->second.drawnStrikes.push_back(std::move(p.strike));
    }

    glyphs.clear();
    // The map is ordered by code point, and so is the resulting list.
    for (auto& [c, g] : drawn) glyphs.push_back(std::move(g));
    return true;
}

}  // namespace qv::fontgen
