/*
 * Answers the platform calls that need no window by handing them to a mixer, a keyboard state, a
 * gamepad source and free functions that query the system. The headless option picks the parts
 * once, in the constructor, and audio_ stays null in that mode. Slow sound work, such as checking
 * Ogg data or opening a stream, happens before an AudioLock is taken, and the mixer's sounds and
 * voices are then changed or read under it. SDL events enter through feedSdlEvent and alter the
 * keyboard state that the key queries read. Time and random numbers come from a start tick and a
 * generator state set at construction.
 */
#include "platform/platform_base.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/audio_output.h"
#include "platform/gamepads.h"
#include "platform/input_state.h"
#include "platform/mixer.h"
#include "platform/png_decode.h"
#include "platform/sprite_table.h"
#include "platform/system_facts.h"
#include "platform/temp_folders.h"

namespace qv {

namespace {

// The steady clock never jumps when the system time is set, but its zero point is arbitrary, so
// only differences between two results mean anything.
std::uint64_t steadyMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// splitmix64: one 64-bit state, good spread from any seed, the same numbers on every machine.
std::uint64_t nextRandom(std::uint64_t& state) {
    // Only this addition changes the stored state; the steps below scramble a copy. The constant
    // is odd, so the state visits every 64-bit value before repeating, and a seed of 0 works too.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// An explicit seed wins even when headless, so a scripted run can still choose its own numbers.
std::uint32_t seedFor(const PlatformOptions& options) {
    if (options.randomSeed != 0) return options.randomSeed;
    if (options.headless) return 1;
    // The cast keeps the low 32 bits of the clock count, the ones that change fastest, and the
    // final bit keeps the seed from being 0.
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()) | 1u;
}

}  // namespace

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before randomState_, since members are initialised in
// declaration order.
PlatformBase::PlatformBase(PlatformOptions options)
    : options_(std::move(options)),
      mixer_(std::make_unique<Mixer>()),
      input_(std::make_unique<InputState>()),
      randomState_(seedFor(options_)),
      startTicks_(steadyMs()) {
    if (options_.headless) gamepads_ = std::make_unique<ScriptedGamepads>();
    else gamepads_ = makeSdlGamepads();
    // The output is built on a reference to the mixer. Members are destroyed in reverse order of
    // declaration, so audio_ must stay declared after mixer_ to go first.
    if (!options_.headless) audio_ = std::make_unique<AudioOutput>(*mixer_);
}

// A destructor never reaches a derived override, and the qualified name makes that plain: a
// back-end has to release its own things itself. After an explicit shutdown this runs the same
// steps a second time.
PlatformBase::~PlatformBase() { PlatformBase::shutdown(); }

bool PlatformBase::initKeyboard() {
    // Key events arrive through the event queue the window service starts; nothing to open here.
    return true;
}

// Can be called repeatedly. A device that fails to start leaves soundStarted_ false, so a later
// call tries again; with no audio_ it succeeds at once.
bool PlatformBase::initSound() {
    if (soundStarted_) return true;
    if (audio_ && !audio_->start()) return false;
    soundStarted_ = true;
    return true;
}

// The mixer is left alone here, and clearing the flag lets initSound start the device again.
void PlatformBase::shutdown() {
    if (audio_) audio_->stop();
    soundStarted_ = false;
    if (gamepads_) gamepads_->close();
}

// ---- sound ------------------------------------------------------------------------------------

bool PlatformBase::loadSound(int id, const std::uint8_t* ogg, std::size_t size) {
    if (id < 0 || id >= kMaxSounds) return false;
    auto sound = makeOggSound(ogg, size);  // checked outside the lock: it can take a while
    if (!sound) return false;
    AudioLock lock(audio_.get());
    return mixer_->setSound(id, std::move(sound));
}

// Touches no member, so it needs no lock. A failed decode travels on as an empty made, which
// loadPreparedSound refuses.
PreparedAsset PlatformBase::prepareSound(files::FileBytes ogg) {
    return PreparedAsset{makeOggSound(std::move(ogg)), {}};
}

bool PlatformBase::loadPreparedSound(int id, PreparedAsset sound) {
    if (id < 0 || id >= kMaxSounds || !sound.made) return false;
    AudioLock lock(audio_.get());
    // The cast is unchecked: made must come from prepareSound, never from preparePicture, which
    // stores a Surface in the same field.
    return mixer_->setSound(id, std::static_pointer_cast<const OggSound>(sound.made));
}

PreparedAsset PlatformBase::preparePicture(const std::uint8_t* png, std::size_t size) {
    auto picture = std::make_shared<Surface>();
    // The size can be judged only once the picture is decoded. Either failure gives an asset whose
    // made is empty.
    if (!decodePng(png, size, *picture) || !usablePictureSize(picture->width, picture->height)) return PreparedAsset{};
    return PreparedAsset{std::move(picture), {}};
}

int PlatformBase::playSound(int id, bool loop, int volume) {
    // Opening the stream can take a moment; the audio thread goes on meanwhile.
    PreparedVoice voice = mixer_->prepare(id, loop, volume);
    AudioLock lock(audio_.get());
    return mixer_->start(std::move(voice));
}

void PlatformBase::stopSound(int id, int voice) {
    AudioLock lock(audio_.get());
    mixer_->stop(id, voice);
}

void PlatformBase::pauseSound(int id, int voice) {
    AudioLock lock(audio_.get());
    mixer_->pause(id, voice);
}

void PlatformBase::resumeSound(int id, int voice) {
    AudioLock lock(audio_.get());
    mixer_->resume(id, voice);
}

SoundStatus PlatformBase::soundStatus(int id, int voice) {
    AudioLock lock(audio_.get());
    return mixer_->status(id, voice);
}

void PlatformBase::setAllVolumes(int volume) {
    AudioLock lock(audio_.get());
    mixer_->setAllVolumes(volume);
}

std::vector<std::int16_t> PlatformBase::renderAudio(int frames) {
    if (frames <= 0) return {};
    // Two samples per frame, left and right: 735 frames need 1470 values. Widening before the
    // multiplication keeps a large count from overflowing int, and allocating before the lock
    // keeps the wait for the audio thread short.
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    AudioLock lock(audio_.get());
    mixer_->render(out.data(), frames);
    return out;
}

void PlatformBase::audioDevicesChanged() {
    if (audio_) audio_->deviceAdded();
}

// ---- keyboard ---------------------------------------------------------------------------------

void PlatformBase::readKeyboard() { input_->read(); }
bool PlatformBase::keyDown(int key) { return input_->down(key); }
bool PlatformBase::keyReleased(int key) { return input_->released(key); }
bool PlatformBase::anyKeyDown() { return input_->anyDown(); }
std::string PlatformBase::typedCharacter() { return input_->typedCharacter(); }

void PlatformBase::setTextInput(bool on) {
    input_->setTextInput(on);
    if (options_.headless) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool PlatformBase::feedSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        // Auto-repeats are taken but not passed on, so a held key reaches the keyboard state as a
        // single press.
        case SDL_KEYDOWN:
            // SDL scan codes are the USB HID usages our key numbers use.
            if (!event.key.repeat) input_->keyPressed(static_cast<int>(event.key.keysym.scancode));
            return true;
        case SDL_KEYUP:
            input_->keyLifted(static_cast<int>(event.key.keysym.scancode));
            return true;
        case SDL_TEXTINPUT:
            input_->textTyped(event.text.text);
            return true;
        // Unfinished input-method text is taken and dropped; the finished text arrives as
        // SDL_TEXTINPUT.
        case SDL_TEXTEDITING:
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            // The game counts its controllers with scanGamepads; an unplugged one stops refreshing.
            return true;
        // Capture devices such as microphones are ignored. SDL puts a device index in which for an
        // added device but an instance id for a removed one, so only the removal passes it on.
        case SDL_AUDIODEVICEADDED:
            if (!event.adevice.iscapture && audio_) audio_->deviceAdded();
            return true;
        case SDL_AUDIODEVICEREMOVED:
            if (!event.adevice.iscapture && audio_) audio_->deviceRemoved(event.adevice.which);
            return true;
        default:
            return false;
    }
}

