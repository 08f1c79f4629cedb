#include "platform/pixel_art_scale.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

namespace {

// Output pixel i of a run of `out` pixels over `in` source pixels covers the source interval
// [i * in, (i + 1) * in) in units of 1 / out. Enlarging, that interval meets at most two source
// pixels: `first` and the one after it, with `weight` of the `in` units in the first.
struct Tap {
    int first = 0;
    std::int64_t weight = 0;
    bool operator==(const Tap&) const = default;
};

std::vector<Tap> taps(int in, int out) {
    std::vector<Tap> list(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const std::int64_t start = std::int64_t(i) * in;
        const auto first = static_cast<int>(start / out);
        const std::int64_t firstEnd = std::int64_t(first + 1) * out;
        const std::int64_t end = start + in;
        list[static_cast<std::size_t>(i)] = Tap{first, (end <= firstEnd ? end : firstEnd) - start};
    }
    return list;
}

struct Premultiplied {
    std::int64_t r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiplied(Colour c, std::int64_t weight) {
    const std::int64_t a = static_cast<std::int64_t>(colourAlpha(c)) * weight;
    return Premultiplied{colourRed(c) * a, colourGreen(c) * a, colourBlue(c) * a, a};
}

void add(Premultiplied& sum, Colour c, std::int64_t weight) {
    if (weight == 0) return;
    const Premultiplied p = premultiplied(c, weight);
    sum.r += p.r;
    sum.g += p.g;
    sum.b += p.b;
    sum.a += p.a;
}

// The mix back to a colour, each channel rounded to nearest; `whole` is the total weight.
Colour unmix(const Premultiplied& sum, std::int64_t whole) {
    if (sum.a <= 0) return 0;
    const auto channel = [&](std::int64_t v) { return static_cast<unsigned>((2 * v + sum.a) / (2 * sum.a)); };
    const auto alpha = static_cast<unsigned>((2 * sum.a + whole) / (2 * whole));
    return rgba(channel(sum.r), channel(sum.g), channel(sum.b), alpha);
}

}  // namespace

Surface pixelArtEnlarged(const Surface& src, int width, int height) {
    if (src.empty() || width < src.width || height < src.height) return Surface{};
    Surface out = makeUnfilledSurface(width, height);  // every row is written below
    if (out.empty()) return Surface{};
    const std::vector<Tap> across = taps(src.width, width);
    const std::vector<Tap> down = taps(src.height, height);
    const std::int64_t whole = std::int64_t(src.width) * src.height;
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(Colour);

    for (int y = 0; y < height; ++y) {
        const Tap& v = down[static_cast<std::size_t>(y)];
        Colour* to = out.row(y);
        // Rows inside one band of source pixels repeat the row above them.
        if (y > 0 && v == down[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(to, out.row(y - 1), rowBytes);
            continue;
        }
        const Colour* top = src.row(v.first);
        const Colour* bottom = v.first + 1 < src.height ? src.row(v.first + 1) : top;
        const std::int64_t below = src.height - v.weight;
        for (int x = 0; x < width; ++x) {
            const Tap& h = across[static_cast<std::size_t>(x)];
            if (x > 0 && h == across[static_cast<std::size_t>(x - 1)]) {
                to[x] = to[x - 1];
                continue;
            }
            const int right = h.first + 1 < src.width ? h.first + 1 : h.first;
            const std::int64_t beside = src.width - h.weight;
            if (beside == 0 && below == 0) {
                to[x] = top[h.first];  // wholly inside one source pixel
                continue;
            }
            Premultiplied sum;
            add(sum, top[h.first], h.weight * v.weight);
            add(sum, top[right], beside * v.weight);
            add(sum, bottom[h.first], h.weight * below);
            add(sum, bottom[right], beside * below);
            to[x] = unmix(sum, whole);
        }
    }
    return out;
}

}  // namespace qv
