// Screen modes, the window resolutions, the choice of the screen size and the aspect class that
// picks the splash picture.
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

namespace qv {

enum ScreenModeNumber { Fullscreen = 0, Windowed = 1, Borderless = 2 };

// The sizes a window can have, as "width" "x" "height".
inline constexpr std::array<const char*, 10> resolutionList = {
    "1024x576", "1280x720", "1366x768", "1600x900", "1920x1080",
    "2048x1152", "2560x1440", "2880x1620", "3200x1800", "3840x2160"};
inline constexpr int defaultResolutionIndex = 1;

// The window title of every mode.
inline constexpr const char* windowTitle =
    "QUARNVALE 1.1.0.0 - Larkspire Interactive (https://quarnvale.duskwren.games)";

// "Fullscreen", "Windowed", "Borderless"; "" for any other number.
std::string screenModeName(int screenMode);

// The window size of a resolution entry (through resolutionEntry).
Size resolutionSize(int resolutionIndex);

// The entry a resolution index stands for: itself, or the default entry for an index outside the
// list (an edited preferences file may hold any number).
int resolutionEntry(int resolutionIndex);

// Whether confirmed settings must close and re-open the screen: a new mode, or a new size while
// the window stays Windowed. A size picked for Fullscreen or Borderless is neither applied nor kept.
// An index outside the list counts as the default entry the window really has.
bool screenMustReopen(int screenMode, int resolutionIndex, int pendingScreenMode, int pendingResolution);

// Windowed: the entry of the resolution list; the other modes: the primary display's size.
Size chooseScreenSize(Platform& platform, int screenMode, int resolutionIndex);

// The window's client area in the desktop's scaled units, so that it covers width x height
// physical pixels: each side divided by its scale factor and rounded to nearest.
Size windowClientSize(int width, int height, double scaleX, double scaleY);

// 0 3:2, 1 4:3, 2 5:4, 3 16:9, 4 16:10, 5 about 1.9, 6 about 2.37, 7 anything else; decided on
// the quotient written with two decimals.
int classifyAspect(int width, int height);
// The splash picture entry and the run-log line of an aspect class.
const char* splashEntryForAspect(int aspectClass);
const char* aspectLogLine(int aspectClass);

}  // namespace qv
