// Pictures of the menu screens for the golden comparisons: the part of the screen a menu screen
// owns (its panel, title, text, buttons and hint; the backdrop with its moving creatures is
// masked out), PNG and BMP files, and a comparison that allows for the colour theme, which the
// game draws at random on every start.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"
#include "shell/game_state.h"

namespace qvtest {

// The rectangles the screen of this state draws over the backdrop.
std::vector<qv::Rect> ownedRects(const qv::GameState& game, int gameState);
// A copy of the screen with every pixel outside the rectangles black.
qv::Surface maskedTo(const qv::Surface& screen, const std::vector<qv::Rect>& rects);

bool writePng(const std::string& path, const qv::Surface& picture);
bool readPng(const std::string& path, qv::Surface& picture);
// A 24-bit bottom-up BMP as the game's screenshots are written.
bool readBmp(const std::string& path, qv::Surface& picture);

// Pixels that differ by more than `channelSlack` in some channel, after the golden's theme
// colours are turned into the best-matching one of the five themes (the golden was made with
// theme goldenTheme). -1 when the sizes differ.
long differingPixels(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours,
                     int goldenTheme, int channelSlack = 8);

// The same count, and where the differences crowd most: the most differing pixels inside any
// window x window square (a changed letter or digit is a few hundred pixels in one place, while
// the whole-screen count allows for as many scattered over the screen). Both -1 when the sizes
// differ.
struct PictureDifference {
    long pixels = -1;
    long densest = -1;
    int densestX = 0, densestY = 0;  // the top-left corner of that square
};
PictureDifference compareToGolden(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours,
                                  int goldenTheme, int window, int channelSlack = 8);

// The golden comparison of both golden suites (goldens kept in theme 0's colours): at most one
// pixel in 2,000 may differ over the whole picture (edges of scaled art, a rounding in the
// blitter), and no more than a few in any square of half a tile (a changed character of the
// smallest text is more). Prints where the crowded square is when that fails.
void expectLikeGolden(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours, int tileSize,
                      const std::string& name);

// Turns the colours of theme `from` into those of theme `to`.
void recolourTheme(qv::Surface& picture, const qv::Colours& colours, int from, int to);

// Where the golden pictures live, and their file names: "<screen>_<w>x<h>.png".
std::string goldenFolder();
std::string goldenName(const std::string& screen, int width, int height);

}  // namespace qvtest
