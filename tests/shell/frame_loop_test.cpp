// The frame loop driven frame by frame on the headless back-end: the splash timer, the logo's
// slide, Esc on the first three states, window events, inactive frames, the close request.
#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "audio/sounds.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "screens/screen_sprites.h"
#include "shell/startup.h"

namespace qvtest {
namespace {

using qv::SoundStatus;
using qv::WindowEvent;
namespace state = qv::state;

SoundStatus menuMusic(GameRun& run) {
    return run.platform().soundStatus(qv::sound::MenuMusic, run.game().audio.musicVoice);
}

TEST(FrameLoop, SplashLasts101FramesThenTheMenuMusicStarts) {
    GameRun run;
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.game().gameState, state::Splash);
    run.frames(100);
    EXPECT_EQ(run.game().gameState, state::Splash);
    EXPECT_EQ(run.game().splashFrames, 100);
    EXPECT_EQ(run.game().audio.musicVoice, 0);
    run.frame();
    EXPECT_EQ(run.game().gameState, state::MenuIntro);
    EXPECT_EQ(run.game().splashFrames, 0);
    EXPECT_EQ(menuMusic(run), SoundStatus::Playing);
    // The MenuIntro update already ran in the frame that ended the splash.
    EXPECT_EQ(run.game().layout.logoY, -4 * 64 + 2);
}

// The first frame shows the splash before any font or button template is made; they are made on
// the splash's second frame, or before the first menu frame when Esc ends the splash at once (each
// screen's own sprites with its first frame). Either way the menu then looks exactly as in a game
// whose screens were all made before its first frame.
TEST(FrameLoop, TheScreensAreMadeOnceTheSplashIsUp) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "Esc on the first frame" : "the splash left to run");
        GameRun run;
        ASSERT_TRUE(qv::runStartUp(run.game(), run.platform()));
        const auto made = [&] { return run.platform().spriteExists(qv::spr::NormalTemplate) && run.platform().fontLoaded(0); };
        EXPECT_FALSE(made());
        if (skip) run.tap(qv::key::Escape);
        else run.frame();
        EXPECT_FALSE(made());
        run.frame();
        EXPECT_TRUE(made());

        GameRun atOnce;
        ASSERT_TRUE(atOnce.start());
        ASSERT_TRUE(made());
        if (skip) atOnce.tap(qv::key::Escape);
        else atOnce.frame();
        atOnce.frame();
        const int more = 260;  // past the splash and the logo's slide: well into the main menu
        run.frames(more);
        atOnce.frames(more);
        ASSERT_EQ(run.game().gameState, state::MainMenu);
        ASSERT_EQ(atOnce.game().gameState, state::MainMenu);
        EXPECT_TRUE(run.platform().screenSurface() == atOnce.platform().screenSurface());
    }
}

TEST(FrameLoop, SplashDrawsTheSplashPictureAtTheTopLeft) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.frame();
    // Whatever the picture holds, the screen now shows sprite 3's pixels from (0, 0).
    const qv::Sprite* splash = run.platform().sprite(qv::sprite::Splash);
    ASSERT_NE(splash, nullptr);
    const qv::Size size = run.platform().spriteDrawSize(qv::sprite::Splash);
    EXPECT_EQ(size.w, 1920);
    EXPECT_EQ(size.h, 1080);
    bool anyLit = false;
    for (int y = 0; y < 1080; y += 97)
        for (int x = 0; x < 1920; x += 101) anyLit = anyLit || (run.platform().screenPixel(x, y) & 0x00FFFFFFu) != 0;
    EXPECT_TRUE(anyLit) << "the splash drew nothing";
}

TEST(FrameLoop, LogoSlidesToHalfATileThenMainMenu) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.frames(101);
    ASSERT_EQ(run.game().gameState, state::MenuIntro);
    // From -256 by 2 a frame to at least 32: 144 frames in all, the first in the splash's last.
    run.frames(142);
    EXPECT_EQ(run.game().gameState, state::MenuIntro);
    run.frame();
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    EXPECT_EQ(run.game().layout.logoY, 32);
    run.frames(10);
    EXPECT_EQ(run.game().layout.logoY, 32) << "the logo stays once the menu is up";
}

