// The headless back-end as the game's tests drive it: the virtual clock and flip, sound moving on
// with the frames, windows and their events, screens, message boxes and scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/headless_platform.h"
#include "sound_fixture.h"
#include "sprite_fixtures.h"

namespace {

using qv::WindowEvent;

// Takes events until None, which marks the empty queue and so never lands in the result. Events
// left behind by one step would turn up in the next step's comparison.
std::vector<WindowEvent> drain(qv::HeadlessPlatform& platform) {
    std::vector<WindowEvent> events;
    for (WindowEvent e = platform.nextWindowEvent(); e != WindowEvent::None; e = platform.nextWindowEvent()) {
        events.push_back(e);
    }
    return events;
}

TEST(HeadlessClock, FlipMovesTheClockByOneFrameAndNeverWaits) {
    qv::HeadlessPlatform platform;
    const std::uint64_t start = platform.ticksMs();
    for (int i = 0; i < 60; ++i) platform.flip();
    EXPECT_EQ(platform.flipCount(), 60u);
    // Sixty flips must make exactly one second. Whole steps of 16 ms would give 960 and steps of
    // 17 ms would give 1020, so the fraction has to be carried from flip to flip.
    EXPECT_EQ(platform.ticksMs() - start, 1000u);  // no drift from 16.67 ms steps
    platform.waitMs(100);
    EXPECT_EQ(platform.ticksMs() - start, 1100u);
    // Three flips at 30 a second add 100 ms, taking the total from 1100 to 1200. The sixty earlier
    // flips keep the time they took at the old rate.
    platform.setFrameRate(30);
    for (int i = 0; i < 3; ++i) platform.flip();
    EXPECT_EQ(platform.ticksMs() - start, 1200u);
    platform.setFrameRate(0);  // ignored
    EXPECT_EQ(platform.frameRate(), 30);
}

TEST(HeadlessClock, SoundsPlayOutAsFramesGoBy) {
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.initSound());
    // A quarter of a second is 15 frames at 60 a second, so the voice is still playing after ten
    // flips and has ended after twenty.
    const auto ogg = qvtest::sineOgg(440, 0.5, 0.25);
    ASSERT_TRUE(platform.loadSound(3, ogg.data(), ogg.size()));
    const int voice = platform.playSound(3, false, 100);
    ASSERT_GT(voice, 0);
    for (int i = 0; i < 10; ++i) platform.flip();  // 1/6 s
    EXPECT_EQ(platform.soundStatus(3, voice), qv::SoundStatus::Playing);
    for (int i = 0; i < 10; ++i) platform.flip();  // 1/3 s: past its end
    EXPECT_EQ(platform.soundStatus(3, voice), qv::SoundStatus::Stopped);
}

TEST(HeadlessClock, TheTappedSoundIsWhatEachFlipMixed) {
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.initSound());
    const auto ogg = qvtest::sineOgg(440, 0.2, 0.25);
    ASSERT_TRUE(platform.loadSound(3, ogg.data(), ogg.size()));
    std::vector<std::int16_t> tapped;
    platform.flip();  // before the tap: not kept
    // The platform gets the vector's address and adds to it at each flip, so the vector must stay
    // alive until the tap is taken off with nullptr.
    platform.tapAudio(&tapped);
    ASSERT_GT(platform.playSound(3, false, 100), 0);
    for (int i = 0; i < 30; ++i) platform.flip();  // half a second: the sound, then silence
    platform.tapAudio(nullptr);
    platform.flip();
    // One flip at 60 a second mixes 44100 / 60 = 735 frames, and thirty of them in two channels
    // make 44100 values. The exact count also shows that the flips before and after the tap left
    // nothing.
    ASSERT_EQ(tapped.size(), 30u * 735u * 2u);  // 44,100 a second, two channels
    // The bounds count single samples with both channels interleaved, so callers multiply frames
    // by two.
    auto peak = [&](std::size_t from, std::size_t to) {
        int most = 0;
        for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(static_cast<int>(tapped[i])));
        return most;
    };
    EXPECT_GT(peak(0, 10u * 735u * 2u), 2000);               // the sine, in the first sixth
    // The sound ends after 15 flips. Looking only from flip 20 on leaves five flips for the
    // mixer's late output to run out before exact silence is demanded.
    EXPECT_EQ(peak(20u * 735u * 2u, tapped.size()), 0);       // and nothing once it has ended
}

