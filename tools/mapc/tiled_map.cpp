/*
 * Turns Tiled XML into map and tileset values, refusing with a MapcError what breaks the rules
 * checked here. parseTiledMap drives the work: it settles the map's size and its one tileset
 * first, because the layer and creature readers check against them, then walks the root's children
 * in document order. Layer cells first hold gids and are rewritten in place as tile numbers once
 * the tileset confirms them. creatureListTexts goes the other way and flattens the creatures into
 * the two texts that a map entry stores.
 */
#include "tiled_map.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "xml_reader.h"

namespace qv::mapc {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFlipBits = 0xF0000000u;  // Tiled's flip and rotation flags

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapcError(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rethrows an XML error as a MapcError with the path in front, so callers have one exception type
// to handle and the message names the file.
std::unique_ptr<XmlElement> parseFile(const std::string& text, const std::string& path) {
    try {
        return parseXml(text);
    } catch (const XmlError& e) {
        throw MapcError(path + ": " + e.what());
    }
}

bool parseInt(const std::string& text, long long& out) {
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    if (a == b) return false;
    auto [ptr, ec] = std::from_chars(text.data() + a, text.data() + b, out);
    return ec == std::errc() && ptr == text.data() + b;
}

// The fallback covers a missing attribute alone; one that is present but malformed throws even
// when it is not required. The bound of one billion either way keeps the cast to int exact, where
// 3000000000 would fit long long but not int.
int intAttribute(const XmlElement& el, const char* key, const std::string& where, bool required = true,
                 int fallback = 0) {
    if (!el.hasAttribute(key)) {
        if (!required) return fallback;
        throw MapcError(where + ": <" + el.name + "> has no " + key);
    }
    long long v = 0;
    if (!parseInt(el.attribute(key), v) || v < -1000000000LL || v > 1000000000LL)
        throw MapcError(where + ": <" + el.name + "> " + key + " \"" + el.attribute(key) + "\" is not a whole number");
    return static_cast<int>(v);
}

// A missing attribute reads as 0, but one that is present and empty is refused. The end pointer
// must reach the terminator, so 12px fails, and isfinite turns away inf and nan, which strtod
// accepts.
double numberAttribute(const XmlElement& el, const char* key, const std::string& where) {
    std::string v = el.attribute(key, "0");
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(d))
        throw MapcError(where + ": " + key + " \"" + v + "\" is not a number");
    return d;
}

// The <properties> of an element as name -> value.
std::map<std::string, std::string> propertiesOf(const XmlElement& el) {
    // A property without a value attribute has its value as element text, which is how Tiled
    // stores strings of several lines. If a name is repeated, the last one wins.
    std::map<std::string, std::string> out;
    if (const XmlElement* props = el.child("properties"))
        for (const XmlElement* p : props->childrenNamed("property"))
            out[p->attribute("name")] = p->hasAttribute("value") ? p->attribute("value") : p->text;
    return out;
}

// A missing property means false. The spelling must match exactly, so True or yes throws instead
// of quietly counting as false.
bool boolProperty(const std::map<std::string, std::string>& props, const std::string& key, const std::string& where) {
    auto it = props.find(key);
    if (it == props.end()) return false;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    throw MapcError(where + ": property " + key + " \"" + it->second + "\" is not true or false");
}

// A missing property gives 0 without being held against low and high; the bounds apply to a value
// that is present.
int intProperty(const std::map<std::string, std::string>& props, const std::string& key, const std::string& where,
                long long low, long long high) {
    auto it = props.find(key);
    if (it == props.end()) return 0;
    long long v = 0;
    if (!parseInt(it->second, v) || v < low || v > high)
        throw MapcError(where + ": property " + key + " \"" + it->second + "\" must be a whole number from " +
                        std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(v);
}

// Shared by external and embedded tilesets. file goes into messages, while key is what compileMaps
// compares to decide whether two maps use the same tileset.
TiledTileset tilesetFrom(const XmlElement& ts, const std::string& file, const std::string& key) {
    TiledTileset out;
    out.file = file;
    out.key = key;
    out.name = ts.attribute("name");
    out.tileWidth = intAttribute(ts, "tilewidth", file);
    out.tileHeight = intAttribute(ts, "tileheight", file);
    if (out.tileWidth <= 0 || out.tileHeight <= 0) throw MapcError(file + ": the tile size must be positive");
    for (const XmlElement* t : ts.childrenNamed("tile")) {
        int id = intAttribute(*t, "id", file);
        std::string where = file + ": tile " + std::to_string(id);
        // The number is the id plus one and must fit a 16-bit cell, so 32766 is the last id: it
        // becomes 32767.
        if (id < 0 || id >= 32767) throw MapcError(where + ": the id must be from 0 to 32766");
        auto props = propertiesOf(*t);
        TiledTile tile;
        tile.number = id + 1;
        tile.group = props.count("group") ? props["group"] : "";
        tile.text = props.count("text") ? props["text"] : "";
        tile.solid = boolProperty(props, "solid", where);
        tile.blended = boolProperty(props, "blended", where);
        // The upper bound of 127 is what lets compileMaps store the count in a signed byte.
        tile.frames = intProperty(props, "frames", where, 0, 127);
        tile.delay = intProperty(props, "delay", where, 0, 1000000);
        // emplace leaves an existing tile alone and reports false, which is how a repeated id is
        // caught.
        if (!out.tiles.emplace(tile.number, tile).second) throw MapcError(where + ": listed twice");
    }
    return out;
}

// Drops spaces, underscores and hyphens and lowers ASCII capitals first, so Small Bug and
// small_bug both become smallbug and give 1. The digits 1 to 5 work as well. The result 0 means
// unknown, and readCreature refuses it. The order of the names must match creatureKindName.
int creatureKindOf(const std::string& text) {
    static const char* names[] = {"smallbug", "bat", "bigbug", "redbug", "fish"};
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '_' && c != '-') t += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (int k = 0; k < 5; ++k)
        if (t == names[k]) return k + 1;
    long long v = 0;
    if (parseInt(t, v) && v >= 1 && v <= 5) return static_cast<int>(v);
    return 0;
}

// Takes the exact lower-case word or a number from 0 to 4. Failure is -1 and not 0, because 0 is a
// valid direction, standing.
int directionOf(const std::string& text) {
    static const char* names[] = {"left", "right", "up", "down"};
    for (int k = 0; k < 4; ++k)
        if (text == names[k]) return k + 1;
    long long v = 0;
    if (parseInt(text, v) && v >= 0 && v <= 4) return static_cast<int>(v);
    return -1;
}

// A place far outside the map (1e80 pixels) is held to the int range rather than cast out of it.
int cellOf(double pixels, int tileSize) {
    // floor, not a plain cast: with 40-pixel tiles, x = -1 gives -0.025 and so cell -1, which
    // readCreature refuses, where truncation would place it in column 0. The limits returned below
    // also lie outside the map and are refused the same way.
    const double cell = std::floor(pixels / tileSize);
    if (!(cell > -2147483648.0)) return std::numeric_limits<int>::min();  // NaN too
    if (cell > 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(cell);
}

// Needs the map's cell size and tile size to be set already. A point yields equal start and end
// cells; a two-point line yields the two turning points of a straight path.
TiledCreature readCreature(const XmlElement& obj, const TiledMap& map, const std::string& layerWhere) {
    std::string label = obj.attribute("name").empty() ? obj.attribute("id") : obj.attribute("name");
    std::string where = layerWhere + ", object " + label;
    auto props = propertiesOf(obj);
    // The kind property wins, then the type attribute, then class; Tiled has used both attribute
    // names for an object's class.
    std::string kindText = props.count("kind")       ? props["kind"]
                           : obj.hasAttribute("type") ? obj.attribute("type")
                                                      : obj.attribute("class");
    TiledCreature c;
    c.kind = creatureKindOf(kindText);
    if (c.kind == 0)
        throw MapcError(where + ": unknown creature kind \"" + kindText +
                        "\" (smallbug, bat, bigbug, redbug or fish)");
    double x = numberAttribute(obj, "x", where), y = numberAttribute(obj, "y", where);
    // Without a polyline both ends stay at the object's own position.
    double ex = x, ey = y;
    if (const XmlElement* line = obj.child("polyline")) {
        std::vector<std::pair<double, double>> points;
        std::istringstream in(line->attribute("points"));
        std::string pair;
        while (in >> pair) {
            std::size_t comma = pair.find(',');
            char* end = nullptr;
            double px = std::strtod(pair.c_str(), &end);
            double py = comma == std::string::npos ? NAN : std::strtod(pair.c_str() + comma + 1, nullptr);
            if (comma == std::string::npos || !std::isfinite(px) || !std::isfinite(py))
                throw MapcError(where + ": broken polyline point \"" + pair + "\"");
            points.emplace_back(px, py);
        }
        if (points.size() != 2) throw MapcError(where + ": a creature's path is a line of exactly two points");
        // Polyline points are offsets from the object's position: an object at (100, 50) with
        // points 0,0 and 80,0 ends at (180, 50). The end must be worked out before x and y move to
        // the first point, or that point's offset would be added to it as well.
        ex = x + points[1].first;
        ey = y + points[1].second;
        x += points[0].first;
        y += points[0].second;
    } else if (obj.child("polygon") || obj.child("ellipse") || obj.child("text")) {
        throw MapcError(where + ": a creature is a point or a two-point line");
    }
    int c1 = cellOf(x, map.tileWidth), r1 = cellOf(y, map.tileHeight);
    int c2 = cellOf(ex, map.tileWidth), r2 = cellOf(ey, map.tileHeight);
    // The far edge is outside: on a map of 199 columns with 40-pixel tiles, x = 7960 gives column
    // 199, one past the last. As the path must also be straight, checking its two ends covers the
    // cells between them.
    for (auto [col, row] : {std::pair{c1, r1}, std::pair{c2, r2}})
        if (col < 0 || col >= map.width || row < 0 || row >= map.height)
            throw MapcError(where + ": path leaves the map at cell (" + std::to_string(col) + ", " +
                            std::to_string(row) + ")");
    if (c1 != c2 && r1 != r2) throw MapcError(where + ": the path must be level or upright, not slanted");
    // The first turning point is the left (or upper) end.
    if (c2 < c1 || r2 < r1) {
        // At most one axis differs after the slant check, so swapping both pairs just reverses the
        // path: (9, 4) to (3, 4) becomes (3, 4) to (9, 4).
        std::swap(c1, c2);
        std::swap(r1, r2);
    }
    c.startColumn = c1;
    c.startRow = r1;
    c.endColumn = c2;
    c.endRow = r2;
    if (props.count("direction")) {
        c.direction = directionOf(props["direction"]);
        if (c.direction < 0)
            throw MapcError(where + ": direction \"" + props["direction"] + "\" is not left, right, up or down");
    } else {
        // Without a direction the creature heads from the start towards the end: right on a level
        // path, down on an upright one, standing on a single cell. A line drawn from right to left
        // also gets 2, since the ends are already in order.
        c.direction = c1 != c2 ? 2 : r1 != r2 ? 4 : 0;
    }
    // An explicit direction must run along the path, so up on a path from (3, 4) to (9, 4) is
    // refused. Standing fits either kind of path, and a single cell accepts all five directions.
    bool across = c.direction == 1 || c.direction == 2, upright = c.direction == 3 || c.direction == 4;
    if ((across && r1 != r2) || (upright && c1 != c2))
        throw MapcError(where + ": direction " + props["direction"] + " does not follow the path");
    return c;
}

TiledLayer readLayer(const XmlElement& el, const TiledMap& map, const std::string& file) {
    TiledLayer layer;
    layer.name = el.attribute("name");
    std::string where = file + ": layer \"" + layer.name + "\"";
    // A layer without its own width or height takes the map's, so a size that is stated and
    // different is what fails.
    if (intAttribute(el, "width", where, false, map.width) != map.width ||
        intAttribute(el, "height", where, false, map.height) != map.height)
        throw MapcError(where + ": the layer must be as large as the map");
    const XmlElement* data = el.child("data");
    if (!data) throw MapcError(where + ": no <data>");
    if (data->attribute("encoding") != "csv")
        throw MapcError(where + ": the layer format must be CSV (Map > Map Properties > Tile Layer Format)");
    if (data->child("chunk")) throw MapcError(where + ": chunks belong to infinite maps");
    // Kept at 32 bits because the flag bits sit at the top of a gid; the values are narrowed once
    // those bits and the range have been checked.
    std::vector<std::uint32_t> gids;
    std::stringstream in(data->text);
    std::string item;
    // Splitting at commas leaves the line break between rows at the front of the next item, where
    // parseInt trims it. Two commas in a row give an empty item, which is refused.
    while (std::getline(in, item, ',')) {
        long long v = 0;
        if (!parseInt(item, v) || v < 0 || v > 0xFFFFFFFFLL)
            throw MapcError(where + ": cell " + std::to_string(gids.size()) + " \"" + item + "\" is not a tile");
        gids.push_back(static_cast<std::uint32_t>(v));
    }
    std::size_t expected = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    // A cell's place comes from its index alone, so one value too few or too many would shift
    // cells or leave the grid; the count must match exactly.
    if (gids.size() != expected)
        throw MapcError(where + ": " + std::to_string(gids.size()) + " cells where the map has " +
                        std::to_string(expected));
    layer.cells.assign(expected, 0);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        // The CSV runs row by row, while the cells are stored column by column. On a map 3 wide
        // and 2 high, index 4 is column 1, row 1, and goes to 1 * 2 + 1 = 3.
        int column = static_cast<int>(i % static_cast<std::size_t>(map.width));
        int row = static_cast<int>(i / static_cast<std::size_t>(map.width));
        std::uint32_t gid = gids[i];
        if (gid == 0) continue;
        std::string cell = where + ", cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        // Comes before the range check so that a flipped tile gets its own message: 0x80000005
        // would otherwise be reported as unknown gid 2147483653.
        if (gid & kFlipBits) throw MapcError(cell + ": flipped or rotated tiles are not supported");
        if (gid > 32767) throw MapcError(cell + ": unknown tile (gid " + std::to_string(gid) + ")");
        // Still the gid here; the caller turns it into a tile number.
        layer.cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(map.height) +
                    static_cast<std::size_t>(row)] = static_cast<std::int16_t>(gid);
    }
    return layer;
}

}  // namespace

