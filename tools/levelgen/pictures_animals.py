"""Animals and their one telling part: ears, wings, a trunk, a tail, a leap. Curves that bend both ways,
loops that cross themselves, and strokes that must bend round something in the way."""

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
    """A thick limb along `points`: the ink a little wider under the colour, so it reads as an outlined shape."""
    return [line(points, width + 2 * OUTLINE, INK), line(points, width, colour)]


@level
def bunny():
    lv = Level("bunny", "Bunny", "the long ears")
    head = (0.0, -0.6)
    hop = bob(lv, "Hop", "PositionY", 0, 0.5, 0.3)
    rest = still(lv, "Rest", "PositionY", 0)

    def ear(x, lean):
        base_l, base_r = (x - 0.42, head[1] + 1.05), (x + 0.42, head[1] + 1.1)
        tip = (x + lean, head[1] + 4.1)
        return smooth([base_l, (x - 0.55 + lean * 0.4, head[1] + 2.6), tip, (x + 0.55 + lean * 0.6, head[1] + 2.6), base_r])

    left, right = ear(-0.65, -0.25), ear(0.65, 0.3)
    stroke = left + right
    inner = [poly(smooth([(x - 0.2, head[1] + 1.4), (x + lean * 0.5, head[1] + 3.5), (x + 0.2, head[1] + 1.4)],
                         closed=True, step=0.06), BERRY, outline=None) for x, lean in ((-0.65, -0.25), (0.65, 0.3))]
    lv.add(lv.obj("Grass", ground(-3.0), *grass_tufts(-3.0, (-3.5, -2.0, 2.2, 3.6))),
           lv.obj("Carrot", poly(smooth([(-0.25, 0.0), (0.0, -1.1), (0.25, 0.0)]), ORANGE),
                  poly([(-0.2, 0.0), (-0.35, 0.45), (0.0, 0.1), (0.3, 0.45), (0.2, 0.0)], LEAF, width=0.05), pos=(2.6, -2.0)))
    lv.draw_shapes("Ears", stroke, poly(left, STONE, width=STROKE), poly(right, STONE, width=STROKE), *inner)
    lv.animate_part(rest, hop)
    lv.add(lv.obj("Body", poly(ellipse(0.0, -2.2, 1.3, 1.0), STONE), circle(0.35, WHITE, (1.25, -2.4)),
                  rect((0.5, 0.3), STONE, (-0.6, -3.0), corner=0.15), rect((0.5, 0.3), STONE, (0.6, -3.0), corner=0.15),
                  anim=(rest, hop)),
           lv.obj("Head", circle(1.25, STONE), circle(0.12, INK, (-0.45, 0.2), None), circle(0.12, INK, (0.45, 0.2), None),
                  poly([(-0.15, -0.15), (0.15, -0.15), (0, -0.32)], BERRY, width=0.04),
                  line(arc(-0.15, -0.45, 0.15, 200, 340), 0.05), line(arc(0.15, -0.45, 0.15, 200, 340), 0.05),
                  circle(0.15, BERRY, (-0.75, -0.25), None), circle(0.15, BERRY, (0.75, -0.25), None),
                  pos=head, anim=(still(lv, "HeadRest", "PositionY", head[1]), bob(lv, "HeadHop", "PositionY", head[1],
                                                                                 head[1] + 0.5, 0.3))))
    lv.true_space(box(-2.0, -0.3, 2.0, 4.1))
    lv.target((-0.9, head[1] + 4.0), 0.35)
    lv.target((0.0, head[1] + 1.1), 0.3, "yellow")
    lv.target((0.95, head[1] + 4.0), 0.35)
    lv.target(right[-1], 0.3)
    lv.win_clip("Ears", "Hop")
    lv.win_clip("Art/Body", "Hop")
    lv.win_clip("Art/Head", "HeadHop")
    lv.checkmark = (2.8, 4.4)
    lv.shortcut("two short bumps", smooth([left[0], (-0.65, 1.6), (0.0, 0.5), (0.65, 1.6), right[-1]]))
    return lv, False


