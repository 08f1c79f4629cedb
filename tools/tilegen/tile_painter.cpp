/*
 * Paints one tile as pixel art, given a tile description and a palette. paintTile turns the
 * palette into a fixed set of inks and picks a painter by name, and that painter returns a fresh
 * canvas. Objects are mostly geometric masks that shape() fills, lights and outlines, while ground
 * works from a grid of booleans that is textured, banded along the top and outlined, in that
 * order. Animated painters lay their frames side by side on one wide canvas. Nothing is remembered
 * between calls and the scatter comes from hashing positions, so equal inputs give equal pixels.
 */
#include "tile_painter.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "shapes.h"

namespace qv::tilegen {

using art::Canvas;
using art::Colour;

namespace {

// Many positions and periods below are plain numbers laid out for a 24-pixel tile: three slab
// courses of eight, four brick rows of six, a pipe ending at row 23. A change of tile size means
// revisiting them, and the slab table has no entry for a fourth course.
constexpr int S = kTileSize;
// One full turn in radians, so sin(x * kTau / n) repeats every n pixels. For a texture that must
// meet its neighbour, n has to divide the tile size.
constexpr double kTau = 6.283185307179586;

// Ramps run dark, mid, light, and the painters index them as 0, 1, 2 on that understanding.
struct Ink {
    Colour outline, shade, white;
    Ramp gold, gem, red, warm, stone, water, earth, leaf;
};

// Every name is looked up for every tile, even when the chosen painter uses few of them, so the
// palette has to define the whole list.
Ink inkOf(const art::Palette& p) {
    auto c = [&](const char* name) { return art::lookupColour(p, name, "tiles: "); };
    Ink k;
    k.outline = c("outline");
    k.shade = c("shade");
    k.white = c("white");
    k.gold = {c("gold_dark"), c("gold_mid"), c("gold_light")};
    k.gem = {c("gem_dark"), c("gem_mid"), c("gem_light")};
    k.red = {c("red_dark"), c("red_mid"), c("red_light")};
    k.warm = {c("orange_mid"), c("warm_mid"), c("warm_light")};
    k.stone = {c("stone_dark"), c("stone_mid"), c("stone_light")};
    k.water = {c("water_dark"), c("water_mid"), c("water_light")};
    k.earth = {c("earth_dark"), c("earth_mid"), c("earth_light")};
    k.leaf = {c("leaf_dark"), c("leaf_mid"), c("leaf_light")};
    return k;
}

// A small hash of a pixel position, the same in every tile, so neighbouring tiles share a texture.
unsigned speck(int x, int y, unsigned salt) {
    // Unsigned arithmetic wraps, so large products are well defined. The salt gives separate uses
    // at the same position unrelated values.
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    // Folding high bits down matters because callers take small remainders such as % 3 and % 17.
    return h ^ (h >> 15);
}

using Mask = std::function<bool(double x, double y)>;

// Fills the pixels whose centres lie in the mask, then lights and outlines the result.
void shape(Canvas& c, int x0, const Mask& inside, const Ramp& ramp, const Ink& ink, bool outline = true) {
    // The shape is built on a canvas of its own, so lighting and outline react to its own edge and
    // not to what is already on c. Being one tile wide, it also keeps an outline from spilling
    // into the neighbouring animation frame. Masks work in tile coordinates; x0 only moves the
    // finished result.
    Canvas part = art::makeCanvas(S, S);
    // Sampling at pixel centres decides what a bound means: a mask of x > 9 && x < 15 takes
    // centres 9.5 to 14.5, which is pixels 9 to 14.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (inside(x + 0.5, y + 0.5)) art::setPixel(part, x, y, ramp[1]);
    // The rim is lit before the outline goes on; afterwards the shape's edge would be the outline
    // itself.
    art::rimLight(part, ramp[2], ramp[0]);
    if (outline) art::halo(part, ink.outline, 1);
    art::drawOver(c, part, x0, 0);
}

// Even-odd test: a ray runs right from the point and each edge it crosses flips the answer. In the
// diamond, (12.5, 7.5) has one edge to its right, at x = 18.5, and one to its left, at 5.5, so it
// flips once and is inside. An empty list gives false, since the loop never runs.
bool inPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // An edge counts only when its ends lie on different sides of y. That skips horizontal
        // edges, so yj - yi is never zero in the division, and a shared vertex is not counted
        // twice.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    // A radius of zero would divide by zero below, so such an ellipse is simply empty.
    if (rx <= 0 || ry <= 0) return false;
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// ---- terrain ---------------------------------------------------------------------------------

struct Edges {
    bool top = false, bottom = false, left = false, right = false;
};

// Reads the exposed sides from the letters after the first dash: "ground-tl" gives top and left.
// Letters other than t, b, l and r are ignored.
Edges edgesOf(const std::string& part) {
    Edges e;
    std::string s = part.substr(part.find('-') + 1);
    // This has to come before the letter search, because the l in "fill" would otherwise mark the
    // left side as exposed.
    if (s == "fill") return e;
    e.top = s.find('t') != std::string::npos;
    e.bottom = s.find('b') != std::string::npos;
    e.left = s.find('l') != std::string::npos;
    e.right = s.find('r') != std::string::npos;
    return e;
}

// Corner cut: true when the pixel lies outside a radius-4 rounding of that corner.
bool cut(int x, int y, int cx, int cy) {
    // Measures distance only; the caller limits it to the four-by-four corner square. With the
    // centre at (4, 4), pixel (1, 1) gives 9 + 9 = 18 and is cut, while (2, 2) gives 8 and stays.
    int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > 12;
}

// The texture of a theme's ground, as a colour index into its fill ramp (0 dark, 1 mid, 2 light)
// for each pixel. Every texture repeats every 24 pixels both ways, so neighbouring tiles join
// without a seam, and each has larger shapes of its own so the themes tell apart at a glance.
int textureShade(const std::string& texture, int x, int y, unsigned salt) {
    const unsigned h = speck(x, y, salt);
    // Vertical offset in whole pixels, which may be negative. With amplitude 1.6 and period 24, x
    // = 18 gives -2, so y = 0 becomes -2; the doubled remainder in the callers turns that into 6,
    // where a single % would stay negative.
    auto wave = [](int x, double amplitude, int period) {
        return static_cast<int>(std::lround(amplitude * std::sin(x * kTau / period)));
    };
    if (texture == "strata") {
        // Wavy rock layers, eight pixels apart, each lit along its top.
        const int v = ((y + wave(x, 1.6, 24)) % 8 + 8) % 8;
        if (v == 0) return 0;
        if (v == 1) return 2;
        return h % 19 == 0 ? 0 : 1;
    }
    if (texture == "ripples") {
        // Sand blown into ripples: curved crests eight pixels long with a gap between them, every
        // other row of ripples shifted by half, each crest lit on top and shadowed under.
        const int v = ((y + wave(x, 1.2, 12)) % 6 + 6) % 6;
        // Crests take 9 pixels of every 12, and odd rows start 6 further on. At x = 3 an even row
        // is on a crest (3 < 9), while an odd row is in its gap (9).
        const int row = ((y + wave(x, 1.2, 12)) / 6 + 8) % 2;
        const bool onCrest = ((x + row * 6) % 12) < 9;
        if (onCrest && v == 0) return 2;
        if (onCrest && v == 1) return 0;
        return h % 31 == 0 ? 2 : 1;
    }
    if (texture == "slabs") {
        // Courses of frozen stone slabs, eight pixels high, the joints in each course elsewhere.
        static const int joints[3][2] = {{0, 10}, {5, 17}, {2, 14}};
        // The course picks a row of the joint table, so y must stay below 24.
        const int course = y / 8, v = y % 8;
        const int* j = joints[course];
        // The order of tests settles the crossings: the horizontal joint runs unbroken, then the
        // upright joints and their lit edges, and only then the lit top row, which therefore never
        // crosses a joint.
        if (v == 0) return 0;
        for (int k = 0; k < 2; ++k) {
            if (x == j[k]) return 0;
            if (x == (j[k] + 1) % S) return 2;
        }
        if (v == 1) return 2;
        return h % 23 == 0 ? 0 : 1;
    }
    if (texture == "cobbles") {
        // Rounded stones bedded in dark silt, every other row shifted by half a stone.
        const int row = y / 8, cx0 = (row % 2) * 6;
        const int cellX = ((x - cx0) % 12 + 12) % 12, cellY = y % 8;
        // The radii are a little smaller than half a cell. Columns 0 and 11 give 1.1 and rows 0
        // and 7 give about 1.03, both outside the unit circle, so each stone keeps a dark gap all
        // round.
        const double dx = (cellX - 5.5) / 5.0, dy = (cellY - 3.5) / 3.4;
        const double r = dx * dx + dy * dy;
        if (r > 1.0) return 0;
        // Light falls from the upper left; the lower limit on r keeps it off the middle of the
        // stone.
        if (dx + dy < -0.7 && r > 0.35) return 2;
        return 1;
    }
    if (texture == "plates") {
        // Riveted metal plates, twelve pixels square.
        const int px = x % 12, py = y % 12;
        // The seam wins over the bevel beside it, and both over the rivets.
        if (px == 0 || py == 0) return 0;
        if (px == 1 || py == 1) return 2;
        // Four rivets to a plate, each one lit pixel with a dark one diagonally below it to the
        // right.
        if ((px == 3 || px == 10) && (py == 3 || py == 10)) return 2;
        if ((px == 4 || px == 11) && (py == 4 || py == 11)) return 0;
        return 1;
    }
    // soil: crumbs of dark and light, pebbles and now and then a buried stone
    int shade = h % 23 == 0 ? 0 : h % 29 == 0 ? 2 : 1;
    // Centres of the two buried stones, placed far enough inside the tile that neither is cut by
    // an edge.
    const int stones[][2] = {{5, 15}, {17, 5}};
    for (const auto& st : stones) {
        const double dx = (x - st[0]) / 2.6, dy = (y - st[1]) / 1.7;
        const double r = dx * dx + dy * dy;
        // The sum of the offsets runs from upper left to lower right. For the stone at (5, 15),
        // pixel (3, 15) gives -0.77 and is light, while (7, 15) gives 0.77 and is dark.
        if (r <= 1.0) shade = dx + dy < -0.4 ? 2 : dx + dy > 0.6 ? 0 : 1;
        else if (r <= 1.6 && dy > 0) shade = 0;
    }
    return shade;
}

// The mask holds S * S entries, row by row, and pixels where it is false stay transparent. The
// salt has to match between tiles that lie side by side, or their scatter would not belong
// together.
void paintEarth(Canvas& c, const std::vector<bool>& mask, const Ramp& fill, const std::string& texture, unsigned salt) {
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (!mask[static_cast<std::size_t>(y * S + x)]) continue;
            art::setPixel(c, x, y, fill[static_cast<std::size_t>(textureShade(texture, x, y, salt))]);
        }
    if (texture != "soil") return;
    // Pebbles: a lit pixel with its shadow under it, on a fixed grid so the tiles fit together.
    for (int gy = 2; gy < S; gy += 8)
        for (int gx = 3; gx < S; gx += 8) {
            // The jitter is 0 to 3, so a pebble based at column 19 starts at 22 at the furthest
            // and its second pixel lands on 23, the last column.
            int x = gx + static_cast<int>(speck(gx, gy, salt + 1) % 4);
            int y = gy + static_cast<int>(speck(gx, gy, salt + 2) % 4);
            if (x + 1 >= S || y + 1 >= S) continue;
            // Tests two opposite corners of the two-by-two pebble, which keeps it from hanging
            // over the lower edge of a platform.
            if (!mask[static_cast<std::size_t>(y * S + x)] || !mask[static_cast<std::size_t>((y + 1) * S + x + 1)]) continue;
            art::setPixel(c, x, y, fill[2]);
            art::setPixel(c, x + 1, y, fill[2]);
            art::setPixel(c, x, y + 1, fill[0]);
            art::setPixel(c, x + 1, y + 1, fill[0]);
        }
}

// A grass (or sand, snow, metal) band along the top, its lower rim ragged.
void paintTopBand(Canvas& c, const std::vector<bool>& mask, const Ramp& top, int thickness) {
    for (int x = 0; x < S; ++x) {
        // The wave adds 0 to 2 pixels and every fifth column two more. With thickness 5, x = 2
        // gets 5 + 2 + 2 = 9 rows and x = 7 gets 5 + 0 + 2 = 7.
        int depth = thickness + static_cast<int>((std::sin(x * kTau / 12.0) + 1.0) * 1.2) + (x % 5 == 2 ? 2 : 0);
        for (int y = 0; y < depth && y < S; ++y) {
            if (!mask[static_cast<std::size_t>(y * S + x)]) continue;
            // The dark lower rim is tested first, then the three lit rows. A depth of 9 gives
            // light on rows 0 to 2, mid on 3 to 7 and dark on 8.
            art::setPixel(c, x, y, y >= depth - 1 ? top[0] : y <= 2 ? top[2] : top[1]);
        }
    }
}

// Yellow and black warning stripes along the top, a dark rim under them.
void paintStripes(Canvas& c, const std::vector<bool>& mask, const Ramp& top, const Ink& ink, int thickness) {
    // The loop includes row thickness itself, which becomes the solid dark rim, so the band is one
    // row taller than the number says.
    for (int y = 0; y <= thickness; ++y)
        for (int x = 0; x < S; ++x) {
            if (!mask[static_cast<std::size_t>(y * S + x)]) continue;
            // Stripes are four pixels wide and repeat every eight across, which divides 24, so the
            // diagonals run on into the next tile.
            Colour col = ((x + y) / 4) % 2 ? ink.shade : (y <= 1 ? top[2] : top[1]);
            art::setPixel(c, x, y, y == thickness ? top[0] : col);
        }
}

// Outline along every exposed border and cut; lit just inside the top and left, shaded just
// inside the bottom and right.
void outlineTerrain(Canvas& c, const std::vector<bool>& mask, Edges e, const Ink& ink, Colour light, Colour dark,
                    int height) {
    // Tells whether a position is ground, also just outside the tile. Beyond a side that is not
    // exposed the nearest edge pixel stands in for the neighbour, so no outline appears where two
    // tiles join; beyond an exposed side there is nothing.
    auto in = [&](int x, int y) {
        if (x < 0) return !e.left && y >= 0 && y < height && mask[static_cast<std::size_t>(y * S)];
        if (x >= S) return !e.right && y >= 0 && y < height && mask[static_cast<std::size_t>(y * S + S - 1)];
        if (y < 0) return !e.top && mask[static_cast<std::size_t>(x)];
        // Below a slab shorter than the tile there is no neighbour to join, hence the demand for
        // full height.
        if (y >= height) return !e.bottom && height == S && mask[static_cast<std::size_t>((S - 1) * S + x)];
        return static_cast<bool>(mask[static_cast<std::size_t>(y * S + x)]);
    };
    Canvas before = c;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < S; ++x) {
            if (!in(x, y)) continue;
            bool rim = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            // Rim pixels end here, so the light and dark edges fall on the second pixel in: with
            // an exposed top, row 0 gets the outline and row 1 the light.
            if (rim) {
                art::setPixel(c, x, y, ink.outline);
                continue;
            }
            if (!in(x, y - 2) || !in(x - 2, y)) art::setPixel(c, x, y, art::pixelAt(before, x, y) == dark ? light : light);
            else if (!in(x, y + 2) || !in(x + 2, y)) art::setPixel(c, x, y, dark);
        }
}

