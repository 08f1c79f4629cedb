// The SDL back-end draws by the same rules as the headless one: the same sprites drawn on both
// give the same screenshot, on each of its frame paths (textures, the CPU screen uploaded through
// a streaming texture, the CPU screen copied to the window's surface). Runs on the real display
// when there is one (under Xvfb in CI) and on SDL's off-screen video driver otherwise.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "sprite_fixtures.h"
#include "support/temp_folder.h"

namespace {

using qv::rgba;

// The screenshot file read back into colours.
qv::Surface readBmp(const std::string& path) {
    std::vector<std::uint8_t> b;
    if (!qv::files::readAll(path, b) || b.size() < 54) return {};
    const auto le32 = [&](std::size_t at) {
        return int(b[at]) | int(b[at + 1]) << 8 | int(b[at + 2]) << 16 | int(b[at + 3]) << 24;
    };
    const int width = le32(18);
    const int height = le32(22);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    qv::Surface out = qv::makeSurface(width, height, 0);
    if (b.size() < 54 + stride * static_cast<std::size_t>(height)) return {};
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = b.data() + 54 + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) out.at(x, y) = rgba(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return out;
}

struct SdlBackendTest : ::testing::TestWithParam<const char*> {
    std::unique_ptr<qv::SdlPlatform> sdl;
    qvtest::TempFolder folder;

    void SetUp() override {
        setenv("QUARNVALE_FRAME_PATH", GetParam(), 1);
#if defined(__SANITIZE_ADDRESS__)
        // The system's video and GL drivers that SDL loads keep allocations past exit, which the
        // leak checker would count against this program.
        GTEST_SKIP() << "not in the sanitizer build";
#endif
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        sdl = std::make_unique<qv::SdlPlatform>(qv::PlatformOptions{});
        if (!sdl->initSprites()) GTEST_SKIP() << "no video driver";
        ASSERT_TRUE(sdl->createWindow(qv::WindowStyle::Framed, 96, 64, "sdl test"));
        ASSERT_TRUE(sdl->openScreen(false, 96, 64, ""));
        if (std::string(GetParam()) == "gpu") {
            ASSERT_EQ(sdl->framePath(), qv::FramePath::Gpu);
        } else if (sdl->framePath() == qv::FramePath::Gpu) {
            // The off-screen driver has no window surface and may have no renderer to stream to.
            GTEST_SKIP() << "no CPU frame path on this video driver";
        }
    }

    void TearDown() override {
        if (sdl) sdl->shutdown();
        unsetenv("QUARNVALE_FRAME_PATH");
    }

    // Draws each frame on the SDL screen and the headless one, and compares the SDL screenshot of
    // it with the headless screen.
    // Returns how the CPU paths drew each frame.
    std::vector<qv::FrameRedraw::Drawn::How> drawAndCompare(qv::HeadlessPlatform& headless,
                                                            const std::vector<std::function<void(qv::Platform&)>>& frames,
                                                            int slack) {
        std::vector<qv::FrameRedraw::Drawn::How> ways;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            frames[f](*sdl);
            sdl->flip();
            ways.push_back(sdl->lastCpuFrame().how);
            frames[f](headless);
            headless.flip();
            const std::string path = folder.file("frame" + std::to_string(f) + ".bmp");
            EXPECT_TRUE(sdl->saveScreenshot(path));
            const qv::Surface shot = readBmp(path);
            EXPECT_EQ(shot.width, 96);
            if (shot.width != 96) return ways;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 96; ++x) {
                    const qv::Colour a = shot.at(x, y), b = headless.screenPixel(x, y);
                    const int diff = std::max({std::abs(int(qv::colourRed(a)) - int(qv::colourRed(b))),
                                               std::abs(int(qv::colourGreen(a)) - int(qv::colourGreen(b))),
                                               std::abs(int(qv::colourBlue(a)) - int(qv::colourBlue(b)))});
                    if (diff > slack) {
                        ADD_FAILURE() << "at " << x << "," << y << std::hex << " sdl " << a << " headless " << b;
                        return ways;
                    }
                }
        }
        return ways;
    }

    // The same sprites on either platform: a strip of three colours, a picture with see-through
    // pixels, and a solid square.
    static void loadSprites(qv::Platform& p) {
        const auto strip = qvtest::pngFromRows({"rrggbb", "rrggbb"});
        const auto ghost = qvtest::pngFromRows({"#h", "H."});
        const auto solid = qvtest::plainPng(8, 8, rgba(200, 100, 50));
        ASSERT_TRUE(p.loadSprite(1, strip.data(), strip.size(), false, false));
        ASSERT_TRUE(p.loadSprite(2, ghost.data(), ghost.size(), true, false));
        ASSERT_TRUE(p.loadSprite(3, solid.data(), solid.size(), false, false));
    }

    // Loads the sprites into a platform and draws a scene with every kind of draw.
    static void drawScene(qv::Platform& p) {
        loadSprites(p);
        p.drawSprite(3, -4, -4);           // cut at the top-left corner
        p.drawSprite(3, 90, 60);           // cut at the bottom-right corner
        p.clipSprite(1, {2, 0, 2, 2});     // the green frame
        p.zoomSprite(1, 12, 6);
        p.drawSprite(1, 10, 10);
        p.zoomSprite(2, 8, 8);
        p.drawSpriteBlended(2, 30, 10, 255);
        p.drawSpriteBlended(3, 40, 10, 128);  // an opaque sprite faded to half
        p.drawSpriteBlended(2, 50, 10, 64);
    }
};

