// What the cell under the player does, creatures and hazards, lives, protection and blinking, the
// end of a level and its points, and the head-up display's counters.
#include <gtest/gtest.h>

#include "gameplay/hud.h"
#include "gameplay/items.h"
#include "play_world.h"

namespace {

using namespace qv;
using qvtest::PlayWorld;

// The player lands on row 10 with its corner exactly on cell (3, 9); items go there.
struct StandingWorld : PlayWorld {
    // The ground's top is at 10 * 64 - 8 = 632 (64-pixel tiles, map offset 1080 - 17 * 64 = -8),
    // so a player 64 high stands at y 568, which is also the top of row 9.
    StandingWorld() { groundRow(10); }
    // Lay an item after this call if one known frame must meet it; whatever is on the cell earlier
    // already acts during the landing. A failed ASSERT_EQ leaves this helper but not the test that
    // called it.
    void start() {
        startPlay();
        settle();
        ASSERT_EQ(game().player.playerY, 568);
    }
    // Reads layer 1, where item() writes; 0 means the cell is empty.
    int itemHere() const { return static_cast<int>(getTile(gameRef().maps, "L01", 1, 3, 9)); }
    const GameState& gameRef() const { return const_cast<StandingWorld*>(this)->game(); }
};

// A fresh world per case and a tile laid after the landing make one frame() account for the whole
// difference. Lives are set straight in the state without touching the hearts, so the test
// compares counters and the cell but no icons.
TEST(Items, EachItemTileActsByItsRule) {
    struct Case {
        int tile;
        int lives;      // before
        int diamonds, coins, keys, livesAfter;
        bool cleared;
    };
    const Case cases[] = {
        {item_tile::Diamond, 5, 1, 0, 0, 5, true},
        {item_tile::Coin, 5, 0, 1, 0, 5, true},
        {item_tile::Key, 5, 0, 0, 1, 5, true},
        {item_tile::Heart, 3, 0, 0, 0, 4, true},
        {item_tile::Heart, 5, 0, 0, 0, 5, false},  // kept for later
        {item_tile::Hazard, 5, 0, 0, 0, 4, false},
        {item_tile::Exit, 5, 0, 0, 0, 5, false},   // without ten keys
        {151, 5, 0, 0, 0, 5, false},               // any other tile
    };
    for (const Case& c : cases) {
        StandingWorld world;
        world.start();
        GameState& g = world.game();
        g.play.lives = c.lives;
        world.item(3, 9, c.tile);
        world.frame();
        EXPECT_EQ(g.play.diamonds, c.diamonds) << c.tile;
        EXPECT_EQ(g.play.coins, c.coins) << c.tile;
        EXPECT_EQ(g.play.keys, c.keys) << c.tile;
        EXPECT_EQ(g.play.lives, c.livesAfter) << c.tile;
        EXPECT_EQ(world.itemHere(), c.cleared ? 0 : c.tile) << c.tile;
        EXPECT_EQ(g.gameState, state::Playing) << c.tile;
    }
}

TEST(Items, OnlyTheCellNearestThePlayersCornerIsLookedAt) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    // x 192 + 31 is still nearest column 3; 192 + 32 rounds to column 4 (halves to even: 3.5 -> 4).
    world.item(4, 9, item_tile::Coin);
    // 220 / 64 = 3.44 rounds to column 3, so the coin stays although the player's square already
    // covers part of column 4, which starts at x 256.
    world.teleport(192 + 28, 568);
    world.frame();
    EXPECT_EQ(g.play.coins, 0);
    world.teleport(192 + 32, 568);
    world.frame();
    EXPECT_EQ(g.play.coins, 1);
    EXPECT_EQ(g.play.playerCol, 4);
    EXPECT_EQ(g.play.playerRow, 9);
}

TEST(Lives, AHitProtectsForThirtyFramesWhileThePlayerBlinks) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    world.item(3, 9, item_tile::Hazard);
    world.frame();
    ASSERT_EQ(g.play.lives, 4);
    EXPECT_EQ(g.layout.hudIcons[4].sprite, hud::EmptyHeart);
    EXPECT_EQ(g.layout.hudIcons[3].sprite, hud::FullHeart);
    // The blink ran in the hit's own update: 29 frames of protection left, drawn at full.
    EXPECT_EQ(g.play.invulnerableFrames, 29);
    std::vector<int> intensities{g.play.playerIntensity};
    for (int i = 0; i < 29; ++i) {
        world.frame();
        intensities.push_back(g.play.playerIntensity);
    }
    // Thirty values are held: the hit's frame and 29 more. Indexes 0 to 28 alternate 255 and 128;
    // index 29 would be 128 by that pattern but must be 255, because the end of protection
    // restores full intensity, so the loop stops one short.
    for (std::size_t i = 0; i + 1 < intensities.size(); ++i) EXPECT_EQ(intensities[i], i % 2 == 0 ? 255 : 128) << i;
    EXPECT_EQ(intensities.back(), 255);
    EXPECT_EQ(g.play.lives, 4) << "protected while standing on the hazard";
    world.frame();
    EXPECT_EQ(g.play.lives, 3) << "the hazard stays and bites again once the protection ends";
}

