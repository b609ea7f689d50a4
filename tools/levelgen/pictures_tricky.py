"""Harder strokes: loops that cross themselves (scissors' rings, a loop-the-loop, smoke curls, a pretzel),
a spiral across a web, a narrow way through a needle's eye, small targets close together."""

import math

from figures import grass_tufts, ground, leaf, spots
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PAPER, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, at, bob, box, circle, circle_points, cloud_shapes,
                      corridor, edged, ellipse, fade_in, level, line, moved, poly, pulse, rect, smooth, spin,
                      star_points, still, wave)


def polar(c, r, degrees):
    a = math.radians(degrees)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def tube(points, width, colour):
    return [line(points, width + 2 * OUTLINE, INK), line(points, width, colour)]


@level
def scissors():
    lv = Level("scissors", "Scissors", "the finger rings")
    pivot = (0.0, 0.4)
    lc, rc, r = (-0.85, -1.45), (0.85, -1.45), 0.62
    # From the pivot round the left ring and back, then round the right one and back: it crosses at the pivot.
    left = smooth([pivot, (-0.35, -0.45), polar(lc, r, 30)]) + [polar(lc, r, a) for a in range(34, 34 + 352, 4)][1:] + \
        smooth([polar(lc, r, 386), (-0.45, -0.55), pivot])[1:]
    right = smooth([pivot, (0.45, -0.55), polar(rc, r, 154)])[1:] + [polar(rc, r, a) for a in range(150, 150 - 352, -4)][1:] + \
        smooth([polar(rc, r, -206), (0.35, -0.45), pivot])[1:]
    rings = left + right
    # The blades stand open; the win snips them shut and open again.
    snip_l = lv.clip("SnipLeft", [("", "RotationZ", [(0, 14), (0.2, 2), (0.4, 14)])], wrap="Loop")
    snip_r = lv.clip("SnipRight", [("", "RotationZ", [(0, -14), (0.2, -2), (0.4, -14)])], wrap="Loop")
    lv.add(lv.obj("Paper", poly([(-3.6, 2.2), (-1.0, 2.6), (-0.8, 4.6), (-3.8, 4.4)], WHITE), line([(-3.3, 3.5), (-1.4, 3.7)], 0.06, STONE,)),
           lv.obj("Strip", poly([(0.6, 3.6), (2.9, 3.2), (3.1, 4.2), (0.8, 4.5)], WHITE), pos=(0, 0), active=False,
                  anim=(bob(lv, "StripFall", "RotationZ", 0, -12, 0.5, "ClampForever"),)))
    lv.draw_shapes("Rings", rings, *tube(left, 0.28, BERRY), *tube(right, 0.28, BERRY))
    blade = lambda side: [poly([(0.0, 0.0), (side * 0.32, 0.25), (side * 0.12, 3.2), (0.0, 3.3)], STONE)]
    lv.add(lv.obj("BladeLeft", *blade(-1), pos=pivot, rot=14, anim=(still(lv, "LeftStill", "RotationZ", 14), snip_l)),
           lv.obj("BladeRight", *blade(1), pos=pivot, rot=-14, anim=(still(lv, "RightStill", "RotationZ", -14), snip_r)),
           lv.obj("Screw", circle(0.16, STONE), line([(-0.1, 0), (0.1, 0)], 0.04), pos=pivot))
    # Round both rings and up to the pivot, notched between the rings: one loop round both leaves it.
    lv.true_space(smooth([(0.0, 0.9), (0.6, 0.35), (0.8, -0.4), (1.5, -0.6), (1.75, -1.45), (1.5, -2.35), (0.85, -2.55),
                          (0.3, -2.25), (0.0, -1.85), (-0.3, -2.25), (-0.85, -2.55), (-1.5, -2.35), (-1.75, -1.45), (-1.5, -0.6),
                          (-0.8, -0.4), (-0.6, 0.35)], closed=True, step=0.08))
    lv.target(polar(lc, r, 180), 0.3)
    lv.target(polar(lc, r, 270), 0.3)
    lv.target(polar(rc, r, 0), 0.3)
    lv.target(polar(rc, r, 270), 0.3)
    lv.target(pivot, 0.3, "yellow")
    lv.block("HoleLeft", lc, ("circle", 0.3))
    lv.block("HoleRight", rc, ("circle", 0.3))
    lv.enable_win.append("Art/Strip")
    lv.win_clip("Art/BladeLeft", "SnipLeft")
    lv.win_clip("Art/BladeRight", "SnipRight")
    lv.checkmark = (2.8, 1.8)
    lv.hint_spacing = 0.9
    lv.shortcut("one loop round both rings", smooth([pivot, (-1.6, -0.8), (-1.2, -2.2), (1.2, -2.2), (1.6, -0.8), pivot]))
    return lv, False