InputState& PlatformBase::input() { return *input_; }
Mixer& PlatformBase::mixer() { return *mixer_; }

ScriptedGamepads* PlatformBase::scriptedGamepads() {
    // The cast holds because the constructor creates ScriptedGamepads under this same condition;
    // the two must change together.
    return options_.headless ? static_cast<ScriptedGamepads*>(gamepads_.get()) : nullptr;
}

// ---- gamepads ---------------------------------------------------------------------------------

int PlatformBase::scanGamepads() { return gamepads_->scan(); }
bool PlatformBase::refreshGamepad(int index) { return gamepads_->refresh(index); }
int PlatformBase::stickDirection(int index, int stick, int axis) { return gamepads_->stickDirection(index, stick, axis); }
bool PlatformBase::gamepadButton(int index, int button) { return gamepads_->button(index, button); }

// ---- program, folders, facts ------------------------------------------------------------------

std::string PlatformBase::programPath() {
    if (!options_.programPath.empty()) return options_.programPath;
    return facts::executablePath();
}

std::vector<std::string> PlatformBase::arguments() { return options_.arguments; }
std::string PlatformBase::userDataRoot() { return facts::userDataRoot(); }
std::string PlatformBase::homeFolder() { return facts::homeFolder(); }

namespace {
// A folder of ours this old with nothing open in it belongs to no running game (an older version
// kept its folder while it read a language file, and its font copy open while it ran).
constexpr std::int64_t kStaleTempSeconds = 600;
}  // namespace

int PlatformBase::removeStaleTempFolders(const std::string& alsoIn) {
    std::vector<std::string> bases = tempfolders::standardBases();
    if (!alsoIn.empty()) bases.push_back(alsoIn);
    return tempfolders::removeStale(bases, kStaleTempSeconds);
}

std::string PlatformBase::cpuName() { return facts::cpuName(); }
int PlatformBase::cpuCoresTotal() { return facts::coresTotal(); }
int PlatformBase::cpuCoresAvailable() { return facts::coresAvailable(); }
std::uint64_t PlatformBase::memoryTotal() { return facts::memoryTotal(); }
std::uint64_t PlatformBase::memoryFree() { return facts::memoryFree(); }
int PlatformBase::operatingSystemNumber() { return facts::operatingSystemNumber(); }
std::string PlatformBase::localeName() { return facts::localeName(); }

DateTime PlatformBase::now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::uint64_t PlatformBase::ticksMs() { return steadyMs() - startTicks_; }

void PlatformBase::waitMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int PlatformBase::randomInt(int low, int high) {
    if (low > high) std::swap(low, high);
    // Both ends are included, so 1 to 6 gives a span of 6. The subtraction is done in 64 bits
    // because the full int range has a span of 2^32, which 32 bits cannot hold.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Multiply-shift keeps the spread even enough for game use without a modulo bias worth noting.
    std::uint64_t r = nextRandom(randomState_) >> 32;
    // r is below 2^32 and span at most 2^32, so the product fits in 64 bits. With low 1, span 6
    // and r 2^31, the shift leaves 3 and the result is 4.
    return static_cast<int>(low + static_cast<std::int64_t>((r * span) >> 32));
}

}  // namespace qv
