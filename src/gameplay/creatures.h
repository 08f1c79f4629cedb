// The creatures: bats, bugs and fish that patrol between two cells of a map at a constant speed.
// Their paths come from the map's creature list; one list exists at a time, the one built last.
//
// Callers: start-up, every return to the main menu and the screen re-open build the list of the
// menu map "M" at the menu offsets; the level start builds the level's list. Each menu frame runs
// moveMenuCreatures then animateCreatures and draws the list after the menu map; scrolling a level
// calls shiftCreatures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class Platform;
struct MapStore;

// Sprite numbers of the creature pictures (each a strip of 24 x 24 frames).
namespace creature_sprite {
constexpr int bat = 118;
constexpr int smallBugLeft = 119, smallBugRight = 120;
constexpr int bigBugLeft = 121, bigBugRight = 122;
constexpr int redBugLeft = 123, redBugRight = 124;
constexpr int fishUp = 125, fishDown = 126;
}  // namespace creature_sprite

enum CreatureKind { SmallBug = 1, Bat = 2, BigBug = 3, RedBug = 4, Fish = 5 };
enum CreatureDirection { MovingLeft = 1, MovingRight = 2, MovingUp = 3, MovingDown = 4 };

constexpr int kNoCreatureSprite = -1;

struct CreatureRecord {
    std::int64_t startColumn = 0, startRow = 0;   // first turning point
    std::int64_t endColumn = 0, endRow = 0;       // second turning point
    std::int8_t direction = 0;                    // 1 left, 2 right, 3 up, 4 down; else standing
    std::int64_t speed = 0;                       // pixels a frame
    std::int64_t kind = 0;                        // CreatureKind; others are invisible
    int sprite = kNoCreatureSprite;
    std::int64_t frameX = 24;                     // left edge of the shown 24 x 24 frame
    std::int64_t left = 0, top = 0;               // screen position of the first turning point
    std::int64_t right = 0, bottom = 0;           // and of the second
    std::int8_t countdown = 4;                    // frames to the next animation step
    std::int64_t x = 0, y = 0;                    // sprite's top-left corner on the screen
    std::int64_t frameCount = 0;                  // 2, 4 for the bat, 0 for an unknown kind
};

using CreatureList = std::vector<CreatureRecord>;

// Empties the list and fills it from the map's creature list, placed with the tile size and the
// map offsets. Fields the list lacks (or that are not numbers) read as 0.
void buildCreatures(CreatureList& list, const MapStore& store, const std::string& mapId, std::int64_t offsetX,
                    std::int64_t offsetY, std::int64_t tileSize);
// One step along the paths in play: bugs face the way they walk, fish the way they swim.
void moveCreatures(CreatureList& list);
// One step along the paths as the menu does it: only the small bug turns its face.
void moveMenuCreatures(CreatureList& list);
// Every fifth call shows the next frame of every creature (on the shared sprites, zoomed to T).
void animateCreatures(CreatureList& list, Platform& platform, std::int64_t tileSize);
// How many creatures with minX < x < maxX touch the player's sprite at (playerX, playerY), by the
// platform's pixel-exact test; every one that touches counts.
int creatureHits(const CreatureList& list, Platform& platform, int playerSprite, std::int64_t playerX,
                 std::int64_t playerY, std::int64_t minX, std::int64_t maxX);
// Keeps paths fixed on the map while the level scrolls by dx.
void shiftCreatures(CreatureList& list, std::int64_t dx);
// The menu backdrop's creatures: every one drawn blended, in list order, with no range test.
void drawMenuCreatures(const CreatureList& list, Platform& platform);
// The level scene's creatures: those with minX < x < maxX, blended, in list order.
void drawPlayCreatures(const CreatureList& list, Platform& platform, std::int64_t minX, std::int64_t maxX);

}  // namespace qv
