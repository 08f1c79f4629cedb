// Drawing a full 1920 x 1080 frame on the headless blitter: a level's worth of tiles, and the
// SDL flip's pacing on the display the program runs on.
//
//   draw_bench --benchmark_filter=HeadlessFrame   (ms per frame of ~1,000 64 x 64 tiles)
//   draw_bench --benchmark_filter=SplashResample  (ms to fit a 4K splash to 1920 x 1080)
//   xvfb-run -a draw_bench --benchmark_filter=SdlFlip   (mean and spread of 600 flip intervals)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/encoders/png_encoder.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"

namespace {

// A 72 x 24 strip of three tile frames with some transparent pixels, as the art looks.
std::vector<std::uint8_t> tileStrip(std::uint8_t shade, bool holes) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 72; ++x) {
            const bool hole = holes && ((x / 3 + y / 3) % 5 == 0);
            rgba.insert(rgba.end(), {shade, static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 9),
                                     static_cast<std::uint8_t>(hole ? 0 : 255)});
        }
    }
    std::vector<std::uint8_t> png;
    qv::encodePng(rgba.data(), 72, 24, png);
    return png;
}

// Sprites as the game sets them up at 1080 lines: tiles clipped to one 24 x 24 frame and zoomed
// to 64 x 64, a backdrop band the screen's width.
void loadScene(qv::Platform& p) {
    for (int t = 0; t < 8; ++t) {
        const auto png = tileStrip(static_cast<std::uint8_t>(30 * t), t % 2 == 1);
        p.loadSprite(10 + t, png.data(), png.size(), true, t < 4);
        p.clipSprite(10 + t, {24, 0, 24, 24});
        p.zoomSprite(10 + t, 64, 64);
    }
    p.createSprite(1, 1920, 384, false);
    p.fillRect(1, {0, 0, 1920, 384}, qv::rgba(40, 60, 120));
}

// One frame: the backdrop, then 30 x 17 cells in two layers (1,020 tiles; the upper layer
// blended), scrolled by a fraction of a tile as a level is.
void drawFrame(qv::Platform& p, int frame) {
    p.drawSprite(1, 0, 0);
    p.drawSprite(1, 0, 384);
    p.drawSprite(1, 0, 768);
    const int scroll = frame % 64;
    for (int layer = 0; layer < 2; ++layer) {
        for (int col = 0; col < 30; ++col) {
            for (int row = 0; row < 17; ++row) {
                const int tile = 10 + (col * 7 + row * 3 + layer) % 8;
                const std::int64_t x = std::int64_t(col) * 64 - scroll;
                const std::int64_t y = std::int64_t(row) * 64 - 8;
                if (layer == 0) p.drawSprite(tile, x, y);
                else p.drawSpriteBlended(tile, x, y, 255);
            }
        }
    }
}

void HeadlessFrame1080(benchmark::State& state) {
    qv::HeadlessPlatform p;
    p.openScreen(true, 1920, 1080, "bench");
    loadScene(p);
    int frame = 0;
    for (auto _ : state) {
        drawFrame(p, frame++);
        benchmark::DoNotOptimize(p.screenPixel(960, 540));
    }
    state.counters["tiles"] = 1020;
}
BENCHMARK(HeadlessFrame1080)->Unit(benchmark::kMillisecond);

// The player's move test: a 64 x 64 character (a strip of 24 x 24 frames, clipped and zoomed)
// against one 64 x 64 tile it covers wholly without touching a solid pixel, so every shared pixel
// is looked at: the worst case of one entry of the collision list.
void SpriteCollisionWorstCase(benchmark::State& state) {
    qv::HeadlessPlatform p;
    // The character is solid in its top half, the tile in its bottom half.
    const auto halfSolid = [](int width, bool top) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 24 * 4, 255);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < width; ++x) rgba[static_cast<std::size_t>(y * width + x) * 4 + 3] = (y < 12) == top ? 255 : 0;
        }
        std::vector<std::uint8_t> png;
        qv::encodePng(rgba.data(), width, 24, png);
        return png;
    };
    const auto player = halfSolid(72, true);
    const auto tile = halfSolid(24, false);
    p.loadSprite(1, player.data(), player.size(), true, true);
    p.clipSprite(1, {0, 0, 24, 24});
    p.zoomSprite(1, 64, 64);
    p.loadSprite(2, tile.data(), tile.size(), true, true);
    p.zoomSprite(2, 64, 64);
    bool hit = false;
    for (auto _ : state) {
        hit = p.spritesCollide(1, 0, 0, 2, 0, 0);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hit;
}
BENCHMARK(SpriteCollisionWorstCase);

// The splash picture made to fit the screen at start-up: 3840 x 2160 shrunk to 1920 x 1080
// (the tent filter reads every source pixel).
void SplashResample(benchmark::State& state) {
    qv::HeadlessPlatform p;
    for (auto _ : state) {
        state.PauseTiming();
        p.createSprite(3, 3840, 2160, false);
        p.fillRect(3, {0, 0, 1920, 2160}, qv::rgba(200, 120, 40));
        state.ResumeTiming();
        benchmark::DoNotOptimize(p.resampleSprite(3, 1920, 1080));
    }
}
BENCHMARK(SplashResample)->Unit(benchmark::kMillisecond);

// 600 flips on the SDL back-end at 1280 x 720, with an empty frame (0: the pacing alone) or the
// full tile scene (1); the frame intervals' mean, standard deviation and worst in milliseconds.
// Needs a display (run under xvfb-run -a).
void SdlFlipPacing(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    qv::SdlPlatform p{qv::PlatformOptions{}};
    if (!p.initSprites() || !p.createWindow(qv::WindowStyle::Framed, 1280, 720, "pacing") ||
        !p.openScreen(false, 1280, 720, "pacing")) {
        state.SkipWithError("cannot open an SDL screen");
        return;
    }
    p.showWindow();
    p.activateWindow();
    loadScene(p);
    for (int i = 0; i < 30; ++i) p.flip();  // let the window settle first
    std::vector<double> intervals;
    for (auto _ : state) {
        intervals.clear();
        auto last = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) {
            while (p.nextWindowEvent() != qv::WindowEvent::None) {
            }
            p.flip();
            const auto now = std::chrono::steady_clock::now();
            intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (state.range(0) != 0) drawFrame(p, i);
        }
    }
    double mean = 0;
    for (double v : intervals) mean += v;
    mean /= static_cast<double>(intervals.size());
    double variance = 0;
    double worst = 0;
    for (double v : intervals) {
        variance += (v - mean) * (v - mean);
        worst = std::max(worst, v);
    }
    state.counters["mean_ms"] = mean;
    state.counters["stddev_ms"] = std::sqrt(variance / static_cast<double>(intervals.size()));
    state.counters["max_ms"] = worst;
    p.shutdown();
}
BENCHMARK(SdlFlipPacing)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
