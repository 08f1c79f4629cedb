// The creatures: building the list from a map, walking and turning in the menu and in play,
// animation, scrolling and the contact test.
#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/creatures.h"
#include "levels/map_store.h"
#include "platform/encoders/png_encoder.h"
#include "platform/headless_platform.h"
#include "diagnostics/run_log.h"

namespace {

using namespace qv;

class ClipRecorder : public HeadlessPlatform {
public:
    ClipRecorder() { initSprites(); }
    void clipSprite(int id, Rect source) override {
        clips.emplace_back(id, source);
        HeadlessPlatform::clipSprite(id, source);
    }
    std::vector<std::pair<int, Rect>> clips;
};

// The count is given apart from the texts, so a test can make the two disagree.
MapStore storeWith(const std::string& id, std::int64_t count, const std::string& first, const std::string& second) {
    MapStore store;
    MapRecord& m = store.maps[id];
    m.id = id;
    m.creatureCount = count;
    m.propertyText[0] = first;
    m.propertyText[1] = second;
    return store;
}

// Works out the creature count from the commas: 5 commas are 6 fields and one creature, 17 are 18
// fields and three. Fewer than six leftover fields add no creature.
CreatureList build(const std::string& fields, std::int64_t tileSize = 64, std::int64_t ox = 0, std::int64_t oy = -8) {
    std::int64_t count = 0;
    for (char c : fields) count += c == ',';
    MapStore store = storeWith("L01", (count + 1) / 6, fields, "");
    CreatureList list;
    buildCreatures(list, store, "L01", ox, oy, tileSize);
    return list;
}

// Neither text ends in a comma, so the join has to keep 4 and 5 apart; run together they would
// read as 45 and shift every later field by one.
TEST(CreatureList, FieldsComeSixACreatureFromBothPropertyTextsJoined) {
    MapStore store = storeWith("L01", 2, "1,2,3,4", "5,6,7,8,9,10,11,12");
    CreatureList list;
    buildCreatures(list, store, "L01", 0, 0, 64);
    ASSERT_EQ(list.size(), 2u);
    auto fields = [](const CreatureRecord& c) {
        return std::vector<std::int64_t>{c.kind, c.direction, c.startColumn, c.startRow, c.endColumn, c.endRow};
    };
    EXPECT_EQ(fields(list[0]), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fields(list[1]), (std::vector<std::int64_t>{7, 8, 9, 10, 11, 12}));
}

TEST(CreatureList, PlacementSpeedAndLookFollowTheTileSizeAndKind) {
    CreatureList list = build("1,2,10,14,14,14");
    ASSERT_EQ(list.size(), 1u);
    const CreatureRecord& c = list[0];
    // Cells become pixels as cell * tile size + offset: 10 * 64 = 640, 14 * 64 - 8 = 888 and 14 *
    // 64 = 896. The creature starts at left, top.
    EXPECT_EQ(std::tuple(c.left, c.top, c.right, c.bottom, c.x, c.y), std::tuple(640, 888, 896, 888, 640, 888));
    // Speed grows with the tile, so crossing one takes the same time at the three sizes tried: 64
    // / 2, 32 / 1 and 128 / 4 are all 32 frames.
    EXPECT_EQ(c.speed, 2);
    EXPECT_EQ(c.countdown, 4);
    EXPECT_EQ(c.frameX, 24);
    EXPECT_EQ(build("1,2,0,0,1,0", 32)[0].speed, 1);
    EXPECT_EQ(build("1,2,0,0,1,0", 128)[0].speed, 4);
    EXPECT_EQ(build("1,2,3,4,5,6", 64, -384, 100)[0].left, 3 * 64 - 384);

    // Kind, first sprite and number of animation frames. Kinds 0 and 6 lie just outside 1 to 5 and
    // still get a record, but no picture.
    const std::vector<std::tuple<int, int, int>> kinds = {
        {1, creature_sprite::smallBugRight, 2}, {2, creature_sprite::bat, 4}, {3, creature_sprite::bigBugRight, 2},
        {4, creature_sprite::redBugRight, 2},   {5, creature_sprite::fishUp, 2}, {0, kNoCreatureSprite, 0},
        {6, kNoCreatureSprite, 0}};
    for (auto [kind, sprite, frames] : kinds) {
        CreatureList one = build(std::to_string(kind) + ",2,0,0,1,0");
        EXPECT_EQ(one[0].sprite, sprite) << kind;
        EXPECT_EQ(one[0].frameCount, frames) << kind;
    }
}

TEST(CreatureList, MissingOrBrokenFieldsReadAsZeroAndAnUnknownMapHasNone) {
    MapStore store = storeWith("L01", 3, "2,1,x,4", "");
    CreatureList list;
    buildCreatures(list, store, "L01", 0, 0, 64);
    // The map's count decides the length of the list, not the number of fields found: the second
    // and third creature are made of zeros.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, 2);
    EXPECT_EQ(list[0].startColumn, 0);  // "x"
    EXPECT_EQ(list[0].startRow, 4);
    EXPECT_EQ(list[1].kind, 0);
    EXPECT_EQ(list[2].sprite, kNoCreatureSprite);
    // The list still holds three creatures here, so this also shows that building empties it
    // first, even for a map that isn't found.
    buildCreatures(list, store, "nope", 0, 0, 64);
    EXPECT_TRUE(list.empty());
    store.maps["L01"].creatureCount = -4;
    buildCreatures(list, store, "L01", 0, 0, 64);
    EXPECT_TRUE(list.empty());
}

// Turning points far beyond any map must not overflow when they are placed on the screen (the
// sanitizer run catches the overflow); they are pinned to the 32-bit range.
TEST(CreatureList, TurningPointsFarBeyondAnyMapArePinnedNotOverflowed) {
    // The first two turning values are the 64-bit limits. The third is 2^57, which times 64 would
    // be 2^63, one more than a signed 64-bit value can hold. The last fits easily in 64 bits but
    // lies below the 32-bit range.
    CreatureList list = build("1,2,9223372036854775807,-9223372036854775808,144115188075855872,-3000000000", 64, 5, 7);
    ASSERT_EQ(list.size(), 1u);
    const CreatureRecord& c = list[0];
    EXPECT_EQ(std::tuple(c.startColumn, c.startRow, c.endColumn, c.endRow),
              std::tuple(std::int64_t{INT32_MAX}, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}, std::int64_t{INT32_MIN}));
    EXPECT_EQ(std::tuple(c.left, c.top, c.right, c.bottom),
              std::tuple(std::int64_t{INT32_MAX} * 64 + 5, std::int64_t{INT32_MIN} * 64 + 7,
                         std::int64_t{INT32_MAX} * 64 + 5, std::int64_t{INT32_MIN} * 64 + 7));
    EXPECT_EQ(build("1,2,-2147483648,2147483647,0,0")[0].startColumn, INT32_MIN);  // the range itself is kept
}

