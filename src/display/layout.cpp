/*
 * Turns a screen size into pixel positions for the head-up display, panels, buttons and tally.
 * computeLayout gets one tile size through chooseTileSize and writes nearly everything in Layout
 * as a multiple of it, so the picture scales as a whole. Tile sizes are multiples of 16, which
 * keeps halves and quarters of a tile exact. Some positions are derived from ones set earlier, so
 * the order of assignments matters.
 */
#include "display/layout.h"

namespace qv {

// A unit is a sixteenth of a tile in each row: k = 4 gives a tile of 64, a unit of 4 and a double
// unit of 8.
TileTable makeTileTable() {
    TileTable table;
    for (int k = 1; k <= 10; ++k) table.rows[static_cast<std::size_t>(k - 1)] = TileRow{16 * k, k, 2 * k};
    return table;
}

// Picks the largest tile that fits 16 times into the height. A height of 1080 gives 67, the first
// size above that is 80, and the row before it, 64, is returned. Below 768 the answer stays 32,
// even where 16 such tiles do not fit.
TileRow chooseTileSize(const TileTable& table, int screenHeight) {
    const int rows = screenHeight / 16;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (table.rows[i].tileSize > rows) {
            // The row before the first one that is too big; never smaller than row 2 (T = 32).
            return i <= 1 ? table.rows[1] : table.rows[i - 1];
        }
    }
    return table.rows.back();
}

namespace {

PanelPlacement panelWithTitle(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int t) {
    return PanelPlacement{Placement{x, y, w, h}, Placement{x, y - t, w, t}};
}

// Only positions change here: the sprite numbers belong to the screens' highlight setters.
void place(ScreenItem& item, std::int64_t x, std::int64_t y) {
    item.x = x;
    item.y = y;
}

// Buttons stacked from the top of a dialog: the first half a tile below its top.
template <std::size_t N>
void stackFromTop(std::array<ScreenItem, N>& items, std::int64_t x, std::int64_t firstY, std::int64_t pitch) {
    for (std::size_t k = 0; k < N; ++k) {
        items[k].x = x;
        items[k].y = firstY + static_cast<std::int64_t>(k) * pitch;
    }
}

}  // namespace

