"""The twelve levels, stretch by stretch from the left. See leveldraw.py for the calls."""

H = 17


def ground_theme(lv, c, r):
    """The theme of the ground nearest to the left of (c, r), or the level's own."""
    for cc in range(c, -1, -1):
        for rr in range(r, 17):
            if (cc, rr) in lv.ground:
                return lv.ground[(cc, rr)]
    return lv.theme


def seam(lv, col, top, theme):
    """From column `col` on, the ground from row `top` down takes `theme`; the join slants back one
    column a row, so one ground runs under the other instead of meeting it at a vertical cut."""
    for (c, r) in list(lv.ground):
        if r >= top and c >= col - (r - top):
            lv.ground[(c, r)] = theme


def edge_walls(lv, left, right):
    """The themes of the two walls that close the map's ends."""
    for r in range(17):
        lv.ground[(0, r)] = left
        lv.ground[(198, r)] = right


def spikes(lv, c0, c1, floor, top=0):
    """A pit over columns c0..c1 whose floor is at row `floor`, spikes on it (dug from row `top`)."""
    theme = ground_theme(lv, c0 - 1, floor)
    lv.dig(c0, c1, top, floor - 1)
    lv.land(c0, c1, floor, theme)
    lv.row(c0, c1, floor - 1, "^")


def water_pit(lv, c0, c1, surface, floor, fish_col=None, leap=2):
    """A pool dug into the ground: water from `surface` down to floor - 1, solid from `floor`;
    a fish in `fish_col` leaps `leap` rows above the surface and sinks to the bottom."""
    theme = ground_theme(lv, c0 - 1, floor)
    lv.dig(c0, c1, 0, floor - 1)
    lv.land(c0, c1, floor, theme)
    lv.pool(c0, c1, surface, floor - 1)
    if fish_col is not None:
        lv.fish(fish_col, surface - leap, floor - 1)


def cave(lv, c0, c1, ceiling, floor, wall=181, theme=None):
    """Rock from the top of the map down to row `ceiling`, back wall down to the floor."""
    lv.fill(c0, c1, 0, ceiling, theme)
    lv.wall(c0, c1, ceiling + 1, floor - 1, wall)


