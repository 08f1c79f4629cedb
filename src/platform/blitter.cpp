#include "platform/blitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qv {

namespace {

constexpr unsigned divide255(unsigned v) { return (v + 127) / 255; }

// The same rounding as divide255 for every v up to 255 * 255, with shifts only, so that a loop
// of them can run on whole rows without a division.
constexpr std::uint32_t shiftDivide255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// blendPixel over a row, without a branch per pixel: a fully opaque source pixel comes out as
// itself and a fully transparent one leaves the target as it was, by the same arithmetic as the
// pixels in between. Red and blue share one multiply: each lane's product stays below 2^16.
inline Colour blendOne(Colour d, Colour s, std::uint32_t strength) {
    const std::uint32_t a = strength == 255 ? s >> 24 : shiftDivide255((s >> 24) * strength);
    const std::uint32_t keep = 255 - a;
    const std::uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * keep + 0x00800080u;
    const std::uint32_t redBlue = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    const std::uint32_t green = shiftDivide255(((s >> 8) & 255u) * a + ((d >> 8) & 255u) * keep);
    const std::uint32_t alpha = a + shiftDivide255((d >> 24) * keep);
    return (alpha << 24) | redBlue | (green << 8);
}

#if defined(__SSE2__)
// Eight 16-bit lanes: two pixels, channels b, g, r, a each.
inline __m128i divide255Lanes(__m128i v) {
    const __m128i t = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i blendTwo(__m128i d, __m128i s, __m128i strength, bool full, __m128i alphaLanes) {
    // Each pixel's alpha spread over its four lanes, scaled by the intensity.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if (!full) a = divide255Lanes(_mm_mullo_epi16(a, strength));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i dKeep = divide255Lanes(_mm_mullo_epi16(d, keep));
    const __m128i colour = divide255Lanes(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
    // The alpha lane: the source's share plus what is left of the target's.
    const __m128i alpha = _mm_add_epi16(a, dKeep);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
// The same as blendTwo, four pixels at a time, on processors that have AVX2 (most of today's);
// chosen once at run time.
__attribute__((target("avx2"))) inline __m256i divide255Lanes8(__m256i v) {
    const __m256i t = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i blendFour(__m256i d, __m256i s, __m256i strength, bool full,
                                                         __m256i alphaLanes) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if (!full) a = divide255Lanes8(_mm256_mullo_epi16(a, strength));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    const __m256i dKeep = divide255Lanes8(_mm256_mullo_epi16(d, keep));
    const __m256i colour = divide255Lanes8(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, keep)));
    const __m256i alpha = _mm256_add_epi16(a, dKeep);
    return _mm256_or_si256(_mm256_andnot_si256(alphaLanes, colour), _mm256_and_si256(alphaLanes, alpha));
}

// Eight pixels an iteration; returns how many it did (a multiple of 8).
__attribute__((target("avx2"))) std::size_t blendRowWide(Colour* to, const Colour* from, std::size_t n, int intensity) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lanes = _mm256_set1_epi16(static_cast<short>(intensity));
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const bool full = intensity == 255;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        // unpack works within each 128-bit half, and pack puts the halves back the same way.
        const __m256i low = blendFour(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), lanes, full, alphaLanes);
        const __m256i high = blendFour(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), lanes, full, alphaLanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_packus_epi16(low, high));
    }
    return i;
}

bool hasAvx2() {
    // Asked once; the feature table is filled first, as a question from a constructor needs.
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}
#endif

void blendRow(Colour* to, const Colour* from, std::size_t n, int intensity) {
    const std::uint32_t strength = static_cast<std::uint32_t>(intensity);
    std::size_t i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasAvx2()) i = blendRowWide(to, from, n, intensity);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_set1_epi16(static_cast<short>(intensity));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const bool full = intensity == 255;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), lanes, full, alphaLanes);
        const __m128i high = blendTwo(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), lanes, full, alphaLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i) to[i] = blendOne(to[i], from[i], strength);
}

// The visible part of a draw: target columns [x0, x1) and rows [y0, y1), and for each visible
// target column the source column (or -1 where the source has no pixel there).
struct DrawSpan {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::int64_t left = 0, top = 0;  // where drawn offset (0, 0) lands
};