@level
def paperclip():
    lv = Level("paperclip", "Paper clip", "the paper clip")
    x0, y0 = 0.6, 1.6  # where the clip grips the top of the sheet
    clip = ([(x0 + 0.35, y0 - 0.2), (x0 + 0.35, y0 + 1.2)] + arc(x0, y0 + 1.2, 0.35, 0, 180)[1:] +
            [(x0 - 0.35, y0 - 2.0)] + arc(x0 + 0.1, y0 - 2.0, 0.45, 180, 360)[1:] + [(x0 + 0.55, y0 + 1.5)] +
            arc(x0, y0 + 1.5, 0.55, 0, 180)[1:] + [(x0 - 0.55, y0 - 0.6)])
    lv.add(lv.obj("Sheets", poly([(-2.9, -3.9), (2.5, -4.1), (2.7, 1.8), (-2.7, 2.0)], CREAM),
                  rect((5.4, 6.0), WHITE, (0, -1.1)), *[line([(-2.2, 0.9 - 0.55 * i), (2.0 - 0.6 * (i % 3), 0.9 - 0.55 * i)], 0.06, STONE)
                                                      for i in range(8)],
                  line([(-2.7, 1.9), (2.7, 1.9)], OUTLINE)))
    lv.draw("Clip", clip, width=0.13, color=STONE)
    lv.true_space(box(x0 - 1.1, y0 - 2.8, x0 + 1.1, y0 + 2.4))
    lv.target((x0, y0 + 1.55), 0.25)
    lv.target((x0 + 0.1, y0 - 2.45), 0.25)
    lv.target((x0, y0 + 2.05), 0.25, "yellow")
    lv.target((x0 - 0.55, y0 - 0.6), 0.25)
    lv.target((x0 - 0.35, y0 - 1.3), 0.22)
    lv.checkmark = (-2.6, 4.0)
    lv.enable_win.append("Art/Shine")
    lv.add(lv.obj("Shine", poly(star_points(0.3, 0.08, 4), WHITE, outline=SUN, width=0.03), pos=(x0 + 0.9, y0 + 2.2), active=False,
                  anim=(spin(lv, "ShineTurn", 90, 0.5),)))
    lv.hint_spacing = 0.8
    lv.shortcut("one long loop", [(x0 + 0.35, y0 - 0.2), (x0 + 0.35, y0 + 2.05), (x0 - 0.35, y0 + 2.05), (x0 - 0.35, y0 - 2.45),
                                  (x0 + 0.55, y0 - 2.45)])
    return lv, False


