#!/usr/bin/env python3
"""The difficulty curve: forgiveness (bars, 0..1) and seconds of play (line) per level, drawn from
the table quarnvale-levelprove --report writes, into a PNG.

    python3 tools/leveldraw/draw_curve.py REPORT.txt OUT.png

Each line of the table: "L01 forgiveness 0.97 secrets 2 seconds 64.7 tight-jumps 1 hits-risked 3".
Only the standard library: the PNG is written with zlib and struct.
"""
import struct
import sys
import zlib

# A 3 x 5 pixel font: each glyph is five rows of three bits, top row first.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", " ": "000000000000000",
    "-": "000000111000000", ":": "000010000010000", "(": "010100100100010", ")": "010001001001010",
    "/": "001001010100100", ",": "000000000010100",
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111",
}

BACK = (250, 248, 240)
INK = (40, 40, 48)
GRID = (215, 212, 200)
BAR = (84, 160, 90)
LINE = (214, 110, 40)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [bytearray(bytes(BACK) * width) for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][3 * x:3 * x + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, min(y0, y1)), min(self.height, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.width, max(x0, x1) + 1)):
                self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            self.rect(x - thick // 2, y - thick // 2, x + thick // 2, y + thick // 2, colour)

    def text(self, x, y, text, colour=INK, scale=2, centre=False):
        text = text.upper()
        width = len(text) * 4 * scale - scale
        if centre:
            x -= width // 2
        for k, ch in enumerate(text):
            glyph = FONT.get(ch, FONT[" "])
            for row in range(5):
                for col in range(3):
                    if glyph[row * 3 + col] == "1":
                        gx = x + k * 4 * scale + col * scale
                        gy = y + row * scale
                        self.rect(gx, gy, gx + scale - 1, gy + scale - 1, colour)
        return width

    def png(self):
        raw = b"".join(b"\0" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def read_report(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) < 3 or not words[0].startswith("L"):
                continue
            fields = dict(zip(words[1::2], words[2::2]))
            try:
                rows.append((words[0], float(fields["forgiveness"]), float(fields["seconds"]),
                             int(fields.get("secrets", 0))))
            except (KeyError, ValueError):
                raise SystemExit(f"{path}: not a report line: {line.strip()}")
    if not rows:
        raise SystemExit(f"{path}: no report lines")
    return rows


def draw(rows):
    width, height = 1000, 520
    left, right, top, bottom = 90, 90, 70, 440
    c = Canvas(width, height)
    c.text(width // 2, 16, "FORGIVENESS (BARS) AND SECONDS OF PLAY (LINE) PER LEVEL", scale=3, centre=True)
    longest = max(r[2] for r in rows)
    top_seconds = max(40, int((longest + 39) // 40) * 40)  # quarters of whole tens
    # The grid: forgiveness 0, 0.25 .. 1 on the left, seconds on the right.
    for i in range(5):
        y = bottom - (bottom - top) * i // 4
        c.line(left, y, width - right, y, GRID)
        label = f"{i / 4:.2f}"
        c.text(left - 10 - (len(label) * 8 - 2), y - 5, label, BAR)
        c.text(width - right + 10, y - 5, str(top_seconds * i // 4), LINE)
    c.line(left, top, left, bottom, INK)
    c.line(width - right, top, width - right, bottom, INK)
    c.line(left, bottom, width - right, bottom, INK)
    c.text(left, top - 22, "FORGIVENESS", BAR)
    c.text(width - right - 50, top - 22, "SECONDS", LINE)
    slot = (width - left - right) / len(rows)
    points = []
    for i, (name, forgiveness, seconds, secrets) in enumerate(rows):
        cx = round(left + slot * (i + 0.5))
        half = max(4, round(slot * 0.3))
        y = bottom - round((bottom - top) * max(0.0, min(1.0, forgiveness)))
        c.rect(cx - half, y, cx + half, bottom - 1, BAR)
        c.text(cx, min(y - 14, bottom - 14), f"{forgiveness:.2f}", INK, centre=True)
        c.text(cx, bottom + 10, name, INK, centre=True)
        c.text(cx, bottom + 28, f"{secrets} SECRET" + ("" if secrets == 1 else "S"), INK, scale=1, centre=True)
        points.append((cx, bottom - round((bottom - top) * seconds / top_seconds), seconds))
    for (x0, y0, _), (x1, y1, _) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, LINE, thick=3)
    for x, y, seconds in points:
        c.rect(x - 4, y - 4, x + 4, y + 4, LINE)
        label = f"{seconds:.0f}S"
        c.rect(x + 6, y - 21, x + 8 + len(label) * 8, y - 7, BACK)
        c.text(x + 8, y - 19, label, LINE)
    return c


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    picture = draw(read_report(argv[1]))
    with open(argv[2], "wb") as f:
        f.write(picture.png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
