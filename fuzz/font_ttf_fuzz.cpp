// The font as SDL_ttf reads it, from memory, on arbitrary bytes (the archive's font can be
// replaced like any entry): opened at the sizes the game uses, measured and drawn with text in
// every script the languages need. SDL_ttf and FreeType are the system's, not built for coverage,
// so only this file's own branches guide the mutations: the run is closer to random testing.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = TTF_Init() == 0;
    check(started);
    if (size < 2) return 0;
    const int pixelSize = 6 + data[0] % 90;
    SDL_RWops* rw = SDL_RWFromConstMem(data + 1, static_cast<int>(size - 1));
    if (rw == nullptr) return 0;
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (font == nullptr) return 0;
    static const char* texts[] = {"QUARNVALE 1.1.0.0", "\xC3\x89lodie \xC5\x81\xC3\xB3" "d\xC5\xBA", "Gr\xC3\xBC\xC3\x9F" "e",
                                  "", "\xE2\x80\x94 \xEF\xBF\xBD \xF0\x9F\x98\x80"};
    for (const char* text : texts) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text, &w, &h) == 0) check(w >= 0 && h >= 0);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
    return 0;
}
