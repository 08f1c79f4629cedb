// Frames drawn only where they changed come out exactly as frames drawn whole: a scene of tiles
// (some of them animated), sprites blended over the tiles and over bare screen (where each frame's
// blend lands on the last one's), pictures changed and removed in the middle of a frame, draws
// that come and go, and a screen that forgets what it held.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/blitter.h"
#include "platform/frame_redraw.h"
#include "platform/sprite_table.h"

namespace {

using qv::Colour;

qv::Surface pattern(int w, int h, int seed, bool translucent) {
    qv::Surface s = qv::makeSurface(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned v = static_cast<unsigned>(x * 37 + y * 91 + seed * 53);
            const unsigned alpha = translucent ? (x + y) % 3 == 0 ? 0u : (v * 7) % 256 : 255u;
            s.at(x, y) = qv::rgba(v % 256, (v / 3) % 256, (v / 7) % 256, alpha);
        }
    return s;
}

// The same draws made on two screens: one drawn as they come, one through FrameRedraw.
struct TwoScreens {
    int kWidth, kHeight;
    qv::SpriteTable sprites;
    qv::Surface whole;
    qv::Surface redrawn;
    qv::Canvas wholeCanvas{whole};
    qv::Canvas redrawnCanvas{redrawn};
    qv::FrameRedraw redraw;

    // 100 x 70 is not whole blocks either way.
    explicit TwoScreens(int width = 100, int height = 70)
        : kWidth(width),
          kHeight(height),
          whole(qv::makeSurface(width, height, qv::rgba(10, 20, 30))),
          redrawn(qv::makeSurface(width, height, qv::rgba(10, 20, 30))),
          wholeCanvas(whole),
          redrawnCanvas(redrawn) {
        qv::putSprite(sprites, 1, pattern(32, 8, 1, false), false, false);  // four 8 x 8 frames
        qv::clipSprite(*qv::findSprite(sprites, 1), qv::Rect{0, 0, 8, 8});
        qv::zoomSprite(*qv::findSprite(sprites, 1), 16, 16);
        qv::putSprite(sprites, 2, pattern(12, 10, 2, true), true, false);
        qv::putSprite(sprites, 3, pattern(6, 6, 3, false), false, false);
        qv::clipSprite(*qv::findSprite(sprites, 3), qv::Rect{-2, 1, 6, 6});  // reaches past the picture
        qv::putSprite(sprites, 4, pattern(9, 9, 4, true), true, false);
        qv::putSprite(sprites, 5, pattern(16, 16, 5, false), false, false);
        qv::putSprite(sprites, 6, pattern(16, 16, 6, false), true, false);  // blended, but no holes
        qv::putSprite(sprites, 7, qv::makeSurface(16, 16, qv::rgba(90, 140, 220)), false, false);  // open sky
    }

    void draw(int id, std::int64_t x, std::int64_t y, int intensity = 255, bool blended = false) {
        if (const qv::Sprite* s = qv::findSprite(sprites, id)) {
            if (blended)
                qv::blitBlended(wholeCanvas, s->picture, s->clip, x, y, s->drawSize.w, s->drawSize.h, intensity, s->keepAlpha);
            else
                qv::blitOpaque(wholeCanvas, s->picture, s->clip, x, y, s->drawSize.w, s->drawSize.h);
        }
        redraw.draw(redrawnCanvas, sprites, id, x, y, intensity, blended);
    }

    // The tiles cover x < 80 only: right of them the screen is bare.
    void tiles(int offset) {
        for (int y = -8 + offset; y < kHeight; y += 16)
            for (int x = -8 + offset; x < 80; x += 16) draw(1, x, y);
    }