@level
def butterfly():
    lv = Level("butterfly", "Butterfly", "the wings")
    c = (0.0, 0.6)
    # A lemniscate through the body: round the right wing and back through the middle, round the left.
    wings = []
    for i in range(181):
        t = math.radians(90 - 2 * i)
        d = 1 + math.sin(t) ** 2
        x = 2.6 * math.cos(t) / d
        y = 2.6 * math.sin(t) * math.cos(t) / d * 1.9
        wings.append((c[0] + x, c[1] + y))
    flap = lv.clip("Flap", [("", "ScaleX", [(0, 1), (0.15, 0.55), (0.3, 1)])], wrap="Loop")
    rest = pulse(lv, "WingsRest", 1, 1)
    lv.add(lv.obj("Flowers", *[s for p, col in (((-3.2, -3.6), BERRY), ((2.9, -3.2), SUN), ((-2.4, 3.4), PLUM)) for s in
                               [line([(p[0], p[1] - 1.4), p], 0.1, MOSS)] +
                               [circle(0.3, col, polar(p, 0.3, a)) for a in range(0, 360, 72)] + [circle(0.22, SUN, p)]]))
    lv.draw_shapes("Wings", wings, poly(wings, ORANGE, width=STROKE),
                   *spots([(c[0] - 1.3, c[1] + 0.7), (c[0] + 1.3, c[1] + 0.7), (c[0] - 1.2, c[1] - 0.6), (c[0] + 1.2, c[1] - 0.6)],
                          0.28, SUN),
                   *[circle(0.14, INK, (c[0] + dx, c[1] + dy), None) for dx, dy in ((-1.9, 0.3), (1.9, 0.3))], pos=c)
    lv.animate_part(rest, flap)
    lv.add(lv.obj("Body", poly(ellipse(0, 0, 0.22, 1.3), BARK), circle(0.3, BARK, (0, 1.35)),
                  line(smooth([(-0.1, 1.6), (-0.35, 2.1), (-0.55, 2.3)]), 0.06), line(smooth([(0.1, 1.6), (0.35, 2.1), (0.55, 2.3)]), 0.06),
                  circle(0.08, INK, (-0.55, 2.3), None), circle(0.08, INK, (0.55, 2.3), None), pos=c))
    lv.true_space(ellipse(c[0], c[1], 3.2, 2.4))
    lv.target(wings[22], 0.38)   # the right wing's top
    lv.target(wings[68], 0.38)   # its bottom
    lv.target(wings[112], 0.38)  # the left wing's top
    lv.target(wings[158], 0.38)  # its bottom
    lv.target(c, 0.3, "yellow")
    lv.win_clip("Wings", "Flap")
    lv.checkmark = (2.8, 4.0)
    lv.hint_spacing = 1.1
    lv.shortcut("an oval round both wings", smooth([(0, 2.7), (2.4, 2.0), (2.6, -0.8), (0, -1.5), (-2.6, -0.8), (-2.4, 2.0),
                                                     (0, 2.7)]))
    return lv, False


@level
def elephant():
    lv = Level("elephant", "Elephant", "the trunk")
    trunk = smooth([(-1.55, 0.75), (-2.05, -0.3), (-2.2, -1.6), (-2.65, -2.3), (-3.2, -2.05), (-3.15, -1.6)])
    spray = [lv.obj(f"Drop{i}", poly(smooth([(0, 0.18), (0.12, -0.05), (0, -0.16), (-0.12, -0.05)], closed=True, step=0.04),
                                     SKY, width=0.04), pos=p, active=False,
                    anim=(bob(lv, f"Drop{i}Fly", "PositionY", p[1], p[1] + 0.5, 0.4 + 0.1 * i),))
             for i, p in enumerate([(-3.3, -0.9), (-3.0, -0.2), (-3.6, -0.3), (-2.7, 0.3), (-3.4, 0.4)])]
    lv.add(lv.obj("Ground", ground(-3.6), *grass_tufts(-3.6, (-1.0, 3.9))),
           lv.obj("Legs", *[rect((0.75, 1.7), STONE, (x, -2.75), corner=0.2) for x in (-0.4, 0.6, 2.0, 2.9)]),
           lv.obj("Body", poly(ellipse(1.35, -0.9, 2.3, 1.6), STONE), line(smooth([(3.6, -0.7), (3.95, -1.2), (4.0, -1.7)]), 0.08),
                  line([(-0.4, -3.55), (-0.15, -3.55)], 0.05)),
           lv.obj("Ear", poly(smooth([(-0.2, 1.0), (0.6, 0.9), (0.8, -0.4), (0.1, -0.9), (-0.5, -0.3)], closed=True, step=0.08), STONE),
                  poly(smooth([(0.0, 0.7), (0.45, 0.6), (0.55, -0.3), (0.1, -0.6), (-0.25, -0.2)], closed=True, step=0.08), CREAM,
                       outline=None)),
           *spray)
    lv.draw_shapes("Trunk", trunk, *tube(trunk, 0.5, STONE))
    # The head is made after the trunk, so the trunk grows from under it.
    lv.add(lv.obj("Head", circle(1.2, STONE), circle(0.14, INK, (-0.45, 0.3), None), line(arc(-0.45, 0.55, 0.2, 40, 140), 0.05),
                  poly([(-0.75, -0.35), (-0.45, -0.35), (-0.65, -0.75)], WHITE, width=0.05), pos=(-0.9, 0.9)))
    lv.true_space(box(-3.85, -2.95, -0.9, 1.3))
    lv.target((-2.05, -0.4), 0.35)
    lv.target((-2.65, -2.3), 0.35, "yellow")
    lv.target(trunk[-1], 0.3)
    lv.enable_win += [f"Art/Drop{i}" for i in range(5)]
    lv.checkmark = (-2.8, 3.6)
    lv.shortcut("a trunk straight down, without its curl", [trunk[0], (-2.2, -1.6), (-2.65, -2.3)])
    return lv, False


