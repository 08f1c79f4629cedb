/*
 * Parses a font file held in memory, checking the table directory and its checksums before looking
 * inside the tables. readFontFile fills the table list, takes the em size and glyph count from
 * head and maxp, then hands the same Reader to readCmap and readFamily, which add the character
 * map and the family name. A failing step sets error and returns false, which ends the parse; font
 * then keeps whatever was filled in before.
 */
#include "truetype_reader.h"

#include <cstdio>

#include "truetype_writer.h"

namespace qv::fontgen {
namespace {

// u16 and u32 read big-endian values without a bounds check, so a caller first proves the range
// through has or a table length. The bytes are held by reference and must outlive the Reader.
struct Reader {
    const std::vector<std::uint8_t>& b;
    // Testing at first keeps the subtraction from wrapping, and at + n is never formed, so huge
    // values cannot overflow past the check.
    bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
    unsigned u16(std::size_t at) const { return (unsigned(b[at]) << 8) | b[at + 1]; }
    std::uint32_t u32(std::size_t at) const { return (std::uint32_t(u16(at)) << 16) | u16(at + 2); }
};

const FontTable* findTable(const FontFile& font, const char* tag) {
    for (const FontTable& t : font.tables)
        if (t.tag == tag) return &t;
    return nullptr;
}

bool readCmap(const Reader& r, const FontTable& cmap, FontFile& font, std::string& error) {
    const std::size_t base = cmap.offset;
    if (cmap.length < 4) return error = "cmap: too short", false;
    const unsigned count = r.u16(base + 2);
    if (4 + 8ull * count > cmap.length) return error = "cmap: encoding records run past the table", false;
    std::size_t sub = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t rec = base + 4 + 8 * i;
        const unsigned platform = r.u16(rec), encoding = r.u16(rec + 2);
        const std::uint32_t off = r.u32(rec + 4);
        // The Windows Unicode record wins wherever it stands: a platform 0 record counts only
        // while nothing was found, and a later 3/1 record replaces it.
        if ((platform == 3 && encoding == 1) || (platform == 0 && sub == 0)) {
            if (off + 4ull > cmap.length) return error = "cmap: subtable outside the table", false;
            sub = base + off;
        }
    }
    if (sub == 0) return error = "cmap: no Unicode subtable", false;
    if (r.u16(sub) != 4) return error = "cmap: the Unicode subtable is not format 4", false;
    const unsigned length = r.u16(sub + 2);
    // Sixteen bytes cover the 14-byte header and the pad word, the part of the subtable that
    // exists even with no segments.
    if (length < 16 || sub + length > base + cmap.length) return error = "cmap: bad format 4 length", false;
    const unsigned segCount = r.u16(sub + 6) / 2;
    if (16ull + 8ull * segCount > length) return error = "cmap: segments run past the subtable", false;
    const std::size_t ends = sub + 14, starts = ends + 2 * segCount + 2, deltas = starts + 2 * segCount,
                      ranges = deltas + 2 * segCount;
    for (unsigned s = 0; s < segCount; ++s) {
        const unsigned end = r.u16(ends + 2 * s), start = r.u16(starts + 2 * s);
        const unsigned delta = r.u16(deltas + 2 * s), rangeOffset = r.u16(ranges + 2 * s);
        if (start > end) return error = "cmap: segment starts after its end", false;
        for (unsigned c = start; c <= end && c != 0xFFFF; ++c) {
            unsigned glyph = 0;
            if (rangeOffset == 0) {
                // Wraps modulo 65536, so large deltas act as negative ones: code 65 with delta
                // 65476 gives 65541, which is glyph 5.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The offset counts from the position of this segment's own range field: for
                // segment 2, an offset of 8 and the segment's third code, the index lies at ranges
                // + 4 + 8 + 4.
                const std::size_t at = ranges + 2 * s + rangeOffset + 2 * (c - start);
                if (at + 2 > sub + length) return error = "cmap: glyph index outside the subtable", false;
                glyph = r.u16(at);
                // A stored 0 means no glyph; adding delta would turn it into a real index.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) {
                if (static_cast<int>(glyph) >= font.numGlyphs) return error = "cmap: glyph index past numGlyphs", false;
                font.characterMap[static_cast<char32_t>(c)] = static_cast<int>(glyph);
            }
        }
    }
    return true;
}

bool readFamily(const Reader& r, const FontTable& name, FontFile& font, std::string& error) {
    const std::size_t base = name.offset;
    if (name.length < 6) return error = "name: too short", false;
    const unsigned count = r.u16(base + 2), storage = r.u16(base + 4);
    if (6ull + 12ull * count > name.length || storage > name.length) return error = "name: records run past the table", false;
    std::string mac, windows;
    bool haveWindows = false;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t rec = base + 6 + 12 * i;
        const unsigned platform = r.u16(rec), id = r.u16(rec + 6), len = r.u16(rec + 8), off = r.u16(rec + 10);
        if (id != 1) continue;
        if (storage + off + len > name.length) return error = "name: string outside the table", false;
        const std::size_t at = base + storage + off;
        if (platform == 3) {
            windows.clear();
            // An odd last byte is ignored; units above ASCII become '?'.
            for (unsigned k = 0; k + 1 < len; k += 2) {
                const unsigned unit = r.u16(at + k);
                windows += unit < 0x80 ? static_cast<char>(unit) : '?';
            }
            haveWindows = true;
        } else if (platform == 1) {
            mac.assign(reinterpret_cast<const char*>(&r.b[at]), len);
        }
    }
    // A Windows name that is present but empty still wins, so the next test fails even if a
    // Macintosh name exists.
    font.family = haveWindows ? windows : mac;
    if (font.family.empty()) return error = "name: no family name", false;
    return true;
}

}  // namespace

