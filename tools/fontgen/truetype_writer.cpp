#include "truetype_writer.h"

#include <algorithm>
#include <climits>
#include <map>

#include "bitmap_strikes.h"
#include "text_sizes.h"
#include "outline.h"
#include "small_sizes.h"

namespace qv::fontgen {

std::vector<int> defaultBitmapSizes() {
    std::vector<int> sizes;
    for (int ppem = 7; ppem < 16; ++ppem) sizes.push_back(ppem);
    for (int ppem : gameTextSizes())
        if (ppem > 16 && ppem % 16 != 0) sizes.push_back(ppem);
    return sizes;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2027-01-01 00:00:00 in seconds since 1904-01-01, the format's epoch: a fixed date keeps the
// file's bytes the same from build to build.
constexpr std::uint64_t kFontDate = 3881606400ull;

void u8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
void u16(Bytes& b, unsigned v) {
    u8(b, (v >> 8) & 255);
    u8(b, v & 255);
}
void i16(Bytes& b, int v) { u16(b, static_cast<unsigned>(v) & 0xFFFF); }
void u32(Bytes& b, std::uint32_t v) {
    u16(b, v >> 16);
    u16(b, v & 0xFFFF);
}
void u64(Bytes& b, std::uint64_t v) {
    u32(b, static_cast<std::uint32_t>(v >> 32));
    u32(b, static_cast<std::uint32_t>(v));
}
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) u8(b, static_cast<unsigned char>(t[i]));
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 24);
    b[at + 1] = static_cast<std::uint8_t>(v >> 16);
    b[at + 2] = static_cast<std::uint8_t>(v >> 8);
    b[at + 3] = static_cast<std::uint8_t>(v);
}

struct Box {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;
};

struct BuiltGlyph {
    Bytes data;  // the glyf record, unpadded
    Box box;
    int advance = 0;  // font units
    int points = 0;
    int contours = 0;
    int instructions = 0;  // bytes of the glyph program
};

// The glyph program: every point snapped to a pixel edge, across (to the nearest) and then up,
// so that at sizes that are not a multiple of 16 px each square still starts and ends on a pixel
// edge (the squares then come out one or two pixels wide, as in a picture scaled by nearest
// neighbour) instead of smeared over a grey border. Below 16 px a square is less than a pixel
// and snapping would drop whole rows: there the embedded bitmaps take over, and a renderer that
// ignores them gets the outline as drawn, smoothed.
Bytes roundEveryPoint(int points) {
    // MPPEM, PUSHB 16, GTEQ, IF
    Bytes code = {0x00, 0x4B, 0xB0, 16, 0x53, 0x58};
    for (const std::uint8_t axis : {std::uint8_t{0x01}, std::uint8_t{0x00}}) {  // SVTCA[x], SVTCA[y]
        code.push_back(axis);
        // Rows round towards the baseline (RDTG rounds the distance down), so the lowest
        // descender ends on the descent rounded towards zero, which is what renderers report:
        // no string measures taller than another.
        if (axis == 0x00) code.push_back(0x7D);
        for (int first = 0; first < points; first += 255) {
            const int n = std::min(255, points - first);
            if (first + n - 1 <= 255) {
                code.push_back(0x40);  // NPUSHB
                code.push_back(static_cast<std::uint8_t>(n));
                for (int i = first; i < first + n; ++i) code.push_back(static_cast<std::uint8_t>(i));
            } else {
                code.push_back(0x41);  // NPUSHW
                code.push_back(static_cast<std::uint8_t>(n));
                for (int i = first; i < first + n; ++i) u16(code, static_cast<unsigned>(i));
            }
            for (int i = 0; i < n; ++i) code.push_back(0x2F);  // MDAP[round]
        }
    }
    code.push_back(0x59);  // EIF
    return code;
}

