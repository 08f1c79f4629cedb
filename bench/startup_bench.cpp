// Start-up to the first presented frame, and one menu frame (map, creatures, logo), on the
// headless back-end with the build's real archives. The headless screen is drawn by the CPU
// blitter, so the frame figures are an upper bound for what the SDL renderer costs the CPU.
//   build/bin/startup_bench
#include <benchmark/benchmark.h>

#include <algorithm>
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

// What the sprites' pictures hold once start-up is done (the menu's first frame drawn): the
// counters give the megabytes of all pictures and of the largest one, and how many there are;
// heldMB is the memory their pixels really take (a one-colour picture holds one row).
void SpritePicturesAfterStartUp(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        if (!qv::runStartUp(*bench.game, *bench.platform)) {
            state.SkipWithError("start-up failed");
            return;
        }
        bench.game->gameState = qv::state::MainMenu;
        qv::runFrame(*bench.game, *bench.platform);
        double total = 0, largest = 0, count = 0, held = 0;
        const auto add = [&](int id) {
            if (!bench.platform->spriteExists(id)) return;
            const qv::Size s = bench.platform->spriteImageSize(id);
            const double mb = 4.0 * s.w * s.h / 1e6;
            total += mb;
            largest = std::max(largest, mb);
            count += 1;
            held += 4.0 * static_cast<double>(bench.platform->sprite(id)->picture.storedPixels()) / 1e6;
        };
        for (int id = 0; id < 4096; ++id) add(id);
        for (int id = qv::kFirstAutoSprite; id < qv::kFirstAutoSprite + 4096; ++id) add(id);
        state.counters["pictureMB"] = total;
        state.counters["largestMB"] = largest;
        state.counters["sprites"] = count;
        state.counters["heldMB"] = held;
        bench.platform->shutdown();
    }
}
BENCHMARK(SpritePicturesAfterStartUp)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->Iterations(1);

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
