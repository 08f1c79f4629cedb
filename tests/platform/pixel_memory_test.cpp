// Pixel memory on both sides of the size from which pictures get pages of their own: contents
// survive growing and shrinking across it, copies are independent, and a screen-sized surface
// is filled like a small one.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace {

TEST(PixelMemory, SurfacesKeepTheirPixelsAcrossTheOwnPagesSize) {
    for (const auto& [w, h] : {std::pair{16, 16}, {1920, 1080}, {3840, 2160}}) {
        qv::Surface s = qv::makeSurface(w, h, qv::rgba(1, 2, 3, 4));
        ASSERT_EQ(s.storedPixels(), static_cast<std::size_t>(w) * h);
        EXPECT_EQ(s.at(0, 0), qv::rgba(1, 2, 3, 4));
        EXPECT_EQ(s.at(w - 1, h - 1), qv::rgba(1, 2, 3, 4));
        s.at(w / 2, h / 2) = 7;
        const qv::Surface copy = s;
        s.at(w / 2, h / 2) = 8;
        EXPECT_EQ(copy.at(w / 2, h / 2), 7u);
    }
    // A small picture grown past the size and shrunk back keeps what it held.
    qv::Pixels grown(100, 5);
    grown.resize(std::size_t{3} << 20, 6);  // 12 MiB
    EXPECT_EQ(grown.front(), 5u);
    EXPECT_EQ(grown[99], 5u);
    EXPECT_EQ(grown[100], 6u);
    EXPECT_EQ(grown.back(), 6u);
    grown.resize(10);
    grown.shrink_to_fit();
    EXPECT_EQ(grown, qv::Pixels(10, 5));
}

// A one-colour surface holds one row; reading sees every pixel, and anything that may write gives
// the rows it reaches pixels of their own first, so a write lands on its own pixel only.
TEST(PixelMemory, AOneColourSurfaceKeepsOneRowUntilWrittenTo) {
    const qv::Colour c = qv::rgba(9, 8, 7, 6);
    struct Write {
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;  // through at(), in order
        bool throughCanvas;         // the last write goes through a Canvas instead
        std::size_t pixelsAfter;
    };
    const Case cases[] = {
        {"one row", {{1, 2}}, false, 10},
        {"rows far apart keep those between", {{1, 1}, {4, 3}}, false, 5 * 4},
        {"first and last rows: plain again", {{0, 0}, {2, 4}}, false, 25},
        {"a canvas owns every row", {{3, 2}}, true, 25},
        {"outside the picture nothing", {}, false, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        qv::Surface s = qv::makeOneColourSurface(5, 5, c);
        ASSERT_EQ(s.storedPixels(), 5u);
        const qv::Surface shared = s;  // a copy keeps sharing, and stays as it was
        for (std::size_t i = 0; i < k.writes.size(); ++i) {
            const Write& w = k.writes[i];
            if (k.throughCanvas && i + 1 == k.writes.size()) qv::Canvas(s).row(w.y)[w.x] = static_cast<qv::Colour>(i + 1);
            else s.at(w.x, w.y) = static_cast<qv::Colour>(i + 1);
        }
        s.ownRowsBetween(7, 9);
        s.ownRowsBetween(-3, 0);
        EXPECT_EQ(s.storedPixels(), k.pixelsAfter);
        const qv::Surface& seen = s;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                qv::Colour want = c;
                for (std::size_t i = 0; i < k.writes.size(); ++i)
                    if (k.writes[i].x == x && k.writes[i].y == y) want = static_cast<qv::Colour>(i + 1);
                EXPECT_EQ(seen.at(x, y), want) << x << "," << y;
                EXPECT_EQ(shared.at(x, y), c);
            }
    }
    EXPECT_TRUE(qv::makeOneColourSurface(0, 4, c).empty());
}

// However a picture keeps its rows, the whole of it reads the same: through pixels() (which
// gives every row its own first), as a copy, and in comparisons.
TEST(PixelMemory, TheWholePictureReadsTheSameHoweverItsRowsAreKept) {
    const qv::Colour c = qv::rgba(1, 2, 3);
    qv::Surface plain = qv::makeSurface(4, 6, c);
    plain.at(2, 3) = 7;
    struct Case {
        const char* name;
        qv::Surface picture;
    };
    qv::Surface oneOwnRow = qv::makeOneColourSurface(4, 6, c);
    oneOwnRow.at(2, 3) = 7;
    qv::Surface ownRowsAround = oneOwnRow;
    ownRowsAround.ownRowsBetween(1, 5);
    std::vector<Case> cases = {{"every row its own", plain}, {"one row its own", oneOwnRow}, {"rows 1 to 4 their own", ownRowsAround}};
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(k.picture == plain);
        const std::vector<qv::Colour> copy = k.picture.copyOfPixels();
        ASSERT_EQ(copy.size(), 24u);
        EXPECT_EQ(copy[3 * 4 + 2], 7u);
        EXPECT_EQ(copy[5 * 4 + 3], c);
        if (const qv::Colour* kept = k.picture.pixelsInOrder()) EXPECT_TRUE(std::equal(copy.begin(), copy.end(), kept));
        else EXPECT_TRUE(k.picture.rowsShared());
        const std::span<qv::Colour> all = k.picture.pixels();
        EXPECT_FALSE(k.picture.rowsShared());
        ASSERT_EQ(all.size(), 24u);
        EXPECT_TRUE(std::equal(all.begin(), all.end(), copy.begin()));
        all[0] = 9;
        EXPECT_EQ(k.picture.at(0, 0), 9u) << "the pixels are the picture's own";
        EXPECT_FALSE(k.picture == plain);
    }
    EXPECT_FALSE(qv::makeOneColourSurface(4, 6, c) == qv::makeSurface(6, 4, c)) << "another size";
    EXPECT_TRUE(qv::makeOneColourSurface(4, 6, c) == qv::makeSurface(4, 6, c));
    EXPECT_FALSE(qv::makeOneColourSurface(4, 6, c) == qv::makeSurface(4, 6, qv::rgba(1, 2, 4)));
    EXPECT_TRUE(qv::Surface{} == qv::makeSurface(0, 3, c));
}

}  // namespace
