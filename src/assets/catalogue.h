// The asset catalogue: every picture, sound and the font of Quarnvale.data under its fixed number.
// The font and sounds load once at start-up; the pictures again after every screen re-open,
// because their drawn sizes follow the layout. A missing or unusable asset is fatal: its run-log
// line says which, and the shell's failure handler shows the asset-error box and ends the game.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "display/layout.h"
#include "platform/platform.h"
#include "diagnostics/run_log.h"

namespace qv {

inline constexpr const char* dataArchiveName = "Quarnvale.data";
inline constexpr const char* fontEntry = "tessel-pixel-hu.ttf";
inline constexpr const char* fontFace = "Tessel Pixel HU";

// Read limits: an entry larger than its buffer counts as missing.
inline constexpr std::int64_t fontSoundBufferSize = 15728640;  // 15 MiB
inline constexpr std::int64_t splashBufferSize = 4194304;      // 4 MiB
inline constexpr std::int64_t pictureBufferSize = 204800;      // 200 KiB

namespace sprite {
constexpr int Shadow = 1;
constexpr int Dimming = 2;     // the shadow stretched over the whole screen
constexpr int Splash = 3;
constexpr int Logo = 4;
constexpr int BackBlue = 104;
constexpr int BackYellow = 105;
constexpr int LevelBanner = 106;
constexpr int HudBand = 127;   // the shadow as a band behind the head-up display
constexpr int FirstDigit = 133;
}  // namespace sprite

enum class PictureKind {
    Alpha,       // keeps its alpha channel, drawn blended
    Opaque,
    AlphaFrame,  // alpha and mask, clipped to its first 24 x 24 frame and scaled to one tile
};

enum class PictureScale { Natural, Logo, Banner, SkyStrip, Tile };

struct PictureEntry {
    const char* entry;
    int sprite;
    PictureKind kind;
    PictureScale scale;
};

// Every picture but the splash and the digits (gui_number_0.png .. gui_number_9.png, sprites 133
// to 142, loaded last), in loading order.
extern const std::array<PictureEntry, 29> pictureTable;

struct AssetLoader {
    Platform& platform;
    RunLog& log;
    std::string gameDir;          // ends in "/"
    std::function<void()> fatal;  // shows the asset-error box (the screen is closed first)
};

struct AssetPreload;

// Each returns false after the asset failure has run. `preload` holds the sounds and pictures
// made ready on worker threads since start-up began (asset_preload.h); without it loadSounds does
// the work itself and loadPictures starts workers of its own.
bool loadFont(AssetLoader& loader);
bool loadSounds(AssetLoader& loader, AssetPreload* preload = nullptr);
bool loadPictures(AssetLoader& loader, const Layout& layout, int aspectClass, AssetPreload* preload = nullptr);
// The splash is shown once: its screen-sized picture goes as soon as the splash is over.
void releaseSplash(Platform& platform);
// Logs "Load asset (name):" FAILED, closes the screen and window, and calls the failure handler.
void assetFailure(AssetLoader& loader, const std::string& name);

}  // namespace qv