    // A map of 16-pixel cells over the whole screen, its cell (0, 0) at (x, y), drawn column by
    // column and only where a cell shows, as the game draws its levels. Each cell's tile depends
    // on the cell; the top rows are open sky of one colour; the cell `hole` (if any) shows nothing.
    void field(int x, int y, int holeColumn = -100, int holeRow = -100) {
        for (int i = -40; i < 40; ++i) {
            const int cx = x + 16 * i;
            if (cx + 16 <= 0 || cx >= kWidth) continue;
            for (int j = -40; j < 40; ++j) {
                const int cy = y + 16 * j;
                if (cy + 16 <= 0 || cy >= kHeight || (i == holeColumn && j == holeRow)) continue;
                // Scattered, so that no step but the map's own brings every tile onto its like.
                const unsigned hash = static_cast<unsigned>(i + 50) * 73856093u ^ static_cast<unsigned>(j + 50) * 19349663u;
                const int kind = static_cast<int>((hash >> 4) % 3);
                if (j < 4)
                    draw(7, cx, cy);
                else if (kind == 2)
                    draw(6, cx, cy, 255, true);
                else
                    draw(kind == 0 ? 1 : 5, cx, cy);
            }
        }
    }

    bool finish() { return redraw.finish(redrawnCanvas); }

