#include "levels/map_renderer.h"

#include <cmath>
#include <cstdint>

#include "levels/map_store.h"
#include "platform/platform.h"

namespace qv {

std::int64_t roundHalfEven(double value) {
    // Positions far outside any screen (or not numbers at all) are pinned rather than overflowing.
    if (!(value == value)) return 0;
    if (value >= 9.0e18) return INT64_MAX;
    if (value <= -9.0e18) return INT64_MIN;
    double r = std::round(value);
    // std::round takes halves away from zero; step back where that left an odd number.
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(r, 2.0) != 0.0) r -= std::copysign(1.0, value);
    return static_cast<std::int64_t>(r);
}

void setTileDrawSize(MapRenderer& renderer, MapStore& store, Platform& platform, double size,
                     std::int64_t screenWidth, std::int64_t screenHeight) {
    renderer.tileDrawSize = size;
    int side = static_cast<int>(roundHalfEven(size));
    for (auto& entry : store.tiles)
        if (entry.second.sprite != kNoSprite) platform.zoomSprite(entry.second.sprite, side, side);
    renderer.windowLeft = roundHalfEven(-size);
    renderer.windowTop = roundHalfEven(-size);
    renderer.windowRight = roundHalfEven(static_cast<double>(screenWidth) + size);
    renderer.windowBottom = roundHalfEven(static_cast<double>(screenHeight) + size);
    renderer.screenWidth = screenWidth;
    renderer.screenHeight = screenHeight;
}

void setMapOffsetX(MapRenderer& renderer, std::int64_t x) { renderer.mapOffsetX = x; }
void setMapOffsetY(MapRenderer& renderer, std::int64_t y) { renderer.mapOffsetY = y; }

void setCollision(MapRenderer& renderer, int off) {
    renderer.collisionOn = off != 1;
    if (off == 1) renderer.collisionList.clear();
}

void setCollisionWindowEdge(MapRenderer& renderer, int edge, std::int64_t value) {
    switch (edge) {
        case 0: renderer.windowTop = value; break;
        case 1: renderer.windowBottom = value; break;
        case 2: renderer.windowLeft = value; break;
        case 3: renderer.windowRight = value; break;
        default: break;
    }
}

namespace {

void stepAnimation(MapStore& store, Platform& platform, const MapRecord& map, double size) {
    int side = static_cast<int>(roundHalfEven(size));
    // The strips are cut with the size of the map being drawn. A map whose entry was missing has
    // no size: the project's tile size stands in, so the tiles are not clipped away to nothing.
    std::int64_t w = map.tileWidth > 0 ? map.tileWidth : store.project.tileWidth;
    std::int64_t h = map.tileHeight > 0 ? map.tileHeight : store.project.tileHeight;
    for (auto& entry : store.tiles) {
        TileRecord& tile = entry.second;
        if (tile.delayCounter != tile.frameDelay) {
            tile.delayCounter += 1;
            continue;
        }
        tile.delayCounter = 0;
        if (tile.frameCount <= 0) continue;
        tile.currentFrame = static_cast<std::int8_t>(tile.currentFrame < tile.frameCount ? tile.currentFrame + 1 : 1);
        if (tile.sprite == kNoSprite || w <= 0 || h <= 0 || w > 4096 || h > 4096) continue;
        // Clipping drops the zoom, so it is set again.
        const int fw = static_cast<int>(w), fh = static_cast<int>(h);
        platform.clipSprite(tile.sprite, Rect{fw * (tile.currentFrame - 1), 0, fw, fh});
        platform.zoomSprite(tile.sprite, side, side);
    }
}

}  // namespace

int drawMap(MapRenderer& renderer, MapStore& store, Platform& platform, const std::string& mapId) {
    if (mapId.empty()) return -1;
    const MapRecord* map = findMap(store, mapId);
    if (!map) return -1;
    if (renderer.collisionOn) renderer.collisionList.clear();
    const double size = renderer.tileDrawSize;
    const double ox = static_cast<double>(renderer.mapOffsetX);
    const double oy = static_cast<double>(renderer.mapOffsetY);
    // A cell is drawn at round(size) pixels square. One that lies wholly off the screen shows
    // nothing, so it is not drawn; it still counts for the collision list when it lies inside the
    // collision window, which may reach past the screen.
    const std::int64_t side = roundHalfEven(size);
    const bool cull = renderer.screenWidth > 0 && renderer.screenHeight > 0;
    auto onScreen = [side](std::int64_t at, std::int64_t length) { return at < length && at + side > 0; };
    const bool collide = renderer.collisionOn;
    for (std::int64_t i = 0; i < map->width; ++i) {
        const std::int64_t x = roundHalfEven(ox + size * static_cast<double>(i));
        const bool columnShown = !cull || onScreen(x, renderer.screenWidth);
        const bool columnInWindow = collide && renderer.windowLeft < x && x < renderer.windowRight;
        if (!columnShown && !columnInWindow) continue;
        for (std::int64_t j = 0; j < map->height; ++j) {
            const std::int64_t y = roundHalfEven(oy + size * static_cast<double>(j));
            const bool shown = columnShown && (!cull || onScreen(y, renderer.screenHeight));
            const bool inWindow = columnInWindow && renderer.windowTop < y && y < renderer.windowBottom;
            if (!shown && !inWindow) continue;
            const std::size_t cell = static_cast<std::size_t>(i * kMapRows + j);
            for (std::int64_t k = 0; k < map->layerCount; ++k) {
                std::int16_t number = map->layers[static_cast<std::size_t>(k)].cells[cell];
                if (number <= 0) continue;
                const TileRecord* tile = tileForCell(store, number);
                if (!tile || tile->sprite == kNoSprite) continue;
                if (shown) {
                    if (tile->blended)
                        platform.drawSpriteBlended(tile->sprite, x, y, 255);
                    else
                        platform.drawSprite(tile->sprite, x, y);
                }
                if (inWindow && tile->solid) renderer.collisionList.push_back(CollisionEntry{tile->sprite, x, y});
            }
        }
    }
    stepAnimation(store, platform, *map, size);
    return 0;
}

bool hitTest(const MapRenderer& renderer, Platform& platform, int sprite, std::int64_t x, std::int64_t y) {
    if (!renderer.collisionOn) return false;
    for (const CollisionEntry& e : renderer.collisionList)
        if (platform.spritesCollide(sprite, x, y, e.sprite, e.x, e.y)) return true;
    return false;
}

std::int64_t columnAt(const MapRenderer& renderer, std::int64_t x) {
    if (renderer.tileDrawSize == 0.0) return 0;
    return roundHalfEven(static_cast<double>(x - renderer.mapOffsetX) / renderer.tileDrawSize);
}

std::int64_t rowAt(const MapRenderer& renderer, std::int64_t y) {
    if (renderer.tileDrawSize == 0.0) return 0;
    return roundHalfEven(static_cast<double>(y - renderer.mapOffsetY) / renderer.tileDrawSize);
}

}  // namespace qv
