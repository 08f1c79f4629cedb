/*
 * Checks how raw controller readings become directions and button states, first on hand-filled
 * PadState values, then through ScriptedGamepads and last through HeadlessPlatform. A scripted
 * controller is changed under the handle that plug returned, but read under the number that scan
 * gave it, counting from 0. A change becomes visible only once refresh has succeeded for that
 * number, so the working order is plug, scan, set, refresh, read.
 */
#include "platform/gamepads.h"

#include <gtest/gtest.h>

#include "platform/headless_platform.h"

namespace {

using qv::ScriptedGamepads;

TEST(Gamepads, StickDirectionsTurnAtHalfDeflection) {
    struct Case {
        int raw;
        int direction;
    };
    // The cases sit on both sides of the turning point: 16383 is still centred while 16384, half
    // of 32768, already counts, and the negative side splits the same way.
    for (Case c : {Case{0, 0}, Case{16383, 0}, Case{16384, 1}, Case{32767, 1}, Case{-16383, 0},
                   Case{-16384, -1}, Case{-32768, -1}}) {
        qv::PadState pad;
        pad.xboxFamily = true;
        // All axes hold the same value, so the checks below prove the threshold and the sign, not
        // which raw axis feeds which stick.
        pad.axes = {c.raw, c.raw, c.raw, c.raw};
        EXPECT_EQ(qv::padStickDirection(pad, 0, 0), c.direction) << c.raw;
        EXPECT_EQ(qv::padStickDirection(pad, 0, 1), c.direction) << c.raw;  // down is positive
        EXPECT_EQ(qv::padStickDirection(pad, 1, 0), c.direction) << c.raw;
        EXPECT_EQ(qv::padStickDirection(pad, 1, 1), c.direction) << c.raw;
    }
}

TEST(Gamepads, HatAnglesTurnIntoBothAxes) {
    struct Case {
        int angle;
        int x;
        int y;
    };
    // Angles are hundredths of a degree clockwise from up, and -1 is a centred hat. The uneven
    // angles 2000 and 7000 (20 and 70 degrees) lie close to one axis, so the other one reads 0.
    for (Case c : {Case{-1, 0, 0}, Case{0, 0, -1}, Case{4500, 1, -1}, Case{9000, 1, 0}, Case{13500, 1, 1},
                   Case{18000, 0, 1}, Case{22500, -1, 1}, Case{27000, -1, 0}, Case{31500, -1, -1},
                   Case{2000, 0, -1}, Case{7000, 1, 0}}) {
        qv::PadState pad;
        pad.hatAngle = c.angle;
        EXPECT_EQ(qv::padStickDirection(pad, 2, 0), c.x) << c.angle;
        EXPECT_EQ(qv::padStickDirection(pad, 2, 1), c.y) << c.angle;
    }
    EXPECT_EQ(qv::hatAxis(4500, 0), 500);
    EXPECT_EQ(qv::hatAxis(4500, 1), -500);
}

TEST(Gamepads, BadSticksAndAxesReadCentred) {
    qv::PadState pad;
    pad.axes = {32767, 32767, 32767, 32767};
    pad.hatAngle = 9000;
    // Every axis is fully deflected and the hat points right, so a bad number that fell through to
    // a real stick axis would show up as 1.
    for (auto [stick, axis] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{2, -1}}) {
        EXPECT_EQ(qv::padStickDirection(pad, stick, axis), 0) << stick << "/" << axis;
    }
}

TEST(Gamepads, XboxButtonsAreNumberedFromOneAndTheirDpadIsTheHat) {
    ScriptedGamepads pads;
    int dev = pads.plug(true);
    ASSERT_EQ(pads.scan(), 1);
    pads.setButton(dev, 1, true);   // A
    pads.setButton(dev, 8, true);   // d-pad right
    pads.setButton(dev, 5, true);   // d-pad up
    ASSERT_TRUE(pads.refresh(0));
    EXPECT_TRUE(pads.button(0, 1));
    EXPECT_FALSE(pads.button(0, 2));
    // Numbering starts at 1, so 0 must not be taken for the first button, which is held down here.
    for (int b : {0, 15, -3}) EXPECT_FALSE(pads.button(0, b)) << b;
    EXPECT_EQ(pads.stickDirection(0, 2, 0), 1);
    EXPECT_EQ(pads.stickDirection(0, 2, 1), -1);
    EXPECT_EQ(pads.stickDirection(0, 0, 0), 0);
}