@level
def spiderweb():
    lv = Level("spiderweb", "Spider's web", "the spiral")
    c = (-0.2, 1.0)
    spokes = 10
    rmax = 2.6
    angles = [90 + 360 * i / spokes for i in range(spokes)]
    turns = 3.2
    steps = int(spokes * turns)
    corners_ = [c] + [polar(c, 0.35 + (rmax - 0.45) * k / steps, 90 + 360 * k / spokes) for k in range(1, steps + 1)]
    # From thread to thread the spiral sags a little towards the middle, as silk does.
    web = [c]
    for p, q in zip(corners_, corners_[1:]):
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        k = 0.12 * math.dist(p, q)
        sagged = (mid[0] + (c[0] - mid[0]) * k / max(math.dist(mid, c), 0.01), mid[1] + (c[1] - mid[1]) * k / max(math.dist(mid, c), 0.01))
        web += [((1 - t) ** 2 * p[0] + 2 * (1 - t) * t * sagged[0] + t * t * q[0],
                 (1 - t) ** 2 * p[1] + 2 * (1 - t) * t * sagged[1] + t * t * q[1]) for t in (i / 6 for i in range(1, 7))]
    lv.add(lv.obj("Branches", line([(-4.38, 3.9), (-2.0, 4.4), (1.5, 4.3), (4.38, 4.6)], 0.22, BARK),
                  line([(4.38, -2.6), (3.2, -1.2), (2.7, 1.5), (3.0, 4.5)], 0.2, BARK)),
           lv.obj("Threads", *[line([c, polar(c, rmax + 0.45, a)], 0.05) for a in angles],
                  line([c, (-4.3, 3.9)], 0.05), line([polar(c, rmax + 0.45, angles[2]), (-3.4, 4.1)], 0.05)),
           lv.obj("Spider", line([(0, 0.4), (0, 1.9)], 0.04), circle(0.3, NIGHT), circle(0.2, NIGHT, (0, 0.3)),
                  *[line([(0, 0), (s * 0.45, 0.2 - 0.12 * k), (s * 0.55, -0.1 - 0.12 * k)], 0.05) for s in (-1, 1) for k in range(3)],
                  circle(0.05, WHITE, (-0.07, 0.35), None), circle(0.05, WHITE, (0.07, 0.35), None), pos=(2.6, -3.2)),
           lv.obj("Dew", *[circle(0.09, SKY, polar(c, r_, a), width=0.03) for r_, a in ((1.2, 126), (2.0, 198), (1.6, 342), (2.4, 54))],
                  active=False))
    lv.draw("Spiral", web, width=0.08)
    lv.add(lv.obj("Fly", poly(ellipse(0, 0, 0.18, 0.12), INK), poly(ellipse(-0.08, 0.17, 0.1, 0.13), WHITE, width=0.03),
                  poly(ellipse(0.08, 0.17, 0.1, 0.13), WHITE, width=0.03), pos=polar(c, 1.5, 234), active=False))
    lv.true_space(circle_points(c[0], c[1], rmax + 0.5))
    for k in (5, 12, 18, 24, 30):
        lv.target(corners_[k], 0.24)
    lv.target(web[-1], 0.26)
    lv.enable_win += ["Art/Dew", "Art/Fly"]
    lv.checkmark = (2.6, 4.0)
    lv.hint_spacing = 1.0
    lv.shortcut("one ring round the web", [polar(c, 1.6, a) for a in range(90, 455, 6)])
    return lv, False


