#include "platform/blitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

constexpr unsigned divide255(unsigned v) { return (v + 127) / 255; }

// The visible part of a draw: target columns [x0, x1) and rows [y0, y1), and for each visible
// target column the source column (or -1 where the source has no pixel there).
struct DrawSpan {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::int64_t left = 0, top = 0;  // where drawn offset (0, 0) lands
};

bool visibleSpan(const Surface& dst, std::int64_t x, std::int64_t y, int width, int height, DrawSpan& span) {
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
const std::vector<int>& sourceColumns(const DrawSpan& span, const Surface& src, Rect source, int width) {
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(span.x1 - span.x0));
    for (int tx = span.x0; tx < span.x1; ++tx) {
        const int sx = source.x + scaledIndex(static_cast<int>(tx - span.left), source.w, width);
        columns[static_cast<std::size_t>(tx - span.x0)] = (sx >= 0 && sx < src.width) ? sx : -1;
    }
    return columns;
}

int sourceRow(const DrawSpan& span, const Surface& src, Rect source, int height, int ty) {
    const int sy = source.y + scaledIndex(static_cast<int>(ty - span.top), source.h, height);
    return (sy >= 0 && sy < src.height) ? sy : -1;
}

bool usable(const Surface& src, Rect source) { return src.width > 0 && src.height > 0 && source.w > 0 && source.h > 0; }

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

void blitOpaque(Surface& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height) {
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
            for (int i = 0, n = span.x1 - span.x0; i < n; ++i) to[i] = from[i] | 0xFF000000u;
        }
        return;
    }
    const std::vector<int>& columns = sourceColumns(span, src, source, width);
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
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] >= 0) to[i] = from[columns[i]] | 0xFF000000u;
        }
        // Columns without a source pixel keep what they had, so only whole rows may be copied.
        if (std::find(columns.begin(), columns.end(), -1) == columns.end()) {
            previousRow = sy;
            previous = to;
        }
    }
}

void blitBlended(Surface& dst, const Surface& src, Rect source, std::int64_t x, std::int64_t y, int width, int height,
                 int intensity, bool sourceAlpha) {
    intensity = std::clamp(intensity, 0, 255);
    DrawSpan span;
    if (intensity == 0 || !usable(src, source) || !visibleSpan(dst, x, y, width, height, span)) return;
    const Colour alphaMask = sourceAlpha ? 0u : 0xFF000000u;
    const std::vector<int>& columns = sourceColumns(span, src, source, width);
    // The source pixels of one drawn row, gathered once and reused while enlarged rows repeat;
    // a pixel without a source is fully transparent and so draws nothing.
    thread_local std::vector<Colour> gathered;
    gathered.resize(columns.size());
    int gatheredRow = -1;
    for (int ty = span.y0; ty < span.y1; ++ty) {
        const int sy = sourceRow(span, src, source, height, ty);
        if (sy < 0) continue;
        if (sy != gatheredRow) {
            const Colour* from = src.row(sy);
            for (std::size_t i = 0; i < columns.size(); ++i) gathered[i] = columns[i] >= 0 ? from[columns[i]] | alphaMask : 0u;
            gatheredRow = sy;
        }
        Colour* to = dst.row(ty) + span.x0;
        const Colour* from = gathered.data();
        const std::size_t n = gathered.size();
        if (intensity == 255) {
            // Full strength, the common case of tiles and icons: most pixels are either fully
            // opaque or fully transparent.
            for (std::size_t i = 0; i < n; ++i) {
                const Colour s = from[i];
                if (s >= 0xFF000000u) to[i] = s;
                else if (s >= 0x01000000u) to[i] = blendPixel(to[i], s, 255);
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                if (from[i] >= 0x01000000u) to[i] = blendPixel(to[i], from[i], intensity);
            }
        }
    }
}

void fillArea(Surface& dst, Rect area, Colour colour) {
    const int x0 = std::max(area.x, 0);
    const int y0 = std::max(area.y, 0);
    const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.x) + area.w, dst.width));
    const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.y) + area.h, dst.height));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) std::fill(dst.row(y) + x0, dst.row(y) + x1, colour);
}

Surface resampled(const Surface& src, int width, int height) {
    Surface out = makeSurface(width, height, 0);
    if (out.pixels.empty() || src.pixels.empty()) return Surface{};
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
    Surface out = makeSurface(width, height, 0);
    if (out.pixels.empty() || src.pixels.empty()) return Surface{};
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
