// Screenshots: the exact bytes of the 24-bit BMP file, and the headless screen written as one.
#include <gtest/gtest.h>

#include "platform/bmp_writer.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "sprite_fixtures.h"
#include "support/temp_folder.h"

namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

TEST(Bmp, HeaderRowsAndPaddingAreExact) {
    // 3 x 2: rows of 9 bytes padded to 12; the bottom row is stored first, pixels as blue, green, red.
    qv::Surface picture = qv::makeSurface(3, 2, 0);
    picture.at(0, 0) = qv::rgba(1, 2, 3, 0);  // alpha is dropped
    picture.at(2, 0) = qv::rgba(4, 5, 6);
    picture.at(0, 1) = qv::rgba(7, 8, 9);
    const std::vector<std::uint8_t> bmp = qv::encodeBmp(picture);
    ASSERT_EQ(bmp.size(), 14u + 40u + 24u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(le32(bmp, 2), 78u);    // file size
    EXPECT_EQ(le32(bmp, 10), 54u);   // pixel data offset
    EXPECT_EQ(le32(bmp, 14), 40u);   // info header size
    EXPECT_EQ(le32(bmp, 18), 3u);
    EXPECT_EQ(le32(bmp, 22), 2u);    // positive height: bottom-up
    EXPECT_EQ(bmp[26] | bmp[27] << 8, 1);
    EXPECT_EQ(bmp[28] | bmp[29] << 8, 24);
    EXPECT_EQ(le32(bmp, 30), 0u);    // no compression
    EXPECT_EQ(le32(bmp, 34), 24u);
    const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
    const std::vector<std::uint8_t> expected{
        9, 8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // bottom row (y = 1)
        3, 2, 1, 0, 0, 0, 6, 5, 4, 0, 0, 0,  // top row (y = 0)
    };
    EXPECT_EQ(pixels, expected);
    EXPECT_TRUE(qv::encodeBmp(qv::Surface{}).empty());
}

TEST(Bmp, HeadlessScreenshotIsTheWholeScreen) {
    qvtest::TempFolder folder;
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.openScreen(true, 5, 3, "t"));
    const auto png = qvtest::plainPng(1, 1, qv::rgba(10, 20, 30));
    ASSERT_TRUE(platform.loadSprite(1, png.data(), png.size(), false, false));
    platform.drawSprite(1, 4, 0);
    const std::string path = folder.file("QUARNVALE 2026-12-31 05-00-00.bmp");
    ASSERT_TRUE(platform.saveScreenshot(path));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::files::readAll(path, bytes));
    EXPECT_EQ(bytes, qv::encodeBmp(platform.screenSurface()));
    EXPECT_EQ(le32(bytes, 18), 5u);
    EXPECT_EQ(le32(bytes, 22), 3u);
    // Top-right pixel: last row stored, 16-byte rows, x = 4.
    const std::size_t at = 54 + 2 * 16 + 4 * 3;
    EXPECT_EQ(bytes[at], 30);
    EXPECT_EQ(bytes[at + 1], 20);
    EXPECT_EQ(bytes[at + 2], 10);
    EXPECT_FALSE(platform.saveScreenshot(folder.file("no/such/folder/shot.bmp")));
}

}  // namespace