@level
def plane():
    lv = Level("plane", "Loop the loop", "the plane's trail")
    c, r = (-0.3, 0.4), 1.25
    bottom = (c[0], c[1] - r)
    trail = ([(-3.9, bottom[1]), (c[0] - 0.6, bottom[1])] + [polar(c, r, a) for a in range(-70, 270 + 1, 4)] +
             [(c[0] + 0.6, bottom[1]), (2.3, bottom[1])])
    lv.add(lv.obj("Sky", rect((9, 9.9), SKY, (0, 0.05), outline=None)),
           lv.obj("Sun", circle(0.65, SUN, outline=ORANGE), pos=(-3.2, 4.0)),
           lv.obj("CloudA", *cloud_shapes(0.8), pos=(-2.6, 0.4)),
           lv.obj("CloudB", *cloud_shapes(0.6), pos=(2.9, 2.9)),
           lv.obj("Hills", *edged(arc(-1.5, -5.0, 3.4, 0, 180, ry=1.2), LEAF), *edged(arc(2.8, -5.0, 2.4, 0, 180, ry=0.9), MOSS)))
    lv.draw("Trail", trail, width=0.16, color=WHITE)
    lv.add(lv.obj("Plane", poly(smooth([(-0.9, 0.0), (-0.7, 0.25), (0.6, 0.2), (0.95, 0.0), (0.6, -0.2), (-0.7, -0.2)], closed=True,
                                       step=0.06), BERRY),
                  poly([(-0.1, 0.1), (0.3, 0.1), (-0.3, 0.75)], BERRY), poly([(-0.1, -0.1), (0.3, -0.1), (-0.3, -0.7)], BERRY),
                  poly([(-0.75, 0.05), (-0.55, 0.05), (-0.9, 0.5)], BERRY), circle(0.1, SKY, (0.45, 0.05), width=0.04),
                  pos=(3.3, bottom[1]), anim=(still(lv, "PlaneStill", "PositionY", bottom[1]),
                                              bob(lv, "PlaneBob", "PositionY", bottom[1], bottom[1] + 0.3, 0.5))))
    lv.true_space(box(-4.1, bottom[1] - 0.55, 2.9, c[1] + r + 0.6))
    lv.target(polar(c, r, -45), 0.3)
    lv.target(polar(c, r, 90), 0.32, "yellow")
    lv.target(polar(c, r, 180), 0.32)
    lv.target((2.3, bottom[1]), 0.32)
    lv.block("Cloud", (-2.55, 0.55), ("circle", 0.72))
    lv.win_clip("Art/Plane", "PlaneBob")
    lv.checkmark = (2.8, 4.2)
    lv.hint_spacing = 1.1
    lv.shortcut("over the top without a loop", [(-3.9, bottom[1]), (c[0] - r, bottom[1]), polar(c, r, 180), polar(c, r, 90),
                                                 polar(c, r, 0), (2.3, bottom[1])])
    return lv, False


@level
def wires():
    lv = Level("wires", "Birds on a wire", "the wire")
    poles = [(-3.6, 1.6), (0.0, 1.9), (3.6, 1.6)]
    sag = 0.9
    wire = []
    for a, b in zip(poles, poles[1:]):
        seg = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t - 4 * sag * t * (1 - t)) for t in (i / 40 for i in range(41))]
        wire += seg if not wire else seg[1:]
    at_t = lambda i, t: (poles[i][0] + (poles[i + 1][0] - poles[i][0]) * t,
                         poles[i][1] + (poles[i + 1][1] - poles[i][1]) * t - 4 * sag * t * (1 - t))

    def bird(colour):
        return [poly(ellipse(0, 0.25, 0.32, 0.25), colour), circle(0.17, colour, (0.22, 0.5)), circle(0.04, INK, (0.27, 0.53), None),
                poly([(0.37, 0.5), (0.52, 0.47), (0.37, 0.43)], ORANGE, width=0.03), poly([(-0.28, 0.25), (-0.55, 0.35), (-0.5, 0.12)], colour)]
    birds = [(0, 0.3, SEA), (0, 0.62, BERRY), (1, 0.45, SUN), (1, 0.75, LEAF)]
    lv.add(lv.obj("Ground", ground(-4.4), *grass_tufts(-4.4, (-2.0, 1.8, 3.0))),
           lv.obj("Poles", *[s for x, top in poles for s in (rect((0.28, top + 4.4), WOOD, (x, (top - 4.4) / 2)),
                                                              rect((1.0, 0.18), WOOD, (x, top - 0.1)))]))
    lv.draw("Wire", wire, width=0.1)
    # The birds are made after the wire, so they perch on it.
    lv.add(*[lv.obj(f"Bird{i}", *bird(col), pos=at_t(s_, t), rot=0,
                    anim=(still(lv, f"Bird{i}Still", "PositionY", at_t(s_, t)[1]),
                          bob(lv, f"Bird{i}Hop", "PositionY", at_t(s_, t)[1], at_t(s_, t)[1] + 0.3, 0.3 + 0.05 * i)))
             for i, (s_, t, col) in enumerate(birds)])
    lv.true_space(box(-4.2, 0.3, 4.2, 2.6))
    for i, t in ((0, 0.5), (1, 0.5)):
        lv.target(at_t(i, t), 0.35)
    for p in poles:
        lv.target(p, 0.35)
    for i in range(len(birds)):
        lv.win_clip(f"Art/Bird{i}", f"Bird{i}Hop")
    lv.checkmark = (2.8, 4.0)
    lv.hint_spacing = 1.0
    lv.shortcut("straight across the poles' tops", [poles[0], poles[1], poles[2]])
    return lv, False


