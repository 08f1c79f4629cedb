#include "level_report.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "gameplay/items.h"
#include "levels/map_store.h"
#include "play.h"
#include "shell/game_states.h"

namespace qv::prove {

std::vector<KeyChange> keyChanges(const std::vector<FrameKeys>& frames) {
    std::vector<KeyChange> out;
    for (int key = 0; key < 3; ++key) {
        bool was = false;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const bool held = key == 0 ? frames[f].left : key == 1 ? frames[f].right : frames[f].up;
            if (held != was) out.push_back({key, static_cast<int>(f), held});
            was = held;
        }
    }
    return out;
}

std::vector<FrameKeys> framesOf(std::vector<KeyChange> changes, int length) {
    std::vector<FrameKeys> frames(static_cast<std::size_t>(std::max(0, length)));
    for (int key = 0; key < 3; ++key) {
        int last = -1;
        bool held = false;
        int from = 0;
        auto fill = [&](int to, bool on) {
            for (int f = std::max(0, from); f < std::min(to, length); ++f) {
                FrameKeys& k = frames[static_cast<std::size_t>(f)];
                (key == 0 ? k.left : key == 1 ? k.right : k.up) = on;
            }
        };
        for (KeyChange& c : changes) {
            if (c.key != key) continue;
            c.frame = std::max(c.frame, last + 1);
            last = c.frame;
            fill(c.frame, held);
            from = c.frame;
            held = c.press;
        }
        fill(length, held);
    }
    return frames;
}

namespace {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr int kExtraFrames = 8;  // a shifted route may finish a few frames later

// Runs `count` jobs on the seats, one thread a seat, each job with the seat's own play.
void onSeats(const std::vector<Seat>& seats, int count, const std::function<void(Play&, int)>& job) {
    std::atomic<int> next{0};
    auto work = [&](const Seat& seat) {
        Play play(*seat.game, *seat.platform);
        for (int i = next++; i < count; i = next++) job(play, i);
    };
    std::vector<std::thread> threads;
    for (std::size_t s = 1; s < seats.size(); ++s) threads.emplace_back(work, std::cref(seats[s]));
    work(seats[0]);
    for (std::thread& t : threads) t.join();
}

// How a replay ended: whether it completed the level with ten keys and no life lost on the way,
// and if not, the frame and cell where it went wrong.
struct RunEnd {
    bool clean = false;
    int frame = 0, column = 0, row = 0;
    bool lostLife = false;
};

// With a watch the replay plays on past a life lost, to its end, so the watch sees all of it; the
// end is still the first life lost.
RunEnd cleanRun(Play& play, const PlayShot& from, const std::vector<FrameKeys>& frames, int first = 0,
                ReplayWatch* watch = nullptr) {
    play.load(from);
    GameState& game = play.game;
    std::int64_t lives = game.play.lives;
    RunEnd end;
    for (std::size_t f = static_cast<std::size_t>(first); f < frames.size(); ++f) {
        play.frame(frames[f]);
        if (watch) watch->step(play, static_cast<int>(f));
        if (!end.lostLife) {
            end.frame = static_cast<int>(f);
            end.column = static_cast<int>(game.play.playerCol);
            end.row = static_cast<int>(game.play.playerRow);
            if (game.play.lives < lives) {
                end.lostLife = true;
                if (!watch) return end;
            }
        }
        lives = game.play.lives;
        if (game.gameState != state::Playing) break;
    }
    end.clean = !end.lostLife && game.gameState == state::LevelComplete && game.play.keys == 10;
    if (watch) watch->finish(end.clean);
    return end;
}

// Every seat at the first frame of the level's play, saved; false when the level does not start.
bool startOnSeats(const std::vector<Seat>& seats, int level, std::vector<PlayShot>& starts) {
    starts.assign(seats.size(), PlayShot{});
    for (std::size_t s = 0; s < seats.size(); ++s) {
        if (!startLevel(*seats[s].game, *seats[s].platform, level)) return false;
        starts[s] = Play(*seats[s].game, *seats[s].platform).save();
    }
    return true;
}

// The seats' games as a measurement found them: the level's items back, drawing on.
void releaseSeats(const std::vector<Seat>& seats) {
    for (const Seat& seat : seats) {
        restoreSnapshot(seat.game->maps, false);
        seat.platform->drawing = true;
    }
}

bool collectable(std::int64_t v) {
    return v == item_tile::Diamond || v == item_tile::Heart || v == item_tile::Coin;
}

}  // namespace