// Direction 2 is MovingRight. The path is 896 - 640 = 256 pixels at 2 a frame. The turning frame
// doesn't move the creature, so x is still 896 after it.
TEST(CreatureMovement, ABugWalksItsPathAndTurnsForOneFrameAtEachEnd) {
    CreatureList list = build("1,2,10,14,14,14");
    CreatureRecord& c = list[0];
    int frames = 0;
    while (c.direction == MovingRight) {
        moveMenuCreatures(list);
        ++frames;
    }
    EXPECT_EQ(frames, 129);  // 128 steps and the frame of the turn
    EXPECT_EQ(c.x, 896);
    EXPECT_EQ(c.sprite, creature_sprite::smallBugLeft);
    frames = 0;
    while (c.direction == MovingLeft) {
        moveMenuCreatures(list);
        ++frames;
    }
    EXPECT_EQ(frames, 129);
    EXPECT_EQ(c.x, 640);
    EXPECT_EQ(c.sprite, creature_sprite::smallBugRight);
    EXPECT_EQ(c.y, 888);
}

TEST(CreatureMovement, OnlyPlayTurnsTheFacesOfBigAndRedBugsAndFish) {
    struct Case {
        const char* fields;
        int firstTurn, secondTurn;  // in play
        int menuSprite;             // in the menu, always
    };
    // Directions 1 and 3 start at their first turning point, so they turn in the first frame.
    const std::vector<Case> cases = {
        {"3,1,0,0,2,0", creature_sprite::bigBugRight, creature_sprite::bigBugLeft, creature_sprite::bigBugRight},
        {"4,1,0,0,2,0", creature_sprite::redBugRight, creature_sprite::redBugLeft, creature_sprite::redBugRight},
        {"5,3,20,10,20,15", creature_sprite::fishDown, creature_sprite::fishUp, creature_sprite::fishUp},
        {"2,1,0,0,2,0", creature_sprite::bat, creature_sprite::bat, creature_sprite::bat},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fields);
        CreatureList play = build(k.fields), menu = build(k.fields);
        moveCreatures(play);
        EXPECT_EQ(play[0].sprite, k.firstTurn);
        const std::int8_t d = play[0].direction;
        // The cap lets a creature that never turns fail the next check instead of hanging the
        // test. The longest path here, 5 tiles of 64 pixels at 2 a frame, needs 160 steps and the
        // turning frame.
        for (int i = 0; i < 1000 && play[0].direction == d; ++i) moveCreatures(play);
        EXPECT_NE(play[0].direction, d);
        EXPECT_EQ(play[0].sprite, k.secondTurn);
        for (int i = 0; i < 1000; ++i) {
            moveMenuCreatures(menu);
            ASSERT_EQ(menu[0].sprite, k.menuSprite);
        }
    }
}