TEST_P(SdlBackendTest, ScreenshotMatchesTheHeadlessScreen) {
    drawScene(*sdl);
    const std::string path = folder.file("sdl.bmp");
    ASSERT_TRUE(sdl->saveScreenshot(path));
    const qv::Surface shot = readBmp(path);
    ASSERT_EQ(shot.width, 96);
    ASSERT_EQ(shot.height, 64);

    qv::HeadlessPlatform headless;
    ASSERT_TRUE(headless.openScreen(true, 96, 64, ""));
    drawScene(headless);
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            const qv::Colour a = shot.at(x, y);
            const qv::Colour b = headless.screenPixel(x, y);
            // GPUs may round a blend one step differently; anything more is a different rule.
            const int diff = std::max({std::abs(int(qv::colourRed(a)) - int(qv::colourRed(b))),
                                       std::abs(int(qv::colourGreen(a)) - int(qv::colourGreen(b))),
                                       std::abs(int(qv::colourBlue(a)) - int(qv::colourBlue(b)))});
            worst = std::max(worst, diff);
            EXPECT_LE(diff, 2) << "at " << x << "," << y << std::hex << " sdl " << a << " headless " << b;
            if (diff > 2) return;
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_EQ(shot.at(12, 12), rgba(0, 255, 0));
}

// Frame after frame, with draws that stay, move and come and go, a blend onto bare screen (each
// frame's lands on the last one's) and pictures changed or removed after they were drawn, the
// screen is the headless one's: to the bit on the CPU paths, which draw a frame only where it
// changed.
TEST_P(SdlBackendTest, FrameAfterFrameTheScreenIsTheHeadlessOne) {
    qv::HeadlessPlatform headless;
    ASSERT_TRUE(headless.openScreen(true, 96, 64, ""));
    const int slack = std::string(GetParam()) == "gpu" ? 2 : 0;
    const std::vector<std::function<void(qv::Platform&)>> frames = {
        [](qv::Platform& p) { drawScene(p); },
        [](qv::Platform& p) {
            p.drawSprite(3, -4, -4);
            p.drawSprite(3, 90, 60);
            p.drawSprite(1, 10, 10);
            p.drawSpriteBlended(2, 30, 10, 255);
            p.drawSpriteBlended(2, 70, 40, 200);  // over bare screen
        },
        [](qv::Platform& p) {
            p.drawSprite(3, -4, -4);
            p.drawSprite(3, 90, 60);
            p.drawSprite(1, 12, 10);              // moved
            p.drawSpriteBlended(2, 30, 10, 255);
            p.drawSpriteBlended(2, 70, 40, 200);
            p.fillRect(2, {0, 0, 1, 2}, rgba(0, 0, 255, 180));  // after it was drawn
            p.drawSpriteBlended(2, 50, 30, 255);
        },
        [](qv::Platform& p) {
            p.drawSprite(3, -4, -4);
            p.drawSprite(1, 12, 10);
            p.drawSpriteBlended(2, 70, 40, 200);
            p.deleteSprite(1);                    // after it was drawn
            p.drawSprite(1, 30, 30);              // nothing any more
        },
        [](qv::Platform& p) { p.drawSpriteBlended(2, 70, 40, 200); },
    };
    drawAndCompare(headless, frames, slack);
}

