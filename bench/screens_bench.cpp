// The screens' sprites: the whole build (fixed-size sprites, fonts, every render pass) as start-up
// and a screen re-open run it, and one main-menu frame with its panel and buttons over the
// backdrop, on the headless back-end with the build's real archives.
//   build/bin/screens_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_game.h"
#include "platform/headless_platform.h"
#include "screens/screen_kit.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace {

struct StartedGame : qvbench::BenchGame {
    bool started = false;

    StartedGame(int width, int height) : BenchGame(width, height) {
        started = qv::runStartUp(*game, *platform);
    }
};

void ScreenBuild(benchmark::State& state) {
    StartedGame g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!g.started) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) qv::buildScreenSprites(*g.game, *g.platform);
}
BENCHMARK(ScreenBuild)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void MainMenuFrame(benchmark::State& state) {
    StartedGame g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!g.started) {
        state.SkipWithError("start-up failed");
        return;
    }
    g.game->gameState = qv::state::MainMenu;
    for (auto _ : state) qv::runFrame(*g.game, *g.platform);
}
BENCHMARK(MainMenuFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