BuiltGlyph buildGlyph(const std::vector<Contour>& contours, int advanceCells, int unit, bool gridFit) {
    BuiltGlyph g;
    g.advance = advanceCells * unit;
    if (contours.empty()) return g;
    Box& box = g.box;
    box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN, false};
    for (const Contour& c : contours)
        for (const Point& p : c) {
            box.xMin = std::min(box.xMin, p.x * unit);
            box.yMin = std::min(box.yMin, p.y * unit);
            box.xMax = std::max(box.xMax, p.x * unit);
            box.yMax = std::max(box.yMax, p.y * unit);
        }
    Bytes& d = g.data;
    i16(d, static_cast<int>(contours.size()));
    i16(d, box.xMin);
    i16(d, box.yMin);
    i16(d, box.xMax);
    i16(d, box.yMax);
    int end = -1;
    for (const Contour& c : contours) {
        end += static_cast<int>(c.size());
        u16(d, static_cast<unsigned>(end));
    }
    g.points = end + 1;
    g.contours = static_cast<int>(contours.size());
    const Bytes program = gridFit ? roundEveryPoint(g.points) : Bytes{};
    u16(d, static_cast<unsigned>(program.size()));
    d.insert(d.end(), program.begin(), program.end());
    g.instructions = static_cast<int>(program.size());
    // Every point is on the curve; coordinates are 16-bit deltas (flag bits 1, 2, 4, 5 clear).
    for (int i = 0; i < g.points; ++i) u8(d, 0x01);
    int last = 0;
    for (const Contour& c : contours)
        for (const Point& p : c) {
            i16(d, p.x * unit - last);
            last = p.x * unit;
        }
    last = 0;
    for (const Contour& c : contours)
        for (const Point& p : c) {
            i16(d, p.y * unit - last);
            last = p.y * unit;
        }
    return g;
}

// The hollow box shown for characters the font lacks.
std::vector<Cell> notdefCells() {
    std::vector<Cell> cells;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 5; ++x)
            if (x == 0 || x == 4 || y == 0 || y == 8) cells.push_back({x, y});
    return cells;
}

Bytes utf16be(const std::string& ascii) {
    Bytes b;
    for (unsigned char ch : ascii) u16(b, ch);
    return b;
}

Bytes nameTable(const FontDescription& font) {
    const std::string unique = font.family + " " + font.style + " " + font.version;
    const std::vector<std::pair<int, std::string>> names = {
        {0, font.copyright}, {1, font.family},  {2, font.style},         {3, unique},
        {4, font.family},    {5, font.version}, {6, font.postScriptName}, {16, font.family},
        {17, font.style},
    };
    struct Record {
        int platform, encoding, language, id;
        Bytes text;
    };
    std::vector<Record> records;
    for (const auto& [id, text] : names) records.push_back({1, 0, 0, id, Bytes(text.begin(), text.end())});
    for (const auto& [id, text] : names) records.push_back({3, 1, 0x409, id, utf16be(text)});
    Bytes storage;
    Bytes b;
    u16(b, 0);
    u16(b, static_cast<unsigned>(records.size()));
    u16(b, static_cast<unsigned>(6 + 12 * records.size()));
    for (const Record& r : records) {
        u16(b, r.platform);
        u16(b, r.encoding);
        u16(b, r.language);
        u16(b, r.id);
        u16(b, static_cast<unsigned>(r.text.size()));
        u16(b, static_cast<unsigned>(storage.size()));
        storage.insert(storage.end(), r.text.begin(), r.text.end());
    }
    b.insert(b.end(), storage.begin(), storage.end());
    return b;
}