Canvas paintGround(const TileSpec& s, const Ink& ink, bool platform) {
    Canvas c = art::makeCanvas(S, S);
    Edges e = edgesOf(s.painter);
    int height = S;
    if (platform) {
        height = 12;
        // A platform is one slab high, so top and bottom are always exposed, and the sides come
        // from the full name. Any other suffix gives a middle piece open to both sides.
        e.top = e.bottom = true;
        e.left = s.painter == "platform-l";
        e.right = s.painter == "platform-r";
    }
    // Only the floating platforms have rounded ends: ground tiles are drawn on the map's back
    // layer, where nothing would show through a cut corner.
    std::vector<bool> mask(S * S, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < S; ++x) {
            bool keep = true;
            if (!platform) {
                mask[static_cast<std::size_t>(y * S + x)] = true;
                continue;
            }
            // The four corner squares do not overlap, with rows 0 to 3 and 8 to 11 of a 12-row
            // slab, so no assignment undoes an earlier cut.
            if (e.top && e.left && x < 4 && y < 4) keep = !cut(x, y, 4, 4);
            if (e.top && e.right && x > S - 5 && y < 4) keep = !cut(x, y, S - 5, 4);
            if (e.bottom && e.left && x < 4 && y > height - 5) keep = !cut(x, y, 4, height - 5);
            if (e.bottom && e.right && x > S - 5 && y > height - 5) keep = !cut(x, y, S - 5, height - 5);
            mask[static_cast<std::size_t>(y * S + x)] = keep;
        }
    // The salt depends on the group's name alone, so tiles of one group share their scatter: "ab"
    // gives 2 * 131 + 97 = 359. An empty name reads the string's terminator and gives 0.
    paintEarth(c, mask, s.fill, s.texture, static_cast<unsigned>(s.group.size() * 131 + static_cast<unsigned char>(s.group[0])));
    if (e.top && s.band == "stripes") paintStripes(c, mask, s.top, ink, platform ? 4 : 5);
    else if (e.top) paintTopBand(c, mask, s.top, platform ? 4 : 5);
    // Drawn after the band so the outline lies over it. With an exposed top the lit edge takes the
    // band's colour and not the earth's.
    outlineTerrain(c, mask, e, ink, e.top ? s.top[2] : s.fill[2], s.fill[0], height);
    if (e.top) {
        // Blades of grass (or drifts) poking over the outline.
        for (int x = 2; x < S - 2; x += 5) {
            int bx = x + static_cast<int>(speck(x, 0, 7) % 3);
            if (!mask[static_cast<std::size_t>(bx)]) continue;
            art::setPixel(c, bx, 1, s.top[2]);
            art::setPixel(c, bx, 0, ink.outline);
        }
    }
    if (platform) {
        // Roots and drips hanging under the slab.
        for (int x = 5; x < S - 4; x += 7) {
            // Two to four pixels long, the last one in the outline colour. They hang below the
            // mask and are drawn after the outlining, so they get no outline of their own.
            int len = 2 + static_cast<int>(speck(x, 11, 3) % 3);
            for (int y = height; y < height + len; ++y) art::setPixel(c, x, y, y == height + len - 1 ? ink.outline : s.fill[0]);
        }
    }
    return c;
}

