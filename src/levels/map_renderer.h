// The map renderer: draws one map of the store a frame, steps the animated tiles, and while
// collision is on remembers the solid tiles it drew inside the collision window, so the player's
// sprite can be tested against them pixel by pixel.
//
// Callers: start-up and the screen re-open set the tile draw size (after loadMapPack); the shell
// and the screens place the map with the offsets and draw it first thing each frame; play switches
// collision on, moves the window with the player and asks hitTest and columnAt/rowAt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class Platform;
struct MapStore;

struct CollisionEntry {
    int sprite = -1;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct MapRenderer {
    double tileDrawSize = 0.0;     // on-screen size of one cell: the layout's tile size
    std::int64_t mapOffsetX = 0;   // screen position of the map's top-left corner
    std::int64_t mapOffsetY = 0;
    bool collisionOn = false;
    std::int64_t windowLeft = 0, windowRight = 0, windowTop = 0, windowBottom = 0;
    std::vector<CollisionEntry> collisionList;  // in drawing order
    // The screen the map is drawn on, from setTileDrawSize: cells entirely outside it are not
    // drawn (0 x 0 draws every cell).
    std::int64_t screenWidth = 0, screenHeight = 0;
};

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4): how every map position is
// rounded.
std::int64_t roundHalfEven(double value);

// Stores the size, zooms every tile sprite to it and spreads the collision window one tile past
// each screen edge.
void setTileDrawSize(MapRenderer& renderer, MapStore& store, Platform& platform, double size,
                     std::int64_t screenWidth, std::int64_t screenHeight);
void setMapOffsetX(MapRenderer& renderer, std::int64_t x);
void setMapOffsetY(MapRenderer& renderer, std::int64_t y);
// off 1: collision off and the list emptied; any other value: on.
void setCollision(MapRenderer& renderer, int off);
// 0 top, 1 bottom, 2 left, 3 right; other edges are ignored.
void setCollisionWindowEdge(MapRenderer& renderer, int edge, std::int64_t value);
// Draws every cell of every layer, then steps every tile's animation. -1 (nothing drawn, nothing
// stepped) when the id is empty or names no map; 0 otherwise.
int drawMap(MapRenderer& renderer, MapStore& store, Platform& platform, const std::string& mapId);
// Whether the sprite at (x, y) touches a solid tile of the last draw; false while collision is off.
bool hitTest(const MapRenderer& renderer, Platform& platform, int sprite, std::int64_t x, std::int64_t y);
// The cell whose top-left corner is nearest to the screen position (not the one containing it).
std::int64_t columnAt(const MapRenderer& renderer, std::int64_t x);
std::int64_t rowAt(const MapRenderer& renderer, std::int64_t y);

}  // namespace qv
