// Ogg Vorbis test sounds made on the spot with the content encoder, and a level meter for what the
// mixer renders.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/encoders/ogg_encoder.h"
#include "platform/ogg_sound.h"

namespace qvtest {

// A sine of `hz` at `amplitude` (0..1 of full scale), `seconds` long, as Ogg Vorbis bytes.
inline std::vector<std::uint8_t> sineOgg(double hz, double amplitude, double seconds, int rate = 44100,
                                         int channels = 1) {
    auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c) {
            pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lrint(v * 32767.0));
        }
    }
    return qv::encodeOggVorbis(pcm.data(), frames, channels, rate, 0.5f);
}

inline std::shared_ptr<const qv::OggSound> sineSound(double hz, double amplitude, double seconds, int rate = 44100,
                                                     int channels = 1) {
    auto bytes = sineOgg(hz, amplitude, seconds, rate, channels);
    return qv::makeOggSound(bytes.data(), bytes.size());
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo, as a fraction of full
// scale.
inline double rms(const std::vector<std::int16_t>& stereo, int channel = 0, std::size_t fromFrame = 0) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 2 * fromFrame + static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) {
        double s = stereo[i] / 32767.0;
        sum += s * s;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Times the left channel crosses from negative to non-negative.
inline int upwardCrossings(const std::vector<std::int16_t>& stereo) {
    int count = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++count;
    }
    return count;
}

}  // namespace qvtest