@level
def train():
    lv = Level("train", "Steam train", "the curly smoke")
    chimney = (1.9, 0.5)
    smoke = []
    for i in range(121):
        t = 3 * 2 * math.pi * i / 120
        smoke.append((chimney[0] - 0.38 * t / (2 * math.pi) * 1.3 + 0.45 * math.sin(t),
                      chimney[1] + 0.1 + 0.55 * t / (2 * math.pi) * 1.6 + 0.45 * (1 - math.cos(t))))
    wheels = [lv.obj(f"Wheel{i}", circle(0.45, NIGHT), circle(0.15, STONE), line([(-0.4, 0), (0.4, 0)], 0.06, STONE), pos=(x, -2.3),
                     anim=(still(lv, f"Wheel{i}Still", "RotationZ", 0), spin(lv, f"Wheel{i}Spin", -360, 0.8)))
              for i, x in enumerate((-1.6, -0.4, 0.8, 2.0))]
    lv.add(lv.obj("Rails", line([(-4.4, -2.8), (4.4, -2.8)], 0.14, BARK), *[rect((0.2, 0.3), WOOD, (x, -2.9), outline=None)
                                                                            for x in (-3.8, -2.6, -1.4, -0.2, 1.0, 2.2, 3.4)]),
           lv.obj("Engine", rect((3.2, 1.5), BERRY, (0.7, -1.35), corner=0.2), rect((1.6, 2.2), BERRY, (-0.6, -0.5), corner=0.15),
                  rect((1.0, 0.8), SKY, (-0.6, 0.0), corner=0.1), rect((2.0, 0.25), NIGHT, (-0.6, 0.7), corner=0.1),
                  poly([(2.3, -2.1), (2.9, -2.1), (2.9, -1.4)], STONE), circle(0.22, SUN, (2.3, -0.85))),
           lv.obj("Chimney", poly([(1.6, -0.6), (2.2, -0.6), (2.35, chimney[1]), (1.45, chimney[1])], NIGHT)),
           *wheels)
    lv.draw("Smoke", smoke, width=0.16, color=STONE)
    lv.true_space(box(-1.1, chimney[1] - 0.2, 3.2, smoke[-1][1] + 0.9))
    for k in (1, 2, 3):
        lv.target(smoke[40 * k - 20], 0.3)
    for k in (1, 2):
        lv.target(smoke[40 * k - 10], 0.26)
    lv.target(smoke[-1], 0.3)
    for i in range(4):
        lv.win_clip(f"Art/Wheel{i}", f"Wheel{i}Spin")
    lv.checkmark = (-2.8, 4.2)
    lv.hint_spacing = 0.9
    lv.shortcut("a wave without the curls", [smoke[0], smoke[20], smoke[60], smoke[100], smoke[-1]])
    return lv, False


