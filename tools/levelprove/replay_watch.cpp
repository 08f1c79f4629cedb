/*
 * Records a route's positions and key pickups, then compares a replay with them frame by frame to
 * find its first lasting slip. The track goes through begin, one step per frame and finish before
 * a watch is built on it, because the watch sizes its list of taken keys from the track and shares
 * its key order. The two functions at the end turn the results of many replays into report lines.
 */
#include "replay_watch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <tuple>

#include "gameplay/items.h"
#include "play.h"

namespace qv::prove {

namespace {

constexpr int kReach = 2;  // cells (tiles) a replay may be from the route before it counts as gone wrong
constexpr int kBackInStep = 60;  // frames back with the route that forgive a slip

// A key counts as taken as soon as its cell in the item layer holds anything else.
bool isKey(const Play& play, const RouteTrack::Key& key) {
    return play.item(key.column, key.row) == item_tile::Key;
}

}  // namespace

void RouteTrack::begin(const Play& play) {
    spots.clear();
    keys.clear();
    // At least 1, so that the reach worked out from it in offRoute is never zero.
    tile = std::max<std::int64_t>(1, play.game.layout.tileSize);
    for (int c = 0; c < play.width(); ++c)
        for (int r = 0; r < play.height(); ++r)
            if (play.item(c, r) == item_tile::Key) keys.push_back({c, r, -1});
}

void RouteTrack::step(const Play& play, int frame) {
    // One spot is added per call and offRoute looks spots up by frame number, so frames must be
    // counted from 0 without gaps.
    spots.push_back({play.mapX(), play.mapY()});
    for (Key& key : keys)
        if (key.frame < 0 && !isKey(play, key)) key.frame = frame;
}

void RouteTrack::finish() {
    std::erase_if(keys, [](const Key& k) { return k.frame < 0; });
    // Keys taken in the same frame stay in the column-by-column order in which begin found them.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

const char* slipName(Slip slip) {
    switch (slip) {
        case Slip::Lag: return "lag";
        case Slip::Life: return "life";
        case Slip::MissedKey: return "missed key";
        case Slip::Late: return "late";
        case Slip::None: break;
    }
    return "none";
}

// The route is held by reference: it must outlive the watch, and its keys must not be added to,
// removed or reordered meanwhile.
ReplayWatch::ReplayWatch(const RouteTrack& route, std::int64_t lives)
    : route_(route), lives_(lives), taken_(route.keys.size(), 0) {}

void ReplayWatch::step(const Play& play, int frame) {
    // Done before the settled test below, so taken() covers the whole replay, even the part after
    // a lost life.
    for (std::size_t k = 0; k < taken_.size(); ++k)
        if (!taken_[k] && !isKey(play, route_.keys[k])) taken_[k] = 1;
    const GameState& game = play.game;
    const int column = static_cast<int>(game.play.playerCol), row = static_cast<int>(game.play.playerRow);
    const bool lostLife = game.play.lives < lives_;
    lives_ = game.play.lives;
    if (settled_) return;
    last_ = {Slip::None, frame, column, row};
    if (lostLife) {
        // Lost while off the route: the life is what the slip before it cost.
        if (first_.kind == Slip::None) first_ = {Slip::Life, frame, column, row};
        settled_ = true;
        return;
    }
    const FirstSlip now = offRoute(play, frame);
    if (now.kind != Slip::None) {
        // A later slip does not replace the first; it just restarts the count of frames back in
        // step.
        if (first_.kind == Slip::None) first_ = now;
        inStep_ = 0;
    } else if (first_.kind != Slip::None && ++inStep_ >= kBackInStep) {
        // With a slip last seen at frame 110, frames 111 to 170 in step bring the count to 60 and
        // clear it at 170.
        first_ = {};  // back with the route for long enough: that was no slip
    }
}

FirstSlip ReplayWatch::offRoute(const Play& play, int frame) const {
    const int column = static_cast<int>(play.game.play.playerCol), row = static_cast<int>(play.game.play.playerRow);
    if (!route_.spots.empty()) {
        // A replay that runs longer than the route is held against the route's last spot: with 500
        // spots, frame 520 uses spot 499.
        const RouteTrack::Spot& at = route_.spots[std::min(route_.spots.size() - 1, static_cast<std::size_t>(frame))];
        const std::int64_t reach = kReach * route_.tile;
        // The limit itself still passes: with 16-pixel tiles, 32 pixels off is in reach and 33 is
        // lag.
        if (std::abs(play.mapX() - at.x) > reach || std::abs(play.mapY() - at.y) > reach)
            return {Slip::Lag, frame, column, row};
    }
    for (std::size_t k = 0; k < taken_.size(); ++k) {
        const RouteTrack::Key& key = route_.keys[k];
        if (taken_[k] || key.frame < 0 || key.frame > frame) continue;
        // One axis is enough: for a key in column 10, a player in column 12 of the same row is
        // still near, and in column 13 has missed it.
        if (std::abs(key.column - column) > kReach || std::abs(key.row - row) > kReach)
            return {Slip::MissedKey, frame, key.column, key.row};
    }
    return {};
}

void ReplayWatch::finish(bool clean) {
    // A slip not yet forgiven stays recorded even after a clean finish.
    if (clean || first_.kind != Slip::None) return;
    first_ = last_;
    first_.kind = Slip::Late;
}

std::vector<std::string> slipLines(const std::vector<FirstSlip>& slips) {
    std::map<std::tuple<int, int, int>, int> count;  // kind, column, row
    for (const FirstSlip& s : slips) ++count[{static_cast<int>(s.kind), s.column, s.row}];
    std::vector<std::pair<std::tuple<int, int, int>, int>> groups(count.begin(), count.end());
    // The map hands the groups over sorted by kind, column and row, and the stable sort keeps that
    // order among equal counts.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> out;
    for (const auto& [where, n] : groups) {
        const auto [kind, column, row] = where;
        char line[160];
        std::snprintf(line, sizeof line, "jittered replays first going wrong: %d x %s at cell (%d, %d), %.2f of those failing",
                      n, slipName(static_cast<Slip>(kind)), column, row,
                      static_cast<double>(n) / static_cast<double>(slips.size()));
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> keyMissLines(const std::vector<RouteTrack::Key>& keys, const std::vector<int>& missed,
                                      const std::vector<int>& firstMissed, int replays) {
    // Positions are sorted instead of the counts, so the three lists stay matched; missed counts
    // of 3, 9 and 3 give the order 1, 0, 2. The shortest list sets the length, which keeps every
    // index in range.
    std::vector<std::size_t> order(std::min({keys.size(), missed.size(), firstMissed.size()}));
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return missed[a] > missed[b]; });
    std::vector<std::string> out;
    for (std::size_t k : order) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "key at cell (%d, %d), taken by the route at frame %d: missed by %d of %d jittered replays "
                      "(%.2f), the first missed by %d",
                      keys[k].column, keys[k].row, keys[k].frame, missed[k], replays,
                      replays > 0 ? static_cast<double>(missed[k]) / replays : 0.0, firstMissed[k]);
        out.push_back(line);
    }
    return out;
}

}  // namespace qv::prove
