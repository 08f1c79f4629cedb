/*
 * Turns raw controller input into stick directions and button presses, and fills that input from
 * SDL or from a script. A scan rebuilds the list of controllers and gives each a blank PadState; a
 * refresh then copies a controller's present input into its state. Direction and button queries
 * look only at that stored state, so they need a scan and then a refresh to show anything but
 * centred and unpressed. Both sources share the states_ vector and the same reading functions, so
 * scripted input passes through the same thresholds as real input.
 */
#include "platform/gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace qv {

// The product stays within int for raw axis values. 16384 gives 16384000 / 32767 = 500, while
// 16383 gives 499; -32768 truncates to -1000.
int scaledAxis(int raw) { return raw * 1000 / 32767; }

// Each axis is a triangle wave over the full turn, built from straight pieces that meet at the
// quarter points. For 31500 (up and left), horizontal is (31500 - 36000) / 9 = -500 and vertical
// is (27000 - 31500) / 9 = -500. Any axis other than 0 is read as vertical.
int hatAxis(int hatAngle, int axis) {
    if (hatAngle < 0) return 0;
    int a = hatAngle % 36000;
    if (axis == 0) {
        if (a <= 9000) return a * 1000 / 9000;
        if (a <= 27000) return (18000 - a) * 1000 / 9000;
        return (a - 36000) * 1000 / 9000;
    }
    if (a <= 18000) return (a - 9000) * 1000 / 9000;
    return (27000 - a) * 1000 / 9000;
}

// Both limits are inclusive, and a hat diagonal depends on that: it scales to exactly 500 on each
// axis and so counts as a direction on both.
int directionOf(int scaled) {
    if (scaled <= -500) return -1;
    if (scaled >= 500) return 1;
    return 0;
}

// The checks on axis and stick come before the array access, keeping the index 2 * stick + axis
// within 0..3; stick 1, axis 1 reads axes[3].
int padStickDirection(const PadState& pad, int stick, int axis) {
    if (axis != 0 && axis != 1) return 0;
    if (stick == 0 || stick == 1) return directionOf(scaledAxis(pad.axes[static_cast<std::size_t>(2 * stick + axis)]));
    if (stick != 2) return 0;
    if (pad.xboxFamily) {
        // Their d-pad is the hat: buttons 5-8 are up, down, left, right.
        int minus = padButton(pad, axis == 0 ? 7 : 5) ? 1 : 0;
        int plus = padButton(pad, axis == 0 ? 8 : 6) ? 1 : 0;
        // Opposite buttons held together cancel to 0.
        return plus - minus;
    }
    return directionOf(hatAxis(pad.hatAngle, axis));
}

bool padButton(const PadState& pad, int button) {
    if (button < 1 || button > static_cast<int>(pad.buttons.size())) return false;
    return pad.buttons[static_cast<std::size_t>(button - 1)];
}

// Takes no new input. The pointer goes into states_, so it must not be kept across a scan, which
// rebuilds that vector.
const PadState* GamepadSource::refreshed(int index) const {
    if (index < 0 || index >= static_cast<int>(states_.size())) return nullptr;
    return &states_[static_cast<std::size_t>(index)];
}

int GamepadSource::stickDirection(int index, int stick, int axis) const {
    const PadState* pad = refreshed(index);
    return pad ? padStickDirection(*pad, stick, axis) : 0;
}

bool GamepadSource::button(int index, int button) const {
    const PadState* pad = refreshed(index);
    return pad && padButton(*pad, button);
}

// ---- scripted ---------------------------------------------------------------------------------

int ScriptedGamepads::plug(bool xboxFamily, int buttonCount) {
    // An Xbox-family device ignores buttonCount, and a negative count gives no buttons. The id
    // returned is the position in devices_, which stays valid because unplugging only clears a
    // flag.
    Device d;
    d.state.xboxFamily = xboxFamily;
    d.state.buttons.assign(static_cast<std::size_t>(xboxFamily ? kXboxButtonCount : std::max(buttonCount, 0)), false);
    devices_.push_back(d);
    return static_cast<int>(devices_.size()) - 1;
}

ScriptedGamepads::Device* ScriptedGamepads::device(int id) {
    if (id < 0 || id >= static_cast<int>(devices_.size())) return nullptr;
    return &devices_[static_cast<std::size_t>(id)];
}

void ScriptedGamepads::unplug(int id) {
    if (Device* d = device(id)) d->plugged = false;
}

void ScriptedGamepads::setAxis(int id, int axis, int raw) {
    Device* d = device(id);
    // Clamping keeps scripted values in the range PadState promises.
    if (d && axis >= 0 && axis < 4) d->state.axes[static_cast<std::size_t>(axis)] = std::clamp(raw, -32768, 32767);
}

void ScriptedGamepads::setHat(int id, int hatAngle) {
    if (Device* d = device(id)) d->state.hatAngle = hatAngle;
}

void ScriptedGamepads::setButton(int id, int button, bool down) {
    Device* d = device(id);
    if (d && button >= 1 && button <= static_cast<int>(d->state.buttons.size())) {
        d->state.buttons[static_cast<std::size_t>(button - 1)] = down;
    }
}