// Protection gained from one creature must not shield against another in the same update (5 - 2 =
// 3), but it must cover the hazard under the player (5 - 1 = 4).
TEST(Lives, TwoCreaturesAtOnceCostTwoLivesAndACreatureWithAHazardOne) {
    {
        StandingWorld world;
        // Two standing creatures right on the landing place.
        world.creatures(2, "2,0,3,9,3,9,1,0,3,9,3,9");
        // The last 64 pixels of the fall take 8 frames at 8 pixels each, well inside the protected
        // time, so the first contact alone decides the count.
        world.start();
        EXPECT_EQ(world.game().play.lives, 3);
    }
    {
        StandingWorld world;
        world.creatures(1, "2,0,3,9,3,9");
        world.item(3, 9, item_tile::Hazard);
        world.start();
        EXPECT_EQ(world.game().play.lives, 4);
        EXPECT_EQ(world.itemHere(), item_tile::Hazard);
    }
}

TEST(Lives, TheLastLifeEndsPlayOneFrameLaterAndLivesStayAtZero) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    g.play.lives = 1;
    // Lives were set by hand, so hearts 1 to 4 are emptied by hand too, and icon 0 is the one the
    // last hit has to change.
    for (int i = 1; i < 5; ++i) setHeart(g, i, false);
    // Two creatures at once with one life left: one life goes, no more.
    world.creatures(2, "2,0,3,9,3,9,2,0,3,9,3,9");
    // creatures() writes the map's text alone. With play already begun, the live list has to be
    // rebuilt from it, with the current layout so that the paths fall on the player's cell.
    buildCreatures(g.creatures, g.maps, "L01", g.layout.offsetX, g.layout.offsetY, g.layout.tileSize);
    world.item(3, 9, item_tile::Coin);
    world.frame();
    EXPECT_EQ(g.play.lives, 0);
    EXPECT_EQ(g.play.playerDead, 1);
    EXPECT_EQ(g.layout.hudIcons[0].sprite, hud::EmptyHeart);
    EXPECT_EQ(g.play.coins, 0) << "no pickup once the last life is gone";
    EXPECT_EQ(g.gameState, state::Playing);
    // playerDead was set while the state was still Playing; this frame turns it into GameOver and
    // ends play.
    world.frame();
    EXPECT_EQ(g.gameState, state::GameOver);
    EXPECT_EQ(g.playActive, 0);
    EXPECT_EQ(g.play.lives, 0);
}

TEST(Hearts, AHeartAtFiveLivesStaysAndIsTakenAfterAHit) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    world.item(3, 9, item_tile::Heart);
    world.frame();
    EXPECT_EQ(world.itemHere(), item_tile::Heart);
    // Called directly between frames because a hazard could not share the cell with the heart.
    loseLife(g);
    EXPECT_EQ(g.layout.hudIcons[4].sprite, hud::EmptyHeart);
    world.frame();
    EXPECT_EQ(g.play.lives, 5);
    EXPECT_EQ(world.itemHere(), 0);
    EXPECT_EQ(g.layout.hudIcons[4].sprite, hud::FullHeart);
}

TEST(LevelEnd, TheExitNeedsExactlyTenKeysAndScoresTheLevelIntoTheSlot) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    g.slots[0].score = 500;
    world.item(3, 9, item_tile::Exit);
    // Nine and eleven keys both leave the exit shut: the rule is equality, not at least ten.
    g.play.keys = 9;
    world.frame();
    EXPECT_EQ(g.gameState, state::Playing);
    EXPECT_EQ(world.itemHere(), item_tile::Exit);
    g.play.keys = 11;
    world.frame();
    EXPECT_EQ(g.gameState, state::Playing);

    g.play.keys = 10;
    g.play.diamonds = 3;
    g.play.coins = 7;
    world.frame();
    EXPECT_EQ(g.gameState, state::LevelComplete);
    EXPECT_EQ(g.play.levelPoints, 1134);
    EXPECT_EQ(g.slots[0].score, 500 + 1134);
    EXPECT_EQ(g.slots[0].diamonds, 3);
    EXPECT_EQ(g.slots[0].coins, 7);
    EXPECT_EQ(g.slots[0].level, 1) << "the level moves on only when the player goes on";
    // Play stays active, but frame() also asks for the Playing state, so further frames would not
    // run the update and score the level again.
    EXPECT_EQ(g.playActive, 1);
}