Canvas paintBlock(const TileSpec& s, const Ink& ink) {
    // The dark fill shows through as mortar, since the bricks below leave the first row and first
    // column of their cell untouched.
    Canvas c = art::makeCanvas(S, S, s.fill[0]);
    for (int row = 0; row < 4; ++row) {
        int y0 = row * 6, shift = row % 2 ? 6 : 0;
        // Starting one brick to the left fills the gap left by the shift. In odd rows that brick
        // starts at x = -6, and the clamp below keeps its columns 0 to 5.
        for (int bx = -12; bx < S; bx += 12) {
            int x0 = bx + shift;
            for (int y = y0 + 1; y < y0 + 6; ++y)
                for (int x = std::max(x0 + 1, 0); x < std::min(x0 + 12, S); ++x) {
                    Colour col = s.fill[1];
                    // Light is tested before dark, so it wins in the two corners where a lit and a
                    // shaded edge meet.
                    if (y == y0 + 1 || x == x0 + 1) col = s.fill[2];
                    else if (y == y0 + 5 || x == x0 + 11) col = s.fill[0];
                    else if (speck(x, y, 5) % 17 == 0) col = s.fill[0];
                    art::setPixel(c, x, y, col);
                }
        }
    }
    // The frame is painted last, over the bricks, closing the block on all four sides.
    for (int i = 0; i < S; ++i) {
        art::setPixel(c, i, 0, ink.outline);
        art::setPixel(c, i, S - 1, ink.outline);
        art::setPixel(c, 0, i, ink.outline);
        art::setPixel(c, S - 1, i, ink.outline);
    }
    return c;
}

