// Fonts and text through the platform: registering a TrueType file, loading faces by name,
// measuring, and drawing crisp text into sprites. Uses the system's DejaVu Sans when it is
// installed (Debian's fonts-dejavu-core); without it these tests are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace {

using qv::rgba;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TextTest : ::testing::Test {
    qv::HeadlessPlatform platform;

    void SetUp() override {
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans on this machine";
        ASSERT_TRUE(platform.registerFontFile(kDejaVu));
        ASSERT_TRUE(platform.loadFont(0, "DejaVu Sans", 20));
    }
};

TEST_F(TextTest, FacesAreFoundByNameOnlyAfterRegistration) {
    qv::HeadlessPlatform fresh;
    EXPECT_FALSE(fresh.loadFont(0, "DejaVu Sans", 20));
    EXPECT_FALSE(fresh.fontLoaded(0));

    EXPECT_TRUE(platform.fontLoaded(0));
    EXPECT_TRUE(platform.loadFont(3, "dejavu sans", 12));  // letter case does not matter
    EXPECT_TRUE(platform.loadFont(4, "DejaVu Sans Book", 12));
    EXPECT_FALSE(platform.loadFont(5, "Tessel Pixel HU", 12));
    EXPECT_FALSE(platform.loadFont(qv::kMaxFonts, "DejaVu Sans", 12));
    EXPECT_FALSE(platform.loadFont(-1, "DejaVu Sans", 12));
    EXPECT_FALSE(platform.loadFont(6, "DejaVu Sans", 0));
    EXPECT_FALSE(platform.fontLoaded(5));
    EXPECT_FALSE(platform.fontLoaded(6));
    EXPECT_EQ(platform.measureText(5, "x"), (qv::Size{}));

    qvtest::TempFolder folder;
    std::ofstream(folder.file("fake.ttf")) << "not a font at all";
    EXPECT_FALSE(platform.registerFontFile(folder.file("fake.ttf")));
    EXPECT_FALSE(platform.registerFontFile(folder.file("missing.ttf")));
    // A font file cut short (a damaged archive entry) is refused rather than half read.
    {
        std::ifstream whole(kDejaVu, std::ios::binary);
        std::vector<char> bytes(200000);
        whole.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder.file("cut.ttf"), std::ios::binary).write(bytes.data(), whole.gcount());
    }
    qv::HeadlessPlatform other;
    EXPECT_FALSE(other.registerFontFile(folder.file("cut.ttf")));
    EXPECT_FALSE(other.loadFont(0, "DejaVu Sans", 12));
}

TEST_F(TextTest, MeasuredSizeIsTheDrawnSize) {
    const qv::Size one = platform.measureText(0, "START");
    const qv::Size two = platform.measureText(0, "START START");
    EXPECT_GT(one.w, 0);
    EXPECT_GE(one.h, 20);  // a line holds the em square and more
    EXPECT_GT(two.w, one.w * 2);
    EXPECT_EQ(two.h, one.h);
    EXPECT_EQ(platform.measureText(0, "").w, 0);
    EXPECT_EQ(platform.measureText(0, "").h, one.h);
    // Larger faces measure larger; loading over a slot replaces it.
    ASSERT_TRUE(platform.loadFont(0, "DejaVu Sans", 40));
    EXPECT_GT(platform.measureText(0, "START").h, one.h);

    ASSERT_TRUE(platform.loadFont(1, "DejaVu Sans", 20));
    ASSERT_TRUE(platform.createSprite(1, 300, 60, true));
    EXPECT_EQ(platform.drawText(1, 1, 0, 0, "Größe €", rgba(255, 255, 255), rgba(0, 0, 0)),
              platform.measureText(1, "Größe €"));
}

TEST_F(TextTest, DrawsOnlyForegroundAndBackColoursInsideTheTextBox) {
    ASSERT_TRUE(platform.createSprite(1, 120, 40, false));
    platform.fillRect(1, {0, 0, 120, 40}, rgba(1, 2, 3));
    const qv::Colour fg = rgba(255, 255, 255);
    const qv::Colour back = rgba(52, 85, 81);
    const qv::Size size = platform.drawText(1, 0, 5, 4, "Quit", fg, back);
    ASSERT_GT(size.w, 0);
    const qv::Surface& picture = platform.sprite(1)->picture;
    std::set<qv::Colour> inside;
    int ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool inBox = x >= 5 && x < 5 + size.w && y >= 4 && y < 4 + size.h;
            const qv::Colour c = picture.at(x, y);
            if (inBox) {
                inside.insert(c);
                ink += c == fg;
            } else {
                EXPECT_EQ(c, rgba(1, 2, 3)) << x << "," << y;
            }
        }
    }
    // No grey fringe: every pixel is ink or back colour, and both occur.
    EXPECT_EQ(inside, (std::set<qv::Colour>{fg, back}));
    EXPECT_GT(ink, 20);
}

