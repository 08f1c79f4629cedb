// Every size and position on the screen, derived in one pass from the screen size and above all
// from the tile size T: the on-screen size of one map cell and of one 24 x 24 picture frame.
// All arithmetic is on integers, divisions truncating where the formula places them, so (5*T)/2
// is not 5*(T/2).
#pragma once

#include <array>
#include <cstdint>

#include "display/screen_item.h"

namespace qv {

struct TileRow {
    int tileSize;
    int unit;
    int doubleUnit;
};

// Row k (1..10) = {16k, k, 2k}.
struct TileTable {
    std::array<TileRow, 10> rows{};
};
TileTable makeTileTable();

// A sprite's place and size on the screen.
struct Placement {
    std::int64_t x = 0, y = 0, w = 0, h = 0;
};

// A panel with its title bar one tile above it.
struct PanelPlacement {
    Placement panel;
    Placement title;  // w is the title bar's width, h = BH
};

// The positions of the selectable items of each dialog (their sprite numbers belong to the screens).
struct ScreenLists {
    std::array<ScreenItem, 6> mainMenu{};
    std::array<ScreenItem, 2> quit{};
    std::array<ScreenItem, 12> settings{};
    std::array<ScreenItem, 2> pause{};
    std::array<ScreenItem, 2> gameOver{};
    std::array<ScreenItem, 2> levelComplete{};
    std::array<ScreenItem, 4> start{};
    std::array<ScreenItem, 2> deleteDialog{};
};

struct EndRunner {
    std::int64_t x = 0;
    std::int64_t y = 0;
    int sprite = 0;
    int frameX = 0;     // source x of the frame shown: 0 or 24
    int countdown = 0;  // frames until the next picture
};

struct Layout {
    int screenWidth = 0;   // SW
    int screenHeight = 0;  // SH

    // From the tile table.
    int tileSize = 0;      // T
    int step = 0;          // T/16: collision probe distance and scroll per frame
    int walkSpeed = 0;     // T/16
    int jumpSpeed = 0;     // T/8
    int fallSpeed = 0;     // T/8
    int jumpFrames = 24;   // longest rise of a jump, in frames

    std::int64_t offsetX = 0;       // the level's horizontal map offset; changes while it scrolls
    std::int64_t offsetY = 0;       // SH - 17T: row 0 of a map starts 17 tiles above the bottom edge
    int buttonWidth = 0;            // BW = 4T
    int buttonHeight = 0;           // BH = T
    int buttonGap = 0;              // Q = T/4
    std::int64_t menuOffsetX = 0;   // cx - 21T: the menu, intro and game-complete maps
    std::int64_t menuOffsetY = 0;   // SH - 17T
    std::int64_t scrollLineX = 0;   // cx
    std::int64_t logoX = 0;         // cx - 6T
    std::int64_t logoY = 0;         // starts at -4T and slides down in MenuIntro
    Point levelIntroTitle;          // sprite 106, 6T x 3T
    Point levelIntroText;           // sprite 107, BW x BH
    std::int64_t minOffsetX = 0;    // SW - 199T: the furthest a level scrolls
    std::int64_t runnerX = 0;       // level-intro runner, starts one tile left of the screen
    std::int64_t runnerY = 0;       // 11T + offsetY
    std::int64_t creatureMinX = 0;  // -T: creatures outside (min, max) are neither drawn nor tested
    std::int64_t creatureMaxX = 0;  // SW + T
    int collisionReach = 0;         // 3T: half the collision window around the player
    int themeIndex = 0;             // colour theme 0..4, drawn at random by every layout pass
    std::array<EndRunner, 5> endRunners{};

    std::array<ScreenItem, 16> hudIcons{};

    PanelPlacement mainMenu, quitDialog, pauseDialog, startGame, credits, help, topTen, settings,
        deleteDialog, gameOver, levelComplete, gameComplete, newTopTenEntry;
    Placement startDeleteHint;      // sprite 89
    Placement creditsText, creditsOk;
    Placement helpText, helpOk;
    Placement topTenTable, topTenOk;
    Placement gameOverText;
    Placement gameCompleteText, gameCompleteMenu;
    Placement newTopTenText, newTopTenName;

    ScreenLists lists;
    std::array<Point, 15> tallyPositions{};
};

// T from the screen height: T = 16 * (SH / 256), at least 32; screens 2560 or more pixels tall,
// for which the table has no row, take its last row (160).
TileRow chooseTileSize(const TileTable& table, int screenHeight);

// The whole layout pass. themeIndex is the caller's random draw (0..4).
void computeLayout(Layout& layout, const TileTable& table, int screenWidth, int screenHeight,
                   int developerMode, int themeIndex);

}  // namespace qv
