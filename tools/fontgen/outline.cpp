#include "outline.h"

#include <map>
#include <set>

namespace qv::fontgen {
namespace {

struct Edge {
    Point from;
    Point to;
};

// Direction as a number 0..3: right, down, left, up (clockwise order), so that (d + 1) % 4 is a
// right turn.
int directionOf(const Edge& e) {
    if (e.to.x > e.from.x) return 0;
    if (e.to.y < e.from.y) return 1;
    if (e.to.x < e.from.x) return 2;
    return 3;
}

struct PointLess {
    bool operator()(const Point& a, const Point& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

}  // namespace

long long doubledArea(const Contour& contour) {
    long long sum = 0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Point& a = contour[i];
        const Point& b = contour[(i + 1) % contour.size()];
        sum += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
    }
    return sum;
}

std::vector<Contour> traceOutline(const std::vector<Cell>& cells) {
    const std::set<Cell> ink(cells.begin(), cells.end());
    auto filled = [&ink](int x, int y) { return ink.count(Cell{x, y}) != 0; };

    // Every cell side that borders a blank cell, directed so the ink is on its right.
    std::vector<Edge> edges;
    for (const Cell& c : ink) {
        const int x = c.x, y = c.y;
        if (!filled(x - 1, y)) edges.push_back({{x, y}, {x, y + 1}});
        if (!filled(x, y + 1)) edges.push_back({{x, y + 1}, {x + 1, y + 1}});
        if (!filled(x + 1, y)) edges.push_back({{x + 1, y + 1}, {x + 1, y}});
        if (!filled(x, y - 1)) edges.push_back({{x + 1, y}, {x, y}});
    }
    std::multimap<Point, std::size_t, PointLess> leaving;
    for (std::size_t i = 0; i < edges.size(); ++i) leaving.emplace(edges[i].from, i);
    std::vector<bool> used(edges.size(), false);

    std::vector<Contour> contours;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        std::vector<std::size_t> loop;
        std::size_t current = start;
        while (true) {
            used[current] = true;
            loop.push_back(current);
            const Point at = edges[current].to;
            const int heading = directionOf(edges[current]);
            // At a corner where two cells touch diagonally two edges leave; the right turn keeps
            // the cells' loops apart.
            std::size_t next = edges.size();
            int bestRank = 99;
            auto [lo, hi] = leaving.equal_range(at);
            for (auto it = lo; it != hi; ++it) {
                // The start edge counts as a way on, so the loop closes where the walk began.
                if (used[it->second] && it->second != start) continue;
                const int turn = (directionOf(edges[it->second]) - heading + 4) % 4;  // 1 right, 0 straight, 3 left
                const int rank = turn == 1 ? 0 : turn == 0 ? 1 : 2;
                if (rank < bestRank) {
                    bestRank = rank;
                    next = it->second;
                }
            }
            if (next == edges.size() || next == start) break;
            current = next;
        }
        // Keep only the corners: points where the direction changes.
        Contour contour;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const Edge& in = edges[loop[(i + loop.size() - 1) % loop.size()]];
            const Edge& out = edges[loop[i]];
            if (directionOf(in) != directionOf(out)) contour.push_back(out.from);
        }
        if (!contour.empty()) contours.push_back(std::move(contour));
    }
    return contours;
}

}  // namespace qv::fontgen
