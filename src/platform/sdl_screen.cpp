// The SDL back-end's screen: the renderer and its target texture, the sprites' textures, drawing,
// the paced flip and screenshots.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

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

    renderer_ = makeRenderer(host, useVsync(host, pacer_.framesPerSecond));
    if (renderer_ == nullptr) {
        destroyWindow(fullscreenWindow_);
        return false;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    screenTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (screenTarget_ != nullptr && SDL_SetRenderTarget(renderer_, screenTarget_) != 0) {
        SDL_DestroyTexture(screenTarget_);
        screenTarget_ = nullptr;
    }
    if (screenTarget_ != nullptr) SDL_SetTextureBlendMode(screenTarget_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (fullscreen) {
        // The full-screen display takes the focus at once; the game never activates it itself.
        showCursor(false);
        SDL_RaiseWindow(fullscreenWindow_);
        SDL_SetWindowInputFocus(fullscreenWindow_);
    }
    pacer_.deadline = 0;
    return true;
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
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    screenWidth_ = 0;
    screenHeight_ = 0;
    destroyWindow(fullscreenWindow_);
}

bool SdlPlatform::screenOpen() { return renderer_ != nullptr; }

void SdlPlatform::setFrameRate(int framesPerSecond) {
    setPacerRate(pacer_, framesPerSecond);
    SDL_Window* host = fullscreenWindow_ != nullptr ? fullscreenWindow_ : window_;
    if (renderer_ != nullptr && host != nullptr) SDL_RenderSetVSync(renderer_, useVsync(host, pacer_.framesPerSecond) ? 1 : 0);
}

void SdlPlatform::waitUntil(std::uint64_t due) {
    // Sleep while more than a millisecond and a half remains, waking a millisecond early (the
    // scheduler may oversleep a little), then spin on the counter for the rest.
    const std::uint64_t frequency = pacer_.frequency;
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const std::uint64_t leftMicros = (due - now) * 1000000 / frequency;
        if (leftMicros > 1500) std::this_thread::sleep_for(std::chrono::microseconds(leftMicros - 1000));
    }
}

void SdlPlatform::flip() {
    pumpEvents();
    waitUntil(frameDue(pacer_, SDL_GetPerformanceCounter()));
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
    if (sprite.keepAlpha) {
        SDL_UpdateTexture(entry.texture, nullptr, sprite.picture.pixels.data(), pitch);
    } else {
        // An opaque sprite is opaque whatever its picture's alpha says, also when drawn faded.
        std::vector<Colour> opaque(sprite.picture.pixels);
        for (Colour& c : opaque) c |= 0xFF000000u;
        SDL_UpdateTexture(entry.texture, nullptr, opaque.data(), pitch);
    }
    entry.version = sprite.version;
    return entry.texture;
}

void SdlPlatform::drawTexture(int id, std::int64_t x, std::int64_t y, int intensity, bool blended) {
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
    if (renderer_ == nullptr) return false;
    Surface shot = makeSurface(screenWidth_, screenHeight_, 0);
    if (shot.pixels.empty()) return false;
    // With the target texture bound this reads what has been drawn; without it, the back buffer.
    const SDL_Rect whole{0, 0, screenWidth_, screenHeight_};
    if (SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(), screenWidth_ * 4) != 0) {
        return false;
    }
    return writeBmp(path, shot);
}

}  // namespace qv
