// Sprites through the platform's own operations: loading PNG bytes, empty and automatic sprites,
// copies, clip and zoom sizes, resampling, and drawing them on the headless screen.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "platform/headless_platform.h"
#include "platform/png_decode.h"
#include "sprite_fixtures.h"

namespace {

using qv::rgba;

struct SpritesTest : ::testing::Test {
    qv::HeadlessPlatform platform;

    void SetUp() override {
        ASSERT_TRUE(platform.initSprites());
        ASSERT_TRUE(platform.openScreen(true, 64, 48, "test"));
    }

    bool copySpriteAndResample(int src, int dst, int width, int height) {
        return platform.copySprite(dst, src) && platform.resampleSprite(dst, width, height);
    }

    bool load(int id, const std::vector<std::uint8_t>& png, bool keepAlpha, bool withMask) {
        return platform.loadSprite(id, png.data(), png.size(), keepAlpha, withMask);
    }
};

TEST_F(SpritesTest, LoadsPngPixelsAndKeepsAlphaOnlyWhenAsked) {
    const auto png = qvtest::pngFromRows({"r.", "hb"});
    ASSERT_TRUE(load(7, png, true, false));
    const qv::Sprite* s = platform.sprite(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(platform.spriteImageSize(7), (qv::Size{2, 2}));
    EXPECT_EQ(platform.spriteDrawSize(7), (qv::Size{2, 2}));
    EXPECT_EQ(s->picture.at(0, 0), rgba(255, 0, 0));
    EXPECT_EQ(s->picture.at(1, 0), rgba(0, 0, 0, 0));
    EXPECT_EQ(s->picture.at(0, 1), rgba(255, 255, 255, 100));

    // Drawn blended, the transparent pixel leaves the screen's black; the half-transparent one
    // mixes 100/255 of white in.
    platform.drawSpriteBlended(7, 0, 0, 255);
    EXPECT_EQ(platform.screenPixel(0, 0), rgba(255, 0, 0));
    EXPECT_EQ(platform.screenPixel(1, 0), rgba(0, 0, 0));
    EXPECT_EQ(platform.screenPixel(0, 1), rgba(100, 100, 100));

    // The same picture loaded opaque covers everything it is drawn over, alpha or not.
    ASSERT_TRUE(load(8, png, false, false));
    platform.drawSpriteBlended(8, 10, 0, 255);
    EXPECT_EQ(platform.screenPixel(11, 0), rgba(0, 0, 0));
    EXPECT_EQ(platform.screenPixel(10, 1), rgba(255, 255, 255));
}

TEST_F(SpritesTest, DamagedOrForeignBytesMakeNoSprite) {
    auto png = qvtest::plainPng(8, 8, rgba(1, 2, 3));
    ASSERT_TRUE(load(3, png, false, false));

    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(load(4, truncated, false, false));
    std::vector<std::uint8_t> corrupt = png;
    corrupt[corrupt.size() / 2] ^= 0x5A;  // inside the compressed data: the CRC no longer fits
    EXPECT_FALSE(load(5, corrupt, false, false));
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_FALSE(load(6, text, false, false));
    EXPECT_FALSE(platform.loadSprite(6, nullptr, 0, false, false));
    EXPECT_FALSE(load(-1, png, false, false));
    for (int id : {4, 5, 6}) EXPECT_FALSE(platform.spriteExists(id));
    // A failed load over a number in use leaves the old sprite alone.
    EXPECT_FALSE(load(3, truncated, false, false));
    EXPECT_TRUE(platform.spriteExists(3));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST_F(SpritesTest, HeaderClaimingAHugePictureIsRefused) {
    // A well-formed header (its checksum fixed up) claiming 20,000 x 20,000 pixels over the data
    // of a 1 x 1 picture: refused on the header's word, without making room for 1.6 GB.
    auto png = qvtest::plainPng(1, 1, rgba(0, 0, 0));
    for (std::size_t at : {std::size_t(16), std::size_t(20)}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x4E;
        png[at + 3] = 0x20;
    }
    const std::uint32_t crc = crc32(png.data() + 12, 17);  // chunk type and the 13 header bytes
    for (int i = 0; i < 4; ++i) png[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    qv::Surface out;
    std::string error;
    EXPECT_FALSE(qv::decodePng(png.data(), png.size(), out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(load(1, png, false, false));
}

// A 2 x 1 picture, opaque red then transparent, written in another PNG layout.
std::vector<std::uint8_t> layoutPng(png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = format;
    const bool linear = (format & PNG_FORMAT_FLAG_LINEAR) != 0;
    const bool mapped = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    const unsigned channels = PNG_IMAGE_SAMPLE_CHANNELS(format);
    std::vector<std::uint16_t> wide;
    std::vector<std::uint8_t> narrow;
    std::vector<std::uint8_t> colourMap;
    for (int px = 0; px < 2; ++px) {
        for (unsigned c = 0; c < channels; ++c) {
            const bool alpha = (format & PNG_FORMAT_FLAG_ALPHA) != 0 && c == channels - 1;
            const bool on = px == 0 && (alpha || c == 0 || channels < 3);
            wide.push_back(on ? 65535 : 0);
            narrow.push_back(on ? 255 : 0);
        }
    }
    const void* pixels = linear ? static_cast<const void*>(wide.data()) : narrow.data();
    if (mapped) {
        colourMap = narrow;  // two entries: the two pixels' colours
        narrow = {0, 1};
        pixels = narrow.data();
        image.colormap_entries = 2;
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, mapped ? colourMap.data() : nullptr);
    std::vector<std::uint8_t> out(size);
    if (size == 0 || !png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0,
                                                mapped ? colourMap.data() : nullptr)) {
        return {};
    }
    out.resize(size);
    return out;
}

TEST_F(SpritesTest, EveryPngLayoutDecodesToTheSameColours) {
    struct Case {
        const char* name;
        png_uint_32 format;
        qv::Colour first, second;
    };
    const Case cases[] = {
        {"grey", PNG_FORMAT_GRAY, rgba(255, 255, 255), rgba(0, 0, 0)},
        {"grey and alpha", PNG_FORMAT_GA, rgba(255, 255, 255), rgba(0, 0, 0, 0)},
        {"rgb", PNG_FORMAT_RGB, rgba(255, 0, 0), rgba(0, 0, 0)},
        {"16-bit rgba", PNG_FORMAT_LINEAR_RGB_ALPHA, rgba(255, 0, 0), rgba(0, 0, 0, 0)},
        {"palette with transparency", PNG_FORMAT_RGBA_COLORMAP, rgba(255, 0, 0), rgba(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto png = layoutPng(c.format);
        ASSERT_FALSE(png.empty()) << c.name;
        qv::Surface out;
        std::string error;
        ASSERT_TRUE(qv::decodePng(png.data(), png.size(), out, &error)) << c.name << ": " << error;
        ASSERT_EQ(out.width, 2) << c.name;
        EXPECT_EQ(out.at(0, 0), c.first) << c.name;
        // A fully transparent pixel's colour does not matter; its alpha does.
        if (qv::colourAlpha(c.second) == 0) EXPECT_EQ(qv::colourAlpha(out.at(1, 0)), 0u) << c.name;
        else EXPECT_EQ(out.at(1, 0), c.second) << c.name;
    }
}

TEST_F(SpritesTest, EmptySpritesStartTransparentOrOpaqueBlack) {
    ASSERT_TRUE(platform.createSprite(1, 3, 2, true));
    ASSERT_TRUE(platform.createSprite(2, 3, 2, false));
    EXPECT_EQ(platform.sprite(1)->picture.at(2, 1), rgba(0, 0, 0, 0));
    EXPECT_EQ(platform.sprite(2)->picture.at(2, 1), rgba(0, 0, 0, 255));
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-1, 5}, {20000, 1}}) {
        EXPECT_FALSE(platform.createSprite(9, w, h, true)) << w << "x" << h;
    }
    EXPECT_FALSE(platform.spriteExists(9));
    // Creating over a number in use replaces the old sprite.
    ASSERT_TRUE(platform.createSprite(1, 5, 5, false));
    EXPECT_EQ(platform.spriteImageSize(1), (qv::Size{5, 5}));
}

TEST_F(SpritesTest, AutomaticNumbersStartAtTheFirstAutoNumberAndReuseFreedOnes) {
    const int a = platform.createSpriteAuto(4, 4, true);
    const int b = platform.createSpriteAuto(4, 4, true);
    EXPECT_EQ(a, qv::kFirstAutoSprite);
    EXPECT_EQ(b, qv::kFirstAutoSprite + 1);
    platform.deleteSprite(a);
    EXPECT_FALSE(platform.spriteExists(a));
    EXPECT_EQ(platform.createSpriteAuto(4, 4, true), a);
    EXPECT_EQ(platform.createSpriteAuto(0, 4, true), -1);
}

TEST_F(SpritesTest, CopyIsIndependentAndKeepsFlagsClipAndZoom) {
    ASSERT_TRUE(load(1, qvtest::pngFromRows({"#.", ".#"}), true, true));
    platform.clipSprite(1, {1, 0, 1, 2});
    platform.zoomSprite(1, 10, 20);
    ASSERT_TRUE(platform.copySprite(2, 1));
    EXPECT_EQ(platform.spriteDrawSize(2), (qv::Size{10, 20}));
    EXPECT_EQ(platform.sprite(2)->clip, (qv::Rect{1, 0, 1, 2}));
    EXPECT_TRUE(platform.sprite(2)->keepAlpha);
    EXPECT_TRUE(platform.sprite(2)->withMask);

    platform.fillRect(2, {0, 0, 2, 2}, rgba(9, 9, 9));
    EXPECT_EQ(platform.sprite(1)->picture.at(0, 0), rgba(255, 255, 255));
    platform.zoomSprite(2, 3, 3);
    EXPECT_EQ(platform.spriteDrawSize(1), (qv::Size{10, 20}));

    EXPECT_FALSE(platform.copySprite(3, 99));
    EXPECT_FALSE(platform.spriteExists(3));
}

TEST_F(SpritesTest, ClipSetsTheDrawSizeAndResetsZoom) {
    ASSERT_TRUE(platform.createSprite(1, 72, 24, true));
    platform.zoomSprite(1, 64, 64);
    platform.clipSprite(1, {24, 0, 24, 24});
    EXPECT_EQ(platform.spriteDrawSize(1), (qv::Size{24, 24}));
    EXPECT_EQ(platform.spriteImageSize(1), (qv::Size{72, 24}));
    platform.zoomSprite(1, 64, 64);
    EXPECT_EQ(platform.spriteDrawSize(1), (qv::Size{64, 64}));
    // Nonsense sizes change nothing; numbers without a sprite report an empty size.
    platform.clipSprite(1, {0, 0, -5, 5});
    platform.zoomSprite(1, -1, 3);
    EXPECT_EQ(platform.spriteDrawSize(1), (qv::Size{64, 64}));
    EXPECT_EQ(platform.spriteDrawSize(55), (qv::Size{}));
    EXPECT_EQ(platform.spriteImageSize(55), (qv::Size{}));
    EXPECT_FALSE(platform.resampleSprite(55, 4, 4));
}

TEST_F(SpritesTest, ClippedZoomedSpriteShowsItsFrameStretchedNearestNeighbour) {
    // A strip of three 2 x 1 frames: red, green, blue.
    ASSERT_TRUE(load(1, qvtest::pngFromRows({"rrggbb"}), false, false));
    platform.clipSprite(1, {2, 0, 2, 1});
    platform.zoomSprite(1, 8, 4);
    platform.drawSprite(1, 0, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(platform.screenPixel(x, y), rgba(0, 255, 0)) << x << "," << y;
    }
    EXPECT_EQ(platform.screenPixel(8, 0), rgba(0, 0, 0));
    EXPECT_EQ(platform.screenPixel(0, 4), rgba(0, 0, 0));
}

TEST_F(SpritesTest, ResampleIsSmoothAndResetsClipAndZoom) {
    // Black and white columns: shrunk by half, every output pixel sees both and comes out grey,
    // where nearest neighbour would have kept only one of them.
    ASSERT_TRUE(load(1, qvtest::pngFromRows({"#k#k#k#k", "#k#k#k#k"}), false, false));
    platform.clipSprite(1, {0, 0, 2, 2});
    ASSERT_TRUE(platform.resampleSprite(1, 4, 1));
    EXPECT_EQ(platform.spriteImageSize(1), (qv::Size{4, 1}));
    EXPECT_EQ(platform.spriteDrawSize(1), (qv::Size{4, 1}));
    EXPECT_EQ(platform.sprite(1)->clip, (qv::Rect{0, 0, 4, 1}));
    for (int x = 1; x < 3; ++x) {
        const qv::Colour c = platform.sprite(1)->picture.at(x, 0);
        EXPECT_NEAR(int(qv::colourRed(c)), 128, 40) << x;
        EXPECT_EQ(qv::colourAlpha(c), 255u);
    }

    // Transparent pixels do not darken their opaque neighbours (colour is mixed by its alpha).
    ASSERT_TRUE(load(2, qvtest::pngFromRows({"r...", "r..."}), true, false));
    ASSERT_TRUE(platform.resampleSprite(2, 2, 1));
    const qv::Colour left = platform.sprite(2)->picture.at(0, 0);
    EXPECT_EQ(qv::colourRed(left), 255u);
    EXPECT_GT(qv::colourAlpha(left), 0u);
    EXPECT_LT(qv::colourAlpha(left), 255u);

    // Enlarging a single pixel gives that pixel everywhere.
    ASSERT_TRUE(load(3, qvtest::plainPng(1, 1, rgba(10, 20, 30)), false, false));
    ASSERT_TRUE(platform.resampleSprite(3, 5, 3));
    EXPECT_EQ(platform.sprite(3)->picture.at(4, 2), rgba(10, 20, 30));
    EXPECT_FALSE(platform.resampleSprite(3, 0, 3));
    EXPECT_EQ(platform.spriteImageSize(3), (qv::Size{5, 3}));
}

TEST_F(SpritesTest, DrawingOffTheScreenIsClippedAtEveryEdge) {
    ASSERT_TRUE(load(1, qvtest::plainPng(10, 10, rgba(200, 0, 0)), false, false));
    platform.drawSprite(1, -5, -5);
    platform.drawSprite(1, 59, 43);
    platform.drawSprite(1, std::int64_t(1) << 40, 0);   // far outside: nothing, no overflow
    platform.drawSprite(1, -(std::int64_t(1) << 40), 0);
    platform.drawSprite(99, 0, 0);                      // no such sprite
    EXPECT_EQ(platform.screenPixel(0, 0), rgba(200, 0, 0));
    EXPECT_EQ(platform.screenPixel(4, 4), rgba(200, 0, 0));
    EXPECT_EQ(platform.screenPixel(5, 5), rgba(0, 0, 0));
    EXPECT_EQ(platform.screenPixel(63, 47), rgba(200, 0, 0));
    EXPECT_EQ(platform.screenPixel(58, 47), rgba(0, 0, 0));
}

}  // namespace

// A sprite filled whole with one colour keeps a single row of pixels; drawn any way it must look
// exactly like a decoded picture of that colour, and a later partial fill must change only its area.
TEST_F(SpritesTest, AOneColourSpriteDrawsLikeAFullPictureOfThatColour) {
    const qv::Colour colour = rgba(40, 90, 200, 160);
    struct Case {
        const char* name;
        bool keepAlpha;
        qv::Rect clip;  // w 0: unclipped
        qv::Size zoom;  // w 0: not zoomed
        int intensity;  // 0: drawn opaque
        std::int64_t x, y;
    };
    const Case cases[] = {
        {"opaque", false, {}, {}, 0, 3, 2},
        {"blended with alpha", true, {}, {}, 255, 3, 2},
        {"faded opaque", false, {}, {}, 100, -4, 40},
        {"clip past the edges", true, {-3, 2, 20, 9}, {}, 255, 5, 5},
        {"zoomed", false, {}, {37, 5}, 0, 1, 1},
        {"clipped and zoomed blended", true, {1, 1, 6, 4}, {30, 33}, 200, 30, 10},
    };
    ASSERT_TRUE(load(9, qvtest::plainPng(64, 48, rgba(7, 8, 9)), false, false));  // the backdrop
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform.createSprite(1, 12, 10, c.keepAlpha));
        platform.fillRect(1, qv::Rect{-5, -5, 100, 100}, colour);
        ASSERT_TRUE(load(2, qvtest::plainPng(12, 10, colour), c.keepAlpha, false));
        EXPECT_EQ(platform.sprite(1)->picture.storedPixels(), 12u) << "one row kept";
        std::vector<qv::Surface> screens;
        for (int id : {1, 2}) {
            if (c.clip.w > 0) platform.clipSprite(id, c.clip);
            if (c.zoom.w > 0) platform.zoomSprite(id, c.zoom.w, c.zoom.h);
            platform.drawSprite(9, 0, 0);
            if (c.intensity == 0) platform.drawSprite(id, c.x, c.y);
            else platform.drawSpriteBlended(id, c.x, c.y, c.intensity);
            screens.push_back(platform.screenSurface());
        }
        EXPECT_TRUE(screens[0] == screens[1]);
    }

    // Resampled, filled in part and collided, it still matches the full picture.
    ASSERT_TRUE(platform.createSprite(1, 12, 10, true));
    platform.fillRect(1, qv::Rect{0, 0, 12, 10}, colour);
    ASSERT_TRUE(load(2, qvtest::plainPng(12, 10, colour), true, false));
    ASSERT_TRUE(copySpriteAndResample(1, 5, 29, 7));
    ASSERT_TRUE(copySpriteAndResample(2, 6, 29, 7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 29; ++x) ASSERT_EQ(platform.sprite(5)->picture.at(x, y), platform.sprite(6)->picture.at(x, y));

    platform.fillRect(1, qv::Rect{2, 3, 4, 2}, rgba(255, 0, 0));
    EXPECT_EQ(platform.sprite(1)->picture.storedPixels(), 36u) << "the shared row and the two filled";
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            ASSERT_EQ(platform.sprite(1)->picture.at(x, y), inside ? rgba(255, 0, 0) : colour) << x << "," << y;
        }

    // The mask of a sprite filled whole is the fill's, and follows a later fill of one pixel.
    ASSERT_TRUE(load(3, qvtest::plainPng(6, 6, rgba(1, 1, 1)), true, true));
    ASSERT_TRUE(load(4, qvtest::plainPng(2, 2, rgba(9, 9, 9)), true, true));
    EXPECT_TRUE(platform.spritesCollide(3, 0, 0, 4, 5, 5));
    platform.fillRect(3, qv::Rect{0, 0, 6, 6}, rgba(1, 1, 1, 0));  // wholly see-through
    EXPECT_FALSE(platform.spritesCollide(3, 0, 0, 4, 5, 5));
    platform.fillRect(3, qv::Rect{0, 0, 6, 6}, rgba(1, 1, 1, 200));  // wholly solid (alpha >= 128)
    EXPECT_TRUE(platform.spritesCollide(3, 0, 0, 4, 5, 5));
    EXPECT_TRUE(platform.spritesCollide(3, 0, 0, 4, -1, -1));
    platform.fillRect(3, qv::Rect{0, 0, 6, 6}, rgba(1, 1, 1, 0));
    platform.fillRect(3, qv::Rect{5, 5, 1, 1}, rgba(1, 1, 1, 255));
    EXPECT_TRUE(platform.spritesCollide(3, 0, 0, 4, 5, 5)) << "the last pixel is solid";
    EXPECT_FALSE(platform.spritesCollide(3, 0, 0, 4, 3, 3));
}
