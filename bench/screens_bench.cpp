// The screens' sprites: what start-up and a screen re-open make, the first frame of each screen
// entered (which makes its sprites), and one main-menu frame with its panel and buttons over the
// backdrop, on the headless back-end with the build's real archives.
//   build/bin/screens_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "bench_game.h"
#include "platform/headless_platform.h"
#include "levels/progression.h"
#include "screens/screen_kit.h"
#include "screens/screen_sets.h"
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

// What start-up and a screen re-open make for the screens (templates, fonts, the lists), and
// then every screen at once, as the game made them all before screens were made on entry.
void ScreenBuild(benchmark::State& state) {
    StartedGame g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!g.started) {
        state.SkipWithError("start-up failed");
        return;
    }
    const bool every = state.range(2) == 1;
    for (auto _ : state) {
        qv::buildScreenSprites(*g.game, *g.platform);
        if (every) qv::buildEveryScreen(*g.game, *g.platform);
    }
    state.SetLabel(every ? "templates, fonts and every screen" : "templates and fonts");
}
BENCHMARK(ScreenBuild)
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->ArgNames({"w", "h", "every"})
    ->Unit(benchmark::kMillisecond);

// The first frame of a screen entered from another (the main menu from the logo's slide, the menus
// from the main menu, the dialogs from play): the time counted is that one whole frame, which makes and draws the screen's sprites and
// then the frame itself. `build_ms` is the making alone, `steady_ms` a later frame of the same
// screen. The frame that goes back (and releases the screen) is not counted.
void ScreenEntryFrame(benchmark::State& state) {
    StartedGame g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!g.started) {
        state.SkipWithError("start-up failed");
        return;
    }
    qv::GameState& game = *g.game;
    qv::Platform& platform = *g.platform;
    const int target = static_cast<int>(state.range(2));
    const bool inGame = target >= qv::state::LevelIntro;
    // The main menu is entered from the logo's slide, which shows no screen.
    int from = target == qv::state::MainMenu ? qv::state::MenuIntro : qv::state::MainMenu;
    game.gameState = from;
    qv::runFrame(game, platform);
    if (inGame) {
        qv::prepareLevel(game, platform, qv::PrepareHow::FromSlot, 0);
        qv::beginPlay(game, platform);
        from = qv::state::Playing;
        qv::runFrame(game, platform);
    }
    double buildSeconds = 0;
    for (auto _ : state) {
        game.gameState = target;
        qv::runFrame(game, platform);
        state.PauseTiming();
        // The same making on its own, timed outside the frame.
        qv::showScreensOfState(game, platform, from);
        const auto start = std::chrono::steady_clock::now();
        qv::showScreensOfState(game, platform, target);
        buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game.gameState = from;
        game.playActive = inGame ? 1 : 0;
        qv::runFrame(game, platform);
        state.ResumeTiming();
    }
    game.gameState = target;
    qv::runFrame(game, platform);
    const auto start = std::chrono::steady_clock::now();
    qv::runFrame(game, platform);
    const auto end = std::chrono::steady_clock::now();
    state.counters["steady_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
    state.counters["build_ms"] = buildSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.SetLabel(qv::state::stateName(target));
}
BENCHMARK(ScreenEntryFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int entered[] = {qv::state::MainMenu,  qv::state::Credits,       qv::state::Settings,
                               qv::state::Help,      qv::state::StartGame,     qv::state::TopTen,
                               qv::state::Paused,    qv::state::GameOver,      qv::state::LevelComplete,
                               qv::state::GameComplete, qv::state::NewTopTenEntry};
        for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}})
            for (int target : entered) b->Args({w, h, target});
    })
    ->ArgNames({"w", "h", "state"})
    ->Unit(benchmark::kMillisecond);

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
