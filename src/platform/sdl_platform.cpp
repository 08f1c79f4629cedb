// The SDL back-end's window side: the video subsystem, desktops, the game window, its events and
// message boxes; also the sprite and text operations, which work on the shared table and fonts.
// The screen, textures and flip are in sdl_screen.cpp.
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

constexpr std::size_t kMaxQueuedEvents = 64;

// The display's logical dots per inch over 96, on a quarter step (100 %, 125 %, 150 % ...), as
// desktops offer it; servers that report the panel's physical density give values near a step.
double displayScale(bool horizontal) {
    float diagonal = 0;
    float across = 0;
    float down = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &across, &down) != 0) return 1.0;
    const double dpi = horizontal ? across : down;
    if (!(dpi > 0) || !std::isfinite(dpi)) return 1.0;
    return std::clamp(std::round(dpi / 96.0 * 4.0) / 4.0, 1.0, 4.0);
}

WindowEvent translate(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent::Activated;
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent::Deactivated;
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent::Minimised;
        case SDL_WINDOWEVENT_RESTORED: return WindowEvent::Restored;
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent::CloseRequested;
        case SDL_WINDOWEVENT_EXPOSED: return WindowEvent::RepaintRequested;
        default: return WindowEvent::None;
    }
}

}  // namespace

SdlPlatform::SdlPlatform(PlatformOptions options) : PlatformBase(std::move(options)), fonts_(makeFontStore()) {
    pacer_.frequency = SDL_GetPerformanceFrequency();
}

SdlPlatform::~SdlPlatform() { shutdown(); }

bool SdlPlatform::ensureVideo() {
    if (videoStarted_) return true;
    if (videoFailed_) return false;
    // Pixel art: every stretched draw samples the nearest pixel.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoFailed_ = true;
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool SdlPlatform::initSprites() {
    // A failed attempt (no display yet) may be tried again.
    videoFailed_ = false;
    return ensureVideo();
}

void SdlPlatform::shutdown() {
    closeScreen();
    closeWindow();
    if (fonts_) unloadFonts(*fonts_);
    PlatformBase::shutdown();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
    events_.clear();
}

// ---- desktop --------------------------------------------------------------------------------

int SdlPlatform::desktopCount() {
    if (!ensureVideo()) return 0;
    return std::max(SDL_GetNumVideoDisplays(), 0);
}

Size SdlPlatform::desktopSize(int index) {
    SDL_DisplayMode mode{};
    if (!ensureVideo() || index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0) return Size{};
    return Size{mode.w, mode.h};
}

double SdlPlatform::desktopScaleX() { return ensureVideo() ? displayScale(true) : 1.0; }
double SdlPlatform::desktopScaleY() { return ensureVideo() ? displayScale(false) : 1.0; }

// ---- window ---------------------------------------------------------------------------------

bool SdlPlatform::createWindow(WindowStyle style, int clientWidth, int clientHeight, const std::string& title) {
    closeWindow();
    if (!ensureVideo() || clientWidth <= 0 || clientHeight <= 0) return false;
    // SDL sizes windows in the display's pixels here, so the scaled units are turned back into
    // pixels; the round trip lands on the screen size the game asked for.
    const int width = static_cast<int>(std::lround(clientWidth * desktopScaleX()));
    const int height = static_cast<int>(std::lround(clientHeight * desktopScaleY()));
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style == WindowStyle::Popup) flags |= SDL_WINDOW_BORDERLESS;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0), width,
                               height, flags);
    return window_ != nullptr;
}

void SdlPlatform::destroyWindow(SDL_Window*& window) {
    if (window == nullptr) return;
    // Closing the focused window takes the focus with it; the game hears of that as it would of
    // any other deactivation (the settings screen's re-open counts on it).
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0) queueEvent(WindowEvent::Deactivated);
    SDL_DestroyWindow(window);
    window = nullptr;
}

void SdlPlatform::closeWindow() {
    if (window_ == nullptr) return;
    if (screenOpen() && fullscreenWindow_ == nullptr) closeScreen();
    destroyWindow(window_);
}

void SdlPlatform::placeLargeWindow() {
    // A window larger than the display in a direction starts with its frame at that edge.
    SDL_Rect bounds{};
    if (window_ == nullptr || SDL_GetDisplayBounds(0, &bounds) != 0) return;
    int width = 0, height = 0, x = 0, y = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const bool wide = width + left + right > bounds.w;
    const bool tall = height + top + bottom > bounds.h;
    if (wide || tall) SDL_SetWindowPosition(window_, wide ? bounds.x + left : x, tall ? bounds.y + top : y);
}

void SdlPlatform::showWindow() {
    if (window_ == nullptr) return;
    SDL_ShowWindow(window_);
    placeLargeWindow();
}

