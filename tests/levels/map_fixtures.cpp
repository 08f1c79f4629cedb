/*
 * Passes drawing calls on to a headless platform while noting them down, and builds small map
 * archives for the map tests. The recorder stores each call before handing it to the base class,
 * so pictures are still drawn and collisions still answered. On the archive side, tile records and
 * maps are gathered in an ArchiveSpec, turned into named byte entries and written out as one pack.
 * A picture that cannot be encoded or a pack that cannot be created or closed throws, so no test
 * runs on a half-made archive.
 */
#include "map_fixtures.h"

#include <algorithm>
#include <stdexcept>

#include "assets/pack_builder.h"
#include "platform/encoders/png_encoder.h"

namespace qvtest {

RecordingPlatform::RecordingPlatform() { initSprites(); }

void RecordingPlatform::drawSprite(int id, std::int64_t x, std::int64_t y) {
    draws.push_back({id, x, y, false});
    HeadlessPlatform::drawSprite(id, x, y);
}

void RecordingPlatform::drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) {
    // Opaque and blended draws share one list, which keeps their order relative to each other; the
    // intensity is not recorded.
    draws.push_back({id, x, y, true});
    HeadlessPlatform::drawSpriteBlended(id, x, y, intensity);
}

void RecordingPlatform::clipSprite(int id, qv::Rect source) {
    clips[id].push_back(source);
    HeadlessPlatform::clipSprite(id, source);
}

bool RecordingPlatform::spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb,
                                       std::int64_t yb) {
    collides.push_back({a, xa, ya, b, xb, yb});
    return HeadlessPlatform::spritesCollide(a, xa, ya, b, xb, yb);
}

std::vector<std::uint8_t> tilePng(int w, int h, std::uint32_t rgba, bool leftHalf) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (leftHalf && x >= w / 2) continue;
            std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            // Red is taken from the top byte and alpha from the lowest: 0x11223344 is stored as 11
            // 22 33 44.
            pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
            pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
            pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
            pixels[i + 3] = static_cast<std::uint8_t>(rgba);
        }
    std::vector<std::uint8_t> png;
    if (!qv::encodePng(pixels.data(), w, h, png)) throw std::runtime_error("PNG fixture failed");
    return png;
}

qv::MapTileEntry tileEntry(const std::string& name, bool solid, bool blended, int frames, int delay) {
    qv::MapTileEntry t;
    t.name = name;
    t.group = "test";
    t.solid = solid ? 1 : 0;
    t.blended = blended ? 1 : 0;
    t.frameCount = static_cast<std::int8_t>(frames);
    t.frameDelay = delay;
    return t;
}

qv::MapEntry emptyMap(int w, int h, int layers, const std::string& name) {
    qv::MapEntry m;
    m.name = name;
    m.width = w;
    m.height = h;
    m.widthPixels = w * 24;
    m.heightPixels = h * 24;
    m.layerCount = layers;
    m.tileWidth = 24;
    m.tileHeight = 24;
    for (int j = 0; j < layers; ++j) {
        qv::MapLayerEntry l;
        l.name = "Layer " + std::to_string(j);
        l.cells.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        m.layers.push_back(l);
    }
    return m;
}

void setCell(qv::MapEntry& map, int layer, int column, int row, std::int16_t value) {
    // Cells run column by column: in a map 17 high, column 1, row 0 is index 1 * 17 + 0 = 17. Keep
    // row below height, or the index names a cell of the next column.
    map.layers.at(static_cast<std::size_t>(layer)).cells.at(static_cast<std::size_t>(column * map.height + row)) = value;
}

void writeEntries(const std::string& path, const std::map<std::string, std::vector<std::uint8_t>>& entries) {
    qv::pack::Builder* b = qv::pack::create(path, 1);
    if (!b) throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries) qv::pack::addEntry(b, bytes.data(), bytes.size(), name);
    if (!qv::pack::close(b)) throw std::runtime_error("cannot write " + path);
}

void writeMapArchive(const std::string& path, const ArchiveSpec& spec) {
    std::map<std::string, std::vector<std::uint8_t>> entries;
    qv::MapIndex index;
    index.project.tileWidth = 24;
    index.project.tileHeight = 24;
    for (const auto& [id, map] : spec.maps) {
        index.mapIds.push_back(id);
        entries[qv::mapfile::kMapPrefix + id] = qv::writeMapEntry(map);
    }
    for (const qv::MapTileEntry& t : spec.tiles) {
        index.tiles.push_back(t);
        // A missing picture leaves out only the archive entry; the tile stays in the index. With
        // frameCount 0, max still gives one 24-pixel frame, while 4 frames make a 96 x 24 strip.
        if (std::find(spec.missingPictures.begin(), spec.missingPictures.end(), t.name) == spec.missingPictures.end())
            entries[qv::mapfile::kTilePrefix + t.name] = tilePng(24 * std::max<int>(1, t.frameCount), 24);
    }
    entries[qv::mapfile::kIndexEntry] = qv::writeMapIndex(index);
    // Extras go in last, so one named like a built entry, the index included, replaces it.
    for (const auto& [name, bytes] : spec.extra) entries[name] = bytes;
    writeEntries(path, entries);
}

}  // namespace qvtest
