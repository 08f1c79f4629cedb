// The sound mixer both back-ends share: numbered sounds, the voices playing them, and the mix
// they make together as interleaved stereo signed 16-bit samples at 44,100 frames a second.
//
// A voice is one playing of one sound, once or looped, with a handle > 0 that is never handed out
// twice in a run (until the counter wraps after two thousand million voices). A voice that ends or
// is stopped is gone: its status reads Stopped from then on. Volume v (0..100) is the amplitude
// v/100, which is 20*log10(v/100) dB: 100 full, 50 about -6 dB, 10 -20 dB, 0 silent. The sum of
// the voices then passes the master headroom and limiter (master_limiter.h).
//
// Not thread-safe: the audio device calls render from its own thread, so the owner locks the
// device around every other call (see AudioOutput).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/master_limiter.h"
#include "platform/ogg_sound.h"
#include "platform/platform.h"

namespace qv {

constexpr int kMixRate = 44100;
// Enough for the music and a screenful of effects; when every voice is taken, a new one replaces
// the oldest voice that plays once.
constexpr int kMaxVoices = 32;

struct Voice;
struct VoiceDeleter {
    void operator()(Voice* voice) const;
};
// A voice made ready to play (its decoder open, its first sound decoded) but not yet playing.
using PreparedVoice = std::unique_ptr<Voice, VoiceDeleter>;

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Puts a checked sound under number id (0..kMaxSounds-1), stopping the voices of any sound
    // that had it. False for a bad number or a null sound.
    bool setSound(int id, std::shared_ptr<const OggSound> sound);
    bool hasSound(int id) const;

    // A new voice of sound id at a volume (clamped to 0..100); its handle, or 0 when the sound is
    // missing or cannot be decoded.
    int play(int id, bool loop, int volume);
    // The same in two steps, so that the slow part (opening the stream, decoding its start) can
    // run while the audio thread goes on mixing: prepare touches no voice, start adds the voice.
    // prepare gives null where play would give 0; start(null) gives 0.
    PreparedVoice prepare(int id, bool loop, int volume) const;
    int start(PreparedVoice voice);
    // voice 0 stands for every voice of sound id; a voice of another sound is left alone.
    void stop(int id, int voice);
    void pause(int id, int voice);   // only playing voices become paused
    void resume(int id, int voice);  // only paused voices play again
    // For voice 0: Playing if any voice of the sound plays, else Paused if any is paused.
    SoundStatus status(int id, int voice) const;
    void setAllVolumes(int volume);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Mixes the next frames into out (2 * frames samples) through the master limiter, so that no
    // sample reaches full scale however many voices add up, and moves every playing voice on.
    void render(std::int16_t* out, int frames);
    // Moves every playing voice on by frames without producing sound: the silent machine's clock.
    // Long stretches are jumped over by seeking, not decoded.
    void advance(std::int64_t frames);

private:
    Voice* find(int id, int voice) const;
    void mixVoice(Voice& voice, float* mix, int frames);
    void dropEnded();

    std::array<std::shared_ptr<const OggSound>, kMaxSounds> sounds_;
    std::vector<PreparedVoice> voices_;  // oldest first
    std::vector<float> mix_;
    MasterLimiter limiter_;
    int nextHandle_ = 1;
};

}  // namespace qv
