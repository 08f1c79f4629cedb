// quarnvale-mappreview: draws Tiled maps the way the game shows them, for looking a map over
// without starting the game: the sky, both layers, and each creature's path with a marker at its
// first turning point.
//
//   quarnvale-mappreview --palette PALETTE --tiles TILES.TXT --out DIR MAP.tmx...
// writes DIR/<map id>.png for every map.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"
#include "png_file.h"
#include "shapes.h"
#include "tile_painter.h"
#include "tile_sources.h"
#include "tiled_map.h"

// Paints each tile once, then composes every map from those pictures in layers: sky, tiles,
// creature paths. Each map is written before the next is read, so an exception ends the run but
// leaves the earlier previews in place.
int main(int argc, char** argv) {
    using namespace qv;
    std::map<std::string, std::string> opt;
    std::vector<std::string> maps;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option takes the word after it, and anything else is a map path, so the two may be
        // mixed in any order. An option name standing last has no value and is taken as a path.
        if (a.rfind("--", 0) == 0 && i + 1 < argc) opt[a] = argv[++i];
        else maps.push_back(a);
    }
    if (!opt.count("--palette") || !opt.count("--tiles") || !opt.count("--out") || maps.empty()) {
        std::cerr << "usage: quarnvale-mappreview --palette FILE --tiles FILE --out DIR MAP.tmx...\n";
        return 2;
    }
    try {
        art::Palette palette = art::parsePalette(art::readTextFile(opt["--palette"]), opt["--palette"]);
        // Keyed by tile number because the map's cells are looked up by that number directly.
        std::map<int, art::Canvas> pictures;
        for (const auto& t : tilegen::parseTileSources(art::readTextFile(opt["--tiles"]), opt["--tiles"], palette))
            pictures[t.number] = tilegen::paintTile(t, palette);
        std::filesystem::create_directories(opt["--out"]);
        const int S = tilegen::kTileSize;
        for (const std::string& path : maps) {
            mapc::TiledMap map = mapc::readTiledMap(path);
            art::Canvas c = art::makeCanvas(map.width * S, map.height * S);
            art::gradient(c, 0, c.height,
                          {art::lookupColour(palette, "sky_top", ""), art::lookupColour(palette, "sky_mid", ""),
                           art::lookupColour(palette, "sky_light", "")},
                          true);
            // Layers are drawn in their stored order, so a later one covers an earlier one.
            for (const auto& layer : map.layers)
                for (int col = 0; col < map.width; ++col)
                    for (int row = 0; row < map.height; ++row) {
                        // Cells are stored column by column: in a map 10 rows high, column 2, row
                        // 3 is cell 23.
                        int n = layer.cells[static_cast<std::size_t>(col * map.height + row)];
                        auto it = pictures.find(n);
                        // A cell of 0 or less, or a number without a picture, leaves what is
                        // already drawn there.
                        if (n <= 0 || it == pictures.end()) continue;
                        art::drawOver(c, art::crop(it->second, 0, 0, S, S), col * S, row * S);
                    }
            const art::Colour mark = art::lookupColour(palette, "red_mid", "");
            const art::Colour line = art::lookupColour(palette, "white", "");
            for (const auto& cr : map.creatures) {
                int x0 = cr.startColumn * S + S / 2, y0 = cr.startRow * S + S / 2;
                int x1 = cr.endColumn * S + S / 2, y1 = cr.endRow * S + S / 2;
                // The ends may come in either order, hence min and max. On a level or upright path
                // one range holds a single value, which gives a line one pixel thick.
                for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) art::setPixel(c, x, y, line);
                // The marks come after the line so that they cover its ends. Odd sizes let them
                // centre on a pixel: 9 wide reaches from x0 - 4 to x0 + 4.
                art::fillRect(c, x0 - 4, y0 - 4, 9, 9, mark);
                art::fillRect(c, x1 - 2, y1 - 2, 5, 5, line);
            }
            // Long maps are cut into bands of 67 columns stacked top to bottom, so a level fits a page.
            const int band = 67 * S;
            // Rounds up, so a map of 150 columns gives 3 bands of 67, 67 and 16 columns. Each band
            // has 8 spare pixels below it to set it apart from the next.
            const int bands = (c.width + band - 1) / band;
            art::Canvas page = art::makeCanvas(std::min(c.width, band), bands * (c.height + 8));
            for (int b = 0; b < bands; ++b)
                art::drawOver(page, art::crop(c, b * band, 0, std::min(band, c.width - b * band), c.height), 0,
                              b * (c.height + 8));
            art::writePngFile((std::filesystem::path(opt["--out"]) / (map.id + ".png")).string(),
                              art::scaleNearest(page, page.width * 2, page.height * 2));
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "quarnvale-mappreview: " << e.what() << "\n";
        return 1;
    }
}
