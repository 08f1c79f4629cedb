/*
 * Runs the platform calls against plain memory, so a program can be driven and inspected without a
 * display. Window calls edit one window record and queue events, drawing calls look sprites up in
 * a table and write into a framebuffer, and flip moves a virtual clock and the sound on together.
 * Focus is a single flag that both the window and the screen paths change, mostly by way of
 * queueWindowEvent. A windowed screen needs createWindow before openScreen, while a full-screen
 * one stands alone. The failNext calls arm flags that the matching call clears when it fails.
 */
#include "platform/headless_platform.h"

#include <algorithm>

#include "platform/blitter.h"
#include "platform/bmp_writer.h"
#include "platform/input_state.h"

namespace qv {

namespace {

constexpr std::uint64_t kAudioRate = 44100;

// Works on a copy inside the initialiser list, because PlatformBase receives its options before
// the constructor body runs and setting the flag there would come too late.
PlatformOptions headlessOptions(PlatformOptions options) {
    options.headless = true;
    return options;
}

}  // namespace

// The font calls dereference fonts_ without a check, so the store is made here, before any of them
// can run.
HeadlessPlatform::HeadlessPlatform(PlatformOptions options)
    : PlatformBase(headlessOptions(std::move(options))), fonts_(makeFontStore()) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// The flag is cleared as it is read: one call fails and the next succeeds.
bool HeadlessPlatform::initSprites() {
    const bool fail = failInitSprites_;
    failInitSprites_ = false;
    return !fail;
}

// closeWindow leaves a full-screen display open, so the screen is closed on its own first. The
// base class goes last, once this class has let go of its display state.
void HeadlessPlatform::shutdown() {
    closeScreen();
    closeWindow();
    PlatformBase::shutdown();
}

// ---- desktop and window ---------------------------------------------------------------------

int HeadlessPlatform::desktopCount() { return desktopCount_; }

// All desktops share one size. An index outside 0..desktopCount_-1 gives a default Size.
Size HeadlessPlatform::desktopSize(int index) { return index >= 0 && index < desktopCount_ ? desktop_ : Size{}; }

double HeadlessPlatform::desktopScaleX() { return scaleX_; }
double HeadlessPlatform::desktopScaleY() { return scaleY_; }

bool HeadlessPlatform::createWindow(WindowStyle style, int clientWidth, int clientHeight, const std::string& title) {
    // The earlier window goes even if this call then fails. Events it queued stay in the queue.
    closeWindow();
    if (failCreateWindow_ || clientWidth <= 0 || clientHeight <= 0) {
        // An armed failure is also used up by a call that would have failed on its size anyway.
        failCreateWindow_ = false;
        return false;
    }
    window_.open = true;
    window_.shown = false;
    window_.minimised = false;
    window_.style = style;
    window_.clientWidth = clientWidth;
    window_.clientHeight = clientHeight;
    window_.title = title;
    // The record is filled field by field instead of being replaced whole, so this count carries
    // over from window to window. Failed calls do not reach it.
    ++window_.created;
    active_ = false;  // a hidden window has no focus until it is activated
    return true;
}

void HeadlessPlatform::closeWindow() {
    if (!window_.open) return;
    // A windowed screen cannot outlive its window; a full-screen one does not depend on it and
    // stays.
    if (screenOpen_ && !fullscreen_) closeScreen();
    // Closing the focused window takes the focus with it, as a window manager reports it.
    if (active_) queueWindowEvent(WindowEvent::Deactivated);
    window_.open = false;
    window_.shown = false;
}

void HeadlessPlatform::showWindow() {
    if (window_.open) window_.shown = true;
}

void HeadlessPlatform::activateWindow() {
    if (!window_.open) return;
    window_.shown = true;
    // Read before anything is queued, because Restored sets active_ itself. Testing active_
    // afterwards would lose the second event: a minimised, inactive window must yield Restored and
    // then Activated.
    const bool wasActive = active_;
    if (window_.minimised) queueWindowEvent(WindowEvent::Restored);
    if (!wasActive) queueWindowEvent(WindowEvent::Activated);
}

void HeadlessPlatform::minimiseWindow() {
    if (!window_.open || window_.minimised) return;
    // Has to come before Minimised, which clears active_ and would make this test fail.
    if (active_) queueWindowEvent(WindowEvent::Deactivated);
    queueWindowEvent(WindowEvent::Minimised);
}

void HeadlessPlatform::showCursor(bool shown) { cursorShown_ = shown; }

WindowEvent HeadlessPlatform::nextWindowEvent() {
    if (events_.empty()) return WindowEvent::None;
    const WindowEvent event = events_.front();
    events_.pop_front();
    return event;
}

void HeadlessPlatform::messageBox(const std::string& title, const std::string& message) {
    messageBoxes_.push_back(MessageBoxShown{title, message});
}

// ---- screen ---------------------------------------------------------------------------------

bool HeadlessPlatform::openScreen(bool fullscreen, int width, int height, const std::string& title) {
    closeScreen();
    // Full screen needs no window, but a windowed screen is refused until one is open. The
    // previous screen is already gone by the time this is decided.
    if (failOpenScreen_ || !usablePictureSize(width, height) || (!fullscreen && !window_.open)) {
        failOpenScreen_ = false;
        return false;
    }
    screen_ = makeSurface(width, height, rgba(0, 0, 0));
    screenOpen_ = true;
    fullscreen_ = fullscreen;
    // closeScreen does not undo these: the cursor stays hidden and the focus stays set until
    // another call changes them.
    if (fullscreen) {
        screenTitle_ = title;
        cursorShown_ = false;
        active_ = true;
    }
    return true;
}

// Harmless to repeat. The empty surface has no pixels, so screenPixel answers 0 everywhere until
// the next openScreen.
void HeadlessPlatform::closeScreen() {
    screen_ = Surface{};
    screenOpen_ = false;
    fullscreen_ = false;
}

bool HeadlessPlatform::screenOpen() { return screenOpen_; }

void HeadlessPlatform::setFrameRate(int framesPerSecond) {
    // flip divides by this rate, so zero and negative values leave the old one in place.
    if (framesPerSecond > 0) frameRate_ = framesPerSecond;
}

int HeadlessPlatform::playSound(int id, bool loop, int volume) {
    soundsPlayed_.push_back({id, loop, volume});
    return PlatformBase::playSound(id, loop, volume);
}

void HeadlessPlatform::flip() {
    ++flips_;
    // The clock moves by whole microseconds with the remainder carried, so 60 flips at 60 frames
    // a second are exactly one second.
    const auto rate = static_cast<std::uint64_t>(frameRate_);
    // The debt is in microseconds times the rate. At 60 the first flip adds 16,666 and leaves 40,
    // the second adds 16,667 and leaves 20, the third adds 16,667 and leaves 0: 50,000 in three
    // flips.
    clockMicrosOwed_ += 1000000;
    clockMicros_ += clockMicrosOwed_ / rate;
    clockMicrosOwed_ %= rate;
    // Whole sample frames per flip, the remainder carried on: 735 a flip at 60 frames a second.
    audioFramesOwed_ += kAudioRate;
    const std::uint64_t frames = audioFramesOwed_ / static_cast<std::uint64_t>(frameRate_);
    // Keeps the remainder of the division. At 64 frames a second a flip takes 689 sample frames
    // and leaves 4, so every sixteenth flip takes 690.
    audioFramesOwed_ -= frames * static_cast<std::uint64_t>(frameRate_);
    // Happens only at rates above 44,100; the debt stays and is paid by a later flip.
    if (frames == 0) return;
    // Rendered even with no tap set, since rendering is what moves the voices on.
    const std::vector<std::int16_t> mixed = renderAudio(static_cast<int>(frames));
    if (audioTap_ != nullptr) audioTap_->insert(audioTap_->end(), mixed.begin(), mixed.end());
}

bool HeadlessPlatform::screenActive() { return active_; }

// While the screen is closed this returns false without touching the path.
bool HeadlessPlatform::saveScreenshot(const std::string& path) { return screenOpen_ && writeBmp(path, screen_); }

// ---- sprites --------------------------------------------------------------------------------

bool HeadlessPlatform::loadSprite(int id, const std::uint8_t* png, std::size_t size, bool keepAlpha, bool withMask) {
    return loadSpriteFromPng(sprites_, id, png, size, keepAlpha, withMask);
}

bool HeadlessPlatform::loadPreparedSprite(int id, PreparedAsset picture, bool keepAlpha, bool withMask) {
    return loadDecodedSprite(sprites_, id, std::move(picture), keepAlpha, withMask);
}

bool HeadlessPlatform::createSprite(int id, int width, int height, bool keepAlpha) {
    return createEmptySprite(sprites_, id, width, height, keepAlpha);
}

int HeadlessPlatform::createSpriteAuto(int width, int height, bool keepAlpha) {
    return createAutoSprite(sprites_, width, height, keepAlpha);
}

// The qv:: is needed: inside the class the bare name finds this member, which hides the free
// function.
bool HeadlessPlatform::copySprite(int dst, int src) { return qv::copySprite(sprites_, dst, src); }

void HeadlessPlatform::deleteSprite(int id) { eraseSprite(sprites_, id); }

bool HeadlessPlatform::spriteExists(int id) { return findSprite(sprites_, id) != nullptr; }

Size HeadlessPlatform::spriteImageSize(int id) { return pictureSize(sprites_, id); }

Size HeadlessPlatform::spriteDrawSize(int id) { return drawnSize(sprites_, id); }

void HeadlessPlatform::clipSprite(int id, Rect source) {
    if (Sprite* s = findSprite(sprites_, id)) qv::clipSprite(*s, source);
}

void HeadlessPlatform::zoomSprite(int id, int width, int height) {
    if (Sprite* s = findSprite(sprites_, id)) qv::zoomSprite(*s, width, height);
}

bool HeadlessPlatform::resampleSprite(int id, int width, int height) {
    Sprite* s = findSprite(sprites_, id);
    return s != nullptr && qv::resampleSprite(sprites_, *s, width, height);
}

void HeadlessPlatform::drawSprite(int id, std::int64_t x, std::int64_t y) {
    const Sprite* s = findSprite(sprites_, id);
    if (s == nullptr || !screenOpen_) return;
    // keepAlpha plays no part here; only the blended draw passes it on.
    blitOpaque(screen_, s->picture, s->clip, x, y, s->drawSize.w, s->drawSize.h);
}

void HeadlessPlatform::drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) {
    const Sprite* s = findSprite(sprites_, id);
    if (s == nullptr || !screenOpen_) return;
    blitBlended(screen_, s->picture, s->clip, x, y, s->drawSize.w, s->drawSize.h, intensity, s->keepAlpha);
}