TEST(HeadlessWindow, RecordsTheWindowAndScreenTheGameAskedFor) {
    qv::HeadlessPlatform platform;
    platform.setDesktopSize(1366, 768);
    platform.setDesktopScale(1.25, 1.25);
    EXPECT_EQ(platform.desktopSize(0), (qv::Size{1366, 768}));
    // Only desktop 0 has the size set above; another index gives an empty Size.
    EXPECT_EQ(platform.desktopSize(1), (qv::Size{}));
    EXPECT_EQ(platform.desktopScaleY(), 1.25);

    EXPECT_FALSE(platform.openScreen(false, 1024, 576, "t"));  // a windowed screen needs its window
    ASSERT_TRUE(platform.createWindow(qv::WindowStyle::Framed, 819, 461, "QUARNVALE"));
    EXPECT_EQ(platform.window().clientWidth, 819);
    EXPECT_EQ(platform.window().title, "QUARNVALE");
    EXPECT_FALSE(platform.window().shown);
    EXPECT_FALSE(platform.screenActive());
    ASSERT_TRUE(platform.openScreen(false, 1024, 576, ""));
    EXPECT_EQ(platform.screenWidth(), 1024);
    EXPECT_EQ(platform.screenHeight(), 576);
    EXPECT_FALSE(platform.screenFullscreen());

    platform.showWindow();
    platform.activateWindow();
    EXPECT_TRUE(platform.window().shown);
    EXPECT_TRUE(platform.screenActive());
    // Activated stands alone, so neither creating nor showing the window, nor opening the screen,
    // queued an event.
    EXPECT_EQ(drain(platform), (std::vector<WindowEvent>{WindowEvent::Activated}));

    // Closing the window closes its screen and takes the focus away, as the re-open sequence sees it.
    platform.closeWindow();
    EXPECT_FALSE(platform.screenOpen());
    EXPECT_FALSE(platform.window().open);
    EXPECT_EQ(drain(platform), (std::vector<WindowEvent>{WindowEvent::Deactivated}));
    platform.closeWindow();  // closing what is not open does nothing
    platform.closeScreen();

    // A full screen needs no window: the earlier one is closed by now. It also has the focus at
    // once, without a call to activateWindow, and hides the cursor.
    ASSERT_TRUE(platform.openScreen(true, 1366, 768, "full"));
    EXPECT_TRUE(platform.screenFullscreen());
    EXPECT_EQ(platform.screenTitle(), "full");
    EXPECT_FALSE(platform.cursorShown());
    EXPECT_TRUE(platform.screenActive());
}

TEST(HeadlessWindow, EventsComeOutInOrderAndMoveTheFocus) {
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.createWindow(qv::WindowStyle::Popup, 1920, 1080, "t"));
    platform.activateWindow();
    // Throws away the Activated event, so that the list compared below starts with the events
    // queued by hand.
    drain(platform);

    platform.queueWindowEvent(WindowEvent::RepaintRequested);
    platform.queueWindowEvent(WindowEvent::Deactivated);
    // The focus moves when the event is queued, not when it is taken out: nothing has been read
    // from the queue yet.
    EXPECT_FALSE(platform.screenActive());
    platform.minimiseWindow();  // what the game does on deactivation in a borderless window
    EXPECT_TRUE(platform.window().minimised);
    platform.queueWindowEvent(WindowEvent::CloseRequested);
    // Minimised was not queued by hand. It comes from minimiseWindow and sits between its
    // neighbours because both sources share one queue.
    EXPECT_EQ(drain(platform), (std::vector<WindowEvent>{WindowEvent::RepaintRequested, WindowEvent::Deactivated,
                                                         WindowEvent::Minimised, WindowEvent::CloseRequested}));
    EXPECT_EQ(platform.nextWindowEvent(), WindowEvent::None);

    // Restored gives the focus back as well as ending the minimised state, again before the event
    // is read.
    platform.queueWindowEvent(WindowEvent::Restored);
    EXPECT_TRUE(platform.screenActive());
    EXPECT_FALSE(platform.window().minimised);
    platform.setScreenActive(false);
    EXPECT_FALSE(platform.screenActive());
    // Activating a minimised window restores it first.
    platform.minimiseWindow();
    // The Restored event queued by hand is still waiting here. Left in, it could pass for the one
    // that activateWindow has to add itself.
    drain(platform);
    platform.activateWindow();
    EXPECT_EQ(drain(platform), (std::vector<WindowEvent>{WindowEvent::Restored, WindowEvent::Activated}));
}

