"""Closed shapes: a stroke that comes back to where it started round something (a slice, a chain, a ring,
a snowball, the white of an egg, a pond). The true space is often a ring, so a tap in the middle or a line
across is no answer."""

import math

from figures import bird, grass_tufts, ground, kid, leaf, spots
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PAPER, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, at, bob, box, circle, circle_points, cloud_shapes, edged,
                      ellipse, fade_in, heart_points, level, line, moved, poly, pulse, rect, rotate, smooth, spin, star_points,
                      still, wave)


def polar(c, r, degrees):
    a = math.radians(degrees)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def loop(c, radius, start=0.0, clockwise=False, n=None):
    """A circle as a closed stroke, its first point repeated at the end."""
    pts = circle_points(c[0], c[1], radius, n, start=start, clockwise=clockwise)
    return pts + [pts[0]]


def ring_space(lv, c, inner, outer):
    lv.true_space(circle_points(c[0], c[1], outer), holes=[circle_points(c[0], c[1], inner)])


@level
def pizza():
    lv = Level("pizza", "Pizza", "the missing slice")
    c, r = (0.0, -0.6), 2.6
    a0, a1 = 55.0, 105.0  # the slice's edges, degrees
    rest = [c] + arc(c[0], c[1], r, a1, a0 + 360)
    cheese = [c] + arc(c[0], c[1], r - 0.35, a1 + 2, a0 + 358)
    toppings = [(-1.2, 0.3), (-0.4, -1.7), (1.0, -1.2), (-1.6, -1.2), (0.9, -2.4), (1.6, -0.3), (-0.6, -0.6)]
    lv.add(lv.obj("Board", circle(3.1, WOOD), circle(2.95, WOOD, outline=BARK, width=0.05),
                  rect((0.7, 1.4), WOOD, (0, -3.9), corner=0.2), pos=c),
           lv.obj("Pizza", poly(rest, ORANGE), poly(cheese, SUN, outline=None),
                  *[circle(0.32, BERRY, p, width=0.05) for p in toppings],
                  *[circle(0.1, LEAF, (p[0] + 0.4, p[1] + 0.3), outline=None) for p in toppings[::2]]),
           lv.obj("Steam", line(smooth([(0, 0), (0.25, 0.4), (-0.1, 0.8), (0.15, 1.2)]), 0.12, STONE),
                  line(smooth([(0.6, 0.1), (0.85, 0.5), (0.5, 0.9)]), 0.12, STONE), pos=(-0.6, 2.3), active=False,
                  anim=(bob(lv, "SteamRise", "PositionY", 2.3, 2.9, 0.8),)))
    slice_edge = [c, polar(c, r, a0)] + arc(c[0], c[1], r, a0, a1)[1:] + [c]
    slice_cheese = [c] + arc(c[0], c[1], r - 0.35, a0 + 2, a1 - 2)
    lv.draw_shapes("Slice", slice_edge, poly(slice_edge[:-1], ORANGE, width=STROKE), poly(slice_cheese, SUN, outline=None),
                   circle(0.32, BERRY, polar(c, 1.6, 80), width=0.05), circle(0.1, LEAF, polar(c, 1.1, 70), outline=None))
    wedge = [polar(c, 0.5, 260)] + [polar(c, r + 0.55, a) for a in range(int(a0) - 14, int(a1) + 15, 4)]
    lv.true_space(wedge)
    lv.target(polar(c, r, a0), 0.4)
    lv.target(polar(c, r, (a0 + a1) / 2), 0.4, "yellow")
    lv.target(polar(c, r, a1), 0.4)
    lv.target((c[0] + 0.05, c[1] + 0.15), 0.4)
    lv.enable_win.append("Art/Steam")
    lv.checkmark = (2.9, 3.6)
    lv.shortcut("along the crust alone", arc(c[0], c[1], r, a0, a1))
    return lv, False


