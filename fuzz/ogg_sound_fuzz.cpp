// The Ogg Vorbis sounds on arbitrary bytes: a sound is refused or made, and a made one is decoded
// (its first few thousand frames), sought back to its start and to its middle, and decoded again. Nothing
// may crash, and no read may return more frames than asked or leave them outside [-1, 1] by much.
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/ogg_sound.h"

namespace {
constexpr int kChunk = 1024;
constexpr int kMostFrames = 8192;  // a damaged stream may claim hours; the first packets are enough

int decode(qv::OggDecoder& decoder) {
    std::vector<float> out(2 * kChunk);
    int total = 0;
    while (total < kMostFrames) {
        const int n = decoder.read(out.data(), kChunk);
        check(n >= 0 && n <= kChunk);
        if (n == 0) break;
        for (int i = 0; i < 2 * n; ++i) check(!(std::fabs(out[static_cast<std::size_t>(i)]) > 64.0f));
        total += n;
    }
    return total;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const qv::OggSound> sound = qv::makeOggSound(data, size);
    if (!sound) return 0;
    check(sound->channels == 1 || sound->channels == 2);
    check(sound->sampleRate > 0);
    qv::OggDecoder decoder(sound);
    if (!decoder.ok()) return 0;
    decode(decoder);
    if (decoder.seek(0)) decode(decoder);
    if (sound->frames > 0 && decoder.seek(sound->frames / 2)) decode(decoder);
    decoder.seek(-1);
    decoder.seek(sound->frames + 1000);
    return 0;
}