TEST(HeadlessWindow, InjectedFailuresHitOnlyTheNextCall) {
    qv::HeadlessPlatform platform;
    // Each failNext call is used up by one failure, so the same call made again with the same
    // arguments succeeds.
    platform.failNextCreateWindow();
    EXPECT_FALSE(platform.createWindow(qv::WindowStyle::Framed, 100, 100, "t"));
    EXPECT_TRUE(platform.createWindow(qv::WindowStyle::Framed, 100, 100, "t"));
    platform.failNextOpenScreen();
    EXPECT_FALSE(platform.openScreen(false, 100, 100, "t"));
    EXPECT_FALSE(platform.screenOpen());
    EXPECT_TRUE(platform.openScreen(false, 100, 100, "t"));
    // Two creations were tried and one failed: the counter holds only windows that came into
    // being.
    EXPECT_EQ(platform.window().created, 1);
    platform.failNextInitSprites();
    EXPECT_FALSE(platform.initSprites());
    EXPECT_TRUE(platform.initSprites());
}

TEST(HeadlessWindow, MessageBoxesAreRecordedNotShown) {
    qv::HeadlessPlatform platform;
    platform.messageBox("QUARNVALE::Error", "The screen could not be opened.");
    // This stops the test when the list is empty, since the lines below index its first entry.
    ASSERT_EQ(platform.messageBoxes().size(), 1u);
    EXPECT_EQ(platform.messageBoxes()[0].title, "QUARNVALE::Error");
    EXPECT_EQ(platform.messageBoxes()[0].message, "The screen could not be opened.");
}

TEST(HeadlessInput, ScriptedKeysAndTextReachTheGamesReading) {
    qv::HeadlessPlatform platform;
    ASSERT_TRUE(platform.initKeyboard());
    platform.pressKey(qv::key::Enter);
    // Presses, releases and text wait for readKeyboard, so each group of checks needs its own
    // reading first.
    platform.readKeyboard();
    EXPECT_TRUE(platform.keyDown(qv::key::Enter));
    platform.releaseKey(qv::key::Enter);
    platform.typeText("é");
    platform.readKeyboard();
    EXPECT_FALSE(platform.keyDown(qv::key::Enter));
    EXPECT_TRUE(platform.keyReleased(qv::key::Enter));
    // The character is two bytes in UTF-8 and comes back whole, as a string.
    EXPECT_EQ(platform.typedCharacter(), "é");
}

TEST(HeadlessScreen, DrawingPersistsAcrossFlipsAndNeedsAnOpenScreen) {
    qv::HeadlessPlatform platform;
    const auto png = qvtest::plainPng(2, 2, qv::rgba(0, 99, 0));
    // Loading a sprite does not need a screen; only drawing does.
    ASSERT_TRUE(platform.loadSprite(1, png.data(), png.size(), false, false));
    platform.drawSprite(1, 0, 0);  // no screen: nothing happens
    EXPECT_EQ(platform.screenWidth(), 0);
    EXPECT_EQ(platform.screenPixel(0, 0), 0u);

    ASSERT_TRUE(platform.openScreen(true, 4, 4, "t"));
    EXPECT_EQ(platform.screenPixel(3, 3), qv::rgba(0, 0, 0));
    // The 2x2 sprite at (1, 1) covers columns and rows 1 to 2, so the pixel checked after the flip
    // is its far corner. On a 4x4 screen the last column is 3, which puts (4, 0) just outside.
    platform.drawSprite(1, 1, 1);
    platform.flip();
    EXPECT_EQ(platform.screenPixel(2, 2), qv::rgba(0, 99, 0));
    EXPECT_EQ(platform.screenPixel(4, 0), 0u);  // outside the screen

    // The sprites outlive the screen.
    platform.closeScreen();
    EXPECT_TRUE(platform.spriteExists(1));
    // The screen is closed, and the folder does not exist either, so the test cannot leave a file
    // behind.
    EXPECT_FALSE(platform.saveScreenshot("/nonexistent/never.bmp"));
}

}  // namespace
