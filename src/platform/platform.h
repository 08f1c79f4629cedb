// The platform seam: every service the game needs from the machine (window, screen and sprites,
// drawing and text, sound, keyboard and gamepads, system facts, time, randomness, message boxes).
// Nothing outside src/platform/ sees SDL, libpng, libvorbis or SDL_ttf; the game only talks to this
// interface. Two back-ends implement it: the SDL one (the real game) and the headless one (tests and
// tools: a CPU framebuffer, a silent mixer, scripted input, a virtual clock).
//
// Objects are numbered by the game: sprites (any non-negative number; numbers from
// kFirstAutoSprite up are handed out by createSpriteAuto), sounds 0..63, fonts 0..15. Creating an
// object with a number in use replaces the old one. Operations on a number that holds nothing do
// nothing and report failure (false, 0 or an empty size).
//
// Who calls what, and when:
// - start-up: initSprites/initKeyboard/initSound, desktop facts, font registration, loadSound,
//   createWindow/openScreen, scanGamepads, sprite loading; then showWindow + activateWindow.
// - every frame: nextWindowEvent until None (windowed modes), flip, screenActive, drawing, then
//   readKeyboard once and the key queries, refreshGamepad and its queries.
// - the settings screen: closeScreen/closeWindow and the open calls again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_map.h"

namespace qv {

// 32-bit colour: alpha in the top byte, then red, green, blue.
using Colour = std::uint32_t;
constexpr Colour rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return (Colour(a & 255) << 24) | (Colour(r & 255) << 16) | (Colour(g & 255) << 8) | Colour(b & 255);
}
constexpr unsigned colourRed(Colour c) { return (c >> 16) & 255; }
constexpr unsigned colourGreen(Colour c) { return (c >> 8) & 255; }
constexpr unsigned colourBlue(Colour c) { return c & 255; }
constexpr unsigned colourAlpha(Colour c) { return (c >> 24) & 255; }

struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Rect&) const = default;
};

// Physical keys, numbered like USB HID keyboard usages (the layout does not matter: W is the key
// where QWERTY has W). Any usage 0..511 may be queried; these are the ones the game names.
namespace key {
constexpr int A = 4, D = 7, M = 16, N = 17, S = 22, W = 26;
constexpr int Enter = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
constexpr int F1 = 58, Delete = 76;
constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
constexpr int KeypadMinus = 86, KeypadPlus = 87, KeypadEnter = 88;
constexpr int Count = 512;
}  // namespace key

enum class WindowEvent { None, Activated, Deactivated, Minimised, Restored, CloseRequested, RepaintRequested };

enum class WindowStyle {
    Framed,  // title bar, system menu and minimise box; no maximise box; not resizable
    Popup,   // no border, no title bar
};

enum class SoundStatus { Stopped, Playing, Paused };

// Local calendar time.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A sound or picture made ready away from the game's thread (start-up checks its sounds and
// decodes its pictures on worker threads, then numbers them in its own order). `made` is the
// back-end's checked sound or decoded picture, null when the bytes were unusable; a back-end that
// prepares nothing ahead keeps the bytes instead and makes the object when it is handed over.
struct PreparedAsset {
    std::shared_ptr<const void> made;
    std::vector<std::uint8_t> bytes;
};

constexpr int kFirstAutoSprite = 100000;
constexpr int kMaxSounds = 64;
constexpr int kMaxFonts = 16;

class Platform {
public:
    virtual ~Platform() = default;

    // ---- services ---------------------------------------------------------------------------
    // Started by start-up after the language is loaded; each reports whether it came up. The sound
    // service counts as started when the audio subsystem initialises; with no output device the
    // mixer still runs silently and opens the device when one appears.
    virtual bool initSprites() = 0;
    virtual bool initKeyboard() = 0;
    virtual bool initSound() = 0;
    // Closes every service (sound, controllers, screen, window). Safe to call twice.
    virtual void shutdown() = 0;

    // ---- desktop and window -----------------------------------------------------------------
    virtual int desktopCount() = 0;
    virtual Size desktopSize(int index) = 0;      // physical pixels; index 0 is the primary display
    virtual double desktopScaleX() = 0;           // logical DPI / 96, 1.0 when unknown
    virtual double desktopScaleY() = 0;
    // Creates the game window hidden and centred on the primary display (its frame at the left or
    // top edge where it is larger than the display). The client area is given in the desktop's
    // scaled units. Replaces any window already open.
    virtual bool createWindow(WindowStyle style, int clientWidth, int clientHeight, const std::string& title) = 0;
    virtual void closeWindow() = 0;               // closing what is not open does nothing
    virtual void showWindow() = 0;
    virtual void activateWindow() = 0;
    virtual void minimiseWindow() = 0;
    virtual void showCursor(bool shown) = 0;
    // The next window event since the last call, one by one; None when there are no more.
    virtual WindowEvent nextWindowEvent() = 0;
    // A box with an OK button; standard error when there is no display. Returns when dismissed.
    virtual void messageBox(const std::string& title, const std::string& message) = 0;