bool readFontFile(const std::vector<std::uint8_t>& bytes, FontFile& font, std::string& error) {
    font = FontFile{};
    const Reader r{bytes};
    if (!r.has(0, 12)) return error = "shorter than a table directory", false;
    if (r.u32(0) != 0x00010000) return error = "not a TrueType outline font", false;
    const unsigned numTables = r.u16(4);
    if (!r.has(12, 16ull * numTables)) return error = "table directory runs past the end", false;
    for (unsigned i = 0; i < numTables; ++i) {
        const std::size_t rec = 12 + 16 * i;
        FontTable t;
        t.tag.assign(reinterpret_cast<const char*>(&bytes[rec]), 4);
        t.checksum = r.u32(rec + 4);
        t.offset = r.u32(rec + 8);
        t.length = r.u32(rec + 12);
        if (!r.has(t.offset, t.length)) return error = t.tag + ": table runs past the end of the file", false;
        std::vector<std::uint8_t> data(bytes.begin() + t.offset, bytes.begin() + t.offset + t.length);
        // The directory checksum of head is taken with its adjustment field (bytes 8 to 11) zero,
        // so the copy is cleared before summing.
        if (t.tag == "head" && data.size() >= 12) data[8] = data[9] = data[10] = data[11] = 0;
        if (tableChecksum(data.data(), data.size()) != t.checksum) return error = t.tag + ": checksum mismatch", false;
        font.tables.push_back(t);
    }
    // These pointers reach into font.tables, which must not grow from here on.
    const FontTable* head = findTable(font, "head");
    const FontTable* maxp = findTable(font, "maxp");
    const FontTable* cmap = findTable(font, "cmap");
    const FontTable* name = findTable(font, "name");
    if (!head || head->length < 54) return error = "head: missing or short", false;
    if (!maxp || maxp->length < 6) return error = "maxp: missing or short", false;
    if (!cmap) return error = "cmap: missing", false;
    if (!name) return error = "name: missing", false;
    if (r.u32(head->offset + 12) != 0x5F0F3CF5) return error = "head: bad magic number", false;
    std::vector<std::uint8_t> whole = bytes;
    for (int k = 0; k < 4; ++k) whole[head->offset + 8 + k] = 0;
    if (0xB1B0AFBAu - tableChecksum(whole.data(), whole.size()) != r.u32(head->offset + 8))
        return error = "head: whole-file checksum adjustment does not match", false;
    font.unitsPerEm = static_cast<int>(r.u16(head->offset + 18));
    font.numGlyphs = static_cast<int>(r.u16(maxp->offset + 4));
    // readCmap compares glyph indices with font.numGlyphs, so the count must be set before this
    // call.
    return readCmap(r, *cmap, font, error) && readFamily(r, *name, font, error);
}

}  // namespace qv::fontgen