bool visibleSpan(const Canvas& dst, std::int64_t x, std::int64_t y, int width, int height, DrawSpan& span) {
    if (width <= 0 || height <= 0 || dst.width <= 0 || dst.height <= 0) return false;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + width, dst.width);
    const std::int64_t y1 = std::min<std::int64_t>(y + height, dst.height);
    if (x0 >= x1 || y0 >= y1) return false;
    span = DrawSpan{static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1), x, y};
    return true;
}

// Source column for every visible column; reused between draws (the game draws on one thread).
// complete: every visible column has a source pixel.
const std::vector<int>& sourceColumns(const DrawSpan& span, const Surface& src, Rect source, int width,
                                      bool* complete = nullptr) {
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(span.x1 - span.x0));
    bool all = true;
    for (int tx = span.x0; tx < span.x1; ++tx) {
        const int sx = source.x + scaledIndex(static_cast<int>(tx - span.left), source.w, width);
        const bool inside = sx >= 0 && sx < src.width;
        columns[static_cast<std::size_t>(tx - span.x0)] = inside ? sx : -1;
        all = all && inside;
    }
    if (complete) *complete = all;
    return columns;
}

int sourceRow(const DrawSpan& span, const Surface& src, Rect source, int height, int ty) {
    const int sy = source.y + scaledIndex(static_cast<int>(ty - span.top), source.h, height);
    return (sy >= 0 && sy < src.height) ? sy : -1;
}

bool usable(const Surface& src, Rect source) { return src.width > 0 && src.height > 0 && source.w > 0 && source.h > 0; }

// A screen larger than the processor's caches (4K is 33 MB) is written past them: the rows of
// an opaque tile are stored straight to memory instead of first reading the lines they replace.
// Smaller screens stay in the cache, where the blends that follow find them.
constexpr std::size_t kStreamedScreenBytes = 24u << 20;

#if defined(__SSE2__)
bool streamed(const Canvas& dst) { return dst.bytes() >= kStreamedScreenBytes; }

// A row of a tile is a few hundred bytes: copied here in 16-byte steps, without the call and the
// size dispatch of a general copy, which cost more than the copy itself at that length.
inline void copyRow(Colour* to, const Colour* from, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
    }
    for (; i < n; ++i) to[i] = from[i];
}

// The same with every pixel made opaque.
inline void copyRowOpaque(Colour* to, const Colour* from, std::size_t n) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(a, opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_or_si128(b, opaque));
    }
    for (; i < n; ++i) to[i] = from[i] | 0xFF000000u;
}

void copyToScreen(const Canvas& dst, Colour* to, const Colour* from, std::size_t n) {
    if (!streamed(dst) || n < 16) {
        if (n <= 1024) {
            copyRow(to, from, n);
        } else {
            std::copy(from, from + n, to);
        }
        return;
    }
    std::size_t i = 0;
    while (i < n && (reinterpret_cast<std::uintptr_t>(to + i) & 15) != 0) {
        to[i] = from[i];
        ++i;
    }
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < n; ++i) to[i] = from[i];
}

void finishScreenCopies() { _mm_sfence(); }
#else
void copyToScreen(const Canvas&, Colour* to, const Colour* from, std::size_t n) { std::copy(from, from + n, to); }
void finishScreenCopies() {}
inline void copyRowOpaque(Colour* to, const Colour* from, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i] | 0xFF000000u;
}
#endif

// Small pictures drawn enlarged again and again (the tiles, the player, the creatures, the HUD
// icons) are kept here at their drawn size, so that drawing one is a copy of whole rows. An entry
// holds a copy of the source pixels it was made from and is used only while they are unchanged,
// so a picture drawn into, or a new picture in the same memory, is scaled afresh: what is drawn
// is exactly what scaling it now would give.
struct ScaledKey {
    const Colour* pixels;
    int sourceWidth, sourceHeight;
    Rect source;
    int width, height;
    bool operator==(const ScaledKey&) const = default;
};

struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const {
        std::size_t h = std::hash<const void*>()(k.pixels);
        for (int v : {k.sourceWidth, k.sourceHeight, k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height})
            h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};

struct ScaledPicture {
    std::vector<Colour> source;   // the source rectangle's pixels, row after row
    std::vector<Colour> scaled;   // width x height, as the source holds them
    std::vector<Colour> opaque;   // the same made opaque, for opaque draws (made on first use)
    // Per drawn row: the span from the first to the last pixel that is not fully transparent,
    // and whether every pixel of that span is fully opaque.
    std::vector<int> first, last;
    std::vector<std::uint8_t> solid;
};

constexpr int kLargestScaled = 256;                  // per side, drawn
constexpr std::size_t kScaledBytes = 32u << 20;      // all entries together; past it they start over

bool sameSource(const ScaledPicture& p, const Surface& src, Rect source) {
    const Colour* copy = p.source.data();
    for (int r = 0; r < source.h; ++r, copy += source.w)
        if (!std::equal(copy, copy + source.w, src.row(source.y + r) + source.x)) return false;
    return true;
}

// The picture scaled to width x height, or null where it is not kept (too big, or the rectangle
// reaches past the picture, where some drawn pixels have no source).
const ScaledPicture* scaledPicture(const Surface& src, Rect source, int width, int height) {
    if (width > kLargestScaled || height > kLargestScaled || source.x < 0 || source.y < 0 ||
        source.x + source.w > src.width || source.y + source.h > src.height)
        return nullptr;
    thread_local std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> cache;
    thread_local std::size_t cachedBytes = 0;
    const ScaledKey key{static_cast<const Colour*>(src.storage()), src.width, src.height, source, width, height};
    auto found = cache.find(key);
    if (found != cache.end() && sameSource(found->second, src, source)) return &found->second;
    // An entry with its opaque copy: the source, the picture twice and three numbers a row.
    const std::size_t bytes = (static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h) +
                               2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) * sizeof(Colour) +
                              static_cast<std::size_t>(height) * (2 * sizeof(int) + 1);
    if (found == cache.end()) {
        if (cachedBytes + bytes > kScaledBytes) {
            cache.clear();
            cachedBytes = 0;
        }
        cachedBytes += bytes;
    }
    ScaledPicture& p = cache[key];
    p.source.resize(static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h));
    for (int r = 0; r < source.h; ++r)
        std::copy(src.row(source.y + r) + source.x, src.row(source.y + r) + source.x + source.w,
                  p.source.begin() + static_cast<std::ptrdiff_t>(r) * source.w);
    p.scaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    p.opaque.clear();
    p.first.assign(static_cast<std::size_t>(height), 0);
    p.last.assign(static_cast<std::size_t>(height), 0);
    p.solid.assign(static_cast<std::size_t>(height), 0);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) columns[static_cast<std::size_t>(i)] = source.x + scaledIndex(i, source.w, width);
    for (int r = 0; r < height; ++r) {
        const Colour* from = src.row(source.y + scaledIndex(r, source.h, height));
        Colour* to = p.scaled.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
        for (int i = 0; i < width; ++i) to[i] = from[columns[static_cast<std::size_t>(i)]];
        int a = 0, b = width;
        while (a < b && to[a] < 0x01000000u) ++a;
        while (b > a && to[b - 1] < 0x01000000u) --b;
        Colour all = 0xFFFFFFFFu;
        for (int i = a; i < b; ++i) all &= to[i];
        p.first[static_cast<std::size_t>(r)] = a;
        p.last[static_cast<std::size_t>(r)] = b;
        p.solid[static_cast<std::size_t>(r)] = (all >> 24) == 255;
    }
    return &p;
}

}  // namespace

Colour blendPixel(Colour dst, Colour src, int intensity) {
    const unsigned a = divide255(colourAlpha(src) * static_cast<unsigned>(intensity));
    if (a == 0) return dst;
    if (a == 255) return src | 0xFF000000u;
    const unsigned keep = 255 - a;
    const unsigned r = divide255(colourRed(src) * a + colourRed(dst) * keep);
    const unsigned g = divide255(colourGreen(src) * a + colourGreen(dst) * keep);
    const unsigned b = divide255(colourBlue(src) * a + colourBlue(dst) * keep);
    const unsigned outAlpha = a + divide255(colourAlpha(dst) * keep);
    return rgba(r, g, b, outAlpha);
}

