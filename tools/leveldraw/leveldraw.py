#!/usr/bin/env python3
"""Draws the twelve levels into Tiled maps.

Each level is written below as what it is made of - stretches of ground, walls and ceilings,
floating platforms, water pools, the items and the creatures' patrols - and this script turns
that into content/maps/Lxx.tmx: it picks the edge and corner tile of every ground cell from its
neighbours, lays the sky or the back wall behind everything, and writes the creature paths as
Tiled polylines. The .tmx files are what the build compiles and what Tiled opens; after a change
here, run

    python3 tools/leveldraw/leveldraw.py content/maps

and look at build/map_previews/ after the next build.

Coordinates are cells: column 0 .. 198 from the left, row 0 .. 16 from the top (row 16 is the
bottom row of the screen). The player starts in cell (3, 3) and falls.
"""

import os
import sys

W, H = 199, 17

THEMES = {"meadow": 1, "desert": 31, "snow": 61, "cave": 81, "water": 101, "factory": 121,
          "garden": 224, "orchard": 240}

KEY, HAZARD, EXIT, COIN, DIAMOND, HEART = 28, 60, 138, 143, 167, 215
WATER_TOP, WATER, TORCH = 171, 172, 173
CONVEYOR_GREEN, CONVEYOR_RED = 174, 175
WALL_DARK, WALL_BROWN = 181, 182
CLOUD = (183, 184, 185)
WARM_CLOUD = (221, 222, 223)     # the same cloud lit by the evening sun, for the warm skies
CRATE, SIGN, FENCE, FLOWER_Y, FLOWER_B, LAMP = 150, 151, 152, 153, 154, 155

ITEMS = {"K": KEY, "^": HAZARD, "E": EXIT, "o": COIN, "d": DIAMOND, "h": HEART}
KINDS = ("smallbug", "bat", "bigbug", "redbug", "fish")


# The levels played under the yellow backdrop get the warm evening sky (tiles 216 .. 220, the
# same rows as the blue 186 .. 190), so the backdrop above the map runs on in the same colour.
WARM_SKY_LEVELS = {"L04", "L05", "L09", "L10", "L11", "L12"}


def sky_tile(row, warm=False, horizon=10):
    """The sky of a row: the top colour, a dithered step five rows above the horizon band, the
    middle colour, the step at `horizon` and the light colour below it."""
    first = 216 if warm else 186
    upper = horizon - 5
    if row < upper:
        return first
    if row == upper:
        return first + 1
    if row < horizon:
        return first + 2
    if row == horizon:
        return first + 3
    return first + 4


def horizon_row(lv):
    """Where a level's sky turns light: three rows above the ground most of its columns stand on,
    so every sky has its bands where its own land lies (rows 7 .. 11)."""
    tops = {}
    for c in range(1, W - 1):
        for r in range(H):
            if (c, r) in lv.ground:
                tops[r] = tops.get(r, 0) + 1
                break
    if not tops:
        return 10
    ground = max(sorted(tops), key=lambda r: tops[r])
    return max(7, min(11, ground - 3))


