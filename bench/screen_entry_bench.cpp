// The first frame of a screen entered, on the SDL back-end: that frame makes and draws the
// screen's sprites (they are released again when the screen is left), so it costs more than the
// frames after it. Each iteration goes to the screen, draws its first frame, draws a second one,
// and goes back. A frame is timed whole, the flip included, but with the frame pacer's wait taken
// out (the pacer is set to a rate no frame reaches): on the CPU paths the frame's pixels are drawn
// at the flip, where only the blocks that changed are drawn again, and the present follows.
// Counters (milliseconds): first_ms the median first frame, first_max_ms the slowest, steady_ms the
// median second frame (the present and little else), first_draw_ms the median first frame up to
// the flip (the screen's making, and on the texture path the drawing and its uploads).
// A frame is late when first_ms passes 16.7. Needs an X display; the screen is the display's
// size, so run it under
//   xvfb-run -a -s "-screen 0 3840x2160x24" build/bin/screen_entry_bench
// Arguments: frame path (0 textures on the GPU, 1 the CPU blitter to the window's surface, 2 the
// CPU blitter through one streaming texture) and the state entered (the menus from the main menu,
// the main menu from the logo's slide, the dialogs from play).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "levels/progression.h"
#include "platform/sdl_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const char* const kPaths[] = {"gpu", "surface", "cpu"};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct FrameTime {
    double whole = 0;   // drawing, updates and the flip
    double beforeFlip = 0;
};

// One frame as the frame loop runs it, with the pacer set not to wait.
FrameTime timedFrame(qv::GameState& game, qv::Platform& platform) {
    using clock = std::chrono::steady_clock;
    const auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto start = clock::now();
    qv::drawState(game, platform);
    qv::updateStates(game, platform);
    qv::updatePlay(game, platform);
    const auto drawn = clock::now();
    platform.flip();
    const auto end = clock::now();
    return FrameTime{ms(end - start), ms(drawn - start)};
}

void ScreenEntry(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const int path = static_cast<int>(state.range(0));
    const int target = static_cast<int>(state.range(1));
    setenv("QUARNVALE_FRAME_PATH", kPaths[path], 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qvtest::TempFolder root;
    const qv::PlatformOptions options = qvbench::gameFolderIn(root);
    auto platform = std::make_unique<qv::SdlPlatform>(options);
    auto game = std::make_unique<qv::GameState>();
    qv::initialiseGameState(*game);
    if (!qv::runStartUp(*game, *platform)) {
        state.SkipWithError("start-up failed");
        return;
    }
    const bool inGame = target >= qv::state::LevelIntro;
    int from = target == qv::state::MainMenu ? qv::state::MenuIntro : qv::state::MainMenu;
    game->gameState = qv::state::MainMenu;
    for (int i = 0; i < 60; ++i) qv::runFrame(*game, *platform);  // the window settles, the splash goes
    platform->setFrameRate(1000000);  // a microsecond a frame: the pacer never waits
    if (inGame) {
        qv::prepareLevel(*game, *platform, qv::PrepareHow::FromSlot, 0);
        qv::beginPlay(*game, *platform);
        from = qv::state::Playing;
    }
    const auto goBack = [&] {
        game->gameState = from;
        game->playActive = inGame ? 1 : 0;
        game->layout.logoY = 0;  // the logo's slide does not end while it is the screen gone back to
        for (int i = 0; i < 3; ++i) timedFrame(*game, *platform);
    };
    goBack();

    std::vector<double> first;
    std::vector<double> firstDraw;
    std::vector<double> steady;
    for (auto _ : state) {
        game->gameState = target;
        const FrameTime entered = timedFrame(*game, *platform);
        first.push_back(entered.whole);
        firstDraw.push_back(entered.beforeFlip);
        steady.push_back(timedFrame(*game, *platform).whole);
        goBack();
    }
    state.counters["first_ms"] = median(first);
    state.counters["first_max_ms"] = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
    state.counters["first_draw_ms"] = median(firstDraw);
    state.counters["steady_ms"] = median(steady);
    state.counters["width"] = game->screenWidth;
    state.SetLabel(std::string(kPaths[path]) + (platform->framePath() == qv::FramePath::Gpu ? " (textures) " : " (cpu) ") +
                   qv::state::stateName(target));
    platform->shutdown();
}
BENCHMARK(ScreenEntry)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int entered[] = {qv::state::MainMenu,     qv::state::Credits,  qv::state::Settings,
                               qv::state::Help,         qv::state::StartGame, qv::state::TopTen,
                               qv::state::Paused,       qv::state::GameOver,  qv::state::LevelComplete,
                               qv::state::GameComplete, qv::state::NewTopTenEntry};
        for (int path : {1, 0})
            for (int target : entered) b->Args({path, target});
    })
    ->ArgNames({"path", "state"})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
