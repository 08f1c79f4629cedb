/*
 * Checks that traceOutline turns a set of filled cells into closed loops that hold corners only.
 * Small pictures become cells through cellsOf, the tracer returns a loop for each boundary, and
 * the sign of doubledArea tells an outer edge from a hole. The signed areas have to add up to the
 * number of filled cells, so a lost or reversed loop shows as a wrong area.
 */
#include <gtest/gtest.h>

#include "outline.h"

namespace qv::fontgen {
namespace {

// Cells from rows drawn top first, the last row on y 0.
std::vector<Cell> cellsOf(const std::vector<std::string>& rows) {
    std::vector<Cell> cells;
    const int h = static_cast<int>(rows.size());
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
            if (rows[r][x] == '#') cells.push_back({x, h - 1 - r});
    return cells;
}

// The ring gives -18 for its outside and 2 for its hole; the sum of -16 becomes 8 cells.
long long inkArea(const std::vector<Contour>& contours) {
    long long sum = 0;
    for (const Contour& c : contours) sum += doubledArea(c);
    return -sum / 2;  // clockwise outer loops count negative
}

TEST(Outline, ShapesTraceToTheirCornersWithTheInkOnTheRight) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::size_t contours;
        std::size_t points;  // over all contours
        long long area;
    };
    // Cells that meet only at a corner stay in separate loops. In the last case the blank middle
    // therefore gets no loop of its own: 4 strokes of 4 corners make the 16 points.
    const Case cases[] = {
        {"one square", {"#"}, 1, 4, 1},
        {"bar", {"####"}, 1, 4, 4},
        {"L", {"#.", "#.", "##"}, 1, 6, 4},
        {"ring with a hole", {"###", "#.#", "###"}, 2, 8, 8},
        {"two cells touching at a corner", {".#", "#."}, 2, 8, 2},
        {"plus", {".#.", "###", ".#."}, 1, 12, 5},
        {"two separate strokes", {"#.#"}, 2, 8, 2},
        {"round corners touching diagonally", {".###.", "#...#", "#...#", ".###."}, 4, 16, 10},
    };
    for (const Case& c : cases) {
        const std::vector<Contour> contours = traceOutline(cellsOf(c.rows));
        std::size_t points = 0;
        for (const Contour& k : contours) points += k.size();
        EXPECT_EQ(contours.size(), c.contours) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
        EXPECT_EQ(inkArea(contours), c.area) << c.name;
    }
}

TEST(Outline, OuterLoopsRunClockwiseAndHolesTheOtherWay) {
    const std::vector<Contour> ring = traceOutline(cellsOf({"###", "#.#", "###"}));
    ASSERT_EQ(ring.size(), 2u);
    long long outer = doubledArea(ring[0]), hole = doubledArea(ring[1]);
    // Sorts the two by sign, so the test holds whichever loop comes first.
    if (outer > 0) std::swap(outer, hole);
    EXPECT_EQ(outer, -18);  // the 3 x 3 square, clockwise
    EXPECT_EQ(hole, 2);     // the middle cell, anticlockwise
}

TEST(Outline, EveryEdgeIsAxisAlignedAndNoPointIsRedundant) {
    const std::vector<Contour> contours = traceOutline(cellsOf({"#..#", "####", ".##.", "#..#"}));
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            // Adding the size before taking 1 away keeps the unsigned index from wrapping at i =
            // 0.
            const Point& a = c[(i + c.size() - 1) % c.size()];
            const Point& b = c[i];
            const Point& n = c[(i + 1) % c.size()];
            EXPECT_TRUE(a.x == b.x || a.y == b.y);
            // a corner: the incoming and outgoing edges are not on one line
            EXPECT_FALSE((a.x == b.x && b.x == n.x) || (a.y == b.y && b.y == n.y));
        }
    }
}

TEST(Outline, NoCellsNoContours) { EXPECT_TRUE(traceOutline({}).empty()); }

}  // namespace
}  // namespace qv::fontgen