LevelReport reportLevel(const std::vector<Seat>& seats, int level, const Recording& route,
                        const ReportOptions& options) {
    LevelReport report;
    report.level = level;
    std::vector<FrameKeys> frames;
    std::string error;
    if (seats.empty() || !framesOf(route, frames, error)) return report;
    report.seconds = static_cast<double>(frames.size()) / 60.0;
    // Every seat at the first frame of the route.
    std::vector<PlayShot> starts;
    if (!startOnSeats(seats, level, starts)) return report;
    auto seatOf = [&](const Play& play) {
        for (std::size_t s = 0; s < seats.size(); ++s)
            if (seats[s].game == &play.game) return s;
        return std::size_t{0};
    };
    const std::vector<KeyChange> changes = keyChanges(frames);
    const int length = static_cast<int>(frames.size()) + kExtraFrames;

    // The route itself, frame by frame: where the player is (the item cell the game reads), the
    // plays just before each jump (for the jumps' windows) and what comes within two cells.
    Play base(*seats[0].game, *seats[0].platform);
    const PlayShot& start = starts[0];
    base.load(start);
    GameState& game = base.game;
    const int width = base.width(), height = base.height();
    std::vector<std::pair<int, int>> cells;
    std::set<std::pair<int, int>> hazards;
    std::set<std::size_t> creatures;
    std::vector<int> jumps;  // the Up presses, as indices into `changes`
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (changes[i].key == 2 && changes[i].press) jumps.push_back(static_cast<int>(i));
    std::map<int, PlayShot> before;  // the play at the frame 4 before each jump
    for (int j : jumps) before[std::max(0, changes[static_cast<std::size_t>(j)].frame - 4)];
    const std::int64_t T = game.layout.tileSize;
    std::int64_t lives = game.play.lives;
    bool routeClean = true;
    const std::vector<FrameKeys> padded = framesOf(changes, length);
    RouteTrack track;
    track.begin(base);
    for (std::size_t f = 0; f < padded.size(); ++f) {
        auto wanted = before.find(static_cast<int>(f));
        if (wanted != before.end()) base.save(wanted->second);
        base.frame(padded[f]);
        track.step(base, static_cast<int>(f));
        if (game.play.lives < lives) routeClean = false;
        lives = game.play.lives;
        const int c = static_cast<int>(game.play.playerCol), r = static_cast<int>(game.play.playerRow);
        cells.emplace_back(c, r);
        for (int dc = -2; dc <= 2; ++dc)
            for (int dr = -2; dr <= 2; ++dr)
                if (base.item(c + dc, r + dr) == item_tile::Hazard) hazards.emplace(c + dc, r + dr);
        for (std::size_t k = 0; k < game.creatures.size(); ++k) {
            const CreatureRecord& cr = game.creatures[k];
            if (cr.kind >= 1 && std::abs(cr.x - game.player.playerX) <= 2 * T &&
                std::abs(cr.y - game.player.playerY) <= 2 * T)
                creatures.insert(k);
        }
        if (game.gameState != state::Playing) break;
    }
    report.routeReplays = routeClean && game.gameState == state::LevelComplete && game.play.keys == 10;
    track.finish();
    report.hitsRisked = static_cast<int>(hazards.size() + creatures.size());

    // Forgiveness: each replay's shifts come from the seed, the level and the replay's number.
    std::vector<RunEnd> finished(static_cast<std::size_t>(std::max(0, options.jitters)));
    std::vector<FirstSlip> slips(options.watch ? finished.size() : 0);
    std::vector<std::vector<char>> taken(slips.size());
    onSeats(seats, options.jitters, [&](Play& play, int i) {
        std::uint64_t state = mix(options.seed ^ mix(static_cast<std::uint64_t>(level) * 1000003u + i));
        std::vector<KeyChange> moved = changes;
        for (KeyChange& c : moved) {
            state = mix(state);
            const std::uint64_t span = static_cast<std::uint64_t>(2 * options.shift + 1);
            c.frame = std::max(0, c.frame + static_cast<int>(state % span) - options.shift);
        }
        const PlayShot& from = starts[seatOf(play)];
        const std::size_t n = static_cast<std::size_t>(i);
        if (!options.watch) {
            finished[n] = cleanRun(play, from, framesOf(moved, length));
            return;
        }
        ReplayWatch watch(track, from.game.play.lives);
        finished[n] = cleanRun(play, from, framesOf(moved, length), 0, &watch);
        slips[n] = watch.first();
        taken[n] = watch.taken();
    });
    if (options.watch) {
        report.routeKeys = track.keys;
        report.keyMissed.assign(track.keys.size(), 0);
        report.keyFirstMissed.assign(track.keys.size(), 0);
        for (std::size_t n = 0; n < finished.size(); ++n) {
            if (!finished[n].clean) report.slips.push_back(slips[n]);
            bool first = true;
            for (std::size_t k = 0; k < taken[n].size(); ++k) {
                if (taken[n][k]) continue;
                ++report.keyMissed[k];
                if (first) ++report.keyFirstMissed[k];
                first = false;
            }
        }
    }
    int clean = 0;
    for (const RunEnd& e : finished) {
        if (e.clean) {
            ++clean;
            continue;
        }
        report.misses.push_back(std::string(e.lostLife ? "a life lost" : "not completed") + " at frame " +
                                std::to_string(e.frame) + ", cell (" + std::to_string(e.column) + ", " +
                                std::to_string(e.row) + ")");
    }
    if (options.jitters > 0) report.forgiveness = static_cast<double>(clean) / options.jitters;

    // Tight jumps: each jump's press (and its release) alone moved by -3..+3 frames.
    std::vector<char> shiftOk(jumps.size() * 7, 0);
    onSeats(seats, static_cast<int>(jumps.size()) * 6, [&](Play& play, int i) {
        const std::size_t j = static_cast<std::size_t>(i / 6);
        int shift = i % 6 - 3;
        if (shift >= 0) ++shift;  // -3..-1, 1..3
        std::vector<KeyChange> moved = changes;
        const std::size_t press = static_cast<std::size_t>(jumps[j]);
        const int at = moved[press].frame;
        moved[press].frame = std::max(0, at + shift);
        if (press + 1 < moved.size() && moved[press + 1].key == 2) moved[press + 1].frame += shift;
        const int from = std::max(0, at - 4);
        const std::vector<FrameKeys> shifted = framesOf(moved, length);
        shiftOk[j * 7 + static_cast<std::size_t>(shift + 3)] = cleanRun(play, before.at(from), shifted, from).clean;
    });
    for (std::size_t j = 0; j < jumps.size(); ++j) {
        int window = 1;
        for (int s = 1; s <= 3 && shiftOk[j * 7 + 3 + s]; ++s) ++window;
        for (int s = 1; s <= 3 && shiftOk[j * 7 + 3 - s]; ++s) ++window;
        if (window <= 3) ++report.tightJumps;
    }

    // Secrets: the collectables off the route, in groups, each tried from the route's nearest play.
    std::vector<std::pair<int, int>> items;
    {
        Play at(*seats[0].game, *seats[0].platform);
        at.load(start);
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r) {
                if (!collectable(at.item(c, r))) continue;
                bool near = false;
                for (auto [pc, pr] : cells)
                    if (std::abs(pc - c) <= 2 && std::abs(pr - r) <= 2) {
                        near = true;
                        break;
                    }
                if (!near) items.emplace_back(c, r);
            }
    }
    std::vector<int> group(items.size());
    std::iota(group.begin(), group.end(), 0);
    std::function<int(int)> root = [&](int i) { return group[static_cast<std::size_t>(i)] == i ? i : root(group[static_cast<std::size_t>(i)]); };
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b)
            if (std::abs(items[a].first - items[b].first) <= 3 && std::abs(items[a].second - items[b].second) <= 3)
                group[static_cast<std::size_t>(root(static_cast<int>(a)))] = root(static_cast<int>(b));
    std::map<int, std::vector<std::pair<int, int>>> groups;
    for (std::size_t i = 0; i < items.size(); ++i) groups[root(static_cast<int>(i))].push_back(items[i]);
    std::vector<std::vector<std::pair<int, int>>> list;
    for (auto& [k, g] : groups) list.push_back(g);
    if (options.secretBudget <= 0) list.clear();  // not searched
    std::vector<std::string> verdicts(list.size());
    std::vector<char> proven(list.size(), 0);
    onSeats(seats, static_cast<int>(list.size()), [&](Play& play, int i) {
        const auto& g = list[static_cast<std::size_t>(i)];
        // The route's frame nearest the group, and the play there.
        std::size_t nearest = 0;
        double best = 1e18;
        for (std::size_t f = 0; f < cells.size(); ++f)
            for (auto [c, r] : g) {
                const double d = std::hypot(cells[f].first - c, cells[f].second - r);
                if (d < best) {
                    best = d;
                    nearest = f;
                }
            }
        play.load(starts[seatOf(play)]);
        for (std::size_t f = 0; f < nearest; ++f) play.frame(padded[f]);
        const PlayShot from = play.save();
        std::string why;
        proven[static_cast<std::size_t>(i)] = reachAndFinish(play, from, g, options.secretBudget, why);
        char head[96];
        std::snprintf(head, sizeof head, "items at (%d, %d)%s: ", g[0].first, g[0].second,
                      g.size() > 1 ? (" and " + std::to_string(g.size() - 1) + " more").c_str() : "");
        verdicts[static_cast<std::size_t>(i)] = head + (proven[static_cast<std::size_t>(i)] ? std::string("a secret, reached and left") : why);
    });
    report.secrets = static_cast<int>(std::count(proven.begin(), proven.end(), 1));
    report.notes = verdicts;
    releaseSeats(seats);
    return report;
}

