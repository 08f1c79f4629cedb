// Reads back what an X window shows and compares it with a screenshot the game wrote (a 24-bit
// bottom-up BMP): proof that the frame on the display is the frame the game drew, whichever way
// it was uploaded. Exit 0 when every pixel of the window's top-left screenshot-sized area is equal.
// Usage: qv-window-matches <window id> <screenshot.bmp>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID SCREENSHOT.bmp\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto le32 = [&](std::size_t at) {
        return int(bmp[at]) | int(bmp[at + 1]) << 8 | int(bmp[at + 2]) << 16 | int(bmp[at + 3]) << 24;
    };
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') {
        std::fprintf(stderr, "window-matches: %s is not a screenshot\n", argv[2]);
        return 2;
    }
    const int width = le32(18), height = le32(22);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    if (width <= 0 || height <= 0 || bmp.size() < 54 + stride * static_cast<std::size_t>(height)) return 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window-matches: cannot open the display\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "window-matches: cannot read the window\n");
        XCloseDisplay(display);
        return 2;
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bmp.data() + 54 + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned long shown = XGetPixel(image, x, y) & 0xFFFFFFul;
            const unsigned long drawn = (unsigned long)row[x * 3 + 2] << 16 | (unsigned long)row[x * 3 + 1] << 8 | row[x * 3];
            if (shown != drawn && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (differing > 0) {
        std::fprintf(stderr, "window-matches: %ld pixels differ, the first at %d,%d\n", differing, firstX, firstY);
        return 1;
    }
    return 0;
}