@level
def bicycle():
    lv = Level("bicycle", "Bicycle", "the chain")
    rear, crank, front = (-2.1, -1.6), (0.0, -1.6), (2.1, -1.6)
    ring, cog = 0.55, 0.28
    ring_c, cog_c = ring + 0.16, cog + 0.14  # where the chain runs

    def wheel(name, at_):
        spokes = [line([polar((0, 0), 0.2, a), polar((0, 0), 1.08, a)], 0.05, STONE) for a in range(0, 360, 30)]
        return lv.obj(name, circle(1.15, None, width=0.22), *spokes, circle(0.16, STONE), pos=at_,
                      anim=(still(lv, f"{name}Still", "RotationZ", 0), spin(lv, f"{name}Spin", -360, 1.2)))

    seat = (-0.8, 0.55)
    bars = (1.6, 0.9)
    lv.add(lv.obj("Ground", ground(-2.85)),
           wheel("RearWheel", rear), wheel("FrontWheel", front),
           lv.obj("Frame", line([rear, crank, (1.3, 0.3), (-0.6, 0.3), rear], 0.16, BERRY), line([(-0.6, 0.3), crank], 0.16, BERRY),
                  line([(-0.75, 0.6), (-0.55, 0.15)], 0.12), line([(1.3, 0.3), front], 0.16, BERRY),
                  line([(1.3, 0.3), bars], 0.12), line([bars, (2.05, 1.0)], 0.16),
                  rect((0.8, 0.25), BARK, seat, corner=0.1)),
           lv.obj("Cog", circle(cog, STONE), pos=rear),
           lv.obj("Chainring", poly(star_points(ring + 0.06, ring - 0.04, 12), STONE), circle(0.12, INK, outline=None),
                  pos=crank),
           lv.obj("Pedal", line([(0, 0), (0.35, -0.45)], 0.1), rect((0.35, 0.12), INK, (0.35, -0.45), outline=None),
                  pos=crank))
    # Round the chainring's front, back along the bottom, round the cog's back, forward along the top.
    t_top = math.degrees(math.asin((ring_c - cog_c) / math.dist(rear, crank)))
    chain = (arc(crank[0], crank[1], ring_c, 90 - t_top, -90 + t_top) +
             arc(rear[0], rear[1], cog_c, 270 + t_top, 90 - t_top))
    chain = chain + [chain[0]]
    lv.draw("Chain", chain, width=0.12)
    # The chain runs a little outside the teeth, so it shows against them.
    lv.true_space(box(-2.9, -2.6, 1.1, -0.5))
    lv.target((crank[0] + ring_c, crank[1]), 0.3)
    lv.target(((rear[0] + crank[0]) / 2, crank[1] - (ring_c + cog_c) / 2), 0.3)
    lv.target((rear[0] - cog_c, rear[1]), 0.3)
    lv.target(((rear[0] + crank[0]) / 2, crank[1] + (ring_c + cog_c) / 2), 0.3)
    lv.win_clip("Art/RearWheel", "RearWheelSpin")
    lv.win_clip("Art/FrontWheel", "FrontWheelSpin")
    lv.checkmark = (2.9, 2.4)
    lv.hint_spacing = 0.9
    lv.shortcut("along the top only", [(crank[0], crank[1] + ring_c), (rear[0], rear[1] + cog_c)])
    return lv, False


