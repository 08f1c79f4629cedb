/*
 * Builds a map's patrolling creatures from its text properties, then moves, animates, collides,
 * scrolls and draws them. buildCreatures turns cells into screen positions once; after that the
 * other functions work on pixels held in the records, so a scroll has to go through shiftCreatures
 * to keep sprite and turning points together. Play and menu share the same step and differ in the
 * facing table they pass to it. A kind without a picture stays in the list with kNoCreatureSprite,
 * and the drawing, collision and animation code tests for that before calling the platform.
 */
#include "gameplay/creatures.h"

#include <algorithm>
#include <charconv>

#include "levels/map_store.h"
#include "platform/platform.h"

namespace qv {

namespace {

struct KindLook {
    int startSprite;
    std::int64_t frameCount;
};

KindLook lookOf(std::int64_t kind) {
    switch (kind) {
        case SmallBug: return {creature_sprite::smallBugRight, 2};
        case Bat: return {creature_sprite::bat, 4};
        case BigBug: return {creature_sprite::bigBugRight, 2};
        case RedBug: return {creature_sprite::redBugRight, 2};
        case Fish: return {creature_sprite::fishUp, 2};
        default: return {kNoCreatureSprite, 0};
    }
}

// The comma-separated fields of the list; a field that is not a whole number reads as 0.
std::vector<std::int64_t> splitFields(const std::string& text) {
    std::vector<std::int64_t> fields;
    std::size_t start = 0;
    // The test is <= so that an empty piece after the last comma still counts as a field: "3,"
    // gives 3 and 0.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::size_t a = start, b = end;
        while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
        while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
        std::int64_t v = 0;
        auto [ptr, ec] = std::from_chars(text.data() + a, text.data() + b, v);
        // Text such as 12a, an empty field or a number too large for 64 bits is stored as 0 and
        // not skipped, because dropping it would shift all later fields into the wrong places.
        if (ec != std::errc() || ptr != text.data() + b) v = 0;
        fields.push_back(v);
        start = end + 1;
    }
    return fields;
}

// A turning point is a cell. One far beyond any map is pinned to the 32-bit range, so placing it on
// the screen (cell times tile size plus offset) cannot overflow.
std::int64_t cellField(std::int64_t v) { return std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX); }

// The whole text must be a number. Unlike the list fields it is not trimmed, so a count with a
// space around it reads as 0 and the map gets no creatures.
std::int64_t parseCount(const std::string& text) {
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() ? v : 0;
}

}  // namespace

void buildCreatures(CreatureList& list, const MapStore& store, const std::string& mapId, std::int64_t offsetX,
                    std::int64_t offsetY, std::int64_t tileSize) {
    list.clear();
    std::int64_t count = parseCount(mapPropertyText(store, mapId, 10));
    if (count <= 0) return;
    // The comma keeps the last number of the first text from running into the first number of the
    // second.
    std::vector<std::int64_t> fields = splitFields(mapPropertyText(store, mapId, 11) + "," + mapPropertyText(store, mapId, 12));
    // Fields are numbered from 1, and a number past the end of the list yields 0, so a short list
    // still gives complete records.
    auto field = [&](std::int64_t f) { return f >= 1 && f <= static_cast<std::int64_t>(fields.size()) ? fields[static_cast<std::size_t>(f - 1)] : 0; };
    // The two texts hold at most 1,024 characters, so at most a few hundred creatures can be real;
    // a damaged count beyond that only adds invisible creatures standing at cell (0, 0).
    if (count > 1024) count = 1024;
    // Half the level's scroll step, truncated twice: a tile of 64 gives 4 / 2 = 2 pixels a frame,
    // a tile of 48 gives 3 / 2 = 1. A tile below 32 would give 0 and creatures that stand still.
    const std::int64_t speed = (tileSize / 16) / 2;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 1; k <= count; ++k) {
        // Six fields describe a creature: kind, direction, start column and row, end column and
        // row. Creature 3 starts at field 13.
        std::int64_t f = 6 * (k - 1) + 1;
        CreatureRecord c;
        c.kind = field(f);
        c.direction = static_cast<std::int8_t>(field(f + 1));
        c.startColumn = cellField(field(f + 2));
        c.startRow = cellField(field(f + 3));
        c.endColumn = cellField(field(f + 4));
        c.endRow = cellField(field(f + 5));
        c.countdown = 4;
        c.speed = speed;
        c.frameX = 24;
        KindLook look = lookOf(c.kind);
        c.sprite = look.startSprite;
        c.frameCount = look.frameCount;
        // Column 5 with a tile of 64 and an offset of -100 lands at 5 * 64 - 100 = 220. left and
        // top come from the start cell, so the start must not lie right of or below the end for a
        // patrol to run between them.
        c.left = c.startColumn * tileSize + offsetX;
        c.top = c.startRow * tileSize + offsetY;
        c.right = c.endColumn * tileSize + offsetX;
        c.bottom = c.endRow * tileSize + offsetY;
        c.x = c.left;
        c.y = c.top;
        list.push_back(c);
    }
}