// A fish's picture changes only when it turns. One that starts downwards (direction 4) keeps the
// picture from the build, gets the upward one again at the bottom, and shows the downward one only
// after the turn at the top.
TEST(CreatureMovement, AFishSinksFirstShowingItsUpwardPicture) {
    CreatureList list = build("5,4,20,10,20,15");
    CreatureRecord& f = list[0];
    EXPECT_EQ(f.sprite, creature_sprite::fishUp);
    moveCreatures(list);
    EXPECT_EQ(f.y, 10 * 64 - 8 + 2);
    EXPECT_EQ(f.sprite, creature_sprite::fishUp);
    while (f.direction == MovingDown) moveCreatures(list);
    EXPECT_EQ(f.y, 15 * 64 - 8);
    EXPECT_EQ(f.sprite, creature_sprite::fishUp);
    while (f.direction == MovingUp) moveCreatures(list);
    EXPECT_EQ(f.sprite, creature_sprite::fishDown);
}

TEST(CreatureMovement, AStepLargerThanTheRestOfThePathOvershootsBeforeTurning) {
    CreatureList list = build("2,2,0,0,1,0", 80);  // speed 2 at T 80: 80 is a whole number of steps...
    list[0].right = 5;                            // ...so move the end to where it is not
    // The end is tested before the step: at x = 4 the end at 5 isn't reached yet, so the creature
    // goes on to 6 and only the fourth call turns it.
    for (int i = 0; i < 3; ++i) moveCreatures(list);
    EXPECT_EQ(list[0].x, 6);
    moveCreatures(list);
    EXPECT_EQ(list[0].direction, MovingLeft);
}

// Directions 0 and 9 lie on either side of the valid 1 to 4; one list goes through the play
// movement, the other through the menu movement.
TEST(CreatureMovement, AnyOtherDirectionStandsStill) {
    CreatureList list = build("2,0,3,3,9,3");
    CreatureList other = build("2,9,3,3,9,3");
    for (int i = 0; i < 10; ++i) {
        moveCreatures(list);
        moveMenuCreatures(other);
    }
    EXPECT_EQ(list[0].x, 192);
    EXPECT_EQ(other[0].x, 192);
}

// The turning points have to move with the position; if x alone shifted, the creature would turn
// at the wrong place on the map after a scroll.
TEST(CreatureScrolling, ShiftingMovesPositionAndBothHorizontalTurningPoints) {
    CreatureList list = build("1,2,10,14,14,14");
    shiftCreatures(list, -4);
    EXPECT_EQ(std::tuple(list[0].x, list[0].left, list[0].right, list[0].y, list[0].top, list[0].bottom),
              std::tuple(636, 636, 892, 888, 888, 888));
}

TEST(CreatureAnimation, EveryFifthPassShowsTheNextFrameOnTheSharedSprite) {
    ClipRecorder platform;
    CreatureList list = build("1,2,0,0,1,0,2,2,0,0,1,0,7,2,0,0,1,0");
    std::vector<std::int64_t> bugFrames, batFrames;
    // The countdown starts at 4, so the frame changes on passes 4, 9, 14 and 19, counted from 0.
    // The bug has two frames and goes from 24 back to 0; the bat has four and runs through 48 and
    // 72 first.
    for (int pass = 0; pass < 20; ++pass) {
        animateCreatures(list, platform, 64);
        bugFrames.push_back(list[0].frameX);
        batFrames.push_back(list[1].frameX);
    }
    const std::vector<std::int64_t> bug = {24, 24, 24, 24, 0, 0, 0, 0, 0, 24, 24, 24, 24, 24, 0, 0, 0, 0, 0, 24};
    const std::vector<std::int64_t> bat = {24, 24, 24, 24, 48, 48, 48, 48, 48, 72, 72, 72, 72, 72, 0, 0, 0, 0, 0, 24};
    EXPECT_EQ(bugFrames, bug);
    EXPECT_EQ(batFrames, bat);
    // Four steps, two visible creatures each; the invisible one clips nothing.
    ASSERT_EQ(platform.clips.size(), 8u);
    EXPECT_EQ(platform.clips[0], (std::pair<int, Rect>{creature_sprite::smallBugRight, {0, 0, 24, 24}}));
    EXPECT_EQ(platform.clips[1], (std::pair<int, Rect>{creature_sprite::bat, {48, 0, 24, 24}}));
}