// Format 4: one segment per run of consecutive code points whose glyphs are consecutive too,
// mapped with idDelta alone, then the closing 0xFFFF segment.
Bytes cmapTable(const std::vector<std::pair<char32_t, int>>& map) {
    struct Segment {
        unsigned start, end;
        int delta;
    };
    std::vector<Segment> segments;
    for (const auto& [c, glyph] : map) {
        const unsigned code = static_cast<unsigned>(c);
        if (!segments.empty() && segments.back().end + 1 == code &&
            static_cast<int>(code) + segments.back().delta == glyph) {
            segments.back().end = code;
        } else {
            segments.push_back({code, code, glyph - static_cast<int>(code)});
        }
    }
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const unsigned segCount = static_cast<unsigned>(segments.size());
    unsigned searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= segCount * 2) {
        searchRange *= 2;
        ++entrySelector;
    }
    Bytes sub;
    u16(sub, 4);
    u16(sub, 0);  // length, set below
    u16(sub, 0);  // language
    u16(sub, segCount * 2);
    u16(sub, searchRange);
    u16(sub, entrySelector);
    u16(sub, segCount * 2 - searchRange);
    for (const Segment& s : segments) u16(sub, s.end);
    u16(sub, 0);  // reserved pad
    for (const Segment& s : segments) u16(sub, s.start);
    for (const Segment& s : segments) u16(sub, static_cast<unsigned>(s.delta) & 0xFFFF);
    for (std::size_t i = 0; i < segments.size(); ++i) u16(sub, 0);  // idRangeOffset
    sub[2] = static_cast<std::uint8_t>(sub.size() >> 8);
    sub[3] = static_cast<std::uint8_t>(sub.size());

    Bytes b;
    u16(b, 0);
    u16(b, 2);
    u16(b, 0);  // Unicode, BMP
    u16(b, 3);
    u32(b, 20);
    u16(b, 3);  // Windows, Unicode BMP
    u16(b, 1);
    u32(b, 20);
    b.insert(b.end(), sub.begin(), sub.end());
    return b;
}

}  // namespace

std::uint32_t tableChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < size; i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < size ? data[i + k] : 0u);
        sum += word;
    }
    return sum;
}