namespace {

// The route the changes make, played on the seat's game from the level's start and cut at the
// frame that completes the level; empty when they do not complete it.
Recording cutRoute(const Seat& seat, const PlayShot& start, const std::vector<KeyChange>& changes, int length) {
    const std::vector<FrameKeys> frames = framesOf(changes, length);
    Play play(*seat.game, *seat.platform);
    play.load(start);
    Recording out;
    for (const FrameKeys& k : frames) {
        play.frame(k);
        ControlSet held = 0;
        if (k.left) held |= controlBit(Control::Left);
        if (k.right) held |= controlBit(Control::Right);
        if (k.up) held |= controlBit(Control::Up);
        appendFrames(out, held);
        if (play.game.gameState != state::Playing) break;
    }
    const bool clean = play.game.gameState == state::LevelComplete && play.game.play.keys == 10;
    return clean ? out : Recording{};
}

std::vector<KeyChange> without(const std::vector<KeyChange>& changes, const std::vector<std::size_t>& drop) {
    std::vector<KeyChange> out;
    out.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (std::find(drop.begin(), drop.end(), i) == drop.end()) out.push_back(changes[i]);
    return out;
}

}  // namespace

Recording centreRoute(const std::vector<Seat>& seats, int level, const Recording& route, int reach) {
    std::vector<FrameKeys> frames;
    std::string error;
    if (seats.empty() || reach <= 0 || !framesOf(route, frames, error)) return route;
    std::vector<PlayShot> starts;
    if (!startOnSeats(seats, level, starts)) return route;
    const int length = static_cast<int>(frames.size()) + kExtraFrames;
    std::vector<KeyChange> changes = keyChanges(frames);
    // In frame order, so that the play a little before each change is the same whatever the
    // changes before it became.
    std::vector<std::size_t> order(changes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return changes[a].frame < changes[b].frame; });
    Play cursor(*seats[0].game, *seats[0].platform);
    cursor.load(starts[0]);
    int at = 0;  // the cursor's frame
    const int shifts = 2 * reach;
    std::vector<char> ok(static_cast<std::size_t>(shifts));
    for (std::size_t i : order) {
        const int frame = changes[i].frame;
        const int from = std::max(at, frame - reach - 1);
        {
            const std::vector<FrameKeys> now = framesOf(changes, length);
            for (; at < from; ++at) cursor.frame(now[static_cast<std::size_t>(at)]);
        }
        const PlayShot here = cursor.save();
        onSeats(seats, shifts, [&](Play& play, int job) {
            const int shift = job < reach ? job - reach : job - reach + 1;  // -reach..-1, 1..reach
            std::vector<KeyChange> moved = changes;
            moved[i].frame = std::max(from, frame + shift);
            ok[static_cast<std::size_t>(job)] = cleanRun(play, here, framesOf(moved, length), from).clean;
        });
        // The unbroken run of shifts around 0 that still finish, and the change moved to its middle.
        int low = 0, high = 0;
        while (low > -reach && ok[static_cast<std::size_t>(low - 1 + reach)]) --low;
        while (high < reach && ok[static_cast<std::size_t>(high + reach - 1)]) ++high;
        const int middle = (low + high) / 2;
        if (middle != 0) changes[i].frame = std::max(from, frame + middle);
        // The cursor's play must not have passed a change it has not seen.
        cursor.load(here);
    }
    // The centred route, cut where it completes the level.
    const Recording centred = cutRoute(seats[0], starts[0], changes, length);
    releaseSeats(seats);
    return frameCount(centred) > 0 ? centred : route;
}

