/*
 * Turns the text of the tile list into one flat list of tile specs, in the order of the lines.
 * Each line loses its comment, is split into words, and the words are sorted into key=value pairs
 * and plain ones. A theme line then grows into sixteen specs and a tile line into one, and both
 * kinds pass through the same check for repeated numbers. The first fault throws, so a caller gets
 * the complete list or nothing.
 */
#include "tile_sources.h"

#include <map>
#include <set>
#include <sstream>

namespace qv::tilegen {

// The order is part of the numbering: a part's index is its offset from FIRST, so with FIRST 100
// the block is tile 112 and the plant 113. The theme branch below also tests the indexes 12, 13
// and 15 directly, so a part moved here must be moved there too.
const std::array<const char*, 16> kThemeParts = {
    "ground-tl", "ground-t", "ground-tr", "ground-l", "ground-fill", "ground-r", "ground-bl", "ground-b",
    "ground-br", "platform-l", "platform-m", "platform-r", "block", "plant", "rock", "tall"};

namespace {

Ramp parseRamp(const std::string& text, const art::Palette& palette, const std::string& where) {
    Ramp ramp{};
    std::stringstream in(text);
    std::string name;
    std::size_t i = 0;
    while (std::getline(in, name, ',')) {
        // Checked before the store, so a fourth name throws instead of writing past the end of the
        // array.
        if (i == 3) throw art::ArtError(where + "a ramp has three colours: " + text);
        ramp[i++] = art::lookupColour(palette, name, where);
    }
    // Catches too few names: "A,B" leaves i at 2, and an empty text leaves it at 0.
    if (i != 3) throw art::ArtError(where + "a ramp has three colours: " + text);
    return ramp;
}

int parseNumber(const std::string& text, int low, int high, const std::string& what, const std::string& where) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops at the first character it can't use, so "12x" gives 12 with used at 2 of 3 and is
    // refused here. Text without a number, or too big for an int, arrives with used at 0.
    if (used == 0 || used != text.size() || v < low || v > high)
        throw art::ArtError(where + what + " \"" + text + "\" must be from " + std::to_string(low) + " to " +
                            std::to_string(high));
    return v;
}

}  // namespace

std::vector<TileSpec> parseTileSources(const std::string& text, const std::string& fileName,
                                       const art::Palette& palette) {
    std::vector<TileSpec> out;
    std::set<int> numbers;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto add = [&](TileSpec spec) {
        // The set spans the whole text, so a theme from 100 and a single tile 107 clash, whichever
        // comes first.
        if (!numbers.insert(spec.number).second)
            throw art::ArtError(spec.where + "tile " + std::to_string(spec.number) + " is given twice");
        out.push_back(std::move(spec));
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so messages match the line in an
        // editor.
        ++lineNumber;
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        std::map<std::string, std::string> named;
        std::vector<std::string> plain;
        // Word 0 is the keyword. The split is at the first '=', pairs may stand anywhere among the
        // plain words, and a key given twice keeps its last value.
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::size_t eq = w[i].find('=');
            if (eq == std::string::npos) plain.push_back(w[i]);
            else named[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        if (w[0] == "theme") {
            if (plain.size() != 2) throw art::ArtError(where + "theme NAME FIRST top=.. fill=.. accent=.. plant=.. tall=..");
            for (const char* key : {"top", "fill", "accent", "plant", "tall"})
                if (!named.count(key)) throw art::ArtError(where + "the theme has no " + key + "=");
            // The highest FIRST, 32751, puts the last part at 32766, inside the 32767 a tile line
            // allows.
            int first = parseNumber(plain[1], 1, 32767 - 16, "first tile", where);
            for (int part = 0; part < 16; ++part) {
                TileSpec s;
                s.number = first + part;
                s.group = plain[0];
                s.painter = kThemeParts[static_cast<std::size_t>(part)];
                s.top = parseRamp(named["top"], palette, where);
                s.fill = parseRamp(named["fill"], palette, where);
                s.accent = parseRamp(named["accent"], palette, where);
                // Only plant and tall carry a style. Both keys were checked above, so the lookup
                // finds them.
                s.style = part == 13 ? named["plant"] : part == 15 ? named["tall"] : "";
                s.band = named.count("band") ? named["band"] : "";
                if (!s.band.empty() && s.band != "stripes") throw art::ArtError(where + "band is stripes or nothing");
                // Assigned only when named, so the default "soil" stays and passes the check
                // below.
                if (named.count("texture")) s.texture = named["texture"];
                if (s.texture != "soil" && s.texture != "strata" && s.texture != "ripples" && s.texture != "slabs" &&
                    s.texture != "cobbles" && s.texture != "plates")
                    throw art::ArtError(where + "texture is soil, strata, ripples, slabs, cobbles or plates");
                // Terrain is solid; decorations stand in front of nothing the player touches.
                s.solid = part <= 12;
                // Only the plain fill covers its whole cell.
                s.blended = s.painter != "ground-fill" && s.painter != "block";
                s.where = where;
                add(std::move(s));
            }
        } else if (w[0] == "tile") {
            if (plain.size() != 6) throw art::ArtError(where + "tile NUMBER GROUP PAINTER FLAGS FRAMES DELAY [ramp=..]");
            TileSpec s;
            s.number = parseNumber(plain[0], 1, 32767, "tile number", where);
            s.group = plain[1];
            s.painter = plain[2];
            // "-" counts only as the whole field; inside other flags, as in "s-", it is refused.
            if (plain[3] != "-")
                for (char c : plain[3]) {
                    if (c == 's') s.solid = true;
                    else if (c == 'b') s.blended = true;
                    else throw art::ArtError(where + "flags are s, b or -");
                }
            s.frames = parseNumber(plain[4], 1, 16, "frame count", where);
            s.delay = parseNumber(plain[5], 0, 600, "frame delay", where);
            // One ramp serves all three roles here, so a painter gets the same colours whichever
            // it reads.
            if (named.count("ramp")) s.top = s.fill = s.accent = parseRamp(named["ramp"], palette, where);
            // Painter and style are stored unchecked; paintTile refuses unknown ones, using the
            // where kept in the spec to name the line.
            if (named.count("style")) s.style = named["style"];
            s.where = where;
            add(std::move(s));
        } else {
            throw art::ArtError(where + "a line starts with theme or tile");
        }
    }
    return out;
}

}  // namespace qv::tilegen