def define_levels(Level, frame):
    out = []

    # ---- L01: first steps (walk right and jump what is in the way) ------------------------------
    # Five safe jumps come first (two steps up, one down, a dry hole, a hump); the first bug is met
    # under a bridge where it cannot reach, the second sitting in a ditch too deep for it to climb
    # out of; the spikes are single cells, one deep, each one alone on a long flat.
    lv = Level("L01", "Green Start", "meadow")
    frame(lv)
    lv.land(1, 20, 12)                    # the start: a flat meadow to walk along
    lv.put(5, 11, 151)
    lv.put(8, 11, 153)
    lv.row(10, 14, 11)                    # the first coin row, on the way
    lv.land(21, 30, 11)                   # safe jump 1: a step up
    lv.put(25, 10, "K")
    lv.deco(29, 10, 13)
    lv.land(31, 40, 10)                   # safe jump 2: another
    lv.row(33, 35, 9)
    lv.put(38, 9, "K")
    lv.land(41, 50, 11)                   # down again
    lv.put(46, 10, 154)
    lv.land(51, 52, 12)                   # safe jump 3: a dry hole, one row deep
    lv.row(51, 52, 8)
    lv.land(53, 62, 11)
    lv.put(56, 10, "K")
    lv.row(58, 60, 10)
    lv.land(63, 64, 10)                   # safe jump 4: a hump
    lv.put(63, 8, "o")
    lv.put(64, 8, "o")
    lv.land(65, 74, 11)
    lv.deco(70, 10, 15)
    lv.land(75, 84, 14)                   # the first bug walks a hollow under a bridge
    lv.plat(75, 84, 11)
    lv.walker("smallbug", 76, 83, 13)
    lv.put(80, 10, "K")
    lv.land(85, 96, 11)
    lv.put(90, 10, 153)
    spikes(lv, 99, 99, 12)                # the first spikes: one cell, coins over it
    lv.land(97, 98, 11)
    lv.row(98, 100, 8)
    lv.land(100, 110, 11)
    lv.put(103, 10, "K")
    lv.row(105, 107, 10)
    lv.land(111, 120, 11)
    lv.put(116, 10, "K")
    lv.deco(119, 10, 14)
    lv.land(121, 130, 11)
    lv.land(131, 131, 13)                 # the second bug sits in a ditch it cannot climb out of
    lv.walker("smallbug", 131, 131, 12)
    lv.row(130, 132, 8)
    lv.land(132, 146, 11)
    lv.put(136, 10, "K")
    lv.put(144, 10, 152)
    # over the top: ledges up above the meadow to a hidden hoard, leading back left
    lv.land(147, 150, 11)
    lv.put(149, 10, "K")
    lv.land(151, 168, 11)
    lv.plat(151, 152, 9)
    lv.plat(153, 155, 7)
    lv.plat(157, 159, 5)
    lv.plat(144, 154, 3)
    lv.row(145, 148, 2, "d")
    lv.put(150, 2, "h")
    lv.row(163, 166, 10)
    spikes(lv, 171, 171, 12)              # the last spikes, alone again
    lv.land(169, 170, 11)
    lv.land(172, 184, 11)
    lv.put(174, 10, "K")
    lv.put(178, 10, "K")
    lv.land(185, 197, 11)                 # the door in a hollow at the meadow's end: walk in
    lv.dig(192, 192, 11, 11)
    lv.put(188, 10, 152)
    lv.put(192, 11, "E")
    lv.put(195, 10, 153)
    for c, r in ((6, 2), (30, 1), (58, 3), (95, 1), (120, 2), (172, 1), (186, 3)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L02: the climb (floating platforms up into the sky, bats) -------------------------------
    lv = Level("L02", "Gummy Meadows", "meadow")
    frame(lv)
    lv.land(1, 9, 8)                      # start on a high bluff and step down
    lv.put(7, 7, "o")
    lv.land(10, 18, 10)
    lv.land(19, 34, 12)
    lv.put(26, 11, "K")
    lv.row(21, 24, 11)
    lv.plat(28, 31, 10)                   # the first climb
    lv.plat(33, 35, 8)
    lv.plat(37, 40, 6)
    lv.put(39, 5, "K")
    lv.row(37, 38, 5)
    lv.creature("bat", 20, 3, 27, 3)      # the first bat, high over the flat where it cannot reach
    lv.creature("bat", 42, 3, 47, 3)      # the next one over the gap between the tops
    lv.plat(43, 46, 6)
    lv.put(45, 5, "d")
    lv.land(35, 52, 13)
    lv.dig(36, 36, 13, 14)                # a bug standing in a ditch under the first climb
    lv.land(36, 36, 15)
    lv.walker("smallbug", 36, 36, 14)
    lv.plat(48, 51, 8)
    lv.land(53, 60, 11)
    lv.put(57, 10, "K")
    lv.land(61, 74, 13)
    lv.plat(63, 65, 11)                   # steps up to the long sky bridge
    lv.plat(67, 69, 9)
    lv.plat(71, 73, 7)
    lv.plat(75, 92, 5)
    lv.row(77, 82, 4)
    lv.creature("bat", 76, 1, 90, 1)      # a bat above the bridge: keep low, do not jump
    lv.put(84, 4, "K")
    lv.put(86, 4, "d")
    lv.land(75, 100, 12)
    lv.put(98, 11, "K")
    lv.plat(94, 97, 7)
    lv.put(96, 6, "K")
    lv.land(101, 112, 10)
    lv.deco(104, 9, 15)
    lv.land(113, 118, 12)
    lv.creature("bat", 113, 6, 118, 6)    # a bat over the pit, above the reach of a jump
    lv.put(116, 11, "K")
    lv.land(119, 130, 11)
    lv.row(120, 123, 10)
    lv.plat(124, 126, 8)                  # a tower of platforms to the heart
    lv.plat(128, 130, 6)
    lv.plat(132, 134, 4)
    lv.put(133, 3, "h")                   # ... and a hoard up there, off the way
    lv.put(132, 3, "d")
    lv.put(134, 3, "d")
    lv.put(133, 1, "d")
    lv.land(131, 144, 12)
    lv.creature("bat", 136, 7, 143, 7)
    lv.put(142, 11, "K")
    lv.plat(146, 148, 10)
    lv.plat(151, 153, 8)
    lv.plat(156, 158, 6)
    lv.put(157, 5, "o")
    lv.put(157, 11, "K")                  # the key on the floor under the steps
    lv.creature("bat", 148, 5, 155, 5)
    lv.land(145, 163, 12)
    lv.land(164, 176, 11)
    lv.row(165, 168, 10)
    lv.put(172, 10, "d")
    lv.land(177, 197, 9)                  # the last hill: its key at the far end ...
    lv.put(195, 8, "K")
    lv.deco(196, 8, 15)
    lv.plat(190, 192, 7)                  # ... then ledges back up to the left, to the door
    lv.plat(185, 187, 5)                  # high over the hill
    lv.plat(168, 182, 3)
    lv.row(173, 177, 2)
    lv.put(170, 2, "E")
    lv.creature("bat", 158, 5, 166, 5)
    for c, r in ((12, 2), (50, 1), (102, 2), (140, 1), (150, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L03: the fish pools -------------------------------------------------------------------

    # ---- L03: the fish pools -------------------------------------------------------------------
    lv = Level("L03", "Under the Waves", "water")
    frame(lv)
    lv.land(1, 12, 12)
    lv.deco(6, 11, 15)
    lv.row(8, 10, 11)
    lv.land(13, 197, 12)
    water_pit(lv, 13, 14, 12, 14, 13, leap=0)   # a first pool: the fish only shows itself
    lv.put(18, 11, "K")
    water_pit(lv, 22, 23, 12, 14, 22, leap=1)
    lv.put(22, 8, "o")
    lv.put(23, 8, "o")
    lv.land(26, 33, 11)                        # a breath of flat shore before the step up
    lv.put(30, 10, "K")
    water_pit(lv, 34, 36, 12, 14)              # a wide one, fish-free: hop in and out, or over
    lv.land(37, 47, 12)
    lv.walker("smallbug", 46, 46, 11)          # a bug standing at the pool's edge
    water_pit(lv, 48, 52, 12, 14)              # the key down in the pool
    lv.put(49, 13, "K")
    lv.put(51, 13, "d")
    lv.row(55, 58, 11)
    water_pit(lv, 63, 64, 12, 14)
    water_pit(lv, 66, 67, 12, 14, 67, leap=1)
    lv.land(68, 80, 12)
    lv.put(72, 11, "K")
    lv.plat(74, 77, 9)
    lv.put(76, 8, "d")
    water_pit(lv, 81, 85, 12, 14)              # a long pool with two stones
    lv.fill(83, 83, 11, 16)
    lv.front.pop((83, 12), None)
    lv.back.pop((83, 12), None)
    lv.creature("fish", 84, 10, 84, 13)
    lv.put(83, 10, "K")
    lv.land(87, 100, 12)
    lv.deco(90, 11, 15)
    lv.walker("smallbug", 92, 99, 11)
    water_pit(lv, 101, 102, 12, 14, 101)
    lv.land(103, 112, 10)
    lv.put(108, 9, "K")
    lv.row(104, 106, 9)
    water_pit(lv, 113, 115, 10, 12, 114, leap=3)
    lv.land(116, 124, 10)
    lv.plat(119, 122, 7)
    lv.put(121, 6, "h")
    water_pit(lv, 125, 127, 12, 14, 126)
    lv.land(128, 140, 12)
    lv.put(134, 11, "K")
    water_pit(lv, 141, 145, 12, 14, 142)       # stepping stones with fish either side
    lv.fill(143, 143, 11, 15)
    lv.front.pop((143, 12), None)
    lv.back.pop((143, 12), None)
    lv.creature("fish", 144, 10, 144, 13)
    lv.put(143, 10, "d")
    lv.land(147, 160, 12)
    lv.walker("smallbug", 149, 158, 11)
    lv.put(156, 8, "K")
    lv.plat(154, 157, 9)
    water_pit(lv, 161, 163, 12, 14, 162, leap=3)
    lv.land(164, 176, 11)
    lv.put(170, 10, "K")
    water_pit(lv, 177, 178, 11, 13, 177)
    lv.land(179, 197, 12)
    lv.row(183, 186, 11)
    lv.put(194, 11, "K")                       # the last key at the far shore ...
    lv.deco(196, 11, 15)
    lv.plat(189, 191, 10)                      # ... then steps up and a long ledge back left,
    lv.plat(184, 186, 8)                       # high over the pools, to the door
    lv.plat(130, 149, 6)
    lv.plat(152, 165, 6)
    lv.plat(168, 181, 6)
    lv.row(170, 173, 5)
    lv.put(159, 5, "d")
    lv.put(137, 5, "E")
    lv.plat(125, 127, 4)                       # past the door, a perch over the pool: a hoard
    lv.row(125, 127, 3, "d")
    for c, r in ((10, 2), (45, 1), (90, 3), (130, 1), (170, 2)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L04: keys behind you (the long road out on the ledge, back along the road below) -------

    # ---- L04: keys behind you (the long road out on the ledge, back along the road below) -------
    lv = Level("L04", "Long Road", "desert")
    frame(lv)
    lv.land(1, 20, 12)
    lv.land(10, 13, 11)
    lv.put(12, 10, "o")
    lv.put(17, 11, "E")                        # the exit is right there, locked until the way back
    lv.land(21, 197, 14)                       # the low road, under the ledge
    lv.plat(22, 23, 10)
    lv.fill(25, 165, 9, 10)                    # the ledge of the way out, two rows thick
    lv.row(30, 33, 8)
    lv.deco(36, 8, 15)
    lv.walker("bigbug", 40, 52, 8)             # big bugs patrol the ledge
    lv.put(47, 13, "K")                        # keys on the road below, seen from above
    lv.put(60, 13, "K")
    lv.dig(56, 57, 9, 10)                      # a gap in the ledge: look down, don't drop yet
    lv.put(56, 6, "o")
    lv.put(57, 6, "o")
    lv.plat(64, 67, 7)
    lv.put(62, 8, "K")
    lv.put(66, 6, "o")
    lv.walker("bigbug", 70, 84, 8)
    lv.put(78, 13, "K")
    lv.put(88, 13, "d")
    spikes(lv, 94, 94, 15, top=14)             # a spike cell in the road under a gap in the ledge
    lv.dig(93, 95, 9, 10)
    lv.row(93, 95, 6)
    lv.put(100, 13, "K")
    lv.walker("bigbug", 100, 114, 8)
    lv.deco(108, 8, 15)
    lv.put(121, 13, "K")
    lv.plat(123, 126, 6)
    lv.put(125, 5, "h")
    lv.walker("bigbug", 128, 133, 8)
    spikes(lv, 135, 135, 15, top=14)
    lv.dig(135, 136, 9, 10)
    lv.walker("bigbug", 139, 150, 8)
    lv.put(145, 13, "K")
    lv.put(152, 13, "d")
    lv.put(158, 8, "K")
    lv.deco(162, 8, 14)
    lv.land(166, 186, 12)                      # the ledge ends: down, and back along the road
    lv.land(175, 186, 11)
    lv.row(176, 179, 10)
    lv.put(181, 10, "K")
    lv.put(194, 13, "K")
    lv.plat(188, 191, 9)                       # over the road's end, two ledges up: a hoard
    lv.plat(193, 196, 7)
    lv.row(193, 196, 6, "d")
    lv.deco(196, 13, 15)
    for c, r in ((8, 2), (50, 1), (105, 2), (150, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L05: the tunnels (an upper and a lower tunnel through the rock, joined by shafts) ------
    lv = Level("L05", "Tangled Tunnels", "cave")
    frame(lv)
    lv.land(1, 197, 13)
    lv.deco(5, 12, 13)
    lv.deco(8, 12, 14)
    lv.deco(11, 12, 15)
    lv.put(12, 9, "o")
    # the cave mouth: the rock comes down over the way in, step by step
    for c, bottom in ((14, 0), (15, 1), (16, 2), (17, 3)):
        cave(lv, c, c, bottom, 13)
    lv.fill(18, 185, 0, 4)                       # the roof
    lv.fill(18, 185, 8, 9)                       # the floor between the two tunnels
    lv.wall(18, 185, 5, 7)
    lv.wall(18, 185, 10, 12)
    lv.dig(18, 21, 8, 9)                         # up into the upper tunnel at the mouth
    lv.wall(18, 21, 8, 9)
    lv.plat(19, 20, 11)
    lv.plat(21, 21, 9)
    lv.put(24, 12, "K")                          # the lower tunnel's first key
    lv.put(30, 7, "K")                           # the upper tunnel's first key
    lv.row(26, 29, 7)
    for c in (40, 75, 110, 145, 175):
        lv.put(c, 6, 173)
        lv.put(c + 12, 11, 173)
    # shafts: drop from the upper tunnel to the lower one, or climb back by the ledges
    for c in (44, 88, 132):
        lv.dig(c, c + 3, 8, 9)
        lv.wall(c, c + 3, 8, 9)
        lv.plat(c, c + 1, 11)
        lv.plat(c + 2, c + 3, 9)
    lv.creature("bat", 50, 6, 62, 6)             # bats fly the upper tunnel
    lv.put(58, 12, "K")
    lv.put(66, 7, "K")
    lv.row(60, 64, 12)
    lv.walker("smallbug", 80, 80, 12)
    spikes(lv, 69, 69, 14, top=13)                       # a spike in the lower tunnel floor
    lv.put(78, 7, "d")
    lv.creature("bat", 94, 6, 106, 6)
    lv.put(100, 12, "K")
    lv.dig(95, 96, 13, 15)                       # a deep crack in the lower tunnel: a hoard
    lv.wall(95, 96, 13, 15)
    lv.plat(95, 95, 14)
    lv.put(96, 15, "d")
    lv.put(95, 15, "h")
    lv.put(104, 7, "K")
    spikes(lv, 112, 112, 14, top=13)
    lv.walker("bigbug", 115, 128, 12)
    lv.put(120, 7, "o")
    lv.put(121, 7, "o")
    lv.put(124, 7, "h")
    lv.creature("bat", 136, 6, 150, 6)
    lv.put(142, 12, "K")
    lv.put(148, 7, "K")
    lv.walker("smallbug", 150, 165, 12)
    spikes(lv, 158, 159, 14, top=13)
    lv.row(160, 163, 7)
    lv.put(170, 7, "K")
    lv.put(168, 12, "d")
    lv.put(180, 12, "K")
    lv.dig(172, 175, 8, 9)                       # the last shaft down to the lower tunnel
    lv.wall(172, 175, 8, 9)
    lv.plat(172, 173, 11)
    lv.plat(174, 175, 9)
    # out of the rock: the roof rises again to the open air
    for c, bottom in ((186, 3), (187, 2), (188, 1), (189, 0)):
        cave(lv, c, c, bottom, 13)
    lv.put(193, 12, "E")
    lv.deco(195, 12, 13)
    # meadow outside, rock inside: the grounds meet under the cave mouth on a slant
    seam(lv, 0, 13, "meadow")
    seam(lv, 17, 13, "cave")
    seam(lv, 189, 13, "meadow")
    edge_walls(lv, "meadow", "meadow")
    out.append(lv)

    # ---- L06: the burrow (out along the snow field, back through the burrow under it) ------------
    # Right along the field over the burrow's openings, down at its far end and back left under the
    # field to the door in the middle of the burrow. The red bugs are met first down in the burrow,
    # seen from the field where they cannot reach; the burrow west of the door is a dead end that
    # holds a hoard for those who drop in.
    lv = Level("L06", "Snowy Burrow", "snow")
    frame(lv)
    lv.land(1, 197, 9)                           # the snow field, high up
    lv.deco(8, 8, 15)
    lv.row(10, 13, 8)
    lv.put(16, 8, "K")
    lv.dig(28, 172, 11, 14)                      # the burrow: one long hollow under the field
    lv.wall(28, 172, 11, 14, 182)

    def opening(c, w):
        """A hole `w` wide in the field over the burrow, with ledges down and up inside it."""
        lv.dig(c, c + w - 1, 9, 10)
        lv.wall(c, c + w - 1, 9, 10, 182)
        lv.plat(c, c + 1, 11)
        lv.plat(c + 2, c + 3, 13)
        if w >= 6:
            lv.plat(c + w - 2, c + w - 1, 11)

    for c, w in ((30, 6), (58, 4), (104, 8), (139, 4), (164, 6)):
        opening(c, w)
    lv.walker("redbug", 52, 52, 14)              # the first red bug, seen from above
    lv.row(40, 44, 8)
    lv.put(50, 8, "K")
    lv.put(48, 14, "d")                          # the dead end of the burrow: a hoard
    lv.put(36, 14, "h")
    lv.row(43, 46, 14, "d")
    lv.put(70, 8, "K")
    lv.walker("redbug", 84, 84, 8)               # then one on the field, standing
    lv.deco(80, 8, 14)
    lv.put(94, 8, "K")
    lv.row(98, 101, 8)
    lv.plat(116, 117, 7)                         # two steps up to a key above the field
    lv.plat(120, 123, 5)
    lv.put(122, 4, "K")
    lv.walker("redbug", 124, 136, 8)
    lv.put(150, 8, "K")
    lv.walker("smallbug", 146, 160, 8)
    spikes(lv, 176, 176, 10)                     # past the burrow: spikes in the snow
    lv.plat(179, 182, 6)
    lv.put(181, 5, "K")
    lv.walker("redbug", 184, 194, 8)
    lv.put(195, 8, "d")
    # back through the burrow, from its east end to the door
    lv.put(160, 14, "K")
    lv.walker("redbug", 146, 158, 14)
    lv.row(148, 151, 14)
    lv.put(136, 14, "K")
    lv.put(114, 14, "K")
    lv.put(98, 14, "E")
    lv.deco(96, 14, 13)
    for c, r in ((12, 2), (60, 1), (110, 1), (160, 2)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L07: the towers (climbing into the top rows, bats rising and sinking in the gaps) ------
    lv = Level("L07", "Inner Garden", "meadow")
    frame(lv)
    lv.land(1, 197, 13)
    lv.put(6, 12, 153)
    lv.put(8, 12, 154)
    lv.row(10, 13, 12)
    towers = ((18, 5, 10), (33, 6, 7), (50, 4, 5), (66, 7, 8), (84, 5, 4), (101, 6, 6), (118, 5, 3),
              (135, 6, 7), (152, 5, 4), (168, 8, 5))
    for i, (c, w, top) in enumerate(towers):
        lv.land(c, c + w - 1, top)
        # ledges up both sides, two rows apart, zigzagging out and in
        r, k = 11, 0
        while r - (top - 1) > 2:
            out_ = k % 2 == 1
            lv.plat(c - 3 if out_ else c - 2, c - 2 if out_ else c - 1, r)
            lv.plat(c + w + 1 if out_ else c + w, c + w + 2 if out_ else c + w + 1, r)
            r, k = r - 2, k + 1
        if i < len(towers) - 1:
            lv.put(c + w // 2, top - 1, "K")
            lv.put(c, top - 1, "o")
            lv.put(c + w - 1, top - 1, "o")
            nxt = towers[i + 1][0]
            lv.creature("bat", (c + w + nxt) // 2, 3, (c + w + nxt) // 2, 10)   # up and down the gap
        if i % 3 == 1:
            lv.walker("smallbug", c + w + 3, towers[i + 1][0] - 4, 12)
        lv.deco(c + w - 1, top - 1, 15) if i % 2 == 0 and w > 4 else None
    lv.put(58, 12, "d")
    lv.put(94, 12, 153)
    lv.put(96, 12, "d")
    lv.put(128, 12, "h")                         # a heart down in the garden
    lv.put(146, 12, 154)
    lv.put(169, 4, "K")                          # the last key on the last tower...
    lv.put(174, 4, "E")                          # ... and the exit at its far end
    lv.deco(175, 4, 13)
    lv.row(180, 190, 12)
    lv.put(187, 12, "d")
    for c, r in ((8, 2), (44, 1), (92, 1), (125, 0), (160, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L08: the bowls (down into each valley to its pools and fish, and out again) ----------
    lv = Level("L08", "Fruit Bowl", "meadow")
    frame(lv)
    lv.land(1, 197, 8)
    lv.put(6, 7, 153)
    lv.row(9, 12, 7)

    def bowl(c0, c1, steps):
        """A valley from c0 to c1, stepping down two rows a side per entry of `steps` (widths)."""
        top, a, b = 8, c0, c1
        for wdt in steps:
            top += 2
            lv.dig(a, b, 0, top - 1)
            lv.land(a, b, top)
            a, b = a + wdt, b - wdt
        return top

    # the first bowl: one pool, one fish, crates to climb out
    floor = bowl(20, 40, (3, 3))
    water_pit(lv, 28, 32, floor, floor + 2, 30)
    lv.put(29, floor + 1, "K")
    lv.put(31, floor + 1, "d")
    lv.crate(34, floor - 1)
    lv.row(24, 26, floor - 1)
    lv.walker("smallbug", 42, 49, 7)
    # the second: two pools either side of an island, a bridge across the top with a bug on it
    floor = bowl(52, 80, (2, 2))
    water_pit(lv, 57, 62, floor, floor + 2, 59)
    lv.fish(61, floor - 2, floor + 1)
    lv.land(63, 67, floor - 1)
    lv.put(65, floor - 2, "K")
    water_pit(lv, 68, 73, floor, floor + 2, 70)
    lv.fish(72, floor - 2, floor + 1)
    lv.plat(54, 76, 6)
    lv.walker("smallbug", 57, 73, 5)
    lv.put(66, 5, "K")
    lv.put(60, 5, "o")
    lv.put(71, 5, "o")
    lv.put(83, 7, "K")                           # a key on the rim between two bowls
    # the third: wide and shallow, a floating ledge over a pool with a key under its far end
    floor = bowl(86, 118, (4,))
    water_pit(lv, 96, 104, floor, floor + 2, 98)
    lv.fish(102, floor - 2, floor + 1)
    lv.plat(92, 95, 8)
    lv.plat(98, 101, 6)
    lv.put(100, 5, "K")
    lv.put(102, floor + 1, "K")
    lv.put(94, 7, "d")
    lv.walker("smallbug", 107, 113, floor - 1)
    lv.put(110, floor - 1, "o")
    # the fourth: narrow and steep, crates stacked to climb out of it
    floor = bowl(126, 138, (2, 2, 2))
    lv.put(132, floor - 1, "K")
    lv.crate(134, floor - 1)
    lv.crate(135, floor - 1)
    lv.crate(135, floor - 2)
    lv.row(130, 131, floor - 1)
    lv.plat(127, 129, 4)
    lv.put(128, 3, "h")
    lv.plat(141, 144, 6)
    lv.put(143, 5, "K")
    # the last: a long pool with stones and fish, the door on the terrace beyond
    floor = bowl(148, 178, (2,))
    water_pit(lv, 152, 174, floor, floor + 2, 154)
    for c in (158, 164, 170):
        lv.fill(c, c, floor - 1, floor + 2)
        lv.front.pop((c, floor), None)
        lv.back.pop((c, floor), None)
        lv.fish(c + 3, floor - 2, floor + 1)
    lv.put(164, floor - 2, "K")
    lv.put(161, floor + 1, "K")
    lv.put(167, floor + 1, "d")
    lv.land(184, 197, 6)
    lv.plat(180, 182, 7)
    lv.put(191, 5, "E")
    lv.put(194, 5, 154)
    lv.row(186, 188, 5)
    for c, r in ((10, 1), (44, 2), (84, 1), (124, 1), (185, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L09: the low halls (a factory under a low roof, bugs to time from the alcoves) --------
    lv = Level("L09", "Lost Machines", "factory")
    frame(lv)
    lv.land(1, 197, 13)
    lv.crate(6, 12)
    lv.crate(7, 12)
    lv.crate(7, 11)
    lv.put(7, 10, "d")
    lv.put(12, 12, 155)
    for c, bottom in ((14, 1), (15, 3), (16, 5), (17, 7)):   # the works' gable, stepping down
        cave(lv, c, c, bottom, 13)
    lv.fill(18, 184, 0, 8)                         # the roof: three rows to walk and hop in
    lv.wall(18, 184, 9, 12)
    halls = (30, 56, 82, 108, 134, 160)
    for i, c in enumerate(halls):
        lv.dig(c, c + 3, 5, 8)                     # an alcove up in the roof to wait in
        lv.wall(c, c + 3, 5, 8)
        lv.conveyor(c, c + 1, 10, 174 if i % 2 == 0 else 175)   # a ledge under it
        lv.put(c + 1, 7, "K")
        lv.put(c + 2, 7, "o")
        kind = "bigbug" if i % 2 == 0 else "redbug"
        lv.walker(kind, c - 8, c + 12, 12)         # the bug sweeps right under it
        if i < 4:
            lv.put(c + 16, 12, "K")
        lv.put(c + 10, 12, "o")
        lv.put(c + 20, 12, 173)
    lv.put(95, 12, "h")
    lv.put(153, 12, "d")
    lv.put(70, 12, "d")
    for c, bottom in ((185, 7), (186, 5), (187, 3), (188, 1)):
        cave(lv, c, c, bottom, 13)
    lv.put(194, 12, "E")
    lv.put(191, 12, 155)
    # sand outside, the works' floor inside
    seam(lv, 0, 13, "desert")
    seam(lv, 17, 13, "factory")
    seam(lv, 188, 13, "desert")
    edge_walls(lv, "desert", "desert")
    out.append(lv)

    # ---- L10: the spike fields (long floors of spikes under chains of platforms and bats) -------
    lv = Level("L10", "Robot Plains", "desert")
    frame(lv)
    lv.land(1, 197, 13)
    lv.land(1, 12, 11)
    lv.put(8, 10, "o")
    fields = ((16, 40), (50, 80), (92, 124), (136, 170))
    for i, (c0, c1) in enumerate(fields):
        spikes(lv, c0, c1, 14)
        width = 2 if i < 2 else 1                # the last two fields: single blocks
        stones = []
        c, r = c0 + 1, 11
        while c + width - 1 <= c1 - 1:
            lv.plat(c, c + width - 1, r)
            stones.append((c, r))
            c += 4
            if i % 2 == 0:
                r = 10 if r == 11 else 11
        for c, r in (stones[2], stones[-2]):
            lv.put(c, r - 1, "K")
        lv.put(stones[len(stones) // 2][0], 7, "d")
        lv.creature("bat", c0 + 2, 7, c1 - 2, 7)
        lv.walker("bigbug" if i % 2 else "smallbug", c1 + 2, c1 + 9, 12)
    lv.put(86, 12, "K")
    lv.put(130, 12, "K")
    lv.put(45, 12, "h")
    lv.land(175, 186, 10)
    lv.put(182, 9, "E")
    lv.row(188, 194, 12)
    for c, r in ((20, 2), (70, 1), (120, 2), (160, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L11: the stacked floors (right along the top, back along the middle, on below) --------
    lv = Level("L11", "Empty Works", "factory")
    frame(lv)
    lv.land(1, 197, 14)
    lv.wall(1, 197, 0, 13)
    lv.fill(1, 197, 0, 0)
    lv.fill(1, 9, 5, 5)                          # the start, a step below the top floor
    lv.fill(10, 180, 4, 4)                       # the top floor: go right along it
    lv.fill(20, 197, 9, 9)                       # the middle floor: come back along it
    lv.put(8, 3, 155)
    for c in (40, 80, 120, 160):
        lv.put(c, 3, "K")                        # keys on the top floor, going right
        lv.put(c + 8, 3, "^")                    # single spikes to hop in the low hall
        lv.put(c + 2, 3, "o")
        lv.put(c + 20, 8, "K")                   # keys on the middle floor, coming back
        lv.walker("redbug", c + 6, c + 16, 8)
        lv.put(c + 2, 13, "o")
        lv.put(c + 3, 13, "o")
    lv.dig(181, 186, 4, 4)                       # the top floor ends: down to the middle one
    lv.dig(14, 19, 9, 9)                         # the middle floor ends on the left: down below
    lv.put(100, 13, "K")
    lv.put(140, 13, "K")
    lv.put(110, 8, "d")
    lv.put(64, 8, "h")
    lv.walker("bigbug", 90, 120, 13)
    lv.walker("bigbug", 130, 160, 13)
    spikes(lv, 65, 66, 15, top=14)
    for c in (30, 70, 110, 150):
        lv.put(c, 2, 173)
        lv.put(c + 5, 7, 173)
        lv.put(c + 10, 12, 173)
    lv.put(60, 13, "E")                           # the door, passed on the way to the last keys
    out.append(lv)

    # ---- L12: the grand tour (meadow, cave, sea and works, each opening into the next) ---------
    lv = Level("L12", "Grand Tour", "meadow")
    frame(lv)
    lv.land(1, 46, 12)
    lv.put(5, 11, 151)
    lv.put(12, 11, "K")
    lv.row(36, 40, 11)                           # coins along the way through each part
    lv.row(80, 83, 11)
    lv.row(112, 114, 10)
    lv.row(164, 168, 11)
    spikes(lv, 16, 18, 14)
    lv.plat(16, 18, 10)
    lv.put(17, 9, "d")
    lv.walker("smallbug", 22, 30, 11)
    lv.plat(30, 33, 9)
    lv.put(32, 8, "K")
    lv.creature("bat", 34, 6, 42, 6)
    # the cave: its mouth steps down, a tunnel with a bat and spikes
    lv.land(44, 90, 12, "cave")
    for c, bottom in ((44, 0), (45, 1), (46, 2), (47, 3), (48, 4)):
        cave(lv, c, c, bottom, 12, theme="cave")
    lv.fill(49, 86, 0, 6, "cave")
    lv.wall(49, 86, 7, 11)
    lv.put(55, 11, "K")
    lv.creature("bat", 58, 8, 70, 8)
    spikes(lv, 62, 63, 14, top=12)
    lv.put(68, 11, "K")
    lv.walker("redbug", 72, 84, 11)
    lv.dig(76, 79, 4, 6)
    lv.wall(76, 79, 4, 6)
    lv.crate(75, 11)
    lv.plat(77, 78, 9)
    lv.put(78, 6, "K")
    for c, bottom in ((87, 4), (88, 3), (89, 2), (90, 1)):
        cave(lv, c, c, bottom, 12, theme="cave")
    # the sea: pools and fish on sand
    lv.land(91, 140, 12, "water")
    water_pit(lv, 95, 97, 12, 14, 96, leap=3)
    lv.put(101, 11, "K")
    water_pit(lv, 104, 108, 12, 14, 105)
    lv.fish(107, 10, 13)
    lv.put(106, 13, "h")
    lv.land(111, 120, 11, "water")
    lv.put(116, 10, "K")
    water_pit(lv, 121, 123, 12, 14, 122, leap=3)
    lv.plat(126, 129, 9, "water")
    lv.put(128, 8, "d")
    lv.walker("bigbug", 130, 138, 11)
    # the works: a fence, then the roof coming down over the floor
    lv.land(141, 197, 12, "factory")
    lv.put(141, 11, 152)
    lv.put(142, 11, 152)
    for c, bottom in ((146, 1), (147, 3), (148, 5)):
        cave(lv, c, c, bottom, 12, theme="factory")
    lv.fill(149, 190, 0, 7, "factory")
    lv.wall(149, 190, 8, 11)
    lv.put(152, 11, "K")
    for c in (158, 174):
        lv.dig(c, c + 3, 4, 7)
        lv.wall(c, c + 3, 4, 7)
        lv.conveyor(c, c + 1, 9, 175)
        lv.walker("redbug", c - 6, c + 10, 11)
    lv.put(159, 6, "K")
    lv.put(175, 6, "K")
    lv.put(186, 11, "d")
    for c, bottom in ((191, 5), (192, 3), (193, 1)):
        cave(lv, c, c, bottom, 12, theme="factory")
    lv.put(195, 11, "E")
    for c, r in ((8, 2), (24, 1), (100, 2), (125, 1)):
        lv.cloud(c, r)
    seam(lv, 0, 12, "meadow")                   # each ground runs in under the next on a slant
    seam(lv, 47, 12, "cave")
    seam(lv, 91, 12, "water")
    seam(lv, 144, 12, "factory")
    edge_walls(lv, "meadow", "factory")
    out.append(lv)

    return out