    // ---- screen -----------------------------------------------------------------------------
    // fullscreen: an exclusive full-screen display of width x height at 32 bits per pixel (it makes
    // its own window with this title). Otherwise: a screen of width x height physical pixels in the
    // client area of the window made by createWindow, at (0, 0), no stretching.
    virtual bool openScreen(bool fullscreen, int width, int height, const std::string& title) = 0;
    virtual void closeScreen() = 0;               // loses every sprite's texture; the sprite table stays
    virtual bool screenOpen() = 0;
    virtual void setFrameRate(int framesPerSecond) = 0;
    // Shows the frame drawn since the last flip and holds the frame rate (waits as needed, whatever
    // the monitor's refresh rate). Also takes in pending window and input events.
    virtual void flip() = 0;
    // Windowed modes: the game's window has the focus. Full screen: the display has not lost it.
    virtual bool screenActive() = 0;
    // Grabs the whole screen and writes it as a BMP file.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // ---- sprites ----------------------------------------------------------------------------
    // From PNG bytes. keepAlpha: the picture's alpha channel is kept and the sprite is drawn blended
    // by drawSpriteBlended (otherwise it is opaque). withMask: the sprite keeps an opacity mask for
    // spritesCollide (pixels with alpha >= 128 are solid).
    virtual bool loadSprite(int id, const std::uint8_t* png, std::size_t size, bool keepAlpha, bool withMask) = 0;
    // An empty sprite of the given size: transparent black when keepAlpha, opaque black otherwise.
    virtual bool createSprite(int id, int width, int height, bool keepAlpha) = 0;
    // As createSprite with the next free automatic number; returns it, or -1.
    virtual int createSpriteAuto(int width, int height, bool keepAlpha) = 0;
    // dst becomes an independent copy of src (pixels, alpha and mask flags, clip and zoom).
    virtual bool copySprite(int dst, int src) = 0;
    virtual void deleteSprite(int id) = 0;
    virtual bool spriteExists(int id) = 0;
    virtual Size spriteImageSize(int id) = 0;     // the whole picture, in its own pixels
    virtual Size spriteDrawSize(int id) = 0;      // the size it is drawn at (clip size, then zoom)
    // Shows only this rectangle of the picture; the drawn size becomes the rectangle's size (any
    // zoom is reset). The collision mask stays the whole picture's.
    virtual void clipSprite(int id, Rect source) = 0;
    // Draws the (clipped) sprite stretched to width x height, nearest neighbour.
    virtual void zoomSprite(int id, int width, int height) = 0;
    // Replaces the picture by itself resampled smoothly to width x height: shrinking averages
    // every source pixel an output pixel covers; enlarging keeps each source pixel a square of
    // colour and mixes only where an output pixel straddles two (pixel art made to fit the
    // screen). Clip and zoom are reset to the new size.
    virtual bool resampleSprite(int id, int width, int height) = 0;
    // loadSprite in two steps. preparePicture may run on any thread at any time (it touches
    // nothing of the platform); loadPreparedSprite then does what loadSprite would have done with
    // those bytes, and fails where it would have failed.
    virtual PreparedAsset preparePicture(const std::uint8_t* png, std::size_t size) {
        return PreparedAsset{nullptr, std::vector<std::uint8_t>(png, png + size)};
    }
    virtual bool loadPreparedSprite(int id, PreparedAsset picture, bool keepAlpha, bool withMask) {
        return loadSprite(id, picture.bytes.data(), picture.bytes.size(), keepAlpha, withMask);
    }
    // Draw on the screen at (x, y), the top-left corner; anything off screen is clipped.
    virtual void drawSprite(int id, std::int64_t x, std::int64_t y) = 0;                       // opaque
    virtual void drawSpriteBlended(int id, std::int64_t x, std::int64_t y, int intensity) = 0; // 0..255
    // Pixel-exact test of sprite a drawn at (xa, ya) against sprite b drawn at (xb, yb): false if
    // either has no mask or their drawn rectangles do not overlap; else true when some screen pixel
    // inside both rectangles is solid in both. Each mask is the whole picture scaled to the drawn
    // size (clipping to one frame of a strip does not narrow it).
    virtual bool spritesCollide(int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) = 0;

    // ---- drawing into sprites ---------------------------------------------------------------
    virtual void fillRect(int sprite, Rect area, Colour colour) = 0;
    // Registers a TrueType file so that its face can be loaded by name. Returns whether it worked.
    virtual bool registerFontFile(const std::string& path) = 0;
    // The same for the bytes of a TrueType file (copied and kept): the face is read from memory, so
    // the game needs no font file on disk. A back-end without text registers nothing.
    virtual bool registerFontBytes(const std::uint8_t* /*data*/, std::size_t /*size*/) { return false; }
    // Loads font slot n from a registered face at a size in the desktop's scaled units (the
    // height of the em square; pixels on a 100 % desktop, times desktopScaleY otherwise).
    virtual bool loadFont(int slot, const std::string& faceName, int pixelSize) = 0;
    virtual bool fontLoaded(int slot) = 0;
    // UTF-8 text, top-left at (x, y) inside the sprite, foreground on a back colour (a back colour
    // with alpha 0 leaves the sprite's pixels under the text as they are). Returns the drawn size.
    virtual Size drawText(int sprite, int font, int x, int y, const std::string& text, Colour foreground, Colour back) = 0;
    virtual Size measureText(int font, const std::string& text) = 0;