Recording simplifyRoute(const std::vector<Seat>& seats, int level, const Recording& route) {
    std::vector<FrameKeys> frames;
    std::string error;
    if (seats.empty() || !framesOf(route, frames, error)) return route;
    std::vector<PlayShot> starts;
    if (!startOnSeats(seats, level, starts)) return route;
    const int length = static_cast<int>(frames.size()) + kExtraFrames;
    std::vector<KeyChange> changes = keyChanges(frames);

    // What can go, as pairs of changes of one key: a jump (Up pressed, then released), a pause in
    // walking (Left or Right let go, then pressed again: held through instead) and a short step
    // back (Left pressed, then let go). Each pair is named by its two changes' frames and key, so
    // that it can be found again after others have gone.
    struct Pair {
        int key, first, second;
        bool press;  // the first change is a press
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        const KeyChange& a = changes[i];
        const KeyChange& b = changes[i + 1];
        if (a.key != b.key) continue;
        const bool jump = a.key == 2 && a.press;
        const bool pause = a.key != 2 && !a.press;
        const bool stepBack = a.key == 0 && a.press && b.frame - a.frame <= 16;
        if (jump || pause || stepBack) pairs.push_back({a.key, a.frame, b.frame, a.press});
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.first < y.first; });
    auto indicesOf = [&](const std::vector<KeyChange>& now, const Pair& p) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i + 1 < now.size(); ++i)
            if (now[i].key == p.key && now[i].frame == p.first && now[i].press == p.press &&
                now[i + 1].key == p.key && now[i + 1].frame == p.second)
                at = {i, i + 1};
        return at;
    };

    // In frame order, a batch of pairs a seat each: every one tried alone on the route as it is;
    // those that still complete the level cleanly go, all at once when together they still do,
    // else only the first.
    Play cursor(*seats[0].game, *seats[0].platform);
    cursor.load(starts[0]);
    int at = 0;
    const int batch = static_cast<int>(seats.size());
    std::vector<char> ok(static_cast<std::size_t>(batch));
    for (std::size_t next = 0; next < pairs.size();) {
        const std::size_t end = std::min(pairs.size(), next + static_cast<std::size_t>(batch));
        const int from = std::max(0, pairs[next].first - 1);
        {
            const std::vector<FrameKeys> now = framesOf(changes, length);
            for (; at < from; ++at) cursor.frame(now[static_cast<std::size_t>(at)]);
        }
        const PlayShot here = cursor.save();
        onSeats(seats, static_cast<int>(end - next), [&](Play& play, int job) {
            const std::vector<std::size_t> drop = indicesOf(changes, pairs[next + static_cast<std::size_t>(job)]);
            ok[static_cast<std::size_t>(job)] =
                !drop.empty() && cleanRun(play, here, framesOf(without(changes, drop), length), from).clean;
        });
        std::vector<std::size_t> good;
        for (std::size_t j = next; j < end; ++j)
            if (ok[j - next]) good.push_back(j);
        std::size_t resume = end;
        if (!good.empty()) {
            std::vector<std::size_t> drop;
            for (std::size_t j : good)
                for (std::size_t i : indicesOf(changes, pairs[j])) drop.push_back(i);
            if (good.size() > 1 && !cleanRun(cursor, here, framesOf(without(changes, drop), length), from).clean) {
                drop = indicesOf(changes, pairs[good.front()]);
                resume = good.front() + 1;
            }
            changes = without(changes, drop);
        }
        cursor.load(here);
        next = resume;
    }
    const Recording simpler = cutRoute(seats[0], starts[0], changes, length);
    releaseSeats(seats);
    return frameCount(simpler) > 0 ? simpler : route;
}

std::string reportLine(const LevelReport& r) {
    char line[160];
    std::snprintf(line, sizeof line, "L%02d forgiveness %.2f secrets %d seconds %.1f tight-jumps %d hits-risked %d",
                  r.level, r.forgiveness, r.secrets, r.seconds, r.tightJumps, r.hitsRisked);
    return line;
}

}  // namespace qv::prove