void SdlPlatform::activateWindow() {
    if (window_ == nullptr) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void SdlPlatform::minimiseWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void SdlPlatform::showCursor(bool shown) {
    cursorShown_ = shown;
    if (ensureVideo()) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::queueEvent(WindowEvent event) {
    if (event == WindowEvent::None) return;
    // In full screen nobody reads the queue; it keeps only the latest events.
    if (events_.size() >= kMaxQueuedEvents) events_.pop_front();
    if (event == WindowEvent::CloseRequested && !events_.empty() && events_.back() == event) return;
    events_.push_back(event);
}

void SdlPlatform::pumpEvents() {
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (feedSdlEvent(event)) continue;
        if (event.type == SDL_QUIT) {
            // The last window's close button, or the session asking the program to end.
            queueEvent(WindowEvent::CloseRequested);
        } else if (event.type == SDL_WINDOWEVENT) {
            SDL_Window* current = fullscreenWindow_ != nullptr ? fullscreenWindow_ : window_;
            if (current == nullptr || event.window.windowID != SDL_GetWindowID(current)) continue;
            queueEvent(translate(event.window));
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            // Every texture is gone with the device; they are made again at their next draw.
            dropTextures();
        }
    }
}

WindowEvent SdlPlatform::nextWindowEvent() {
    if (events_.empty()) pumpEvents();
    if (events_.empty()) return WindowEvent::None;
    const WindowEvent event = events_.front();
    events_.pop_front();
    return event;
}

void SdlPlatform::messageBox(const std::string& title, const std::string& message) {
    SDL_Window* parent = fullscreenWindow_ != nullptr ? fullscreenWindow_ : window_;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) == 0) return;
    // No display to show it on.
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
}

bool SdlPlatform::screenActive() {
    SDL_Window* shown = fullscreenWindow_ != nullptr ? fullscreenWindow_ : window_;
    if (shown == nullptr) return false;
    pumpEvents();
    const Uint32 flags = SDL_GetWindowFlags(shown);
    return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// ---- sprites and text: the shared table, mirrored into textures as they are drawn -----------

bool SdlPlatform::loadSprite(int id, const std::uint8_t* png, std::size_t size, bool keepAlpha, bool withMask) {
    pictureChanging(id);
    return loadSpriteFromPng(sprites_, id, png, size, keepAlpha, withMask);
}

bool SdlPlatform::loadPreparedSprite(int id, PreparedAsset picture, bool keepAlpha, bool withMask) {
    pictureChanging(id);
    return loadDecodedSprite(sprites_, id, std::move(picture), keepAlpha, withMask);
}

bool SdlPlatform::createSprite(int id, int width, int height, bool keepAlpha) {
    pictureChanging(id);
    return createEmptySprite(sprites_, id, width, height, keepAlpha);
}

int SdlPlatform::createSpriteAuto(int width, int height, bool keepAlpha) {
    return createAutoSprite(sprites_, width, height, keepAlpha);
}

bool SdlPlatform::copySprite(int dst, int src) {
    pictureChanging(dst);
    return qv::copySprite(sprites_, dst, src);
}

void SdlPlatform::deleteSprite(int id) {
    pictureChanging(id);
    eraseSprite(sprites_, id);
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

bool SdlPlatform::spriteExists(int id) { return findSprite(sprites_, id) != nullptr; }

Size SdlPlatform::spriteImageSize(int id) { return pictureSize(sprites_, id); }

Size SdlPlatform::spriteDrawSize(int id) { return drawnSize(sprites_, id); }

void SdlPlatform::clipSprite(int id, Rect source) {
    if (Sprite* s = findSprite(sprites_, id)) qv::clipSprite(*s, source);
}

void SdlPlatform::zoomSprite(int id, int width, int height) {
    if (Sprite* s = findSprite(sprites_, id)) qv::zoomSprite(*s, width, height);
}

bool SdlPlatform::resampleSprite(int id, int width, int height) {
    pictureChanging(id);
    Sprite* s = findSprite(sprites_, id);
    return s != nullptr && qv::resampleSprite(sprites_, *s, width, height);
}

bool SdlPlatform::spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) {
    return qv::spritesCollide(sprites_, a, xa, ya, b, xb, yb);
}

void SdlPlatform::fillRect(int sprite, Rect area, Colour colour) {
    pictureChanging(sprite);
    fillSpriteArea(sprites_, sprite, area, colour);
}

bool SdlPlatform::registerFontFile(const std::string& path) { return qv::registerFontFile(*fonts_, path); }

bool SdlPlatform::registerFontBytes(const std::uint8_t* data, std::size_t size) {
    return qv::registerFontBytes(*fonts_, data, size);
}

bool SdlPlatform::loadFont(int slot, const std::string& faceName, int pixelSize) {
    return qv::loadFont(*fonts_, slot, faceName, scaledFontSize(pixelSize, desktopScaleY()));
}

bool SdlPlatform::fontLoaded(int slot) { return qv::fontLoaded(*fonts_, slot); }

Size SdlPlatform::drawText(int sprite, int font, int x, int y, const std::string& text, Colour foreground, Colour back) {
    Sprite* s = findSprite(sprites_, sprite);
    if (s == nullptr) return Size{};
    pictureChanging(sprite);
    const Size drawn = qv::drawText(*fonts_, s->picture, font, x, y, text, foreground, back);
    pictureChanged(sprites_, *s);
    return drawn;
}

Size SdlPlatform::measureText(int font, const std::string& text) { return qv::measureText(*fonts_, font, text); }

}  // namespace qv
