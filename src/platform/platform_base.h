// What both back-ends share: sound (the mixer, Ogg Vorbis decoding, the audio device or a silent
// stand-in), the keyboard state built from events, the gamepads, the program's folders and the
// system facts. The SDL and headless back-ends derive from this and add the window, the screen,
// the sprites and text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// SDL's event type, declared here so that this header needs no SDL include.
union SDL_Event;

namespace qv {

class Mixer;
class InputState;
class GamepadSource;
class ScriptedGamepads;
class AudioOutput;

struct PlatformOptions {
    std::string programPath;              // absolute path of the executable
    std::vector<std::string> arguments;   // without the program name
    // Headless: no audio device (the mixer still runs and tracks every voice), scripted gamepads,
    // a fixed random seed. Otherwise: SDL audio device and SDL game controllers.
    bool headless = false;
    std::uint32_t randomSeed = 0;         // 0: seeded from the clock (headless uses 1 instead)
};

class PlatformBase : public Platform {
public:
    explicit PlatformBase(PlatformOptions options);
    ~PlatformBase() override;

    bool initKeyboard() override;
    bool initSound() override;
    void shutdown() override;

    bool loadSound(int id, const std::uint8_t* ogg, std::size_t size) override;
    PreparedAsset prepareSound(files::FileBytes ogg) override;
    bool loadPreparedSound(int id, PreparedAsset sound) override;
    PreparedAsset preparePicture(const std::uint8_t* png, std::size_t size) override;
    int playSound(int id, bool loop, int volume) override;
    void stopSound(int id, int voice) override;
    void pauseSound(int id, int voice) override;
    void resumeSound(int id, int voice) override;
    SoundStatus soundStatus(int id, int voice) override;
    void setAllVolumes(int volume) override;

    void readKeyboard() override;
    bool keyDown(int key) override;
    bool keyReleased(int key) override;
    bool anyKeyDown() override;
    std::string typedCharacter() override;
    void setTextInput(bool on) override;

    int scanGamepads() override;
    bool refreshGamepad(int index) override;
    int stickDirection(int index, int stick, int axis) override;
    bool gamepadButton(int index, int button) override;

    std::string programPath() override;
    std::vector<std::string> arguments() override;
    std::string userDataRoot() override;
    std::string homeFolder() override;
    int removeStaleTempFolders(const std::string& alsoIn) override;
    std::string cpuName() override;
    int cpuCoresTotal() override;
    int cpuCoresAvailable() override;
    std::uint64_t memoryTotal() override;
    std::uint64_t memoryFree() override;
    int operatingSystemNumber() override;
    std::string localeName() override;
    DateTime now() override;
    std::uint64_t ticksMs() override;
    void waitMs(int ms) override;
    int randomInt(int low, int high) override;

    // Renders the next frames of the mix (interleaved stereo, 44,100 Hz, signed 16-bit): what the
    // speakers would get. The headless back-end calls it from flip to move every voice on by one
    // frame's worth of sound; tests call it to listen.
    std::vector<std::int16_t> renderAudio(int frames);

protected:
    // Back-ends feed keyboard and text events in here (from SDL events or from a test script).
    InputState& input();
    Mixer& mixer();
    // Non-null only when headless: the test script's gamepads.
    ScriptedGamepads* scriptedGamepads();
    bool headless() const { return options_.headless; }
    // The SDL back-end hands every polled event in here. Keyboard, text, controller and audio
    // device events are taken (true); anything else is left to the caller (false).
    bool feedSdlEvent(const SDL_Event& event);
    // An audio output device appeared or went away: reopens the device when none is open, or
    // drops a lost one and goes on silently. feedSdlEvent calls it for the SDL device events.
    void audioDevicesChanged();

private:
    PlatformOptions options_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<GamepadSource> gamepads_;
    std::unique_ptr<AudioOutput> audio_;
    std::uint64_t randomState_ = 0;
    std::uint64_t startTicks_ = 0;
    bool soundStarted_ = false;
};

}  // namespace qv