TEST_F(TextTest, TransparentBackLeavesTheSpritesPixels) {
    ASSERT_TRUE(platform.createSprite(1, 80, 40, false));
    platform.fillRect(1, {0, 0, 80, 40}, rgba(9, 8, 7));
    platform.drawText(1, 0, 0, 0, "A", rgba(200, 0, 0), rgba(0, 0, 0, 0));
    std::set<qv::Colour> seen;
    for (qv::Colour c : platform.sprite(1)->picture.copyOfPixels()) seen.insert(c);
    EXPECT_EQ(seen, (std::set<qv::Colour>{rgba(9, 8, 7), rgba(200, 0, 0)}));
}

TEST_F(TextTest, TextIsClippedAtTheSpriteEdgeAndBadTargetsDrawNothing) {
    ASSERT_TRUE(platform.createSprite(1, 10, 10, true));
    const qv::Size size = platform.drawText(1, 0, -7, -5, "Wide text past the edge", rgba(255, 255, 255), rgba(0, 0, 255));
    EXPECT_GT(size.w, 10);
    EXPECT_EQ(platform.sprite(1)->picture.at(9, 9), rgba(0, 0, 255));  // the back box reaches it
    // Broken UTF-8 (a damaged language file) still draws, as replacement glyphs.
    const std::string broken = "A\xff\xfe\xc3";
    EXPECT_EQ(platform.drawText(1, 0, 0, 0, broken, rgba(255, 255, 255), 0), platform.measureText(0, broken));
    EXPECT_GT(platform.measureText(0, broken).w, platform.measureText(0, "A").w);
    EXPECT_EQ(platform.drawText(42, 0, 0, 0, "x", rgba(255, 255, 255), 0), (qv::Size{}));
    EXPECT_EQ(platform.drawText(1, 9, 0, 0, "x", rgba(255, 255, 255), 0), (qv::Size{}));
}

TEST_F(TextTest, FontSizesAreInTheDesktopsScaledUnits) {
    const int atOne = platform.measureText(0, "M").h;
    platform.setDesktopScale(2.0, 2.0);
    ASSERT_TRUE(platform.loadFont(0, "DejaVu Sans", 20));
    const int atTwo = platform.measureText(0, "M").h;
    EXPECT_NEAR(atTwo, 2 * atOne, 2);
}

}  // namespace

namespace {

// The game's own pixel font, when the build has staged it: drawn at twice its grid size, every
// pixel of the grid becomes a clean 2 x 2 block (no smoothing, no stray or missing pixels).
TEST(GameFont, DoubleSizeIsTheGridSizeScaledExactly) {
    const std::string path = std::string(QV_BUILD_DIR) + "/stage/data/tessel-pixel-hu.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "the content build has not staged the font";
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.registerFontFile(path));
    const int grid = 16;  // the font's glyphs are drawn on a 16-pixel em
    ASSERT_TRUE(platform.loadFont(0, "Tessel Pixel HU", grid));
    ASSERT_TRUE(platform.loadFont(1, "Tessel Pixel HU", grid * 2));
    const std::string text = "START Quit 0123 ÄÖÜ";
    const qv::Size small = platform.measureText(0, text);
    const qv::Size large = platform.measureText(1, text);
    ASSERT_GT(small.w, 0);
    ASSERT_EQ(large.w, small.w * 2);
    ASSERT_EQ(large.h, small.h * 2);
    ASSERT_TRUE(platform.createSprite(1, small.w, small.h, false));
    ASSERT_TRUE(platform.createSprite(2, large.w, large.h, false));
    platform.drawText(1, 0, 0, 0, text, rgba(255, 255, 255), rgba(0, 0, 0));
    platform.drawText(2, 1, 0, 0, text, rgba(255, 255, 255), rgba(0, 0, 0));
    int ink = 0;
    for (int y = 0; y < large.h; ++y) {
        for (int x = 0; x < large.w; ++x) {
            const qv::Colour want = platform.sprite(1)->picture.at(x / 2, y / 2);
            ink += want == rgba(255, 255, 255);
            ASSERT_EQ(platform.sprite(2)->picture.at(x, y), want) << x << "," << y;
        }
    }
    EXPECT_GT(ink, 100);
}

}  // namespace
