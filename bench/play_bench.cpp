// One frame of play on the headless screen with the build's real archives: level L01 scrolled to
// the middle of the map, the player walking right (the Right key held) and the map scrolling every
// frame (on past a wall that stops the walk), the creatures shifting with it and every creature of
// the screen moving. Both benchmarks play the very same frames: each runs the frame loop's frame
// for a fixed number of frames from the same start. PlayFrameWhole times the whole frame (window
// events, the flip with its share of sound mixing, the scene drawn, the updates, the input pass);
// PlayFrame times only the frame's own work within it, the scene drawn and the updates.
//   build/bin/play_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "gameplay/items.h"
#include "input/gamepad_pass.h"
#include "input/keyboard.h"
#include "gameplay/player.h"
#include "gameplay/scene.h"
#include "levels/progression.h"
#include "bench_game.h"
#include "platform/headless_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "support/temp_folder.h"

namespace {

struct PlayingGame : qvbench::BenchGame {
    bool ready = false;

    PlayingGame(int width, int height) : BenchGame(width, height) {
        if (!qv::runStartUp(*game, *platform)) return;
        qv::GameState& g = *game;
        g.gameState = qv::state::StartGame;
        qv::prepareLevel(g, *platform, qv::PrepareHow::FromSlot, 0);
        for (int i = 0; i < 5000 && g.gameState == qv::state::LevelIntro; ++i) qv::runFrame(g, *platform);
        if (g.gameState != qv::state::Playing) return;
        scrollToMiddle();
        ready = true;
    }

    // The map scrolled so that its middle column is at the scroll line, the player there.
    void scrollToMiddle() {
        qv::GameState& g = *game;
        qv::Layout& L = g.layout;
        const std::int64_t target = L.scrollLineX - 99 * std::int64_t(L.tileSize);
        const std::int64_t offset = target - target % L.step;
        qv::shiftCreatures(g.creatures, offset - L.offsetX);
        L.offsetX = offset;
        qv::setMapOffsetX(g.renderer, offset);
        g.player.playerX = L.scrollLineX + L.step;
        qv::setWindowAroundPlayer(g);
        // Invulnerable throughout, so a creature or a hazard never ends the play.
        g.play.lives = 5;
    }

    // Where a wall stops the walk, the map scrolls on regardless, as walking would scroll it.
    void scrollOn() {
        qv::GameState& g = *game;
        g.layout.offsetX -= g.layout.step;
        qv::setMapOffsetX(g.renderer, g.layout.offsetX);
        qv::shiftCreatures(g.creatures, -g.layout.step);
    }

    // One frame as the frame loop runs it; the seconds of its own work (the scene drawn and the
    // updates) and of the whole frame.
    void frame(double& own, double& whole) {
        using Clock = std::chrono::steady_clock;
        qv::GameState& g = *game;
        g.play.invulnerableFrames = 2;
        const std::int64_t before = g.layout.offsetX;
        const auto t0 = Clock::now();
        if (g.settings.screenMode > 0) {
            qv::handleWindowEvents(g, *platform);
        } else {
            while (platform->nextWindowEvent() != qv::WindowEvent::None) {
            }
        }
        platform->flip();
        const auto t1 = Clock::now();
        qv::drawState(g, *platform);
        qv::updateStates(g, *platform);
        qv::updatePlay(g, *platform);
        const auto t2 = Clock::now();
        qv::handleKeyboard(g, *platform);
        qv::handleGamepad(g, *platform);
        const auto t3 = Clock::now();
        own = std::chrono::duration<double>(t2 - t1).count();
        whole = std::chrono::duration<double>(t3 - t0).count();
        if (g.layout.offsetX == before) scrollOn();
        if (g.layout.offsetX <= g.layout.minOffsetX + 8 * g.layout.tileSize) scrollToMiddle();
    }
};

// Enough frames to cross most of the map's middle and come back round; the same count for both.
constexpr int kFrames = 600;
constexpr int kWarmFrames = 120;

void playFrames(benchmark::State& state, bool whole) {
    PlayingGame play(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!play.ready) {
        state.SkipWithError("the level did not start");
        return;
    }
    qv::GameState& g = *play.game;
    play.platform->pressKey(qv::key::Right);
    // Frames played first and not counted: the first frames of a fresh game fault its new memory
    // in and fill the blitter's caches (which the next benchmark in this process would find full).
    // Both benchmarks then time the same frames from the same place.
    double own = 0, all = 0;
    for (int i = 0; i < kWarmFrames; ++i) play.frame(own, all);
    std::int64_t scrolled = 0, frames = 0;
    double ownTotal = 0, wholeTotal = 0;
    for (auto _ : state) {
        const std::int64_t before = g.layout.offsetX;
        play.frame(own, all);
        state.SetIterationTime(whole ? all : own);
        ownTotal += own;
        wholeTotal += all;
        scrolled += g.layout.offsetX != before;
        ++frames;
    }
    // Both parts of the same frames, whichever the benchmark times.
    state.counters["own_ms"] = frames ? 1e3 * ownTotal / static_cast<double>(frames) : 0.0;
    state.counters["whole_ms"] = frames ? 1e3 * wholeTotal / static_cast<double>(frames) : 0.0;
    state.counters["scrolling"] = frames ? static_cast<double>(scrolled) / static_cast<double>(frames) : 0.0;
    int live = 0;
    for (const qv::CreatureRecord& c : g.creatures) live += c.x > g.layout.creatureMinX && c.x < g.layout.creatureMaxX;
    state.counters["creaturesOnScreen"] = live;
    state.counters["collisionEntries"] = static_cast<double>(g.renderer.collisionList.size());
    state.counters["offsetX"] = static_cast<double>(g.layout.offsetX);
}

void PlayFrame(benchmark::State& state) { playFrames(state, false); }
void PlayFrameWhole(benchmark::State& state) { playFrames(state, true); }

BENCHMARK(PlayFrame)->Args({1920, 1080})->Args({3840, 2160})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayFrameWhole)->Args({1920, 1080})->Args({3840, 2160})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
