#pragma once
// The numbered sprites both back-ends keep on the CPU: each one's whole picture, how it is drawn
// (alpha or opaque, the clip rectangle and the drawn size) and whether it has a collision mask.
// The SDL back-end mirrors the pictures into textures and uses `version` to see which changed.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

namespace qv {

struct Sprite {
    Surface picture;            // the whole picture, in its own pixels
    bool keepAlpha = false;     // drawn blended by its alpha; otherwise every pixel counts as opaque
    bool withMask = false;      // takes part in spritesCollide
    Rect clip;                  // the part of the picture shown (may reach past its edges)
    Size drawSize;              // the size the clip is drawn at
    std::uint64_t version = 0;  // new for every change of the picture's pixels, unique in the table

    // Solid pixels (alpha >= 128) of the whole picture, built when first needed after a change.
    std::vector<std::uint8_t> mask;
    std::uint64_t maskVersion = 0;
};

struct SpriteTable {
    std::unordered_map<int, Sprite> sprites;
    std::uint64_t lastVersion = 0;
};

// The sprite under a number, or null (negative numbers never hold one).
Sprite* findSprite(SpriteTable& table, int id);

// Removes the sprite under a number; a screen-sized picture's memory (6 MiB or more) goes back to
// the system at once.
void eraseSprite(SpriteTable& table, int id);

// Puts a picture under a number, replacing whatever was there; clip and drawn size become the
// whole picture. Returns the new sprite.
Sprite& putSprite(SpriteTable& table, int id, Surface picture, bool keepAlpha, bool withMask);

// The lowest free number from kFirstAutoSprite up, or -1 when the numbers have run out.
int freeAutoNumber(const SpriteTable& table);

// dst becomes an independent copy of src; false when src holds nothing or dst is negative.
bool copySprite(SpriteTable& table, int dst, int src);

// Call after changing a sprite's picture pixels in place.
void pictureChanged(SpriteTable& table, Sprite& sprite);

// Clip rectangles with a negative size are refused; a clip resets any zoom.
void clipSprite(Sprite& sprite, Rect source);
void zoomSprite(Sprite& sprite, int width, int height);
// Replaces the picture by its smooth resampling; clip and zoom become the new size.
bool resampleSprite(SpriteTable& table, Sprite& sprite, int width, int height);

// The solid-pixel mask of the whole picture (width x height bytes, 1 = solid).
const std::vector<std::uint8_t>& spriteMask(Sprite& sprite);

// Sides accepted for a sprite's picture.
bool usablePictureSize(int width, int height);

// ---- the sprite operations of the platform, shared by both back-ends ----------------------------
// keepAlpha false: the sprite is drawn opaque (the picture keeps its alpha for the mask).
bool loadSpriteFromPng(SpriteTable& table, int id, const std::uint8_t* png, std::size_t size, bool keepAlpha,
                       bool withMask);
// A picture decoded by PlatformBase::preparePicture; false when it was unusable.
bool loadDecodedSprite(SpriteTable& table, int id, PreparedAsset picture, bool keepAlpha, bool withMask);
bool createEmptySprite(SpriteTable& table, int id, int width, int height, bool keepAlpha);
int createAutoSprite(SpriteTable& table, int width, int height, bool keepAlpha);
Size pictureSize(SpriteTable& table, int id);
Size drawnSize(SpriteTable& table, int id);
bool spritesCollide(SpriteTable& table, int a, std::int64_t xa, std::int64_t ya, int b, std::int64_t xb, std::int64_t yb);
// Sets the pixels of the area (clipped to the picture), alpha included.
void fillSpriteArea(SpriteTable& table, int id, Rect area, Colour colour);

}  // namespace qv