@level
def magnifier():
    lv = Level("magnifier", "Magnifying glass", "the lens's ring")
    c, r = (-0.4, 1.0), 1.45

    def bug(k):
        return [circle(0.32 * k, BERRY), circle(0.17 * k, INK, (0, 0.3 * k), None), line([(0, -0.32 * k), (0, 0.32 * k)], 0.04 * k),
                circle(0.06 * k, INK, (0.13 * k, 0.05 * k), None), circle(0.06 * k, INK, (-0.13 * k, -0.12 * k), None),
                circle(0.06 * k, INK, (-0.12 * k, 0.1 * k), None),
                line([(-0.08 * k, 0.42 * k), (-0.16 * k, 0.56 * k)], 0.03 * k), line([(0.08 * k, 0.42 * k), (0.16 * k, 0.56 * k)], 0.03 * k)]

    handle_dir = -50.0
    grip0 = polar(c, r + 0.12, handle_dir)
    grip1 = polar(c, r + 2.6, handle_dir)
    lv.add(lv.obj("Leaf", *leaf(3.4, LEAF, 20), pos=(-2.4, 0.0)),
           lv.obj("Bug", *bug(1.0), pos=(-0.3, 1.1), rot=-20),
           lv.obj("BigBug", *bug(2.4), pos=(-0.3, 1.1), rot=-20, active=False),
           lv.obj("Handle", line([grip0, polar(c, r + 0.9, handle_dir)], 0.2, STONE),
                  line([polar(c, r + 0.9, handle_dir), grip1], 0.42, BARK)))
    ring = loop(c, r, start=handle_dir)
    lv.draw_shapes("Ring", ring, line(ring, 0.3, INK), line(ring, 0.16, STONE),
                   line(arc(c[0], c[1], r - 0.35, 110, 160), 0.1, WHITE))
    ring_space(lv, c, r - 0.6, r + 0.55)
    for a in (40, 130, 220, handle_dir + 358):
        lv.target(polar(c, r, a), 0.35)
    # The big bug is drawn over the small one.
    lv.enable_win.append("Art/BigBug")
    lv.checkmark = (2.9, 3.8)
    lv.shortcut("half round the bug", arc(c[0], c[1], r, handle_dir, handle_dir + 180))
    return lv, False


@level
def snowman():
    lv = Level("snowman", "Snowman", "the middle snowball")
    head, mid, base = (0.0, 1.25), (0.0, -0.8), (0.0, -3.55)
    sky = lv.obj("Sky", rect((9, 9.1), SKY, (0, 0.45), outline=None))
    flakes = [lv.obj(f"Flake{i}", poly(star_points(0.14, 0.05, 6), WHITE, outline=SKY, width=0.04), pos=p,
                     anim=(bob(lv, f"Flake{i}Fall", "PositionY", p[1], p[1] - 0.6, 1.4 + 0.2 * i),))
              for i, p in enumerate([(-3.3, 3.6), (-2.2, 1.4), (2.6, 3.0), (3.4, 0.8), (-3.5, -1.0), (2.9, -1.6)])]
    lv.add(sky,
           lv.obj("Snow", rect((9, 1.4), WHITE, (0, -4.8), outline=None), line([(-4.46, -4.1), (4.46, -4.1)], OUTLINE, SKY)),
           *flakes,
           lv.obj("Base", circle(1.6, WHITE), pos=base),
           lv.obj("Arms", line([(-1.1, -0.5), (-2.4, 0.4)], 0.12, BARK), line([(-2.1, 0.2), (-2.5, 0.1)], 0.09, BARK),
                  line([(1.1, -0.5), (2.4, 0.5)], 0.12, BARK), line([(2.05, 0.25), (2.2, 0.75)], 0.09, BARK)))
    ball = loop(mid, 1.2, start=180, clockwise=True)
    lv.draw_shapes("Middle", ball, circle(1.2, WHITE, mid, width=STROKE),
                   *[circle(0.11, INK, (0, mid[1] + dy), None) for dy in (0.55, 0.05, -0.45)])
    # The head is made after the middle, so it sits on it; its hat lifts on the win.
    lv.add(lv.obj("Head", circle(0.9, WHITE), circle(0.09, INK, (-0.3, 0.2), None), circle(0.09, INK, (0.3, 0.2), None),
                  poly([(0, 0), (0.75, -0.12), (0, -0.2)], ORANGE, width=0.05),
                  line(arc(0, -0.15, 0.45, 220, 320), 0.06), pos=head),
           lv.obj("Scarf", rect((1.7, 0.32), BERRY, (0, 0.36), corner=0.15), rect((0.32, 0.8), BERRY, (0.5, 0.0), corner=0.12),
                  pos=(0, -0.1)),
           lv.obj("Hat", rect((1.5, 0.18), NIGHT, (0, 0)), rect((0.95, 0.95), NIGHT, (0, 0.55)), rect((0.95, 0.2), BERRY, (0, 0.2), outline=None),
                  pos=(0, head[1] + 0.75), anim=(still(lv, "HatStill", "PositionY", head[1] + 0.75),
                                               bob(lv, "HatTip", "PositionY", head[1] + 0.75, head[1] + 1.15, 0.3))))
    ring_space(lv, mid, 0.6, 1.75)
    for a in (180, 90, 0, 270):
        lv.target(polar(mid, 1.2, a), 0.35)
    lv.block("Head", head, ("circle", 0.5))
    lv.block("Base", base, ("circle", 1.1))
    lv.win_clip("Art/Hat", "HatTip")
    lv.checkmark = (2.9, 3.6)
    lv.shortcut("half a snowball", arc(mid[0], mid[1], 1.2, 180, 0))
    return lv, False