// The reverse of creatureKindOf for 1 to 5. Other numbers give none instead of throwing, so
// dumpMap can still print an entry with an odd kind.
const char* creatureKindName(int kind) {
    switch (kind) {
        case 1: return "smallbug";
        case 2: return "bat";
        case 3: return "bigbug";
        case 4: return "redbug";
        case 5: return "fish";
        default: return "none";
    }
}

TiledTileset readTileset(const std::string& path) {
    std::string text = readFile(path);
    auto root = parseFile(text, path);
    if (root->name != "tileset") throw MapcError(path + ": not a Tiled tileset");
    std::error_code ec;
    // Resolves links and dot-dot parts, so maps that reach one tileset by different relative paths
    // get equal keys. If that fails, the path as given serves as the key.
    fs::path canonical = fs::weakly_canonical(path, ec);
    return tilesetFrom(*root, path, ec ? path : canonical.string());
}

TiledMap readTiledMap(const std::string& path) { return parseTiledMap(readFile(path), path); }

// The path matters even though the text is passed in: its stem becomes the map id, and its folder
// is where the tileset and picture sources are looked up.
TiledMap parseTiledMap(const std::string& text, const std::string& path) {
    auto root = parseFile(text, path);
    TiledMap map;
    map.file = path;
    map.id = fs::path(path).stem().string();
    if (root->name != "map") throw MapcError(path + ": not a Tiled map");
    if (root->attribute("orientation") != "orthogonal") throw MapcError(path + ": the map must be orthogonal");
    if (root->attribute("infinite", "0") != "0") throw MapcError(path + ": the map must not be infinite");
    map.width = intAttribute(*root, "width", path);
    map.height = intAttribute(*root, "height", path);
    map.tileWidth = intAttribute(*root, "tilewidth", path);
    map.tileHeight = intAttribute(*root, "tileheight", path);
    if (map.width <= 0 || map.height <= 0) throw MapcError(path + ": the map has no cells");
    if (map.width > kMaxColumns || map.height > kMaxRows)
        throw MapcError(path + ": the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                        " tiles; the game takes at most " + std::to_string(kMaxColumns) + " x " +
                        std::to_string(kMaxRows));
    auto props = propertiesOf(*root);
    map.name = props.count("name") ? props["name"] : map.id;
    map.tag = props.count("tag") ? props["tag"] : "";

    auto tilesets = root->childrenNamed("tileset");
    if (tilesets.size() != 1) throw MapcError(path + ": the map must use exactly one tileset");
    const XmlElement& ts = *tilesets[0];
    int firstGid = intAttribute(ts, "firstgid", path);
    if (firstGid < 1) throw MapcError(path + ": firstgid must be at least 1");
    if (ts.hasAttribute("source")) {
        // A relative source is taken from the map's folder, not the working directory; with an
        // absolute one, the path operator drops the folder.
        fs::path source = fs::path(path).parent_path() / ts.attribute("source");
        map.tileset = readTileset(source.string());
    } else {
        map.tileset = tilesetFrom(ts, path, path);
    }
    // Must stay ahead of the loop below. tilesetFrom has made sure that the tileset's size is
    // positive, so equality proves it for the map too, and cellOf divides by it.
    if (map.tileset.tileWidth != map.tileWidth || map.tileset.tileHeight != map.tileHeight)
        throw MapcError(path + ": the map's tile size differs from its tileset's");

    // Document order decides the layer indexes, and checkLevelRules looks for the items in the
    // second tile layer. Creatures from several object layers end up in one list, in the same
    // order.
    for (const auto& child : root->children) {
        const XmlElement& el = *child;
        if (el.name == "layer") {
            if (static_cast<int>(map.layers.size()) == kMaxLayers)
                throw MapcError(path + ": layer \"" + el.attribute("name") + "\": the game takes at most " +
                                std::to_string(kMaxLayers) + " tile layers");
            TiledLayer layer = readLayer(el, map, path);
            // gid -> tile number, checked against the tileset.
            for (std::size_t i = 0; i < layer.cells.size(); ++i) {
                int gid = layer.cells[i];
                if (gid == 0) continue;
                // Undoes the index made in readLayer: with height 2, index 3 is column 1, row 1
                // again.
                int column = static_cast<int>(i / static_cast<std::size_t>(map.height));
                int row = static_cast<int>(i % static_cast<std::size_t>(map.height));
                // With firstgid 101, gid 128 becomes tile 28, the same number that gid 28 gives
                // with firstgid 1. A gid below firstgid comes out under 1 and is refused, as is a
                // tile without its own element in the tileset.
                int number = gid - firstGid + 1;
                if (number < 1 || !map.tileset.tiles.count(number))
                    throw MapcError(path + ": layer \"" + layer.name + "\", cell (" + std::to_string(column) + ", " +
                                    std::to_string(row) + "): unknown tile (gid " + std::to_string(gid) + ")");
                // Fits 16 bits because firstgid is at least 1, so the number cannot exceed the
                // gid, which readLayer has limited to 32767.
                layer.cells[i] = static_cast<std::int16_t>(number);
            }
            map.layers.push_back(std::move(layer));
        } else if (el.name == "objectgroup") {
            std::string where = path + ": object layer \"" + el.attribute("name") + "\"";
            for (const XmlElement* obj : el.childrenNamed("object")) map.creatures.push_back(readCreature(*obj, map, where));
        } else if (el.name == "imagelayer") {
            const XmlElement* image = el.child("image");
            if (!image || image->attribute("source").empty())
                throw MapcError(path + ": image layer \"" + el.attribute("name") + "\" has no picture");
            map.images.push_back(TiledImage{el.attribute("name"),
                                            (fs::path(path).parent_path() / image->attribute("source")).string()});
        } else if (el.name == "group") {
            // The loop looks at direct children of the root, so layers inside a group would be
            // lost without a word if this did not throw.
            throw MapcError(path + ": layer group \"" + el.attribute("name") + "\": groups are not supported");
        }
    }
    if (map.layers.empty()) throw MapcError(path + ": the map has no tile layer");
    return map;
}

