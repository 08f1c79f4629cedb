#include "platform/encoders/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace qv {

namespace {

// Larger pictures are certainly a caller's mistake; it also keeps width * 4 far from overflow.
constexpr int maxSide = 1 << 15;

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// All libpng calls live in this one function, which owns no C++ objects with destructors, so
// the longjmp back to its setjmp on an error skips nothing that needs cleaning up. The rows
// and the output vector belong to the caller.
bool writeRows(png_structp png, png_infop info, png_bytep* rows, int width, int height,
               std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendBytes, flushNothing);
  png_set_compression_level(png, Z_BEST_COMPRESSION);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool encodePng(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out) {
  out.clear();
  if (rgba == nullptr || width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // libpng only reads the rows while writing; the cast drops const for its C interface.
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba + stride * static_cast<std::size_t>(y));
  }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const bool written = writeRows(png, info, rows.data(), width, height, &out);
  png_destroy_write_struct(&png, &info);
  if (!written) out.clear();
  return written;
}

}  // namespace qv