void computeLayout(Layout& L, const TileTable& table, int screenWidth, int screenHeight, int developerMode,
                   int themeIndex) {
    L.screenWidth = screenWidth;
    L.screenHeight = screenHeight;
    const TileRow row = chooseTileSize(table, screenHeight);
    L.tileSize = row.tileSize;
    L.step = row.unit;
    L.walkSpeed = row.unit;
    L.jumpSpeed = row.doubleUnit;
    L.fallSpeed = row.doubleUnit;
    // At doubleUnit a frame, 24 frames cover 48 units, which is three tiles at each tile size.
    L.jumpFrames = 24;

    const std::int64_t T = L.tileSize;
    const std::int64_t SW = screenWidth;
    const std::int64_t SH = screenHeight;
    const std::int64_t cx = SW / 2;

    L.offsetX = 0;
    // Ties the bottom of 17 tile rows to the bottom of the screen. The tile was chosen for 16
    // rows, so the top may be cut: 1080 - 17 * 64 = -8.
    L.offsetY = SH - 17 * T;
    L.buttonWidth = static_cast<int>(4 * T);
    L.buttonHeight = static_cast<int>(T);
    L.buttonGap = static_cast<int>(T / 4);
    const std::int64_t BW = L.buttonWidth, BH = L.buttonHeight, Q = L.buttonGap;
    L.menuOffsetX = cx - 21 * T;
    L.menuOffsetY = SH - 17 * T;
    L.scrollLineX = cx;
    L.logoX = cx - 6 * T;
    L.logoY = -4 * T;
    L.levelIntroTitle = Point{cx - 3 * T, T};
    L.levelIntroText = Point{cx - T - T, 2 * T};
    L.minOffsetX = SW - 199 * T;
    L.runnerX = -T;
    L.runnerY = 11 * T + L.offsetY;
    L.creatureMinX = -T;
    L.creatureMaxX = SW + T;
    L.collisionReach = static_cast<int>(3 * T);
    L.themeIndex = themeIndex;
    // endRunners must not grow past these five values.
    static const int runnerSprites[5] = {109, 111, 113, 115, 117};
    for (std::size_t i = 0; i < L.endRunners.size(); ++i) {
        L.endRunners[i].y = 13 * T + L.offsetY;
        L.endRunners[i].sprite = runnerSprites[i];
    }

    // Head-up display: five hearts, then diamond, coin and key, each with its digits.
    for (auto& icon : L.hudIcons) icon = ScreenItem{0, 0, 0};
    // The hearts keep sprite 0 from the reset above after each call. Columns 5, 10 and 15 stay
    // empty to separate the groups.
    for (int i = 0; i < 5; ++i) L.hudIcons[static_cast<std::size_t>(i)].x = i * T;
    L.hudIcons[5] = ScreenItem{6 * T, 0, 130};
    for (int i = 0; i < 3; ++i) L.hudIcons[static_cast<std::size_t>(6 + i)] = ScreenItem{(7 + i) * T, 0, 133};
    L.hudIcons[9] = ScreenItem{11 * T, 0, 131};
    for (int i = 0; i < 3; ++i) L.hudIcons[static_cast<std::size_t>(10 + i)] = ScreenItem{(12 + i) * T, 0, 133};
    L.hudIcons[13] = ScreenItem{16 * T, 0, 132};
    for (int i = 0; i < 2; ++i) L.hudIcons[static_cast<std::size_t>(14 + i)] = ScreenItem{(17 + i) * T, 0, 133};

    // Panels: each title bar sits one tile above its panel.
    const std::int64_t narrowX = cx - (5 * T) / 2;
    // The second Placement stays empty: no title bar. The height holds six buttons, five
    // quarter-tile gaps and half a tile at each end, 8.25 tiles in all.
    L.mainMenu = PanelPlacement{Placement{narrowX, 5 * T, 5 * T, 8 * T + T / 4}, Placement{}};
    L.quitDialog = panelWithTitle(narrowX, 6 * T, 5 * T, 3 * T + T / 4, static_cast<int>(T));
    L.pauseDialog = L.quitDialog;
    L.startGame = panelWithTitle(narrowX, 6 * T, 5 * T, 6 * T, static_cast<int>(T));
    L.startDeleteHint = Placement{cx - 9 * T, SH - 2 * T - T / 2, 18 * T, BH};
    L.credits = panelWithTitle(cx - 4 * T, 6 * T, 8 * T, 8 * T, static_cast<int>(T));
    L.creditsText = Placement{cx - 4 * T, 6 * T + T / 2, 8 * T, 7 * T};
    // Ends 2 * Q, half a tile, above the panel's lower edge. The panel's top and height are
    // written out again here, so moving a panel means changing its text, button and list items
    // too.
    L.creditsOk = Placement{cx - BW / 2, 6 * T + 8 * T - BH - 2 * Q, BW, BH};
    L.help = panelWithTitle(cx - 5 * T, 6 * T, 10 * T, 8 * T, static_cast<int>(T));
    L.helpText = Placement{cx - 5 * T + T / 2, 6 * T + T / 2, 9 * T, 7 * T};
    L.helpOk = Placement{cx - BW / 2, 6 * T + 8 * T - BH - 2 * Q, BW, BH};
    L.topTen = panelWithTitle(cx - 5 * T, 6 * T, 10 * T, 7 * T + T / 2, static_cast<int>(T));
    L.topTenTable = Placement{cx - 5 * T + T / 2, 6 * T + T / 2, 9 * T, 6 * T};
    L.topTenOk = Placement{cx - BW / 2, 6 * T + 7 * T + T / 2 - BH - 2 * Q, BW, BH};
    const std::int64_t settingsHeight = developerMode == 1 ? 9 * T : 7 * T;
    L.settings = panelWithTitle(cx - (7 * T) / 2, 6 * T, 7 * T, settingsHeight, static_cast<int>(T));
    L.deleteDialog = panelWithTitle(cx - 3 * T, 6 * T, 6 * T, 3 * T + T / 4, static_cast<int>(T));
    L.gameOver = panelWithTitle(cx - 4 * T, 6 * T, 8 * T, 8 * T, static_cast<int>(T));
    L.gameOverText = Placement{cx - 4 * T, 6 * T + T / 2, 8 * T, 7 * T};
    L.levelComplete = panelWithTitle(cx - 4 * T, 6 * T, 8 * T, 8 * T, static_cast<int>(T));
    L.gameComplete = panelWithTitle(cx - 5 * T, 3 * T, 10 * T, 8 * T, static_cast<int>(T));
    L.gameCompleteText = Placement{cx - 5 * T + T / 2, 3 * T + T / 2, 9 * T, 7 * T};
    L.gameCompleteMenu = Placement{cx - BW / 2, 3 * T + 8 * T - BH - 2 * Q, BW, BH};
    L.newTopTenEntry = panelWithTitle(cx - 5 * T, 6 * T, 10 * T, 3 * T, static_cast<int>(T));
    L.newTopTenText = Placement{cx - 5 * T + T / 2, 6 * T + T / 2, 9 * T, T};
    L.newTopTenName = Placement{cx - 5 * T + T / 2, 6 * T + T / 2 + T, 9 * T, T};

    // Selectable items, every one centred at cx - BW/2.
    const std::int64_t itemX = cx - BW / 2;
    ScreenLists& lists = L.lists;
    stackFromTop(lists.mainMenu, itemX, 5 * T + T / 2, BH + Q);
    stackFromTop(lists.quit, itemX, 6 * T + T / 2, BH + Q);
    stackFromTop(lists.pause, itemX, 6 * T + T / 2, BH + Q);
    stackFromTop(lists.deleteDialog, itemX, 6 * T + T / 2, BH + Q);
    for (std::size_t k = 0; k < 3; ++k) place(lists.start[k], itemX, 6 * T + T / 2 + static_cast<std::int64_t>(k) * (BH + Q));
    // Half a tile of space instead of Q sets this button apart; it needs start[2].y from the loop
    // above.
    place(lists.start[3], itemX, lists.start[2].y + BH + BH / 2);
    for (std::size_t k = 0; k < 10; ++k) place(lists.settings[k], itemX, 6 * T + T / 2 + static_cast<std::int64_t>(k) * (T / 2));
    // Item 11 goes first because item 10 hangs above it. With T = 64 the last row starts at 704
    // and item 11 at 736, or at 864 in developer mode, where item 10 at 784 clears the rows.
    place(lists.settings[11], itemX, 6 * T + settingsHeight - BH - 2 * Q);
    place(lists.settings[10], itemX, lists.settings[11].y - Q - BH);
    // Bottom rows: the lowest button anchored to the panel's bottom, the other above it.
    place(lists.gameOver[1], itemX, 6 * T + 8 * T - BH - 2 * Q);
    place(lists.gameOver[0], itemX, lists.gameOver[1].y - Q - BH);
    // Borrowing gameOver's y works because both panels have the same top and height; if one is
    // resized, these need their own sums.
    place(lists.levelComplete[1], itemX, lists.gameOver[1].y);
    place(lists.levelComplete[0], itemX, lists.gameOver[0].y);

    // Level-complete tally: four columns of icons and digits around the centre.
    const std::int64_t r = 6 * T + T / 2;
    // In tiles from cx these are -2.5, -0.5, 0.5 and 1.5: a one-tile gap follows the first column,
    // and the five tiles are centred as a whole.
    const std::int64_t columns[4] = {cx - T / 2 - 2 * T, cx - T / 2, cx + T - T / 2, cx + 2 * T - T / 2};
    for (std::size_t i = 0; i < 4; ++i) {
        L.tallyPositions[i] = Point{columns[i], r};
        L.tallyPositions[4 + i] = Point{columns[i], r + T};
    }
    for (std::size_t i = 0; i < 3; ++i) L.tallyPositions[8 + i] = Point{columns[i], r + 2 * T};
    const std::int64_t scoreColumns[4] = {cx - 2 * T, cx - T, cx, cx + T};
    for (std::size_t i = 0; i < 4; ++i) L.tallyPositions[11 + i] = Point{scoreColumns[i], r + 3 * T};
}

}  // namespace qv