@level
def pretzel():
    lv = Level("pretzel", "Pretzel", "the pretzel")
    knot = smooth([(0.95, -1.75), (0.35, -0.65), (-0.6, 0.25), (-1.65, 0.75), (-1.55, 1.75), (-0.55, 1.85), (0.0, 1.2),
                   (0.55, 1.85), (1.55, 1.75), (1.65, 0.75), (0.6, 0.25), (-0.35, -0.65), (-0.95, -1.75)])
    salt = [(-1.2, 1.5), (-0.5, 1.55), (0.6, 1.6), (1.3, 1.4), (1.45, 0.85), (-1.4, 0.9), (0.0, -0.45), (-0.7, -1.25), (0.75, -1.25)]
    # The bakery's sign hangs a pretzel, whole; the board below waits for one.
    lv.add(lv.obj("Sign", line([(-1.4, 1.3), (0.0, 1.3), (0.0, 0.95)], 0.12, BARK),
                  line(moved_pts(knot, 0, -0.6, 0.42), 0.28, INK), line(moved_pts(knot, 0, -0.6, 0.42), 0.16, WOOD), pos=(-2.6, 3.1)),
           lv.obj("Board", rect((5.2, 0.5), WOOD, (0, -2.45), corner=0.2), circle(0.12, BARK, (2.2, -2.45))))
    lv.draw_shapes("Pretzel", knot, *tube(knot, 0.42, WOOD), *spots(salt, 0.06, WHITE))
    lv.true_space(box(-2.3, -2.2, 2.3, 2.5))
    lv.target((-1.65, 1.1), 0.32)
    lv.target((1.65, 1.1), 0.32)
    lv.target((0.0, 1.25), 0.3, "yellow")
    lv.target((0.0, -0.2), 0.3)
    lv.target(knot[0], 0.32)
    lv.target(knot[-1], 0.32)
    lv.enable_win.append("Art/Steam")
    lv.add(lv.obj("Steam", line(smooth([(0, 0), (0.2, 0.4), (-0.1, 0.8)]), 0.1, STONE), line(smooth([(0.6, 0), (0.8, 0.4), (0.5, 0.8)]), 0.1, STONE),
                  pos=(-0.3, 2.3), active=False, anim=(bob(lv, "SteamUp", "PositionY", 2.3, 2.8, 0.7),)))
    lv.checkmark = (2.8, 3.6)
    lv.hint_spacing = 1.0
    lv.shortcut("a heart without the knot", smooth([(0.0, -1.7), (-1.65, 0.75), (-1.55, 1.75), (0.0, 1.2), (1.55, 1.75), (1.65, 0.75),
                                                     (0.0, -1.7)]))
    return lv, False


def moved_pts(points, dx, dy, k):
    return [(dx + x * k, dy + y * k + 0.8) for x, y in points]


@level
def tornado():
    lv = Level("tornado", "Tornado", "the twister")
    funnel = smooth([(-1.9, 2.4), (1.9, 2.0), (-1.5, 1.25), (1.45, 0.6), (-1.0, -0.05), (0.95, -0.7), (-0.55, -1.3), (0.45, -1.85),
                     (-0.15, -2.35), (0.1, -2.75)], step=0.08)
    lv.add(lv.obj("Sky", rect((9, 9.9), STONE, (0, 0.05), outline=None)),
           lv.obj("Field", *edged([(-4.5, -2.9), (4.5, -2.9), (4.5, -5.4), (-4.5, -5.4)], LEAF)),
           lv.obj("Barn", rect((1.6, 1.3), BERRY, (0, 0.65)), poly([(-1.0, 1.3), (1.0, 1.3), (0, 2.1)], BERRY),
                  rect((0.5, 0.8), WHITE, (0, 0.4)), pos=(-3.0, -2.9)),
           lv.obj("Fence", *[line([(x, -2.9), (x, -2.2)], 0.1, WOOD) for x in (2.0, 2.7, 3.4, 4.1)], line([(1.9, -2.45), (4.2, -2.45)], 0.08, WOOD)),
           lv.obj("Storm", *cloud_shapes(1.6, NIGHT), pos=(0.0, 3.3)),
           lv.obj("Debris", *[rect((0.18, 0.12), WOOD, polar((0, 0), 0.6 + 0.2 * i, 70 * i), width=0.03) for i in range(5)], pos=(0.0, 0.2),
                  active=False, anim=(spin(lv, "DebrisSpin", 360, 1.0),)))
    lv.draw("Twister", funnel, width=0.18, color=NIGHT)
    lv.animate_part(pulse(lv, "TwisterRest", 1, 1), lv.clip("TwisterSway", [("", "ScaleX", [(0, 1), (0.3, 1.1), (0.6, 1)])], wrap="Loop"))
    lv.true_space(box(-2.4, -3.1, 2.4, 2.8))
    turns_ = [(-1.9, 2.4), (1.9, 2.0), (-1.5, 1.25), (1.45, 0.6), (-1.0, -0.05), (0.95, -0.7), (-0.55, -1.3), (0.45, -1.85)]
    for p in turns_[1:]:
        lv.target(p, 0.3)
    # And across the middle, where a cone's two sides never go.
    for p, q in zip(turns_[1:5], turns_[2:6]):
        lv.target(min(funnel, key=lambda f: math.dist(f, ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2))), 0.28)
    lv.target((0.1, -2.75), 0.3)
    lv.enable_win.append("Art/Debris")
    lv.win_clip("Twister", "TwisterSway")
    lv.checkmark = (2.8, 1.4)
    lv.hint_spacing = 0.9
    lv.shortcut("a cone's two sides", [(-1.9, 2.4), (0.1, -2.75), (1.9, 2.0)])
    return lv, False


