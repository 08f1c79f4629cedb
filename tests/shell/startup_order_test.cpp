// Start-up and its loading threads: the services whose start may fork a process (the window
// system, the sound service) start before any loading thread, and a fatal message box (which may
// start a process too) comes only once no loading thread is left. A fork while other threads run
// can leave the child stuck on a lock one of them held, and the game waiting for it for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/game_run.h"
#include "shell/startup.h"
#include "shell/subsystems.h"

namespace qvtest {
namespace {

// Notes, from whichever thread, when the services start, when an asset is made ready on a loading
// thread and when a box is shown.
class OrderPlatform : public qv::HeadlessPlatform {
public:
    explicit OrderPlatform(const std::string& programPath) : HeadlessPlatform(options(programPath)) {}

    bool initSprites() override {
        note("service");
        return HeadlessPlatform::initSprites();
    }
    bool initSound() override {
        note("service");
        return HeadlessPlatform::initSound();
    }
    // Noted when the work is done: a worker still busy when a box shows notes after it.
    qv::PreparedAsset preparePicture(const std::uint8_t* png, std::size_t size) override {
        // Slow enough that the workers are still busy when start-up meets a missing picture.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        qv::PreparedAsset made = HeadlessPlatform::preparePicture(png, size);
        note("prepare");
        return made;
    }
    qv::PreparedAsset prepareSound(qv::files::FileBytes ogg) override {
        qv::PreparedAsset made = HeadlessPlatform::prepareSound(std::move(ogg));
        note("prepare");
        return made;
    }
    void messageBox(const std::string& title, const std::string& message) override {
        note("box");
        HeadlessPlatform::messageBox(title, message);
    }

    std::vector<std::string> events() {
        const std::lock_guard<std::mutex> guard(lock_);
        return events_;
    }

private:
    static qv::PlatformOptions options(const std::string& programPath) {
        qv::PlatformOptions o;
        o.programPath = programPath;
        o.arguments = {"/LOG"};
        o.headless = true;
        return o;
    }
    void note(const char* what) {
        const std::lock_guard<std::mutex> guard(lock_);
        events_.push_back(what);
    }
    std::mutex lock_;
    std::vector<std::string> events_;
};

std::ptrdiff_t firstOf(const std::vector<std::string>& events, const char* what) {
    return std::find(events.begin(), events.end(), what) - events.begin();
}

std::ptrdiff_t lastOf(const std::vector<std::string>& events, const char* what) {
    const auto found = std::find(events.rbegin(), events.rend(), what);
    return found == events.rend() ? -1 : events.rend() - found - 1;
}

TEST(StartupOrder, TheServicesStartBeforeAnyLoadingThread) {
    GameRun folders;
    OrderPlatform platform(folders.gameDir() + "quarnvale");
    qv::GameState game;
    qv::initialiseGameState(game);
    ASSERT_TRUE(qv::runStartUp(game, platform));
    const std::vector<std::string> events = platform.events();
    ASSERT_EQ(std::count(events.begin(), events.end(), "service"), 2);
    EXPECT_LT(lastOf(events, "service"), firstOf(events, "prepare"));
    EXPECT_NE(firstOf(events, "prepare"), static_cast<std::ptrdiff_t>(events.size()));
    qv::endProgram(game, platform);
}

TEST(StartupOrder, AFatalBoxComesOnlyOnceTheLoadingThreadsHaveStopped) {
    GameRun folders;
    folders.writeArchiveWithout("Quarnvale.data", {"player_green_left.png"});
    OrderPlatform platform(folders.gameDir() + "quarnvale");
    qv::GameState game;
    qv::initialiseGameState(game);
    EXPECT_FALSE(qv::runStartUp(game, platform));
    const std::vector<std::string> events = platform.events();
    ASSERT_EQ(std::count(events.begin(), events.end(), "box"), 1);
    EXPECT_GT(lastOf(events, "box"), lastOf(events, "prepare"));
    qv::endProgram(game, platform);
}

}  // namespace
}  // namespace qvtest