class Level:
    def __init__(self, ident, name, theme):
        self.id, self.name, self.theme = ident, name, theme
        self.ground = {}     # (c, r) -> theme of a solid terrain cell
        self.plats = {}      # (c, r) -> theme of a floating platform cell
        self.front = {}      # (c, r) -> tile number of layer 1 (decorations, items, water tops)
        self.back = {}       # (c, r) -> background tile of layer 0 (walls, water)
        self.creatures = []  # (kind, direction, c0, r0, c1, r1)
        self.warm = ident in WARM_SKY_LEVELS

    # ---- terrain --------------------------------------------------------------------------------
    def fill(self, c0, c1, r0, r1, theme=None):
        """Solid terrain over columns c0..c1 and rows r0..r1 (both ends included)."""
        for c in range(c0, c1 + 1):
            for r in range(r0, r1 + 1):
                self.ground[(c, r)] = theme or self.theme
                self.front.pop((c, r), None)

    def land(self, c0, c1, top, theme=None):
        """Ground from row `top` down to the bottom of the map."""
        self.fill(c0, c1, top, H - 1, theme)

    def dig(self, c0, c1, r0, r1):
        for c in range(c0, c1 + 1):
            for r in range(r0, r1 + 1):
                self.ground.pop((c, r), None)

    def plat(self, c0, c1, r, theme=None):
        for c in range(c0, c1 + 1):
            self.plats[(c, r)] = theme or self.theme

    def crate(self, c, r):
        self.front[(c, r)] = CRATE

    def conveyor(self, c0, c1, r, tile=CONVEYOR_GREEN):
        for c in range(c0, c1 + 1):
            self.front[(c, r)] = tile

    # ---- water and walls ------------------------------------------------------------------------
    def pool(self, c0, c1, top, bottom):
        """Water from row `top` (its surface) to `bottom`, dug out of the ground."""
        self.dig(c0, c1, top, bottom)
        for c in range(c0, c1 + 1):
            for r in range(top, bottom + 1):
                self.back[(c, r)] = WATER
            self.front[(c, top)] = WATER_TOP

    def wall(self, c0, c1, r0, r1, tile=WALL_DARK):
        for c in range(c0, c1 + 1):
            for r in range(r0, r1 + 1):
                self.back[(c, r)] = tile

    # ---- items, props, creatures ----------------------------------------------------------------
    def put(self, c, r, what):
        """One item or prop: a letter of ITEMS or a tile number."""
        self.front[(c, r)] = ITEMS[what] if isinstance(what, str) else what

    def row(self, c0, c1, r, what="o"):
        for c in range(c0, c1 + 1):
            self.put(c, r, what)

    def deco(self, c, r, part):
        """A theme decoration: 13 small plant, 14 rock, 15 tall decoration."""
        self.front[(c, r)] = THEMES[self.theme] + part

    def cloud(self, c, r):
        for i, t in enumerate(WARM_CLOUD if self.warm else CLOUD):
            self.front[(c + i, r)] = t

    def creature(self, kind, c0, r0, c1, r1, direction=None):
        self.creatures.append((kind, direction, c0, r0, c1, r1))

    def walker(self, kind, c0, c1, r):
        self.creature(kind, c0, r, c1, r)

    def fish(self, c, r0, r1):
        self.creature("fish", c, r0, c, r1)

    # ---- output ---------------------------------------------------------------------------------
    def solid_at(self, c, r):
        if c < 0 or c >= W or r >= H:
            return True
        if r < 0:
            return False
        return (c, r) in self.ground

    def ground_tile(self, c, r):
        base = THEMES[self.ground[(c, r)]]
        up, down = self.solid_at(c, r - 1), self.solid_at(c, r + 1)
        left, right = self.solid_at(c - 1, r), self.solid_at(c + 1, r)
        col = 0 if not left else 2 if not right else 1
        if not left and not right:
            col = 1
        if not up:
            return base + col
        if not down:
            return base + 6 + col
        return base + 3 + col

    def plat_tile(self, c, r):
        base = THEMES[self.plats[(c, r)]]
        left, right = (c - 1, r) in self.plats, (c + 1, r) in self.plats
        if not left and not right:
            return base + 12
        return base + (9 if not left else 11 if not right else 10)

    def close_gables(self):
        """A back wall must not stand out into the open sky above a doorway: where a wall cell has
        open sky beside it, the rock of the roof comes down over it to four rows above the floor,
        so an entrance reads as a face of rock with a door in it, not as a stepped board of wall."""
        def open_sky(c, r):
            return 0 < c < W - 1 and (c, r) not in self.ground and (c, r) not in self.back
        walls = (WALL_DARK, WALL_BROWN)
        for (c, r), tile in sorted(self.back.items()):
            if tile not in walls or (c, r) in self.ground:
                continue
            if not (open_sky(c - 1, r) or open_sky(c + 1, r)):
                continue
            floor = next((rr for rr in range(r + 1, H) if (c, rr) in self.ground), H)
            roof = next((rr for rr in range(r - 1, -1, -1) if (c, rr) in self.ground), None)
            if roof is None or r > floor - 5:
                continue
            for rr in range(roof + 1, floor - 4):
                self.ground[(c, rr)] = self.ground[(c, roof)]
                self.front.pop((c, rr), None)

    def layers(self):
        self.close_gables()
        horizon = horizon_row(self)
        back = [[0] * W for _ in range(H)]
        front = [[0] * W for _ in range(H)]
        for r in range(H):
            for c in range(W):
                if (c, r) in self.ground:
                    back[r][c] = self.ground_tile(c, r)
                elif (c, r) in self.back:
                    back[r][c] = self.back[(c, r)]
                elif r > 0 and (c, r - 1) not in self.ground and back[r - 1][c] in (WALL_DARK, WALL_BROWN):
                    back[r][c] = back[r - 1][c]      # a pit dug in a hall's floor shows the hall's wall
                else:
                    back[r][c] = sky_tile(r, self.warm, horizon)
                if (c, r) in self.plats:
                    front[r][c] = self.plat_tile(c, r)
                elif (c, r) in self.front and (c, r) not in self.ground:
                    front[r][c] = self.front[(c, r)]
        return back, front

    def check(self):
        keys = sum(1 for v in self.front.values() if v == KEY)
        exits = sum(1 for v in self.front.values() if v == EXIT)
        for (c, r), v in self.front.items():
            if v in ITEMS.values() and ((c, r) in self.ground or (c, r) in self.plats):
                raise SystemExit(f"{self.id}: item {v} inside terrain at ({c}, {r})")
        if keys != 10 or exits != 1:
            raise SystemExit(f"{self.id}: {keys} keys and {exits} exits (ten keys and one exit wanted)")

    def tmx(self):
        self.check()
        back, front = self.layers()
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               f'width="{W}" height="{H}" tilewidth="24" tileheight="24" infinite="0" nextlayerid="4" '
               f'nextobjectid="{len(self.creatures) + 1}">',
               ' <properties>', f'  <property name="name" value="{self.name}"/>', ' </properties>',
               ' <tileset firstgid="1" source="quarnvale.tsx"/>']
        for lid, (lname, grid) in enumerate((("Scenery", back), ("Items", front)), start=1):
            out.append(f' <layer id="{lid}" name="{lname}" width="{W}" height="{H}">')
            out.append('  <data encoding="csv">')
            lines = [",".join(str(v) for v in row) for row in grid]
            out.append(",\n".join(lines))
            out.append('</data>')
            out.append(' </layer>')
        out.append(' <objectgroup id="3" name="Creatures">')
        for i, (kind, direction, c0, r0, c1, r1) in enumerate(self.creatures, start=1):
            x, y = c0 * 24 + 12, r0 * 24 + 12
            dx, dy = (c1 - c0) * 24, (r1 - r0) * 24
            out.append(f'  <object id="{i}" name="{kind} {i}" type="{kind}" x="{x}" y="{y}">')
            if direction:
                out.append('   <properties>')
                out.append(f'    <property name="direction" value="{direction}"/>')
                out.append('   </properties>')
            out.append(f'   <polyline points="0,0 {dx},{dy}"/>')
            out.append('  </object>')
        out.append(' </objectgroup>')
        out.append('</map>')
        return "\n".join(out) + "\n"


def frame(lv, wall_theme=None):
    """Walls at both ends of the map, full height, so nothing lets the player walk off it."""
    lv.fill(0, 0, 0, H - 1, wall_theme)
    lv.fill(W - 1, W - 1, 0, H - 1, wall_theme)


from levels_defs import define_levels  # noqa: E402  (the levels themselves)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "content/maps"
    for lv in define_levels(Level, frame):
        with open(os.path.join(out_dir, lv.id + ".tmx"), "w", newline="\n") as f:
            f.write(lv.tmx())
        print(lv.id, lv.name)


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