TEST(Gamepads, OtherControllersUseTheirOwnButtonCount) {
    ScriptedGamepads pads;
    int dev = pads.plug(false, 20);
    pads.scan();
    pads.setButton(dev, 20, true);
    pads.setButton(dev, 21, true);  // beyond the device: ignored
    ASSERT_TRUE(pads.refresh(0));
    EXPECT_TRUE(pads.button(0, 20));
    EXPECT_FALSE(pads.button(0, 21));
}

TEST(Gamepads, ReadingsChangeOnlyAtARefresh) {
    ScriptedGamepads pads;
    int dev = pads.plug(true);
    pads.scan();
    pads.setAxis(dev, 0, -20000);
    // -20000 is well past the turning point, so the 0 here comes only from the missing refresh.
    EXPECT_EQ(pads.stickDirection(0, 0, 0), 0);
    ASSERT_TRUE(pads.refresh(0));
    EXPECT_EQ(pads.stickDirection(0, 0, 0), -1);
}

TEST(Gamepads, UnpluggedControllersFailToRefreshUntilTheNextScan) {
    ScriptedGamepads pads;
    int first = pads.plug(true);
    int second = pads.plug(false, 4);
    EXPECT_EQ(pads.scan(), 2);
    pads.setButton(second, 3, true);
    ASSERT_TRUE(pads.refresh(1));
    EXPECT_TRUE(pads.button(1, 3));

    // Unplugging does not renumber anything: 0 now fails and reads as released, while 1 still
    // reaches the second controller.
    pads.unplug(first);
    EXPECT_FALSE(pads.refresh(0));
    EXPECT_FALSE(pads.button(0, 1));
    EXPECT_TRUE(pads.refresh(1));
    EXPECT_FALSE(pads.refresh(2));
    EXPECT_FALSE(pads.refresh(-1));

    // After a rescan the remaining controller is number 0.
    EXPECT_EQ(pads.scan(), 1);
    ASSERT_TRUE(pads.refresh(0));
    // Button 3 was set before the rescan, so held buttons stay with the device and not with its
    // number.
    EXPECT_TRUE(pads.button(0, 3));
}

TEST(Gamepads, NoControllersMeansNothingReads) {
    ScriptedGamepads pads;
    EXPECT_EQ(pads.scan(), 0);
    EXPECT_FALSE(pads.refresh(0));
    EXPECT_EQ(pads.stickDirection(0, 0, 0), 0);
    EXPECT_FALSE(pads.button(0, 1));
}

}  // namespace

// ---- through the platform -----------------------------------------------------------------------

namespace {

TEST(PlatformGamepads, ScriptedControllersAreScannedAndRead) {
    qv::HeadlessPlatform p;
    EXPECT_EQ(p.scanGamepads(), 0);
    EXPECT_FALSE(p.refreshGamepad(0));
    int pad = p.gamepads().plug(true);
    EXPECT_EQ(p.scanGamepads(), 1);
    // Raw axis 1 is the vertical of stick 0, where up is negative.
    p.gamepads().setAxis(pad, 1, -30000);
    p.gamepads().setButton(pad, 2, true);
    ASSERT_TRUE(p.refreshGamepad(0));
    EXPECT_EQ(p.stickDirection(0, 0, 1), -1);
    EXPECT_EQ(p.stickDirection(0, 0, 0), 0);
    EXPECT_TRUE(p.gamepadButton(0, 2));
    EXPECT_FALSE(p.gamepadButton(0, 1));
    p.gamepads().unplug(pad);
    EXPECT_FALSE(p.refreshGamepad(0));
}

}  // namespace
