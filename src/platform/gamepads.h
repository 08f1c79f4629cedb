// Game controllers: where their state comes from (SDL, or a test's script) and how that state is
// read as the game numbers it.
//
// Numbering. Controllers count from 0 in the order the last scan found them. Sticks: 0 main,
// 1 second, 2 hat; axis 0 horizontal, 1 vertical; a direction is -1 (left/up), 0 or +1 once the
// control is past half way. Buttons count from 1. Controllers with a known layout (the Xbox
// family, and whatever SDL maps onto it) use 1 A, 2 B, 3 X, 4 Y, 5-8 d-pad up, down, left, right,
// 9 Start, 10 Back, 11/12 left/right stick press, 13/14 left/right shoulder; their d-pad is those
// buttons, and it is also what their hat (stick 2) reads. Any other controller's button n is its
// n-th button. Numbers outside these read 0 or not pressed.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace qv {

constexpr int kXboxButtonCount = 14;

// One controller as its last refresh saw it.
struct PadState {
    bool xboxFamily = false;
    // Left x, left y, right x, right y, raw -32768..32767; right and down are positive.
    std::array<int, 4> axes{};
    // Hundredths of a degree clockwise from straight up (9000 is right); -1 when centred.
    int hatAngle = -1;
    std::vector<bool> buttons;  // buttons[n - 1] is button n
};

// A raw axis on the -1000..1000 scale: divided by 32.767 and truncated, so +-16,384 is the first
// value at half deflection.
int scaledAxis(int raw);
// The hat angle turned into one axis on the same scale, linearly: straight right is +1000
// horizontally, straight up -1000 vertically, a diagonal 500 on both.
int hatAxis(int hatAngle, int axis);
// -1 at -500 and below, +1 at +500 and above, else 0.
int directionOf(int scaled);

int padStickDirection(const PadState& pad, int stick, int axis);
bool padButton(const PadState& pad, int button);

class GamepadSource {
public:
    virtual ~GamepadSource() = default;
    // Finds the controllers plugged in now; their number.
    virtual int scan() = 0;
    // Takes controller index's present state; false when there is no such controller or it was
    // unplugged since the scan (it stays unreadable until a scan finds it again).
    virtual bool refresh(int index) = 0;
    // Both read the state of the last successful refresh of that controller.
    int stickDirection(int index, int stick, int axis) const;
    bool button(int index, int button) const;
    virtual void close() {}

protected:
    const PadState* refreshed(int index) const;
    std::vector<PadState> states_;  // one per controller of the last scan
};

// SDL game controllers (mapped layouts) and joysticks (everything else).
std::unique_ptr<GamepadSource> makeSdlGamepads();

// Controllers a test plugs in and moves by hand. Devices are numbered in the order they were
// plugged; the game sees a device from the next scan on.
class ScriptedGamepads : public GamepadSource {
public:
    int plug(bool xboxFamily, int buttonCount = kXboxButtonCount);
    void unplug(int device);
    void setAxis(int device, int axis, int raw);   // axis 0..3 as in PadState
    void setHat(int device, int hatAngle);
    void setButton(int device, int button, bool down);

    int scan() override;
    bool refresh(int index) override;

private:
    struct Device {
        bool plugged = true;
        PadState state;
    };
    Device* device(int id);

    std::vector<Device> devices_;
    std::vector<int> scanned_;  // device of each controller index
};

}  // namespace qv
