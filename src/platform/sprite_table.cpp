/*
 * Keeps numbered sprites in a hash map and does the loading, copying, clipping, scaling, filling
 * and collision testing on them. Loads and creations end in putSprite, which starts the record
 * afresh, while resampling and filling work on a sprite already there. New or changed pixels take
 * the next value of the table's lastVersion counter, and spriteMask compares that version with the
 * one its mask was built from. Code that writes pixels directly must therefore call
 * pictureChanged, or collisions go on using the old mask.
 */
#include "platform/sprite_table.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/blitter.h"
#include "platform/pixel_art_scale.h"
#include "platform/png_decode.h"
#include "platform/sprite_collision.h"

namespace qv {

namespace {
// In bytes: 6 x 1,048,576 = 6,291,456, which a fully stored 1600 x 1000 picture at 4 bytes a pixel
// (6,400,000) just passes.
constexpr std::size_t kTrimAfterErasing = std::size_t{6} << 20;
}  // namespace

// The pointer stays good while other sprites are added, since unordered_map does not move its
// elements on a rehash; erasing this sprite ends it.
Sprite* findSprite(SpriteTable& table, int id) {
    if (id < 0) return nullptr;
    const auto found = table.sprites.find(id);
    return found == table.sprites.end() ? nullptr : &found->second;
}

void eraseSprite(SpriteTable& table, int id) {
    const auto found = table.sprites.find(id);
    if (found == table.sprites.end()) return;
    // Read before the erase, which destroys the picture. It counts pixels held, so a one-colour
    // picture with a single shared row counts as one row and stays far below the limit.
    const std::size_t bytes = found->second.picture.storedPixels() * sizeof(Colour);
    table.sprites.erase(found);
#if defined(__GLIBC__)
    // After start-up's big buffers the allocator keeps freed memory for reuse rather than giving
    // it back; a screen-sized picture (the splash from about 1600 x 1000 up) is worth handing back
    // now. The screens' text panels (at most 4 MB at 3840 x 2160) are not: they are released and
    // made again as screens come and go, and memory kept for reuse is not faulted in anew.
    if (bytes >= kTrimAfterErasing) malloc_trim(0);
#else
    (void)bytes;
#endif
}

Sprite& putSprite(SpriteTable& table, int id, Surface picture, bool keepAlpha, bool withMask) {
    Sprite& sprite = table.sprites[id];
    // Drops the old mask and sets maskVersion back to 0. Versions handed out start at 1, so the
    // first spriteMask call after this builds a new mask.
    sprite = Sprite{};
    sprite.picture = std::move(picture);
    sprite.keepAlpha = keepAlpha;
    sprite.withMask = withMask;
    sprite.clip = Rect{0, 0, sprite.picture.width, sprite.picture.height};
    sprite.drawSize = Size{sprite.picture.width, sprite.picture.height};
    sprite.version = ++table.lastVersion;
    return sprite;
}

int freeAutoNumber(const SpriteTable& table) {
    // The counter is 64 bits wide so that it can step past INT32_MAX and end the loop; an int
    // would overflow there.
    for (std::int64_t id = kFirstAutoSprite; id <= INT32_MAX; ++id) {
        if (table.sprites.find(static_cast<int>(id)) == table.sprites.end()) return static_cast<int>(id);
    }
    return -1;
}

bool copySprite(SpriteTable& table, int dst, int src) {
    const Sprite* from = findSprite(table, src);
    if (from == nullptr || dst < 0) return false;
    if (dst == src) return true;
    Sprite copy = *from;
    // The copied mask still carries the source's maskVersion, so the new version makes the copy
    // rebuild its mask when one is next asked for.
    copy.version = ++table.lastVersion;
    table.sprites[dst] = std::move(copy);
    return true;
}

// The counter belongs to the table, not the sprite, so a number erased and filled again cannot
// show a version seen before.
void pictureChanged(SpriteTable& table, Sprite& sprite) { sprite.version = ++table.lastVersion; }

void clipSprite(Sprite& sprite, Rect source) {
    if (source.w < 0 || source.h < 0) return;
    sprite.clip = source;
    // Clip first, then zoom: a 32 x 32 clip followed by a 64 x 64 zoom draws at double size, while
    // the other order ends at 32 x 32.
    sprite.drawSize = Size{source.w, source.h};
}

void zoomSprite(Sprite& sprite, int width, int height) {
    if (width < 0 || height < 0) return;
    sprite.drawSize = Size{width, height};
}

bool resampleSprite(SpriteTable& table, Sprite& sprite, int width, int height) {
    if (!usablePictureSize(width, height) || sprite.picture.empty()) return false;
    // Growing in both directions (the splash, stored at its own pixel size): each pixel stays a
    // crisp square, mixed only where an output pixel straddles two of them.
    const bool enlarging = width >= sprite.picture.width && height >= sprite.picture.height;
    // An unchanged side counts as growing: 100 x 100 to 200 x 100 takes the pixel-art path, but
    // 200 x 50 shrinks one side and is smoothed.
    Surface picture = enlarging ? pixelArtEnlarged(sprite.picture, width, height)
                                : smoothResampled(sprite.picture, width, height);
    // Nothing has been assigned yet, so a failed resampling leaves the sprite as it was.
    if (picture.empty()) return false;
    sprite.picture = std::move(picture);
    sprite.clip = Rect{0, 0, width, height};
    sprite.drawSize = Size{width, height};
    pictureChanged(table, sprite);
    return true;
}

const std::vector<std::uint8_t>& spriteMask(Sprite& sprite) {
    // The const reference selects the const row(), which reads shared rows in place; the non-const
    // one would give each row its own memory just for being read.
    const Surface& picture = sprite.picture;
    const auto width = static_cast<std::size_t>(picture.width);
    const std::size_t size = width * static_cast<std::size_t>(picture.height);
    if (sprite.maskVersion != sprite.version || sprite.mask.size() != size) {
        sprite.mask.resize(size);
        for (int y = 0; y < picture.height; ++y) {
            const Colour* from = picture.row(y);
            std::uint8_t* to = sprite.mask.data() + static_cast<std::size_t>(y) * width;
            // The comparison stores 1 or 0: alpha 127 gives 0, alpha 128 gives 1. keepAlpha is not
            // consulted, so a sprite drawn opaque still has holes in its mask.
            for (std::size_t x = 0; x < width; ++x) to[x] = colourAlpha(from[x]) >= 128;
        }
        sprite.maskVersion = sprite.version;
    }
    return sprite.mask;
}

bool usablePictureSize(int width, int height) {
    // The product is taken in 64 bits, so two large sides cannot overflow before the pixel limit
    // is tested.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           std::int64_t(width) * height <= kMaxPicturePixels;
}

bool loadSpriteFromPng(SpriteTable& table, int id, const std::uint8_t* png, std::size_t size, bool keepAlpha,
                       bool withMask) {
    if (id < 0) return false;
    Surface picture;
    // Decoding goes into a local surface, so a bad PNG leaves whatever the number held untouched.
    if (!decodePng(png, size, picture) || !usablePictureSize(picture.width, picture.height)) return false;
    putSprite(table, id, std::move(picture), keepAlpha, withMask);
    return true;
}

bool loadDecodedSprite(SpriteTable& table, int id, PreparedAsset picture, bool keepAlpha, bool withMask) {
    if (id < 0 || !picture.made) return false;
    // Only the back-end's own preparePicture makes these, so `made` is always a decoded Surface.
    auto decoded = std::const_pointer_cast<Surface>(std::static_pointer_cast<const Surface>(picture.made));
    Surface taken = decoded.use_count() == 1 ? std::move(*decoded) : *decoded;
    putSprite(table, id, std::move(taken), keepAlpha, withMask);
    return true;
}

bool createEmptySprite(SpriteTable& table, int id, int width, int height, bool keepAlpha) {
    if (id < 0 || !usablePictureSize(width, height)) return false;
    // Made without a mask, so spritesCollide answers false for it whatever is painted on it later.
    putSprite(table, id, makeOneColourSurface(width, height, keepAlpha ? rgba(0, 0, 0, 0) : rgba(0, 0, 0)), keepAlpha,
              false);
    return true;
}

int createAutoSprite(SpriteTable& table, int width, int height, bool keepAlpha) {
    if (!usablePictureSize(width, height)) return -1;
    const int id = freeAutoNumber(table);
    // The -1 of a failed number search must be caught here, as it is also this function's own
    // failure result.
    return id >= 0 && createEmptySprite(table, id, width, height, keepAlpha) ? id : -1;
}

Size pictureSize(SpriteTable& table, int id) {
    const Sprite* sprite = findSprite(table, id);
    return sprite == nullptr ? Size{} : Size{sprite->picture.width, sprite->picture.height};
}

Size drawnSize(SpriteTable& table, int id) {
    const Sprite* sprite = findSprite(table, id);
    return sprite == nullptr ? Size{} : sprite->drawSize;
}

// Positions are the top-left corners of the drawn rectangles. The whole mask is stretched to
// drawSize, so a zoom changes the outcome, and a drawn side of 0 never collides.
bool spritesCollide(SpriteTable& table, int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb) {
    Sprite* first = findSprite(table, a);
    Sprite* second = findSprite(table, b);
    if (first == nullptr || second == nullptr || !first->withMask || !second->withMask) return false;
    const auto drawn = [](Sprite& s, std::int64_t x, std::int64_t y) {
        return DrawnMask{spriteMask(s).data(), s.picture.width, s.picture.height, x, y, s.drawSize};
    };
    // Both masks are built before either pointer is taken, so neither vector moves afterwards.
    spriteMask(*first);
    // The calls inside drawn then find both versions current and return the masks without resizing
    // them. This also holds when a and b are the same number.
    spriteMask(*second);
    return masksOverlap(drawn(*first, xa, ya), drawn(*second, xb, yb));
}

void fillSpriteArea(SpriteTable& table, int id, Rect area, Colour colour) {
    Sprite* sprite = findSprite(table, id);
    if (sprite == nullptr) return;
    Surface& picture = sprite->picture;
    // Filling the whole picture (a panel background) leaves it one colour: one shared row.
    const bool whole = area.w > 0 && area.h > 0 && area.x <= 0 && area.y <= 0 &&
                       std::int64_t(area.x) + area.w >= picture.width && std::int64_t(area.y) + area.h >= picture.height;
    // On a 100 x 50 picture, an area at -10, 0 of size 110 x 50 counts as whole, since -10 + 110
    // reaches 100; one 99 wide does not. Replacing the surface also drops any rows it had of its
    // own.
    if (whole && !picture.empty()) picture = makeOneColourSurface(picture.width, picture.height, colour);
    else fillArea(picture, area, colour);
    // Needed on both paths, since replacing the picture does not touch the version by itself.
    pictureChanged(table, *sprite);
}

}  // namespace qv