@level
def monkey():
    lv = Level("monkey", "Monkey", "the tail round the branch")
    branch_y = 2.6
    grip = (0.6, branch_y)
    pivot = grip
    swing = bob(lv, "Swing", "RotationZ", -10, 10, 0.8)
    rest = still(lv, "Rest", "RotationZ", 0)
    # From the monkey's back up to the branch, once round it, and the tip hanging free.
    tail = smooth([(0.25, -0.9), (0.9, -0.2), (0.9, 1.2), (0.95, 2.15)]) + \
        [polar(grip, 0.45, a) for a in range(-80, 275, 10)][1:] + smooth([polar(grip, 0.45, 270), (0.2, 1.7), (-0.1, 1.55)])[1:]
    body = [poly(ellipse(0, -1.1, 0.85, 1.0), BARK), circle(0.8, BARK, (0, 0.55)), poly(ellipse(0, 0.4, 0.55, 0.45), SKIN, outline=None),
            circle(0.3, BARK, (-0.85, 0.75)), circle(0.3, BARK, (0.85, 0.75)), circle(0.15, SKIN, (-0.85, 0.75), None),
            circle(0.15, SKIN, (0.85, 0.75), None), circle(0.09, INK, (-0.22, 0.6), None), circle(0.09, INK, (0.22, 0.6), None),
            line(arc(0, 0.35, 0.2, 210, 330), 0.05), line(smooth([(-0.7, -0.6), (-1.3, -1.3), (-1.2, -1.9)]), 0.22, BARK),
            line(smooth([(0.7, -0.6), (1.3, -1.2), (1.15, -1.8)]), 0.22, BARK),
            circle(0.22, SKIN, (-1.2, -1.95)), circle(0.22, SKIN, (1.15, -1.85))]
    lv.add(lv.obj("Tree", rect((0.9, 7.0), BARK, (-3.5, -1.9), corner=0.2), circle(1.25, LEAF, (-3.15, 3.6)), circle(1.0, MOSS, (-1.9, 3.9))),
           lv.obj("Branch", *edged(smooth([(-3.2, branch_y + 0.25), (2.5, branch_y + 0.2), (4.6, branch_y + 0.35), (4.6, branch_y - 0.1),
                                           (2.5, branch_y - 0.2), (-3.2, branch_y - 0.25)], closed=False), BARK)),
           lv.obj("Leaves", *moved(leaf(0.9, LEAF, 60), 2.4, branch_y + 0.2), *moved(leaf(0.8, MOSS, 110), -1.6, branch_y + 0.2)),
           lv.obj("Banana", poly(smooth([(0, 0), (0.5, -0.35), (1.0, -0.1), (0.55, -0.15)], closed=True, step=0.05), SUN),
                  pos=(2.6, -2.0), active=False))
    lv.draw("Tail", tail, width=0.16, color=BARK, pos=pivot)
    lv.animate_part(rest, swing)
    lv.add(lv.obj("Monkey", *at(body, (pivot[0] - 0.0, pivot[1] - 0.0)), pos=pivot, anim=(rest, swing)))
    lv.true_space(box(-0.6, -1.3, 1.8, 3.3))
    lv.target((0.9, 0.6), 0.35)
    lv.target(polar(grip, 0.45, 90), 0.25, "yellow")
    lv.target(polar(grip, 0.45, 180), 0.25)
    lv.target(tail[-1], 0.3)
    lv.enable_win.append("Art/Banana")
    lv.win_clip("Tail", "Swing")
    lv.win_clip("Art/Monkey", "Swing")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 0.8
    lv.shortcut("up to the branch without going round it", smooth([(0.25, -0.9), (0.9, -0.2), (0.9, 1.2), (0.6, 2.2)]))
    return lv, False


