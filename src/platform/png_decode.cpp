#include "platform/png_decode.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace qv {

namespace {

// Everything libpng's callbacks touch. It is trivially destructible on purpose: libpng leaves
// its callbacks by longjmp, and nothing with a destructor may sit in the frames it jumps over.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    char message[160];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->position) png_error(png, "the picture data ends early");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void keepMessageAndJump(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::strncpy(source->message, message, sizeof source->message - 1);
    source->message[sizeof source->message - 1] = '\0';
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms that turn every colour type into 8-bit RGBA. The
// setjmp sits here so that a longjmp only unwinds libpng's own C frames.
bool readHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    // Text and other side chunks are never needed; a huge one is a sign of damage.
    png_set_chunk_malloc_max(png, 1u << 20);
    png_read_info(png, info);

    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, width, height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Blue, green, red, alpha in memory is a Colour (0xAARRGGBB) on a little-endian machine, so
    // rows can be read straight into the surface.
    if constexpr (std::endian::native == std::endian::little) png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(*width) * 4) {
        png_error(png, "unexpected row layout");
    }
    return true;
}

bool readRows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool fail(std::string* error, const char* reason) {
    if (error != nullptr) *error = reason;
    return false;
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, Surface& out, std::string* error) {
    out = Surface{};
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail(error, "not a PNG picture");

    PngSource source{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, keepMessageAndJump, ignoreWarning);
    if (png == nullptr) return fail(error, "out of memory");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail(error, "out of memory");
    }
    struct Release {
        png_structp* png;
        png_infop* info;
        ~Release() { png_destroy_read_struct(png, info, nullptr); }
    } release{&png, &info};
    png_set_read_fn(png, &source, readFromMemory);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(png, info, &width, &height)) return fail(error, source.message);
    if (width == 0 || height == 0 || std::int64_t(width) * std::int64_t(height) > kMaxPicturePixels) {
        return fail(error, "picture size out of range");
    }

    // Buffers are made here, outside the jumping functions, and belong to this frame.
    // A picture read row after row writes every pixel, so its rows start unset; an interlaced one
    // is put together from passes that each keep what the others wrote, so it starts cleared.
    Surface picture = png_get_interlace_type(png, info) == PNG_INTERLACE_NONE
                          ? makeUnfilledSurface(static_cast<int>(width), static_cast<int>(height))
                          : makeSurface(static_cast<int>(width), static_cast<int>(height), 0);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(picture.row(static_cast<int>(y)));
    if (!readRows(png, info, rows.data())) return fail(error, source.message);
    if constexpr (std::endian::native != std::endian::little) {
        // The rows hold red, green, blue, alpha bytes; make each pixel a Colour.
        for (Colour& c : picture.pixels()) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&c);
            c = rgba(p[0], p[1], p[2], p[3]);
        }
    }
    out = std::move(picture);
    return true;
}

}  // namespace qv
