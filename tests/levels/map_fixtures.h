// Shared by the map tests: a headless platform that also records what the map code asks of it,
// tile pictures, and small archives written into a temporary folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "levels/map_format.h"
#include "platform/headless_platform.h"

namespace qvtest {

struct DrawCall {
    int sprite;
    std::int64_t x, y;
    bool blended;
    bool operator==(const DrawCall&) const = default;
};

struct CollideCall {
    int a;
    std::int64_t xa, ya;
    int b;
    std::int64_t xb, yb;
};

class RecordingPlatform : public qv::HeadlessPlatform {
public:
    RecordingPlatform();
    void drawSprite(int id, std::int64_t x, std::int64_t y) override;
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) override;
    void clipSprite(int id, qv::Rect source) override;
    bool spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) override;

    std::vector<DrawCall> draws;
    std::map<int, std::vector<qv::Rect>> clips;  // by sprite
    std::vector<CollideCall> collides;
};

// A w x h picture, every pixel opaque in colour, or the left half only when leftHalf is set.
std::vector<std::uint8_t> tilePng(int w, int h, std::uint32_t rgba = 0xff336699u, bool leftHalf = false);

// One tile record with the given name and flags.
qv::MapTileEntry tileEntry(const std::string& name, bool solid = false, bool blended = false, int frames = 0,
                           int delay = 0);

// A map entry of w x h tiles with `layers` layers, every cell 0.
qv::MapEntry emptyMap(int w, int h, int layers, const std::string& name = "Map");
void setCell(qv::MapEntry& map, int layer, int column, int row, std::int16_t value);

// Writes an archive of these entries (name -> bytes) at path.
void writeEntries(const std::string& path, const std::map<std::string, std::vector<std::uint8_t>>& entries);

// An archive with an index of the given maps and tiles; each tile gets a 24 x 24 picture unless it
// is named in missingPictures (frames > 1: 24 * frames wide).
struct ArchiveSpec {
    std::vector<std::pair<std::string, qv::MapEntry>> maps;
    std::vector<qv::MapTileEntry> tiles;
    std::vector<std::string> missingPictures;
    std::map<std::string, std::vector<std::uint8_t>> extra;  // entries replacing or added to the built ones
};
void writeMapArchive(const std::string& path, const ArchiveSpec& spec);

}  // namespace qvtest
