#include "platform/font_store.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/blitter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

// Where a registered face is read from: a file, or bytes the store keeps for as long as it lives
// (every font opened from them reads them again while it draws).
struct FontSource {
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

struct FontStore {
    bool engineStarted = false;
    std::map<std::string, FontSource> sourcesByFace;  // lower-case face name -> where it is
    std::array<TTF_Font*, kMaxFonts> slots{};
};

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void closeSlot(FontStore& store, int slot) {
    if (store.slots[static_cast<std::size_t>(slot)] != nullptr) TTF_CloseFont(store.slots[static_cast<std::size_t>(slot)]);
    store.slots[static_cast<std::size_t>(slot)] = nullptr;
}

TTF_Font* slotFont(const FontStore& store, int slot) {
    return slot >= 0 && slot < kMaxFonts ? store.slots[static_cast<std::size_t>(slot)] : nullptr;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The text rasterised in white as ARGB8888, its alpha the coverage; null when nothing was.
SurfacePtr rasterise(TTF_Font* font, const std::string& text) {
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    return SurfacePtr(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// One row of the text's box: every pixel whose ink covers half of it or more (the top bit of its
// alpha) becomes `ink`, every other one `back` (withBack) or stays as it is. `covered` and `row`
// are the same row of the ink and of the picture, n pixels from the box's left edge.
void inkRow(Colour* row, const std::uint32_t* covered, int n, Colour ink, Colour back, bool withBack) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i inks = _mm_set1_epi32(static_cast<int>(ink));
    const __m128i backs = _mm_set1_epi32(static_cast<int>(back));
    for (; i + 4 <= n; i += 4) {
        // All ones where the alpha's top bit is set, by shifting it across the lane.
        const __m128i mask = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(covered + i)), 31);
        const __m128i under = withBack ? backs : _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i),
                         _mm_or_si128(_mm_and_si128(mask, inks), _mm_andnot_si128(mask, under)));
    }
#endif
    for (; i < n; ++i) {
        if ((covered[i] >> 24) >= 128) row[i] = ink;
        else if (withBack) row[i] = back;
    }
}

}  // namespace

void FontStoreDeleter::operator()(FontStore* store) const {
    if (store == nullptr) return;
    unloadFonts(*store);
    if (store->engineStarted) TTF_Quit();
    delete store;
}

FontStorePtr makeFontStore() {
    FontStorePtr store(new FontStore);
    store->engineStarted = TTF_Init() == 0;
    return store;
}

namespace {

TTF_Font* openSource(const FontSource& source, int pixelSize) {
    if (!source.bytes) return TTF_OpenFont(source.path.c_str(), pixelSize);
    SDL_RWops* stream = SDL_RWFromConstMem(source.bytes->data(), static_cast<int>(source.bytes->size()));
    // The font owns the stream (closed with it); the bytes stay the store's.
    return stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
}

bool registerSource(FontStore& store, const FontSource& source) {
    TTF_Font* font = openSource(source, 16);
    if (font == nullptr) return false;
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    bool named = false;
    if (family != nullptr && *family != '\0') {
        store.sourcesByFace.emplace(lowerCase(family), source);
        if (style != nullptr && *style != '\0')
            store.sourcesByFace.emplace(lowerCase(std::string(family) + " " + style), source);
        named = true;
    }
    TTF_CloseFont(font);
    return named;
}

}  // namespace

bool registerFontFile(FontStore& store, const std::string& path) {
    if (!store.engineStarted || path.empty()) return false;
    return registerSource(store, FontSource{path, nullptr});
}

bool registerFontBytes(FontStore& store, const std::uint8_t* data, std::size_t size) {
    // SDL reads memory streams of up to 2 GiB; no font comes near that.
    if (!store.engineStarted || data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    return registerSource(store, FontSource{std::string(), std::move(bytes)});
}

bool loadFont(FontStore& store, int slot, const std::string& faceName, int pixelSize) {
    if (!store.engineStarted || slot < 0 || slot >= kMaxFonts || pixelSize < 1) return false;
    const auto found = store.sourcesByFace.find(lowerCase(faceName));
    if (found == store.sourcesByFace.end()) return false;
    // At the engine's 72 dots per inch a point is a pixel, so this is the em square's height.
    TTF_Font* font = openSource(found->second, pixelSize);
    if (font == nullptr) return false;
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    TTF_SetFontKerning(font, 1);
    closeSlot(store, slot);
    store.slots[static_cast<std::size_t>(slot)] = font;
    return true;
}

int scaledFontSize(int size, double scale) {
    if (size < 1 || !(scale > 0)) return size;
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

bool fontLoaded(const FontStore& store, int slot) { return slotFont(store, slot) != nullptr; }

void unloadFonts(FontStore& store) {
    for (int slot = 0; slot < kMaxFonts; ++slot) closeSlot(store, slot);
}

Size measureText(FontStore& store, int slot, const std::string& text) {
    TTF_Font* font = slotFont(store, slot);
    if (font == nullptr) return Size{};
    if (text.empty()) return Size{0, TTF_FontHeight(font)};
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return Size{};
    return Size{w, h};
}

Size drawText(FontStore& store, Surface& picture, int slot, int x, int y, const std::string& text, Colour foreground,
              Colour back) {
    TTF_Font* font = slotFont(store, slot);
    if (font == nullptr || picture.empty()) return Size{};
    if (text.empty()) return Size{0, TTF_FontHeight(font)};
    const SurfacePtr ink = rasterise(font, text);
    if (!ink) return Size{};
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(x) + ink->w, picture.width));
    const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(y) + ink->h, picture.height));
    // One pass over the box: the back colour where the text leaves it (unless the back is
    // transparent), the foreground where half or more of a pixel is covered (no grey fringe
    // around a pixel font's squares), blended over what is under it when not fully opaque.
    const bool opaque = colourAlpha(foreground) == 255;
    const bool withBack = colourAlpha(back) != 0;
    const Colour inkOnBack = opaque ? foreground : blendPixel(back, foreground, 255);
    picture.ownRowsBetween(y0, y1);
    SDL_LockSurface(ink.get());
    for (int py = y0; py < y1; ++py) {
        // The ink's pixels of this row, indexed from the box's left edge.
        const auto* covered = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(ink->pixels) +
                                                                    static_cast<std::ptrdiff_t>(py - y) * ink->pitch);
        Colour* row = picture.row(py);
        if (withBack || opaque) {
            if (x0 < x1) inkRow(row + x0, covered + (x0 - x), x1 - x0, inkOnBack, back, withBack);
            continue;
        }
        for (int px = x0; px < x1; ++px) {
            if ((covered[px - x] >> 24) < 128) continue;
            row[px] = opaque ? foreground : blendPixel(row[px], foreground, 255);
        }
    }
    SDL_UnlockSurface(ink.get());
    return Size{ink->w, ink->h};
}

}  // namespace qv
