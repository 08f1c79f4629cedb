/*
 * Converts the map index and single map entries between raw bytes and the in-memory structures, in
 * both directions. The readers check the magic, then pull fields at fixed offsets through Bytes,
 * which bounds-checks each byte; the writers build a growing vector through put, putInt and
 * writeTextField at the same offsets. A reader and its writer must therefore change together.
 * Texts pass through UTF-16 on disk and UTF-8 in memory, with U+FFFD standing in for what can't be
 * converted. Short or damaged input keeps whatever could be read and adds a line to the notes;
 * only a wrong magic makes a reader return false.
 */
#include "levels/map_format.h"

#include <algorithm>
#include <cstring>

#include "localisation/utf8.h"

namespace qv {

namespace {

using namespace mapfile;

// Reads that run past the end yield zero bytes, like the zero-filled buffer the game reads into.
struct Bytes {
    // Borrowed, not owned: the caller's buffer has to outlive this view.
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t at(std::size_t offset) const { return offset < size ? data[offset] : 0; }
    // Goes from the highest byte down, so the first byte in the file ends up lowest: bytes 34 12
    // give 0x1234. Each byte is checked on its own, so a value that straddles the end keeps its
    // low bytes and gets zeros above them.
    std::uint64_t unsignedValue(std::size_t offset, int count) const {
        std::uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) v = (v << 8) | at(offset + static_cast<std::size_t>(i));
        return v;
    }
    std::int8_t i8(std::size_t offset) const { return static_cast<std::int8_t>(at(offset)); }
    // The cast to the field's own width brings the sign back: bytes FF FF are 65535 unsigned and
    // become -1.
    std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(unsignedValue(offset, 2)); }
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(unsignedValue(offset, 4)); }
    std::int64_t i64(std::size_t offset) const { return static_cast<std::int64_t>(unsignedValue(offset, 8)); }
    // Written as a subtraction so that offset + length is never formed and can't overflow. With
    // size 100 and offset 90, a length of 10 fits and 20 does not.
    bool fits(std::size_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }
};


// UTF-8 to code points; a broken sequence becomes U+FFFD rather than being dropped silently.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of continuation bytes: 110 one, 1110 two, 11110
        // three. A continuation byte in lead position, or any other pattern, gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Covers bad lead bytes and sequences cut off by the end of the text. Only one byte is
        // consumed, so a text ending in E2 82 yields two U+FFFD, one for each byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        std::uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // Surrogate values and anything above 0x10FFFF are no valid code points, and the UTF-16
        // split in writeTextField counts on not getting them. Stepping a single byte lets a good
        // character right after a broken lead survive: E2 41 42 gives U+FFFD, A, B.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Stores the low `count` bytes of the value, lowest first. The vector grows with zeros when the
// field lies past its end and never shrinks, so the writers can simply move their position
// forward.
void put(std::vector<std::uint8_t>& out, std::size_t offset, std::uint64_t value, int count) {
    if (out.size() < offset + static_cast<std::size_t>(count)) out.resize(offset + static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The type argument decides how many bytes are written, so callers name it explicitly to match the
// layout. Negative values are sign-extended to 64 bits first and then cut to the field: -2 as
// int16_t is stored as FE FF.
template <typename T>
void putInt(std::vector<std::uint8_t>& out, std::size_t offset, T value) {
    put(out, offset, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)), static_cast<int>(sizeof(T)));
}

// Takes the line by value so that it can be moved into the list.
void note(MapReadNotes& notes, std::string line) { notes.lines.push_back(std::move(line)); }

// A count field that may be damaged: negative reads as none.
std::size_t countOf(std::int32_t stored) { return stored > 0 ? static_cast<std::size_t>(stored) : 0; }

}  // namespace