namespace {

// The sprites a kind shows walking left and right (or swimming up and down); kNoCreatureSprite
// where the kind keeps its sprite when it turns.
struct Facing {
    int left = kNoCreatureSprite, right = kNoCreatureSprite, up = kNoCreatureSprite, down = kNoCreatureSprite;
};

Facing playFacing(std::int64_t kind) {
    switch (kind) {
        case SmallBug: return {creature_sprite::smallBugLeft, creature_sprite::smallBugRight};
        case BigBug: return {creature_sprite::bigBugLeft, creature_sprite::bigBugRight};
        case RedBug: return {creature_sprite::redBugLeft, creature_sprite::redBugRight};
        case Fish: return {kNoCreatureSprite, kNoCreatureSprite, creature_sprite::fishUp, creature_sprite::fishDown};
        // The bat looks the same in both directions, so it keeps its sprite, as does an unknown
        // kind.
        default: return {};
    }
}

Facing menuFacing(std::int64_t kind) {
    if (kind == SmallBug) return {creature_sprite::smallBugLeft, creature_sprite::smallBugRight};
    return {};
}

void face(CreatureRecord& c, int sprite) {
    if (sprite != kNoCreatureSprite) c.sprite = sprite;
}

// A creature either moves one step or, at a turning point, turns (and does not move that frame).
void step(CreatureRecord& c, const Facing& f) {
    // The limit is tested before the move, so a creature can pass its turning point by less than
    // one step. With left 0, right 5 and speed 2, x runs 0, 2, 4, 6, then one frame is spent
    // turning.
    switch (c.direction) {
        case MovingLeft:
            if (c.left < c.x) {
                c.x -= c.speed;
            } else {
                c.direction = MovingRight;
                face(c, f.right);
            }
            break;
        case MovingRight:
            if (c.x < c.right) {
                c.x += c.speed;
            } else {
                c.direction = MovingLeft;
                face(c, f.left);
            }
            break;
        case MovingUp:
            if (c.top < c.y) {
                c.y -= c.speed;
            } else {
                c.direction = MovingDown;
                face(c, f.down);
            }
            break;
        case MovingDown:
            if (c.y < c.bottom) {
                c.y += c.speed;
            } else {
                c.direction = MovingUp;
                face(c, f.up);
            }
            break;
        default: break;
    }
}

}  // namespace

void moveCreatures(CreatureList& list) {
    for (CreatureRecord& c : list) step(c, playFacing(c.kind));
}

void moveMenuCreatures(CreatureList& list) {
    for (CreatureRecord& c : list) step(c, menuFacing(c.kind));
}

int creatureHits(const CreatureList& list, Platform& platform, int playerSprite, std::int64_t playerX,
                 std::int64_t playerY, std::int64_t minX, std::int64_t maxX) {
    int hits = 0;
    for (const CreatureRecord& c : list) {
        // Both limits are exclusive, the same range drawPlayCreatures uses, so a creature that is
        // not drawn cannot hit the player.
        if (c.sprite == kNoCreatureSprite || !(minX < c.x && c.x < maxX)) continue;
        if (platform.spritesCollide(playerSprite, playerX, playerY, c.sprite, c.x, c.y)) ++hits;
    }
    return hits;
}

void animateCreatures(CreatureList& list, Platform& platform, std::int64_t tileSize) {
    for (CreatureRecord& c : list) {
        // A countdown of 4 lets four calls pass; the fifth changes the frame and sets it back to
        // 4.
        if (c.countdown > 0) {
            c.countdown -= 1;
            continue;
        }
        // Two-frame strips alternate between 0 and 24. The bat's four frames run 24, 48, 72, 0,
        // the remainder by 96 bringing it back to the start.
        if (c.frameCount == 2) c.frameX = c.frameX == 0 ? 24 : 0;
        else if (c.frameCount == 4) c.frameX = (c.frameX + 24) % 96;
        if (c.sprite != kNoCreatureSprite) {
            // The clip belongs to the sprite number, not to the creature, so creatures showing the
            // same sprite also show the same frame.
            platform.clipSprite(c.sprite, Rect{static_cast<int>(c.frameX), 0, 24, 24});
            platform.zoomSprite(c.sprite, static_cast<int>(tileSize), static_cast<int>(tileSize));
        }
        c.countdown = 4;
    }
}

// x and both horizontal limits move by the same amount; shifting x alone would make a creature
// turn at the wrong cell. The vertical values stay, as levels scroll sideways.
void shiftCreatures(CreatureList& list, std::int64_t dx) {
    for (CreatureRecord& c : list) {
        c.x += dx;
        c.left += dx;
        c.right += dx;
    }
}

void drawMenuCreatures(const CreatureList& list, Platform& platform) {
    for (const CreatureRecord& c : list)
        if (c.sprite != kNoCreatureSprite) platform.drawSpriteBlended(c.sprite, c.x, c.y, 255);
}

void drawPlayCreatures(const CreatureList& list, Platform& platform, std::int64_t minX, std::int64_t maxX) {
    for (const CreatureRecord& c : list)
        if (c.sprite != kNoCreatureSprite && minX < c.x && c.x < maxX) platform.drawSpriteBlended(c.sprite, c.x, c.y, 255);
}

}  // namespace qv