    // ---- sound ------------------------------------------------------------------------------
    // From Ogg Vorbis bytes (copied). The stream is checked now: a damaged file fails here. Long
    // tracks are decoded while they play.
    virtual bool loadSound(int id, const std::uint8_t* ogg, std::size_t size) = 0;
    // loadSound in two steps, as preparePicture and loadPreparedSprite: the check of the stream
    // (the slow part) may run on any thread. The sound takes the bytes over, so a view of the
    // asset pack's file (file_map.h) is played from the file, not copied.
    virtual PreparedAsset prepareSound(files::FileBytes ogg) {
        return PreparedAsset{nullptr, std::vector<std::uint8_t>(ogg.data(), ogg.data() + ogg.size())};
    }
    virtual bool loadPreparedSound(int id, PreparedAsset sound) {
        return loadSound(id, sound.bytes.data(), sound.bytes.size());
    }
    // Starts a new voice of sound id, once or looped, at a volume 0..100; returns the voice handle
    // (> 0) or 0. Several voices may play at once, the same sound twice included.
    virtual int playSound(int id, bool loop, int volume) = 0;
    // voice 0 stands for every voice of the sound.
    virtual void stopSound(int id, int voice) = 0;
    virtual void pauseSound(int id, int voice) = 0;
    virtual void resumeSound(int id, int voice) = 0;
    virtual SoundStatus soundStatus(int id, int voice) = 0;
    // Volume 0..100 on every voice of every sound (clamped). 100 = full, v = 20*log10(v/100) dB,
    // 0 = silent.
    virtual void setAllVolumes(int volume) = 0;

    // ---- keyboard ---------------------------------------------------------------------------
    // Takes the keyboard state once per frame: held keys now, keys released since the previous
    // readKeyboard, the text typed since then.
    virtual void readKeyboard() = 0;
    virtual bool keyDown(int key) = 0;
    virtual bool keyReleased(int key) = 0;
    virtual bool anyKeyDown() = 0;
    // The first character typed since the previous readKeyboard (UTF-8, layout applied), or "".
    virtual std::string typedCharacter() = 0;
    // Text input is on only while a name is typed.
    virtual void setTextInput(bool on) = 0;

    // ---- gamepads ---------------------------------------------------------------------------
    virtual int scanGamepads() = 0;                        // number of controllers found
    virtual bool refreshGamepad(int index) = 0;            // false when it cannot be read
    // Direction of stick 0 (main), 1 (second) or 2 (hat) on axis 0 (horizontal) or 1 (vertical):
    // -1 (left/up), 0 or +1, past half deflection.
    virtual int stickDirection(int index, int stick, int axis) = 0;
    // 1-based button numbers; Xbox-family controllers: 1 A, 2 B, 3 X, 4 Y, 5-8 d-pad up, down,
    // left, right, 9 Start, 10 Back, 11/12 stick presses, 13/14 shoulders.
    virtual bool gamepadButton(int index, int button) = 0;

    // ---- program, folders, system facts -------------------------------------------------------
    virtual std::string programPath() = 0;                  // absolute path of the executable
    virtual std::vector<std::string> arguments() = 0;       // command-line arguments, without the program
    // The per-user data folder ($XDG_DATA_HOME or ~/.local/share), ending in "/"; "" if unknown.
    virtual std::string userDataRoot() = 0;
    virtual std::string homeFolder() = 0;                   // ending in "/"; "" if unknown
    // The game keeps nothing in a temporary folder (the font and the language files are read
    // from memory). Older runs, and runs killed in their time, left "quarnvale-XXXXXX" folders
    // under $TMPDIR and the system's standard temporary folder (and, as a last resort, the save
    // folder, given as alsoIn): the unused ones of ours are cleared away; how many went.
    virtual int removeStaleTempFolders(const std::string& /*alsoIn*/) { return 0; }
    virtual std::string cpuName() = 0;
    virtual int cpuCoresTotal() = 0;
    virtual int cpuCoresAvailable() = 0;
    virtual std::uint64_t memoryTotal() = 0;
    virtual std::uint64_t memoryFree() = 0;
    virtual int operatingSystemNumber() = 0;                // a stable number per kernel release
    virtual std::string localeName() = 0;                   // e.g. "en_GB", "" when unknown
    virtual DateTime now() = 0;
    virtual std::uint64_t ticksMs() = 0;                    // monotonic milliseconds
    virtual void waitMs(int ms) = 0;
    virtual int randomInt(int low, int high) = 0;           // uniform in [low, high]
};

}  // namespace qv