TEST(Hud, CountersShowAsPaddedDigitsAndTheTenthKeyReadsOneZero) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    // Turns icon sprites back into text: 133 is the digit 0, so sprite 137 reads '4'. `first` is
    // an index into hudIcons.
    auto digits = [&](int first, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + g.layout.hudIcons[static_cast<std::size_t>(first + i)].sprite - 133);
        return s;
    };
    EXPECT_EQ(digits(6, 3) + digits(10, 3) + digits(14, 2), "00000000");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.layout.hudIcons[static_cast<std::size_t>(i)].sprite, hud::FullHeart);

    // The pickup takes the keys from 9 to 10, a carry across both digits. The diamonds are merely
    // set in the state, so setHudDigits is called before their digits are read.
    g.play.keys = 9;
    g.play.diamonds = 104;
    world.item(3, 9, item_tile::Key);
    world.frame();
    EXPECT_EQ(digits(14, 2), "10");
    setHudDigits(g, g.play.diamonds, hud::DiamondDigits, 3);
    EXPECT_EQ(digits(6, 3), "104");
    // Five digits meet three places, icons 10 to 12; icon 13 comes right after them and must keep
    // its sprite.
    setHudDigits(g, 12345, hud::CoinDigits, 3);
    EXPECT_EQ(g.layout.hudIcons[13].sprite, 132) << "a counter too wide for its digits spills into nothing";
}

// The whole head-up display after each pickup in turn: five hearts (F full, E empty), then the
// diamond, coin and key digits. Each counter starts at its own number so that digits written
// into another counter's place show.
TEST(Hud, EachPickupChangesOnlyItsOwnCounterOrHeart) {
    StandingWorld world;
    world.start();
    GameState& g = world.game();
    // Icons 5, 9 and 13 become bars between the groups. A heart or digit sprite outside its
    // expected range gives '?', so a wrong write shows up in the compared text.
    auto hudText = [&] {
        std::string s;
        for (std::size_t i = 0; i < 16; ++i) {
            const int sprite = static_cast<int>(g.layout.hudIcons[i].sprite);
            if (i < 5) s += sprite == hud::FullHeart ? 'F' : sprite == hud::EmptyHeart ? 'E' : '?';
            else if ((i >= 6 && i <= 8) || (i >= 10 && i <= 12) || i == 14 || i == 15)
                s += sprite >= hud::FirstDigitSprite && sprite < hud::FirstDigitSprite + 10
                         ? static_cast<char>('0' + sprite - hud::FirstDigitSprite) : '?';
            else s += '|';  // the counters' icons
        }
        return s;
    };
    ASSERT_EQ(hudText(), "FFFFF|000|000|00");
    // These writes bypass the display: digits change when their own counter is picked up, so coins
    // read 000 until the Coin step makes 40 into 041. The hearts are emptied by hand to match
    // three lives.
    g.play.diamonds = 11;
    g.play.coins = 40;
    g.play.keys = 8;
    g.play.lives = 3;
    setHeart(g, 4, false);
    setHeart(g, 3, false);
    struct Step {
        int tile;
        const char* hud;
    };
    // The steps share one world and build on each other: Heart takes lives from 3 to 4 and fills
    // icon 3, then Hazard takes them back to 3 and empties it.
    const Step steps[] = {
        {item_tile::Diamond, "FFFEE|012|000|00"},
        {item_tile::Coin, "FFFEE|012|041|00"},
        {item_tile::Key, "FFFEE|012|041|09"},
        {item_tile::Heart, "FFFFE|012|041|09"},
        {item_tile::Hazard, "FFFEE|012|041|09"},
    };
    for (const Step& step : steps) {
        // Makes sure no protection is running, which would keep the Hazard step from costing a
        // life.
        g.play.invulnerableFrames = 0;
        world.item(3, 9, step.tile);
        world.frame();
        EXPECT_EQ(hudText(), step.hud) << "after tile " << step.tile;
        world.item(3, 9, 0);
    }
}

}  // namespace
