// The picture a map draws does not depend on how the drawing is done: cells off the screen are
// skipped but the screen and the collision list come out the same, and the row copies and blends
// that draw tiles give exactly the pixels of the one-pixel-at-a-time rules.
#include <gtest/gtest.h>

#include <random>

#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "map_fixtures.h"
#include "platform/blitter.h"
#include "platform/encoders/png_encoder.h"
#include "diagnostics/run_log.h"
#include "support/temp_folder.h"

namespace {

using namespace qv;

Surface randomSurface(int w, int h, std::mt19937& rng) {
    Surface s = makeSurface(w, h, 0);
    for (Colour& c : s.pixels()) {
        // Pixel art is mostly fully opaque or fully clear; the edges and shadows are in between.
        const unsigned pick = rng() % 4;
        const unsigned alpha = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
        c = (rng() & 0x00FFFFFFu) | (alpha << 24);
    }
    return s;
}

// One drawn pixel at a time: the source pixel under it, and blendPixel or the opaque copy.
Surface referenceDraw(Surface dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int w, int h,
                      int intensity, bool blended) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::int64_t tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            const int sx = source.x + scaledIndex(i, source.w, w), sy = source.y + scaledIndex(j, source.h, h);
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            Colour& d = dst.at(static_cast<int>(tx), static_cast<int>(ty));
            d = blended ? blendPixel(d, src.at(sx, sy), intensity) : src.at(sx, sy) | 0xFF000000u;
        }
    return dst;
}

TEST(TilePictures, CopiesAndBlendsGiveThePixelsOfTheOnePixelRules) {
    std::mt19937 rng(7);
    const Surface tile = randomSurface(48, 24, rng);
    struct Case {
        Rect source;
        std::int64_t x, y;
        int w, h;
        int intensity;
    };
    const Case cases[] = {
        {{0, 0, 24, 24}, 10, 10, 64, 64, 255},     // a tile at 1080p
        {{24, 0, 24, 24}, -30, 50, 128, 128, 255}, // the second frame at 4K, half off the left edge
        {{0, 0, 24, 24}, 170, 90, 64, 64, 128},    // the blinking player
        {{0, 0, 48, 24}, 5, 3, 96, 32, 77},
        {{0, 0, 24, 24}, 3, 7, 24, 24, 255},       // unscaled
        {{12, 0, 24, 24}, 40, 40, 32, 32, 255},    // a clip reaching past the picture
        {{0, 0, 24, 24}, 150, 100, 300, 300, 255}, // bigger than any tile
    };
    for (const Case& c : cases)
        for (bool blended : {false, true}) {
            const Surface target = randomSurface(200, 120, rng);
            Surface drawn = target;
            if (blended)
                blitBlended(drawn, tile, c.source, c.x, c.y, c.w, c.h, c.intensity, true);
            else
                blitOpaque(drawn, tile, c.source, c.x, c.y, c.w, c.h);
            // Twice: the second draw may come from what the first one kept.
            Surface again = target;
            if (blended)
                blitBlended(again, tile, c.source, c.x, c.y, c.w, c.h, c.intensity, true);
            else
                blitOpaque(again, tile, c.source, c.x, c.y, c.w, c.h);
            const Surface want = referenceDraw(target, tile, c.source, c.x, c.y, c.w, c.h, c.intensity, blended);
            EXPECT_TRUE(drawn == want) << c.w << " at " << c.x << (blended ? " blended" : " opaque");
            EXPECT_TRUE(again == want) << c.w << " at " << c.x << (blended ? " blended" : " opaque");
        }
}

TEST(TilePictures, APictureChangedInPlaceIsDrawnAsItIsNow) {
    std::mt19937 rng(11);
    Surface tile = randomSurface(24, 24, rng);
    const Surface target = makeSurface(100, 100, rgba(0, 0, 0));
    Surface first = target;
    blitOpaque(first, tile, Rect{0, 0, 24, 24}, 0, 0, 64, 64);
    tile.at(5, 5) = rgba(1, 2, 3);  // drawn into, as a button's picture is
    for (bool blended : {false, true}) {
        Surface drawn = target;
        if (blended)
            blitBlended(drawn, tile, Rect{0, 0, 24, 24}, 0, 0, 64, 64, 255, true);
        else
            blitOpaque(drawn, tile, Rect{0, 0, 24, 24}, 0, 0, 64, 64);
        EXPECT_TRUE(drawn == referenceDraw(target, tile, Rect{0, 0, 24, 24}, 0, 0, 64, 64, 255, blended));
    }
}