    bool same() const {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (whole.at(x, y) != redrawn.at(x, y)) {
                    ADD_FAILURE() << "first difference at " << x << ", " << y;
                    return false;
                }
        return true;
    }
};

TEST(FrameRedraw, FramesDrawnWhereTheyChangedMatchFramesDrawnWhole) {
    TwoScreens t;
    struct Frame {
        const char* what;
        std::function<void(TwoScreens&)> draws;
    };
    const auto scene = [](TwoScreens& s) {
        s.tiles(0);
        s.draw(2, 10, 12, 255, true);   // over the tiles
        s.draw(4, 85, 40, 255, true);   // over bare screen: lands on last frame's blend
        s.draw(3, 60, 50);              // opaque, but part of it has no picture
        s.draw(2, 70, 20, 128, true);   // straddles the tiles' edge, faded
    };
    const std::vector<Frame> frames = {
        {"the first frame", scene},
        {"the same again", scene},
        {"a sprite moved", [&](TwoScreens& s) {
             s.tiles(0);
             s.draw(2, 13, 15, 255, true);
             s.draw(4, 85, 40, 255, true);
             s.draw(3, 60, 50);
             s.draw(2, 70, 20, 128, true);
         }},
        {"a tile's next frame, clipped between draws", [&](TwoScreens& s) {
             s.draw(1, 8, 8);
             qv::clipSprite(*qv::findSprite(s.sprites, 1), qv::Rect{8, 0, 8, 8});
             qv::zoomSprite(*qv::findSprite(s.sprites, 1), 16, 16);
             s.draw(1, 40, 24);
             s.draw(4, 85, 40, 255, true);
         }},
        {"a picture changed after it was drawn", [&](TwoScreens& s) {
             s.tiles(0);
             s.draw(2, 20, 20, 255, true);
             s.redraw.settle(s.redrawnCanvas, 2);
             qv::Sprite& two = *qv::findSprite(s.sprites, 2);
             two.picture.at(3, 3) = qv::rgba(1, 2, 3);
             qv::pictureChanged(s.sprites, two);
             s.draw(2, 50, 30, 255, true);
             s.draw(4, 85, 40, 200, true);
         }},
        {"the next frame, drawn while waiting again", [&](TwoScreens& s) {
             s.tiles(0);
             s.draw(2, 20, 20, 255, true);
             s.draw(2, 50, 30, 255, true);
         }},
        {"a sprite removed after it was drawn, draws fewer than before", [&](TwoScreens& s) {
             s.tiles(0);
             s.draw(4, 30, 30, 255, true);
             s.redraw.settle(s.redrawnCanvas, 4);
             qv::eraseSprite(s.sprites, 4);
             s.draw(4, 40, 30, 255, true);  // nothing any more
         }},
        {"the tiles scroll", [](TwoScreens& s) { s.tiles(5); }},
        {"nothing drawn at all", [](TwoScreens&) {}},
        {"the tiles again", [](TwoScreens& s) { s.tiles(5); }},
    };
    for (const Frame& f : frames) {
        f.draws(t);
        t.finish();
        EXPECT_TRUE(t.same()) << f.what;
    }
}

// Nothing changed and nothing blends onto bare screen: nothing is drawn. A blend over bare
// screen is drawn again every frame (each lands on the last), and one over opaque tiles is not.
TEST(FrameRedraw, OnlyFramesThatCanChangeAPixelAreDrawn) {
    struct Case {
        const char* what;
        std::function<void(TwoScreens&)> draws;
        bool secondFrameDraws;
    };
    const std::vector<Case> cases = {
        {"opaque tiles only", [](TwoScreens& s) { s.tiles(0); }, false},
        {"a blend over the tiles", [](TwoScreens& s) { s.tiles(0); s.draw(2, 10, 10, 255, true); }, false},
        {"a blend over bare screen", [](TwoScreens& s) { s.tiles(0); s.draw(2, 85, 10, 255, true); }, true},
        {"an opaque draw with part of it outside its picture, under a blend",
         [](TwoScreens& s) {
             s.draw(3, 84, 40);
             s.draw(2, 84, 40, 255, true);
         },
         true},
    };
    for (const Case& c : cases) {
        TwoScreens s;
        c.draws(s);
        EXPECT_TRUE(s.finish()) << c.what << ": the first frame";
        c.draws(s);
        EXPECT_EQ(s.finish(), c.secondFrameDraws) << c.what;
        EXPECT_TRUE(s.same()) << c.what;
        s.redraw.forget();
        c.draws(s);
        EXPECT_TRUE(s.finish()) << c.what << ": a screen that forgot is drawn whole";
        EXPECT_TRUE(s.same()) << c.what;
    }
}

// A scrolled frame moves what the screen holds by the map's step and draws again only the strip
// it brings in and what did not move with the map, and comes out as the frame drawn whole: steps
// either way and both ways at once, columns coming into view and going, a band and a player that
// stay where they are on the screen, a creature that moves with the map, a hole in the map (where
// the screen keeps what it had), and steps too long to be worth moving. Where the sky is one
// colour before and after, it is not written at all.
TEST(FrameRedraw, ScrolledFramesMoveThePixelsAndMatchFramesDrawnWhole) {
    TwoScreens t(256, 160);
    using enum qv::FrameRedraw::Drawn::How;
    struct Step {
        int x, y;
        qv::FrameRedraw::Drawn::How how;
        int holeColumn = -100;
    };
    const std::vector<Step> steps = {
        {0, 0, Whole},                                              // the first frame
        {-3, 0, Moved}, {-6, 0, Moved}, {-9, 0, Moved}, {-14, 0, Moved},  // a column goes at the left
        {-18, 0, Moved},                                           // and one comes at the right
        {-13, 0, Moved},                                           // the other way
        {-13, -2, Moved}, {-10, 2, Moved},                         // up, then down and across
        {-10, 2, Blocks, 3},                                       // a hole opens: the rest a draw later
        {-14, 2, Moved, 3},                                        // the hole scrolls with the map
        {-14, 2, Blocks},                                          // standing, the hole filled
        {120, 2, Whole},                                           // a jump of half the screen
    };
    int lastY = 0;
    for (const Step& s : steps) {
        t.field(s.x, s.y, s.holeColumn, 2);
        t.draw(2, 30 + s.x, 60 + s.y, 255, true);  // a creature on the map
        t.draw(4, 100, 90, 255, true);             // the player stays put
        t.draw(2, 0, 0, 128, true);                // a faded band at the top
        t.finish();
        const std::string what = "step to " + std::to_string(s.x) + ", " + std::to_string(s.y);
        EXPECT_TRUE(t.same()) << what;
        const qv::FrameRedraw::Drawn drawn = t.redraw.lastDrawn();
        EXPECT_EQ(drawn.how, s.how) << what;
        if (s.how != Whole) {
            EXPECT_LT(drawn.blocks, 20u) << what << ": of 40 blocks";
        }
        // Across, the sky's blocks stay sky; up or down its edge moves through them.
        if (s.how == Moved && s.y == lastY) {
            EXPECT_GE(drawn.kept, 4u) << what << ": the sky's blocks";
        }
        lastY = s.y;
    }
}

}  // namespace
