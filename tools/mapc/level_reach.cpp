#include "level_reach.h"

#include <set>

namespace qv::mapc {

namespace {

constexpr int kJumpRows = 3;     // a jump rises three tiles
constexpr int kJumpColumns = 3;  // and carries the player about that far sideways
constexpr int kKey = 28, kExit = 138;

struct Grid {
    const TiledMap& map;
    std::vector<bool> solid;  // column-major like the cells

    explicit Grid(const TiledMap& m) : map(m), solid(static_cast<std::size_t>(m.width * m.height), false) {
        for (const TiledLayer& layer : m.layers)
            for (std::size_t i = 0; i < layer.cells.size(); ++i) {
                auto it = m.tileset.tiles.find(layer.cells[i]);
                if (it != m.tileset.tiles.end() && it->second.solid) solid[i] = true;
            }
    }
    // Outside the map: the sides and the bottom hold the player (it never leaves the grid), the
    // sky above is open.
    bool blocked(int c, int r) const {
        if (c < 0 || c >= map.width || r >= map.height) return true;
        if (r < 0) return false;
        return solid[static_cast<std::size_t>(c * map.height + r)];
    }
    // Falls from (c, r) to the first cell with something solid under it.
    std::pair<int, int> land(int c, int r) const {
        while (!blocked(c, r + 1)) ++r;
        return {c, r};
    }
};

}  // namespace

Reach findUnreachable(const TiledMap& map) {
    Grid g(map);
    std::set<std::pair<int, int>> standing, touched;
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](std::pair<int, int> at) {
        touched.insert(at);
        if (standing.insert(at).second) todo.push_back(at);
    };
    if (!g.blocked(3, 3)) visit(g.land(3, 3));
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        for (int dx : {-1, 1})
            if (!g.blocked(c + dx, r)) visit(g.land(c + dx, r));
        for (int dy = 1; dy <= kJumpRows && !g.blocked(c, r - dy); ++dy) {
            touched.insert({c, r - dy});
            for (int sx : {-1, 1})
                for (int dx = 1; dx <= kJumpColumns && !g.blocked(c + sx * dx, r - dy); ++dx) {
                    touched.insert({c + sx * dx, r - dy});
                    // Falling from the top of the arc passes the cells below it too.
                    auto down = g.land(c + sx * dx, r - dy);
                    for (int y = r - dy; y <= down.second; ++y) touched.insert({down.first, y});
                    visit(down);
                }
        }
    }
    Reach out;
    const std::vector<std::int16_t>& items = map.layers.size() > 1 ? map.layers[1].cells : map.layers[0].cells;
    for (int c = 0; c < map.width; ++c)
        for (int r = 0; r < map.height; ++r) {
            int n = items[static_cast<std::size_t>(c * map.height + r)];
            if (n == kKey && !touched.count({c, r})) out.unreachableKeys.emplace_back(c, r);
            if (n == kExit && !touched.count({c, r})) out.unreachableExits.emplace_back(c, r);
        }
    return out;
}

}  // namespace qv::mapc
