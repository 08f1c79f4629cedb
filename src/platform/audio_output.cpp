#include "platform/audio_output.h"

#include <SDL.h>

#include "platform/mixer.h"

namespace qv {

namespace {

constexpr int kDeviceBufferFrames = 1024;  // about 23 ms a callback

void pullMix(void* userdata, Uint8* stream, int bytes) {
    // SDL holds the device lock while it calls this, so the game thread waits in lock().
    static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace

AudioOutput::AudioOutput(Mixer& mixer) : mixer_(mixer) {}

AudioOutput::~AudioOutput() { stop(); }

bool AudioOutput::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
    silentStartMs_ = SDL_GetTicks64();
    silentFramesDone_ = 0;
    open();
    return true;
}

void AudioOutput::stop() {
    if (!started_) return;
    close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

bool AudioOutput::open() {
    if (device_ != 0) return true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = &pullMix;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to whatever the hardware takes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) return false;
    // The silent clock has run up to now; the device takes over from here.
    catchUpSilence();
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioOutput::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    silentStartMs_ = SDL_GetTicks64();
    silentFramesDone_ = 0;
}

void AudioOutput::deviceAdded() {
    if (started_ && device_ == 0) open();
}

void AudioOutput::deviceRemoved(std::uint32_t id) {
    if (!started_ || id == 0 || id != device_) return;
    close();
    open();  // another device may still be there (the default moves on)
}

void AudioOutput::catchUpSilence() {
    if (!started_ || device_ != 0) return;
    std::uint64_t elapsed = SDL_GetTicks64() - silentStartMs_;
    auto due = static_cast<std::int64_t>(elapsed * kMixRate / 1000);
    if (due > silentFramesDone_) {
        mixer_.advance(due - silentFramesDone_);
        silentFramesDone_ = due;
    }
}

void AudioOutput::lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    else catchUpSilence();
}

void AudioOutput::unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

}  // namespace qv
