// The SDL back-end's screen: the renderer and its target texture, the sprites' textures, drawing,
// the paced flip and screenshots; or, on a software rasteriser, the CPU screen buffer and its one
// upload per flip.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "platform/blitter.h"
#include "platform/bmp_writer.h"
#include "platform/sdl_platform.h"

namespace qv {

namespace {

// The refresh rate of the display the window is on, 0 when unknown.
int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Vertical sync helps only where it ticks at the game's own rate; elsewhere (a 144 Hz panel) the
// timer alone holds the frame rate.
bool useVsync(SDL_Window* window, int framesPerSecond) { return framesPerSecond == 60 && refreshRate(window) == 60; }

SDL_Renderer* makeRenderer(SDL_Window* window, bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

bool fitsInt(std::int64_t v) {
    return v >= std::numeric_limits<int>::min() / 2 && v <= std::numeric_limits<int>::max() / 2;
}

}  // namespace

bool SdlPlatform::openScreen(bool fullscreen, int width, int height, const std::string& title) {
    closeScreen();
    if (!ensureVideo() || width <= 0 || height <= 0) return false;
    SDL_Window* host = window_;
    if (fullscreen) {
        fullscreenWindow_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                             SDL_WINDOWPOS_CENTERED_DISPLAY(0), width, height, SDL_WINDOW_FULLSCREEN);
        if (fullscreenWindow_ == nullptr) return false;
        SDL_DisplayMode mode{SDL_PIXELFORMAT_ARGB8888, width, height, 0, nullptr};
        SDL_SetWindowDisplayMode(fullscreenWindow_, &mode);
        host = fullscreenWindow_;
    }
    if (host == nullptr) return false;
    host_ = host;
    screenWidth_ = width;
    screenHeight_ = height;

