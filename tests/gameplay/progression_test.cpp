// The level table and the way through the levels: what a preparation sets, the next level, a
// restart, the end after level 12, the way back to the menu, and slots naming no level.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/hud.h"
#include "gameplay/items.h"
#include "levels/level_table.h"
#include "levels/progression.h"
#include "play_world.h"

namespace {

using namespace qv;
using qvtest::PlayWorld;

// Checks the level table, then drives a PlayWorld's GameState from level to level. prepareLevel
// takes the level from a slot, or the same one again, sets the player, layout and music, keeps a
// snapshot of the map and enters LevelIntro. From there updateLevelIntro or beginPlay enters
// Playing, and finishLevel or abandonLevel leads out of it. Tests that skip a step set gameState
// by hand, and a fresh PlayWorld keeps slots and map edits from carrying over.
TEST(LevelTable, EveryLevelNamesItsMapMusicIntroAndBackdrops) {
    // Level numbers start at 1, so entry 0 of these tables is a filler the loop skips: music[5] is
    // level 5's track, 9.
    const int music[] = {0, 2, 3, 11, 6, 9, 8, 4, 10, 5, 7, 12, 13};
    const char* intro[] = {"", "I01", "I01", "I01", "I01", "I02", "I02", "I02", "I02", "I03", "I03", "I03", "I03"};
    const int introBack[] = {0, 104, 104, 104, 104, 104, 104, 104, 104, 105, 105, 105, 105};
    const int levelBack[] = {0, 104, 104, 104, 105, 105, 104, 104, 104, 105, 105, 105, 105};
    for (int n = 1; n <= 12; ++n) {
        const LevelEntry& e = levelEntry(n);
        char id[8];
        std::snprintf(id, sizeof id, "L%02d", n);
        EXPECT_STREQ(e.mapId, id);
        EXPECT_EQ(e.music, music[n]) << n;
        EXPECT_STREQ(e.introMapId, intro[n]) << n;
        EXPECT_EQ(e.introBackdrop, introBack[n]) << n;
        EXPECT_EQ(e.levelBackdrop, levelBack[n]) << n;
    }
    // A number outside 1 to 12 gets level 1's entry; below, just above and far above are tried.
    for (int outside : {0, -3, 13, 1 << 30}) EXPECT_STREQ(levelEntry(outside).mapId, "L01") << outside;
}

// Fields are first given values unlike the expected ones, so a passing check shows that
// prepareLevel wrote them and did not just find them so.
TEST(PrepareLevel, FromASlotSetsTheLevelThePlayerCountersAndTheIntro) {
    PlayWorld world;
    GameState& g = world.game();
    g.slots[2].level = 5;
    g.play.lives = 2;
    g.play.keys = 7;
    g.input.jumpKeyArmed = 0;
    g.input.padDrivesPlayer = 1;
    g.selections.pauseSelection = 1;
    g.layout.offsetX = -640;
    world.platform().nextRandom = {3};
    g.gameState = state::StartGame;
    prepareLevel(g, world.platform(), PrepareHow::FromSlot, 2);

    EXPECT_EQ(g.gameState, state::LevelIntro);
    EXPECT_EQ(g.currentSlot, 2);
    EXPECT_EQ(g.level.levelMapId, "L05");
    EXPECT_EQ(g.level.introMapId, "I02");
    EXPECT_EQ(g.level.levelBackdrop, 105);
    EXPECT_EQ(g.audio.levelMusic, 9);
    EXPECT_EQ(g.layout.offsetX, 0);
    // 17 rows of 64 pixels are 1088, eight more than a height of 1080, hence -8.
    EXPECT_EQ(g.layout.offsetY, -8);
    // Column 3 times 64 is 192; the same for row 3, less the 8 pixels of offsetY, is 184.
    EXPECT_EQ(g.player.playerX, 192);
    EXPECT_EQ(g.player.playerY, 184);
    EXPECT_EQ(g.player.colour, 3);
    // Two sprite numbers go to a colour: 3 gives 115 here, 4 gives 117 in the restart test, and
    // playerSpriteLeft is one lower.
    EXPECT_EQ(g.playerSprite, 115);
    EXPECT_EQ(g.player.playerSpriteLeft, 114);
    EXPECT_EQ(g.player.falling, 1);
    EXPECT_EQ(g.play.lives, 5);
    EXPECT_EQ(g.play.keys, 0);
    EXPECT_EQ(g.layout.hudIcons[0].sprite, hud::FullHeart);
    EXPECT_EQ(g.layout.hudIcons[15].sprite, hud::FirstDigitSprite);
    EXPECT_EQ(g.input.jumpKeyArmed, 1);
    EXPECT_EQ(g.input.padDrivesPlayer, 0);
    EXPECT_EQ(g.selections.pauseSelection, 0);
    EXPECT_EQ(g.renderer.mapOffsetX, g.layout.menuOffsetX) << "the intro map is placed like the menu's";
    EXPECT_EQ(g.renderer.mapOffsetY, g.layout.menuOffsetY);
    // The snapshot is of the level map, not the intro map: play changes the level map, and a
    // restart must bring it back.
    EXPECT_TRUE(g.maps.snapshot.held);
    EXPECT_EQ(g.maps.snapshot.mapId, "L05");
}

TEST(PrepareLevel, ASlotNamingNoLevelPlaysLevelOne) {
    for (int stored : {0, 13, -1, 99999}) {
        PlayWorld world;
        GameState& g = world.game();
        g.slots[0].level = stored;
        g.gameState = state::StartGame;
        prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
        EXPECT_EQ(g.level.levelMapId, "L01") << stored;
        // The correction is written back to the slot, so finishing this level counts on from 1 and
        // not from 99999.
        EXPECT_EQ(g.slots[0].level, 1) << stored;
    }
}

TEST(BeginPlay, PlacesTheLevelMapWithCollisionOnAndEntersPlaying) {
    PlayWorld world;
    GameState& g = world.game();
    g.gameState = state::StartGame;
    prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
    // Starting the runner near the right edge saves most of the intro: one update moves it 4
    // pixels to 1904, five more bring it to 1924, past 1920.
    g.layout.runnerX = 1900;
    updateLevelIntro(g, world.platform());
    EXPECT_EQ(g.gameState, state::LevelIntro) << "x 1904 has not left a 1920 screen";
    for (int i = 0; i < 5; ++i) updateLevelIntro(g, world.platform());
    EXPECT_EQ(g.gameState, state::Playing);
    EXPECT_EQ(g.playActive, 1);
    EXPECT_EQ(g.layout.runnerX, -64);
    EXPECT_EQ(g.renderer.mapOffsetX, 0);
    EXPECT_EQ(g.renderer.mapOffsetY, -8);
    EXPECT_TRUE(g.renderer.collisionOn);
}

// Plays the prepared level to its exit: ten keys and two coins on the way.
void completeLevel(PlayWorld& world) {
    GameState& g = world.game();
    beginPlay(g, world.platform());
    // The player starts in the air at x 192, column 3. Settled on the ground in row 10, it stands
    // in cell (3, 9), where the exit is about to appear.
    world.settle();
    g.play.keys = 10;
    g.play.coins = 2;
    world.item(3, 9, 0);
    // The exit goes in after prepareLevel took its snapshot, so it is a change finishLevel has to
    // undo. The player already stands in the cell, so one frame is enough.
    setTile(g.maps, g.level.levelMapId, 1, 3, 9, item_tile::Exit);
    world.frame();
    // A failed ASSERT leaves only this helper; the caller needs ASSERT_NO_FATAL_FAILURE around the
    // call to stop as well.
    ASSERT_EQ(g.gameState, state::LevelComplete);
}

// One way of ending a level: `level` and `choice` go in, `state` and `slotLevel` are what the game
// and its slot must hold afterwards.
struct FinishCase {
    int level;
    FinishChoice choice;
    int state;
    int slotLevel;
};

TEST(FinishLevel, NextAndMenuMoveTheSlotOnAndLevelTwelveEndsTheGame) {
    // NEXT on every level: the next one's intro, only the twelfth ends the game.
    std::vector<FinishCase> cases;
    for (int level = 1; level <= 11; ++level) cases.push_back({level, FinishChoice::Next, state::LevelIntro, level + 1});
    // There is no level 13 to move on to, so the slot stays at 12.
    cases.push_back({12, FinishChoice::Next, state::GameComplete, 12});
    cases.push_back({5, FinishChoice::Menu, state::MainMenu, 6});
    cases.push_back({11, FinishChoice::Menu, state::MainMenu, 12});
    cases.push_back({12, FinishChoice::Menu, state::GameComplete, 12});
    for (const FinishCase& c : cases) {
        PlayWorld world;
        GameState& g = world.game();
        // The finished level plays the test map.
        world.groundRow(10);
        MapRecord& played = g.maps.maps[levelEntry(c.level).mapId];
        played = g.maps.maps["L01"];
        // The copy brought L01's id along; the record must carry the id it is stored under.
        played.id = levelEntry(c.level).mapId;
        g.slots[0].level = c.level;
        g.gameState = state::StartGame;
        prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
        ASSERT_NO_FATAL_FAILURE(completeLevel(world));
        finishLevel(g, world.platform(), c.choice);
        EXPECT_EQ(g.gameState, c.state) << c.level;
        EXPECT_EQ(g.slots[0].level, c.slotLevel) << c.level;
        // The two coins add 28 to the 1000, so 1028 whichever level or choice it was.
        EXPECT_EQ(g.slots[0].score, 1000 + 2 * 14) << c.level;
        EXPECT_EQ(g.selections.levelCompleteSelection, 0);
        // Next has already prepared the following level, so slotLevel names the map now loaded,
        // the ten keys are gone and collision stays off until play begins.
        if (c.state == state::LevelIntro) {
            EXPECT_EQ(g.level.levelMapId, levelEntry(c.slotLevel).mapId);
            EXPECT_EQ(g.play.keys, 0);
            EXPECT_FALSE(g.renderer.collisionOn);
        } else {
            EXPECT_EQ(g.playActive, 0);
            EXPECT_FALSE(g.renderer.collisionOn);
            EXPECT_EQ(g.renderer.mapOffsetX, g.layout.menuOffsetX);
        }
        // The exit put in place for the test is back out: the map is as it was prepared.
        EXPECT_EQ(getTile(g.maps, levelEntry(c.level).mapId, 1, 3, 9), 0) << c.level;
    }
}

TEST(FinishLevel, LevelFiveLeftByMenuStartsLevelSixNextTime) {
    PlayWorld world;
    GameState& g = world.game();
    g.maps.maps["L05"] = g.maps.maps["L01"];
    g.slots[0].level = 5;
    g.gameState = state::StartGame;
    prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
    g.gameState = state::LevelComplete;
    finishLevel(g, world.platform(), FinishChoice::Menu);
    ASSERT_EQ(g.gameState, state::MainMenu);
    g.gameState = state::StartGame;
    // Slot 0 is read afresh: the 6 that finishLevel stored picks L06, with the track and backdrop
    // of row 6 in the level table.
    prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
    EXPECT_EQ(g.level.levelMapId, "L06");
    EXPECT_EQ(g.audio.levelMusic, 8);
    EXPECT_EQ(g.level.levelBackdrop, 104);
}

TEST(Restart, BringsBackEveryItemFiveLivesAndANewColour) {
    PlayWorld world;
    world.groundRow(10);
    world.item(3, 9, item_tile::Diamond);
    world.item(20, 9, item_tile::Key);
    GameState& g = world.game();
    // Two colours are queued, 1 for the first start and 4 for the restart, so keeping the old
    // colour cannot pass for a new one.
    world.platform().nextRandom = {1, 4};
    world.startPlay();
    ASSERT_EQ(g.player.colour, 1);
    world.settle();
    ASSERT_EQ(g.play.diamonds, 1);
    // The key at column 20 is out of the standing player's reach, so it is taken out by hand; the
    // diamond went when the player landed on it.
    setTile(g.maps, "L01", 1, 20, 9, 0);
    g.play.lives = 1;
    loseLife(g);
    world.frame();
    ASSERT_EQ(g.gameState, state::GameOver);

    // The game-over dialog's Restart: the snapshot first, then the same level again.
    restoreSnapshot(g.maps, false);
    // Exactly one more draw may follow, the one for the colour.
    const int draws = world.platform().randomDraws;
    prepareLevel(g, world.platform(), PrepareHow::Again);
    EXPECT_EQ(g.gameState, state::LevelIntro);
    EXPECT_EQ(g.level.levelMapId, "L01");
    EXPECT_EQ(getTile(g.maps, "L01", 1, 3, 9), item_tile::Diamond);
    EXPECT_EQ(getTile(g.maps, "L01", 1, 20, 9), item_tile::Key);
    EXPECT_EQ(g.play.lives, 5);
    EXPECT_EQ(g.play.diamonds, 0);
    EXPECT_EQ(g.play.playerDead, 0);
    EXPECT_EQ(world.platform().randomDraws, draws + 1);
    EXPECT_EQ(g.player.colour, 4);
    EXPECT_EQ(g.playerSprite, 117);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.layout.hudIcons[static_cast<std::size_t>(i)].sprite, hud::FullHeart);
}

TEST(AbandonLevel, BackToTheMainMenuWithTheMenuMapsCreaturesAndTheSlotUnchanged) {
    PlayWorld world;
    GameState& g = world.game();
    MapRecord& menu = g.maps.maps["M"];
    menu.id = "M";
    menu.creatureCount = 1;
    // The third number is the creature's column: 1, so 64 pixels in from the menu map's left edge.
    menu.propertyText[0] = "2,2,1,1,5,1";
    g.slots[0].level = 3;
    g.maps.maps["L03"] = g.maps.maps["L01"];
    g.gameState = state::StartGame;
    prepareLevel(g, world.platform(), PrepareHow::FromSlot, 0);
    beginPlay(g, world.platform());
    abandonLevel(g, world.platform());
    EXPECT_EQ(g.gameState, state::MainMenu);
    EXPECT_EQ(g.playActive, 0);
    // Finishing level 3 would have stored 4; giving it up must not.
    EXPECT_EQ(g.slots[0].level, 3);
    EXPECT_FALSE(g.renderer.collisionOn);
    ASSERT_EQ(g.creatures.size(), 1u);
    EXPECT_EQ(g.creatures[0].x, g.layout.menuOffsetX + 64);
}

}  // namespace
