/*
 * Turns a screen into a picture that can be compared with a stored golden one, and measures how
 * far the two differ. A shot is cut down with ownedRects and maskedTo, then set against a golden
 * loaded by readPng. Both counting functions go through differenceMask, which settles the theme
 * question and marks each pixel as same or different; one adds the marks up, the other also looks
 * for the place where they crowd. expectLikeGolden turns those figures into test failures. The
 * functions keep no state between calls.
 */
#include "screens/screen_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/encoders/png_encoder.h"
#include "platform/png_decode.h"

namespace qvtest {

// Fewer differing pixels than the smallest text's narrowest character has.
constexpr long kTextDifferenceLimit = 12;


namespace {

qv::Rect rectOf(const qv::Placement& p) {
    return qv::Rect{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w), static_cast<int>(p.h)};
}

// The main menu passes withTitle as false, so that its title placement is left out of the mask.
void addPanel(std::vector<qv::Rect>& out, const qv::PanelPlacement& p, bool withTitle = true) {
    out.push_back(rectOf(p.panel));
    if (withTitle) out.push_back(rectOf(p.title));
}

}  // namespace

std::vector<qv::Rect> ownedRects(const qv::GameState& game, int gameState) {
    namespace state = qv::state;
    const qv::Layout& L = game.layout;
    std::vector<qv::Rect> out;
    switch (gameState) {
        case state::MainMenu: addPanel(out, L.mainMenu, false); break;
        case state::Credits: addPanel(out, L.credits); break;
        case state::Help: addPanel(out, L.help); break;
        case state::TopTen: addPanel(out, L.topTen); break;
        case state::QuitConfirm: addPanel(out, L.quitDialog); break;
        case state::StartGame:
            addPanel(out, L.startGame);
            out.push_back(rectOf(L.startDeleteHint));
            break;
        case state::DeleteConfirm: addPanel(out, L.deleteDialog); break;
        // A state without a case yields no rectangles, and maskedTo then returns a wholly black
        // picture.
        default: break;
    }
    return out;
}

qv::Surface maskedTo(const qv::Surface& screen, const std::vector<qv::Rect>& rects) {
    qv::Surface out = qv::makeSurface(screen.width, screen.height, qv::rgba(0, 0, 0));
    for (const qv::Rect& r : rects) {
        // Rectangles may reach past the screen, so they are clipped first: x = -10 with w = 50
        // copies columns 0 to 39. One that lies wholly outside gives x0 >= x1 or y0 >= y1, and the
        // loops copy nothing.
        const int x0 = std::max(0, r.x), x1 = std::min(screen.width, r.x + r.w);
        const int y0 = std::max(0, r.y), y1 = std::min(screen.height, r.y + r.h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.at(x, y) = screen.at(x, y) | 0xFF000000u;
    }
    return out;
}

bool writePng(const std::string& path, const qv::Surface& picture) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.pixelCount() * 4);
    for (qv::Colour c : picture.copyOfPixels()) {
        rgba.push_back(static_cast<std::uint8_t>(qv::colourRed(c)));
        rgba.push_back(static_cast<std::uint8_t>(qv::colourGreen(c)));
        rgba.push_back(static_cast<std::uint8_t>(qv::colourBlue(c)));
        rgba.push_back(255);
    }
    std::vector<std::uint8_t> png;
    if (!qv::encodePng(rgba.data(), picture.width, picture.height, png)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open needs no check of its own: it leaves the stream in a failed state, the write
    // does nothing, and the result here is false.
    return static_cast<bool>(out);
}

namespace {

// An empty file counts as read and gives an empty vector, so callers have to check the size
// themselves. When the file can't be opened, bytes stays as it was.
bool readBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The caller must make sure that at + 3 is inside the vector. Each byte is widened to unsigned
// before its shift, because a top byte of 128 or more would not fit a signed int when shifted by
// 24.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

bool readPng(const std::string& path, qv::Surface& picture) {
    std::vector<std::uint8_t> bytes;
    return readBytes(path, bytes) && qv::decodePng(bytes.data(), bytes.size(), picture);
}

bool readBmp(const std::string& path, qv::Surface& picture) {
    std::vector<std::uint8_t> b;
    // The size test comes before any indexing: the header fields read below reach up to byte 29,
    // and 54 bytes hold the file header (14) and the info header (40).
    if (!readBytes(path, b) || b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = le32(b, 10);
    const int width = static_cast<int>(le32(b, 18));
    const int rawHeight = static_cast<int>(le32(b, 22));
    const int bits = b[28] | b[29] << 8;
    if (width <= 0 || rawHeight == 0 || (bits != 24 && bits != 32)) return false;
    // A BMP with a positive height stores its bottom row first, one with a negative height its top
    // row first.
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const std::size_t bytesPerPixel = static_cast<std::size_t>(bits / 8);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3)
    // / 4 * 4 gives 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // A file that ends before its last padded row is refused here, while picture is still
    // untouched.
    if (offset + stride * static_cast<std::size_t>(height) > b.size()) return false;
    picture = qv::makeSurface(width, height, 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * bytesPerPixel;
            // BMP stores blue, green, red. The fourth byte of a 32-bit pixel is ignored.
            picture.at(x, y) = qv::rgba(b[p + 2], b[p + 1], b[p]);
        }
    }
    return true;
}

