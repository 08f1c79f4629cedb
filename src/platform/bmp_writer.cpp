/*
 * Lays out a whole bitmap file in one zero-filled buffer, filling the header fields at fixed
 * offsets and then the pixel rows from the bottom up. An empty result means there is nothing to
 * write, and the disk writer turns that into failure before it touches any file.
 */
#include "platform/bmp_writer.h"

#include "platform/files.h"

namespace qv {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;

// Stores the low byte first, as BMP needs, whatever the machine's own byte order; the caller makes
// sure that two bytes exist at the offset.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Surface& picture) {
    std::vector<std::uint8_t> out;
    if (picture.width <= 0 || picture.height <= 0) return out;
    // Rounds the row up to a multiple of four: a width of 5 gives 15 bytes, and (15 + 3) & ~3 =
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t(3);
    const std::size_t imageSize = stride * static_cast<std::size_t>(picture.height);
    const std::size_t offset = fileHeaderSize + infoHeaderSize;
    // The header holds the file size in 32 bits, so a larger picture gives an empty result.
    if (offset + imageSize > 0xFFFFFFFFu) return out;
    // The zeros also serve as the row padding and the header fields not set below, such as
    // compression (0 is uncompressed).
    out.assign(offset + imageSize, 0);

    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, static_cast<std::uint32_t>(offset));
    put32(out, 14, infoHeaderSize);
    put32(out, 18, static_cast<std::uint32_t>(picture.width));
    put32(out, 22, static_cast<std::uint32_t>(picture.height));  // positive: the last row comes first
    put16(out, 26, 1);                                            // planes
    put16(out, 28, 24);                                           // bits per pixel
    put32(out, 34, static_cast<std::uint32_t>(imageSize));
    put32(out, 38, 2835);  // 72 dots per inch, in dots per metre
    put32(out, 42, 2835);

    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = out.data() + offset + stride * static_cast<std::size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = picture.at(x, y);
            row[x * 3] = static_cast<std::uint8_t>(colourBlue(c));
            row[x * 3 + 1] = static_cast<std::uint8_t>(colourGreen(c));
            row[x * 3 + 2] = static_cast<std::uint8_t>(colourRed(c));
        }
    }
    return out;
}

bool writeBmp(const std::string& path, const Surface& picture) {
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    return !bytes.empty() && files::writeAll(path, bytes.data(), bytes.size());
}

}  // namespace qv
