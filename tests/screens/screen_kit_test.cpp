// The screen kit in the started game: sprite sizes from the tile size, the two button looks, the
// highlight setters and the selection model with its click.
#include <gtest/gtest.h>

#include <set>

#include "audio/sounds.h"
#include "localisation/language_choice.h"
#include "localisation/language_pack.h"
#include "screens/screen_kit.h"
#include "screens/screen_sprites.h"
#include "shell/game_run.h"

namespace qvtest {
namespace {

// The colours found in a sprite's picture.
std::set<qv::Colour> coloursOf(GameRun& run, int id) {
    // Every pixel goes in with full alpha, so expected colours must have it too. A sprite that
    // does not exist gives an empty set, which fails the comparison instead of crashing the test.
    std::set<qv::Colour> found;
    const qv::Sprite* s = run.platform().sprite(id);
    if (!s) return found;
    for (int y = 0; y < s->picture.height; ++y)
        for (int x = 0; x < s->picture.width; ++x) found.insert(s->picture.at(x, y) | 0xFF000000u);
    return found;
}

// Left and right ends of the pixels of one colour, or {-1, -1}.
std::pair<int, int> inkColumns(GameRun& run, int id, qv::Colour ink) {
    const qv::Sprite* s = run.platform().sprite(id);
    int left = -1, right = -1;
    for (int y = 0; y < s->picture.height; ++y)
        for (int x = 0; x < s->picture.width; ++x)
            if ((s->picture.at(x, y) | 0xFF000000u) == ink) {
                // A negative left means that no ink has been met yet, so the first hit always sets
                // it.
                if (left < 0 || x < left) left = x;
                if (x > right) right = x;
            }
    return {left, right};
}

TEST(ScreenKit, AtT64EverySpriteHasItsSize) {
    GameRun run;
    ASSERT_TRUE(run.start());
    // The sizes below are plain pixel numbers that hold for this tile size only, so the test stops
    // here if the layout chose another.
    ASSERT_EQ(run.game().layout.tileSize, 64);
    EXPECT_EQ(run.game().layout.buttonGap, 16);
    for (int id : qv::normalButtonSprites) EXPECT_EQ(run.platform().spriteImageSize(id), (qv::Size{256, 64})) << id;
    for (int id : qv::highlightedButtonSprites) EXPECT_EQ(run.platform().spriteImageSize(id), (qv::Size{256, 64})) << id;
    struct Expect {
        int sprite;
        int w;
        int h;
    };
    // The sizes are made of tiles of 64 and gaps of 16. A width of 448 is 7 tiles, and a height of
    // 208 is 3 * 64 + 16.
    const Expect sizes[] = {
        // Title bars.
        {41, 448, 64}, {30, 512, 64}, {34, 640, 64}, {22, 320, 64}, {61, 320, 64}, {67, 512, 64},
        {74, 512, 64}, {80, 320, 64}, {92, 640, 64}, {94, 384, 64}, {38, 640, 64}, {102, 640, 64},
        // Panels (the settings panel without developer mode).
        {19, 320, 528}, {27, 320, 208}, {33, 640, 512}, {40, 448, 448}, {29, 512, 512}, {66, 512, 512},
        {73, 512, 512}, {79, 320, 384}, {91, 640, 512}, {99, 384, 208}, {37, 640, 480}, {101, 640, 192},
        // Text panels and the typed name.
        {28, 512, 384}, {32, 576, 448}, {36, 576, 384}, {89, 1152, 64}, {68, 512, 320}, {90, 576, 448},
        {100, 576, 64}, {103, 576, 64},
        // Settings rows.
        {46, 256, 32}, {55, 256, 32}, {60, 256, 32},
    };
    for (const Expect& e : sizes) EXPECT_EQ(run.platform().spriteImageSize(e.sprite), (qv::Size{e.w, e.h})) << e.sprite;
    // Panels are filled with the panel colour.
    EXPECT_EQ(coloursOf(run, qv::spr::MainMenuPanel), (std::set<qv::Colour>{run.game().colours.panelColour}));
}

TEST(ScreenKit, MainMenuButtonsAre80PixelsApartAtT64) {
    GameRun run;
    ASSERT_TRUE(run.start());
    const auto& items = run.game().layout.lists.mainMenu;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // 960 is the middle of a screen 1920 wide and 128 half a button, so each button starts at
        // 832.
        EXPECT_EQ(items[k].x, 960 - 128);
        // The step of 80 is a button of 64 and a gap of 16. The first button is at 352 and the
        // sixth, k = 5, at 752. The cast keeps the sum signed.
        EXPECT_EQ(items[k].y, 5 * 64 + 32 + static_cast<std::int64_t>(k) * 80);
    }
}

TEST(ScreenKit, NormalLookIsWhiteLabelHighlightedIsDashedLabelInTheDarkColour) {
    GameRun run;
    ASSERT_TRUE(run.start());
    const qv::ThemeColours& theme = qv::currentTheme(run.game());
    const qv::Colour white = run.game().colours.textWhite;
    // Exactly two colours also means that the letters have no blended edge pixels, which is what
    // lets inkColumns look for one exact colour.
    EXPECT_EQ(coloursOf(run, qv::spr::MenuStart), (std::set<qv::Colour>{theme.base, white}));
    EXPECT_EQ(coloursOf(run, qv::spr::MenuStartLit), (std::set<qv::Colour>{theme.base, theme.dark}));

    // The highlighted ink spans "- START -", centred in the button; the normal ink "START".
    const std::string label = qv::screenText(run.game(), "tMenuSTART");
    // Measured with the font of the buttons instead of written as numbers, so the expected widths
    // follow the label.
    const int plain = run.platform().measureText(qv::font::Button, label).w;
    const int dashed = run.platform().measureText(qv::font::Button, "- " + label + " -").w;
    const auto normalInk = inkColumns(run, qv::spr::MenuStart, white);
    const auto litInk = inkColumns(run, qv::spr::MenuStartLit, theme.dark);
    // Both ends are columns with ink, hence the + 1. The tolerance allows for the blank space at
    // the sides of letters, which the measured width may include.
    EXPECT_NEAR(normalInk.second - normalInk.first + 1, plain, 4);
    EXPECT_NEAR(litInk.second - litInk.first + 1, dashed, 4);
    // 128 is the middle of a button 256 wide.
    EXPECT_NEAR((litInk.first + litInk.second) / 2, 128, 3);
    EXPECT_NEAR((normalInk.first + normalInk.second) / 2, 128, 3);
}

TEST(ScreenKit, HighlightSettersSwapOnlyTheSpriteNumbers) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    // A copy, while start below is a reference to the live list. With a reference here the
    // positions would be compared with themselves.
    const auto before = game.layout.lists.start;
    qv::highlightStartScreen(game, 3);
    const auto& start = game.layout.lists.start;
    // Slots 0 to 2 show their normal sprites, 83, 85 and 87, and only item 3 gets its lit one, 82.
    EXPECT_EQ(start[0].sprite, 83);
    EXPECT_EQ(start[1].sprite, 85);
    EXPECT_EQ(start[2].sprite, 87);
    EXPECT_EQ(start[3].sprite, 82);
    for (std::size_t k = 0; k < start.size(); ++k) {
        EXPECT_EQ(start[k].x, before[k].x);
        EXPECT_EQ(start[k].y, before[k].y);
    }
    // An index that names no button leaves every one normal.
    qv::highlightQuitDialog(game, 2);
    EXPECT_EQ(game.layout.lists.quit[0].sprite, 23);
    EXPECT_EQ(game.layout.lists.quit[1].sprite, 25);
    EXPECT_EQ(game.selections.startSelection, 0) << "a setter never moves the selection";
}