@level
def donut():
    lv = Level("donut", "Donut", "the icing")
    c = (-0.6, 0.4)
    icing = [polar(c, 1.6 + 0.16 * math.sin(math.radians(8 * a)), a) for a in range(90, 450, 3)]
    icing = icing + [icing[0]]
    hole = [polar(c, 0.8 + 0.05 * math.sin(math.radians(6 * a)), a) for a in range(0, 360, 4)]
    sprinkles = [(polar(c, rr, a), a * 1.7, col) for rr, a, col in
                 ((1.2, 20, SUN), (1.35, 65, WHITE), (1.1, 115, LEAF), (1.4, 160, SUN), (1.15, 205, SKY), (1.4, 250, WHITE),
                  (1.2, 300, LEAF), (1.35, 340, SKY), (1.0, 90, PLUM), (1.05, 270, PLUM))]
    # An iced one beside it on the plate shows what this one lacks.
    twin = [circle(0.95, WOOD), poly([polar((0, 0), 0.72 + 0.07 * math.sin(math.radians(8 * a)), a) for a in range(0, 360, 4)],
                                     BERRY, holes=[circle_points(0, 0, 0.34)]), circle(0.3, PAPER)]
    lv.add(lv.obj("Plate", poly(ellipse(0, 0, 3.6, 0.75), WHITE), pos=(0.3, -1.9)),
           lv.obj("Dough", circle(2.15, WOOD), circle(0.7, PAPER), pos=c),
           lv.obj("Twin", *twin, line([(-0.4, 0.45), (-0.25, 0.5)], 0.07, SUN), line([(0.35, 0.4), (0.45, 0.25)], 0.07, WHITE),
                  line([(0.1, -0.55), (0.25, -0.5)], 0.07, LEAF), pos=(2.9, -1.6)))
    lv.draw_shapes("Icing", icing, poly(icing[:-1], BERRY, width=STROKE, holes=[hole]))
    # Made after the icing, so the sprinkles lie on it.
    lv.add(lv.obj("Sprinkles", *[line([(p[0] - 0.12 * math.cos(math.radians(t)), p[1] - 0.12 * math.sin(math.radians(t))),
                                       (p[0] + 0.12 * math.cos(math.radians(t)), p[1] + 0.12 * math.sin(math.radians(t)))],
                                      0.09, col) for p, t, col in sprinkles], active=False))
    ring_space(lv, c, 1.0, 2.1)
    for a in (90, 180, 270, 0):
        lv.target(polar(c, 1.6, a), 0.35)
    lv.enable_win.append("Art/Sprinkles")
    lv.checkmark = (2.9, 3.4)
    lv.shortcut("half the icing", arc(c[0], c[1], 1.6, 90, 270))
    return lv, False


