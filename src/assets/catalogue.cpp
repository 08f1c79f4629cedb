#include "assets/catalogue.h"

#include <cmath>
#include <memory>
#include <utility>

#include "assets/asset_preload.h"
#include "assets/entry_buffer.h"
#include "assets/pack_archive.h"
#include "audio/sounds.h"
#include "display/screen_modes.h"
#include "platform/files.h"

namespace qv {

const std::array<PictureEntry, 29> pictureTable = {{
    {"logo.png", 4, PictureKind::Alpha, PictureScale::Logo},
    {"shadow.png", 1, PictureKind::Alpha, PictureScale::Natural},
    {"level.png", 106, PictureKind::Alpha, PictureScale::Banner},
    {"back_blue.png", 104, PictureKind::Opaque, PictureScale::SkyStrip},
    {"back_yellow.png", 105, PictureKind::Opaque, PictureScale::SkyStrip},
    {"player_green_left.png", 108, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_green_right.png", 109, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_blue_left.png", 112, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_blue_right.png", 113, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_pink_left.png", 110, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_pink_right.png", 111, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_orange_left.png", 114, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_orange_right.png", 115, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_yellow_left.png", 116, PictureKind::AlphaFrame, PictureScale::Tile},
    {"player_yellow_right.png", 117, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bat.png", 118, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_small_left.png", 119, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_small_right.png", 120, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_big_left.png", 121, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_big_right.png", 122, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_red_left.png", 123, PictureKind::AlphaFrame, PictureScale::Tile},
    {"bug_red_right.png", 124, PictureKind::AlphaFrame, PictureScale::Tile},
    {"fish_up.png", 125, PictureKind::AlphaFrame, PictureScale::Tile},
    {"fish_down.png", 126, PictureKind::AlphaFrame, PictureScale::Tile},
    {"gui_heart_01.png", 128, PictureKind::Alpha, PictureScale::Tile},
    {"gui_heart_02.png", 129, PictureKind::Alpha, PictureScale::Tile},
    {"gui_diamond.png", 130, PictureKind::Alpha, PictureScale::Tile},
    {"gui_coin.png", 131, PictureKind::Alpha, PictureScale::Tile},
    {"gui_key.png", 132, PictureKind::Alpha, PictureScale::Tile},
}};

namespace {

void logOk(AssetLoader& loader, const std::string& name) { logFact(loader.log, "Load asset (" + name + "):", "OK"); }

// A read fails when it returns -1 or 0; kNoMemoryForEntry when no buffer could be had for it. The
// buffer is sized to the entry, not to the limit, and released as soon as its object is made.
std::int64_t readInto(pack::Archive* archive, const char* name, EntryBuffer& buffer, std::int64_t limit) {
    std::int64_t n = readWithin(archive, name, limit, buffer);
    return n > 0 || n == kNoMemoryForEntry ? n : -1;
}

Size scaledSize(PictureScale scale, const Layout& layout, Size natural) {
    const int T = layout.tileSize;
    switch (scale) {
        case PictureScale::Logo: return Size{12 * T, 4 * T};
        case PictureScale::Banner: return Size{6 * T, 3 * T};
        case PictureScale::SkyStrip: return Size{layout.screenWidth, 6 * T};
        case PictureScale::Tile: return Size{T, T};
        case PictureScale::Natural: break;
    }
    return natural;
}

// Clips and scales a sprite just made from a picture of the table.
void placePicture(Platform& p, int sprite, PictureKind kind, PictureScale scale, const Layout& layout) {
    if (kind == PictureKind::AlphaFrame) p.clipSprite(sprite, Rect{0, 0, 24, 24});
    Size size = scaledSize(scale, layout, p.spriteDrawSize(sprite));
    p.zoomSprite(sprite, size.w, size.h);
}

// False when the entry cannot be read (the caller's asset failure). `ready` is the entry as a
// worker read and decoded it, or null to do both here.
bool loadPicture(AssetLoader& loader, pack::Archive* archive, const char* entry, int sprite, PictureKind kind,
                 PictureScale scale, const Layout& layout, PreloadedEntry* ready) {
    Platform& p = loader.platform;
    const bool alpha = kind != PictureKind::Opaque;
    const bool mask = kind == PictureKind::AlphaFrame;
    bool made = false;
    if (ready != nullptr && ready->done) {
        if (ready->noBuffer) return true;  // no memory for this one: it is skipped silently
        if (!ready->read) return false;
        made = p.loadPreparedSprite(sprite, std::move(ready->asset), alpha, mask);
    } else {
        EntryBuffer buffer;
        std::int64_t n = readInto(archive, entry, buffer, pictureBufferSize);
        if (n == kNoMemoryForEntry) return true;
        if (n < 0) return false;
        // A picture that does not decode stays missing and draws as nothing; it does not stop the game.
        made = p.loadSprite(sprite, buffer.bytes.get(), static_cast<std::size_t>(n), alpha, mask);
    }
    logOk(loader, entry);
    if (made) placePicture(p, sprite, kind, scale, layout);
    return true;
}

}  // namespace

void assetFailure(AssetLoader& loader, const std::string& name) {
    logFact(loader.log, "Load asset (" + name + "):", "FAILED");
    loader.platform.closeScreen();
    loader.platform.closeWindow();
    if (loader.fatal) loader.fatal();
}

void releaseSplash(Platform& platform) {
    if (platform.spriteExists(sprite::Splash)) platform.deleteSprite(sprite::Splash);
}

bool loadFont(AssetLoader& loader) {
    pack::Archive* archive = pack::open(loader.gameDir + dataArchiveName);
    if (!archive) {
        assetFailure(loader, "font");
        return false;
    }
    auto fail = [&] {
        pack::close(archive);
        assetFailure(loader, "font");
        return false;
    };
    EntryBuffer buffer;
    std::int64_t n = readInto(archive, fontEntry, buffer, fontSoundBufferSize);
    if (n < 0) return fail();
    // The face is read from memory: no copy of the font goes to disk, so a missing or read-only
    // temporary folder cannot stop the game, and a killed game leaves nothing behind. Whether the
    // bytes make a font shows when the screens load their fonts.
    loader.platform.registerFontBytes(buffer.bytes.get(), static_cast<std::size_t>(n));
    buffer.bytes.reset();
    logOk(loader, "#appFontFile");
    pack::close(archive);
    return true;
}

bool loadSounds(AssetLoader& loader, AssetPreload* preload) {
    pack::Archive* archive = pack::open(loader.gameDir + dataArchiveName);
    if (!archive) {
        assetFailure(loader, "music and sfx");
        return false;
    }
    for (const SoundEntry& s : soundTable) {
        PreloadedEntry* ready = preload != nullptr ? awaitPreloaded(*preload, s.entry) : nullptr;
        bool made = false;
        if (ready != nullptr && ready->done) {
            made = ready->read && loader.platform.loadPreparedSound(s.number, std::move(ready->asset));
        } else {
            files::FileBytes view;
            made = pack::viewEntry(archive, s.entry, fontSoundBufferSize, view) > 0 &&
                   loader.platform.loadPreparedSound(s.number, loader.platform.prepareSound(std::move(view)));
        }
        if (!made) {
            pack::close(archive);
            assetFailure(loader, s.entry);
            return false;
        }
        logOk(loader, s.entry);
    }
    pack::close(archive);
    return true;
}

bool loadPictures(AssetLoader& loader, const Layout& layout, int aspectClass, AssetPreload* preload) {
    Platform& p = loader.platform;
    pack::Archive* archive = pack::open(loader.gameDir + dataArchiveName);
    if (!archive) {
        assetFailure(loader, "");
        return false;
    }
    // Without pictures made ready at start-up (a screen re-open), the workers start now and
    // decode the table while the splash is made here.
    std::unique_ptr<AssetPreload> own;
    if (preload == nullptr) {
        own = std::make_unique<AssetPreload>();
        startPreload(*own, p, loader.gameDir + dataArchiveName, false);
        preload = own.get();
    }
    auto failWith = [&](const std::string& name) {
        pack::close(archive);
        // One thread again before the message box: it may start another process.
        cancelPreload(*preload);
        assetFailure(loader, name);
        return false;
    };

    // The splash: the picture of the screen's aspect class, resampled to the screen's width.
    {
        EntryBuffer buffer;
        const char* entry = splashEntryForAspect(aspectClass);
        std::int64_t n = readInto(archive, entry, buffer, splashBufferSize);
        if (n == kNoMemoryForEntry) return failWith("memory - dwk");
        if (n < 0) return failWith(entry);
        if (!p.loadSprite(sprite::Splash, buffer.bytes.get(), static_cast<std::size_t>(n), false, false))
            return failWith("image - dwk");
        Size image = p.spriteImageSize(sprite::Splash);
        if (image.w != layout.screenWidth && image.w > 0) {
            int height = static_cast<int>(std::lround(static_cast<double>(layout.screenWidth) * image.h / image.w));
            p.resampleSprite(sprite::Splash, layout.screenWidth, height);
        }
        logOk(loader, "dwk");
    }

    for (const PictureEntry& e : pictureTable) {
        if (!loadPicture(loader, archive, e.entry, e.sprite, e.kind, e.scale, layout, awaitPreloaded(*preload, e.entry)))
            return failWith(e.entry);
    }
    for (int d = 0; d <= 9; ++d) {
        std::string entry = "gui_number_" + std::to_string(d) + ".png";
        if (!loadPicture(loader, archive, entry.c_str(), sprite::FirstDigit + d, PictureKind::Alpha, PictureScale::Tile,
                         layout, awaitPreloaded(*preload, entry)))
            return failWith(entry);
    }
    pack::close(archive);

    // The dimming sheet of the in-game dialogs and the band behind the head-up display.
    if (p.copySprite(sprite::Dimming, sprite::Shadow)) p.zoomSprite(sprite::Dimming, layout.screenWidth, layout.screenHeight);
    if (p.copySprite(sprite::HudBand, sprite::Shadow)) p.zoomSprite(sprite::HudBand, layout.screenWidth, layout.tileSize);
    return true;
}

}  // namespace qv