TEST(ScreenKit, SelectionStopsAtBothEndsSilently) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    qv::HeadlessPlatform& p = run.platform();
    // The selection is a variable of the test, not the game's own. moveListSelection changes
    // whatever it is handed and lights the result through the setter passed in, so one function
    // serves several lists.
    int selection = 0;
    // The 2 is the number of items and -1 the step. From 0 that would leave the list, so nothing
    // changes, the result is false and no click sounds.
    EXPECT_FALSE(qv::moveListSelection(game, p, selection, 2, -1, qv::highlightQuitDialog));
    EXPECT_EQ(p.soundStatus(qv::sound::MenuMove, 0), qv::SoundStatus::Stopped);
    EXPECT_TRUE(qv::moveListSelection(game, p, selection, 2, +1, qv::highlightQuitDialog));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(game.layout.lists.quit[1].sprite, 26);
    EXPECT_EQ(p.soundStatus(qv::sound::MenuMove, 0), qv::SoundStatus::Playing);
    // Without this the click of the successful move would still be Playing and hide whether the
    // next, refused move is silent.
    p.stopSound(qv::sound::MenuMove, 0);
    EXPECT_FALSE(qv::moveListSelection(game, p, selection, 2, +1, qv::highlightQuitDialog));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(p.soundStatus(qv::sound::MenuMove, 0), qv::SoundStatus::Stopped);
    // With sound effects off the move still happens, unheard.
    game.settings.soundEffectsOn = 0;
    // The return value tells whether the selection moved, not whether a sound was made.
    EXPECT_TRUE(qv::moveListSelection(game, p, selection, 2, -1, qv::highlightQuitDialog));
    EXPECT_EQ(p.soundStatus(qv::sound::MenuMove, 0), qv::SoundStatus::Stopped);
}

