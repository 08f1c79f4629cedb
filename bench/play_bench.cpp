// One frame of play on the headless screen with the build's real archives: level L01 scrolled to
// the middle of the map, the player walking right and the map scrolling every frame (on past a
// wall that stops the walk), the creatures shifting with it and every creature of the screen
// moving. PlayFrame is the frame's own work, the level scene drawn and the play update run plus
// the walk; PlayFrameWhole is the frame loop's whole frame (flip with its share of sound mixing,
// the input pass).
//   build/bin/play_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "gameplay/items.h"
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

    void playFrame() {
        qv::GameState& g = *game;
        g.play.invulnerableFrames = 2;
        qv::drawLevelScene(g, *platform);
        qv::playUpdate(g, *platform);
        const std::int64_t before = g.layout.offsetX;
        qv::walkRight(g, *platform);
        if (g.layout.offsetX == before) scrollOn();
        if (g.layout.offsetX <= g.layout.minOffsetX + 8 * g.layout.tileSize) scrollToMiddle();
    }
};

void PlayFrame(benchmark::State& state) {
    PlayingGame play(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!play.ready) {
        state.SkipWithError("the level did not start");
        return;
    }
    std::int64_t scrolled = 0, frames = 0;
    for (auto _ : state) {
        const std::int64_t before = play.game->layout.offsetX;
        play.playFrame();
        scrolled += play.game->layout.offsetX != before;
        ++frames;
    }
    const qv::GameState& g = *play.game;
    state.counters["scrolling"] = frames ? static_cast<double>(scrolled) / static_cast<double>(frames) : 0.0;
    int live = 0;
    for (const qv::CreatureRecord& c : g.creatures) live += c.x > g.layout.creatureMinX && c.x < g.layout.creatureMaxX;
    state.counters["creaturesOnScreen"] = live;
    state.counters["collisionEntries"] = static_cast<double>(g.renderer.collisionList.size());
}
BENCHMARK(PlayFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void PlayFrameWhole(benchmark::State& state) {
    PlayingGame play(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!play.ready) {
        state.SkipWithError("the level did not start");
        return;
    }
    qv::GameState& g = *play.game;
    play.platform->pressKey(qv::key::Right);
    for (auto _ : state) {
        g.play.invulnerableFrames = 2;
        const std::int64_t before = g.layout.offsetX;
        qv::runFrame(g, *play.platform);
        if (g.layout.offsetX == before) play.scrollOn();
        if (g.layout.offsetX <= g.layout.minOffsetX + 8 * g.layout.tileSize) play.scrollToMiddle();
    }
}
BENCHMARK(PlayFrameWhole)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
