// quarnvale-picture-compare A.png B.png: exit 0 when the two pictures hold the same pixels, 1
// when they differ (or one cannot be read). The content build uses it to check the committed
// tileset picture: the pixels are what matter, and PNG bytes may differ between zlib versions.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_decode.h"

namespace {

bool load(const std::string& path, qv::Surface& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (in.bad() || !qv::decodePng(bytes.data(), bytes.size(), out, &error)) {
        std::cerr << "quarnvale-picture-compare: " << path << ": " << (error.empty() ? "cannot be read" : error) << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quarnvale-picture-compare A.png B.png\n";
        return 2;
    }
    qv::Surface a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 1;
    if (a != b) {
        std::cerr << "quarnvale-picture-compare: " << argv[1] << " and " << argv[2] << " differ\n";
        return 1;
    }
    return 0;
}
