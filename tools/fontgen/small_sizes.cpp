#include "small_sizes.h"

#include <algorithm>
#include <climits>

namespace qv::fontgen {
namespace {

using Line = std::vector<std::uint8_t>;  // one row or column of 0/1

int roundedScale(int cells, int ppem) {
    // cells * ppem / 16 rounded to nearest, halves away from zero
    const int num = cells * ppem;
    return num >= 0 ? (num + kCellsPerEm / 2) / kCellsPerEm : -((-num + kCellsPerEm / 2) / kCellsPerEm);
}

// Where a band edge lands: rounded above the baseline, but towards the baseline below it, so the
// ink never reaches under the descent a renderer reports (it rounds that towards zero too) and
// every string measures the same height.
int edgeScale(int cells, int ppem) {
    return cells >= 0 ? roundedScale(cells, ppem) : -((-cells * ppem) / kCellsPerEm);
}

int difference(const Line& a, const Line& b) {
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += a[i] != b[i];
    return d;
}

// Whether merging lines i and i + 1 keeps every crossing line's strokes apart inside
// [first, last): no gap between ink on both sides may vanish (the three stems of an m stay
// three). The lines outside do not count, so an accent may come to touch its letter rather
// than lose its shape (ő must not turn into ö).
bool keepsGaps(const std::vector<Line>& lines, std::size_t i, std::size_t first, std::size_t last) {
    for (std::size_t r = 0; r < lines[i].size(); ++r) {
        const bool before = i > first && lines[i - 1][r];
        const bool after = i + 2 < last && lines[i + 2][r];
        const bool a = lines[i][r], b = lines[i + 1][r];
        if (a != b && ((a && after) || (b && before))) return false;
    }
    return true;
}

// Whether each of the two lines has ink where the other has none: merging them would stand a
// slanted stroke upright (the acute and the grave would come out the same).
bool crossEachOther(const Line& a, const Line& b) {
    bool aOnly = false, bOnly = false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        aOnly = aOnly || (a[r] && !b[r]);
        bOnly = bOnly || (b[r] && !a[r]);
    }
    return aOnly && bOnly;
}

// Merges neighbouring lines of [first, last) (ink wins) down to count lines: always the most
// alike pair that keeps the strokes apart, the highest such pair on a tie (a blank row over a
// mark goes before the gap under it). When no pair keeps
// them apart, mustReach decides: merge the most alike pair anyway, or stop wider than asked.
// With keepSlants, lines that cross each other are never merged either.
void mergeDown(std::vector<Line>& lines, std::size_t first, std::size_t last, std::size_t count, bool mustReach,
               bool keepSlants) {
    while (last - first > count && last - first >= 2) {
        std::size_t best = last, fallback = first;
        int bestCost = INT_MAX, fallbackCost = INT_MAX;
        for (std::size_t i = first; i + 1 < last; ++i) {
            const int cost = difference(lines[i], lines[i + 1]);
            if (cost <= fallbackCost) {
                fallbackCost = cost;
                fallback = i;
            }
            if (cost <= bestCost && keepsGaps(lines, i, first, last) &&
                !(keepSlants && crossEachOther(lines[i], lines[i + 1]))) {
                bestCost = cost;
                best = i;
            }
        }
        if (best == last) {
            if (!mustReach) return;
            best = fallback;
        }
        for (std::size_t k = 0; k < lines[best].size(); ++k) lines[best][k] |= lines[best + 1][k];
        lines.erase(lines.begin() + static_cast<long>(best) + 1);
        --last;
    }
}

}  // namespace

int smallRowEdge(int y, int ppem) {
    constexpr std::size_t last = std::size(kBandEdges) - 1;
    const int lowest = kBandEdges[0], highest = kBandEdges[last];
    if (y <= lowest) return edgeScale(lowest, ppem) + edgeScale(y - lowest, ppem);
    if (y >= highest) return edgeScale(highest, ppem) + edgeScale(y - highest, ppem);
    for (std::size_t k = 0; k < last; ++k) {
        const int lo = kBandEdges[k], hi = kBandEdges[k + 1];
        if (y > hi) continue;
        const int pxLo = edgeScale(lo, ppem), pxHi = edgeScale(hi, ppem);
        return pxLo + ((y - lo) * (pxHi - pxLo) * 2 + (hi - lo)) / (2 * (hi - lo));
    }
    return edgeScale(y, ppem);
}