TEST(FrameLoop, EscSkipsTheSplashSilentlyAndTheSlide) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.frames(5);
    run.tap(qv::key::Escape);  // read in this frame's input pass
    EXPECT_EQ(run.game().gameState, state::MenuIntro);
    run.frames(3);
    EXPECT_EQ(run.game().audio.musicVoice, 0) << "no music after skipping the splash";
    const auto logo = run.game().layout.logoY;
    run.tap(qv::key::Escape);
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    EXPECT_EQ(run.game().layout.logoY, logo + 2) << "the slide stops where it was";
    // M twice in the main menu: off (it is on, nothing plays), then on again: music starts.
    run.tap(qv::key::M);
    EXPECT_EQ(run.game().settings.musicOn, 0);
    run.tap(qv::key::M);
    EXPECT_EQ(run.game().settings.musicOn, 1);
    EXPECT_EQ(menuMusic(run), SoundStatus::Playing);
}

TEST(FrameLoop, EscOnTheMainMenuEndsTheGameAndShutdownWritesTheFiles) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.tap(qv::key::Escape);
    run.tap(qv::key::Escape);
    ASSERT_EQ(run.game().gameState, state::MainMenu);
    EXPECT_FALSE(run.tap(qv::key::Escape));
    EXPECT_EQ(run.game().quitRequested, 1);
    qv::shutDown(run.game(), run.platform());
    EXPECT_EQ(qv::endProgram(run.game(), run.platform()), 0);
    const std::vector<std::string> three = {"Quarnvale.prefs", "Quarnvale.scores", "Quarnvale.topten"};
    EXPECT_EQ(GameRun::filesIn(run.userDir()), three);
}

TEST(FrameLoop, InactiveFramesDrawNothingAndDoNotCount) {
    GameRun run;
    ASSERT_TRUE(run.startInScreenMode(0));  // full screen: no window events, focus only
    run.frames(10);
    run.platform().setScreenActive(false);
    const auto clock = run.platform().ticksMs();
    const auto flips = run.platform().flipCount();
    run.frames(50);
    EXPECT_EQ(run.game().splashFrames, 10);
    EXPECT_EQ(run.platform().flipCount(), flips + 100) << "two flips per inactive frame";
    EXPECT_GE(run.platform().ticksMs() - clock, 50u * 100u) << "each waits 100 ms";
    run.platform().setScreenActive(true);
    run.frames(91);
    EXPECT_EQ(run.game().gameState, state::MenuIntro);
}

TEST(FrameLoop, InactiveMenuPausesTheMenuMusicBeforeAnyLevel) {
    GameRun run;
    ASSERT_TRUE(run.startInScreenMode(0));
    run.frames(101);
    ASSERT_EQ(menuMusic(run), SoundStatus::Playing);
    run.platform().setScreenActive(false);
    run.frame();
    // levelMusic is still 0, so the rule that pauses the level music pauses the menu music.
    EXPECT_EQ(menuMusic(run), SoundStatus::Paused);
    run.platform().setScreenActive(true);
    run.frames(5);
    EXPECT_EQ(menuMusic(run), SoundStatus::Paused) << "nothing on this path resumes it";
}

TEST(FrameLoop, BorderlessDeactivationMinimisesAndPausesRestoreResumes) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.frames(101);
    ASSERT_EQ(menuMusic(run), SoundStatus::Playing);
    run.platform().queueWindowEvent(WindowEvent::Deactivated);
    run.frame();
    EXPECT_TRUE(run.platform().window().minimised);
    EXPECT_EQ(menuMusic(run), SoundStatus::Paused);
    run.platform().queueWindowEvent(WindowEvent::Restored);
    run.platform().queueWindowEvent(WindowEvent::Activated);
    run.frame();
    EXPECT_EQ(menuMusic(run), SoundStatus::Playing);
}

TEST(FrameLoop, WindowedDeactivationLeavesTheMenuMusicPlayingMinimisePausesIt) {
    GameRun run;
    ASSERT_TRUE(run.startInScreenMode(1));
    run.frames(101);
    // After a level has been played the inactive rule pauses that level's music, not the menu's.
    run.game().audio.levelMusic = 2;
    run.platform().queueWindowEvent(WindowEvent::Deactivated);
    run.frames(3);
    EXPECT_FALSE(run.platform().window().minimised);
    EXPECT_EQ(menuMusic(run), SoundStatus::Playing);
    run.platform().queueWindowEvent(WindowEvent::Minimised);
    run.frame();
    EXPECT_EQ(menuMusic(run), SoundStatus::Paused);
}

TEST(FrameLoop, DeactivationDuringPlayPauses) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.game().gameState = state::Playing;
    run.game().selections.pauseSelection = 1;
    run.platform().queueWindowEvent(WindowEvent::Deactivated);
    run.frame();
    EXPECT_EQ(run.game().gameState, state::Paused);
    EXPECT_EQ(run.game().selections.pauseSelection, 0);
}

