// The back-end of tests and tools: no window, no audio device, a CPU screen drawn by the same
// blitter as the sprites, scripted input and a virtual clock.
//
// Behaviour that differs from the real game's back-end:
// - flip never waits: each flip moves the virtual clock (ticksMs) on by one frame at the set frame
//   rate (1000/60 ms by default) and renders one frame's worth of sound, so voices move on and
//   end as they would. waitMs moves the clock on by its argument and returns at once.
// - the screen is a framebuffer that flip does not clear: screenPixel shows what has been drawn
//   (the frame last flipped plus anything drawn since).
// - message boxes are recorded, never shown; saveScreenshot writes the framebuffer.
// - there is one desktop, 1920 x 1080 at scale 1.0, until a test says otherwise.
// - font sizes are multiplied by the desktop's vertical scale, as on the real back-end.
//
// The test side, below the Platform overrides, scripts what a user and the desktop would do.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/font_store.h"
#include "platform/platform_base.h"
#include "platform/sprite_table.h"
#include "platform/surface.h"

namespace qv {

class HeadlessPlatform : public PlatformBase {
public:
    // options.headless is forced on.
    explicit HeadlessPlatform(PlatformOptions options = {});
    ~HeadlessPlatform() override;

    bool initSprites() override;
    void shutdown() override;

    int desktopCount() override;
    Size desktopSize(int index) override;
    double desktopScaleX() override;
    double desktopScaleY() override;
    bool createWindow(WindowStyle style, int clientWidth, int clientHeight, const std::string& title) override;
    void closeWindow() override;
    void showWindow() override;
    void activateWindow() override;
    void minimiseWindow() override;
    void showCursor(bool shown) override;
    WindowEvent nextWindowEvent() override;
    void messageBox(const std::string& title, const std::string& message) override;

    bool openScreen(bool fullscreen, int width, int height, const std::string& title) override;
    void closeScreen() override;
    bool screenOpen() override;
    void setFrameRate(int framesPerSecond) override;
    void flip() override;
    bool screenActive() override;
    bool saveScreenshot(const std::string& path) override;