bool HeadlessPlatform::spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) {
    return qv::spritesCollide(sprites_, a, xa, ya, b, xb, yb);
}

// ---- drawing into sprites -------------------------------------------------------------------

void HeadlessPlatform::fillRect(int sprite, Rect area, Colour colour) { fillSpriteArea(sprites_, sprite, area, colour); }

bool HeadlessPlatform::registerFontFile(const std::string& path) { return qv::registerFontFile(*fonts_, path); }

bool HeadlessPlatform::registerFontBytes(const std::uint8_t* data, std::size_t size) {
    return qv::registerFontBytes(*fonts_, data, size);
}

bool HeadlessPlatform::loadFont(int slot, const std::string& faceName, int pixelSize) {
    // The scale is read at load time, so setDesktopScale must come before loadFont to affect the
    // size.
    return qv::loadFont(*fonts_, slot, faceName, scaledFontSize(pixelSize, scaleY_));
}

bool HeadlessPlatform::fontLoaded(int slot) { return qv::fontLoaded(*fonts_, slot); }

Size HeadlessPlatform::drawText(int sprite, int font, int x, int y, const std::string& text, Colour foreground, Colour back) {
    Sprite* s = findSprite(sprites_, sprite);
    if (s == nullptr) return Size{};
    const Size drawn = qv::drawText(*fonts_, s->picture, font, x, y, text, foreground, back);
    // The text was written straight into the sprite's picture, so the table has to be told that
    // the pixels changed.
    pictureChanged(sprites_, *s);
    return drawn;
}

