// The PNG decoder on arbitrary bytes (the archives' pictures, which anyone can replace): it may
// refuse them, but must never crash, and a picture it accepts has the size it says, within the
// limits, with every pixel there.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/png_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::Surface picture;
    std::string error;
    const bool ok = qv::decodePng(data, size, picture, &error);
    if (!ok) {
        check(picture.empty() && !error.empty());
        return 0;
    }
    check(picture.width > 0 && picture.height > 0);
    check(picture.width <= qv::kMaxPictureSide && picture.height <= qv::kMaxPictureSide);
    check(static_cast<std::int64_t>(picture.width) * picture.height <= qv::kMaxPicturePixels);
    check(picture.storedPixels() == picture.pixelCount());
    // Every pixel is read once, so that one left unwritten shows under the sanitizers' eyes.
    std::uint32_t sum = 0;
    for (qv::Colour c : picture.pixels()) sum += static_cast<std::uint32_t>(c);
    volatile std::uint32_t sink = sum;
    (void)sink;
    return 0;
}