@level
def caterpillar():
    lv = Level("caterpillar", "Caterpillar", "the body")
    head = (2.6, 0.3)
    r, step, y = 0.5, 0.85, -0.05
    centres = [2.0 - 0.42 - step * i for i in range(6)]
    # Over the top of each segment, from where it meets the one before to where it meets the next.
    meet = math.degrees(math.atan2(math.sqrt(r * r - (step / 2) ** 2), step / 2))
    humps = []
    for i, cx in enumerate(centres):
        a0 = 0 if i == 0 else meet
        a1 = 180 if i == len(centres) - 1 else 180 - meet
        humps += arc(cx, y, r, a0, a1)[(1 if humps else 0):]
    body = [circle(r, LEAF if i % 2 == 0 else MOSS, (cx, y)) for i, cx in enumerate(centres)]
    feet = [line([(cx, y - 0.45), (cx, y - 0.67)], 0.08) for cx in centres]
    lv.add(lv.obj("Leaf", *edged(smooth([(-4.6, -0.7), (0.0, -0.6), (3.5, -0.8), (4.0, -1.6), (0.0, -2.4), (-4.6, -1.7)],
                                        closed=False), LEAF)),
           lv.obj("Vein", line([(-4.4, -1.3), (3.6, -1.2)], 0.06, MOSS)))
    lv.draw_shapes("Body", humps, *feet, *body[::-1])
    lv.add(lv.obj("Head", circle(0.62, SUN), circle(0.1, INK, (0.25, 0.15), None), line(arc(0.2, -0.1, 0.2, 250, 340), 0.05),
                  line(smooth([(0.1, 0.55), (0.25, 1.0), (0.45, 1.1)]), 0.05), line(smooth([(-0.15, 0.55), (-0.2, 1.0), (0.0, 1.15)]), 0.05),
                  pos=head, anim=(still(lv, "HeadStill", "RotationZ", 0), bob(lv, "HeadNod", "RotationZ", -10, 10, 0.3))))
    lv.true_space(box(-3.4, -0.6, 2.4, 0.85))
    for cx in centres:
        lv.target((cx, y + r), 0.24)
    dip = y + math.sqrt(r * r - (step / 2) ** 2)
    for a, b in zip(centres, centres[1:]):
        lv.target(((a + b) / 2, dip), 0.2)
    lv.target(humps[-1], 0.3)
    lv.win_clip("Art/Head", "HeadNod")
    lv.checkmark = (2.8, 3.2)
    lv.hint_spacing = 0.7
    lv.shortcut("a straight back", [humps[0], (centres[0], y + r), (centres[-1], y + r), humps[-1]])
    return lv, False