    const std::optional<FramePath> forced = forcedFramePath();
    bool opened = false;
    bool surfaceFailed = false;
    if (forced == FramePath::WindowSurface || (!forced && xServerWithoutGpu(host))) {
        // No renderer is made, so no GL driver is loaded at all.
        opened = openCpuScreen(FramePath::WindowSurface, width, height);
        surfaceFailed = !opened;
    }
    if (!opened) {
        // Where the window cannot give its surface, any renderer is better than no screen.
        const bool vsync = useVsync(host, pacer_.framesPerSecond);
        renderer_ = makeRenderer(host, vsync);
        if (renderer_ != nullptr) {
            FramePath path = forced ? *forced : softwareRenderer(renderer_) ? FramePath::WindowSurface : FramePath::Gpu;
            if (path == FramePath::WindowSurface && surfaceFailed) path = FramePath::Streaming;
            opened = path != FramePath::Gpu && openCpuScreen(path, width, height);
            if (!opened && renderer_ == nullptr) renderer_ = makeRenderer(host, vsync);
            if (!opened) opened = openGpuScreen(width, height);
        }
    }
    if (!opened) {
        closeScreen();
        return false;
    }
    if (fullscreen) {
        // The full-screen display takes the focus at once; the game never activates it itself.
        showCursor(false);
        SDL_RaiseWindow(fullscreenWindow_);
        SDL_SetWindowInputFocus(fullscreenWindow_);
    }
    pacer_.deadline = 0;
    return true;
}

bool SdlPlatform::openGpuScreen(int width, int height) {
    if (renderer_ == nullptr) return false;
    framePath_ = FramePath::Gpu;
    screenTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (screenTarget_ != nullptr && SDL_SetRenderTarget(renderer_, screenTarget_) != 0) {
        SDL_DestroyTexture(screenTarget_);
        screenTarget_ = nullptr;
    }
    if (screenTarget_ != nullptr) SDL_SetTextureBlendMode(screenTarget_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

bool SdlPlatform::openCpuScreen(FramePath path, int width, int height) {
    if (path == FramePath::Streaming) {
        cpuScreen_ = makeSurface(width, height, rgba(0, 0, 0));
        if (cpuScreen_.empty()) return false;
        streamTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (streamTexture_ == nullptr) {
            cpuScreen_ = Surface{};
            return false;
        }
        SDL_SetTextureBlendMode(streamTexture_, SDL_BLENDMODE_NONE);
        screen_ = Canvas(cpuScreen_);
        redraw_.forget();
    } else {
        if (renderer_ != nullptr) {
            // A window's own surface and a renderer cannot share the window.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        // X11 copies the surface to the window itself (shared memory where it can); routing it
        // through a GL texture would bring back the very cost this path avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!bindWindowSurface(nullptr)) return false;
        surfaceOpen_ = true;
    }
    framePath_ = path;
    return true;
}

namespace {

// A window surface the blitter can draw into as it is: four bytes a pixel with blue in the
// lowest byte and the top byte alpha or unused, no lock, and room for the whole screen.
bool drawableInPlace(const SDL_Surface* target, int width, int height) {
    const Uint32 format = target->format->format;
    return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(target) &&
           target->pixels != nullptr && target->pitch % 4 == 0 && target->w >= width && target->h >= height;
}

}  // namespace

bool SdlPlatform::bindWindowSurface(const Surface* frame) {
    // A window's surface is remade when its size changes: the one drawn into so far is still
    // readable until SDL_GetWindowSurface hands out the next, hence the frame carried in.
    SDL_Surface* target = SDL_GetWindowSurface(host_);
    if (target == nullptr) {
        windowSurface_ = nullptr;
        return false;
    }
    if (drawableInPlace(target, screenWidth_, screenHeight_)) {
        // The frame is drawn straight into the window's memory: nothing to copy at the flip.
        if (cpuScreenView_ != nullptr) SDL_FreeSurface(cpuScreenView_);
        cpuScreenView_ = nullptr;
        cpuScreen_ = Surface{};
        windowSurface_ = target;
        screen_ = Canvas(static_cast<Colour*>(target->pixels), screenWidth_, screenHeight_,
                         static_cast<std::size_t>(target->pitch) / 4);
        redraw_.forget();
        if (frame != nullptr) {
            copyInto(screen_, *frame);
        } else {
            for (int y = 0; y < screenHeight_; ++y) std::fill(screen_.row(y), screen_.row(y) + screenWidth_, rgba(0, 0, 0));
        }
        return true;
    }
    // Another pixel format: draw into our own buffer and let SDL convert it at each flip.
    windowSurface_ = nullptr;
    if (cpuScreenView_ == nullptr) {
        cpuScreen_ = frame != nullptr ? *frame : makeSurface(screenWidth_, screenHeight_, rgba(0, 0, 0));
        if (cpuScreen_.empty()) return false;
        cpuScreenView_ = SDL_CreateRGBSurfaceWithFormatFrom(cpuScreen_.pixels().data(), screenWidth_, screenHeight_, 32,
                                                            screenWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
        if (cpuScreenView_ == nullptr) {
            cpuScreen_ = Surface{};
            return false;
        }
        SDL_SetSurfaceBlendMode(cpuScreenView_, SDL_BLENDMODE_NONE);
    }
    screen_ = Canvas(cpuScreen_);
    redraw_.forget();
    return true;
}

void SdlPlatform::presentCpuScreen() {
    if (framePath_ == FramePath::Streaming) {
        SDL_UpdateTexture(streamTexture_, nullptr, cpuScreen_.pixels().data(), screenWidth_ * 4);
        const SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
        SDL_RenderCopy(renderer_, streamTexture_, nullptr, &whole);
        SDL_RenderPresent(renderer_);
        return;
    }
    if (windowSurface_ != nullptr) {
        if (SDL_UpdateWindowSurface(host_) == 0) return;
        // The window's surface went stale (a new size): show the frame in the one that replaces it.
        const Surface frame = copyOf(screen_);
        if (!bindWindowSurface(&frame)) return;
        if (windowSurface_ != nullptr) {
            SDL_UpdateWindowSurface(host_);
            return;
        }
    }
    SDL_Surface* target = SDL_GetWindowSurface(host_);
    if (target == nullptr) return;
    if (drawableInPlace(target, screenWidth_, screenHeight_)) {
        // The window now takes our pixels as they are (it was remade in a format we can draw into).
        const Surface frame = cpuScreen_;
        if (bindWindowSurface(&frame) && windowSurface_ != nullptr) {
            SDL_UpdateWindowSurface(host_);
            return;
        }
    }
    SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
    SDL_Rect at{0, 0, screenWidth_, screenHeight_};
    SDL_BlitSurface(cpuScreenView_, &whole, target, &at);
    SDL_UpdateWindowSurface(host_);
}

void SdlPlatform::dropTextures() {
    for (auto& [id, entry] : textures_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
}

void SdlPlatform::closeScreen() {
    dropTextures();
    if (screenTarget_ != nullptr) SDL_DestroyTexture(screenTarget_);
    screenTarget_ = nullptr;
    if (streamTexture_ != nullptr) SDL_DestroyTexture(streamTexture_);
    streamTexture_ = nullptr;
    if (cpuScreenView_ != nullptr) SDL_FreeSurface(cpuScreenView_);
    cpuScreenView_ = nullptr;
    cpuScreen_ = Surface{};
    windowSurface_ = nullptr;
    screen_ = Canvas{};
    redraw_ = FrameRedraw{};
    surfaceOpen_ = false;
    framePath_ = FramePath::Gpu;
    host_ = nullptr;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    screenWidth_ = 0;
    screenHeight_ = 0;
    destroyWindow(fullscreenWindow_);
}

bool SdlPlatform::screenOpen() { return renderer_ != nullptr || surfaceOpen_; }

void SdlPlatform::setFrameRate(int framesPerSecond) {
    setPacerRate(pacer_, framesPerSecond);
    SDL_Window* host = fullscreenWindow_ != nullptr ? fullscreenWindow_ : window_;
    if (renderer_ != nullptr && host != nullptr) SDL_RenderSetVSync(renderer_, useVsync(host, pacer_.framesPerSecond) ? 1 : 0);
}

void SdlPlatform::waitUntil(std::uint64_t due) {
    // Sleep until a fifth of a millisecond is left (a sleep here oversleeps by some tens of
    // microseconds, never by that much), then give the core away until the counter gets there:
    // the frame costs no processor time while it waits.
    const std::uint64_t frequency = pacer_.frequency;
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const std::uint64_t leftMicros = (due - now) * 1000000 / frequency;
        if (leftMicros > 200) std::this_thread::sleep_for(std::chrono::microseconds(leftMicros - 150));
        else std::this_thread::yield();
    }
}

void SdlPlatform::flip() {
    pumpEvents();
    if (cpuFrame()) redraw_.finish(screen_);
    waitUntil(frameDue(pacer_, SDL_GetPerformanceCounter()));
    if (cpuFrame()) {
        presentCpuScreen();
        return;
    }
    if (renderer_ == nullptr) return;
    if (screenTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
        SDL_RenderCopy(renderer_, screenTarget_, nullptr, &whole);
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, screenTarget_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

SDL_Texture* SdlPlatform::textureFor(int id, const Sprite& sprite) {
    Texture& entry = textures_[id];
    if (entry.texture != nullptr && entry.version == sprite.version) return entry.texture;
    const int width = sprite.picture.width;
    const int height = sprite.picture.height;
    if (entry.texture != nullptr && (entry.width != width || entry.height != height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.texture == nullptr) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (entry.texture == nullptr) {
            textures_.erase(id);
            return nullptr;
        }
        entry.width = width;
        entry.height = height;
    }
    const int pitch = width * 4;
    const Surface& picture = sprite.picture;
    const Colour* inOrder = picture.pixelsInOrder();
    if (sprite.keepAlpha && inOrder != nullptr) {
        SDL_UpdateTexture(entry.texture, nullptr, inOrder, pitch);
    } else {
        // The texture needs every row; an opaque sprite is opaque whatever its picture's alpha
        // says, also when drawn faded.
        std::vector<Colour> whole;
        whole.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) whole.insert(whole.end(), picture.row(y), picture.row(y) + width);
        if (!sprite.keepAlpha)
            for (Colour& c : whole) c |= 0xFF000000u;
        SDL_UpdateTexture(entry.texture, nullptr, whole.data(), pitch);
    }
    entry.version = sprite.version;
    return entry.texture;
}

void SdlPlatform::drawTexture(int id, std::int64_t x, std::int64_t y, int intensity, bool blended) {
    if (cpuFrame()) {
        redraw_.draw(screen_, sprites_, id, x, y, intensity, blended);
        return;
    }
    const Sprite* sprite = findSprite(sprites_, id);
    if (sprite == nullptr || renderer_ == nullptr || sprite->drawSize.w <= 0 || sprite->drawSize.h <= 0) return;
    if (x >= screenWidth_ || y >= screenHeight_ || x + sprite->drawSize.w <= 0 || y + sprite->drawSize.h <= 0) return;
    if (!fitsInt(x) || !fitsInt(y) || sprite->clip.w <= 0 || sprite->clip.h <= 0) return;
    SDL_Texture* texture = textureFor(id, *sprite);
    if (texture == nullptr) return;
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(blended ? std::clamp(intensity, 0, 255) : 255));
    const SDL_Rect source{sprite->clip.x, sprite->clip.y, sprite->clip.w, sprite->clip.h};
    const SDL_Rect target{static_cast<int>(x), static_cast<int>(y), sprite->drawSize.w, sprite->drawSize.h};
    SDL_RenderCopy(renderer_, texture, &source, &target);
}

void SdlPlatform::drawSprite(int id, std::int64_t x, std::int64_t y) { drawTexture(id, x, y, 255, false); }

void SdlPlatform::drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) {
    if (intensity <= 0) return;
    drawTexture(id, x, y, intensity, true);
}

bool SdlPlatform::saveScreenshot(const std::string& path) {
    if (cpuFrame()) redraw_.settle(screen_);
    if (cpuFrame()) return writeBmp(path, windowSurface_ != nullptr ? copyOf(screen_) : cpuScreen_);
    if (renderer_ == nullptr) return false;
    Surface shot = makeUnfilledSurface(screenWidth_, screenHeight_);  // read back whole, or not kept
    if (shot.empty()) return false;
    // With the target texture bound this reads what has been drawn; without it, the back buffer.
    const SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
    if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, shot.pixels().data(), screenWidth_ * 4) != 0) {
        return false;
    }
    return writeBmp(path, shot);
}

}  // namespace qv
