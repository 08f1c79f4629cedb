// The layout pass for every window size the game offers, and the few metrics whose formulas are
// easy to get subtly wrong (truncation placed where the formula puts it).
#include <gtest/gtest.h>

#include "display/layout.h"
#include "display/screen_modes.h"

namespace qv {
namespace {

// Each call builds its own Layout and tile table, so one test cannot disturb another. Only the
// settings panel test passes a developerMode other than 0.
Layout layoutFor(int w, int h, int developerMode = 0) {
    Layout layout;
    computeLayout(layout, makeTileTable(), w, h, developerMode, 2);
    return layout;
}

// The map and the menu share one vertical offset, so offsetY is checked against both offsetY and
// menuOffsetY.
struct MapPlacementCase {
    int w, h, tile;
    std::int64_t offsetY, menuOffsetX;
};

// The expected offsets fit h - 17 tiles and w / 2 - 21 tiles. For 1366 x 768 with tiles of 48 that
// is 768 - 816 = -48 and 683 - 1008 = -325. A negative value means the map is larger than the
// window on that side.
TEST(Layout, TileSizeAndMapPlacementForEveryResolution) {
    const MapPlacementCase cases[] = {
        {1024, 576, 32, 32, -160},    {1280, 720, 32, 176, -32},    {1366, 768, 48, -48, -325},
        {1600, 900, 48, 84, -208},    {1920, 1080, 64, -8, -384},   {2048, 1152, 64, 64, -320},
        {2560, 1440, 80, 80, -400},   {2880, 1620, 96, -12, -576},  {3200, 1800, 112, -104, -752},
        {3840, 2160, 128, -16, -768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Layout L = layoutFor(c.w, c.h);
        EXPECT_EQ(L.tileSize, c.tile);
        EXPECT_EQ(L.offsetY, c.offsetY);
        EXPECT_EQ(L.menuOffsetY, c.offsetY);
        EXPECT_EQ(L.menuOffsetX, c.menuOffsetX);
        // Every tile size in the table is a multiple of 16, so these divisions leave no remainder
        // and the speeds stay whole pixels.
        EXPECT_EQ(L.step, c.tile / 16);
        EXPECT_EQ(L.walkSpeed, c.tile / 16);
        EXPECT_EQ(L.jumpSpeed, c.tile / 8);
        EXPECT_EQ(L.fallSpeed, c.tile / 8);
        // With jumpSpeed at an eighth of a tile, 24 frames make 24 / 8 = 3 tiles at every
        // resolution.
        EXPECT_EQ(L.jumpFrames, 24);
    }
}

// The lookup goes by height: 2560 gives 160 here, while a 2560 x 1440 window has tiles of 80. A
// threshold belongs to the larger size (767 gives 32, 768 gives 48), and heights beyond either end
// keep the end's tile size.
TEST(Layout, TileSizeAtTheEdgesOfTheTable) {
    const TileTable table = makeTileTable();
    const int cases[][2] = {{200, 32}, {1, 32}, {511, 32}, {767, 32}, {768, 48}, {2559, 144}, {2560, 160}, {4320, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(chooseTileSize(table, c[0]).tileSize, c[1]);
    }
}

TEST(Layout, PlayFieldMetricsAt1080p) {
    Layout L = layoutFor(1920, 1080);
    // Written out rather than taken from L.tileSize, so that a wrong tile size fails here instead
    // of cancelling out on both sides.
    const int T = 64;
    EXPECT_EQ(L.offsetX, 0);
    EXPECT_EQ(L.buttonWidth, 4 * T);
    EXPECT_EQ(L.buttonHeight, T);
    EXPECT_EQ(L.buttonGap, T / 4);
    EXPECT_EQ(L.scrollLineX, 960);
    EXPECT_EQ(L.logoX, 960 - 6 * T);
    // At -256 the logo's origin lies above the top edge of the window.
    EXPECT_EQ(L.logoY, -4 * T);
    EXPECT_EQ(L.levelIntroTitle.x, 960 - 3 * T);
    EXPECT_EQ(L.levelIntroTitle.y, T);
    EXPECT_EQ(L.levelIntroText.x, 960 - 2 * T);
    EXPECT_EQ(L.levelIntroText.y, 2 * T);
    // The lower limit of the horizontal offset: 1920 - 199 * 64 = -10816.
    EXPECT_EQ(L.minOffsetX, 1920 - 199 * T);
    EXPECT_EQ(L.runnerX, -T);
    // 704 - 8 = 696; the 8 matches this window's offsetY of 1080 - 17 * 64 = -8.
    EXPECT_EQ(L.runnerY, 11 * T - 8);
    // The limits lie one tile outside the window on both sides, from -64 to 1984.
    EXPECT_EQ(L.creatureMinX, -T);
    EXPECT_EQ(L.creatureMaxX, 1920 + T);
    EXPECT_EQ(L.collisionReach, 3 * T);
    const int runnerSprites[] = {109, 111, 113, 115, 117};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(L.endRunners[i].y, 13 * T - 8);
        EXPECT_EQ(L.endRunners[i].sprite, runnerSprites[i]);
    }
}

TEST(Layout, HeadUpDisplayIcons) {
    Layout L = layoutFor(1280, 720);
    const int T = 32;
    // Columns 5, 10 and 15 are left empty, which splits the sixteen icons into groups of five,
    // four, four and three.
    const int xs[16] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18};
    // A -1 marks an icon whose sprite is not compared; the other three groups each start with a
    // sprite of their own, followed by 133s.
    const int sprites[16] = {-1, -1, -1, -1, -1, 130, 133, 133, 133, 131, 133, 133, 133, 132, 133, 133};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(L.hudIcons[i].x, xs[i] * T);
        EXPECT_EQ(L.hudIcons[i].y, 0);
        if (sprites[i] > 0) EXPECT_EQ(L.hudIcons[i].sprite, sprites[i]);
    }
}

// An odd tile count keeps (5T)/2 and 5(T/2) apart: T = 48 on 1366 x 768, cx = 683.
TEST(Layout, PanelsTruncateWhereTheFormulaSays) {
    Layout L = layoutFor(1366, 768);
    const std::int64_t T = 48, cx = 683;
    // 683 - 240 / 2 = 563.
    EXPECT_EQ(L.mainMenu.panel.x, cx - (5 * T) / 2);
    EXPECT_EQ(L.mainMenu.panel.y, 5 * T);
    // Room for six buttons of T, five gaps of T / 4 and half a tile above and below: 288 + 60 + 48
    // = 396.
    EXPECT_EQ(L.mainMenu.panel.h, 8 * T + T / 4);
    EXPECT_EQ(L.quitDialog.panel.h, 3 * T + T / 4);
    EXPECT_EQ(L.quitDialog.title.y, 5 * T);
    EXPECT_EQ(L.settings.panel.x, cx - (7 * T) / 2);
    EXPECT_EQ(L.startDeleteHint.x, cx - 9 * T);
    EXPECT_EQ(L.startDeleteHint.y, 768 - 2 * T - T / 2);
    // Panel top plus panel height, less the button and two gaps: 288 + 384 - 48 - 24 = 600. The
    // other bottom buttons follow the same pattern with their own panel heights.
    EXPECT_EQ(L.creditsOk.y, 6 * T + 8 * T - T - 2 * (T / 4));
    EXPECT_EQ(L.topTenOk.y, 6 * T + 7 * T + T / 2 - T - 2 * (T / 4));
    EXPECT_EQ(L.gameComplete.panel.y, 3 * T);
    EXPECT_EQ(L.gameCompleteMenu.y, 3 * T + 8 * T - T - 2 * (T / 4));
    EXPECT_EQ(L.newTopTenName.y, 6 * T + T / 2 + T);
    for (int k = 0; k < 6; ++k) {
        // Half of the four-tile button width, which centres the button on cx.
        EXPECT_EQ(L.lists.mainMenu[k].x, cx - 2 * T);
        EXPECT_EQ(L.lists.mainMenu[k].y, 5 * T + T / 2 + k * (T + T / 4));
    }
    // The last start button is 72 below its neighbour, not the 60 between main menu buttons, which
    // sets it apart.
    EXPECT_EQ(L.lists.start[3].y, L.lists.start[2].y + T + T / 2);
    EXPECT_EQ(L.lists.gameOver[1].y, 6 * T + 8 * T - T - 2 * (T / 4));
    // This list is built from the bottom up: button 1 is fixed at 600 by the panel, and button 0
    // is one gap and one button above it, at 540.
    EXPECT_EQ(L.lists.gameOver[0].y, L.lists.gameOver[1].y - T / 4 - T);
    EXPECT_EQ(L.lists.levelComplete[0].y, L.lists.gameOver[0].y);
}

TEST(Layout, SettingsPanelGrowsInDeveloperMode) {
    for (int dev : {0, 1}) {
        Layout L = layoutFor(1920, 1080, dev);
        const std::int64_t T = 64;
        // Developer mode adds two tiles, 576 instead of 448.
        const std::int64_t height = dev ? 9 * T : 7 * T;
        EXPECT_EQ(L.settings.panel.h, height);
        // The last two buttons hang from the panel's bottom and move down with it: button 11 goes
        // from 736 to 864, button 10 from 656 to 784.
        EXPECT_EQ(L.lists.settings[11].y, 6 * T + height - T - 2 * (T / 4));
        EXPECT_EQ(L.lists.settings[10].y, L.lists.settings[11].y - T / 4 - T);
        // The ten rows are counted from the top, 416 to 704 in steps of 32, so the mode must not
        // move them.
        for (int k = 0; k < 10; ++k) EXPECT_EQ(L.lists.settings[k].y, 6 * T + T / 2 + k * (T / 2));
    }
}

TEST(Layout, TallyPositions) {
    Layout L = layoutFor(1920, 1080);
    const std::int64_t T = 64, cx = 960, r = 6 * T + T / 2;
    // 800, 928, 992 and 1056: two tiles between the first pair, one tile between the others.
    const std::int64_t row[4] = {cx - T / 2 - 2 * T, cx - T / 2, cx + T - T / 2, cx + 2 * T - T / 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(L.tallyPositions[i].x, row[i]);
        EXPECT_EQ(L.tallyPositions[i].y, r);
        EXPECT_EQ(L.tallyPositions[4 + i].x, row[i]);
        EXPECT_EQ(L.tallyPositions[4 + i].y, r + T);
    }
    // The fifteen positions form rows of 4, 4, 3 and 4, so this row takes indices 8 to 10 and the
    // last starts at 11.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(L.tallyPositions[8 + i].y, r + 2 * T);
    const std::int64_t last[4] = {cx - 2 * T, cx - T, cx, cx + T};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(L.tallyPositions[11 + i].x, last[i]);
        EXPECT_EQ(L.tallyPositions[11 + i].y, r + 3 * T);
    }
}