// ---- decorations -------------------------------------------------------------------------------

Canvas paintRock(const TileSpec& s, const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    // Both ellipses go into one mask, so they merge into a single lump with no outline between
    // them.
    shape(c, 0, [](double x, double y) { return inEllipse(x, y, 11, 19, 8, 5) || inEllipse(x, y, 16, 20, 5, 3.5); },
          s.fill, ink);
    art::setPixel(c, 8, 16, s.fill[2]);
    art::setPixel(c, 9, 16, s.fill[2]);
    return c;
}

void blade(Canvas& c, int x, int height, const Ramp& ramp, int lean) {
    for (int i = 0; i < height; ++i) {
        // The shift grows with height in whole pixels, since the division truncates. For height 7
        // and lean -2 it is 0 up to i = 3 and -1 from i = 4.
        int px = x + (i * lean) / std::max(1, height);
        art::setPixel(c, px, S - 1 - i, i < height / 2 ? ramp[0] : ramp[1]);
        if (i == height - 1) art::setPixel(c, px, S - 1 - i, ramp[2]);
    }
}

Canvas paintDecoration(const TileSpec& s, const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    const std::string& st = s.style;
    if (st == "tuft" || st == "weed") {
        Ramp r = st == "tuft" ? s.top : s.accent;
        int heights[] = {7, 11, 9, 13, 8, 10};
        int lean[] = {-2, -1, 1, 0, 2, 1};
        for (int i = 0; i < 6; ++i) blade(c, 5 + i * 3, heights[i] + (st == "weed" ? 5 : 0), r, lean[i]);
        // One outline after all six blades surrounds the clump as a whole; outlining blade by
        // blade would put dark lines between them.
        art::halo(c, ink.outline, 1);
    } else if (st == "flower") {
        for (int y = 12; y < S; ++y) art::setPixel(c, 12, y, ink.leaf[1]);
        shape(c, 0, [](double x, double y) { return inEllipse(x, y, 9, 19, 3, 1.5); }, ink.leaf, ink, false);
        // The hole covers four pixel centres, from (11, 8) to (12, 9), and the two gold pixels
        // then fill its lower half.
        shape(c, 0, [](double x, double y) { return inEllipse(x, y, 12, 9, 5, 5) && !inEllipse(x, y, 12, 9, 1.2, 1.2); },
              s.accent, ink);
        art::setPixel(c, 12, 9, ink.gold[2]);
        art::setPixel(c, 11, 9, ink.gold[1]);
    } else if (st == "cactus" || st == "cactus-tall") {
        bool tall = st == "cactus-tall";
        int top = tall ? 2 : 10;
        shape(c, 0,
              [top, tall](double x, double y) {
                  bool trunk = x > 9 && x < 15 && y > top && y < S;
                  // Each arm is two overlapping bars, an upright one and one reaching to the
                  // trunk, which the mask joins into an elbow.
                  bool armL = tall && ((x > 4 && x < 8 && y > 8 && y < 15) || (x > 4 && x < 12 && y > 12 && y < 16));
                  bool armR = (x > 16 && x < 20 && y > (tall ? 5 : 12) && y < (tall ? 12 : 18)) ||
                              (x > 12 && x < 20 && y > (tall ? 10 : 16) && y < (tall ? 13 : 19));
                  return trunk || armL || armR;
              },
              s.top, ink);
        for (int y = top + 3; y < S; y += 4) art::setPixel(c, 12, y, s.top[0]);
    } else if (st == "shrub") {
        shape(c, 0, [](double x, double y) {
            return inEllipse(x, y, 8, 18, 6, 5) || inEllipse(x, y, 15, 17, 6, 6) || inEllipse(x, y, 12, 13, 5, 4.5);
        }, s.top, ink);
    } else if (st == "crystal" || st == "crystal-tall") {
        double h = st == "crystal" ? 10 : 19;
        shape(c, 0, [h](double x, double y) {
            // The base stops at S - 1, so row 23 stays out of the mask and is free for the
            // outline. The second crystal rises to 1.1 * h: row 13 for the short kind, about row 3
            // for the tall.
            return inPolygon({{7, S - 1.0}, {5, S - h * 0.6}, {8, S - h}, {11, S - h * 0.6}, {10, S - 1.0}}, x, y) ||
                   inPolygon({{12, S - 1.0}, {12, S - h * 0.8}, {16, S - h * 1.1}, {19, S - h * 0.7}, {17, S - 1.0}}, x, y);
        }, s.accent, ink);
        art::setPixel(c, 15, static_cast<int>(S - h + 2), ink.white);
    } else if (st == "mushroom") {
        // With white as both mid and light, only the shaded side shows, in stone. The stem goes
        // first so that the cap overlaps it.
        shape(c, 0, [](double x, double y) { return x > 9 && x < 15 && y > 11 && y < S; }, {ink.stone[1], ink.white, ink.white}, ink);
        shape(c, 0, [](double x, double y) { return inEllipse(x, y, 12, 11, 9, 6) && y < 13; }, ink.red, ink);
        for (auto [x, y] : {std::pair{8, 8}, std::pair{13, 6}, std::pair{16, 9}}) {
            art::setPixel(c, x, y, ink.white);
            art::setPixel(c, x + 1, y, ink.white);
        }
    } else if (st == "pine") {
        shape(c, 0, [](double x, double y) {
            return (x > 10 && x < 14 && y > 18) || inPolygon({{12, 1}, {20, 19}, {4, 19}}, x, y);
        }, s.accent, ink);
        for (int x = 8; x < 17; ++x) art::setPixel(c, x, 10 + (x % 3 == 0 ? 1 : 0), ink.white);
        for (int x = 6; x < 19; ++x) art::setPixel(c, x, 16 + (x % 4 == 1 ? 1 : 0), ink.white);
    } else if (st == "snowman") {
        shape(c, 0, [](double x, double y) { return inEllipse(x, y, 12, 18, 6, 5.5) || inEllipse(x, y, 12, 9, 4.5, 4.5); },
              {ink.stone[2], ink.white, ink.white}, ink);
        art::setPixel(c, 11, 8, ink.outline);
        art::setPixel(c, 13, 8, ink.outline);
        art::setPixel(c, 14, 10, ink.warm[0]);
        art::setPixel(c, 15, 10, ink.warm[0]);
    } else if (st == "seaweed") {
        for (int i = 0; i < 3; ++i) {
            int x0 = 6 + i * 6;
            for (int y = 2 + i * 3; y < S; ++y) {
                // The sway is -1, 0 or 1 pixel over a period of ten rows, and i * 4 moves each
                // strand to another point of the wave so they do not bend in step.
                int x = x0 + static_cast<int>(std::lround(std::sin((y + i * 4) * kTau / 10.0) * 1.5));
                art::setPixel(c, x, y, y < 8 ? s.accent[2] : s.accent[1]);
                art::setPixel(c, x + 1, y, s.accent[0]);
            }
        }
        art::halo(c, ink.outline, 1);
    } else if (st == "pipe" || st == "valve") {
        bool full = st == "pipe";
        shape(c, 0, [full](double x, double y) { return x > 8 && x < 16 && y > (full ? 0 : 12); }, s.accent, ink);
        // A valve's pipe starts at row 12, so the band at row 4 is left out for it.
        for (int band : {4, 14, 20})
            if (full || band > 12)
                for (int x = 8; x < 16; ++x) art::setPixel(c, x, band, x < 10 ? s.accent[2] : s.accent[0]);
        if (!full) shape(c, 0, [](double x, double y) { return inEllipse(x, y, 12, 10, 5, 2) && !inEllipse(x, y, 12, 10, 2, 1); }, ink.red, ink);
        if (full) {
            art::setPixel(c, 9, 0, s.accent[2]);
            art::setPixel(c, 9, 23, s.accent[2]);
        }
    } else if (st == "lamp") {
        shape(c, 0, [](double x, double y) { return x > 10.5 && x < 13.5 && y > 8; }, ink.stone, ink);
        shape(c, 0, [](double x, double y) { return inEllipse(x, y, 12, 5, 4, 4); }, ink.gold, ink);
        art::setPixel(c, 11, 4, ink.white);
    } else if (st == "coral") {
        shape(c, 0, [](double x, double y) {
            return (x > 10 && x < 14 && y > 10) || (x > 5 && x < 8 && y > 6 && y < 18) || (x > 5 && x < 12 && y > 15 && y < 18) ||
                   (x > 16 && x < 19 && y > 4 && y < 15) || (x > 12 && x < 19 && y > 12 && y < 15);
        }, ink.red, ink);
    } else {
        // A misspelt style stops the run with the tile's own location in front of the message,
        // where an empty tile might go unnoticed.
        throw art::ArtError(s.where + "unknown decoration style \"" + st + "\"");
    }
    return c;
}

