// quarnvale-tilegen: paints every tile of content/tiles/tiles.txt.
//
//   quarnvale-tilegen --palette PALETTE --tiles TILES.TXT --out DIR [--tsx FILE --sheet FILE]
//                     [--contact FILE]
//
// DIR gets <number>.png for each tile (the strips the map archive stores). --tsx and --sheet
// write the Tiled tileset and the one-frame-a-tile picture it shows; --contact writes a large
// labelled sheet of every tile and frame for looking the art over.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "pixel_font.h"
#include "png_file.h"
#include "tile_painter.h"
#include "tile_sources.h"

namespace {

using namespace qv;
using art::Canvas;

// Shared by the tileset text and the sheet picture. Both must use the same column count, or Tiled
// would show the wrong picture for a tile id.
constexpr int kSheetColumns = 16;

// Builds the Tiled tileset as text. The tile count covers the whole grid of rows times columns,
// while only tiles in the list get an element with properties, so gaps in the numbering stay as
// plain cells.
std::string tilesetText(const std::vector<tilegen::TileSpec>& tiles, const std::string& sheetName, int rows) {
    std::ostringstream o;
    const int S = tilegen::kTileSize;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"quarnvale\" tilewidth=\"" << S
      << "\" tileheight=\"" << S << "\" tilecount=\"" << rows * kSheetColumns << "\" columns=\"" << kSheetColumns
      << "\">\n"
      << " <image source=\"" << sheetName << "\" width=\"" << kSheetColumns * S << "\" height=\"" << rows * S
      << "\"/>\n";
    for (const tilegen::TileSpec& t : tiles) {
        // Tiled counts ids from 0 and the tile list from 1: tile 17 becomes id 16, the first cell
        // of the second row.
        o << " <tile id=\"" << t.number - 1 << "\">\n  <properties>\n"
          << "   <property name=\"blended\" type=\"bool\" value=\"" << (t.blended ? "true" : "false") << "\"/>\n"
          << "   <property name=\"delay\" type=\"int\" value=\"" << t.delay << "\"/>\n"
          << "   <property name=\"frames\" type=\"int\" value=\"" << t.frames << "\"/>\n"
          << "   <property name=\"group\" value=\"" << t.group << "\"/>\n"
          << "   <property name=\"solid\" type=\"bool\" value=\"" << (t.solid ? "true" : "false") << "\"/>\n"
          << "   <property name=\"text\" value=\"" << t.painter << (t.style.empty() ? "" : " " + t.style) << "\"/>\n"
          << "  </properties>\n </tile>\n";
    }
    o << "</tileset>\n";
    return o.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one test covers it too. The
    // exception ends the run through the handler in main.
    if (!out) throw art::ArtError(path + ": cannot be written");
}

// Lays the tiles out in two passes: first it sorts their indices into lines of one group each,
// then it draws those lines downwards. pictures[i] must be the painted strip of tiles[i], since
// one index serves both lists. Groups come in the order their first tile appears, and a group too
// long for one line repeats its name on the next.
Canvas contactSheet(const std::vector<tilegen::TileSpec>& tiles, const std::vector<Canvas>& pictures,
                    art::Colour ink, art::Colour back, art::Colour chequer) {
    // One row per group; every tile drawn three times its size with each frame, number above.
    const int scale = 3, S = tilegen::kTileSize * scale, label = 12, gap = 6;
    std::vector<std::string> groups;
    for (const auto& t : tiles)
        if (std::find(groups.begin(), groups.end(), t.group) == groups.end()) groups.push_back(t.group);
    const int perRow = 12;
    std::vector<std::vector<std::size_t>> lines;
    for (const std::string& g : groups) {
        std::vector<std::size_t> line;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].group != g) continue;
            // Room is counted in frames, not tiles, because each frame is drawn in its own place.
            // After tiles of 4, 4 and 3 frames, 11 places are used, so a 2-frame tile goes to a
            // new line.
            int used = 0;
            for (std::size_t j : line) used += tiles[j].frames;
            if (used + tiles[i].frames > perRow) {
                lines.push_back(line);
                line.clear();
            }
            line.push_back(i);
        }
        lines.push_back(line);
    }
    // A line holds the number, the enlarged tile and spacing, S + 28 pixels in all. The sheet's
    // width is the 120 pixels kept for the group name plus twelve places of S + gap, so a change
    // to perRow widens it as well.
    const int lineHeight = label + S + gap + 10;
    Canvas sheet = art::makeCanvas(perRow * (S + gap) + 120 + gap, static_cast<int>(lines.size()) * lineHeight + gap, back);
    int y = gap;
    for (const auto& line : lines) {
        art::drawText(sheet, gap, y + label + S / 2 - 4, tiles[line.front()].group, ink);
        int x = 120;
        for (std::size_t i : line) {
            art::drawText(sheet, x, y, std::to_string(tiles[i].number) + (tiles[i].solid ? " S" : ""), ink);
            for (int f = 0; f < tiles[i].frames; ++f) {
                // A chequer behind shows what is see-through.
                for (int cy = 0; cy < S; ++cy)
                    for (int cx = 0; cx < S; ++cx)
                        art::setPixel(sheet, x + cx, y + label + cy, ((cx / 6 + cy / 6) % 2) ? chequer : back);
                // The strip holds its frames side by side at tile size, so the cut is made in
                // unscaled pixels and enlarged afterwards.
                Canvas frame = art::crop(pictures[i], f * tilegen::kTileSize, 0, tilegen::kTileSize, tilegen::kTileSize);
                art::drawOver(sheet, art::scaleNearest(frame, S, S), x, y + label);
                x += S + gap;
            }
        }
        y += lineHeight;
    }
    return sheet;
}

}  // namespace