SmallGlyph reduceGlyph(const PixelGlyph& glyph, int ppem) {
    SmallGlyph out;
    const int gap = glyph.advance - glyph.width;
    const int gapPx = gap <= 1 ? gap : std::max(1, roundedScale(gap, ppem));
    if (glyph.cells.empty()) {
        out.advance = std::max(glyph.advance > 0 ? 1 : 0, roundedScale(glyph.advance, ppem));
        return out;
    }
    int yMin = INT_MAX, yMax = INT_MIN;
    for (const Cell& c : glyph.cells) {
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    // Rows of the whole bands the ink touches, so every glyph is cut the same way.
    int bottom = yMin, topEdge = yMax + 1;
    for (int edge : kBandEdges)
        if (edge <= yMin) bottom = edge;
    for (auto it = std::rbegin(kBandEdges); it != std::rend(kBandEdges); ++it)
        if (*it > yMax) topEdge = *it;

    const int width = glyph.width;
    std::vector<Line> rows;  // bottom row first
    for (int y = bottom; y < topEdge; ++y) {
        Line row(static_cast<std::size_t>(width), 0);
        for (const Cell& c : glyph.cells)
            if (c.y == y && c.x >= 0 && c.x < width) row[static_cast<std::size_t>(c.x)] = 1;
        rows.push_back(std::move(row));
    }
    // Band by band, from the top so the indices below stay put.
    std::vector<int> edges;
    edges.push_back(bottom);
    for (int e : kBandEdges)
        if (e > bottom && e < topEdge) edges.push_back(e);
    edges.push_back(topEdge);
    for (std::size_t k = edges.size() - 1; k-- > 0;) {
        const int lo = edges[k], hi = edges[k + 1];
        const int target = std::max(smallRowEdge(hi, ppem) - smallRowEdge(lo, ppem), 0);
        const std::size_t from = static_cast<std::size_t>(lo - bottom);
        const std::size_t to = static_cast<std::size_t>(hi - bottom);
        if (target == 0) {
            rows.erase(rows.begin() + static_cast<long>(from), rows.begin() + static_cast<long>(to));
        } else {
            mergeDown(rows, from, to, static_cast<std::size_t>(target), true, false);
        }
    }
    const int targetWidth = std::max(1, roundedScale(width, ppem));
    std::vector<Line> columns(static_cast<std::size_t>(width), Line(rows.size(), 0));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)][r] = rows[r][static_cast<std::size_t>(x)];
    // Columns: the same merging over the whole glyph, but a glyph stays wider rather than lose a
    // stroke or a slant.
    mergeDown(columns, 0, columns.size(), static_cast<std::size_t>(targetWidth), false, true);

    // Blank rows left at the top and bottom of the bands are not stored.
    int pxTop = smallRowEdge(topEdge, ppem);
    while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(), [](std::uint8_t v) { return v == 0; })) {
        rows.pop_back();
        for (Line& c : columns) c.pop_back();
        --pxTop;
    }
    std::size_t blankBelow = 0;
    while (blankBelow < rows.size() && std::all_of(rows[blankBelow].begin(), rows[blankBelow].end(), [](std::uint8_t v) { return v == 0; }))
        ++blankBelow;
    rows.erase(rows.begin(), rows.begin() + static_cast<long>(blankBelow));
    for (Line& c : columns) c.erase(c.begin(), c.begin() + static_cast<long>(blankBelow));

    out.width = static_cast<int>(columns.size());
    out.height = static_cast<int>(rows.size());
    out.left = 0;
    out.top = pxTop;
    out.advance = out.width + gapPx;
    out.ink.assign(static_cast<std::size_t>(out.width * out.height), 0);
    for (int r = 0; r < out.height; ++r)
        for (int x = 0; x < out.width; ++x)
            out.ink[static_cast<std::size_t>((out.height - 1 - r) * out.width + x)] =
                columns[static_cast<std::size_t>(x)][static_cast<std::size_t>(r)];
    return out;
}

}  // namespace qv::fontgen
