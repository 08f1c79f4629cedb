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
    // Never below three columns (or the glyph's own width): at the smallest sizes a serif or a
    // bracket's foot is what tells I from 1 and [ from ].
    const int targetWidth = std::max({1, roundedScale(width, ppem), std::min(width, 3)});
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

namespace {

// The rows (or columns) of one band, from first to last, as grid lines: the cost of repeating a
// line is the number of its ink squares that do not continue into a neighbouring line, i.e.
// the squares whose stroke it would thicken.
int repeatCost(const std::vector<Line>& lines, std::size_t i) {
    int cost = 0;
    for (std::size_t r = 0; r < lines[i].size(); ++r) {
        if (!lines[i][r]) continue;
        const bool before = i > 0 && lines[i - 1][r];
        const bool after = i + 1 < lines.size() && lines[i + 1][r];
        cost += !(before || after);
    }
    return cost;
}

bool blank(const Line& line) {
    return std::all_of(line.begin(), line.end(), [](std::uint8_t v) { return v == 0; });
}

// Hands out extra repeats to the lines of [first, last): each to the cheapest line, a line that
// has had fewer extras first, then the one nearest the middle. With onlyFree, lines that would
// thicken a stroke are never chosen and the extras they would take are returned unused.
int addRepeats(const std::vector<Line>& lines, std::size_t first, std::size_t last, int extra, bool onlyFree,
               bool preferInk, std::vector<int>& repeats) {
    std::vector<int> extras(lines.size(), 0);
    while (extra > 0 && last > first) {
        std::size_t best = last;
        long bestScore = LONG_MAX;
        for (std::size_t i = first; i < last; ++i) {
            const int cost = repeatCost(lines, i);
            if (onlyFree && cost > 0) continue;
            const long middle = std::labs(static_cast<long>(2 * i) - static_cast<long>(first + last - 1));
            const long inkless = preferInk && blank(lines[i]) ? 1 : 0;
            const long score = ((static_cast<long>(cost) * 64 + extras[i]) * 2 + inkless) * 256 + middle;
            if (score < bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best == last) break;
        ++extras[best];
        ++repeats[best];
        --extra;
    }
    return extra;
}

}  // namespace

SmallGlyph growGlyph(const PixelGlyph& glyph, int ppem) {
    SmallGlyph out;
    const int k = std::max(1, ppem / kCellsPerEm);
    const int gap = glyph.advance - glyph.width;
    if (glyph.cells.empty()) {
        out.advance = std::max(glyph.advance > 0 ? 1 : 0, roundedScale(glyph.advance, ppem));
        return out;
    }
    int yMin = INT_MAX, yMax = INT_MIN;
    for (const Cell& c : glyph.cells) {
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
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
    std::vector<int> rowRepeats(rows.size(), k);
    std::vector<int> edges;
    edges.push_back(bottom);
    for (int e : kBandEdges)
        if (e > bottom && e < topEdge) edges.push_back(e);
    edges.push_back(topEdge);
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        const int lo = edges[b], hi = edges[b + 1];
        const int extra = smallRowEdge(hi, ppem) - smallRowEdge(lo, ppem) - k * (hi - lo);
        // Rows must all be found, so that every glyph's bands end on the same pixel rows.
        addRepeats(rows, static_cast<std::size_t>(lo - bottom), static_cast<std::size_t>(hi - bottom), extra, false,
                   false, rowRepeats);
    }
    std::vector<Line> columns(static_cast<std::size_t>(width), Line(rows.size(), 0));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)][r] = rows[r][static_cast<std::size_t>(x)];
    std::vector<int> columnRepeats(columns.size(), k);
    // Columns that find no free place are dropped rather than turned into spacing: even gaps
    // between letters read better than a few letters standing apart.
    addRepeats(columns, 0, columns.size(), roundedScale(width, ppem) - k * width, true, true, columnRepeats);
    const int gapPx = gap <= 0 ? gap * k : std::max(k * gap, roundedScale(gap, ppem));

    // The bitmap, top row first; blank rows at the top and bottom are not stored.
    std::vector<Line> pixelRows;  // bottom first
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Line line;
        for (std::size_t x = 0; x < columns.size(); ++x)
            for (int i = 0; i < columnRepeats[x]; ++i) line.push_back(rows[r][x]);
        for (int i = 0; i < rowRepeats[r]; ++i) pixelRows.push_back(line);
    }
    int pxTop = smallRowEdge(topEdge, ppem);
    while (!pixelRows.empty() && blank(pixelRows.back())) {
        pixelRows.pop_back();
        --pxTop;
    }
    std::size_t blankBelow = 0;
    while (blankBelow < pixelRows.size() && blank(pixelRows[blankBelow])) ++blankBelow;
    pixelRows.erase(pixelRows.begin(), pixelRows.begin() + static_cast<long>(blankBelow));

    out.width = pixelRows.empty() ? 0 : static_cast<int>(pixelRows[0].size());
    out.height = static_cast<int>(pixelRows.size());
    out.left = 0;
    out.top = pxTop;
    out.advance = out.width + gapPx;
    out.ink.assign(static_cast<std::size_t>(out.width * out.height), 0);
    for (int r = 0; r < out.height; ++r)
        for (int x = 0; x < out.width; ++x)
            out.ink[static_cast<std::size_t>((out.height - 1 - r) * out.width + x)] =
                pixelRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
    return out;
}

SmallGlyph strikeGlyph(const PixelGlyph& glyph, int ppem) {
    for (const DrawnStrike& d : glyph.drawnStrikes) {
        if (d.ppem != ppem) continue;
        SmallGlyph out;
        out.advance = d.advance;
        if (d.cells.empty()) return out;
        int xMin = INT_MAX, xMax = INT_MIN, yMin = INT_MAX, yMax = INT_MIN;
        for (const Cell& c : d.cells) {
            xMin = std::min(xMin, c.x), xMax = std::max(xMax, c.x);
            yMin = std::min(yMin, c.y), yMax = std::max(yMax, c.y);
        }
        out.left = xMin;
        out.top = yMax + 1;
        out.width = xMax - xMin + 1;
        out.height = yMax - yMin + 1;
        out.ink.assign(static_cast<std::size_t>(out.width * out.height), 0);
        for (const Cell& c : d.cells) out.ink[static_cast<std::size_t>((yMax - c.y) * out.width + (c.x - xMin))] = 1;
        return out;
    }
    return ppem < kCellsPerEm ? reduceGlyph(glyph, ppem) : growGlyph(glyph, ppem);
}

}  // namespace qv::fontgen
