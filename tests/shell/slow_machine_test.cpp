// A machine so slow that every frame takes far longer than its period (an old laptop, the game
// under valgrind): without a key pressed the game goes from the splash to the main menu and stays
// there, with its window switched away from and back now and then; nothing but a close request
// ends it, and only then are the files written.
#include <gtest/gtest.h>

#include "persistence/preferences.h"
#include "platform/files.h"
#include "shell/frame_loop.h"
#include "shell/game_run.h"
#include "shell/startup.h"

namespace qvtest {
namespace {

namespace state = qv::state;

TEST(SlowMachine, NoInputNeverEndsTheGameHoweverLongTheFramesTake) {
    for (int frameMs : {50, 400, 3000}) {
        SCOPED_TRACE(std::to_string(frameMs) + " ms a frame");
        GameRun run({"/LOG"});
        run.platform().setDesktopSize(640, 360);  // small frames keep the test quick
        ASSERT_TRUE(run.start());
        for (int i = 0; i < 700; ++i) {
            // The frame's own work, on the virtual clock, on top of the flip's period.
            run.platform().waitMs(frameMs);
            // Now and then the player looks at another window (which minimises a borderless game)
            // and comes back ten frames later.
            if (i % 300 == 150) run.platform().queueWindowEvent(qv::WindowEvent::Deactivated);
            if (i % 300 == 160) {
                run.platform().queueWindowEvent(qv::WindowEvent::Restored);
                run.platform().queueWindowEvent(qv::WindowEvent::Activated);
            }
            ASSERT_TRUE(run.frame()) << "the game ended by itself after " << i << " frames";
        }
        EXPECT_EQ(run.game().gameState, state::MainMenu);
        EXPECT_FALSE(qv::files::exists(run.userDir() + qv::kPreferencesFile));
        run.platform().queueWindowEvent(qv::WindowEvent::CloseRequested);
        EXPECT_FALSE(run.frame());
    }
}

}  // namespace
}  // namespace qvtest