Canvas paintCrate(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S, ink.earth[1]);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            bool rim = x < 3 || x > S - 4 || y < 3 || y > S - 4;
            // Both diagonals are three pixels wide: x - y stays within 1 of 0 for one, and x + y
            // within 1 of 23 for the other.
            bool brace = std::abs(x - y) <= 1 || std::abs(x + y - (S - 1)) <= 1;
            Colour col = rim || brace ? ink.earth[2] : (y % 6 == 0 ? ink.earth[0] : ink.earth[1]);
            // Overrides the light rim on its inner line at the right and bottom, giving the frame
            // some depth.
            if (rim && (x == S - 3 || y == S - 3)) col = ink.earth[0];
            art::setPixel(c, x, y, col);
        }
    for (int i = 0; i < S; ++i) {
        art::setPixel(c, i, 0, ink.outline);
        art::setPixel(c, i, S - 1, ink.outline);
        art::setPixel(c, 0, i, ink.outline);
        art::setPixel(c, S - 1, i, ink.outline);
    }
    for (auto [x, y] : {std::pair{2, 2}, std::pair{S - 3, 2}, std::pair{2, S - 3}, std::pair{S - 3, S - 3}})
        art::setPixel(c, x, y, ink.stone[2]);
    return c;
}

Canvas paintSign(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    // The post is drawn first and the board over it, so the board hides the joint.
    shape(c, 0, [](double x, double y) { return x > 10.5 && x < 13.5 && y > 12; }, ink.earth, ink);
    shape(c, 0, [](double x, double y) { return x > 3 && x < 21 && y > 4 && y < 14; }, ink.earth, ink);
    // An arrow pointing on, to the right.
    for (int x = 7; x < 16; ++x) art::setPixel(c, x, 9, ink.white);
    // The head steps back from the tip at (15, 9), one pixel up and one down each time, to (13, 7)
    // and (13, 11).
    for (int i = 0; i < 3; ++i) {
        art::setPixel(c, 15 - i, 9 - i, ink.white);
        art::setPixel(c, 15 - i, 9 + i, ink.white);
    }
    return c;
}