struct AspectCase {
    int w, h, aspectClass;
    const char* splash;
    const char* line;
};

// The class number is the key to both lookups, so the three functions must agree on it. Classes 5
// to 7 share the 16:9 splash and the custom line. 1366 x 768 is not exactly 16:9 (1366 * 9 =
// 12294, 768 * 16 = 12288), so the match needs some tolerance, and a height of 0 must end in class
// 7.
TEST(ScreenModes, AspectClassPicksTheSplash) {
    const AspectCase cases[] = {
        {1920, 1080, 3, "dwk_16x9.png", "AspectRatio:  16:9"},   {1366, 768, 3, "dwk_16x9.png", "AspectRatio:  16:9"},
        {1280, 720, 3, "dwk_16x9.png", "AspectRatio:  16:9"},    {1440, 960, 0, "dwk_3x2.png", "AspectRatio:  3:2"},
        {1024, 768, 1, "dwk_4x3.png", "AspectRatio:  4:3"},      {1280, 1024, 2, "dwk_5x4.png", "AspectRatio:  5:4"},
        {1920, 1200, 4, "dwk_16x10.png", "AspectRatio:  16:10"}, {2048, 1080, 5, "dwk_16x9.png", "AspectRatio:  custom"},
        {2560, 1080, 6, "dwk_16x9.png", "AspectRatio:  custom"}, {3440, 1440, 6, "dwk_16x9.png", "AspectRatio:  custom"},
        {1000, 1000, 7, "dwk_16x9.png", "AspectRatio:  custom"}, {800, 0, 7, "dwk_16x9.png", "AspectRatio:  custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const int k = classifyAspect(c.w, c.h);
        EXPECT_EQ(k, c.aspectClass);
        EXPECT_STREQ(splashEntryForAspect(k), c.splash);
        EXPECT_STREQ(aspectLogLine(k), c.line);
    }
}

TEST(ScreenModes, ResolutionsAndWindowSize) {
    EXPECT_EQ(resolutionSize(0).w, 1024);
    EXPECT_EQ(resolutionSize(0).h, 576);
    EXPECT_EQ(resolutionSize(9).w, 3840);
    // An edited preferences file may hold any index: it falls back to 1280 x 720.
    for (int bad : {-1, 10, 1000}) {
        EXPECT_EQ(resolutionSize(bad).w, 1280);
        EXPECT_EQ(resolutionSize(bad).h, 720);
    }
    // The size is divided by the scale and rounded to nearest: 1024 / 1.25 = 819.2 gives 819, and
    // 576 / 1.25 = 460.8 gives 461, where truncation would give 460.
    Size client = windowClientSize(1024, 576, 1.25, 1.25);
    EXPECT_EQ(client.w, 819);
    EXPECT_EQ(client.h, 461);
    client = windowClientSize(1920, 1080, 1.0, 1.0);
    EXPECT_EQ(client.w, 1920);
    EXPECT_EQ(client.h, 1080);
    EXPECT_EQ(screenModeName(0), "Fullscreen");
    EXPECT_EQ(screenModeName(1), "Windowed");
    EXPECT_EQ(screenModeName(2), "Borderless");
    // An unknown mode has an empty name on either side of the range.
    EXPECT_EQ(screenModeName(5), "");
    EXPECT_EQ(screenModeName(-1), "");
}

}  // namespace
}  // namespace qv