std::vector<std::uint8_t> writeTrueType(const std::vector<PixelGlyph>& glyphs, const FontDescription& font) {
    if (glyphs.size() + 1 > 0xFFFF) return {};
    const int unit = font.unitsPerCell;

    std::vector<BuiltGlyph> built;
    built.push_back(buildGlyph(traceOutline(notdefCells()), 6, unit, font.gridFit));
    std::vector<std::pair<char32_t, int>> map;
    for (const PixelGlyph& g : glyphs) {
        if (g.codePoint <= 0xFFFF && g.codePoint != 0xFFFF)
            map.emplace_back(g.codePoint, static_cast<int>(built.size()));
        built.push_back(buildGlyph(traceOutline(g.cells), g.advance, unit, font.gridFit));
    }
    std::sort(map.begin(), map.end());
    const unsigned numGlyphs = static_cast<unsigned>(built.size());

    Box all{INT_MAX, INT_MAX, INT_MIN, INT_MIN, false};
    int maxPoints = 0, maxContours = 0, advanceMax = 0, maxInstructions = 0;
    int minLsb = INT_MAX, minRsb = INT_MAX, maxExtent = INT_MIN;
    long long advanceSum = 0;
    int advanceCount = 0;
    for (const BuiltGlyph& g : built) {
        advanceMax = std::max(advanceMax, g.advance);
        if (g.advance > 0) {
            advanceSum += g.advance;
            ++advanceCount;
        }
        if (g.box.empty) continue;
        all.xMin = std::min(all.xMin, g.box.xMin);
        all.yMin = std::min(all.yMin, g.box.yMin);
        all.xMax = std::max(all.xMax, g.box.xMax);
        all.yMax = std::max(all.yMax, g.box.yMax);
        maxPoints = std::max(maxPoints, g.points);
        maxInstructions = std::max(maxInstructions, g.instructions);
        maxContours = std::max(maxContours, g.contours);
        minLsb = std::min(minLsb, g.box.xMin);
        minRsb = std::min(minRsb, g.advance - g.box.xMax);
        maxExtent = std::max(maxExtent, g.box.xMax);
    }

    // glyf and loca (long offsets; every record padded to four bytes)
    Bytes glyf, loca;
    for (const BuiltGlyph& g : built) {
        u32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf.insert(glyf.end(), g.data.begin(), g.data.end());
        while (glyf.size() % 4) glyf.push_back(0);
    }
    u32(loca, static_cast<std::uint32_t>(glyf.size()));
    if (glyf.empty()) u32(glyf, 0);  // keep the table non-empty

    const int ascender = font.ascent * unit;
    const int descender = -font.descent * unit;
    const int em = font.cellsPerEm * unit;

    Bytes head;
    u32(head, 0x00010000);
    u32(head, 0x00010000);  // font revision 1.0
    u32(head, 0);           // checkSumAdjustment, set last
    u32(head, 0x5F0F3CF5);
    u16(head, 0x0009);      // baseline at y 0, integer scaling
    u16(head, static_cast<unsigned>(em));
    u64(head, kFontDate);
    u64(head, kFontDate);
    i16(head, all.xMin);
    i16(head, all.yMin);
    i16(head, all.xMax);
    i16(head, all.yMax);
    u16(head, 0);  // macStyle
    u16(head, 8);  // lowestRecPPEM
    i16(head, 2);
    i16(head, 1);  // long loca offsets
    i16(head, 0);

    Bytes hhea;
    u32(hhea, 0x00010000);
    i16(hhea, ascender);
    i16(hhea, descender);
    i16(hhea, 0);
    u16(hhea, static_cast<unsigned>(advanceMax));
    i16(hhea, minLsb);
    i16(hhea, minRsb);
    i16(hhea, maxExtent);
    i16(hhea, 1);
    i16(hhea, 0);
    i16(hhea, 0);
    for (int i = 0; i < 4; ++i) i16(hhea, 0);
    i16(hhea, 0);
    u16(hhea, numGlyphs);

    Bytes hmtx;
    for (const BuiltGlyph& g : built) {
        u16(hmtx, static_cast<unsigned>(g.advance));
        i16(hmtx, g.box.empty ? 0 : g.box.xMin);
    }

    Bytes maxp;
    u32(maxp, 0x00010000);
    u16(maxp, numGlyphs);
    u16(maxp, static_cast<unsigned>(maxPoints));
    u16(maxp, static_cast<unsigned>(maxContours));
    u16(maxp, 0);
    u16(maxp, 0);
    u16(maxp, 2);  // maxZones
    u16(maxp, 0);  // maxTwilightPoints
    u16(maxp, 0);  // maxStorage
    u16(maxp, 0);  // maxFunctionDefs
    u16(maxp, 0);  // maxInstructionDefs
    u16(maxp, static_cast<unsigned>(std::min(maxPoints, 255) + 2));  // maxStackElements
    u16(maxp, static_cast<unsigned>(maxInstructions));
    u16(maxp, 0);
    u16(maxp, 0);

    unsigned firstChar = map.empty() ? 0 : static_cast<unsigned>(map.front().first);
    unsigned lastChar = map.empty() ? 0 : static_cast<unsigned>(map.back().first);
    std::uint32_t unicodeRange1 = 0;
    for (const auto& [c, g] : map) {
        if (c < 0x80) unicodeRange1 |= 1u << 0;
        else if (c < 0x100) unicodeRange1 |= 1u << 1;
        else if (c < 0x180) unicodeRange1 |= 1u << 2;
        else if (c >= 0x2000 && c < 0x2070) unicodeRange1 |= 1u << 31;
    }
    Bytes os2;
    u16(os2, 4);
    i16(os2, advanceCount ? static_cast<int>(advanceSum / advanceCount) : 0);
    u16(os2, 400);  // regular weight
    u16(os2, 5);    // normal width
    u16(os2, 0);    // installable embedding
    i16(os2, em * 2 / 3);  // subscript x size
    i16(os2, em * 2 / 3);
    i16(os2, 0);
    i16(os2, 2 * unit);
    i16(os2, em * 2 / 3);  // superscript
    i16(os2, em * 2 / 3);
    i16(os2, 0);
    i16(os2, 5 * unit);
    i16(os2, unit);          // strikeout size
    i16(os2, 4 * unit);      // strikeout position
    i16(os2, 0);             // family class
    for (int i = 0; i < 10; ++i) u8(os2, 0);  // PANOSE: any
    u32(os2, unicodeRange1);
    u32(os2, 0);
    u32(os2, 0);
    u32(os2, 0);
    tag(os2, "QRNV");
    u16(os2, 0x40 | 0x80);  // regular; the typographic metrics below are the line metrics
    u16(os2, std::min(firstChar, 0xFFFFu));
    u16(os2, std::min(lastChar, 0xFFFFu));
    i16(os2, ascender);
    i16(os2, descender);
    i16(os2, 0);
    u16(os2, static_cast<unsigned>(std::max(ascender, all.yMax)));
    u16(os2, static_cast<unsigned>(std::max(-descender, -all.yMin)));
    u32(os2, 0x3);  // code pages: Latin 1 and Latin 2
    u32(os2, 0);
    i16(os2, font.xHeight * unit);
    i16(os2, font.capHeight * unit);
    u16(os2, 0);
    u16(os2, 32);
    u16(os2, 0);

    Bytes post;
    u32(post, 0x00030000);  // no glyph names
    u32(post, 0);
    i16(post, -2 * unit);
    i16(post, unit);
    u32(post, 0);
    for (int i = 0; i < 4; ++i) u32(post, 0);

    // Tables in tag order, as the directory lists them.
    std::map<std::string, Bytes> tables = {
        {"OS/2", os2}, {"cmap", cmapTable(map)}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca},          {"maxp", maxp}, {"name", nameTable(font)}, {"post", post},
    };
    if (!font.bitmapSizes.empty()) {
        PixelGlyph notdef;
        notdef.width = 5;
        notdef.advance = 6;
        notdef.cells = notdefCells();
        std::vector<Strike> strikes;
        for (int ppem : font.bitmapSizes) {
            Strike strike;
            strike.ppem = ppem;
            strike.ascender = smallRowEdge(font.ascent, ppem);
            strike.descender = smallRowEdge(-font.descent, ppem);
            strike.glyphs.push_back(strikeGlyph(notdef, ppem));
            for (const PixelGlyph& g : glyphs) strike.glyphs.push_back(strikeGlyph(g, ppem));
            strikes.push_back(std::move(strike));
        }
        StrikeTables bitmaps = writeBitmapStrikes(strikes);
        tables["EBLC"] = std::move(bitmaps.eblc);
        tables["EBDT"] = std::move(bitmaps.ebdt);
    }
    if (font.gridFit) {
        // The control value program asks for the glyph programs' rounding across as well as up
        // (INSTCTRL selector 3: renderers that otherwise hint only vertically honour both axes).
        tables["prep"] = Bytes{0xB1, 0x04, 0x03, 0x8E};
    }
    const unsigned numTables = static_cast<unsigned>(tables.size());
    unsigned searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= numTables) {
        searchRange *= 2;
        ++entrySelector;
    }
    Bytes file;
    u32(file, 0x00010000);
    u16(file, numTables);
    u16(file, searchRange * 16);
    u16(file, entrySelector);
    u16(file, numTables * 16 - searchRange * 16);
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headAt = 0;
    for (const auto& [name, data] : tables) {
        tag(file, name.c_str());
        u32(file, tableChecksum(data.data(), data.size()));
        u32(file, static_cast<std::uint32_t>(offset));
        u32(file, static_cast<std::uint32_t>(data.size()));
        if (name == "head") headAt = offset;
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [name, data] : tables) {
        file.insert(file.end(), data.begin(), data.end());
        while (file.size() % 4) file.push_back(0);
    }
    put32(file, headAt + 8, 0xB1B0AFBAu - tableChecksum(file.data(), file.size()));
    return file;
}

}  // namespace qv::fontgen
