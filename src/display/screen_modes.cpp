/*
 * Turns mode and resolution numbers into a screen size, decides whether new settings require the
 * screen to be re-opened, and sorts a size into an aspect class. Lookups in the resolution list go
 * through resolutionEntry, so an index outside the list becomes the default entry and does not
 * read past the array. The class from classifyAspect is the key to both the splash picture and the
 * log line. Nothing here keeps state between calls.
 */
#include "display/screen_modes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {

std::string screenModeName(int screenMode) {
    switch (screenMode) {
        case Fullscreen: return "Fullscreen";
        case Windowed: return "Windowed";
        case Borderless: return "Borderless";
        default: return "";
    }
}

int resolutionEntry(int resolutionIndex) {
    if (resolutionIndex < 0 || resolutionIndex >= static_cast<int>(resolutionList.size())) return defaultResolutionIndex;
    return resolutionIndex;
}

Size resolutionSize(int resolutionIndex) {
    const char* text = resolutionList[static_cast<std::size_t>(resolutionEntry(resolutionIndex))];
    // atoi stops at the x, so "1280x720" yields 1280 from the start and 720 from the character
    // after the x. Every list entry therefore needs an x.
    const char* x = std::strchr(text, 'x');
    return Size{std::atoi(text), std::atoi(x + 1)};
}

bool screenMustReopen(int screenMode, int resolutionIndex, int pendingScreenMode, int pendingResolution) {
    if (pendingScreenMode != screenMode) return true;
    return screenMode == Windowed && resolutionEntry(pendingResolution) != resolutionEntry(resolutionIndex);
}

Size chooseScreenSize(Platform& platform, int screenMode, int resolutionIndex) {
    if (screenMode == Windowed) return resolutionSize(resolutionIndex);
    return platform.desktopSize(0);
}

Size windowClientSize(int width, int height, double scaleX, double scaleY) {
    // The negated test also catches NaN, which fails every comparison. A width of 1920 at scale
    // 1.5 becomes 1280.
    if (!(scaleX > 0)) scaleX = 1.0;
    if (!(scaleY > 0)) scaleY = 1.0;
    return Size{static_cast<int>(std::lround(width / scaleX)), static_cast<int>(std::lround(height / scaleY))};
}

int classifyAspect(int width, int height) {
    if (height <= 0) return 7;
    char text[64];
    // 1360 / 768 is written as 1.77 and 1920 / 1080 as 1.78, so 16:9 needs two rows in the table.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(width) / height);
    struct Class {
        const char* text;
        int aspect;
    };
    static const Class classes[] = {
        {"1.50", 0}, {"1.33", 1}, {"1.25", 2}, {"1.77", 3}, {"1.78", 3}, {"1.60", 4},
        {"1.89", 5}, {"1.90", 5}, {"2.37", 6}, {"2.38", 6}, {"2.39", 6},
    };
    for (const Class& c : classes)
        if (std::strcmp(text, c.text) == 0) return c.aspect;
    return 7;
}

const char* splashEntryForAspect(int aspectClass) {
    switch (aspectClass) {
        case 0: return "dwk_3x2.png";
        case 1: return "dwk_4x3.png";
        case 2: return "dwk_5x4.png";
        case 4: return "dwk_16x10.png";
        // Classes 3, 5, 6 and 7 share this picture.
        default: return "dwk_16x9.png";
    }
}

const char* aspectLogLine(int aspectClass) {
    switch (aspectClass) {
        case 0: return "AspectRatio:  3:2";
        case 1: return "AspectRatio:  4:3";
        case 2: return "AspectRatio:  5:4";
        case 3: return "AspectRatio:  16:9";
        case 4: return "AspectRatio:  16:10";
        default: return "AspectRatio:  custom";
    }
}

}  // namespace qv
