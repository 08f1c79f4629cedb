// The speakers: an SDL audio device (44,100 Hz, stereo, signed 16-bit) that pulls the mix from the
// mixer on SDL's audio thread. With no device (none plugged in, or the one in use went away) the
// mixer goes on silently at the pace of the clock, so every voice still starts, ends and reports
// its status as if it were heard; a device that appears later is opened and the sound resumes.
#pragma once

#include <cstdint>

namespace qv {

class Mixer;

class AudioOutput {
public:
    explicit AudioOutput(Mixer& mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts the audio subsystem and opens the default device if there is one. True when the
    // subsystem is up, device or not.
    bool start();
    void stop();  // closes the device and the subsystem; safe to call twice
    bool started() const { return started_; }
    bool deviceOpen() const { return device_ != 0; }
    std::uint32_t deviceId() const { return device_; }  // SDL's number for it, 0 when none

    // A device appeared (or something changed): opens the default device when none is open.
    void deviceAdded();
    // Device `id` went away: when it is ours it is closed, the mix goes on silently, and another
    // device is tried at once.
    void deviceRemoved(std::uint32_t id);

    // Held around every call into the mixer from the game's thread, so the audio thread never sees
    // it half changed. Taking the lock while no device plays first moves the mix on by the time
    // that passed since the last time.
    void lock();
    void unlock();

private:
    bool open();
    void close();
    void catchUpSilence();

    Mixer& mixer_;
    bool started_ = false;
    std::uint32_t device_ = 0;
    std::uint64_t silentStartMs_ = 0;   // when the present silent stretch began
    std::int64_t silentFramesDone_ = 0; // frames of it already moved on
};

// Holds the output's lock for a scope; a null output (headless) locks nothing.
class AudioLock {
public:
    explicit AudioLock(AudioOutput* output) : output_(output) {
        if (output_) output_->lock();
    }
    ~AudioLock() {
        if (output_) output_->unlock();
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    AudioOutput* output_;
};

}  // namespace qv