Canvas paintFence(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) {
        bool post = ((x > 2 && x < 6) || (x > 14 && x < 18)) && y > 9;
        // Rails have no limit in x, so they reach both tile edges and run on into the next fence.
        // The posts are 12 apart, which keeps their spacing even across tiles.
        bool rail = (y > 12 && y < 15.5) || (y > 18 && y < 21.5);
        return post || (rail && y < S);
    }, ink.earth, ink);
    return c;
}

// ---- items ----------------------------------------------------------------------------------------

Canvas paintDiamond(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) { return inPolygon({{7, 6}, {17, 6}, {21, 10}, {12, 20}, {3, 10}}, x, y); }, ink.gem, ink);
    for (int x = 6; x < 19; ++x) art::setPixel(c, x, 10, ink.gem[0]);
    for (int y = 10; y < 18; ++y) art::setPixel(c, 12, y, ink.gem[2]);
    for (int i = 0; i < 4; ++i) art::setPixel(c, 8 + i, 7 + (i > 1 ? 1 : 0), ink.white);
    art::setPixel(c, 19, 3, ink.white);
    art::setPixel(c, 19, 2, ink.gem[2]);
    art::setPixel(c, 19, 4, ink.gem[2]);
    art::setPixel(c, 18, 3, ink.gem[2]);
    art::setPixel(c, 20, 3, ink.gem[2]);
    return c;
}

Canvas paintCoin(const Ink& ink, int frames) {
    Canvas c = art::makeCanvas(S * frames, S);
    // Half-widths of one turn: face on, turning, edge on, turning back. Further frames repeat the
    // cycle, so the loop closes smoothly only when the count is a multiple of four.
    const double widths[] = {7, 5, 1.6, 5};
    for (int f = 0; f < frames; ++f) {
        double rx = widths[f % 4];
        shape(c, f * S, [rx](double x, double y) { return inEllipse(x, y, 12, 12, rx, 7.5); }, ink.gold, ink);
        // The mark on the face is left out of the edge-on frame, which is too narrow for it.
        if (rx > 4)
            for (int y = 9; y < 16; ++y) art::setPixel(c, f * S + 12, y, ink.gold[0]);
        if (f == 0) art::setPixel(c, f * S + 9, 8, ink.white);
    }
    return c;
}

Canvas paintKey(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) {
        bool ring = inEllipse(x, y, 7, 12, 5, 5) && !inEllipse(x, y, 7, 12, 2, 2);
        bool shaft = x > 11 && x < 21 && y > 10.5 && y < 13.5;
        bool teeth = (x > 15 && x < 17.5 && y > 12 && y < 17) || (x > 18.5 && x < 21 && y > 12 && y < 16);
        return ring || shaft || teeth;
    }, ink.gold, ink);
    art::setPixel(c, 5, 8, ink.white);
    return c;
}

