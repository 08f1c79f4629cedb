// The last stage of the mix: a fixed headroom gain, then a look-ahead peak limiter, so that the
// music, a handful of effects on top of it and the loudest volume together never reach full scale.
//
// Each track and effect is mastered on its own to peak a little under -1 dBFS; summed, their peaks
// can reach +5 dBFS. The headroom gain brings any one sound alone under the limiter's ceiling, so
// the music on its own passes untouched (no pumping). Where sounds pile up the limiter lowers the
// gain smoothly over a short look-ahead before the peak arrives and lets it back up over about a
// tenth of a second: no sample leaves above the ceiling, and no corner is cut into the wave.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

// The whole mix is lowered by this much before the limiter (about -2.5 dB).
constexpr float kMixHeadroom = 0.75f;
// No sample leaves the limiter above this (about -1 dBFS): a margin for the rounding to 16 bits
// and for a converter's own overshoot.
constexpr float kMixCeiling = 0.89f;
// How far the limiter looks ahead, in frames (1.5 ms): the mix comes out this much later.
constexpr int kLimiterLookAhead = 64;

class MasterLimiter {
public:
    MasterLimiter();

    // Runs frames of interleaved stereo through the headroom gain and the limiter, in place. The
    // output is the input of kLimiterLookAhead - 1 frames before (silence at the very start).
    void process(float* stereo, int frames);
    // The gain the limiter applies at present (1 when it is not working), for tests.
    float gain() const { return gain_; }

private:
    static constexpr int kLength = kLimiterLookAhead;

    std::array<float, 2 * kLength> delay_{};  // the frames waiting to leave, as a ring
    std::array<float, kLength> wanted_{};     // the gain each of those frames needs on its own
    std::array<float, kLength> held_{};       // the held-down gains the smoothing averages
    int lowered_ = 0;                          // how many of wanted_ are below 1
    double heldSum_ = kLength;
    float release_ = 1.0f;  // the held gain on its way back up
    float gain_ = 1.0f;
    int pos_ = 0;
};

}  // namespace qv
