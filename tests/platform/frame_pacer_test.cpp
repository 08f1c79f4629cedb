// The flip's frame-rate arithmetic on a made-up counter of 600 ticks a second (10 ticks a frame
// at 60 frames a second).
#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace {

qv::FramePacer pacer600() {
    qv::FramePacer pacer;
    pacer.frequency = 600;
    return pacer;
}

TEST(FramePacer, HoldsTheRateWhateverHowOftenFlipIsCalled) {
    // A fast machine on a 144 Hz display calls flip right after each frame is shown: every
    // frame still waits for its own slot, ten ticks after the previous one.
    qv::FramePacer pacer = pacer600();
    std::uint64_t now = 1000;
    std::uint64_t shown = qv::frameDue(pacer, now);
    EXPECT_EQ(shown, 1000u);  // the first frame goes out at once
    for (int i = 1; i <= 5; ++i) {
        now = shown + 1;  // one tick of work
        shown = qv::frameDue(pacer, now);
        EXPECT_EQ(shown, 1000u + 10u * static_cast<unsigned>(i));
    }
}

TEST(FramePacer, SmallDelaysDoNotAddUpAndLongOnesRestartTheSchedule) {
    qv::FramePacer pacer = pacer600();
    EXPECT_EQ(qv::frameDue(pacer, 100), 100u);
    // Late by 4 ticks: shown at once, but the next slot stays on the old grid.
    EXPECT_EQ(qv::frameDue(pacer, 114), 114u);
    EXPECT_EQ(qv::frameDue(pacer, 115), 120u);
    // A stall of several frames: no burst of catch-up frames afterwards.
    EXPECT_EQ(qv::frameDue(pacer, 200), 200u);
    EXPECT_EQ(qv::frameDue(pacer, 201), 210u);
    EXPECT_EQ(qv::frameDue(pacer, 202), 220u);
}

TEST(FramePacer, RateChangesTakeEffectAtOnce) {
    qv::FramePacer pacer = pacer600();
    EXPECT_EQ(qv::framePeriod(pacer), 10u);
    qv::setPacerRate(pacer, 30);
    EXPECT_EQ(qv::framePeriod(pacer), 20u);
    qv::frameDue(pacer, 5);
    EXPECT_EQ(qv::frameDue(pacer, 6), 25u);
    qv::setPacerRate(pacer, 0);  // ignored
    EXPECT_EQ(pacer.framesPerSecond, 30);
    pacer.frequency = 10;  // a period below one tick is held at one tick
    qv::setPacerRate(pacer, 60);
    EXPECT_EQ(qv::framePeriod(pacer), 1u);
}

}  // namespace
