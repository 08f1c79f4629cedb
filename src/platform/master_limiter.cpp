#include "platform/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The held gain climbs back towards 1 with a time constant of 0.1 s at 44,100 frames a second:
// slow enough that a run of pickups does not flutter, quick enough that the music is back at its
// own level a moment after the effect.
constexpr float kReleaseStep = 1.0f / 4410.0f;

}  // namespace

MasterLimiter::MasterLimiter() {
    wanted_.fill(1.0f);
    held_.fill(1.0f);
}

// Frame n enters; frame n - (L-1) leaves. The gain of a frame t is the average of the held gains
// of frames t-L+1 .. t, and each of those held gains is at most the least gain any frame of the
// L frames from it onwards needs, a window that always takes in t. So the average never exceeds
// what t needs: the gain is already down when a peak arrives, and it gets there along a straight
// ramp of L frames instead of a jump.
void MasterLimiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* frame = stereo + 2 * i;
        const float left = frame[0] * kMixHeadroom;
        const float right = frame[1] * kMixHeadroom;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // A NaN from a damaged stream would poison every later gain: treat it as silence.
        const bool finite = std::isfinite(peak);

        const auto slot = static_cast<std::size_t>(pos_);
        delay_[2 * slot] = finite ? left : 0.0f;
        delay_[2 * slot + 1] = finite ? right : 0.0f;
        const float wanted = finite && peak > kMixCeiling ? kMixCeiling / peak : 1.0f;
        lowered_ += (wanted < 1.0f) - (wanted_[slot] < 1.0f);
        wanted_[slot] = wanted;

        // The least gain needed by the L frames now waiting, the oldest of them leaving next:
        // nearly always none of them needs any.
        const float least = lowered_ == 0 ? 1.0f : *std::min_element(wanted_.begin(), wanted_.end());
        release_ = std::min(least, release_ + (1.0f - release_) * kReleaseStep);
        heldSum_ += static_cast<double>(release_) - held_[slot];
        held_[slot] = release_;
        gain_ = static_cast<float>(heldSum_ / kLength);

        pos_ = (pos_ + 1) % kLength;
        const auto oldest = static_cast<std::size_t>(pos_);
        // The clamp only catches the last rounding of the running sum.
        frame[0] = std::clamp(delay_[2 * oldest] * gain_, -kMixCeiling, kMixCeiling);
        frame[1] = std::clamp(delay_[2 * oldest + 1] * gain_, -kMixCeiling, kMixCeiling);
    }
}

}  // namespace qv