@level
def frog():
    lv = Level("frog", "Frog", "the tongue")
    mouth = (-2.1, -1.15)
    fly = (2.4, 0.9)
    tongue = smooth([mouth, (-1.2, 1.9), (0.6, 3.1), (1.9, 2.2), fly])
    lv.add(lv.obj("Water", rect((9, 5.0), SKY, (0, -3.0), outline=None)),
           lv.obj("Pad", poly(arc(0, 0, 1.6, 25, 360, ry=0.5) + [(0, 0)], LEAF), pos=(-2.4, -2.3)),
           lv.obj("Frog", poly(ellipse(0, 0, 1.05, 0.75), LEAF), circle(0.32, LEAF, (-0.45, 0.7)), circle(0.32, LEAF, (0.45, 0.7)),
                  circle(0.16, WHITE, (-0.45, 0.75)), circle(0.16, WHITE, (0.45, 0.75)), circle(0.08, INK, (-0.4, 0.75), None),
                  circle(0.08, INK, (0.5, 0.75), None), line(arc(0, 0.1, 0.5, 200, 340), 0.06), pos=(-2.4, -1.5)),
           lv.obj("Reeds", *[s for x, h in ((0.2, 4.2), (0.55, 4.6), (0.9, 3.9)) for s in
                             (line([(x, -2.5), (x + 0.1, -2.5 + h)], 0.1, MOSS),
                              rect((0.22, 0.7), BARK, (x + 0.1, -2.5 + h - 0.2), corner=0.1, width=0.05))]),
           lv.obj("Fly", poly(ellipse(0, 0, 0.2, 0.14), NIGHT), poly(ellipse(-0.08, 0.2, 0.12, 0.16), WHITE, width=0.03),
                  poly(ellipse(0.1, 0.2, 0.12, 0.16), WHITE, width=0.03), pos=fly,
                  anim=(bob(lv, "FlyBuzz", "PositionY", fly[1] - 0.08, fly[1] + 0.08, 0.15),)),
           lv.obj("Smile", circle(0.15, BERRY, (-0.75, 0.15), None), circle(0.15, BERRY, (0.75, 0.15), None),
                  pos=(-2.4, -1.5), active=False))
    lv.draw("Tongue", tongue, width=0.2, color=BERRY)
    lv.true_space(box(-2.7, -1.6, 3.1, 3.8))
    lv.target((-1.2, 1.9), 0.35)
    lv.target((0.6, 3.1), 0.35, "yellow")
    lv.target(fly, 0.3, "red")
    lv.block("Reeds", (0.65, 0.0), ("box", (1.1, 4.9)))
    lv.enable_win.append("Art/Smile")
    lv.checkmark = (-2.8, 3.4)
    return lv, False


@level
def dolphin():
    lv = Level("dolphin", "Dolphin", "the leap through the ring")
    ring = (0.0, 1.6)
    leap = smooth([(-2.6, -1.5), (-1.8, 0.6), (0.0, 1.6), (1.8, 0.6), (2.6, -1.5)])

    def dolphin_shape():
        return [poly(smooth([(-1.0, 0.0), (-0.4, 0.35), (0.5, 0.3), (1.0, 0.0), (0.4, -0.25), (-0.5, -0.22)], closed=True, step=0.06),
                     SEA),
                poly([(-0.1, 0.3), (0.2, 0.7), (0.35, 0.28)], SEA), poly([(0.95, 0.0), (1.35, 0.35), (1.35, -0.35)], SEA),
                circle(0.07, INK, (-0.55, 0.08), None)]
    lv.add(lv.obj("Sky", rect((9, 6.6), SKY, (0, 1.7), outline=None)),
           lv.obj("Sun", circle(0.7, SUN, outline=ORANGE), pos=(3.0, 4.0)),
           lv.obj("Sea", *edged([(-4.5, -1.6)] + wave(-4.5, 4.5, -1.6, 0.12, 4)[1:-1] + [(4.5, -1.6), (4.5, -5.4), (-4.5, -5.4)], SEA)),
           lv.obj("Post", rect((0.16, 2.0), WOOD, (0, -0.4))),
           lv.obj("RingBack", line(ellipse(ring[0], ring[1], 0.38, 0.85, 90, 270), 0.22, BERRY)),
           lv.obj("Dolphin", *dolphin_shape(), pos=(-2.9, -1.55), rot=60),
           lv.obj("DolphinThere", *dolphin_shape(), pos=(2.8, -1.4), rot=-60, active=False),
           lv.obj("Splash", *[line([(0, 0), polar((0, 0), 0.5, a)], 0.1, WHITE) for a in (60, 90, 120)], pos=(2.6, -1.5),
                  active=False, anim=(pulse(lv, "SplashPulse", 0.7, 1.2, 0.25),)))
    lv.draw("Leap", leap, width=0.14, color=WHITE)
    lv.add(lv.obj("Ring", line(ellipse(ring[0], ring[1], 0.38, 0.85, -90, 90), 0.22, BERRY)))
    lv.true_space(box(-3.3, -2.2, 3.3, 2.9))
    lv.target(leap[0], 0.4)
    lv.target(ring, 0.3, "yellow")
    lv.target(leap[-1], 0.4)
    lv.block("RingTop", (ring[0], ring[1] + 0.85), ("circle", 0.3))
    lv.block("RingBottom", (ring[0], ring[1] - 0.85), ("circle", 0.3))
    lv.block("Post", (0.0, -0.4), ("box", (0.3, 2.0)))
    lv.disable_win.append("Art/Dolphin")
    lv.enable_win += ["Art/DolphinThere", "Art/Splash"]
    lv.checkmark = (-2.8, 4.0)
    lv.shortcut("over the ring", smooth([(-2.6, -1.5), (-1.8, 1.4), (0.0, 2.8), (1.8, 1.4), (2.6, -1.5)]))
    return lv, False