TEST(FrameLoop, CloseRequestEndsTheGameInAnyState) {
    for (int s : {state::Splash, state::MenuIntro, state::MainMenu, state::Settings, state::Paused}) {
        SCOPED_TRACE(s);
        GameRun run;
        ASSERT_TRUE(run.start());
        run.game().gameState = s;
        run.platform().queueWindowEvent(WindowEvent::CloseRequested);
        EXPECT_FALSE(run.frame());
        EXPECT_EQ(run.game().quitRequested, 1);
    }
}

TEST(FrameLoop, FullScreenIgnoresWindowEventsButNotACloseRequest) {
    GameRun run;
    ASSERT_TRUE(run.startInScreenMode(0));
    run.game().gameState = state::Playing;
    run.platform().queueWindowEvent(WindowEvent::Deactivated);
    run.platform().setScreenActive(true);
    EXPECT_TRUE(run.frame());
    EXPECT_EQ(run.game().gameState, state::Playing) << "no pause from a window event in full screen";
    run.platform().queueWindowEvent(WindowEvent::CloseRequested);
    EXPECT_FALSE(run.frame());
    EXPECT_EQ(run.game().quitRequested, 1);
}

TEST(FrameLoop, ReopenIntoWindowedModeRebuildsTheScreen) {
    GameRun run({"/LOG"});
    ASSERT_TRUE(run.start());
    const auto linesBefore = run.logLines().size();
    run.game().gameState = state::Settings;
    run.game().pending.screenMode = 1;
    run.game().pending.resolution = 0;
    ASSERT_TRUE(qv::reopenScreen(run.game(), run.platform()));
    EXPECT_EQ(run.game().gameState, state::MainMenu);
    EXPECT_EQ(run.game().selections.mainMenuSelection, 1);
    EXPECT_EQ(run.platform().screenWidth(), 1024);
    EXPECT_EQ(run.platform().screenHeight(), 576);
    EXPECT_EQ(run.game().layout.tileSize, 32);
    EXPECT_EQ(run.game().layout.logoY, 16);
    EXPECT_EQ(run.platform().window().style, qv::WindowStyle::Framed);
    EXPECT_TRUE(run.platform().cursorShown());
    const auto lines = run.logLines();
    ASSERT_GT(lines.size(), linesBefore + 4);
    EXPECT_EQ(lines[linesBefore], "Opening screen (Windowed):\t\tOK");
    EXPECT_EQ(lines[linesBefore + 3], "Joystick: \t\t0");
    for (std::size_t i = linesBefore; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("DesktopScale:", 0), std::string::npos);
    EXPECT_EQ(lines.back(), "OffsetY: \t\t32");

    run.frame();  // the window events of the first re-open

    // Closing the old window deactivates it; that event is swallowed instead of minimising the
    // new window.
    run.game().pending.screenMode = 2;
    ASSERT_TRUE(qv::reopenScreen(run.game(), run.platform()));
    EXPECT_FALSE(run.platform().cursorShown());
    EXPECT_EQ(run.game().reopenPending, 1);
    run.frame();
    EXPECT_EQ(run.game().reopenPending, 0);
    EXPECT_FALSE(run.platform().window().minimised);
}

TEST(FrameLoop, ResolutionChangeOutsideWindowedModeReopensNothing) {
    GameRun run;
    ASSERT_TRUE(run.start());
    const int created = run.platform().window().created;
    run.game().pending.resolution = 4;
    ASSERT_TRUE(qv::reopenScreen(run.game(), run.platform()));
    EXPECT_EQ(run.game().reopenPending, 0);
    EXPECT_EQ(run.platform().window().created, created);
}

TEST(FrameLoop, AFailedReopenShowsTheScreenBoxAndEndsWithoutFiles) {
    GameRun run;
    ASSERT_TRUE(run.start());
    run.game().pending.screenMode = 1;
    run.platform().failNextOpenScreen();
    EXPECT_FALSE(qv::reopenScreen(run.game(), run.platform()));
    EXPECT_EQ(run.game().quitRequested, 1);
    EXPECT_EQ(run.platform().messageBoxes().size(), 1u);
    EXPECT_EQ(qv::endProgram(run.game(), run.platform()), 1);
    EXPECT_TRUE(GameRun::filesIn(run.userDir()).empty());
}

}  // namespace
}  // namespace qvtest
