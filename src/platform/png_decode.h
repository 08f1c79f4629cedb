#pragma once
// PNG pictures from memory (the archives hold them as bytes), decoded to 8-bit RGBA.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace qv {

// The largest picture accepted: a side of 16,384 pixels and 64 Mi pixels in all (256 MiB of
// RGBA). A 3840 x 2160 splash picture is an eighth of that; anything larger is a damaged header.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t(64) << 20;

// Decodes any PNG colour type and bit depth (palette, grey, transparency chunks, 16-bit
// channels, interlacing) to a surface of Colours; pictures without alpha read alpha 255.
// Returns false with a short reason in error (when given) for damaged, truncated or oversized
// data; out is then left empty. Never throws and never writes to standard error.
bool decodePng(const std::uint8_t* data, std::size_t size, Surface& out, std::string* error = nullptr);

}  // namespace qv
