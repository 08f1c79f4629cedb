// A platform for the fuzz targets that needs no SDL: no window, no screen, no sound, no input.
// Every operation does nothing and reports failure or zero, and counts that it was called.
//
// Sprites are the one exception, and only when acceptSprites is set: then a picture "loads" (its
// bytes are not decoded) and the sprite exists until it is deleted, so the map code's drawing,
// clipping and zooming paths run. Whatever is asked of a sprite number that holds nothing is
// counted in missingSpriteCalls: the map code should never draw or clip a sprite it has not got.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/platform.h"

namespace qvfuzz {

class FakePlatform : public qv::Platform {
public:
    bool acceptSprites = false;

    std::uint64_t calls = 0;               // every operation
    std::uint64_t spriteLoads = 0;         // loadSprite calls, successful or not
    std::uint64_t draws = 0;               // drawSprite and drawSpriteBlended
    std::uint64_t clips = 0, zooms = 0;
    std::uint64_t missingSpriteCalls = 0;  // draw, clip or zoom of a number without a sprite
    std::unordered_set<int> sprites;

    void forgetCounts() {
        calls = spriteLoads = draws = clips = zooms = missingSpriteCalls = 0;
    }

    // ---- services, desktop, window, screen: nothing is there ----------------------------------
    bool initSprites() override { return count(false); }
    bool initKeyboard() override { return count(false); }
    bool initSound() override { return count(false); }
    void shutdown() override { count(); }
    int desktopCount() override { return count(0); }
    qv::Size desktopSize(int) override { return count(qv::Size{}); }
    double desktopScaleX() override { return count(1.0); }
    double desktopScaleY() override { return count(1.0); }
    bool createWindow(qv::WindowStyle, int, int, const std::string&) override { return count(false); }
    void closeWindow() override { count(); }
    void showWindow() override { count(); }
    void activateWindow() override { count(); }
    void minimiseWindow() override { count(); }
    void showCursor(bool) override { count(); }
    qv::WindowEvent nextWindowEvent() override { return count(qv::WindowEvent::None); }
    void messageBox(const std::string&, const std::string&) override { count(); }
    bool openScreen(bool, int, int, const std::string&) override { return count(false); }
    void closeScreen() override { count(); }
    bool screenOpen() override { return count(false); }
    void setFrameRate(int) override { count(); }
    void flip() override { count(); }
    bool screenActive() override { return count(false); }
    bool saveScreenshot(const std::string&) override { return count(false); }

    // ---- sprites ----------------------------------------------------------------------------
    bool loadSprite(int id, const std::uint8_t* png, std::size_t size, bool, bool) override {
        count();
        ++spriteLoads;
        if (!acceptSprites || png == nullptr || size == 0 || id < 0) return false;
        sprites.insert(id);
        return true;
    }
    bool createSprite(int, int, int, bool) override { return count(false); }
    int createSpriteAuto(int, int, bool) override { return count(-1); }
    bool copySprite(int, int) override { return count(false); }
    void deleteSprite(int id) override {
        count();
        sprites.erase(id);
    }
    bool spriteExists(int id) override { return count(has(id)); }
    qv::Size spriteImageSize(int) override { return count(qv::Size{}); }
    qv::Size spriteDrawSize(int) override { return count(qv::Size{}); }
    void clipSprite(int id, qv::Rect) override {
        count();
        ++clips;
        touch(id);
    }
    void zoomSprite(int id, int, int) override {
        count();
        ++zooms;
        touch(id);
    }
    bool resampleSprite(int, int, int) override { return count(false); }
    void drawSprite(int id, std::int64_t, std::int64_t) override {
        count();
        ++draws;
        touch(id);
    }
    void drawSpriteBlended(int id, std::int64_t, std::int64_t, int) override {
        count();
        ++draws;
        touch(id);
    }
    bool spritesCollide(int, std::int64_t, std::int64_t, int, std::int64_t, std::int64_t) override {
        return count(false);
    }

    // ---- drawing into sprites, text, sound, input: all absent --------------------------------
    void fillRect(int, qv::Rect, qv::Colour) override { count(); }
    bool registerFontFile(const std::string&) override { return count(false); }
    bool loadFont(int, const std::string&, int) override { return count(false); }
    bool fontLoaded(int) override { return count(false); }
    qv::Size drawText(int, int, int, int, const std::string&, qv::Colour, qv::Colour) override {
        return count(qv::Size{});
    }
    qv::Size measureText(int, const std::string&) override { return count(qv::Size{}); }
    bool loadSound(int, const std::uint8_t*, std::size_t) override { return count(false); }
    int playSound(int, bool, int) override { return count(0); }
    void stopSound(int, int) override { count(); }
    void pauseSound(int, int) override { count(); }
    void resumeSound(int, int) override { count(); }
    qv::SoundStatus soundStatus(int, int) override { return count(qv::SoundStatus::Stopped); }
    void setAllVolumes(int) override { count(); }
    void readKeyboard() override { count(); }
    bool keyDown(int) override { return count(false); }
    bool keyReleased(int) override { return count(false); }
    bool anyKeyDown() override { return count(false); }
    std::string typedCharacter() override { return count(std::string()); }
    void setTextInput(bool) override { count(); }
    int scanGamepads() override { return count(0); }
    bool refreshGamepad(int) override { return count(false); }
    int stickDirection(int, int, int) override { return count(0); }
    bool gamepadButton(int, int) override { return count(false); }

    // ---- program, folders, system facts: unknown --------------------------------------------
    std::string programPath() override { return count(std::string()); }
    std::vector<std::string> arguments() override { return count(std::vector<std::string>()); }
    std::string userDataRoot() override { return count(std::string()); }
    std::string homeFolder() override { return count(std::string()); }
    std::string cpuName() override { return count(std::string()); }
    int cpuCoresTotal() override { return count(0); }
    int cpuCoresAvailable() override { return count(0); }
    std::uint64_t memoryTotal() override { return count(std::uint64_t{0}); }
    std::uint64_t memoryFree() override { return count(std::uint64_t{0}); }
    int operatingSystemNumber() override { return count(0); }
    std::string localeName() override { return count(std::string()); }
    qv::DateTime now() override { return count(qv::DateTime{}); }
    std::uint64_t ticksMs() override { return count(std::uint64_t{0}); }
    void waitMs(int) override { count(); }
    int randomInt(int low, int) override { return count(low); }

private:
    void count() { ++calls; }
    template <typename T>
    T count(T result) {
        ++calls;
        return result;
    }
    bool has(int id) const { return sprites.count(id) != 0; }
    void touch(int id) {
        if (!has(id)) ++missingSpriteCalls;
    }
};

}  // namespace qvfuzz