Canvas paintHeart(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) {
        return inEllipse(x, y, 8, 9, 5, 4.5) || inEllipse(x, y, 16, 9, 5, 4.5) ||
               inPolygon({{3.2, 10.5}, {20.8, 10.5}, {12, 20.5}}, x, y);
    }, ink.red, ink);
    art::setPixel(c, 6, 7, ink.white);
    art::setPixel(c, 7, 6, ink.white);
    return c;
}

Canvas paintSpikes(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) {
        // The base keeps clear of columns 0 and 23 and of row 23, whose centres fall on the
        // excluded bounds, so there is room for the outline.
        bool base = y > 19 && y < 23.5 && x > 0.5 && x < 23.5;
        bool spike = false;
        for (int i = 0; i < 4; ++i) {
            // Centres fall at 3.5, 9.2, 14.9 and 20.6. Each spike is 5.6 wide at a spacing of 5.7,
            // so they stand nearly foot to foot.
            double cx = 3.5 + i * 5.7;
            spike = spike || inPolygon({{cx - 2.8, 20.5}, {cx, 8.5}, {cx + 2.8, 20.5}}, x, y);
        }
        return base || spike;
    }, ink.stone, ink);
    for (int i = 0; i < 4; ++i) art::setPixel(c, static_cast<int>(3.5 + i * 5.7), 9, ink.white);
    return c;
}

Canvas paintDoor(const Ink& ink) {
    Canvas c = art::makeCanvas(S, S);
    shape(c, 0, [](double x, double y) { return (x > 2 && x < 22 && y > 8) || inEllipse(x, y, 12, 9, 9.5, 8); }, ink.stone, ink);
    // The wooden leaf goes over the stone and has no outline, since it sits inside the frame and
    // not against the background.
    shape(c, 0, [](double x, double y) { return (x > 5.5 && x < 18.5 && y > 9) || inEllipse(x, y, 12, 10, 6.5, 6); },
          ink.earth, ink, false);
    for (int y = 6; y < S; ++y)
        for (int x : {9, 12, 15}) art::setPixel(c, x, y, ink.earth[0]);
    art::setPixel(c, 16, 15, ink.gold[2]);
    art::setPixel(c, 16, 16, ink.gold[1]);
    for (int x = 4; x < 21; ++x) art::setPixel(c, x, S - 1, ink.outline);
    return c;
}

// ---- animated ---------------------------------------------------------------------------------------

Canvas paintWater(const TileSpec& s, const Ink& ink, bool surface) {
    // A zero middle colour means the tile named no ramp, and the default is used instead.
    const Ramp& w = s.accent[1] ? s.accent : ink.water;
    Canvas c = art::makeCanvas(S * s.frames, S);
    for (int f = 0; f < s.frames; ++f)
        for (int x = 0; x < S; ++x) {
            // Each frame moves the wave on by S / frames pixels, six with four frames, so the step
            // from the last frame to the first is as large as the others. One period spans the
            // tile, which lets neighbouring crests meet.
            double phase = (x + f * S / static_cast<double>(s.frames)) * kTau / S;
            // The crest lies between rows 4 and 8, which leaves room for the foam pixel above it.
            // Deep water has no crest and fills the tile from row 0.
            int crest = surface ? 6 + static_cast<int>(std::lround(std::sin(phase) * 1.6)) : 0;
            for (int y = crest; y < S; ++y) {
                Colour col = art::withAlpha(w[1], 190);
                if (surface && y == crest) col = art::withAlpha(w[2], 230);
                else if (surface && y == crest + 1) col = art::withAlpha(w[2], 200);
                else if (speck(x, y, 13) % 9 == 0) col = art::withAlpha(w[0], 200);
                // Glints move six pixels to the left per frame and wrap at the tile's edge,
                // returning to their start after four frames. They override the crest colours too.
                if (speck((x + f * 6) % S, y, 11) % 41 == 0) col = art::withAlpha(w[2], 210);
                art::setPixel(c, f * S + x, y, col);
            }
            if (surface && (x + f * 3) % 8 == 0) art::setPixel(c, f * S + x, crest - 1, art::withAlpha(ink.white, 220));
        }
    return c;
}

Canvas paintTorch(const TileSpec& s, const Ink& ink) {
    Canvas c = art::makeCanvas(S * s.frames, S);
    for (int f = 0; f < s.frames; ++f) {
        shape(c, f * S, [](double x, double y) { return (x > 10 && x < 14 && y > 11 && y < 22) || (x > 8 && x < 16 && y > 10 && y < 13); },
              ink.earth, ink);
        // The sine comes back to its start after the last frame, so the flame loops without a
        // jump. With four frames the sway is 0, 1.5, 0 and -1.5.
        double sway = std::sin(f * kTau / s.frames) * 1.5;
        double tall = 7 + (f % 2) * 1.5;
        shape(c, f * S, [sway, tall](double x, double y) {
            return inPolygon({{8, 10}, {16, 10}, {12 + sway, 10 - tall}}, x, y) || inEllipse(x, y, 12, 9, 4, 2.5);
        }, ink.warm, ink, false);
        // The inner flame sways half as far, and its tip stays at row 5 while the outer one
        // switches between 3 and 1.5.
        shape(c, f * S, [sway](double x, double y) { return inPolygon({{10.5, 10}, {13.5, 10}, {12 + sway * 0.5, 5}}, x, y); },
              {ink.gold[1], ink.gold[2], ink.white}, ink, false);
    }
    return c;
}

