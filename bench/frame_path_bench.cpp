// The real game on the SDL back-end, on each frame path, in one state, for 600 paced frames: the
// process's CPU per frame and per second (every thread counted: a software GL driver draws on
// several), the frame intervals' mean and spread, and the resident memory and heap once there.
// Needs an X display; the screen is the display's size (Borderless), so run it under
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/frame_path_bench
//   xvfb-run -a -s "-screen 0 3840x2160x24" build/bin/frame_path_bench
// Arguments: frame path (0 textures on the GPU, 1 the CPU blitter to the window's surface,
// 2 the CPU blitter through one streaming texture), state (0 main menu, 1 play, 2 a dialog over
// play: the pause box, 3 play with the map scrolling a step every frame, as walking scrolls it).
// Play is level 1, or the level FRAME_BENCH_LEVEL names (1-12).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "gameplay/creatures.h"
#include "levels/map_renderer.h"
#include "levels/progression.h"
#include "platform/sdl_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const char* const kPaths[] = {"gpu", "surface", "cpu"};

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);  // the rest of the line
    }
    return 0;
}

// Play and the dialogs come from the play and screen rooms; until they draw, these states show
// whatever their seams draw today.
bool enterState(qv::GameState& game, qv::Platform& platform, int which) {
    if (which == 0) {
        game.gameState = qv::state::MainMenu;
        return true;
    }
    if (const char* level = std::getenv("FRAME_BENCH_LEVEL")) game.slots[0].level = std::atoi(level);
    qv::prepareLevel(game, platform, qv::PrepareHow::FromSlot, 0);
    qv::beginPlay(game, platform);
    game.gameState = qv::state::Playing;
    game.playActive = 1;
    if (which == 2) game.gameState = qv::state::Paused;
    return true;
}

void SdlFrames(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const int path = static_cast<int>(state.range(0));
    setenv("QUARNVALE_FRAME_PATH", kPaths[path], 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    qvtest::TempFolder root;
    const qv::PlatformOptions options = qvbench::gameFolderIn(root);
    auto platform = std::make_unique<qv::SdlPlatform>(options);
    auto game = std::make_unique<qv::GameState>();
    qv::initialiseGameState(*game);
    if (!qv::runStartUp(*game, *platform) || !enterState(*game, *platform, static_cast<int>(state.range(1)))) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (int i = 0; i < 120; ++i) qv::runFrame(*game, *platform);  // the window settles, the splash goes

    std::vector<double> intervals;
    double blocks = 0, moved = 0, kept = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        intervals.clear();
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        for (int i = 0; i < 600; ++i) {
            if (state.range(1) == 3) {
                qv::GameState& g = *game;
                g.layout.offsetX -= g.layout.step;
                qv::setMapOffsetX(g.renderer, g.layout.offsetX);
                qv::shiftCreatures(g.creatures, -g.layout.step);
            }
            qv::runFrame(*game, *platform);
            const qv::FrameRedraw::Drawn drawn = platform->lastCpuFrame();
            blocks += static_cast<double>(drawn.blocks);
            moved += drawn.how == qv::FrameRedraw::Drawn::Moved;
            kept += static_cast<double>(drawn.kept);
            const auto now = std::chrono::steady_clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        cpu = processCpuSeconds() - cpuStart;
        wall = std::chrono::duration<double>(last - start).count();
    }
    double mean = 0;
    for (double v : intervals) mean += v;
    mean /= static_cast<double>(intervals.size());
    double variance = 0;
    for (double v : intervals) variance += (v - mean) * (v - mean);
    const struct mallinfo2 heap = mallinfo2();
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / 600.0;
    state.counters["cores"] = cpu / wall;
    state.counters["mean_ms"] = mean;
    state.counters["stddev_ms"] = std::sqrt(variance / static_cast<double>(intervals.size()));
    state.counters["rss_mb"] = residentMegabytes();
    state.counters["heap_mb"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    state.counters["width"] = game->screenWidth;
    // The CPU paths: how many 32 x 32 blocks a frame drew again where it did not draw whole, and
    // the share of frames that moved last frame's pixels.
    state.counters["blocks_redrawn"] = blocks / 600.0;
    state.counters["frames_moved"] = moved / 600.0;
    state.counters["blocks_kept"] = kept / 600.0;  // moved frames: blocks of one flat colour left as they were
    state.SetLabel(std::string(kPaths[path]) + (platform->framePath() == qv::FramePath::Gpu ? " (textures)" : " (cpu)"));
    platform->shutdown();
}
// Each start-up loads the GL driver at most once per process, and a driver loaded once stays: the
// memory figures are cleanest with one benchmark per process (--benchmark_filter).
BENCHMARK(SdlFrames)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"path", "state"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