// Paints all the tiles first and keeps the pictures in memory, then builds whichever optional
// outputs were asked for from them. Returns 2 for bad arguments, 1 when a step throws and 0
// otherwise; numbered pictures written before an exception stay on disk.
int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    // Arguments are read as name and value pairs. The loop leaves out an unpaired last word, which
    // the odd count below then turns into a usage error. A repeated option keeps its last value,
    // and an unknown one is ignored.
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    if ((argc - 1) % 2 != 0 || !opt.count("--palette") || !opt.count("--tiles") || !opt.count("--out")) {
        std::cerr << "usage: quarnvale-tilegen --palette FILE --tiles FILE --out DIR [--tsx FILE --sheet FILE] "
                     "[--contact FILE]\n";
        return 2;
    }
    try {
        art::Palette palette = art::parsePalette(art::readTextFile(opt["--palette"]), opt["--palette"]);
        std::vector<tilegen::TileSpec> tiles =
            tilegen::parseTileSources(art::readTextFile(opt["--tiles"]), opt["--tiles"], palette);
        // Later steps rely on this order: the row count takes the last tile's number as the
        // highest, and the contact sheet lists tiles and groups as they come.
        std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        std::filesystem::create_directories(opt["--out"]);
        std::vector<Canvas> pictures;
        for (const auto& t : tiles) {
            pictures.push_back(tilegen::paintTile(t, palette));
            art::writePngFile((std::filesystem::path(opt["--out"]) / (std::to_string(t.number) + ".png")).string(),
                              pictures.back());
        }
        const int S = tilegen::kTileSize;
        // Rounds up to whole rows: a highest number of 16 gives 31 / 16 = 1 row, and 17 gives 32 /
        // 16 = 2. An empty list still gets one row, as there is no last tile to ask.
        int rows = tiles.empty() ? 1 : (tiles.back().number + kSheetColumns - 1) / kSheetColumns;
        if (opt.count("--sheet")) {
            Canvas sheet = art::makeCanvas(kSheetColumns * S, rows * S);
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // The cell follows from the number, not from the place in the list, so it matches
                // the tileset's ids even when numbers are skipped. Tile 18 gives n = 17, column 1
                // of row 1. Only the first frame is shown.
                int n = tiles[i].number - 1;
                art::drawOver(sheet, art::crop(pictures[i], 0, 0, S, S), (n % kSheetColumns) * S, (n / kSheetColumns) * S);
            }
            art::writePngFile(opt["--sheet"], sheet);
        }
        if (opt.count("--tsx")) {
            // Only the file name is kept, and Tiled looks for it relative to the tileset, so both
            // files belong in the same directory. Without --sheet the tileset names a default
            // picture that this run does not write.
            std::string sheetName = opt.count("--sheet") ? std::filesystem::path(opt["--sheet"]).filename().string()
                                                         : "quarnvale_tiles.png";
            writeText(opt["--tsx"], tilesetText(tiles, sheetName, rows));
        }
        if (opt.count("--contact"))
            art::writePngFile(opt["--contact"],
                              contactSheet(tiles, pictures, art::lookupColour(palette, "white", ""),
                                           art::lookupColour(palette, "shade", ""),
                                           art::lookupColour(palette, "stone_dark", "")));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quarnvale-tilegen: " << e.what() << "\n";
        return 1;
    }
}
