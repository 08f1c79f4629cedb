#pragma once
// The real game's back-end: an SDL window and renderer, textures mirrored from the shared sprite
// table (uploaded again only when a sprite's pixels change), SDL_ttf text, and the sound, input
// and system facts of PlatformBase.
//
// On real graphics hardware drawing goes into a target texture of the screen's size; flip copies it
// unscaled to the window's top-left corner and presents, so the screen keeps its pixels between
// frames (a repaint shows the last frame again) and a screenshot reads exactly what was drawn.
// On a software rasteriser the CPU blitter draws into one screen buffer instead, which flip
// uploads once (sdl_frame_path.h); both paths give the same picture. The frame rate is held by a
// deadline timer on the performance counter; vertical sync is used only on a 60 Hz display.
//
// Only src/platform sees this header's SDL types, and only by name.

#include <deque>
#include <unordered_map>

#include "platform/font_store.h"
#include "platform/frame_redraw.h"
#include "platform/frame_pacer.h"
#include "platform/sdl_frame_path.h"
#include "platform/platform_base.h"
#include "platform/sprite_table.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qv {

class SdlPlatform : public PlatformBase {
public:
    explicit SdlPlatform(PlatformOptions options);
    ~SdlPlatform() override;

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

    // The way frames reach the display while a screen is open (benchmarks and tests ask).
    FramePath framePath() const { return framePath_; }
    // How the CPU paths drew the last frame shown.
    FrameRedraw::Drawn lastCpuFrame() const { return redraw_.lastDrawn(); }
    // True when frames are drawn straight into the window's own surface, with no copy per flip.
    bool drawsIntoWindow() const { return windowSurface_ != nullptr; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;  // the sprite version it holds
        int width = 0;
        int height = 0;
    };

    bool ensureVideo();
    void pumpEvents();
    void queueEvent(WindowEvent event);
    void destroyWindow(SDL_Window*& window);
    void dropTextures();
    SDL_Texture* textureFor(int id, const Sprite& sprite);
    void drawTexture(int id, std::int64_t x, std::int64_t y, int intensity, bool blended);
    void waitUntil(std::uint64_t due);
    void placeLargeWindow();
    bool openGpuScreen(int width, int height);
    bool openCpuScreen(FramePath path, int width, int height);  // in host_
    bool bindWindowSurface(const Surface* frame);
    void presentCpuScreen();
    bool cpuFrame() const { return framePath_ != FramePath::Gpu; }
    // Before the sprite's picture changes or goes: the frame's draws that wait for it are made.
    void pictureChanging(int id) {
        if (cpuFrame()) redraw_.settle(screen_, id);
    }

    SpriteTable sprites_;
    FontStorePtr fonts_;
    bool videoStarted_ = false;
    bool videoFailed_ = false;

    SDL_Window* window_ = nullptr;            // made by createWindow
    SDL_Window* fullscreenWindow_ = nullptr;  // made by openScreen(true, ...)
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screenTarget_ = nullptr;     // null when the renderer cannot draw into textures
    FramePath framePath_ = FramePath::Gpu;
    bool surfaceOpen_ = false;                // the window-surface path has no renderer
    Canvas screen_;                           // where the frame is drawn on the CPU paths
    FrameRedraw redraw_;                      // the CPU paths' draws, made at the flip where they changed
    Surface cpuScreen_;                       // the frame's own memory, where it is not the window's
    SDL_Texture* streamTexture_ = nullptr;    // its upload on the streaming path
    SDL_Surface* cpuScreenView_ = nullptr;    // cpuScreen_'s pixels as SDL sees them (window surface)
    SDL_Surface* windowSurface_ = nullptr;    // the window's surface when the frame is drawn straight into it
    SDL_Window* host_ = nullptr;              // the window the screen is in
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool cursorShown_ = true;

    std::unordered_map<int, Texture> textures_;
    std::deque<WindowEvent> events_;

    FramePacer pacer_;
};

}  // namespace qv
