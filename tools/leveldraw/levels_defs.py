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
    lv.put(22, 11, "K")                   # the key before the climb, not under its first jump
    lv.row(23, 25, 11)
    lv.land(28, 31, 10)                   # the first climb: two steps, then a platform
    lv.land(32, 35, 8)
    lv.plat(37, 41, 6)
    lv.put(39, 5, "K")
    lv.row(37, 38, 5)
    lv.creature("bat", 20, 3, 27, 3)      # the first bat, high over the flat where it cannot reach
    lv.creature("bat", 42, 1, 47, 1)      # the next one high over the gap between the tops
    lv.plat(44, 47, 4)                    # a higher top across the gap: a diamond for a bold jump
    lv.put(46, 3, "d")
    lv.land(35, 52, 13)
    lv.dig(36, 36, 13, 14)                # a bug standing in a ditch under the first climb
    lv.land(36, 36, 15)
    lv.walker("smallbug", 36, 36, 14)
    lv.plat(48, 51, 8)
    lv.land(53, 60, 11)
    lv.put(57, 10, "K")
    lv.land(61, 74, 13)
    lv.land(63, 66, 11)                   # steps up a hill to the long bridge
    lv.land(67, 74, 9)
    lv.plat(75, 92, 9)
    lv.row(77, 82, 8)
    lv.creature("bat", 76, 5, 90, 5)      # a bat above the bridge: keep low, do not jump
    lv.put(84, 8, "K")
    lv.put(86, 8, "d")
    lv.put(91, 8, "K")
    lv.land(75, 100, 12)                  # off the bridge's end, down to the meadow
    lv.put(101, 11, "K")
    lv.land(101, 112, 12)
    lv.deco(104, 11, 15)
    lv.land(113, 118, 12)
    lv.creature("bat", 113, 4, 118, 4)    # a bat over the pit, above the reach of a jump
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
    lv.put(172, 10, "K")
    lv.land(177, 197, 9)                  # the last hill: the door on its top ...
    lv.put(180, 8, "E")
    lv.deco(196, 8, 15)
    lv.plat(189, 192, 7)                  # ... and past it, ledges back up to the left, to a high
                                          # walk of coins over the hill
    lv.plat(184, 187, 5)                  # high over the hill, one short step apart
    lv.plat(168, 182, 3)
    lv.row(173, 177, 2)
    lv.put(180, 2, "d")
    lv.creature("bat", 158, 9, 166, 9)    # a low bat over the step up: time the jump past it
    for c, r in ((12, 2), (50, 1), (102, 2), (140, 1), (150, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L03: the fish pools (fish that only show themselves first, then ones that leap) --------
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
    water_pit(lv, 61, 62, 12, 13)
    water_pit(lv, 66, 67, 12, 13)
    lv.land(68, 80, 12)
    lv.put(72, 11, "K")
    lv.plat(74, 77, 9)
    lv.put(76, 8, "d")
    lv.land(81, 86, 12)                        # a deep pool to hop, the key on its far shore
    water_pit(lv, 82, 83, 12, 14)
    lv.put(85, 11, "K")
    lv.land(87, 100, 12)
    lv.deco(90, 11, 15)
    lv.land(103, 112, 10)                      # the shore climbs a step
    lv.put(108, 9, "K")
    lv.row(104, 106, 9)
    water_pit(lv, 113, 114, 11, 13)
    lv.plat(113, 114, 10)
    lv.land(115, 124, 10)
    lv.plat(119, 122, 7)
    lv.put(121, 6, "h")
    water_pit(lv, 125, 127, 13, 15)            # bridges over the pools from here
    lv.plat(125, 127, 12)
    lv.land(128, 140, 12)
    lv.put(134, 11, "K")
    lv.land(141, 146, 12)                      # dry shore, a diamond in the air
    lv.put(143, 10, "d")
    lv.land(147, 160, 12)
    lv.put(152, 11, "K")
    lv.plat(154, 157, 9)
    lv.put(156, 8, "o")
    water_pit(lv, 161, 163, 13, 15)
    lv.plat(161, 163, 12)
    lv.land(164, 176, 11)
    lv.put(170, 10, "K")
    water_pit(lv, 177, 178, 12, 14)
    lv.plat(177, 178, 11)
    lv.land(179, 197, 12)
    lv.row(183, 186, 11)
    lv.put(194, 11, "K")                       # the last key at the far shore ...
    lv.put(196, 11, "E")                       # the door at the far shore; the ledges over it are a bonus
    lv.plat(188, 191, 10)                      # ... then steps up and a long ledge back left,
    lv.plat(183, 186, 8)                       # high over the pools, to the door
    lv.plat(130, 181, 6)
    lv.row(170, 173, 5)
    lv.put(159, 5, "d")

    lv.plat(125, 127, 4)                       # past the door, a perch over the pool: a hoard
    lv.row(125, 127, 3, "d")
    for c, r in ((10, 2), (45, 1), (90, 3), (130, 1), (170, 2)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L04: keys behind you (the door passed at the start; out along the road under the ledge,
    # where big bugs pace overhead, past one standing on the road, to its end and back) -----------
    lv = Level("L04", "Long Road", "desert")
    frame(lv)
    lv.land(1, 20, 12)
    lv.land(10, 13, 11)
    lv.put(12, 10, "o")
    lv.put(17, 11, "E")                        # the exit is right there, locked until the way back
    lv.land(21, 197, 14)                       # the low road, under the ledge
    lv.plat(22, 23, 10)
    lv.fill(25, 163, 9, 10)                    # the ledge over the road, two rows thick: the big
                                               # bugs, the heart and the coins up there are a bonus
    lv.row(30, 33, 8)
    lv.deco(36, 8, 15)
    lv.walker("bigbug", 40, 52, 8)             # big bugs patrol the ledge
    lv.put(47, 13, "K")                        # keys on the road below, seen from above
    lv.put(60, 13, "K")
    lv.dig(56, 57, 9, 10)                      # a gap in the ledge: look down, don't drop yet
    lv.put(56, 6, "o")
    lv.put(57, 6, "o")
    lv.plat(64, 67, 7)
    lv.put(66, 6, "o")
    lv.put(33, 13, "K")
    lv.walker("bigbug", 70, 84, 8)
    lv.put(78, 13, "K")
    lv.put(88, 13, "d")
    spikes(lv, 94, 94, 15, top=14)             # a spike cell in the road under a gap in the ledge
    lv.dig(94, 95, 9, 10)
    lv.row(94, 95, 6)
    lv.put(100, 13, "K")
    lv.walker("bigbug", 100, 114, 8)
    lv.deco(108, 8, 15)
    lv.dig(118, 122, 9, 10)                    # a wide gap in the ledge, and under it on the road
    lv.dig(120, 120, 14, 15)                   # a big bug standing in a ditch in the road: step
    lv.land(120, 120, 16)                      # over its back
    lv.walker("bigbug", 120, 120, 15)
    lv.put(126, 13, "K")
    lv.plat(123, 126, 6)
    lv.put(125, 5, "h")
    lv.walker("bigbug", 127, 132, 8)
    lv.dig(133, 138, 9, 10)                    # a wide gap in the ledge
    lv.walker("bigbug", 139, 150, 8)
    lv.put(145, 13, "K")
    lv.put(152, 13, "d")
    lv.put(157, 13, "K")
    lv.put(158, 8, "o")
    lv.deco(162, 8, 14)
    lv.row(168, 171, 13)                       # past the ledge's end the road runs on in the open
    lv.put(176, 13, "K")
    lv.put(184, 13, "K")                       # the last key out: turn back here
    lv.land(187, 189, 12)                      # steps at the road's end up to a hoard
    lv.land(190, 191, 10)
    lv.land(192, 197, 12)
    lv.plat(193, 196, 8)
    lv.row(193, 196, 7, "d")
    for c, r in ((8, 2), (50, 1), (105, 2), (150, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L05: the tunnels (an upper and a lower tunnel through the rock, joined by shafts) ------
    lv = Level("L05", "Tangled Tunnels", "cave")
    frame(lv)
    lv.land(1, 197, 13)
    lv.deco(5, 7, 13)
    lv.deco(8, 7, 14)
    lv.deco(11, 7, 15)
    lv.put(12, 4, "o")
    # the cave mouth: the rock comes down over the way in, step by step
    for c, bottom in ((14, 0), (15, 1), (16, 2), (17, 3)):
        cave(lv, c, c, bottom, 13)
    lv.fill(18, 185, 0, 4)                       # the roof
    lv.fill(18, 185, 8, 9)                       # the floor between the two tunnels
    lv.wall(18, 185, 5, 7)
    lv.wall(18, 185, 10, 12)
    lv.land(1, 21, 8, "meadow")                  # a hillside: the way in is the upper tunnel
    lv.put(40, 12, "K")                          # the lower tunnel's first key, back from the first shaft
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
    lv.put(66, 12, "K")
    lv.row(60, 64, 12)
    spikes(lv, 70, 70, 14, top=13)               # a spike in the lower tunnel floor
    lv.dig(76, 84, 9, 9)                         # the lower tunnel stands a row taller: a bat under its roof
    lv.wall(76, 84, 9, 9)
    lv.creature("bat", 77, 9, 83, 9)
    lv.put(78, 7, "d")
    lv.creature("bat", 94, 6, 106, 6)
    lv.put(100, 12, "K")
    lv.dig(95, 96, 13, 15)                       # a deep crack in the lower tunnel: a hoard
    lv.wall(95, 96, 13, 15)
    lv.plat(95, 95, 14)
    lv.put(96, 15, "d")
    lv.put(95, 15, "h")
    lv.put(110, 12, "K")
    lv.dig(120, 121, 13, 13)                     # a big bug pacing a ditch in the floor
    lv.wall(120, 121, 13, 13)
    lv.land(120, 121, 14)
    lv.walker("bigbug", 120, 121, 13)
    lv.put(120, 7, "o")
    lv.put(121, 7, "o")
    lv.put(124, 7, "h")
    lv.creature("bat", 136, 6, 150, 6)
    lv.dig(139, 140, 13, 13)                     # and one more in a ditch short of a key
    lv.wall(139, 140, 13, 13)
    lv.land(139, 140, 14)
    lv.walker("bigbug", 139, 140, 13)
    lv.put(142, 12, "K")
    lv.put(150, 12, "K")
    lv.dig(155, 162, 9, 9)                       # room to jump the spikes
    lv.wall(155, 162, 9, 9)
    spikes(lv, 158, 159, 14, top=13)
    lv.row(160, 163, 7)
    lv.put(165, 12, "K")
    lv.put(168, 12, "d")
    lv.put(180, 12, "K")
    lv.dig(177, 178, 13, 13)                     # a second big bug in a ditch, short of the way out
    lv.wall(177, 178, 13, 13)
    lv.land(177, 178, 14)
    lv.walker("bigbug", 177, 178, 13)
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
    seam(lv, 17, 8, "cave")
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

    def opening(c, w, grate=False):
        """A hole `w` wide in the field over the burrow, with ledges down and up inside it, or a
        bridge of ice that the field's walk crosses."""
        lv.dig(c, c + w - 1, 9, 10)
        lv.wall(c, c + w - 1, 9, 10, 182)
        if grate:
            lv.plat(c, c + w - 1, 9)
            return
        lv.plat(c, c + 1, 11)
        lv.plat(c + 2, c + 3, 13)
        if w >= 6:
            lv.plat(c + w - 2, c + w - 1, 11)

    lv.dig(164, 165, 9, 10)                      # the way down: a drop to the burrow floor
    lv.wall(164, 165, 9, 10, 182)
    opening(30, 2, grate=True)                   # the west room, seen through the ice, out of reach
    for c in (58, 104, 139):
        opening(c, 3, grate=True)
    lv.fill(56, 57, 11, 14)                      # the burrow's west end is a room of its own
    lv.walker("redbug", 52, 52, 14)              # the first red bug, seen from above
    lv.row(40, 44, 8)
    lv.put(50, 8, "K")
    lv.put(48, 14, "d")                          # the dead end of the burrow: a hoard
    lv.put(36, 14, "h")
    lv.row(43, 46, 14, "d")
    lv.put(70, 8, "K")
    lv.walker("redbug", 86, 92, 8)               # then one on the field, pacing
    lv.plat(74, 76, 6)                           # a high ledge over the field: a hoard
    lv.row(74, 76, 5, "d")
    lv.deco(80, 8, 14)
    lv.put(94, 8, "K")
    lv.row(98, 101, 8)
    lv.plat(116, 123, 7)                         # a ledge over the field with a key on it
    lv.put(122, 6, "K")
    lv.put(150, 8, "K")
    spikes(lv, 176, 176, 10)                     # past the burrow: spikes in the snow
    lv.put(162, 8, "K")                          # the last key of the field, by the way down
    lv.plat(179, 182, 6)
    lv.put(181, 5, "o")
    lv.walker("redbug", 184, 194, 8)
    lv.put(195, 8, "d")
    # back through the burrow, from its east end to the door
    lv.put(160, 14, "K")
    lv.row(148, 151, 14)
    lv.put(136, 14, "K")
    lv.put(114, 14, "K")
    lv.put(98, 14, "E")
    lv.deco(96, 14, 13)
    for c, r in ((12, 2), (60, 1), (110, 1), (160, 2)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L07: the garden towers (climbing, bats in the gaps, the door under the tallest, reached last) --
    lv = Level("L07", "Inner Garden", "garden")
    frame(lv)
    lv.land(1, 197, 13)
    lv.land(1, 11, 11)                           # the start terrace
    lv.put(5, 10, 153)
    lv.put(8, 10, 154)
    lv.row(13, 15, 12)
    lv.plat(12, 15, 11)                          # a low tower first, one ledge up
    lv.land(16, 19, 9)
    lv.put(18, 8, "K")
    lv.land(20, 26, 9)                           # the low tower runs on to the foot of a taller one
    lv.land(27, 30, 7)
    lv.put(29, 6, "K")
    lv.put(27, 6, "o")
    lv.put(30, 6, "o")
    lv.plat(31, 37, 9)                           # down onto a long ledge
    lv.land(38, 45, 8)                           # a long low tower
    lv.put(42, 7, "K")
    spikes(lv, 48, 48, 14)
    lv.land(50, 52, 11)                          # two wide steps up to the tall narrow one
    lv.land(53, 55, 9)
    lv.land(56, 58, 7)
    lv.put(57, 6, "K")
    lv.deco(58, 6, 15)
    lv.plat(52, 54, 4)                           # off its top, back over the steps: a ledge of diamonds
    lv.row(52, 54, 3, "d")
    lv.creature("bat", 62, 6, 71, 6)             # a bat over the garden walk
    lv.put(67, 12, "K")
    lv.put(64, 12, 153)
    lv.land(76, 81, 11)                          # a stair of two wide steps to the next tower
    lv.land(82, 87, 9)
    lv.land(88, 91, 7)
    lv.put(90, 6, "K")
    lv.land(92, 105, 11)                         # down off it onto a long terrace
    lv.put(101, 10, 154)
    spikes(lv, 104, 104, 14)
    lv.land(105, 111, 11)
    lv.land(112, 119, 10)
    lv.put(117, 9, "K")
    lv.land(120, 128, 8)
    lv.creature("bat", 120, 2, 128, 2)
    lv.land(129, 132, 8)
    lv.put(131, 7, "K")
    # the tallest tower: an arch through it at the foot, its ledges on the far side
    lv.land(140, 145, 3)
    lv.dig(140, 145, 10, 12)
    lv.wall(140, 145, 10, 12, 182)
    lv.put(142, 12, "E")                         # the door in the arch at its foot
    lv.row(141, 144, 2, "d")                     # its top, climbed by the ledges: a hoard
    lv.deco(145, 2, 13)
    lv.plat(146, 147, 11)                        # ledges out and back up its far side
    lv.plat(149, 150, 9)
    lv.plat(152, 153, 7)
    lv.plat(149, 150, 5)
    lv.plat(146, 147, 4)
    lv.put(171, 12, "K")
    lv.creature("bat", 175, 3, 175, 11)
    lv.land(178, 186, 12)
    lv.put(184, 11, "K")
    lv.walker("smallbug", 187, 196, 12)
    lv.put(192, 12, "h")
    for c, r in ((8, 2), (44, 1), (92, 1), (125, 0), (160, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L08: the bowls (down into each valley and up its far side by wide steps) --------------
    # The first bowls show their fish and bugs under bridges, where they cannot reach; the third
    # asks for a jump over a big bug pacing its floor; the last bowl's bridge has a bug of its own
    # and a red bug paces the step before the door, which sits under heights holding a hoard.
    lv = Level("L08", "Fruit Bowl", "orchard")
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

    # the first bowl: a narrow pool under a bridge, its fish only showing itself
    floor = bowl(20, 40, (3, 3))
    water_pit(lv, 29, 30, floor + 1, floor + 4, 30, leap=-1)
    lv.plat(29, 30, floor)                       # the bridge at floor level, the pool one row under it
    lv.put(32, floor - 1, "K")
    lv.row(24, 26, floor - 1)
    lv.dig(36, 47, 0, floor - 2)                 # out of it by one-row steps, each four cells wide
    lv.land(36, 39, floor - 1)
    lv.land(40, 43, floor - 2)
    lv.land(44, 47, floor - 3)
    lv.dig(50, 50, 8, 10)                        # a bug in a hollow under a bridge on the rim: seen, not met
    lv.plat(50, 50, 8)
    lv.walker("smallbug", 50, 50, 10)
    # the second: a pool before an island, a bridge over it with a key on it
    floor = bowl(52, 80, (2, 2))
    water_pit(lv, 57, 58, floor, floor + 2)
    lv.land(59, 71, floor - 1)
    lv.put(69, floor - 2, "K")
    lv.plat(52, 64, 8)                           # the bridge runs on from the rim
    lv.put(62, 7, "K")
    lv.put(57, 7, "o")
    lv.put(60, 7, "o")
    # the third: wide and shallow, a ledge of coins over its floor
    floor = bowl(86, 118, (4,))
    lv.plat(93, 98, 8)
    lv.row(94, 97, 7)
    lv.put(96, floor - 1, "K")
    lv.put(106, floor - 1, "K")
    lv.put(111, floor - 1, "o")
    lv.walker("bigbug", 99, 103, floor - 1)      # the test: a big bug pacing the floor, jumped over
    # the fourth: narrow and deep, climbed out by wide steps; a heart up on the ledges above it
    lv.dig(126, 147, 0, 11)
    lv.land(126, 127, 10)
    lv.land(128, 133, 12)
    lv.put(131, 11, "K")
    lv.row(129, 130, 11)
    lv.land(134, 139, 11)                        # out of it by wide one-row steps to a low rim
    lv.land(140, 144, 10)
    lv.land(145, 147, 9)
    lv.plat(122, 123, 6)
    lv.plat(126, 128, 4)
    lv.put(127, 3, "h")
    lv.row(126, 128, 2, "d")
    lv.put(143, 9, "K")
    lv.dig(146, 146, 9, 11)                      # the big bug in a hollow under a bridge past the key
    lv.plat(146, 146, 9)
    lv.walker("bigbug", 146, 146, 11)
    # the last: a long pool under a bridge, its fish swimming below and a bug keeping it; then one
    # wide step up to the door at the foot of the heights
    floor = bowl(148, 170, (2,))
    water_pit(lv, 152, 165, floor + 1, floor + 3, 159, leap=-1)
    lv.plat(152, 165, floor)
    for c in (154, 159, 164):
        lv.put(c, floor - 1, "K")
    lv.walker("smallbug", 160, 162, floor - 1)   # the bridge's keeper, pacing between two keys
    lv.dig(168, 197, 0, 9)
    lv.land(168, 179, 8)
    lv.deco(170, 7, 13)
    lv.walker("redbug", 173, 174, 7)             # the last test: a red bug pacing before the door
    lv.put(177, 7, "E")
    lv.crate(179, 7)                             # past the door, a crate up to the heights and their hoard
    lv.land(180, 197, 5)
    lv.put(183, 4, 154)
    lv.row(186, 188, 4, "d")
    lv.put(193, 4, 153)
    for c, r in ((10, 1), (44, 2), (84, 1), (124, 1), (140, 0)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L09: the lost machines (halls of every height behind a face of plates, bugs to time) ----
    lv = Level("L09", "Lost Machines", "factory")
    frame(lv)
    lv.land(1, 197, 13)
    lv.crate(6, 12)
    lv.crate(7, 12)
    lv.crate(7, 11)
    lv.put(7, 10, "o")
    lv.put(12, 12, 155)

    def hall(c0, c1, roof):
        lv.fill(c0, c1, 0, roof)
        lv.wall(c0, c1, roof + 1, 12)

    def alcove(c0, c1, r0, r1):
        lv.dig(c0, c1, r0, r1)
        lv.wall(c0, c1, r0, r1)

    hall(16, 17, 8)                              # the front: plates down to a door four rows high
    hall(18, 50, 7)                              # the first hall: a big bug under a ledge
    alcove(26, 29, 4, 7)
    lv.conveyor(26, 27, 10, 174)
    lv.put(24, 12, "K")
    lv.dig(38, 38, 13, 14)                       # the big bug stands in a pit in the floor
    lv.walker("bigbug", 38, 38, 14)
    alcove(40, 42, 5, 7)                         # a step up under an alcove of diamonds
    lv.conveyor(40, 41, 11, 174)
    lv.row(40, 42, 7, "d")
    lv.put(46, 12, "K")
    hall(51, 90, 2)                              # the tall hall: ledges up, spikes below
    for a, b, top in ((54, 57, 11), (58, 62, 9), (63, 68, 8), (69, 71, 7)):   # a stair of machine blocks
        lv.fill(a, b, top, 12)
    lv.put(60, 8, "K")
    lv.put(70, 6, "K")
    # spikes in the floor past the stair
    spikes(lv, 80, 81, 14, top=13)
    lv.put(84, 12, "K")
    lv.dig(88, 88, 13, 14)
    lv.walker("bigbug", 88, 88, 14)
    lv.put(58, 12, 173)
    lv.put(86, 12, 173)
    hall(91, 130, 9)                             # the low hall: jumps cut short, keys in the roof
    alcove(98, 100, 7, 9)
    lv.put(99, 9, "K")
    alcove(110, 113, 6, 9)
    lv.put(111, 9, "o")
    lv.put(112, 9, "o")
    alcove(121, 122, 7, 9)
    lv.put(121, 9, "K")
    lv.dig(104, 104, 13, 14)                     # a red bug in a pit in the floor
    lv.walker("redbug", 104, 104, 14)
    lv.put(115, 12, "h")
    spikes(lv, 125, 125, 14, top=13)             # a spike cell under the low roof: a short jump does it
    hall(131, 184, 4)                            # the last hall: a gallery over a passage
    lv.fill(142, 162, 9, 9)
    lv.fill(131, 135, 12, 12)                    # two blocks up to the gallery, whose edge is a wall
    lv.fill(136, 141, 10, 12)
    lv.put(150, 8, "K")
    lv.walker("redbug", 156, 156, 8)
    lv.dig(158, 158, 13, 14)
    lv.walker("bigbug", 158, 158, 14)
    lv.put(134, 11, "K")
    lv.put(175, 12, "K")
    lv.creature("bat", 164, 5, 178, 5)
    spikes(lv, 165, 165, 14, top=13)             # a spike cell past the gallery, under the bat
    lv.put(128, 12, 173)
    lv.put(178, 12, 173)
    hall(185, 186, 8)                            # out through the far face
    lv.put(197, 12, "E")                         # the door against the far wall: walked into, never past
    lv.put(191, 12, 155)
    seam(lv, 0, 13, "desert")                    # sand outside, the works' floor inside
    seam(lv, 17, 13, "factory")
    seam(lv, 188, 13, "desert")
    edge_walls(lv, "desert", "desert")
    out.append(lv)

    # ---- L10: the spike fields (stones of every width over the spikes, bats across the jumps) ----
    lv = Level("L10", "Robot Plains", "desert")
    frame(lv)
    lv.land(1, 197, 13)
    lv.land(1, 15, 11)
    lv.put(8, 10, "o")
    lv.plat(8, 10, 8)                            # up off the start: a perch of diamonds
    lv.plat(12, 14, 5)
    lv.row(12, 14, 4, "d")

    def field(c0, c1, stones, pillars=True):
        """Spikes from c0 to c1; the stones stand on them as pillars of rock, or float over them."""
        spikes(lv, c0, c1, 14)
        for a, b, r in stones:
            if pillars:
                lv.fill(a, b, r, 13)
            else:
                lv.plat(a, b, r)

    # the first field: spikes at the stones' own height, so a slip only wedges a foot in a gap
    spikes(lv, 16, 37, 13)
    for a, b in ((17, 25), (27, 37)):
        lv.fill(a, b, 12, 12)
    lv.put(22, 11, "K")
    lv.put(33, 11, "K")
    lv.put(41, 12, "K")
    lv.put(44, 10, "h")
    field(50, 80, ((50, 55, 12), (57, 62, 12), (64, 69, 12), (71, 80, 12)))
    lv.put(60, 11, "K")
    lv.put(74, 11, "K")
    lv.creature("bat", 66, 1, 66, 4)
    lv.put(83, 12, "K")
    lv.dig(86, 86, 13, 14)
    lv.walker("bigbug", 86, 86, 14)
    # stones of every height, one apart
    field(92, 125, ((92, 97, 11), (99, 103, 11), (105, 109, 10), (111, 125, 11)))
    lv.put(101, 10, "K")
    lv.put(113, 10, "K")
    lv.creature("bat", 95, 4, 122, 4)
    lv.dig(130, 130, 13, 14)
    lv.walker("redbug", 130, 130, 14)
    lv.fill(134, 138, 12, 13)                    # two wide steps up to the walkway
    lv.fill(139, 143, 11, 13)
    field(144, 171, ((144, 146, 11),))
    for a, b in ((148, 153), (155, 160), (162, 167), (169, 171)):   # a walkway high over the last field
        lv.plat(a, b, 11)
    lv.creature("bat", 155, 5, 171, 5)
    lv.put(158, 10, "K")
    lv.put(165, 10, "K")
    lv.land(172, 197, 11)                        # off the walkway onto the far sand, and up the mesa
    lv.land(178, 197, 10)
    lv.land(184, 197, 9)
    lv.land(190, 197, 8)
    lv.plat(193, 195, 5)                         # a perch over the mesa, by the door: diamonds
    lv.row(193, 195, 4, "d")
    lv.put(197, 7, "E")                          # the door against the far wall: walked into, never past
    lv.put(191, 7, 31 + 15)
    for c, r in ((20, 2), (70, 1), (120, 2), (176, 1)):
        lv.cloud(c, r)
    out.append(lv)

    # ---- L11: the stacked floors (right along the top, back along the middle, on below to the door) --
    lv = Level("L11", "Empty Works", "factory")
    frame(lv)
    lv.land(1, 197, 14)
    lv.wall(1, 197, 0, 13)
    lv.fill(1, 197, 0, 0)
    lv.fill(1, 9, 5, 5)                          # the start, a step below the top floor
    lv.fill(10, 165, 4, 4)                       # the top floor: right along it, a low hall, quiet
    lv.fill(20, 197, 9, 9)                       # the middle floor: back along it
    lv.dig(166, 171, 4, 4)                       # the top floor ends: down to the middle one
    lv.dig(14, 19, 9, 9)                         # the middle floor ends on the left: down below
    lv.dig(45, 48, 9, 9)                         # ... or down a hole past its last key
    lv.put(8, 3, 155)
    for c in (33, 58, 97, 131, 162):             # keys along the top floor
        lv.put(c, 3, "K")
    lv.row(35, 37, 3)
    lv.row(100, 102, 3)
    for c in (152, 121, 86, 66):                 # keys along the middle floor, coming back
        lv.put(c, 8, "K")
    lv.put(40, 13, "K")                          # ... and the last below, left of the hole
    lv.walker("bigbug", 25, 40, 8)
    lv.put(130, 8, "^")
    lv.creature("bat", 184, 6, 192, 6)
    lv.row(177, 179, 8, "d")                     # right of where the top floor drops you: a dead end
    lv.put(179, 7, "h")
    spikes(lv, 35, 35, 15, top=14)               # the bottom floor: pits, bugs, a bat
    lv.row(21, 23, 13, "d")                      # left of where the hole drops you: a hoard
    lv.put(22, 12, "h")
    spikes(lv, 65, 65, 15, top=14)
    spikes(lv, 90, 90, 15, top=14)
    spikes(lv, 107, 107, 15, top=14)
    lv.creature("smallbug", 81, 13, 81, 13)      # a small bug standing between the pits
    lv.creature("smallbug", 53, 13, 53, 13)      # ... and one in the way back to the door
    lv.creature("bat", 95, 11, 118, 11)
    lv.row(70, 72, 13)
    for c in (30, 70, 110, 150):
        lv.put(c + 3, 2, 173)
        lv.put(c + 8, 7, 173)
        lv.put(c + 1, 12, 173)
    lv.put(60, 13, "E")                          # the door, right of the last key
    out.append(lv)

    # ---- L12: the grand tour (meadow, cave, sea and works; back over the roofs to the cave) -----
    # Out along the ground through every land, up a stair on the outside of the works, then all
    # the way back high up: the works' roof, the stones over the sea and the cave's back, to the
    # door on top of the cave's face. Every creature and the spikes come back here in the company
    # they kept in the levels before; the way home holds the tests: a spike on the roof, a big bug
    # pacing a ditch in it, another spike, the stones' gaps and a spike cell on the cave's back.
    lv = Level("L12", "Grand Tour", "meadow")
    frame(lv)
    lv.land(1, 46, 12)
    lv.put(5, 11, 151)
    lv.put(12, 11, "K")
    spikes(lv, 17, 17, 13)                       # one-cell pits, one deep
    lv.creature("bat", 22, 4, 22, 9)             # walk under it; a jump meets it
    # The bugs of the way out walk hollows under bridges of the road: seen, met, never reached.
    def hollow(c, kind, theme=None):
        lv.dig(c - 2, c + 2, 12, 14)
        lv.land(c - 2, c + 2, 15, theme)
        lv.plat(c - 2, c + 2, 12, theme)
        lv.walker(kind, c - 2, c + 2, 14)

    hollow(27, "smallbug")
    lv.plat(30, 33, 9)
    lv.put(34, 11, "K")
    lv.row(41, 43, 11)
    lv.plat(37, 42, 5)                           # a ledge of coins off the end of the way home
    lv.row(39, 41, 4)
    # the cave: a face of rock with a door, a tunnel with a bat and a red bug, a key up in a bay
    lv.land(46, 88, 12, "cave")
    lv.fill(44, 47, 3, 7, "cave")
    lv.wall(44, 47, 8, 11)
    # The door sits in a dip on top of the cave's face, at the end of the way home over the roofs;
    # nothing on the ground climbs that high, so the way back cannot come along the floor.
    lv.dig(44, 44, 3, 3)
    lv.put(44, 3, "E")
    lv.fill(48, 86, 3, 6, "cave")
    lv.wall(48, 86, 7, 11)
    lv.fill(87, 88, 3, 7, "cave")
    lv.wall(87, 88, 8, 11)
    lv.put(55, 11, "K")
    lv.creature("bat", 57, 7, 70, 7)             # a bat under the cave roof, over the jumps
    lv.row(65, 67, 11)
    lv.put(69, 11, "K")
    lv.dig(76, 79, 4, 6)
    lv.wall(76, 79, 4, 6)
    hollow(71, "redbug", "cave")
    lv.plat(77, 78, 9)
    lv.put(81, 11, "K")                          # the key past the crate, under the bay
    # the sea: sand, and a fish's pool under a bridge
    lv.land(89, 144, 12, "water")
    lv.row(93, 95, 11)
    lv.put(100, 11, "K")
    lv.put(114, 11, "K")
    water_pit(lv, 121, 123, 13, 15, fish_col=122, leap=0)  # a fish under a bridge: seen, not met
    lv.plat(121, 123, 12, "water")
    hollow(136, "bigbug", "water")
    # the works: the hall through it, up the outside, its roof the road back
    lv.put(142, 11, 152)
    lv.put(143, 11, 152)
    lv.land(145, 197, 12, "factory")
    lv.fill(145, 190, 3, 7, "factory")
    lv.wall(145, 146, 8, 11)
    lv.wall(147, 188, 8, 11)
    lv.wall(189, 190, 8, 11)
    lv.dig(158, 161, 4, 7)
    lv.wall(158, 161, 4, 7)
    lv.conveyor(158, 159, 9, 175)
    lv.put(163, 11, "K")
    hollow(152, "redbug", "factory")
    lv.dig(174, 177, 4, 7)
    lv.wall(174, 177, 4, 7)
    lv.conveyor(174, 175, 9, 174)
    lv.row(175, 177, 5, "d")                     # a shelf of diamonds up in the second bay
    hollow(185, "bigbug", "factory")
    lv.put(183, 11, "K")
    lv.put(186, 11, 173)
    for k in range(7):                           # up the outside to the roof: a stair of blocks,
        lv.fill(191 + k, 191 + k, 11 - k, 11, "factory")  # then a ledge back over it
    lv.put(197, 4, "o")
    lv.plat(191, 195, 3, "factory")
    lv.fill(188, 189, 1, 2, "factory")           # the roof, back to the left: a vent to climb over
    lv.put(184, 2, "^")
    lv.put(176, 2, "K")                          # the last key, on the roof on the way home
    lv.dig(166, 168, 3, 4)                       # a ditch in the roof, a big bug pacing it
    lv.walker("bigbug", 166, 168, 4)
    lv.put(155, 2, "^")
    for a, b in ((137, 142), (131, 135), (125, 129), (120, 123), (113, 118), (107, 111), (101, 105),
                 (95, 99), (91, 93)):
        lv.plat(a, b, 3, "water")                # stones high over the sea, a one-cell gap between each
    lv.put(128, 2, "h")
    lv.put(110, 2, "o")
    lv.put(89, 2, "o")                           # on over the cave's back
    lv.dig(83, 83, 3, 3)                         # a spike cell a few steps past the landing
    lv.put(83, 3, "^")
    lv.row(56, 58, 2, "d")
    lv.dig(63, 64, 3, 5)                         # a pocket in the cave's back, diamonds at its bottom
    lv.row(63, 64, 5, "d")
    lv.deco(53, 2, 13)
    for c, r in ((8, 2), (24, 1)):
        lv.cloud(c, r)
    seam(lv, 0, 12, "meadow")                   # each ground runs in under the next on a slant
    seam(lv, 47, 12, "cave")
    seam(lv, 91, 12, "water")
    seam(lv, 147, 12, "factory")
    edge_walls(lv, "meadow", "factory")
    out.append(lv)

    return out