void blitOpaque(const Canvas& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height) {
    DrawSpan span;
    if (!usable(src, source) || !visibleSpan(dst, x, y, width, height, span)) return;
    const bool unscaled = width == source.w && height == source.h;
    const int firstSource = source.x + static_cast<int>(span.x0 - span.left);
    if (unscaled && firstSource >= 0 && firstSource + (span.x1 - span.x0) <= src.width) {
        // The common case of tiles and panels: whole rows straight across.
        for (int ty = span.y0; ty < span.y1; ++ty) {
            const int sy = source.y + static_cast<int>(ty - span.top);
            if (sy < 0 || sy >= src.height) continue;
            const Colour* from = src.row(sy) + firstSource;
            Colour* to = dst.row(ty) + span.x0;
            copyRowOpaque(to, from, static_cast<std::size_t>(span.x1 - span.x0));
        }
        return;
    }
    if (const ScaledPicture* p = scaledPicture(src, source, width, height)) {
        ScaledPicture& picture = const_cast<ScaledPicture&>(*p);
        if (picture.opaque.empty()) {
            picture.opaque.resize(picture.scaled.size());
            for (std::size_t i = 0; i < picture.scaled.size(); ++i) picture.opaque[i] = picture.scaled[i] | 0xFF000000u;
        }
        const int c0 = static_cast<int>(span.x0 - span.left), c1 = static_cast<int>(span.x1 - span.left);
        for (int ty = span.y0; ty < span.y1; ++ty) {
            const Colour* from = picture.opaque.data() + static_cast<std::size_t>(ty - span.top) * static_cast<std::size_t>(width);
            copyToScreen(dst, dst.row(ty) + span.x0, from + c0, static_cast<std::size_t>(c1 - c0));
        }
        finishScreenCopies();
        return;
    }
    bool complete = false;
    const std::vector<int>& columns = sourceColumns(span, src, source, width, &complete);
    int previousRow = -1;
    const Colour* previous = nullptr;
    for (int ty = span.y0; ty < span.y1; ++ty) {
        const int sy = sourceRow(span, src, source, height, ty);
        if (sy < 0) continue;
        Colour* to = dst.row(ty) + span.x0;
        if (sy == previousRow) {
            // Enlarged: this row shows the same source row as the one above it.
            std::copy(previous, previous + columns.size(), to);
            continue;
        }
        const Colour* from = src.row(sy);
        if (complete) {
            // Every column has its pixel (a whole tile on the screen): a plain gather, and the
            // row is kept for the rows below that repeat it.
            const int* c = columns.data();
            for (std::size_t i = 0, n = columns.size(); i < n; ++i) to[i] = from[c[i]] | 0xFF000000u;
            previousRow = sy;
            previous = to;
            continue;
        }
        // Columns without a source pixel keep what they had, so such rows are never copied.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] >= 0) to[i] = from[columns[i]] | 0xFF000000u;
        }
    }
}