void creatureListTexts(const std::vector<TiledCreature>& creatures, const std::string& file, std::string& first,
                       std::string& second) {
    std::vector<std::string> fields;
    // The order of these six values is the stored format; dumpMap picks them out by position, so a
    // change here must be made there too.
    for (const TiledCreature& c : creatures)
        for (int v : {c.kind, c.direction, c.startColumn, c.startRow, c.endColumn, c.endRow})
            fields.push_back(std::to_string(v));
    first.clear();
    second.clear();
    std::size_t i = 0;
    // Once a field does not fit, that one and those after it go to the second text, even if a
    // shorter one would still fit the first. This keeps the order, though the split may fall
    // inside one creature's six numbers.
    for (; i < fields.size(); ++i) {
        // The length the text would have with the field and its comma: at 510 characters, adding
        // 12 would make 510 + 1 + 2 = 513, so it moves on. The comma at the split is in neither
        // text, and a reader has to put it back when joining them.
        std::size_t grown = first.size() + (first.empty() ? 0 : 1) + fields[i].size();
        if (grown > 512) break;
        if (!first.empty()) first += ',';
        first += fields[i];
    }
    for (; i < fields.size(); ++i) {
        if (!second.empty()) second += ',';
        second += fields[i];
    }
    // Only the second text needs this test, since the loop above keeps the first within 512.
    if (second.size() > 512)
        throw MapcError(file + ": " + std::to_string(creatures.size()) +
                        " creatures do not fit the map's creature list (1,024 characters)");
}

}  // namespace qv::mapc