namespace {

// Which pixels differ, for the theme the shot is closest to (the golden made with goldenTheme).
std::vector<std::uint8_t> differenceMask(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours,
                                         int goldenTheme, int channelSlack) {
    auto opaque = [](qv::Colour c) { return c | 0xFF000000u; };
    auto near = [channelSlack](qv::Colour a, qv::Colour b) {
        return std::abs(int(qv::colourRed(a)) - int(qv::colourRed(b))) <= channelSlack &&
               std::abs(int(qv::colourGreen(a)) - int(qv::colourGreen(b))) <= channelSlack &&
               std::abs(int(qv::colourBlue(a)) - int(qv::colourBlue(b))) <= channelSlack;
    };
    const qv::ThemeColours& from = colours.themes[goldenTheme];
    const std::vector<qv::Colour> goldenPixels = golden.copyOfPixels(), shotPixels = shot.copyOfPixels();
    std::vector<std::uint8_t> best;
    long bestCount = -1;
    // The theme is chosen for the picture as a whole: each one is tried on all the pixels and the
    // mask with the fewest differences wins. On a tie the earlier theme stays.
    for (const qv::ThemeColours& to : colours.themes) {
        std::vector<std::uint8_t> mask(goldenPixels.size());
        long differing = 0;
        for (std::size_t i = 0; i < goldenPixels.size(); ++i) {
            qv::Colour want = opaque(goldenPixels[i]);
            // The else chain matters: a pixel already turned into the new theme must not be
            // matched again, should its new colour equal another of the old ones. Colours that
            // match none of the three exactly, such as blended edges, stay as the golden has them.
            if (want == opaque(from.base)) want = opaque(to.base);
            else if (want == opaque(from.dark)) want = opaque(to.dark);
            else if (want == opaque(from.light)) want = opaque(to.light);
            mask[i] = near(opaque(shotPixels[i]), want) ? 0 : 1;
            differing += mask[i];
        }
        if (bestCount < 0 || differing < bestCount) {
            bestCount = differing;
            best = std::move(mask);
        }
    }
    return best;
}

}  // namespace

long differingPixels(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours,
                     int goldenTheme, int channelSlack) {
    // This has to come before differenceMask, which indexes the shot by the golden's pixel count.
    if (shot.width != golden.width || shot.height != golden.height) return -1;
    const std::vector<std::uint8_t> mask = differenceMask(shot, golden, colours, goldenTheme, channelSlack);
    long differing = 0;
    for (std::uint8_t m : mask) differing += m;
    return differing;
}

PictureDifference compareToGolden(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours,
                                  int goldenTheme, int window, int channelSlack) {
    PictureDifference d;
    if (shot.width != golden.width || shot.height != golden.height) return d;
    const std::vector<std::uint8_t> mask = differenceMask(shot, golden, colours, goldenTheme, channelSlack);
    const int w = golden.width, h = golden.height;
    // Sums over every window x window square, from a table of sums of the rectangles from (0, 0).
    std::vector<long> sum(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0);
    // at(x, y) is the number of differing pixels left of column x and above row y. Row 0 and
    // column 0 stay zero, so squares touching the top or left edge need no special case.
    auto at = [&](int x, int y) -> long& { return sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) + static_cast<std::size_t>(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    d.pixels = at(w, h);
    d.densest = 0;
    // The square shrinks to fit a small picture: a window of 32 on a 20 x 10 picture becomes 10.
    const int n = std::max(1, std::min({window, w, h}));
    for (int y = 0; y + n <= h; ++y)
        for (int x = 0; x + n <= w; ++x) {
            // The part above and to the left is subtracted twice, so it is added back once. For n
            // = 2 at (3, 1) this is at(5, 3) - at(3, 3) - at(5, 1) + at(3, 1).
            const long inWindow = at(x + n, y + n) - at(x, y + n) - at(x + n, y) + at(x, y);
            if (inWindow > d.densest) {
                d.densest = inWindow;
                d.densestX = x;
                d.densestY = y;
            }
        }
    return d;
}

void expectLikeGolden(const qv::Surface& shot, const qv::Surface& golden, const qv::Colours& colours, int tileSize,
                      const std::string& name) {
    const int window = std::max(8, tileSize / 2);
    const PictureDifference d = compareToGolden(shot, golden, colours, 0, window);
    // Must stop the function here: the -1 of a size mismatch would pass both upper limits below.
    ASSERT_GE(d.pixels, 0) << name << ": size differs";
    // For 800 x 600 the limit is 480000 / 2000 = 240 pixels.
    EXPECT_LE(d.pixels, static_cast<long>(golden.width) * golden.height / 2000) << name;
    EXPECT_LE(d.densest, kTextDifferenceLimit) << name << ": " << d.densest << " differing pixels in the " << window << " x "
                                          << window << " square at (" << d.densestX << ", " << d.densestY << ")";
    // With the variable set to any value, the figures are printed for passing pictures too.
    if (std::getenv("QV_GOLDEN_REPORT"))
        std::fprintf(stderr, "%s: %ld differing, at most %ld in a %d-pixel square\n", name.c_str(), d.pixels, d.densest, window);
}

void recolourTheme(qv::Surface& picture, const qv::Colours& colours, int from, int to) {
    const qv::ThemeColours& a = colours.themes[from];
    const qv::ThemeColours& b = colours.themes[to];
    // Works in place. As in differenceMask, the else chain keeps a pixel from being recoloured
    // twice, and other colours are left alone.
    for (qv::Colour& c : picture.pixels()) {
        const qv::Colour o = c | 0xFF000000u;
        if (o == (a.base | 0xFF000000u)) c = b.base;
        else if (o == (a.dark | 0xFF000000u)) c = b.dark;
        else if (o == (a.light | 0xFF000000u)) c = b.light;
    }
}

std::string goldenFolder() { return std::string(QV_SOURCE_DIR) + "/tests/screens/golden/"; }

std::string goldenName(const std::string& screen, int width, int height) {
    return screen + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

}  // namespace qvtest