TEST(TilePictures, OnAScreenBiggerThanTheCachesTheCopiesAreTheSame) {
    std::mt19937 rng(5);
    const Surface tile = randomSurface(24, 24, rng);
    const Surface target = makeSurface(3840, 2160, rgba(9, 9, 9));
    Surface drawn = target;
    // At odd places, so rows start at every alignment; one reaching past the right edge.
    const std::int64_t xs[] = {0, 1, 3, 130, 3777};
    Surface want = target;
    for (std::int64_t x : xs) {
        blitOpaque(drawn, tile, Rect{0, 0, 24, 24}, x, x % 7, 128, 128);
        want = referenceDraw(want, tile, Rect{0, 0, 24, 24}, x, x % 7, 128, 128, 255, false);
    }
    EXPECT_TRUE(drawn == want);
}

std::vector<std::uint8_t> randomPng(int w, int h, std::mt19937& rng) {
    Surface s = randomSurface(w, h, rng);
    std::vector<std::uint8_t> rgbaBytes;
    for (Colour c : s.pixels())
        for (unsigned v : {colourRed(c), colourGreen(c), colourBlue(c), colourAlpha(c)}) rgbaBytes.push_back(static_cast<std::uint8_t>(v));
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(encodePng(rgbaBytes.data(), w, h, png));
    return png;
}

TEST(MapPicture, SkippingCellsOffTheScreenChangesNeitherTheScreenNorTheCollisionList) {
    std::mt19937 rng(3);
    MapEntry map = qvtest::emptyMap(199, 17, 2);
    for (int c = 0; c < 199; ++c)
        for (int r = 0; r < 17; ++r) {
            qvtest::setCell(map, 0, c, r, static_cast<std::int16_t>(1 + (c + r) % 2));
            if ((c * 7 + r) % 5 == 0) qvtest::setCell(map, 1, c, r, 3);
        }
    qvtest::ArchiveSpec spec;
    spec.maps = {{"L01", map}};
    spec.tiles = {qvtest::tileEntry("1", true), qvtest::tileEntry("2"), qvtest::tileEntry("3", true, true)};
    for (const char* t : {"TILES/1", "TILES/2", "TILES/3"}) spec.extra[t] = randomPng(24, 24, rng);
    qvtest::TempFolder folder;
    qvtest::writeMapArchive(folder.file("Quarnvale.maps"), spec);

    struct Place {
        int w, h;
        double size;
        std::int64_t offsetX, offsetY;
        std::int64_t windowLeft;  // the window around a player, three tiles each way
    };
    const Place places[] = {{1920, 1080, 64, -4000, -8, 772}, {1024, 600, 32, -37, 56, -150},
                            {1366, 768, 48, -8186, -48, 1300}, {3840, 2160, 128, -1000, -16, -900}};
    for (const Place& p : places) {
        qv::Surface screens[2];
        std::vector<CollisionEntry> lists[2];
        for (int skip = 0; skip < 2; ++skip) {
            HeadlessPlatform platform;
            platform.initSprites();
            ASSERT_TRUE(platform.openScreen(true, p.w, p.h, "t"));
            MapStore store;
            RunLog log;
            loadMapPack(store, platform, log, folder.file("Quarnvale.maps"));
            MapRenderer renderer;
            setTileDrawSize(renderer, store, platform, p.size, p.w, p.h);
            if (skip == 0) renderer.screenWidth = renderer.screenHeight = 0;  // every cell drawn
            setMapOffsetX(renderer, p.offsetX);
            setMapOffsetY(renderer, p.offsetY);
            setCollision(renderer, 0);
            const std::int64_t reach = 3 * static_cast<std::int64_t>(p.size);
            setCollisionWindowEdge(renderer, 0, 300 - reach);
            setCollisionWindowEdge(renderer, 1, 300 + reach);
            setCollisionWindowEdge(renderer, 2, p.windowLeft);
            setCollisionWindowEdge(renderer, 3, p.windowLeft + 2 * reach);
            ASSERT_EQ(drawMap(renderer, store, platform, "L01"), 0);
            screens[skip] = platform.screenSurface();
            lists[skip] = renderer.collisionList;
        }
        EXPECT_TRUE(screens[0] == screens[1]) << p.w << " x " << p.h;
        ASSERT_EQ(lists[0].size(), lists[1].size()) << p.w;
        EXPECT_FALSE(lists[0].empty()) << p.w;
        for (std::size_t i = 0; i < lists[0].size(); ++i) {
            EXPECT_EQ(lists[0][i].x, lists[1][i].x);
            EXPECT_EQ(lists[0][i].y, lists[1][i].y);
            EXPECT_EQ(lists[0][i].sprite, lists[1][i].sprite);
        }
    }
}

}  // namespace
