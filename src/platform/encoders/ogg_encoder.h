#pragma once
// Ogg Vorbis writing for the content tools (the game itself only decodes).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// Encodes interleaved 16-bit PCM (frames * channels samples) as an Ogg Vorbis stream with
// libvorbisenc's VBR mode. quality runs from -0.1 to 1.0 (0.4 is a good music default).
// The stream serial number is fixed, so the same PCM always gives the same bytes.
// Returns an empty vector when the parameters are unusable (no channels, a rate of zero,
// a quality outside the range) or the encoder refuses them.
std::vector<std::uint8_t> encodeOggVorbis(const std::int16_t* interleaved, std::size_t frames,
                                          int channels, int sampleRate, float quality);

}  // namespace qv
