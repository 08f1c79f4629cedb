#include "platform/frame_pacer.h"

namespace qv {

std::uint64_t framePeriod(const FramePacer& pacer) {
    const std::uint64_t fps = pacer.framesPerSecond > 0 ? static_cast<std::uint64_t>(pacer.framesPerSecond) : 60;
    const std::uint64_t period = pacer.frequency / fps;
    return period > 0 ? period : 1;
}

void setPacerRate(FramePacer& pacer, int framesPerSecond) {
    if (framesPerSecond < 1 || framesPerSecond == pacer.framesPerSecond) return;
    pacer.framesPerSecond = framesPerSecond;
    pacer.deadline = 0;
}

std::uint64_t frameDue(FramePacer& pacer, std::uint64_t now) {
    const std::uint64_t period = framePeriod(pacer);
    if (pacer.deadline == 0 || now >= pacer.deadline + period) {
        // The first frame, or one so late that the old schedule means nothing: show it now.
        pacer.deadline = now + period;
        return now;
    }
    const std::uint64_t due = pacer.deadline > now ? pacer.deadline : now;
    pacer.deadline += period;
    return due;
}

}  // namespace qv