@level
def flower():
    lv = Level("flower", "Sunflower", "the petals")
    c = (0.0, 1.3)
    petals = [polar(c, 1.1 + 0.65 * math.cos(math.radians(6 * a)), a) for a in range(90, 450, 2)]
    petals = petals + [petals[0]]
    lv.add(lv.obj("Pot", poly([(-1.1, 0.7), (1.1, 0.7), (0.85, -0.9), (-0.85, -0.9)], WOOD),
                  rect((2.5, 0.35), WOOD, (0, 0.75), corner=0.1), pos=(0, -4.0)),
           lv.obj("Stem", line(smooth([(0, -3.3), (0.15, -1.5), (0, c[1] - 0.3)]), 0.16, MOSS),
                  *moved(leaf(1.2, LEAF, 35), 0.1, -1.8), *moved(leaf(1.0, LEAF, 150), 0.1, -2.5)),
           lv.obj("Bee", poly(ellipse(0, 0, 0.35, 0.24), SUN), line([(-0.05, -0.23), (-0.05, 0.23)], 0.07),
                  line([(0.13, -0.2), (0.13, 0.2)], 0.07), poly(ellipse(-0.05, 0.38, 0.18, 0.14), WHITE, width=0.04),
                  poly(ellipse(0.15, 0.36, 0.16, 0.12), WHITE, width=0.04), pos=(2.6, 3.3), active=False,
                  anim=(bob(lv, "BeeBuzz", "PositionY", 3.1, 3.5, 0.4),)))
    lv.draw_shapes("Petals", petals, poly(petals[:-1], SUN, width=STROKE))
    # The middle is made after the petals, so they grow from under it.
    lv.add(lv.obj("Middle", circle(0.62, BARK), *spots([(-0.2, 0.15), (0.2, 0.1), (0.0, -0.2), (0.25, -0.25), (-0.3, -0.2)],
                                                        0.07, WOOD),
                  pos=c, anim=(still(lv, "MiddleStill", "RotationZ", 0), spin(lv, "MiddleTurn", 360, 4.0))))
    ring_space(lv, c, 0.25, 2.15)
    for k in range(6):
        lv.target(polar(c, 1.75, 60 * k), 0.33)
    for k in range(6):
        lv.target(polar(c, 0.45, 30 + 60 * k), 0.22)
    lv.enable_win.append("Art/Bee")
    lv.win_clip("Art/Middle", "MiddleTurn")
    lv.checkmark = (-2.6, 3.8)
    lv.hint_spacing = 1.0
    lv.shortcut("a circle round the petals' tips", loop(c, 1.75, start=0))
    return lv, False


