#pragma once
// Turning a glyph's ink cells into TrueType contours: the union of the squares, traced along the
// cell edges, with only the corners kept.

#include <vector>

#include "glyph_source.h"

namespace qv::fontgen {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A closed loop of corner points in cell units (y up); the last point joins back to the first.
using Contour = std::vector<Point>;

// Outer loops run clockwise and holes anticlockwise (ink on the right of travel), as TrueType
// fills them with the non-zero rule. Cells that touch only at a corner get separate loops.
// Contours come in a fixed order for a given set of cells.
std::vector<Contour> traceOutline(const std::vector<Cell>& cells);

// Twice the signed area of a contour (positive when anticlockwise).
long long doubledArea(const Contour& contour);

}  // namespace qv::fontgen
