// What the screen kit keeps between render passes: the automatically numbered sprites of the
// settings screen, the four score digits of the level-complete tally, which screens are built,
// the name-entry bar's last name, and a note of every text that did not fit its sprite at its last
// rendering (texts are clipped at the sprite's edge; the note is how a translation that is too
// long gets found).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct LanguageSprites {
    int normal = -1;
    int highlighted = -1;
};

struct ResolutionSprites {
    int normal = -1;
    int highlighted = -1;
    int grey = -1;  // shown while the pending screen mode is not Windowed
};

struct TextOverrun {
    int sprite = 0;
    std::string text;
    int textWidth = 0;   // or, for the foot of a wrapped text, how far down it reaches
    int room = 0;        // the sprite's width (or height)
    bool oneWord = false;  // a wrapped text's single word wider than the whole line
};

struct ScreenKit {
    // One element per language of the language list, in its order.
    std::vector<LanguageSprites> languageSprites;
    // One element per entry of the resolution list.
    std::array<ResolutionSprites, 10> resolutionSprites{};
    // The level-complete tally's score digits: sprite numbers 133 (0) to 142 (9).
    std::array<int, 4> scoreDigits{133, 133, 133, 133};
    std::vector<TextOverrun> overruns;
    // The screens whose sprites are made and drawn now, one bit per screen (screens/screen_sets.h).
    std::uint32_t builtScreens = 0;
    // The last name drawn into the name-entry bar since the bar was first made (none: it is black).
    bool nameEntryDrawn = false;
    std::string nameEntryText;
    // Start-up leaves the screens' sprites to be built once the splash is on screen: the first
    // picture needs none of them.
    bool screensPending = false;
};

}  // namespace qv