@level
def moon():
    lv = Level("moon", "Night owl", "the crescent moon")
    c, r = (0.6, 2.0), 1.4
    bite, br = (1.25, 2.3), 1.15
    # The crescent: round the moon's outer edge from one tip to the other, back along the bite's edge.
    d = math.dist(c, bite)
    phi = math.degrees(math.atan2(bite[1] - c[1], bite[0] - c[0]))
    alpha = math.degrees(math.acos((r * r - br * br + d * d) / (2 * d * r)))
    outer = arc(c[0], c[1], r, phi + alpha, phi - alpha + 360)
    tip_a, tip_b = outer[0], outer[-1]
    ang = lambda p: math.degrees(math.atan2(p[1] - bite[1], p[0] - bite[0]))
    b0, b1 = ang(tip_b), ang(tip_a)
    # Along the bite's side that faces the moon's middle.
    while b1 > b0:
        b1 -= 360
    inner = arc(bite[0], bite[1], br, b0, b1)
    if math.dist(inner[len(inner) // 2], c) > r:
        inner = arc(bite[0], bite[1], br, b0, b1 + 360)
    crescent = outer + inner[1:]
    lv.add(lv.obj("Sky", rect((9, 10.4), NIGHT, (0, -0.3), outline=None)),
           *[lv.obj(f"Star{i}", poly(star_points(0.2, 0.08, 5), SUN, outline=None), pos=p,
                    anim=(pulse(lv, f"Star{i}Twinkle", 0.8, 1.2, 0.5 + 0.15 * i),))
             for i, p in enumerate([(-3.2, 3.9), (-1.6, 2.6), (3.3, 4.2), (-3.6, 0.9), (3.5, 0.2), (-0.7, 4.3)])],
           lv.obj("Branch", poly(smooth([(-4.5, -2.35), (-1.0, -2.2), (1.2, -2.0), (1.3, -2.3), (-1.0, -2.6), (-4.5, -2.75)],
                                        closed=False), BARK, outline=None),
                  line(smooth([(-4.46, -2.35), (-1.0, -2.2), (1.2, -2.0), (1.3, -2.3), (-1.0, -2.6), (-4.46, -2.75)]), OUTLINE)),
           lv.obj("Owl", poly(ellipse(0, 0.9, 0.85, 1.05), BARK), poly(ellipse(0, 0.7, 0.5, 0.65), CREAM, outline=None),
                  poly([(-0.7, 1.75), (-0.55, 2.25), (-0.3, 1.85)], BARK), poly([(0.7, 1.75), (0.55, 2.25), (0.3, 1.85)], BARK),
                  circle(0.3, WHITE, (-0.3, 1.45)), circle(0.3, WHITE, (0.3, 1.45)),
                  circle(0.12, INK, (-0.22, 1.5), None), circle(0.12, INK, (0.38, 1.5), None),
                  poly([(-0.1, 1.2), (0.1, 1.2), (0, 1.0)], ORANGE, width=0.04),
                  line([(-0.35, 0.0), (-0.35, -0.2)], 0.08, ORANGE), line([(0.35, 0.0), (0.35, -0.2)], 0.08, ORANGE),
                  pos=(-1.6, -2.1)),
           lv.obj("Glow", circle(2.2, CREAM + "20", outline=None), circle(1.9, CREAM + "20", outline=None), pos=c,
                  active=False, anim=(fade_in(lv, "GlowIn", 1.0, 0.6),)))
    lv.draw_shapes("Moon", crescent, poly(crescent[:-1], CREAM, outline=SUN, width=STROKE))
    lv.true_space(circle_points(c[0], c[1], r + 0.55))
    lv.target(tip_a, 0.35)
    lv.target(polar(c, r, phi + 180), 0.35, "yellow")
    lv.target(tip_b, 0.35)
    lv.target(inner[len(inner) // 2], 0.3)
    lv.enable_win.append("Art/Glow")
    lv.checkmark = (-2.8, 4.5)
    lv.shortcut("a full moon", loop(c, r, start=70))
    return lv, False


@level
def friedegg():
    lv = Level("friedegg", "Fried egg", "the egg white")
    c = (-0.3, 0.3)
    white = [polar(c, 1.75 + 0.22 * math.sin(math.radians(3 * a)) + 0.12 * math.sin(math.radians(5 * a + 60)), a)
             for a in range(200, 560, 3)]
    white = white + [white[0]]
    lv.add(lv.obj("Pan", line([(1.9, -1.9), (3.5, -3.5)], 0.5, INK), circle(2.7, NIGHT, width=0.16),
                  circle(2.35, STONE, outline=None), pos=c))
    lv.draw_shapes("White", white, poly(white[:-1], WHITE, width=STROKE))
    lv.add(lv.obj("Yolk", circle(0.7, SUN, outline=ORANGE), circle(0.18, WHITE, (-0.25, 0.25), None), pos=c),
           lv.obj("Salt", *spots([(-1.2, 0.9), (0.6, 1.2), (1.0, -0.6), (-0.9, -0.9), (0.1, -1.3), (-1.5, -0.2)], 0.05, INK),
                  pos=c, active=False),
           lv.obj("Sizzle", *[line(smooth([(x, 0), (x + 0.15, 0.3), (x - 0.05, 0.6)]), 0.09, STONE) for x in (-0.6, 0.1, 0.8)],
                  pos=(c[0], c[1] + 2.9), active=False, anim=(bob(lv, "SizzleRise", "PositionY", c[1] + 2.9, c[1] + 3.4, 0.6),)))
    ring_space(lv, c, 0.9, 2.3)
    for a in (90, 180, 270, 0):
        lv.target(polar(c, 1.75 + 0.22 * math.sin(math.radians(3 * a)) + 0.12 * math.sin(math.radians(5 * a + 60)), a), 0.4)
    lv.block("Yolk", c, ("circle", 0.6))
    lv.enable_win += ["Art/Salt", "Art/Sizzle"]
    lv.checkmark = (2.9, 3.8)
    lv.shortcut("half round the yolk", arc(c[0], c[1], 1.75, 90, 270))
    return lv, False


@level
def hotairballoon():
    lv = Level("hotairballoon", "Hot-air balloon", "the balloon")
    rise = bob(lv, "Rise", "PositionY", 0, 0.4, 0.9)
    rest = still(lv, "Rest", "PositionY", 0)
    mouth_l, mouth_r = (-0.55, -0.6), (0.55, -0.6)
    env = smooth([mouth_r, (1.2, 0.3), (2.05, 1.8), (1.75, 3.5), (0.0, 4.25), (-1.75, 3.5), (-2.05, 1.8), (-1.2, 0.3),
                  mouth_l])
    env = env + [mouth_r]
    lv.add(lv.obj("Clouds", *moved(cloud_shapes(0.9), -2.9, 0.2), *moved(cloud_shapes(0.7), 3.0, -2.2),
                  *moved(cloud_shapes(0.6), 3.1, 3.6)),
           lv.obj("Hills", *edged(arc(-2.0, -5.4, 3.0, 0, 180, ry=1.4), LEAF), *edged(arc(2.6, -5.4, 2.4, 0, 180, ry=1.0), MOSS)),
           lv.obj("Basket", line([mouth_l, (-0.45, -2.1)], 0.08), line([mouth_r, (0.45, -2.1)], 0.08),
                  poly([(-0.6, -2.1), (0.6, -2.1), (0.48, -2.95), (-0.48, -2.95)], WOOD),
                  line([(-0.55, -2.4), (0.55, -2.4)], 0.05, BARK), anim=(rest, rise)),
           lv.obj("Flame", poly(smooth([(0, -0.5), (0.18, -0.8), (0.0, -1.3), (-0.18, -0.8)], closed=True, step=0.05), SUN,
                                outline=ORANGE, width=0.05), active=False, anim=(pulse(lv, "FlameFlicker", 0.8, 1.2, 0.2),)))
    stripes = [poly(smooth([mouth_l, (-0.9, 1.8), (-0.45, 4.2)]) + smooth([(0.45, 4.2), (0.9, 1.8), mouth_r]), SUN, width=0.05)]
    lv.draw_shapes("Envelope", env, poly(env[:-1], BERRY, width=STROKE), *stripes, line([mouth_l, mouth_r], 0.12, BARK))
    lv.animate_part(rest, rise)
    lv.true_space(box(-2.8, -1.2, 2.8, 4.9))
    lv.target((2.05, 1.8), 0.45)
    lv.target((0.0, 4.2), 0.45, "yellow")
    lv.target((-2.05, 1.8), 0.45)
    lv.target(mouth_l, 0.4)
    lv.enable_win.append("Art/Flame")
    lv.win_clip("Art/Basket", "Rise")
    lv.win_clip("Envelope", "Rise")
    lv.checkmark = (-2.9, 4.4)
    lv.shortcut("a dome without its sides", arc(0, -0.6, 1.0, 0, 180))
    return lv, False


@level
def pond():
    lv = Level("pond", "Pond", "the pond's edge")
    edge = smooth([(-3.3, -1.5), (-2.8, -3.1), (-0.6, -3.7), (1.9, -3.4), (3.5, -2.2), (3.2, -0.6), (1.2, 0.2), (-1.5, 0.0),
                   (-3.0, -0.6)], closed=True, step=0.08)
    edge = edge + [edge[0]]
    lv.add(lv.obj("Grass", *grass_tufts(-4.2, (-3.6, -1.0, 2.4)), *grass_tufts(0.9, (-3.0, 0.1, 3.0))),
           lv.obj("Reeds", *[line([(x, 0), (x + 0.1, 1.4 + 0.2 * k)], 0.08, MOSS) for k, x in enumerate((0, 0.25, 0.5))],
                  *[rect((0.16, 0.5), BARK, (x + 0.1, 1.3 + 0.2 * k), corner=0.08, width=0.04) for k, x in enumerate((0, 0.25, 0.5))],
                  pos=(3.3, -0.4)),
           lv.obj("Tree", rect((0.5, 2.4), BARK, (0, 1.2), corner=0.1), circle(1.2, LEAF, (0, 3.1)), pos=(-2.6, 0.6)))
    lv.draw_shapes("Water", edge, poly(edge[:-1], SKY, outline=SEA, width=STROKE),
                   line(wave(-1.8, -0.4, -2.4, 0.06, 2), 0.06, WHITE), line(wave(0.9, 2.3, -1.2, 0.06, 2), 0.06, WHITE))
    # What floats is made after the water, so it floats on it.
    lv.add(lv.obj("Pads", poly(arc(0, 0, 0.5, 30, 360, ry=0.3) + [(0, 0)], LEAF), pos=(1.6, -2.5)),
           lv.obj("Pad2", poly(arc(0, 0, 0.4, 200, 520, ry=0.25) + [(0, 0)], LEAF), pos=(-2.2, -1.6)),
           lv.obj("Duck", poly(smooth([(-0.7, 0.0), (-0.8, 0.35), (0.2, 0.45), (0.65, 0.3), (0.6, 0.0)], closed=False) + [(0.6, 0.0)],
                               WHITE),
                  circle(0.32, WHITE, (-0.55, 0.7)), poly([(-0.85, 0.75), (-1.2, 0.68), (-0.85, 0.6)], ORANGE, width=0.04),
                  circle(0.06, INK, (-0.6, 0.8), None), line(arc(0.05, 0.2, 0.3, 120, 200), 0.05),
                  pos=(-0.2, -1.75), anim=(still(lv, "DuckStill", "PositionX", -0.2), bob(lv, "DuckSwim", "PositionX", -0.2, 0.8, 1.4))),
           lv.obj("Frog", circle(0.35, LEAF, (0, 0.15)), circle(0.13, WHITE, (-0.17, 0.45)), circle(0.13, WHITE, (0.17, 0.45)),
                  circle(0.05, INK, (-0.17, 0.45), None), circle(0.05, INK, (0.17, 0.45), None), pos=(1.6, -2.45)))
    middle = (sum(p[0] for p in edge[:-1]) / (len(edge) - 1), sum(p[1] for p in edge[:-1]) / (len(edge) - 1))
    lv.true_space(scaled(edge[:-1], 1.22, middle), holes=[scaled(edge[:-1], 0.72, middle)])
    for i in (0, len(edge) // 4, len(edge) // 2, 3 * len(edge) // 4):
        lv.target(edge[i], 0.4)
    lv.win_clip("Art/Duck", "DuckSwim")
    lv.checkmark = (2.9, 3.6)
    lv.shortcut("under the things afloat only", smooth([(-3.3, -1.5), (-2.8, -3.1), (-0.6, -3.7), (1.9, -3.4), (3.5, -2.2)]))
    return lv, False


def scaled(points, k, about):
    return [(about[0] + (p[0] - about[0]) * k, about[1] + (p[1] - about[1]) * k) for p in points]
