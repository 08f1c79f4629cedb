#pragma once
// Holding a frame rate with a deadline timer, whatever the monitor's refresh rate: each frame is
// due one period after the previous one's deadline (not after the moment it was shown), so small
// delays do not add up; a frame more than a whole period late starts a new schedule instead of
// being followed by a burst of catch-up frames.
//
// The clock is a counter of `frequency` ticks a second (SDL's performance counter in the game,
// anything in tests); the pacer only does the arithmetic.

#include <cstdint>

namespace qv {

struct FramePacer {
    std::uint64_t frequency = 1000000000;  // counter ticks per second
    int framesPerSecond = 60;
    std::uint64_t deadline = 0;            // when the next frame may be shown; 0 before the first
};

// The counter ticks of one frame (at least 1).
std::uint64_t framePeriod(const FramePacer& pacer);

void setPacerRate(FramePacer& pacer, int framesPerSecond);  // values below 1 are ignored

// Called at a flip at counter value now: the counter value to wait for before showing the frame
// (now itself when no wait is due); the schedule moves on by one frame.
std::uint64_t frameDue(FramePacer& pacer, std::uint64_t now);

}  // namespace qv
