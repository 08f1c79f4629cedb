// The difficulty report of a proven level: how exact a player must be to follow its route, what
// lies off it, and how long and how close to danger it runs.
//
// - forgiveness: the share of jittered replays of the route that still complete the level (ten
//   keys, the exit) without losing a life. A jittered replay moves every press and every release
//   of Left, Right and Up by its own random shift of -3..+3 frames (seeded, so repeatable); a
//   key's presses and releases keep their order (each at least a frame after the one before).
// - secrets: collectables (diamonds, hearts, coins) the route never passes within two cells of,
//   grouped: items within three cells of one another (chains included) are one group. A group
//   counts when a search from the route's play nearest to it reaches one of its items and then
//   still completes the level with a life left.
// - seconds: the route's frames / 60.
// - tight-jumps: jumps whose press has a window of three frames or less. A jump's window is the
//   number of consecutive shifts around 0 (0 included, -3..+3 tried, only that jump's press and
//   release moved) for which the route still completes the level without losing a life.
// - hits-risked: hazard cells and creatures that the route passes within two cells of (a cell
//   counts once, a creature once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/recording.h"
#include "level_prover.h"
#include "replay_watch.h"
#include "shell/game_state.h"

namespace qv::prove {

// A game started up at one screen size on the prover's back-end; the report plays on several
// at once, one thread each.
struct Seat {
    GameState* game = nullptr;
    ProverPlatform* platform = nullptr;
};

struct ReportOptions {
    int jitters = 200;
    int shift = 3;  // the jittered replays' shifts are -shift..+shift frames
    std::uint64_t seed = 1;
    int secretBudget = 20000;  // search budget for each goal of a secret's detour; 0: none searched
    // Each jittered replay also watched beside the route to its end (replay_watch.h): where the
    // failing ones first go wrong and which of the route's keys they miss. The table's figures
    // are the same either way.
    bool watch = false;
};

struct LevelReport {
    int level = 0;
    double forgiveness = 0.0;
    int secrets = 0;
    double seconds = 0.0;
    int tightJumps = 0;
    int hitsRisked = 0;
    bool routeReplays = false;     // the route itself completes the level without a life lost
    std::vector<std::string> notes;  // a line for each group of items off the route
    std::vector<std::string> misses;  // where each jittered replay that failed ended
    // With `watch`: where each failing jittered replay first went wrong, the route's keys in the
    // order it takes them, and for each how many replays never take it and how many miss it
    // before any other of the route's keys.
    std::vector<FirstSlip> slips;
    std::vector<RouteTrack::Key> routeKeys;
    std::vector<int> keyMissed, keyFirstMissed;
};

LevelReport reportLevel(const std::vector<Seat>& seats, int level, const Recording& route,
                        const ReportOptions& options);

// The route made less exact: each press and release in turn (in frame order) is moved to the
// middle of the unbroken run of shifts within -reach..+reach frames for which the route still
// completes the level without losing a life, so that a player a little early or late at it
// still gets through. The route unchanged when the result would not complete the level.
Recording centreRoute(const std::vector<Seat>& seats, int level, const Recording& route, int reach);

// The route made simpler: every jump, pause in walking and short step back that the route can do
// without (it still completes the level at this seat's size without losing a life) is taken out,
// so the route is one a player would follow, with few presses and releases, and no jump pressed
// just as the one before lands. The route unchanged when nothing can go.
Recording simplifyRoute(const std::vector<Seat>& seats, int level, const Recording& route);

// "L01 forgiveness 0.97 secrets 2 seconds 64.7 tight-jumps 1 hits-risked 3"
std::string reportLine(const LevelReport& report);

// A press or release of Left (0), Right (1) or Up (2) at a frame.
struct KeyChange {
    int key = 0;
    int frame = 0;
    bool press = false;
};
// Key by key, each key's changes in frame order.
std::vector<KeyChange> keyChanges(const std::vector<FrameKeys>& frames);
// The frames the changes make, `length` of them; a key pressed and not released stays held. The
// changes of each key are first put in order: each at least a frame after the one before it.
std::vector<FrameKeys> framesOf(std::vector<KeyChange> changes, int length);

}  // namespace qv::prove