// Indices are packed over the devices still plugged in: with devices 0, 1, 2 and 1 unplugged,
// scanned_ is {0, 2}, so controller 1 is device 2.
int ScriptedGamepads::scan() {
    scanned_.clear();
    for (int id = 0; id < static_cast<int>(devices_.size()); ++id) {
        if (devices_[static_cast<std::size_t>(id)].plugged) scanned_.push_back(id);
    }
    states_.assign(scanned_.size(), PadState{});
    return static_cast<int>(scanned_.size());
}

bool ScriptedGamepads::refresh(int index) {
    if (index < 0 || index >= static_cast<int>(scanned_.size())) return false;
    const Device& d = devices_[static_cast<std::size_t>(scanned_[static_cast<std::size_t>(index)])];
    PadState& state = states_[static_cast<std::size_t>(index)];
    // The index keeps its place until the next scan, so the other controllers don't shift; its
    // state is blanked so that held buttons don't stay down.
    if (!d.plugged) {
        state = PadState{};
        return false;
    }
    state = d.state;
    return true;
}

// ---- SDL --------------------------------------------------------------------------------------

namespace {

// SDL's names for the buttons, in the game's numbering (index 0 is button 1).
constexpr SDL_GameControllerButton kXboxButtons[kXboxButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};

// The order must match PadState::axes, as padStickDirection finds an axis by position.
constexpr SDL_GameControllerAxis kXboxAxes[4] = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};

// A centred hat, or any combination not listed, reads as -1.
int hatAngleOf(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return -1;
    }
}

class SdlGamepads : public GamepadSource {
public:
    ~SdlGamepads() override { close(); }

    int scan() override {
        if (!started_) {
            // On failure started_ stays false, so the next scan tries again.
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
            started_ = true;
        }
        // Every handle is closed and reopened, so indices from an earlier scan may now mean other
        // controllers.
        closeDevices();
        SDL_JoystickUpdate();  // lets SDL notice controllers plugged in since the last look
        int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            Device d;
            if (SDL_IsGameController(i)) d.controller = SDL_GameControllerOpen(i);
            else d.joystick = SDL_JoystickOpen(i);
            // A device that fails to open is dropped, so a controller index is a position in
            // devices_ and can differ from SDL's device index.
            if (d.controller || d.joystick) devices_.push_back(d);
        }
        states_.assign(devices_.size(), PadState{});
        return static_cast<int>(devices_.size());
    }

    bool refresh(int index) override {
        if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
        // This also updates plain joysticks, which the second half of this method reads.
        SDL_GameControllerUpdate();
        const Device& d = devices_[static_cast<std::size_t>(index)];
        PadState& state = states_[static_cast<std::size_t>(index)];
        // Blanked before the attached checks, so an unplugged controller reads as centred with
        // nothing pressed.
        state = PadState{};
        if (d.controller) {
            if (!SDL_GameControllerGetAttached(d.controller)) return false;
            state.xboxFamily = true;
            for (std::size_t a = 0; a < 4; ++a) state.axes[a] = SDL_GameControllerGetAxis(d.controller, kXboxAxes[a]);
            state.buttons.resize(kXboxButtonCount);
            for (std::size_t b = 0; b < kXboxButtonCount; ++b) {
                state.buttons[b] = SDL_GameControllerGetButton(d.controller, kXboxButtons[b]) != 0;
            }
            return true;
        }
        if (!SDL_JoystickGetAttached(d.joystick)) return false;
        int axes = std::min(SDL_JoystickNumAxes(d.joystick), 4);
        for (int a = 0; a < axes; ++a) state.axes[static_cast<std::size_t>(a)] = SDL_JoystickGetAxis(d.joystick, a);
        if (SDL_JoystickNumHats(d.joystick) > 0) state.hatAngle = hatAngleOf(SDL_JoystickGetHat(d.joystick, 0));
        // SDL reports an error as a negative count, which would become a huge size in the resize
        // below.
        int buttons = std::max(SDL_JoystickNumButtons(d.joystick), 0);
        state.buttons.resize(static_cast<std::size_t>(buttons));
        for (int b = 0; b < buttons; ++b) {
            state.buttons[static_cast<std::size_t>(b)] = SDL_JoystickGetButton(d.joystick, b) != 0;
        }
        return true;
    }

    // Handles are closed before the subsystem they belong to is shut down. Clearing started_ lets
    // a later scan start it again and keeps a second close, such as the destructor's, from
    // quitting twice.
    void close() override {
        closeDevices();
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started_ = false;
    }

private:
    // Each stored entry has exactly one handle set. Copies don't own it; closeDevices releases it
    // once.
    struct Device {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
    };

    void closeDevices() {
        for (const Device& d : devices_) {
            if (d.controller) SDL_GameControllerClose(d.controller);
            if (d.joystick) SDL_JoystickClose(d.joystick);
        }
        devices_.clear();
        states_.clear();
    }

    bool started_ = false;
    std::vector<Device> devices_;
};

}  // namespace

// SDL's controller subsystem is not started until the first scan.
std::unique_ptr<GamepadSource> makeSdlGamepads() { return std::make_unique<SdlGamepads>(); }

}  // namespace qv