// Every byte is 255, alpha included, so the square is solid and a contact depends on position
// alone.
std::vector<std::uint8_t> squarePng(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
    std::vector<std::uint8_t> png;
    encodePng(pixels.data(), size, size, png);
    return png;
}

TEST(CreatureContact, EveryTouchingCreatureInRangeCountsOnce) {
    HeadlessPlatform platform;
    platform.initSprites();
    std::vector<std::uint8_t> png = squarePng(24);
    for (int sprite : {creature_sprite::bat, creature_sprite::smallBugRight, 7})
        ASSERT_TRUE(platform.loadSprite(sprite, png.data(), png.size(), true, true));
    CreatureList list = build("2,2,3,3,5,3,1,2,3,3,5,3,9,2,3,3,5,3", 24, 0, 0);  // all at (72, 72)
    // Sprite 7 covers 80 to 104 and the creatures 72 to 96 on both axes, so they overlap. The
    // creature of kind 9 stands there too, but it has no sprite and isn't counted.
    EXPECT_EQ(creatureHits(list, platform, 7, 80, 80, -24, 1944), 2);
    EXPECT_EQ(creatureHits(list, platform, 7, 200, 80, -24, 1944), 0);
    EXPECT_EQ(creatureHits(list, platform, 7, 80, 80, 72, 1944), 0);   // x must be above the lower bound
    EXPECT_EQ(creatureHits(list, platform, 7, 80, 80, -24, 72), 0);    // and below the upper one
}

// Calls are noted and not passed on, so the drawing test needs no loaded sprites.
class DrawRecorder : public HeadlessPlatform {
public:
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t, int intensity) override {
        drawn.emplace_back(id, x);
        EXPECT_EQ(intensity, 255);
    }
    std::vector<std::pair<int, std::int64_t>> drawn;
};

TEST(CreatureDrawing, TheMenuDrawsEveryVisibleCreaturePlayOnlyThoseInRange) {
    // At T = 24: x = 0, 24, 48 and an invisible kind at 72.
    CreatureList list = build("2,2,0,0,1,0,1,2,1,0,2,0,2,2,2,0,3,0,0,2,3,0,4,0", 24, 0, 0);
    DrawRecorder menu, play;
    drawMenuCreatures(list, menu);
    // Both bounds are exclusive: the creatures at x = 0 and x = 48 stand exactly on them and are
    // left out.
    drawPlayCreatures(list, play, 0, 48);
    using Drawn = std::vector<std::pair<int, std::int64_t>>;
    EXPECT_EQ(menu.drawn, (Drawn{{creature_sprite::bat, 0}, {creature_sprite::smallBugRight, 24}, {creature_sprite::bat, 48}}));
    EXPECT_EQ(play.drawn, (Drawn{{creature_sprite::smallBugRight, 24}}));
}

// The built menu map: every creature is visible, keeps to its path and turns at both ends.
TEST(MenuMapCreatures, EveryMenuCreatureWalksItsWholePathAndBack) {
    const std::string archive = std::string(QV_BIN_DIR) + "/Quarnvale.maps";
    if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no map archive built";
    HeadlessPlatform platform;
    platform.initSprites();
    MapStore store;
    RunLog log;
    loadMapPack(store, platform, log, archive);
    CreatureList list;
    // 1920 x 1080: T 64, menu offsets (-384, -8).
    buildCreatures(list, store, "M", -384, -8, 64);
    // An empty list would run through the loops below without a single check, so a map that failed
    // to load has to stop the test here.
    ASSERT_GE(list.size(), 4u);
    std::vector<int> turns(list.size(), 0);
    std::vector<std::int8_t> last;
    for (const CreatureRecord& c : list) {
        EXPECT_NE(c.sprite, kNoCreatureSprite);
        EXPECT_TRUE(c.left < c.right || c.top < c.bottom) << "a creature without a path";
        last.push_back(c.direction);
    }
    // At 2 pixels a frame a path of 31 tiles, 1984 pixels, takes 993 frames with its turn, so two
    // whole legs fit into 2000. A longer path in the menu map could need more frames.
    for (int frame = 0; frame < 2000; ++frame) {
        moveMenuCreatures(list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CreatureRecord& c = list[i];
            // One step of slack, since a creature may pass its end by part of a step before it
            // turns.
            EXPECT_GE(c.x, c.left - c.speed);
            EXPECT_LE(c.x, c.right + c.speed);
            EXPECT_GE(c.y, c.top - c.speed);
            EXPECT_LE(c.y, c.bottom + c.speed);
            if (c.direction != last[i]) ++turns[i];
            // Without this a single turn would be counted again on each following frame.
            last[i] = c.direction;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_GE(turns[i], 2) << "creature " << i;
}

}  // namespace