Size HeadlessPlatform::measureText(int font, const std::string& text) { return qv::measureText(*fonts_, font, text); }

// ---- clock ----------------------------------------------------------------------------------

std::uint64_t HeadlessPlatform::ticksMs() { return clockMicros_ / 1000; }

void HeadlessPlatform::waitMs(int ms) {
    // Widened before multiplying: 3,000,000 ms is 3,000,000,000 microseconds, too much for a
    // 32-bit int. No sound is rendered and no flip is counted.
    if (ms > 0) clockMicros_ += static_cast<std::uint64_t>(ms) * 1000;
}

// ---- test side ------------------------------------------------------------------------------

void HeadlessPlatform::setDesktopSize(int width, int height) {
    // One bad side rejects the whole size, whereas setDesktopScale judges each axis by itself.
    if (width >= 1 && height >= 1) desktop_ = Size{width, height};
}

void HeadlessPlatform::setDesktopScale(double x, double y) {
    if (x > 0) scaleX_ = x;
    if (y > 0) scaleY_ = y;
}

void HeadlessPlatform::setDesktopCount(int count) { desktopCount_ = std::max(count, 1); }

void HeadlessPlatform::queueWindowEvent(WindowEvent event) {
    // None is how nextWindowEvent reports an empty queue; queued, it would look like the end while
    // later events still waited.
    if (event == WindowEvent::None) return;
    switch (event) {
        case WindowEvent::Activated: active_ = true; break;
        case WindowEvent::Restored:  // the user brought it back, which also focuses it
            window_.minimised = false;
            active_ = true;
            break;
        case WindowEvent::Deactivated: active_ = false; break;
        case WindowEvent::Minimised:
            window_.minimised = true;
            active_ = false;
            break;
        // Other events are queued without changing the focus or the window record.
        default: break;
    }
    events_.push_back(event);
}

void HeadlessPlatform::setScreenActive(bool active) { active_ = active; }

// A flag, not a count: arming it twice before the next openScreen still gives one failure.
void HeadlessPlatform::failNextOpenScreen() { failOpenScreen_ = true; }
void HeadlessPlatform::failNextCreateWindow() { failCreateWindow_ = true; }
void HeadlessPlatform::failNextInitSprites() { failInitSprites_ = true; }

void HeadlessPlatform::pressKey(int key) { input().keyPressed(key); }
void HeadlessPlatform::releaseKey(int key) { input().keyLifted(key); }
void HeadlessPlatform::typeText(const std::string& utf8) { input().textTyped(utf8); }

ScriptedGamepads& HeadlessPlatform::gamepads() { return *scriptedGamepads(); }

Colour HeadlessPlatform::screenPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= screen_.width || y >= screen_.height) return 0;
    // Forcing the alpha makes a black pixel read 0xFF000000, which a test can tell from the 0
    // given outside the screen.
    return screen_.at(x, y) | 0xFF000000u;
}

// Points at the table's own entry, not a copy, so later drawing into the sprite shows through it.
const Sprite* HeadlessPlatform::sprite(int id) { return findSprite(sprites_, id); }

}  // namespace qv