@level
def needle():
    lv = Level("needle", "Needle and thread", "the thread through the eye")
    eye = (0.6, 1.9)
    # The needle lies on a slant; its eye is a slot along it.
    ang = 62.0
    d = (math.cos(math.radians(ang)), math.sin(math.radians(ang)))
    n = (-d[1], d[0])
    tip = (eye[0] - d[0] * 4.2, eye[1] - d[1] * 4.2)
    head = (eye[0] + d[0] * 0.9, eye[1] + d[1] * 0.9)
    w = 0.3
    # From the tip up one side, round the head and back down the other.
    body = [tip] + [(head[0] + n[0] * w * math.cos(math.radians(a)) + d[0] * w * math.sin(math.radians(a)),
                     head[1] + n[1] * w * math.cos(math.radians(a)) + d[1] * w * math.sin(math.radians(a))) for a in range(0, 181, 6)]
    slot = [(eye[0] + d[0] * s + n[0] * t, eye[1] + d[1] * s + n[1] * t) for s, t in ((-0.5, -0.11), (0.5, -0.11), (0.5, 0.11), (-0.5, 0.11))]
    spool = (-2.6, -2.9)
    thread = smooth([(-2.2, -2.4), (-2.1, -0.5), (-1.3, 1.2), (-0.3, 1.95), eye, (1.6, 1.85), (2.4, 0.9), (2.5, -0.4)])
    lv.add(lv.obj("Cushion", poly(ellipse(0, 0, 1.5, 1.0), BERRY), *[line([(-1.2 + 0.6 * i, -0.8), (-1.2 + 0.6 * i, 0.8)], 0.05, PLUM)
                                                                   for i in range(5)], pos=(2.3, -3.6)),
           lv.obj("Spool", rect((1.2, 0.25), WOOD, (0, 0.75)), rect((0.9, 1.3), BERRY, (0, 0.0)), rect((1.2, 0.25), WOOD, (0, -0.75)),
                  *[line([(-0.45, y), (0.45, y + 0.1)], 0.04, PLUM) for y in (-0.4, -0.1, 0.2, 0.5)], pos=spool),
           lv.obj("Needle", poly(body, STONE, holes=[slot]), line([tip, (eye[0] - d[0] * 0.8, eye[1] - d[1] * 0.8)], 0.04, WHITE)),
           lv.obj("Button", circle(0.45, SKY), *[circle(0.07, INK, (x, y), None) for x, y in ((-0.15, 0.15), (0.15, 0.15), (-0.15, -0.15),
                                                                                             (0.15, -0.15))],
                  pos=(2.3, -1.6), active=False))
    lv.draw("Thread", thread, width=0.1, color=BERRY)
    lv.true_space(box(-3.0, -2.7, 3.0, 3.3))
    lv.target(eye, 0.16, "red")
    lv.target((-1.3, 1.2), 0.35)
    lv.target((2.4, 0.9), 0.35)
    lv.target(thread[-1], 0.35)
    # The needle's steel on both sides of its eye: only the slot lets the thread through.
    lv.block("Above", (0, 0), ("poly", [(eye[0] + d[0] * 0.6 - n[0] * 0.6, eye[1] + d[1] * 0.6 - n[1] * 0.6),
                                         (head[0] + d[0] * 0.5 - n[0] * 0.6, head[1] + d[1] * 0.5 - n[1] * 0.6),
                                         (head[0] + d[0] * 0.5 + n[0] * 0.6, head[1] + d[1] * 0.5 + n[1] * 0.6),
                                         (eye[0] + d[0] * 0.6 + n[0] * 0.6, eye[1] + d[1] * 0.6 + n[1] * 0.6)]))
    lv.block("Below", (0, 0), ("poly", [(eye[0] - d[0] * 0.6 - n[0] * 0.6, eye[1] - d[1] * 0.6 - n[1] * 0.6),
                                         (tip[0] - n[0] * 0.6, tip[1] - n[1] * 0.6), (tip[0] + n[0] * 0.6, tip[1] + n[1] * 0.6),
                                         (eye[0] - d[0] * 0.6 + n[0] * 0.6, eye[1] - d[1] * 0.6 + n[1] * 0.6)]))
    lv.enable_win.append("Art/Button")
    lv.checkmark = (-2.6, 4.2)
    lv.hint_spacing = 0.9
    lv.shortcut("round the needle's head, not through its eye",
                smooth([(-2.2, -2.4), (-1.3, 1.2), (0.2, 3.5), (1.6, 3.4), (2.4, 0.9), (2.5, -0.4)]))
    return lv, False