    bool loadSprite(int id, const std::uint8_t* png, std::size_t size, bool keepAlpha, bool withMask) override;
    bool loadPreparedSprite(int id, PreparedAsset picture, bool keepAlpha, bool withMask) override;
    bool createSprite(int id, int width, int height, bool keepAlpha) override;
    int createSpriteAuto(int width, int height, bool keepAlpha) override;
    bool copySprite(int dst, int src) override;
    void deleteSprite(int id) override;
    bool spriteExists(int id) override;
    Size spriteImageSize(int id) override;
    Size spriteDrawSize(int id) override;
    void clipSprite(int id, Rect source) override;
    void zoomSprite(int id, int width, int height) override;
    bool resampleSprite(int id, int width, int height) override;
    void drawSprite(int id, std::int64_t x, std::int64_t y) override;
    void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) override;
    bool spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) override;

    void fillRect(int sprite, Rect area, Colour colour) override;
    bool registerFontFile(const std::string& path) override;
    bool registerFontBytes(const std::uint8_t* data, std::size_t size) override;
    bool loadFont(int slot, const std::string& faceName, int pixelSize) override;
    bool fontLoaded(int slot) override;
    Size drawText(int sprite, int font, int x, int y, const std::string& text, Colour foreground, Colour back) override;
    Size measureText(int font, const std::string& text) override;

    std::uint64_t ticksMs() override;  // the virtual clock
    void waitMs(int ms) override;

    // Played as on the real back-end, and noted in soundsPlayed().
    int playSound(int id, bool loop, int volume) override;

    // ---- test side ------------------------------------------------------------------------------
    // The desktop the game sees. Sizes below 1 are ignored; the count is at least 1.
    void setDesktopSize(int width, int height);
    void setDesktopScale(double x, double y);
    void setDesktopCount(int count);
    // Window events wait here until nextWindowEvent hands them out, oldest first. Activated and
    // Restored make the screen active, Deactivated and Minimised inactive, at once, as a real
    // window's focus changes before the game reads the events. The back-end queues the events a
    // window manager would send itself: activateWindow (Restored if minimised, Activated if not
    // active), minimiseWindow (Deactivated if active, Minimised) and closing a focused window
    // (Deactivated). A new window is inactive until activateWindow.
    void queueWindowEvent(WindowEvent event);
    // Overrides the focus directly (for full-screen tests, where no window events are read).
    void setScreenActive(bool active);
    // The next openScreen or createWindow fails (once each call of these), as on a machine that
    // cannot show the mode.
    void failNextOpenScreen();
    void failNextCreateWindow();
    // The next initSprites reports that the sprite service could not start.
    void failNextInitSprites();

    // Keyboard as a user types it: seen by the game at its next readKeyboard. typeText is text
    // from the layout (dropped while the game has text input off).
    void pressKey(int key);
    void releaseKey(int key);
    void typeText(const std::string& utf8);
    // Scripted controllers: plug, move sticks, press buttons (see gamepads.h).
    ScriptedGamepads& gamepads();

    // The screen: its size (0 x 0 while closed) and the pixels drawn so far, as opaque colours
    // (0 outside the screen).
    int screenWidth() const { return screen_.width; }
    int screenHeight() const { return screen_.height; }
    Colour screenPixel(int x, int y) const;
    const Surface& screenSurface() const { return screen_; }
    bool screenFullscreen() const { return fullscreen_; }
    std::uint64_t flipCount() const { return flips_; }
    int frameRate() const { return frameRate_; }

    struct MessageBoxShown {
        std::string title;
        std::string message;
    };
    const std::vector<MessageBoxShown>& messageBoxes() const { return messageBoxes_; }

    // The window last created (kept after it is closed), and what has happened to it since.
    struct WindowFacts {
        bool open = false;
        bool shown = false;
        bool minimised = false;
        WindowStyle style = WindowStyle::Framed;
        int clientWidth = 0;   // in the desktop's scaled units, as asked for
        int clientHeight = 0;
        std::string title;
        int created = 0;       // windows created so far
    };
    const WindowFacts& window() const { return window_; }
    bool cursorShown() const { return cursorShown_; }
    // The title of the last full-screen display opened.
    const std::string& screenTitle() const { return screenTitle_; }

    // A sprite as the table holds it (null for an empty number), for tests that look at pixels.
    const Sprite* sprite(int id);

    // Every sound the game asked to play, oldest first (whether or not it was loaded).
    struct SoundPlayed {
        int id;
        bool loop;
        int volume;
    };
    const std::vector<SoundPlayed>& soundsPlayed() const { return soundsPlayed_; }
    // Every flip's sound from now on, appended to `into` as the device would get it (44,100 Hz,
    // 16-bit, left and right interleaved); nullptr stops. The game's own mix made audible.
    void tapAudio(std::vector<std::int16_t>* into) { audioTap_ = into; }
    void forgetSoundsPlayed() { soundsPlayed_.clear(); }

private:
    SpriteTable sprites_;
    FontStorePtr fonts_;
    Surface screen_;
    bool screenOpen_ = false;
    bool fullscreen_ = false;
    std::string screenTitle_;
    bool active_ = true;
    bool cursorShown_ = true;
    int frameRate_ = 60;
    std::uint64_t flips_ = 0;
    std::uint64_t clockMicros_ = 0;
    std::uint64_t clockMicrosOwed_ = 0;
    std::uint64_t audioFramesOwed_ = 0;  // in 1/frameRate_ units of a second, times 44,100
    std::deque<WindowEvent> events_;
    std::vector<MessageBoxShown> messageBoxes_;
    std::vector<SoundPlayed> soundsPlayed_;
    std::vector<std::int16_t>* audioTap_ = nullptr;
    WindowFacts window_;
    Size desktop_{1920, 1080};
    int desktopCount_ = 1;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool failOpenScreen_ = false;
    bool failCreateWindow_ = false;
    bool failInitSprites_ = false;
};

}  // namespace qv
