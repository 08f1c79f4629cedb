// A jittered replay watched frame by frame beside the route it was made from: where it first goes
// wrong, and which of the route's keys it never takes.
//
// A jittered replay is played open-loop: once one jump is missed, every later press comes at the
// wrong moment, so where the replay finally loses a life or stops is seldom where it went wrong.
// Watching it beside the route finds the first frame at which it
//   - loses a life ("life", at the replay's cell);
//   - is more than two tiles from where the route's player is at the same frame, in either
//     direction: behind, ahead, above or below ("lag", at the replay's cell);
//   - has not taken a key that the route has taken by then, and is more than two cells from that
//     key's cell, so it has gone past it or away from it ("missed key", at the key's cell).
// When they come in the same frame a life lost counts first, then lag (a replay held up far
// behind misses the keys ahead because it is held up). A lag or a missed key is forgiven when the
// replay is then back with the route (within reach, no key passed by) for 60 frames in a row: a
// jump that a late press lost may leave it three tiles lower for a moment on ground where the
// route lands anyway. A life lost is never forgiven, and one lost after an unforgiven slip is
// that slip's doing. A replay that fails without any of these (it runs out of frames just behind
// the route) went wrong at its last cell ("late").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::prove {

struct Play;

// The route as it played: where its player was each frame, and its keys in the order taken.
struct RouteTrack {
    struct Spot {
        std::int64_t x = 0, y = 0;  // the player's place on the map, in pixels
    };
    struct Key {
        int column = 0, row = 0;
        int frame = -1;  // the frame the route took it; -1 while not taken
    };
    std::vector<Spot> spots;
    std::vector<Key> keys;  // after finish(): only those taken, in frame order
    std::int64_t tile = 1;  // the tile size in pixels

    // Before the route's first frame: the level's key cells as they are now.
    void begin(const Play& play);
    // After each of the route's frames.
    void step(const Play& play, int frame);
    void finish();
};

enum class Slip { None, Lag, Life, MissedKey, Late };
const char* slipName(Slip slip);

// Where a replay first went wrong.
struct FirstSlip {
    Slip kind = Slip::None;
    int frame = 0, column = 0, row = 0;
};

class ReplayWatch {
public:
    // `lives`: the replay's lives at its start.
    ReplayWatch(const RouteTrack& route, std::int64_t lives);
    // After each of the replay's frames.
    void step(const Play& play, int frame);
    // After the replay's last frame; `clean` says whether it completed the level cleanly.
    void finish(bool clean);

    const FirstSlip& first() const { return first_; }
    // For each of the route's keys, whether the replay took it at some frame.
    const std::vector<char>& taken() const { return taken_; }

private:
    // Lag or a missed key at this frame, else a slip of kind None.
    FirstSlip offRoute(const Play& play, int frame) const;

    const RouteTrack& route_;
    std::int64_t lives_ = 0;
    std::vector<char> taken_;
    FirstSlip first_;      // the slip so far; None while the replay is with the route
    FirstSlip last_;       // the replay's frame and cell so far
    int inStep_ = 0;       // frames back with the route since the slip
    bool settled_ = false;  // a life lost: the slip stays
};

// The failing replays' first slips, grouped by kind and cell, most common first:
//   "jittered replays first going wrong: 12 x lag at cell (31, 9), 0.40 of those failing"
std::vector<std::string> slipLines(const std::vector<FirstSlip>& slips);

// How often the replays miss each of the route's keys (never take it), most often first, and how
// often it is the first of the route's keys they miss:
//   "key at cell (52, 6), taken by the route at frame 812: missed by 30 of 200 jittered replays
//    (0.15), the first missed by 12"
// `missed[k]` and `firstMissed[k]` count the replays for keys[k].
std::vector<std::string> keyMissLines(const std::vector<RouteTrack::Key>& keys, const std::vector<int>& missed,
                                      const std::vector<int>& firstMissed, int replays);

}  // namespace qv::prove