// The map scrolling under a player who stays put: the CPU paths move last frame's pixels by the
// step and draw only what the step brought in and what did not move, and still show the headless
// screen's frame, a column of tiles coming and going as the map moves either way.
TEST_P(SdlBackendTest, ScrolledFramesAreTheHeadlessOnes) {
    qv::HeadlessPlatform headless;
    ASSERT_TRUE(headless.openScreen(true, 96, 64, ""));
    const int slack = std::string(GetParam()) == "gpu" ? 2 : 0;
    const auto field = [](int offset) {
        return [offset](qv::Platform& p) {
            if (offset == 0) {  // loaded once: a sprite loaded again is a new picture
                loadSprites(p);
                p.zoomSprite(1, 8, 8);
                p.zoomSprite(2, 8, 8);
            }
            for (int i = 0; i < 20; ++i) {
                const int x = offset + 8 * i;
                if (x + 8 <= 0 || x >= 96) continue;
                for (int y = 0; y < 64; y += 8) p.drawSprite((i * 5 + y / 8) % 3 == 0 ? 1 : 3, x, y);
            }
            p.drawSpriteBlended(2, 40, 40, 128);  // the player, faded
        };
    };
    const std::vector<int> offsets = {0, -2, -4, -6, -9, -12, -7};
    std::vector<std::function<void(qv::Platform&)>> frames;
    for (int offset : offsets) frames.push_back(field(offset));
    const std::vector<qv::FrameRedraw::Drawn::How> ways = drawAndCompare(headless, frames, slack);
    if (sdl->framePath() != qv::FramePath::Gpu) {
        for (std::size_t f = 1; f < ways.size(); ++f) {
            EXPECT_EQ(ways[f], qv::FrameRedraw::Drawn::Moved) << "frame " << f + 1;
        }
    }
}

TEST_P(SdlBackendTest, ChangedPicturesAreUploadedAgainAndSurviveAScreenReopen) {
    ASSERT_TRUE(sdl->createSprite(5, 4, 4, false));
    sdl->fillRect(5, {0, 0, 4, 4}, rgba(255, 0, 0));
    sdl->drawSprite(5, 0, 0);
    sdl->fillRect(5, {0, 0, 4, 4}, rgba(0, 0, 255));
    sdl->drawSprite(5, 4, 0);
    ASSERT_TRUE(sdl->saveScreenshot(folder.file("a.bmp")));
    qv::Surface shot = readBmp(folder.file("a.bmp"));
    EXPECT_EQ(shot.at(1, 1), rgba(255, 0, 0));
    EXPECT_EQ(shot.at(5, 1), rgba(0, 0, 255));

    // The screen keeps its pixels through a flip.
    sdl->flip();
    ASSERT_TRUE(sdl->saveScreenshot(folder.file("b.bmp")));
    EXPECT_EQ(readBmp(folder.file("b.bmp")).at(5, 1), rgba(0, 0, 255));

    sdl->closeScreen();
    EXPECT_FALSE(sdl->screenOpen());
    EXPECT_TRUE(sdl->spriteExists(5));
    ASSERT_TRUE(sdl->openScreen(false, 96, 64, ""));
    sdl->drawSprite(5, 10, 10);
    ASSERT_TRUE(sdl->saveScreenshot(folder.file("c.bmp")));
    shot = readBmp(folder.file("c.bmp"));
    EXPECT_EQ(shot.at(11, 11), rgba(0, 0, 255));
    EXPECT_EQ(shot.at(5, 1), rgba(0, 0, 0));  // a new screen starts black
}

// The window this test made (the one titled "sdl test"), found through SDL itself.
SDL_Window* testWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w != nullptr && std::string(SDL_GetWindowTitle(w)) == "sdl test") return w;
    }
    return nullptr;
}

// The window's own surface path alone.
struct SdlWindowSurfaceTest : SdlBackendTest {};

