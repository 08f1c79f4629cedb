/*
 * Turns strikes into two byte buffers that refer to each other: the bitmaps go into ebdt, the size
 * records and offsets that locate them into eblc. Numbers wider than a byte are written high byte
 * first. A first pass lays down one 48-byte record per strike, with zeros where the positions
 * belong. A second pass appends each strike's index and bitmaps, then patches its record once the
 * positions are known. Offsets are read from the current buffer sizes, so the order of the writes
 * is part of the format.
 */
#include "bitmap_strikes.h"

#include <algorithm>
#include <climits>

namespace qv::fontgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

void u8(Bytes& b, int v) { b.push_back(static_cast<std::uint8_t>(v & 255)); }
void u16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void u32(Bytes& b, std::uint32_t v) {
    u16(b, v >> 16);
    u16(b, v & 0xFFFF);
}
// Overwrites four bytes already in the buffer and never grows it, so at + 3 must lie inside.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}
int clamp8(int v) { return std::clamp(v, -128, 127); }

// A glyph without ink still gets a (blank) one-pixel bitmap, so the strike has every glyph and
// its advance.
SmallGlyph stored(const SmallGlyph& g) {
    if (g.width > 0 && g.height > 0) return g;
    SmallGlyph blank = g;
    blank.width = blank.height = 1;
    blank.top = 0;
    blank.ink.assign(1, 0);
    return blank;
}

// Image format 1: small metrics, then each row padded to whole bytes, high bit first.
void imageFormat1(Bytes& out, const SmallGlyph& g) {
    u8(out, g.height);
    u8(out, g.width);
    u8(out, clamp8(g.left));
    u8(out, clamp8(g.top));
    u8(out, std::clamp(g.advance, 0, 255));
    // Rounds up to whole bytes: a width of 9 takes 2 bytes a row, and pixel 8 becomes the high bit
    // of the second.
    const int rowBytes = (g.width + 7) / 8;
    for (int r = 0; r < g.height; ++r) {
        Bytes row(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < g.width; ++x)
            if (g.ink[static_cast<std::size_t>(r * g.width + x)]) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

void lineMetrics(Bytes& b, const Strike& s) {
    int widthMax = 0, minOriginSB = INT_MAX, minAdvanceSB = INT_MAX, maxBeforeBL = INT_MIN, minAfterBL = INT_MAX;
    for (const SmallGlyph& raw : s.glyphs) {
        // Measures the same substitute that is written as the image, so a blank glyph counts as
        // one pixel wide here too.
        const SmallGlyph g = stored(raw);
        widthMax = std::max(widthMax, g.advance);
        minOriginSB = std::min(minOriginSB, g.left);
        // Space right of the ink: advance 7, left 1 and width 5 leave 1.
        minAdvanceSB = std::min(minAdvanceSB, g.advance - g.left - g.width);
        maxBeforeBL = std::max(maxBeforeBL, g.top);
        minAfterBL = std::min(minAfterBL, g.top - g.height);
    }
    // Without glyphs the limits would still hold their extreme start values and be clamped to 127
    // or -128.
    if (s.glyphs.empty()) minOriginSB = minAdvanceSB = maxBeforeBL = minAfterBL = 0;
    u8(b, clamp8(s.ascender));
    u8(b, clamp8(s.descender));
    u8(b, std::min(widthMax, 255));
    u8(b, 1);  // caret straight up
    u8(b, 0);
    u8(b, 0);
    u8(b, clamp8(minOriginSB));
    u8(b, clamp8(minAdvanceSB));
    u8(b, clamp8(maxBeforeBL));
    u8(b, clamp8(minAfterBL));
    u8(b, 0);
    u8(b, 0);
}

}  // namespace

StrikeTables writeBitmapStrikes(const std::vector<Strike>& strikes) {
    StrikeTables t;
    u32(t.ebdt, 0x00020000);
    u32(t.eblc, 0x00020000);
    u32(t.eblc, static_cast<std::uint32_t>(strikes.size()));
    const std::size_t sizesAt = t.eblc.size();
    for (const Strike& s : strikes) {  // the size records, their offsets filled in below
        // The second pass fills the first twelve of these bytes; the last four stay zero.
        for (int i = 0; i < 16; ++i) u8(t.eblc, 0);
        // Twelve bytes each for the horizontal and the vertical line metrics. With the 16 before
        // and the 8 after they make the 48-byte record.
        lineMetrics(t.eblc, s);
        lineMetrics(t.eblc, s);
        u16(t.eblc, 0);
        u16(t.eblc, static_cast<unsigned>(s.glyphs.empty() ? 0 : s.glyphs.size() - 1));
        u8(t.eblc, s.ppem);
        u8(t.eblc, s.ppem);
        u8(t.eblc, 1);     // one bit per pixel
        u8(t.eblc, 0x01);  // horizontal metrics
    }
    for (std::size_t k = 0; k < strikes.size(); ++k) {
        const Strike& s = strikes[k];
        const std::size_t arrayAt = t.eblc.size();
        const unsigned last = static_cast<unsigned>(s.glyphs.empty() ? 0 : s.glyphs.size() - 1);
        // one index subtable for all glyphs: format 1 (32-bit offsets), image format 1
        u16(t.eblc, 0);
        u16(t.eblc, last);
        // The subtable starts right behind the single 8-byte array entry (two glyph numbers and
        // this offset).
        u32(t.eblc, 8);
        u16(t.eblc, 1);
        u16(t.eblc, 1);
        u32(t.eblc, static_cast<std::uint32_t>(t.ebdt.size()));
        const std::size_t imageStart = t.ebdt.size();
        for (const SmallGlyph& g : s.glyphs) {
            u32(t.eblc, static_cast<std::uint32_t>(t.ebdt.size() - imageStart));
            imageFormat1(t.ebdt, stored(g));
        }
        // One offset more than there are glyphs: a glyph's image length is the next offset minus
        // its own, so the last glyph needs an end too.
        u32(t.eblc, static_cast<std::uint32_t>(t.ebdt.size() - imageStart));
        while (t.eblc.size() % 4) u8(t.eblc, 0);
        const std::size_t record = sizesAt + 48 * k;
        put32(t.eblc, record, static_cast<std::uint32_t>(arrayAt));
        put32(t.eblc, record + 4, static_cast<std::uint32_t>(t.eblc.size() - arrayAt));
        put32(t.eblc, record + 8, 1);
    }
    return t;
}

}  // namespace qv::fontgen