void blitBlended(const Canvas& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height,
                 int intensity, bool sourceAlpha) {
    intensity = std::clamp(intensity, 0, 255);
    DrawSpan span;
    if (intensity == 0 || !usable(src, source) || !visibleSpan(dst, x, y, width, height, span)) return;
    const Colour alphaMask = sourceAlpha ? 0u : 0xFF000000u;
    if (const ScaledPicture* p = sourceAlpha ? scaledPicture(src, source, width, height) : nullptr) {
        // Only the part of each row that is not fully transparent is blended; a row that is all
        // opaque there is copied as it stands at full intensity.
        const int c0 = static_cast<int>(span.x0 - span.left), c1 = static_cast<int>(span.x1 - span.left);
        for (int ty = span.y0; ty < span.y1; ++ty) {
            const std::size_t r = static_cast<std::size_t>(ty - span.top);
            const int a = std::max(p->first[r], c0), b = std::min(p->last[r], c1);
            if (a >= b) continue;
            const Colour* from = p->scaled.data() + r * static_cast<std::size_t>(width);
            Colour* to = dst.row(ty) + span.x0 - c0;
            if (p->solid[r] && intensity == 255)
                std::copy(from + a, from + b, to + a);
            else
                blendRow(to + a, from + a, static_cast<std::size_t>(b - a), intensity);
        }
        return;
    }
    const std::vector<int>& columns = sourceColumns(span, src, source, width);
    // The source pixels of one drawn row, gathered once and reused while enlarged rows repeat;
    // a pixel without a source is fully transparent and so draws nothing.
    thread_local std::vector<Colour> gathered;
    gathered.resize(columns.size());
    int gatheredRow = -1;
    // Per gathered row: the part between its first and last pixel that is not fully transparent,
    // and whether all of that part is fully opaque (then, at full intensity, it is a plain copy).
    std::size_t first = 0, last = 0;
    bool opaque = false;
    for (int ty = span.y0; ty < span.y1; ++ty) {
        const int sy = sourceRow(span, src, source, height, ty);
        if (sy < 0) continue;
        if (sy != gatheredRow) {
            const Colour* from = src.row(sy);
            Colour all = 0xFFFFFFFFu;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                gathered[i] = columns[i] >= 0 ? from[columns[i]] | alphaMask : 0u;
                all &= gathered[i];
            }
            first = 0;
            last = gathered.size();
            while (first < last && gathered[first] < 0x01000000u) ++first;
            while (last > first && gathered[last - 1] < 0x01000000u) --last;
            opaque = (all >> 24) == 255;
            gatheredRow = sy;
        }
        if (first == last) continue;
        Colour* to = dst.row(ty) + span.x0;
        if (opaque && intensity == 255)
            std::copy(gathered.data() + first, gathered.data() + last, to + first);
        else
            blendRow(to + first, gathered.data() + first, last - first, intensity);
    }
}

Surface copyOf(const Canvas& canvas) {
    Surface out = makeSurface(canvas.width, canvas.height, 0);
    for (int y = 0; y < out.height; ++y) std::copy(canvas.row(y), canvas.row(y) + canvas.width, out.row(y));
    return out;
}

void copyInto(const Canvas& dst, const Surface& src) {
    const int width = std::min(dst.width, src.width);
    for (int y = 0, rows = std::min(dst.height, src.height); y < rows; ++y)
        std::copy(src.row(y), src.row(y) + width, dst.row(y));
}

void fillArea(Surface& dst, Rect area, Colour colour) {
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.x) + area.w, dst.width));
    const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.y) + area.h, dst.height));
    if (x0 >= x1 || y0 >= y1) return;
    dst.ownRowsBetween(y0, y1);
    for (int y = y0; y < y1; ++y) std::fill(dst.row(y) + x0, dst.row(y) + x1, colour);
}

Surface resampled(const Surface& src, int width, int height) {
    Surface out = makeUnfilledSurface(width, height);  // every pixel is written below
    if (out.empty() || src.empty()) return Surface{};
    for (int y = 0; y < height; ++y) {
        const int sy = scaledIndex(y, src.height, height);
        for (int x = 0; x < width; ++x) out.at(x, y) = src.at(scaledIndex(x, src.width, width), sy);
    }
    return out;
}