TEST_P(SdlWindowSurfaceTest, TheWindowShowsTheFrameAndKeepsItWhenItsSurfaceIsRemade) {
    // On X the frame is drawn straight into the window's memory: nothing is copied at a flip.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        EXPECT_TRUE(sdl->drawsIntoWindow());
    }
    ASSERT_TRUE(sdl->createSprite(5, 4, 4, false));
    sdl->fillRect(5, {0, 0, 4, 4}, rgba(255, 0, 0));
    sdl->drawSprite(5, 90, 60);
    sdl->flip();
    SDL_Window* window = testWindow();
    ASSERT_NE(window, nullptr);
    const auto shown = [&](int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
        return rgba(r, g, b);
    };
    EXPECT_EQ(shown(91, 61), rgba(255, 0, 0));
    EXPECT_EQ(shown(10, 10), rgba(0, 0, 0));

    // A new size remakes the window's surface; the frame drawn so far goes over to the new one,
    // and drawing goes on there.
    SDL_SetWindowSize(window, 128, 80);
    SDL_PumpEvents();
    sdl->flip();
    sdl->drawSprite(5, 0, 0);
    sdl->flip();
    EXPECT_EQ(shown(91, 61), rgba(255, 0, 0));
    EXPECT_EQ(shown(1, 1), rgba(255, 0, 0));
    ASSERT_TRUE(sdl->saveScreenshot(folder.file("resized.bmp")));
    const qv::Surface shot = readBmp(folder.file("resized.bmp"));
    ASSERT_EQ(shot.width, 96);
    EXPECT_EQ(shot.at(91, 61), rgba(255, 0, 0));
    EXPECT_EQ(shot.at(1, 1), rgba(255, 0, 0));
    EXPECT_EQ(shot.at(10, 10), rgba(0, 0, 0));
}

TEST_P(SdlBackendTest, ClosingTheWindowClosesItsScreen) {
    sdl->closeWindow();
    EXPECT_FALSE(sdl->screenOpen());
    EXPECT_FALSE(sdl->saveScreenshot(folder.file("none.bmp")));
    EXPECT_FALSE(sdl->openScreen(false, 96, 64, ""));
    sdl->closeWindow();
}

}  // namespace

namespace {

TEST_P(SdlBackendTest, FullScreenDisplayHasItsOwnWindowAndSize) {
    sdl->closeWindow();
    ASSERT_TRUE(sdl->openScreen(true, 80, 48, "full screen"));
    EXPECT_TRUE(sdl->screenOpen());
    ASSERT_TRUE(sdl->createSprite(1, 4, 4, false));
    sdl->fillRect(1, {0, 0, 4, 4}, rgba(0, 200, 0));
    sdl->drawSprite(1, 76, 44);
    ASSERT_TRUE(sdl->saveScreenshot(folder.file("full.bmp")));
    const qv::Surface shot = readBmp(folder.file("full.bmp"));
    EXPECT_EQ(shot.width, 80);
    EXPECT_EQ(shot.height, 48);
    EXPECT_EQ(shot.at(79, 47), rgba(0, 200, 0));
    sdl->closeScreen();
    EXPECT_FALSE(sdl->screenOpen());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(FramePaths, SdlBackendTest, ::testing::Values("gpu", "cpu", "surface"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });
INSTANTIATE_TEST_SUITE_P(FramePaths, SdlWindowSurfaceTest, ::testing::Values("surface"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

namespace {

TEST(FramePathChoice, NamesOfRenderersAndPaths) {
    // Renderer and GL driver names as SDL and Mesa report them.
    const struct {
        const char* name;
        bool software;
    } renderers[] = {
        {"software", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"opengl", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& r : renderers) EXPECT_EQ(qv::softwareRendererName(r.name), r.software) << r.name;

    EXPECT_EQ(qv::framePathNamed("gpu"), qv::FramePath::Gpu);
    EXPECT_EQ(qv::framePathNamed("CPU"), qv::FramePath::Streaming);
    EXPECT_EQ(qv::framePathNamed("surface"), qv::FramePath::WindowSurface);
    EXPECT_EQ(qv::framePathNamed("fast"), std::nullopt);
    EXPECT_EQ(qv::framePathNamed(""), std::nullopt);
}

}  // namespace
