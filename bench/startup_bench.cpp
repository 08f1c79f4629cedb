// Start-up to the first presented frame, and one menu frame (map, creatures, logo), on the
// headless back-end with the build's real archives. The headless screen is drawn by the CPU
// blitter, so the frame figures are an upper bound for what the SDL renderer costs the CPU.
//   build/bin/startup_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_game.h"
#include "platform/headless_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace {

using qvbench::BenchGame;

void StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        state.ResumeTiming();
        if (!qv::runStartUp(*bench.game, *bench.platform)) {
            state.SkipWithError("start-up failed");
            return;
        }
        qv::runFrame(*bench.game, *bench.platform);  // draws the splash
        bench.platform->flip();                      // and presents it
        state.PauseTiming();
        bench.platform->shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToFirstFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->Iterations(5);

void MenuFrame(benchmark::State& state) {
    BenchGame bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!qv::runStartUp(*bench.game, *bench.platform)) {
        state.SkipWithError("start-up failed");
        return;
    }
    bench.game->gameState = qv::state::MainMenu;
    for (auto _ : state) qv::runFrame(*bench.game, *bench.platform);
}
BENCHMARK(MenuFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// One frame's map work in play: the first level drawn at the play offsets with its collision window
// gathered around a player standing mid-screen, then the player's hit test against it.
void LevelDrawAndHitTest(benchmark::State& state) {
    BenchGame bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!qv::runStartUp(*bench.game, *bench.platform) || !qv::findMap(bench.game->maps, "L01")) {
        state.SkipWithError("start-up failed or no level L01");
        return;
    }
    qv::GameState& g = *bench.game;
    const qv::Layout& L = g.layout;
    qv::setMapOffsetX(g.renderer, -40 * L.tileSize);
    qv::setMapOffsetY(g.renderer, L.offsetY);
    qv::setCollision(g.renderer, 0);
    const std::int64_t px = L.screenWidth / 2, py = L.offsetY + 11 * L.tileSize;
    qv::setCollisionWindowEdge(g.renderer, 0, px - L.collisionReach);
    qv::setCollisionWindowEdge(g.renderer, 1, px + L.collisionReach);
    qv::setCollisionWindowEdge(g.renderer, 2, py - L.collisionReach);
    qv::setCollisionWindowEdge(g.renderer, 3, py + L.collisionReach);
    bool hit = false;
    for (auto _ : state) {
        qv::drawMap(g.renderer, g.maps, *bench.platform, "L01");
        hit = qv::hitTest(g.renderer, *bench.platform, g.playerSprite, px, py);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["collisionEntries"] = static_cast<double>(g.renderer.collisionList.size());
}
BENCHMARK(LevelDrawAndHitTest)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