namespace {

// The source pixels that make up one output pixel along one axis and how much each counts.
struct Taps {
    std::vector<int> first;       // per output pixel: index into weights / the first source pixel
    std::vector<int> count;
    std::vector<int> start;
    std::vector<float> weights;
};

// Shrinking: each output pixel is the average of the source pixels its area covers, the ones
// at its edges counted by the part they cover (so every source pixel counts, and counts once in
// all). Enlarging: linear between the two nearest source pixels, edges repeating the outermost.
Taps resampleTaps(int sourceLength, int outputLength) {
    Taps taps;
    const double scale = double(sourceLength) / outputLength;
    taps.first.resize(static_cast<std::size_t>(outputLength));
    taps.count.resize(static_cast<std::size_t>(outputLength));
    taps.start.resize(static_cast<std::size_t>(outputLength));
    for (int i = 0; i < outputLength; ++i) {
        const std::size_t at = taps.weights.size();
        int lo = 0;
        if (scale > 1.0) {
            const double from = i * scale;
            const double to = std::min((i + 1) * scale, double(sourceLength));
            lo = static_cast<int>(std::floor(from));
            const int hi = std::max(lo, static_cast<int>(std::ceil(to)) - 1);
            for (int j = lo; j <= hi; ++j) {
                const double covered = std::min(double(j + 1), to) - std::max(double(j), from);
                taps.weights.push_back(static_cast<float>(std::max(covered, 0.0) / (to - from)));
            }
        } else {
            const double centre = (i + 0.5) * scale - 0.5;
            lo = static_cast<int>(std::floor(centre));
            const double frac = centre - lo;
            taps.weights.push_back(static_cast<float>(1.0 - frac));
            taps.weights.push_back(static_cast<float>(frac));
        }
        taps.first[static_cast<std::size_t>(i)] = static_cast<int>(at);
        taps.count[static_cast<std::size_t>(i)] = static_cast<int>(taps.weights.size() - at);
        taps.start[static_cast<std::size_t>(i)] = lo;
    }
    return taps;
}

int clampIndex(int i, int length) { return std::clamp(i, 0, length - 1); }

}  // namespace

Surface smoothResampled(const Surface& src, int width, int height) {
    Surface out = makeUnfilledSurface(width, height);  // every pixel is written below
    if (out.empty() || src.empty()) return Surface{};
    const Taps across = resampleTaps(src.width, width);
    const Taps down = resampleTaps(src.height, height);
    // One output row at a time: the source rows are first mixed into one row of premultiplied
    // colour, which is then mixed across; only a row of floats is kept besides the output.
    std::vector<float> mixed(static_cast<std::size_t>(src.width) * 4);
    for (int y = 0; y < height; ++y) {
        const int n = down.count[static_cast<std::size_t>(y)];
        for (int k = 0; k < n; ++k) {
            const float w = down.weights[static_cast<std::size_t>(down.first[static_cast<std::size_t>(y)] + k)];
            const Colour* row = src.row(clampIndex(down.start[static_cast<std::size_t>(y)] + k, src.height));
            // The first source row starts the mix, the others add to it.
            const float keep = k == 0 ? 0.0f : 1.0f;
            float* m = mixed.data();
            for (int x = 0; x < src.width; ++x, m += 4) {
                const Colour c = row[x];
                const float a = static_cast<float>(colourAlpha(c)) * w;
                m[0] = m[0] * keep + static_cast<float>(colourRed(c)) * a;
                m[1] = m[1] * keep + static_cast<float>(colourGreen(c)) * a;
                m[2] = m[2] * keep + static_cast<float>(colourBlue(c)) * a;
                m[3] = m[3] * keep + a;
            }
        }
        Colour* to = out.row(y);
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            const int taps = across.count[static_cast<std::size_t>(x)];
            for (int k = 0; k < taps; ++k) {
                const float w = across.weights[static_cast<std::size_t>(across.first[static_cast<std::size_t>(x)] + k)];
                const float* m = &mixed[static_cast<std::size_t>(clampIndex(across.start[static_cast<std::size_t>(x)] + k, src.width)) * 4];
                r += m[0] * w;
                g += m[1] * w;
                b += m[2] * w;
                a += m[3] * w;
            }
            if (a <= 0.0f) {
                to[x] = 0;
                continue;
            }
            // Every sum is a weighted mean of values in 0..255 (weights add up to one), so adding
            // a half and truncating rounds to nearest; the clamp only catches float dust.
            const float unmix = 1.0f / a;
            const auto channel = [](float v) { return static_cast<unsigned>(std::min(static_cast<int>(v + 0.5f), 255)); };
            to[x] = rgba(channel(r * unmix), channel(g * unmix), channel(b * unmix), channel(a));
        }
    }
    return out;
}

}  // namespace qv