TEST(ScreenKit, ALanguageChangeRendersTheTextsAgainAndKeepsTheHighlights) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    // A copy of the English picture, to hold against the one drawn after the change.
    const qv::Surface english = run.platform().sprite(qv::spr::MenuSettings)->picture;
    // Slot 2 is selected and lit first, because a start screen still on slot 0 could not tell a
    // kept highlight from a reset one.
    game.selections.startSelection = 2;
    qv::highlightStartScreen(game, 2);
    // Switching changes the texts only. The sprites hold labels already drawn, so they have to be
    // rendered again afterwards.
    ASSERT_TRUE(qv::switchLanguage(game.texts, game.settings.language, "de_DE", game.gameDir + qv::kLanguagePackFile,
                                   game.log));
    qv::renderAllScreensForLanguage(game, run.platform());
    EXPECT_FALSE(run.platform().sprite(qv::spr::MenuSettings)->picture == english) << "SETTINGS is OPTIONEN";
    EXPECT_EQ(game.layout.lists.start[2].sprite, qv::spr::Slot2Lit) << "the start screen keeps its highlight";
    EXPECT_EQ(game.layout.lists.start[0].sprite, qv::spr::Slot0);
}

TEST(ScreenKit, RebuiltScreensHighlightWhatEachListHasSelected) {
    GameRun run;
    ASSERT_TRUE(run.start());
    qv::GameState& game = run.game();
    // A delete confirmation left by Esc on NO, then the screen is re-opened.
    game.selections.deleteSelection = 1;
    game.selections.mainMenuSelection = 1;
    qv::buildScreenSprites(game, run.platform());
    EXPECT_EQ(game.layout.lists.deleteDialog[1].sprite, qv::spr::DeleteNoLit);
    EXPECT_EQ(game.layout.lists.deleteDialog[0].sprite, qv::spr::DeleteYes);
    EXPECT_EQ(game.layout.lists.mainMenu[1].sprite, qv::spr::MenuSettingsLit);
}

TEST(ScreenKit, TextHelpers) {
    // Covers accented letters beyond ASCII, which take more than one byte in UTF-8, so a
    // conversion byte by byte would miss them.
    EXPECT_EQ(qv::upperCase("Español, Français, Magyar ő ű, Polski ł ż ś ą"), "ESPAÑOL, FRANÇAIS, MAGYAR Ő Ű, POLSKI Ł Ż Ś Ą");
    // Each hash is replaced, not just the first.
    EXPECT_EQ(qv::replaceHash("LEVEL # (#)", "07"), "LEVEL 07 (07)");
    EXPECT_EQ(qv::twoDigitLevel(7), "07");
    EXPECT_EQ(qv::twoDigitLevel(12), "12");
    // Two separators in a row give an empty field. Dropping it would shift the fields after it.
    EXPECT_EQ(qv::splitFields("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
    // Halves go to the even neighbour: 3.5 Q with Q = 5 is 17.5 -> 18, with Q = 3 10.5 -> 10.
    EXPECT_EQ(qv::roundHalfEven(35, 2), 18);
    EXPECT_EQ(qv::roundHalfEven(21, 2), 10);
    EXPECT_EQ(qv::roundHalfEven(7, 2), 4);
    // 2.5 goes down to 2, whereas 3.5 above goes up to 4, so both directions are covered for small
    // values too.
    EXPECT_EQ(qv::roundHalfEven(5, 2), 2);
}

}  // namespace
}  // namespace qvtest