Canvas paintConveyor(const TileSpec& s, const Ink& ink) {
    Canvas c = art::makeCanvas(S * s.frames, S);
    const Ramp& light = s.accent[1] ? s.accent : ink.gold;
    for (int f = 0; f < s.frames; ++f) {
        // paintBlock takes its colours from the fill ramp, so a copy with a stone fill borrows its
        // bricks and frame without touching the caller's tile.
        TileSpec plate = s;
        plate.fill = ink.stone;
        Canvas block = paintBlock(plate, ink);
        art::fillRect(block, 2, 8, 20, 8, ink.shade);
        for (int i = 0; i < 4; ++i) {
            // The lit lamp moves one place to the right per frame and starts again after four,
            // which makes the belt seem to run that way.
            bool lit = i == f % 4;
            art::fillRect(block, 3 + i * 5, 10, 3, 4, lit ? light[2] : light[0]);
            if (lit) art::setPixel(block, 3 + i * 5, 10, ink.white);
        }
        art::drawOver(c, block, f * S, 0);
    }
    return c;
}

// Bricks behind the play: twelve by six, every other course shifted by half a brick so that no
// joint runs on through the course above or below (and none follows the tile's edges), in muted
// colours with no outline of their own, so the wall reads as behind what has one.
Canvas paintBackWall(const TileSpec& s, const Ink& ink) {
    const Ramp& r = s.accent[1] ? s.accent : ink.stone;
    Canvas c = art::makeCanvas(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int course = y / 6, v = y % 6;
            // In odd courses u is 0 at x = 6 and 18, in even ones at 0 and 12. Four courses fill
            // the tile, an even number, so the alternation carries on into the tile below.
            const int u = (x + (course % 2) * 6) % 12;
            Colour col = r[1];
            if (v == 0 || u == 0) col = r[0];
            else if (v == 1 || u == 1) col = r[2];
            else if (speck(x, y, 5) % 17 == 0) col = r[0];
            art::setPixel(c, x, y, col);
        }
    return c;
}

// A cloud three tiles long: left end, middle, right end (part 0, 1, 2); white with a sky-blue
// underside, or in the colours of a ramp (its light top, its middle underside).
Canvas paintCloud(const TileSpec& s, const Ink& ink, int part, const art::Palette& p) {
    Canvas c = art::makeCanvas(S, S);
    const bool ramp = s.accent[1] != 0;
    const Colour light = ramp ? s.accent[2] : ink.white;
    const Colour mid = ramp ? s.accent[1] : art::lookupColour(p, "sky_light", "tiles: ");
    // The shift is subtracted in the mask, so part 1 samples its first pixel at x = 24.5. The
    // whole shape spans about 5 to 67 of 72, so neither outer end is cut off.
    const double shift = -part * S;  // the cloud is one shape across the three tiles
    auto inside = [shift](double x, double y) {
        x -= shift;
        return (y > 10 && y < 21 && x > 6 && x < 66) || inEllipse(x, y, 14, 14, 9, 7) ||
               inEllipse(x, y, 30, 10, 12, 9) || inEllipse(x, y, 48, 12, 11, 8) || inEllipse(x, y, 60, 15, 7, 5.5);
    };
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (!inside(x + 0.5, y + 0.5)) continue;
            // A pixel is underside when the spot two rows below is outside the cloud. That follows
            // the curved ends, while the y > 17 test gives the flat base a band three rows deep.
            bool under = !inside(x + 0.5, y + 2.5);
            art::setPixel(c, x, y, under || y > 17 ? mid : light);
        }
    return c;
}

// Sky behind the maps: one colour, or (blend) the step from the ramp's first colour at the top
// to its last at the bottom, dithered so that the rows above and below meet without a seam.
Canvas paintSky(const TileSpec& s, bool blend) {
    // The plain sky is this fill alone; the blend paints over it from the ramp's outer colours.
    Canvas c = art::makeCanvas(S, S, s.accent[1]);
    if (blend) art::gradient(c, 0, S, {s.accent[0], s.accent[2]}, false);
    return c;
}

}  // namespace

Canvas paintTile(const TileSpec& s, const art::Palette& palette) {
    const Ink ink = inkOf(palette);
    const std::string& p = s.painter;
    // Only the prefix is checked for ground and platform tiles. The rest of the name is left to
    // paintGround, which reads the sides from it.
    if (p.rfind("ground-", 0) == 0) return paintGround(s, ink, false);
    if (p.rfind("platform-", 0) == 0) return paintGround(s, ink, true);
    if (p == "block") return paintBlock(s, ink);
    if (p == "rock") return paintRock(s, ink);
    if (p == "plant" || p == "tall") return paintDecoration(s, ink);
    if (p == "diamond") return paintDiamond(ink);
    // Coin, water, torch and conveyor return a canvas as wide as all their frames together. The
    // other painters ignore the frame count and return a single tile.
    if (p == "coin") return paintCoin(ink, s.frames);
    if (p == "key") return paintKey(ink);
    if (p == "heart") return paintHeart(ink);
    if (p == "spikes") return paintSpikes(ink);
    if (p == "door") return paintDoor(ink);
    if (p == "water-top") return paintWater(s, ink, true);
    if (p == "water") return paintWater(s, ink, false);
    if (p == "torch") return paintTorch(s, ink);
    if (p == "conveyor") return paintConveyor(s, ink);
    if (p == "backwall") return paintBackWall(s, ink);
    if (p == "crate") return paintCrate(ink);
    if (p == "sign") return paintSign(ink);
    if (p == "fence") return paintFence(ink);
    if (p == "sky") return paintSky(s, false);
    if (p == "sky-blend") return paintSky(s, true);
    if (p == "cloud-l") return paintCloud(s, ink, 0, palette);
    if (p == "cloud-m") return paintCloud(s, ink, 1, palette);
    if (p == "cloud-r") return paintCloud(s, ink, 2, palette);
    // A name that matches no painter is reported with the tile's location, so a missing entry here
    // shows up as soon as a tile uses it.
    throw art::ArtError(s.where + "unknown painter \"" + p + "\"");
}

}  // namespace qv::tilegen