// `chars` counts UTF-16 units, not characters: a character beyond U+FFFF takes two of them. Bytes
// after the first zero unit are ignored.
std::string readTextField(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t chars) {
    Bytes b{data, size};
    std::string out;
    for (std::size_t i = 0; i < chars; ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(b.i16(offset + 2 * i));
        if (c == 0) break;
        // A high surrogate is joined with the next unit only if that unit is still inside this
        // field; otherwise the first unit of the following field could be taken for its other
        // half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < chars) {
            std::uint32_t low = static_cast<std::uint16_t>(b.i16(offset + 2 * (i + 1)));
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form, so it is replaced. Writing such a
        // text back stores U+FFFD and not the original unit.
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

// Always fills the whole field of 2 * chars bytes, whatever the length of the text, and extends
// the buffer if needed.
void writeTextField(std::vector<std::uint8_t>& out, std::size_t offset, std::size_t chars, const std::string& text) {
    if (out.size() < offset + 2 * chars) out.resize(offset + 2 * chars, 0);
    std::vector<std::uint16_t> units;
    for (std::uint32_t c : decodeUtf8(text)) {
        // The reverse of the pairing in readTextField: 0x1F600 - 0x10000 = 0xF600, whose upper
        // bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
        if (c >= 0x10000) {
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(c));
        }
    }
    // A text that fills the field exactly has no terminating zero; a longer one is cut, never in
    // the middle of a surrogate pair.
    std::size_t n = std::min(units.size(), chars);
    // Looks at the last unit kept. In a field of 32, 31 letters and one paired character make 33
    // units; unit 32 would be a lone high surrogate, so only 31 are stored.
    if (n > 0 && n < units.size() && units[n - 1] >= 0xD800 && units[n - 1] < 0xDC00) --n;
    // The rest of the field is overwritten with zeros, which also ends a shorter text.
    for (std::size_t i = 0; i < chars; ++i) put(out, offset + 2 * i, i < n ? units[i] : 0, 2);
}

// True does not mean complete: when records run out, the function returns at once with the records
// read so far, the later sections stay empty, and a note tells where it stopped. `out` is reset
// first, so nothing from an earlier read remains, even on failure.
bool readMapIndex(const std::uint8_t* data, std::size_t size, MapIndex& out, MapReadNotes& notes) {
    out = MapIndex{};
    Bytes b{data, size};
    if (size < 4 || std::memcmp(data, kIndexMagic, 4) != 0) return false;
    MapProjectFields& p = out.project;
    p.text1 = readTextField(data, size, 4, 256);
    p.text2 = readTextField(data, size, 516, 256);
    p.value = b.i64(1028);
    p.text3 = readTextField(data, size, 1036, 16);
    p.text4 = readTextField(data, size, 1068, 256);
    p.text5 = readTextField(data, size, 1580, 32);
    p.tileWidth = b.i32(1644);
    p.tileHeight = b.i32(1648);
    p.flag1 = b.i8(1652);
    p.flag2 = b.i8(1653);
    p.value2 = b.i32(1654);
    p.value3 = b.i32(1658);

    // Each section is read only as far as the bytes go: a damaged count can't make us loop over
    // records that aren't there.
    std::size_t pos = 1662;
    // The sections follow each other without an offset table, so each one's start depends on the
    // sizes of all before it. A count beyond the end of the bytes reads as 0, which makes that
    // section empty without a note.
    std::size_t mapCount = countOf(b.i32(pos));
    pos += 4;
    for (std::size_t i = 0; i < mapCount; ++i, pos += kMapIdSize) {
        if (!b.fits(pos, kMapIdSize)) {
            note(notes, "index ends after " + std::to_string(i) + " of " + std::to_string(mapCount) + " map ids");
            return true;
        }
        out.mapIds.push_back(readTextField(data, size, pos, 32));
    }
    std::size_t groupCount = countOf(b.i32(pos));
    pos += 4;
    for (std::size_t i = 0; i < groupCount; ++i, pos += kGroupNameSize) {
        if (!b.fits(pos, kGroupNameSize)) {
            note(notes, "index ends after " + std::to_string(i) + " of " + std::to_string(groupCount) + " tile groups");
            return true;
        }
        out.groups.push_back(readTextField(data, size, pos, 128));
    }
    std::size_t tileCount = countOf(b.i32(pos));
    pos += 4;
    for (std::size_t i = 0; i < tileCount; ++i, pos += kTileRecordSize) {
        if (!b.fits(pos, kTileRecordSize)) {
            note(notes, "index ends after " + std::to_string(i) + " of " + std::to_string(tileCount) + " tile records");
            return true;
        }
        // The three texts take 64, 256 and 256 bytes, which puts the single-byte fields at 576.
        // The last four bytes of the record, from 583, are not read.
        MapTileEntry t;
        t.name = readTextField(data, size, pos, 32);
        t.group = readTextField(data, size, pos + 64, 128);
        t.text = readTextField(data, size, pos + 320, 128);
        t.solid = b.i8(pos + 576);
        t.blended = b.i8(pos + 577);
        t.frameCount = b.i8(pos + 578);
        t.frameDelay = b.i32(pos + 579);
        out.tiles.push_back(std::move(t));
    }
    std::size_t backgroundCount = countOf(b.i32(pos));
    pos += 4;
    // Background records vary in length, so `pos` is moved inside the body: past the head, then
    // past each image.
    for (std::size_t i = 0; i < backgroundCount; ++i) {
        if (!b.fits(pos, kBackgroundHeadSize)) {
            note(notes, "index ends after " + std::to_string(i) + " of " + std::to_string(backgroundCount) +
                            " background records");
            return true;
        }
        MapBackgroundEntry bg;
        bg.name = readTextField(data, size, pos, 32);
        // The count is a signed byte; a negative one means no images, so the next head is expected
        // directly after this one.
        int imageCount = std::max<int>(0, b.i8(pos + 64));
        pos += kBackgroundHeadSize;
        for (int k = 0; k < imageCount; ++k, pos += kBackgroundImageSize) {
            if (!b.fits(pos, kBackgroundImageSize)) {
                note(notes, "index ends inside the images of background \"" + bg.name + "\"");
                // The background is kept with the images that were complete. The note is made
                // first because the move gives its name away.
                out.backgrounds.push_back(std::move(bg));
                return true;
            }
            MapBackgroundImageEntry img;
            img.name = readTextField(data, size, pos, 64);
            img.value1 = b.i16(pos + 128);
            img.value2 = b.i32(pos + 130);
            img.value3 = b.i32(pos + 134);
            bg.images.push_back(std::move(img));
        }
        out.backgrounds.push_back(std::move(bg));
    }
    // Reads as 0 when the bytes stop before it, and no note is made.
    out.trailing = b.i32(pos);
    return true;
}

std::vector<std::uint8_t> writeMapIndex(const MapIndex& index) {
    // Starts with the complete fixed header, so the variable sections can be appended from its
    // end.
    std::vector<std::uint8_t> out(kIndexHeaderSize, 0);
    std::memcpy(out.data(), kIndexMagic, 4);
    const MapProjectFields& p = index.project;
    writeTextField(out, 4, 256, p.text1);
    writeTextField(out, 516, 256, p.text2);
    putInt<std::int64_t>(out, 1028, p.value);
    writeTextField(out, 1036, 16, p.text3);
    writeTextField(out, 1068, 256, p.text4);
    writeTextField(out, 1580, 32, p.text5);
    putInt<std::int32_t>(out, 1644, p.tileWidth);
    putInt<std::int32_t>(out, 1648, p.tileHeight);
    putInt<std::int8_t>(out, 1652, p.flag1);
    putInt<std::int8_t>(out, 1653, p.flag2);
    putInt<std::int32_t>(out, 1654, p.value2);
    putInt<std::int32_t>(out, 1658, p.value3);
    // The map count fills the last four bytes of the header (1662 to 1665), which is why the ids
    // begin at kIndexHeaderSize with no further step.
    putInt<std::int32_t>(out, 1662, static_cast<std::int32_t>(index.mapIds.size()));
    std::size_t pos = kIndexHeaderSize;
    for (const std::string& id : index.mapIds) {
        writeTextField(out, pos, 32, id);
        pos += kMapIdSize;
    }
    putInt<std::int32_t>(out, pos, static_cast<std::int32_t>(index.groups.size()));
    pos += 4;
    for (const std::string& g : index.groups) {
        writeTextField(out, pos, 128, g);
        pos += kGroupNameSize;
    }
    putInt<std::int32_t>(out, pos, static_cast<std::int32_t>(index.tiles.size()));
    pos += 4;
    for (const MapTileEntry& t : index.tiles) {
        writeTextField(out, pos, 32, t.name);
        writeTextField(out, pos + 64, 128, t.group);
        writeTextField(out, pos + 320, 128, t.text);
        putInt<std::int8_t>(out, pos + 576, t.solid);
        putInt<std::int8_t>(out, pos + 577, t.blended);
        putInt<std::int8_t>(out, pos + 578, t.frameCount);
        putInt<std::int32_t>(out, pos + 579, t.frameDelay);
        // Fills offsets 583 to 586, the end of the 587-byte record that the reader skips.
        putInt<std::int32_t>(out, pos + 583, 0);
        pos += kTileRecordSize;
    }
    putInt<std::int32_t>(out, pos, static_cast<std::int32_t>(index.backgrounds.size()));
    pos += 4;
    for (const MapBackgroundEntry& bg : index.backgrounds) {
        // The same capped number goes into the count byte and drives the loop below. 128 would be
        // stored as -128, which the reader takes as no images, and it would then read the image
        // records as background heads.
        std::size_t imageCount = std::min<std::size_t>(bg.images.size(), 127);
        writeTextField(out, pos, 32, bg.name);
        putInt<std::int8_t>(out, pos + 64, static_cast<std::int8_t>(imageCount));
        pos += kBackgroundHeadSize;
        for (std::size_t k = 0; k < imageCount; ++k) {
            const MapBackgroundImageEntry& img = bg.images[k];
            writeTextField(out, pos, 64, img.name);
            putInt<std::int16_t>(out, pos + 128, img.value1);
            putInt<std::int32_t>(out, pos + 130, img.value2);
            putInt<std::int32_t>(out, pos + 134, img.value3);
            putInt<std::int32_t>(out, pos + 138, 0);
            pos += kBackgroundImageSize;
        }
    }
    putInt<std::int32_t>(out, pos, index.trailing);
    return out;
}

// The sizes in `out` stay as stored, even negative or huge ones; cellColumns and cellRows tell how
// large the cell vectors really are. Code that walks the cells has to use those two.
bool readMapEntry(const std::uint8_t* data, std::size_t size, MapEntry& out, int maxLayers, int maxColumns,
                  int maxRows, MapReadNotes& notes) {
    out = MapEntry{};
    Bytes b{data, size};
    if (size < 4 || std::memcmp(data, kMapMagic, 4) != 0) return false;
    out.name = readTextField(data, size, 68, 256);
    out.width = b.i32(580);
    out.height = b.i32(584);
    out.widthPixels = b.i32(588);
    out.heightPixels = b.i32(592);
    out.layerCount = b.i32(596);
    out.tileWidth = b.i32(600);
    out.tileHeight = b.i32(604);
    out.creatureCount = b.i32(608);
    // Five fields of 512 units, 1024 bytes each, run from 612 to 5732, where the tag starts.
    for (int k = 0; k < 5; ++k)
        out.propertyText[k] = readTextField(data, size, 612 + 1024 * static_cast<std::size_t>(k), 512);
    out.tag = readTextField(data, size, 5732, 32);

    // Clamped copies for the arithmetic below: a negative size counts as an empty grid and a
    // negative layer count as no layers.
    std::int64_t width = std::max<std::int32_t>(out.width, 0);
    std::int64_t height = std::max<std::int32_t>(out.height, 0);
    std::int64_t layers = std::max<std::int32_t>(out.layerCount, 0);
    // The caller's limits bound the memory allocated per layer, whatever the header claims. A
    // negative limit counts as 0.
    out.cellColumns = static_cast<std::int32_t>(std::min<std::int64_t>(width, std::max(maxColumns, 0)));
    out.cellRows = static_cast<std::int32_t>(std::min<std::int64_t>(height, std::max(maxRows, 0)));
    if (out.cellColumns < width || out.cellRows < height)
        note(notes, "map of " + std::to_string(width) + " x " + std::to_string(height) + " tiles cut to " +
                        std::to_string(out.cellColumns) + " x " + std::to_string(out.cellRows));
    if (layers > maxLayers)
        note(notes, "map has " + std::to_string(layers) + " layers; only the first " + std::to_string(maxLayers) +
                        " are read");
    std::int64_t readLayers = std::min<std::int64_t>(layers, std::max(maxLayers, 0));

    // 64-bit offsets: a damaged width or height can't wrap around into the header.
    std::uint64_t layerBytes = kLayerHeadSize + 2ull * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Layers are found from the stored width and height, not the clipped ones, because skipped
    // cells still take up space. A 30 x 20 map has layers of 269 + 1200 = 1469 bytes, so the
    // second begins at 5796 + 1469 = 7265.
    for (std::int64_t j = 0; j < readLayers; ++j) {
        std::uint64_t base = kMapHeaderSize + static_cast<std::uint64_t>(j) * layerBytes;
        MapLayerEntry layer;
        // Only noted: the layer is still added below, so `layers` keeps its numbering and each
        // layer has a full-sized cell vector.
        if (base + layerBytes > size)
            note(notes, "layer " + std::to_string(j) + " runs past the end of the map; the missing cells are empty");
        if (base < size) {
            std::size_t at = static_cast<std::size_t>(base);
            layer.name = readTextField(data, size, at, 128);
            layer.value1 = b.i32(at + 256);
            layer.value2 = b.i32(at + 260);
            layer.value3 = b.i32(at + 264);
            layer.flag = b.i8(at + 268);
        }
        // All cells start at 0, the value left in those that the bytes don't reach.
        layer.cells.assign(static_cast<std::size_t>(out.cellColumns) * static_cast<std::size_t>(out.cellRows), 0);
        for (std::int32_t c = 0; c < out.cellColumns; ++c) {
            for (std::int32_t r = 0; r < out.cellRows; ++r) {
                // The file steps by the stored height from column to column, the vector by
                // cellRows. With 20 stored rows clipped to 15, column 2 row 3 is cell 43 in the
                // file and cell 33 in memory.
                std::uint64_t at = base + kLayerHeadSize +
                                   2ull * (static_cast<std::uint64_t>(c) * static_cast<std::uint64_t>(height) +
                                           static_cast<std::uint64_t>(r));
                // Tested for each cell, so a layer that is cut short keeps the cells that are
                // present.
                if (at + 2 > size) continue;
                layer.cells[static_cast<std::size_t>(c) * static_cast<std::size_t>(out.cellRows) +
                            static_cast<std::size_t>(r)] = b.i16(static_cast<std::size_t>(at));
            }
        }
        out.layers.push_back(std::move(layer));
    }
    return true;
}

// Nothing is checked against the header: layerCount should equal the number of layers, since a
// reader relies on it and on width x height to find them. A map that was clipped on reading holds
// fewer cells than its header promises.
std::vector<std::uint8_t> writeMapEntry(const MapEntry& map) {
    // Bytes 4 to 67 are not set below and stay zero; readMapEntry does not look at them.
    std::vector<std::uint8_t> out(kMapHeaderSize, 0);
    std::memcpy(out.data(), kMapMagic, 4);
    writeTextField(out, 68, 256, map.name);
    putInt<std::int32_t>(out, 580, map.width);
    putInt<std::int32_t>(out, 584, map.height);
    putInt<std::int32_t>(out, 588, map.widthPixels);
    putInt<std::int32_t>(out, 592, map.heightPixels);
    putInt<std::int32_t>(out, 596, map.layerCount);
    putInt<std::int32_t>(out, 600, map.tileWidth);
    putInt<std::int32_t>(out, 604, map.tileHeight);
    putInt<std::int32_t>(out, 608, map.creatureCount);
    for (int k = 0; k < 5; ++k) writeTextField(out, 612 + 1024 * static_cast<std::size_t>(k), 512, map.propertyText[k]);
    writeTextField(out, 5732, 32, map.tag);
    std::size_t pos = kMapHeaderSize;
    for (const MapLayerEntry& layer : map.layers) {
        writeTextField(out, pos, 128, layer.name);
        putInt<std::int32_t>(out, pos + 256, layer.value1);
        putInt<std::int32_t>(out, pos + 260, layer.value2);
        putInt<std::int32_t>(out, pos + 264, layer.value3);
        putInt<std::int8_t>(out, pos + 268, layer.flag);
        pos += kLayerHeadSize;
        // The cells go out in vector order, column by column, which is the order the reader
        // expects.
        for (std::int16_t cell : layer.cells) {
            putInt<std::int16_t>(out, pos, cell);
            pos += 2;
        }
    }
    return out;
}

}  // namespace qv
