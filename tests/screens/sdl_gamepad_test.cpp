// The menus' gamepad rules on the real back-end: an SDL virtual controller of the Xbox family,
// read through the game's SDL gamepad source. Its buttons must come out in the game's numbering
// (1 A, 2 B, ... 14 right shoulder) and its stick must count only from half deflection on.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/gamepads.h"

namespace qvtest {
namespace {

class SdlVirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        source_ = qv::makeSdlGamepads();
        ASSERT_EQ(source_->scan(), 1);
        // The source opened the device; a second handle lets the test move its controls.
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        source_.reset();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    // Sets a control and lets the source read it.
    void setButton(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
        ASSERT_TRUE(source_->refresh(0));
    }
    void setAxis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
        ASSERT_TRUE(source_->refresh(0));
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::unique_ptr<qv::GamepadSource> source_;
};

TEST_F(SdlVirtualPad, XboxFamilyButtonsAreNumberedAsTheGameNumbersThem) {
    const SDL_GameControllerButton inOrder[] = {
        SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    };
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        setButton(inOrder[n - 1], true);
        for (int other = 0; other <= 15; ++other) EXPECT_EQ(source_->button(0, other), other == n) << other;
        setButton(inOrder[n - 1], false);
    }
}

TEST_F(SdlVirtualPad, TheStickCountsFromHalfDeflection) {
    struct Case {
        int raw;
        int direction;
    };
    const Case cases[] = {{16383, 0}, {16384, 1}, {32767, 1}, {-16383, 0}, {-16384, -1}, {-32768, -1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        EXPECT_EQ(source_->stickDirection(0, 0, 0), c.direction);
        setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        // Up is negative on the controller's vertical axis and reads -1, as in the menus.
        setAxis(SDL_CONTROLLER_AXIS_LEFTY, c.raw);
        EXPECT_EQ(source_->stickDirection(0, 0, 1), c.direction);
        setAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    }
}

}  // namespace
}  // namespace qvtest
