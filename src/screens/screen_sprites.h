// The fixed sprite numbers of every screen and dialog, and the sizes of the fixed-size ones. Each
// panel, title bar, text block and button is a sprite of its own; a button exists twice, in its
// normal and in its highlighted look ("- LABEL -"). Sprites 5 and 6 are the two button templates:
// every button is a copy of one of them, so all buttons share one size. A screen's sprites exist
// while it is shown (screens/screen_sets.h).
//
// Screen by screen (normal / highlighted button pairs; "only highlighted" buttons have one look):
//   main menu       panel 19; buttons START 7/13, SETTINGS 8/14, TOP TEN 9/15, CREDITS 10/16,
//                   HELP 11/17, QUIT 12/18 (main-menu list); no title bar, the logo stands there
//   quit (both)     panel 27, title 22; YES 23/24, NO 25/26 (quit list)
//   credits         panel 29, title 30, text 28; OK 31 (only highlighted)
//   help            panel 33, title 34, text 32; OK 35 (only highlighted)
//   top ten         panel 37, title 38, table 36; OK 39 (only highlighted)
//   settings        panel 40, title 41; OK 42/43, CANCEL 44/45; labels 46..50; values 51..60;
//                   language and resolution values are automatically numbered (ScreenKit)
//   pause           panel 27 (shared), title 61; RESUME 62/63, QUIT 64/65 (pause list)
//   game over       panel 66, title 67, text 68; RESTART 69/70, MENU 71/72 (game-over list)
//   level complete  panel 73, title 74; NEXT 75/76, MENU 77/78 (level-complete list)
//   start           panel 79, title 80; BACK 81/82, slots 83/84, 85/86, 87/88 (start list);
//                   delete hint 89
//   game complete   panel 91, title 92, text 90; MENU 93 (only highlighted)
//   delete          panel 99, title 94; YES 95/96, NO 97/98 (delete list)
//   new top ten     panel 101, title 102, text 100, typed name 103
//   level intro     picture 106 (loaded with the pictures), text 107
#pragma once

#include <array>

namespace qv {

namespace spr {
constexpr int HighlightTemplate = 5;
constexpr int NormalTemplate = 6;

// Main menu.
constexpr int MenuStart = 7, MenuSettings = 8, MenuTopTen = 9, MenuCredits = 10, MenuHelp = 11, MenuQuit = 12;
constexpr int MenuStartLit = 13, MenuSettingsLit = 14, MenuTopTenLit = 15, MenuCreditsLit = 16, MenuHelpLit = 17,
              MenuQuitLit = 18;
constexpr int MainMenuPanel = 19;

// Quit confirmation (the main menu's and the in-game one).
constexpr int QuitTitle = 22, QuitYes = 23, QuitYesLit = 24, QuitNo = 25, QuitNoLit = 26;
constexpr int DialogPanel = 27;  // quit confirmations and the pause dialog

// Credits, help, top ten.
constexpr int CreditsText = 28, CreditsPanel = 29, CreditsTitle = 30, CreditsOk = 31;
constexpr int HelpText = 32, HelpPanel = 33, HelpTitle = 34, HelpOk = 35;
constexpr int TopTenTable = 36, TopTenPanel = 37, TopTenTitle = 38, TopTenOk = 39;

// Settings.
constexpr int SettingsPanel = 40, SettingsTitle = 41;
constexpr int SettingsOk = 42, SettingsOkLit = 43, SettingsCancel = 44, SettingsCancelLit = 45;
constexpr int LabelLanguage = 46, LabelMusic = 47, LabelSoundFx = 48, LabelScreenMode = 49, LabelResolution = 50;
constexpr int ValueOn = 51, ValueOff = 52, ValueWindowed = 53, ValueFullscreen = 54, ValueBorderless = 55;
constexpr int ValueOnLit = 56, ValueOffLit = 57, ValueWindowedLit = 58, ValueFullscreenLit = 59,
              ValueBorderlessLit = 60;

// Pause, game over, level complete.
constexpr int PauseTitle = 61, PauseResume = 62, PauseResumeLit = 63, PauseQuit = 64, PauseQuitLit = 65;
constexpr int GameOverPanel = 66, GameOverTitle = 67, GameOverText = 68;
constexpr int GameOverRestart = 69, GameOverRestartLit = 70, GameOverMenu = 71, GameOverMenuLit = 72;
constexpr int LevelCompletePanel = 73, LevelCompleteTitle = 74;
constexpr int LevelCompleteNext = 75, LevelCompleteNextLit = 76, LevelCompleteMenu = 77, LevelCompleteMenuLit = 78;

// Start screen and the delete confirmation.
constexpr int StartPanel = 79, StartTitle = 80, StartBack = 81, StartBackLit = 82;
constexpr int Slot0 = 83, Slot0Lit = 84, Slot1 = 85, Slot1Lit = 86, Slot2 = 87, Slot2Lit = 88;
constexpr int StartDeleteHint = 89;
constexpr int DeleteTitle = 94, DeleteYes = 95, DeleteYesLit = 96, DeleteNo = 97, DeleteNoLit = 98;
constexpr int DeletePanel = 99;

// Game complete, new top-ten entry, level intro.
constexpr int GameCompleteText = 90, GameCompletePanel = 91, GameCompleteTitle = 92, GameCompleteMenu = 93;
constexpr int NewTopTenText = 100, NewTopTenPanel = 101, NewTopTenTitle = 102, NameEntry = 103;
constexpr int LevelIntroText = 107;
}  // namespace spr

// The copies of the normal template.
inline constexpr std::array<int, 22> normalButtonSprites = {7,  8,  10, 11, 9,  12, 23, 25, 42, 44, 62,
                                                            64, 69, 71, 75, 77, 81, 83, 85, 87, 95, 97};
// The copies of the highlighted template.
inline constexpr std::array<int, 26> highlightedButtonSprites = {13, 14, 16, 17, 15, 18, 24, 26, 31,
                                                                 35, 39, 43, 45, 63, 65, 70, 72, 76,
                                                                 78, 82, 93, 84, 86, 88, 96, 98};

// A sprite of a size given in tiles: width = wTiles * T, height = hTiles * T + hQuarters * T / 4
// (so (8 * T + T / 4) is {5, 8, 1}).
struct TileBox {
    int sprite;
    int wTiles;
    int hTiles;
    int hQuarters;
};

// Title bars, one button height tall.
inline constexpr std::array<TileBox, 12> titleBars = {{
    {41, 7, 1, 0},  {30, 8, 1, 0},  {34, 10, 1, 0}, {22, 5, 1, 0}, {61, 5, 1, 0},  {67, 8, 1, 0},
    {74, 8, 1, 0},  {80, 5, 1, 0},  {92, 10, 1, 0}, {94, 6, 1, 0}, {38, 10, 1, 0}, {102, 10, 1, 0},
}};

// Panel backgrounds, filled with the panel colour when made. The settings panel (40)
// is two tiles taller in developer mode, where it also holds the screen mode and the resolution.
inline constexpr std::array<TileBox, 12> panelBackgrounds = {{
    {19, 5, 8, 1},  {27, 5, 3, 1},  {33, 10, 8, 0}, {40, 7, 7, 0}, {29, 8, 8, 0},  {66, 8, 8, 0},
    {73, 8, 8, 0},  {79, 5, 6, 0},  {91, 10, 8, 0}, {99, 6, 3, 1}, {37, 10, 7, 2}, {101, 10, 3, 0},
}};

}  // namespace qv