@level
def saturn():
    lv = Level("saturn", "Saturn", "the ring")
    c = (0.0, 0.6)
    rx, ry, tilt = 3.0, 0.85, 12.0

    def ring_pts(a0, a1, k=1.0):
        pts = []
        n = max(1, int(abs(a1 - a0) / 3))
        for i in range(n + 1):
            a = math.radians(a0 + (a1 - a0) * i / n)
            x, y = rx * k * math.cos(a), ry * k * math.sin(a)
            t = math.radians(tilt)
            pts.append((c[0] + x * math.cos(t) - y * math.sin(t), c[1] + x * math.sin(t) + y * math.cos(t)))
        return pts
    whole = ring_pts(180, 540)
    back = ring_pts(0, 180)
    front = ring_pts(180, 360)
    stars = [(-3.6, 4.0), (-2.2, -3.2), (3.3, 3.6), (3.8, -2.2), (-3.9, -0.8), (1.8, -4.3), (-1.0, 4.3)]
    lv.add(lv.obj("Space", rect((9, 10.4), NIGHT, (0, -0.3), outline=None)),
           *[lv.obj(f"Star{i}", poly(star_points(0.16, 0.06, 4), WHITE, outline=None), pos=p,
                    anim=(pulse(lv, f"Star{i}Twinkle", 0.7, 1.3, 0.4 + 0.1 * i),)) for i, p in enumerate(stars)],
           lv.obj("Little", circle(0.35, PLUM), line(ellipse(0, 0, 0.7, 0.18) + [ellipse(0, 0, 0.7, 0.18)[0]], 0.08, SUN),
                  pos=(2.9, 4.0), rot=12))
    # No ink round the ring: on the night sky it would not show.
    back_shapes = [line(back, 0.26, SUN)]
    lv.draw_shapes("Ring", whole, *back_shapes, pos=c)
    lv.add(lv.obj("Planet", circle(2.0, ORANGE), line(arc(0, 0, 1.95, 200, 340, ry=0.5), 0.12, SUN),
                  line(arc(0, 0.8, 1.7, 205, 335, ry=0.35), 0.1, BERRY), line(arc(0, -0.7, 1.7, 200, 340, ry=0.35), 0.1, SUN), pos=c))
    # The ring's near half is made after the planet, so it passes in front of it.
    lv.part["children"] = [lv.obj("Front", *at([line(front, 0.26, SUN)], c))]
    lv.true_space(ring_pts(0, 360, 1.3), holes=[ring_pts(0, 360, 0.72)])
    for a in (180, 270, 0, 90):
        p = ring_pts(a, a + 1)[0]
        lv.target(p, 0.35)
    lv.checkmark = (-2.8, 4.4)
    lv.enable_win.append("Art/Moon")
    lv.add(lv.obj("Moon", circle(0.25, STONE), pos=(-2.6, 2.6), active=False, anim=(bob(lv, "MoonOrbit", "PositionX", -2.6, -1.6, 1.2),)))
    lv.hint_spacing = 1.2
    lv.shortcut("half the ring, in front", front)
    return lv, False