@level
def penguin():
    lv = Level("penguin", "Penguin", "the ice slide")
    top = (-2.5, 2.4)
    slide = smooth([top, (-1.2, 1.9), (-0.6, 0.6), (0.8, 0.2), (1.3, -1.0), (2.6, -1.7), (3.4, -1.9)])
    times = [0.0]
    for p, q in zip(slide, slide[1:]):
        times.append(times[-1] + math.dist(p, q) / 4.0)
    ride = lv.clip("Ride", [("", "PositionX", list(zip(times, [p[0] for p in slide])) + [(times[-1] + 0.01, slide[-1][0])]),
                            ("", "PositionY", list(zip(times, [p[1] + 0.15 for p in slide])) + [(times[-1] + 0.01, -2.6)])],
                   wrap="ClampForever")
    bird = [poly(ellipse(0, 0.55, 0.4, 0.55), NIGHT), poly(ellipse(0, 0.45, 0.25, 0.4), WHITE, outline=None),
            circle(0.06, INK, (-0.1, 0.85), None), poly([(0.05, 0.75), (0.3, 0.7), (0.05, 0.65)], ORANGE, width=0.03)]
    lv.add(lv.obj("Sky", rect((9, 10.4), SKY, (0, -0.3), outline=None)),
           lv.obj("Sea", *edged([(-4.5, -2.3)] + wave(-4.5, 4.5, -2.3, 0.1, 4)[1:-1] + [(4.5, -2.3), (4.5, -5.4), (-4.5, -5.4)], SEA)),
           lv.obj("Berg", *edged([(-4.5, 2.2), (-2.0, 2.2), (-1.6, 0.3), (-0.5, -0.6), (0.2, -2.4), (-4.5, -2.4)], WHITE)),
           lv.obj("Penguin", *bird, pos=(top[0], top[1] + 0.0), anim=(still(lv, "PenguinStill", "PositionX", top[0]), ride)),
           lv.obj("Splash", *[line([(0, 0), polar((0, 0), 0.5, a)], 0.1, WHITE) for a in (60, 90, 120)], pos=(3.4, -2.2),
                  active=False, anim=(pulse(lv, "SplashPulse", 0.7, 1.2, 0.25),)))
    lv.draw_shapes("Slide", slide, line(slide, 0.46, INK), line(slide, 0.3, WHITE))
    lv.true_space(corridor(slide, 0.6))
    for i in (len(slide) // 4, len(slide) // 2, 3 * len(slide) // 4):
        lv.target(slide[i], 0.35)
    lv.target(slide[-1], 0.35)
    lv.enable_win.append("Art/Splash")
    lv.win_clip("Art/Penguin", "Ride")
    lv.checkmark = (2.8, 3.6)
    return lv, False


@level
def teapot():
    lv = Level("teapot", "Teapot", "the spout")
    spout = smooth([(0.95, -0.6), (1.7, -0.75), (2.0, 0.0), (2.3, 0.75), (2.95, 0.95)])
    pour = lv.obj("Tea", line(smooth([(3.0, 0.8), (3.35, 0.2), (3.4, -1.2)]), 0.14, WOOD), active=False)
    lv.add(lv.obj("Table", ground(-2.0, colour=WOOD, width=0.16)),
           lv.obj("Handle", line(ellipse(-1.45, -0.4, 0.75, 0.85, 90, 270), 0.3, INK), line(ellipse(-1.45, -0.4, 0.75, 0.85, 90, 270), 0.16, BERRY)),
           lv.obj("Cup", poly([(-0.5, 0.5), (0.5, 0.5), (0.4, -0.45), (-0.4, -0.45)], WHITE), line(ellipse(0.55, 0.05, 0.25, 0.25, -90, 90), 0.1),
                  pos=(3.3, -1.55)),
           pour)
    lv.draw_shapes("Spout", spout, *tube(spout, 0.32, BERRY))
    lv.add(lv.obj("Pot", poly(ellipse(-0.3, -0.7, 1.55, 1.25), BERRY), rect((1.6, 0.25), BERRY, (-0.3, 0.55), corner=0.1),
                  poly(arc(-0.3, 0.65, 0.7, 0, 180, ry=0.45), BERRY), circle(0.17, SUN, (-0.3, 1.25)),
                  *[circle(0.16, WHITE, p, None) for p in ((-0.9, -0.6), (-0.1, -0.3), (0.4, -1.0), (-0.6, -1.3))]),
           lv.obj("Steam", line(smooth([(0, 0), (0.2, 0.4), (-0.1, 0.8), (0.1, 1.2)]), 0.12, STONE), pos=(-0.3, 1.6),
                  anim=(bob(lv, "SteamIdle", "PositionY", 1.6, 1.8, 1.0),)))
    lv.true_space([(0.6, -1.2), (1.9, -1.1), (3.5, 0.4), (3.5, 1.4), (2.3, 1.4), (1.2, 0.2), (0.6, 0.1)])
    lv.target((1.7, -0.75), 0.3)
    lv.target((2.3, 0.75), 0.3)
    lv.target((2.95, 0.95), 0.3)
    lv.enable_win.append("Art/Tea")
    lv.checkmark = (2.8, 3.4)
    return lv, False


@level
def squirrel():
    lv = Level("squirrel", "Squirrel", "the bushy tail")
    base = (0.9, -2.3)
    tail = smooth([base, (2.2, -2.1), (2.9, -0.8), (2.7, 1.0), (1.9, 2.3), (0.7, 2.2), (0.5, 1.3), (1.3, 1.2), (1.6, 0.4),
                   (1.1, -0.8), (0.7, -1.6)])
    tail = tail + [base]
    swish = bob(lv, "Swish", "RotationZ", -8, 8, 0.4)
    rest = still(lv, "Rest", "RotationZ", 0)
    lv.add(lv.obj("Ground", ground(-3.0), *grass_tufts(-3.0, (-3.6, 3.7))),
           lv.obj("Acorns", *[s for x in (-3.0, -2.4) for s in (poly(ellipse(x, -2.7, 0.22, 0.28), WOOD),
                                                                 poly(arc(x, -2.55, 0.25, 0, 180, ry=0.15), BARK))]))
    lv.draw_shapes("Tail", tail, poly(tail[:-1], WOOD, width=STROKE), line(smooth([(1.1, -1.6), (2.1, -0.8), (2.2, 0.9), (1.5, 1.8)]),
                                                                           0.06, BARK), pos=base)
    lv.animate_part(rest, swish)
    lv.add(lv.obj("Body", poly(ellipse(0.0, -1.6, 1.05, 1.3), WOOD), poly(ellipse(-0.2, -1.7, 0.55, 0.85), CREAM, outline=None),
                  circle(0.75, WOOD, (-0.6, 0.1)), poly([(-0.95, 0.65), (-0.85, 1.2), (-0.55, 0.75)], WOOD),
                  circle(0.1, INK, (-0.85, 0.25), None), circle(0.07, INK, (-1.3, 0.0), None),
                  rect((0.55, 0.28), WOOD, (-0.5, -2.85), corner=0.12), rect((0.55, 0.28), WOOD, (0.4, -2.85), corner=0.12),
                  poly(ellipse(-0.9, -0.85, 0.22, 0.28), WOOD), poly(arc(-0.9, -0.7, 0.25, 0, 180, ry=0.15), BARK),
                  line([(-0.5, -0.8), (-0.75, -0.95)], 0.12, WOOD)))
    lv.true_space(box(0.0, -2.8, 3.5, 3.0))
    lv.target((2.9, -0.8), 0.35)
    lv.target((1.9, 2.3), 0.35, "yellow")
    lv.target((0.55, 1.5), 0.3)
    lv.target((1.6, 0.4), 0.3)
    lv.win_clip("Tail", "Swish")
    lv.checkmark = (-2.6, 3.6)
    lv.shortcut("a plain arch with no curl", smooth([base, (2.9, -0.8), (1.9, 2.3), (0.6, 2.1)]))
    return lv, False
