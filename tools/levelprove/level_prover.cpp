#include "level_prover.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <queue>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_set>

#include "gameplay/creatures.h"
#include "gameplay/items.h"
#include "gameplay/player.h"
#include "levels/map_renderer.h"
#include "levels/map_store.h"
#include "levels/progression.h"
#include "play.h"
#include "shell/game_states.h"

namespace qv::prove {

// ---- recordings ---------------------------------------------------------------------------------

bool framesOf(const Recording& recording, std::vector<FrameKeys>& out, std::string& error) {
    out.clear();
    const ControlSet moves = controlBit(Control::Left) | controlBit(Control::Right) | controlBit(Control::Up);
    for (std::size_t i = 0; i < recording.runs.size(); ++i) {
        const RecordingRun& run = recording.runs[i];
        if ((run.held & ~moves) != 0) {
            error = "run " + std::to_string(i + 1) + " holds more than Left, Right and Up";
            return false;
        }
        const FrameKeys k{(run.held & controlBit(Control::Left)) != 0, (run.held & controlBit(Control::Right)) != 0,
                          (run.held & controlBit(Control::Up)) != 0};
        out.insert(out.end(), static_cast<std::size_t>(run.frames), k);
    }
    return true;
}

// ---- the back-end -------------------------------------------------------------------------------

void ProverPlatform::clipSprite(int id, Rect source) {
    HeadlessPlatform::clipSprite(id, source);
    if (id >= 0 && id < static_cast<int>(looks.size())) {
        looks[static_cast<std::size_t>(id)].clip = source;
        looks[static_cast<std::size_t>(id)].clipped = true;
        looks[static_cast<std::size_t>(id)].zoomed = false;  // a clip resets the zoom
    }
}

void ProverPlatform::zoomSprite(int id, int width, int height) {
    HeadlessPlatform::zoomSprite(id, width, height);
    if (id >= 0 && id < static_cast<int>(looks.size())) {
        Look& l = looks[static_cast<std::size_t>(id)];
        l.width = width;
        l.height = height;
        l.zoomed = true;
    }
}

void ProverPlatform::restoreLooks(const std::vector<Look>& saved) {
    for (std::size_t id = 0; id < saved.size(); ++id) {
        const Look& l = saved[id];
        if (l.clipped) HeadlessPlatform::clipSprite(static_cast<int>(id), l.clip);
        if (l.zoomed) HeadlessPlatform::zoomSprite(static_cast<int>(id), l.width, l.height);
    }
    looks = saved;
}

namespace {

constexpr int kKey = 28, kExit = 138;
constexpr int kRunFrames = 8;  // the search's moves last this many frames

// A place the search reached. Its play is kept only until its moves have been tried.
struct Node {
    std::unique_ptr<PlayShot> saved;
    int parent = -1;
    int action = 0;
    int frames = 0;
    double risk = 0.0;  // the near misses on the way here, summed
};

// The six moves: walk left, walk right or stand, each with or without a fresh jump at the start.
FrameKeys moveKeys(int action, int frame) {
    FrameKeys k;
    k.left = action % 3 == 0;
    k.right = action % 3 == 1;
    k.up = action >= 3 && frame == 0;
    return k;
}

// Cells, column by column: the number of cell moves from each cell to the nearest target, or -1.
// A move is a step sideways, a fall to the first solid cell below, or a jump of one to three rows
// up and then one to three columns across; it ends where the player lands. Every cell passed on
// the way counts as reached.
std::vector<int> cellDistances(GameState& game, const std::vector<std::pair<int, int>>& targets, int width,
                               int height) {
    const std::string& id = game.level.levelMapId;
    std::vector<char> solid(static_cast<std::size_t>(width * height), 0);
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            for (int layer = 0; layer < 2; ++layer) {
                const TileRecord* t = tileForCell(game.maps, getTile(game.maps, id, layer, c, r));
                if (t && t->solid) solid[static_cast<std::size_t>(c * height + r)] = 1;
            }
    auto blocked = [&](int c, int r) {
        if (c < 0 || c >= width || r >= height) return true;
        if (r < 0) return false;
        return solid[static_cast<std::size_t>(c * height + r)] != 0;
    };
    auto index = [&](int c, int r) { return static_cast<std::size_t>(c * height + std::max(0, r)); };
    // Forward moves from every free cell, each listing the cells it passes and where it ends.
    std::vector<std::vector<std::size_t>> into(static_cast<std::size_t>(width * height));  // reversed
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            if (blocked(c, r)) continue;
            const std::size_t from = index(c, r);
            auto fallFrom = [&](int cc, int rr) {
                while (!blocked(cc, rr + 1)) {
                    into[index(cc, rr)].push_back(from);
                    ++rr;
                }
                into[index(cc, rr)].push_back(from);
            };
            if (!blocked(c, r + 1)) {
                fallFrom(c, r + 1);
                continue;  // in the air: only falling
            }
            for (int dx : {-1, 1})
                if (!blocked(c + dx, r)) fallFrom(c + dx, r);
            for (int dy = 1; dy <= 3 && !blocked(c, r - dy); ++dy) {
                into[index(c, r - dy)].push_back(from);
                for (int sx : {-1, 1})
                    for (int dx = 1; dx <= 3 && !blocked(c + sx * dx, r - dy); ++dx) fallFrom(c + sx * dx, r - dy);
            }
        }
    std::vector<int> distance(static_cast<std::size_t>(width * height), -1);
    std::vector<std::size_t> queue;
    for (auto [c, r] : targets) {
        distance[index(c, r)] = 0;
        queue.push_back(index(c, r));
    }
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (std::size_t before : into[queue[i]])
            if (distance[before] < 0) {
                distance[before] = distance[queue[i]] + 1;
                queue.push_back(before);
            }
    return distance;
}

// One goal of the search: the next key (any of those left), the exit, or one of a few cells of
// the item layer (reached when the player stands in it).
struct Goal {
    enum Kind { Key, Exit, Item } kind = Key;
    std::vector<std::pair<int, int>> targets;
};

Goal nextGoal(const Play& play, bool exit) {
    Goal goal;
    goal.kind = exit ? Goal::Exit : Goal::Key;
    for (int c = 0; c < play.width(); ++c)
        for (int r = 0; r < play.height(); ++r)
            if (play.item(c, r) == (exit ? kExit : kKey)) goal.targets.emplace_back(c, r);
    return goal;
}

// A best-first search from `start` for moves that reach the goal; on success the moves are
// appended to `path` and `start` becomes the play where the goal was reached.
bool searchGoal(Play& play, PlayShot& start, const Goal& goal, const Options& options, std::vector<int>& path,
                std::string& why) {
    const int budget = options.nodesPerGoal;
    GameState& game = play.game;
    const std::int64_t T = game.layout.tileSize, step = std::max<std::int64_t>(1, game.layout.step);
    const int width = play.width(), height = play.height();
    const std::vector<std::pair<int, int>>& targets = goal.targets;
    // Frames still to go, at the least: the walk to the nearest target, climbing a little slower.
    // How far the nearest target is along the ways a player can go: walks, falls and jumps of up
    // to three rows and three columns between cells, counted back from the targets. A level's
    // detours (a floor that must be followed to its end) make the straight distance mislead.
    const std::vector<int> distance = cellDistances(game, targets, width, height);
    auto estimate = [&](std::int64_t x, std::int64_t y) {
        double best = 1e18;
        for (auto [c, r] : targets) {
            const double dx = std::abs(static_cast<double>(c * T - x)), dy = static_cast<double>(r * T - y);
            best = std::min(best, (dx + (dy < 0 ? -dy * 1.5 : dy * 0.5)) / static_cast<double>(step));
        }
        const int c = static_cast<int>(std::clamp<std::int64_t>((x + T / 2) / T, 0, width - 1));
        const int r = static_cast<int>(std::clamp<std::int64_t>((y + T / 2) / T, 0, height - 1));
        const int d = distance[static_cast<std::size_t>(c * height + r)];
        // Cells the graph does not reach (in mid-jump, say) keep the straight estimate.
        if (d >= 0) best = std::max(best, d * static_cast<double>(T / step));
        return best;
    };
    // The cell the game takes items from (a heart stays at five lives: standing on it counts).
    auto itemTaken = [&] {
        for (auto [c, r] : targets)
            if (game.play.playerCol == c && game.play.playerRow == r) return true;
        return false;
    };
    std::vector<Node> nodes;
    nodes.push_back({std::make_unique<PlayShot>(start), -1, -1, 0, 0.0});
    // How close a move comes to harm: the least gap, in pixels, between the player and a
    // creature (both taken as a tile square) or the places whose item cell is a hazard, over the
    // move's frames. A gap under a tile costs up to nearCost: the route keeps its distance where
    // it can, so that a player a little early or late still gets through.
    auto gapToHarm = [&](std::int64_t best) {
        const GameState& g = game;
        for (const CreatureRecord& c : g.creatures) {
            if (c.kind < 1) continue;
            const std::int64_t gap =
                std::max(std::abs(c.x - g.player.playerX), std::abs(c.y - g.player.playerY)) - T;
            best = std::min(best, gap);
        }
        const std::int64_t x = play.mapX(), y = play.mapY();
        const int c0 = static_cast<int>(x / T), r0 = static_cast<int>(y / T);
        for (int c = c0 - 1; c <= c0 + 2; ++c)
            for (int r = r0 - 1; r <= r0 + 2; ++r)
                if (play.item(c, r) == item_tile::Hazard) {
                    const std::int64_t gap = std::max(std::abs(x - c * T), std::abs(y - r * T)) - T / 2;
                    best = std::min(best, gap);
                }
        return best;
    };
    using Entry = std::tuple<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_set<std::uint64_t> seen;
    // Where the player is and which way it faces (the picture decides the shape that touches
    // the tiles), packed in separate bit fields.
    // Near a creature the time, in spans of 32 frames, is part of it too, so that waiting for
    // the creature to pass is a move of its own; elsewhere waiting gains nothing.
    auto nearCreature = [&](const GameState& g) {
        for (const CreatureRecord& c : g.creatures)
            if (std::abs(c.x - g.player.playerX) < 6 * T && std::abs(c.y - g.player.playerY) < 4 * T) return true;
        return false;
    };
    auto placeKey = [&](const GameState& g, std::int64_t x, std::int64_t y, int frames) {
        const auto field = [](std::int64_t v, int bits) {
            return static_cast<std::uint64_t>(v) & ((std::uint64_t{1} << bits) - 1);
        };
        return field(x / step, 14) | field(y / step + 8192, 14) << 14 | field(g.player.jumping, 1) << 28 |
               field(g.player.jumpCount, 6) << 29 | field(g.player.falling, 1) << 35 |
               field(g.playerSprite, 8) << 36 | field(nearCreature(g) ? frames / 32 : 0, 20) << 44;
    };
    open.push({0.0, 0});
    int found = -1, hurtFound = -1;
    double nearest = 1e18;
    std::pair<std::int64_t, std::int64_t> nearestAt{0, 0};
    int expanded = 0;
    while (!open.empty() && expanded < budget && found < 0) {
        const int at = std::get<1>(open.top());
        open.pop();
        ++expanded;
        for (int action = 0; action < 6 && found < 0; ++action) {
            play.load(*nodes[static_cast<std::size_t>(at)].saved);
            const int keys = game.play.keys, lives = game.play.lives;
            bool hurt = false;
            std::int64_t gap = T;
            for (int f = 0; f < kRunFrames; ++f) {
                play.frame(moveKeys(action, f));
                if (game.play.lives < lives) hurt = true;
                if (game.gameState != state::Playing) break;
                if (options.nearCost > 0) gap = gapToHarm(gap);
            }
            // A hit is allowed but dear: the route keeps as many lives as it can, and at least one.
            if (game.play.lives <= 1 && hurt) continue;
            const bool reached = goal.kind == Goal::Exit  ? game.gameState == state::LevelComplete
                                 : goal.kind == Goal::Key ? game.play.keys > keys
                                                          : game.gameState == state::Playing && itemTaken();
            // Reached with a hit: kept in case no clean way is found.
            const bool done = reached && !hurt;
            if (!done && game.gameState != state::Playing) continue;
            const int frames = nodes[static_cast<std::size_t>(at)].frames + kRunFrames;
            const std::uint64_t k = placeKey(game, play.mapX(), play.mapY(), frames);
            if (!done && !seen.insert(k).second) continue;
            const double risk = nodes[static_cast<std::size_t>(at)].risk +
                                options.nearCost * static_cast<double>(T - std::clamp<std::int64_t>(gap, 0, T)) /
                                    static_cast<double>(T);
            nodes.push_back({std::make_unique<PlayShot>(play.save()), at, action, frames, risk});
            const int id = static_cast<int>(nodes.size()) - 1;
            if (done) {
                found = id;
                break;
            }
            if (reached) {
                if (hurtFound < 0) hurtFound = id;
                continue;
            }
            const double h = estimate(play.mapX(), play.mapY());
            if (h < nearest) {
                nearest = h;
                nearestAt = {play.mapX() / T, play.mapY() / T};
            }
            open.push({frames * 0.25 + risk + h + (5 - game.play.lives) * 3000.0, id});
        }
        if (found < 0) nodes[static_cast<std::size_t>(at)].saved.reset();
    }
    if (found < 0) found = hurtFound;
    if (found < 0) {
        std::ostringstream s;
        for (auto [c, r] : targets) s << "(" << c << ", " << r << ") ";
        s << "left); the nearest the search got was cell (" << nearestAt.first << ", " << nearestAt.second
          << ") after " << expanded << " moves tried";
        why = s.str();
        return false;
    }
    std::vector<int> actions;
    for (int n = found; nodes[static_cast<std::size_t>(n)].parent >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
        actions.push_back(nodes[static_cast<std::size_t>(n)].action);
    std::reverse(actions.begin(), actions.end());
    path.insert(path.end(), actions.begin(), actions.end());
    start = std::move(*nodes[static_cast<std::size_t>(found)].saved);
    return true;
}

// Searches the keys still to take and then the exit, from `start`.
bool searchToExit(Play& play, PlayShot& start, const Options& options, std::vector<int>& path, std::string& why) {
    play.load(start);
    for (int goal = static_cast<int>(play.game.play.keys); goal <= 10; ++goal) {
        const bool exitGoal = goal == 10;
        play.load(start);
        std::string reason;
        if (!searchGoal(play, start, nextGoal(play, exitGoal), options, path, reason)) {
            why = (exitGoal ? std::string("the exit") : "key " + std::to_string(goal + 1) + " of 10") +
                  " was not reached (" + reason;
            return false;
        }
    }
    play.load(start);
    return true;
}

Recording recordingOf(const std::vector<int>& path) {
    // Every move's keys for its frames, Up only in the frame a jump is pressed.
    Recording recording;
    for (int action : path)
        for (int f = 0; f < kRunFrames; ++f) {
            const FrameKeys k = moveKeys(action, f);
            ControlSet held = 0;
            if (k.left) held |= controlBit(Control::Left);
            if (k.right) held |= controlBit(Control::Right);
            if (k.up) held |= controlBit(Control::Up);
            appendFrames(recording, held);
        }
    return recording;
}

}  // namespace

Outcome proveLevel(GameState& game, ProverPlatform& platform, int level, const Options& options) {
    Outcome outcome;
    if (!startLevel(game, platform, level)) {
        outcome.reason = "the level intro did not hand over to play";
        restoreSnapshot(game.maps, false);
        platform.drawing = true;
        return outcome;
    }
    Play play(game, platform);
    PlayShot start = play.save();
    std::vector<int> path;
    if (!searchToExit(play, start, options, path, outcome.reason)) {
        outcome.keys = static_cast<int>(game.play.keys);
        restoreSnapshot(game.maps, false);
        platform.drawing = true;
        return outcome;
    }
    outcome.recording = recordingOf(path);
    outcome.proved = true;
    outcome.keys = 10;
    outcome.lives = static_cast<int>(game.play.lives);
    outcome.frames = static_cast<int>(frameCount(outcome.recording));
    restoreSnapshot(game.maps, false);
    platform.drawing = true;
    return outcome;
}

bool reachAndFinish(Play& play, const PlayShot& from, const std::vector<std::pair<int, int>>& cells, int budget,
                    std::string& why) {
    PlayShot at = from;
    play.load(at);
    Goal goal;
    goal.kind = Goal::Item;
    goal.targets = cells;
    std::vector<int> path;
    std::string reason;
    Options options;
    options.nodesPerGoal = budget;
    if (!searchGoal(play, at, goal, options, path, reason)) {
        why = "not reached (" + reason;
        return false;
    }
    if (!searchToExit(play, at, options, path, reason)) {
        why = "reached, but then " + reason;
        return false;
    }
    return true;
}

std::vector<std::string> traceRecording(GameState& game, ProverPlatform& platform, int level,
                                        const Recording& recording) {
    std::vector<std::string> out;
    std::vector<FrameKeys> frames;
    std::string error;
    if (!startLevel(game, platform, level) || !framesOf(recording, frames, error)) {
        restoreSnapshot(game.maps, false);
        platform.drawing = true;
        return out;
    }
    Play play(game, platform);
    for (const FrameKeys& k : frames) {
        play.frame(k);
        // The nearest creature, in map pixels, and how far off it is (the larger of the gaps).
        std::int64_t nearX = 0, nearY = 0, nearGap = -1;
        for (const CreatureRecord& c : game.creatures) {
            if (c.kind < 1) continue;
            const std::int64_t gap = std::max(std::abs(c.x - game.player.playerX), std::abs(c.y - game.player.playerY));
            if (nearGap < 0 || gap < nearGap) {
                nearGap = gap;
                nearX = c.x - game.renderer.mapOffsetX;
                nearY = c.y - game.renderer.mapOffsetY;
            }
        }
        out.push_back(std::to_string(play.mapX()) + " " + std::to_string(play.mapY()) + " " +
                      std::to_string(game.play.keys) + " " + std::to_string(game.play.lives) + " " +
                      std::to_string(game.gameState) + " " + std::to_string(nearX) + " " + std::to_string(nearY));
        if (game.gameState != state::Playing) break;
    }
    restoreSnapshot(game.maps, false);  // the items back for the next play
    platform.drawing = true;
    return out;
}

}  // namespace qv::prove
