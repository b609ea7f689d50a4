"""Letters, numbers and faces: a shape every player can write (C, J, S, U, 2, 8, ?) where the picture asks
for it, and faces that lack the one thing that makes them who they are."""

import math

from figures import grass_tufts, ground, kid, spots
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PAPER, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, at, bob, box, circle, circle_points, cloud_shapes,
                      edged, ellipse, fade_in, level, line, moved, poly, pulse, rect, smooth, spin, star_points,
                      still, wave, zigzag)


def polar(c, r, degrees):
    a = math.radians(degrees)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


@level
def blocks():
    lv = Level("blocks", "Letter blocks", "the C")
    size = 2.0
    spots_ = [(-2.4, -2.6), (0.0, -2.6), (2.4, -2.6)]
    faces = [BERRY, SKY, LEAF]
    hop = [bob(lv, f"Hop{i}", "PositionY", spots_[i][1], spots_[i][1] + 0.35, 0.25 + 0.05 * i) for i in range(3)]
    rest = [still(lv, f"Rest{i}", "PositionY", spots_[i][1]) for i in range(3)]
    letter_a = [line([(-0.55, -0.6), (0.0, 0.65), (0.55, -0.6)], 0.22, WHITE), line([(-0.3, -0.05), (0.3, -0.05)], 0.22, WHITE)]
    letter_b = [line([(-0.45, -0.65), (-0.45, 0.65)] + arc(-0.05, 0.33, 0.32, 90, -90)[1:-1] + [(-0.45, 0.01)] +
                     arc(0.0, -0.32, 0.34, 90, -90)[1:] + [(-0.45, -0.66)], 0.22, WHITE)]
    lv.add(lv.obj("Floor", ground(-3.7, colour=WOOD)),
           *[lv.obj(f"Block{i}", rect((size, size), faces[i], corner=0.15),
                    rect((size - 0.35, size - 0.35), None, corner=0.1, outline=WHITE, width=0.06),
                    *(letter_a if i == 0 else letter_b if i == 1 else []), pos=spots_[i], anim=(rest[i], hop[i]))
             for i in range(3)])
    c_pts = arc(2.4 + 0.05, -2.6, 0.62, 50, 310)
    lv.draw("C", c_pts, width=0.22, color=WHITE, pos=spots_[2])
    lv.animate_part(rest[2], hop[2])
    lv.true_space(box(1.55, -3.45, 3.25, -1.75))
    lv.target(c_pts[0], 0.3)
    lv.target(polar((2.45, -2.6), 0.62, 180), 0.3, "yellow")
    lv.target(c_pts[-1], 0.3)
    lv.target(polar((2.45, -2.6), 0.62, 130), 0.22)
    lv.target(polar((2.45, -2.6), 0.62, 230), 0.22)
    for i in range(3):
        lv.win_clip(f"Art/Block{i}", f"Hop{i}")
    lv.win_clip("C", "Hop2")
    lv.checkmark = (2.8, 0.2)
    lv.hint_spacing = 0.7
    lv.shortcut("a straight stroke down the block", [c_pts[0], (1.95, -2.6), c_pts[-1]])
    return lv, False


@level
def fishhook():
    lv = Level("fishhook", "Fishing", "the hook")
    end = (0.9, -0.4)
    hook = [end, (0.9, -1.9)] + arc(0.45, -1.9, 0.45, 0, -180)[1:] + [(0.0, -1.45)]
    lv.add(lv.obj("Sky", rect((9, 3.0), SKY, (0, 3.5), outline=None)),
           lv.obj("Water", rect((9, 7.4), SEA, (0, -1.7), outline=None), line(wave(-4.46, 4.46, 2.0, 0.1, 5), 0.08, WHITE)),
           lv.obj("Boat", poly([(-4.5, 2.3), (-1.6, 2.3), (-2.1, 1.6), (-4.5, 1.6)], WOOD, outline=None),
                  line([(-4.46, 2.3), (-1.6, 2.3), (-2.1, 1.6), (-4.46, 1.6)], OUTLINE)),
           lv.obj("Rod", line([(-2.4, 2.4), (0.9, 4.5)], 0.12, BARK), line([(0.9, 4.5), end], 0.05, WHITE)),
           lv.obj("Weeds", line(wave(-5.3, -2.8, -3.2, 0.2, 1.5, vertical=True), 0.16, MOSS),
                  line(wave(-5.3, -3.6, 3.3, 0.2, 1.2, vertical=True), 0.16, MOSS)),
           lv.obj("Fish", poly(ellipse(0, 0, 0.9, 0.5), ORANGE), poly([(0.8, 0), (1.4, 0.45), (1.4, -0.45)], ORANGE),
                  circle(0.12, WHITE, (-0.45, 0.12)), circle(0.06, INK, (-0.48, 0.12), None),
                  line(arc(-0.75, -0.1, 0.15, 200, 300), 0.05), pos=(0.6, -3.6), rot=20,
                  anim=(still(lv, "FishStill", "PositionY", -3.6), bob(lv, "FishNibble", "PositionY", -3.6, -2.9, 0.5))),
           lv.obj("Worm", line(smooth([(0, 0), (0.2, -0.15), (0.1, -0.35), (0.25, -0.5)]), 0.14, BERRY), pos=(0.05, -1.5),
                  active=False))
    lv.draw("Hook", hook, width=0.14, color=STONE)
    lv.true_space(box(-0.5, -2.8, 1.5, 0.1))
    lv.target((0.9, -1.3), 0.3)
    lv.target((0.45, -2.35), 0.3, "yellow")
    lv.target((0.0, -1.55), 0.3)
    lv.enable_win.append("Art/Worm")
    lv.win_clip("Art/Fish", "FishNibble")
    lv.checkmark = (2.8, 3.0)
    lv.hint_spacing = 0.8
    lv.shortcut("a straight drop", [end, (0.9, -2.35)])
    return lv, False


@level
def houses():
    lv = Level("houses", "House numbers", "the 2")
    xs = (-2.9, 0.0, 2.9)
    colours = (ORANGE, SKY, LEAF)
    plate_y, k = -0.95, 1.4  # the number plates' height above the street, and the digits' size
    one = [(-0.15 * k, 0.2 * k), (0.05 * k, 0.35 * k), (0.05 * k, -0.3 * k)]
    three = arc(0, 0.15 * k, 0.18 * k, 150, -90) + arc(0, -0.18 * k, 0.18 * k, 90, -150)[1:]
    two = [(-0.3 * k, 0.15 * k)] + arc(0.0, 0.12 * k, 0.3 * k, 170, -40)[1:] + [(-0.32 * k, -0.35 * k), (0.35 * k, -0.35 * k)]
    two = [(x, y + plate_y) for x, y in two]
    lv.add(lv.obj("Street", ground(-3.6, colour=STONE, width=0.2)),
           *[lv.obj(f"House{i}", rect((2.6, 3.6), colours[i], (0, 1.8)), poly([(-1.5, 3.6), (1.5, 3.6), (0, 4.9)], BERRY),
                    rect((0.8, 1.3), BARK, (0, 0.65), corner=0.1), circle(0.06, SUN, (0.25, 0.65), None),
                    rect((1.3, 1.3), WHITE, (0, plate_y + 3.6), corner=0.1), pos=(x, -3.6)) for i, x in enumerate(xs)],
           lv.obj("One", line(one, 0.12), pos=(xs[0], plate_y)),
           lv.obj("Three", line(three, 0.12), pos=(xs[2], plate_y)),
           lv.obj("Lights", *[rect((0.55, 0.55), SUN, (x, 0.0), corner=0.05) for x in (xs[0] - 0.75, xs[0] + 0.75, xs[2] - 0.75,
                                                                                       xs[2] + 0.75)], pos=(0, 0.9),
                  active=False))
    lv.draw("Two", two, width=0.14)
    lv.true_space(box(-0.9, plate_y - 0.85, 0.9, plate_y + 0.95))
    lv.target(polar((0.0, plate_y + 0.12 * k), 0.3 * k, 60), 0.2)
    lv.target((-0.3 * k, plate_y - 0.33 * k), 0.2)
    lv.target((0.33 * k, plate_y - 0.35 * k), 0.2)
    lv.enable_win.append("Art/Lights")
    lv.checkmark = (2.8, 1.0)
    lv.hint_spacing = 0.5
    lv.shortcut("a 7", [(-0.3 * k, plate_y + 0.4 * k), (0.3 * k, plate_y + 0.4 * k), (-0.3 * k, plate_y - 0.35 * k)])
    return lv, False


@level
def skater():
    lv = Level("skater", "Ice skater", "the figure eight")
    top, bottom = (0.0, 1.35), (0.0, -1.45)
    r1, r2 = 1.3, 1.5
    # Down through the middle from the top loop, round the bottom loop, up through the middle, round the top.
    cross = (0.0, top[1] - r1)
    upper = [polar(top, r1, a) for a in range(270, 270 + 361, 4)]
    lower = [polar(bottom, r2, a) for a in range(90, 90 - 361, -4)]
    eight = upper[:] + lower[1:]
    lv.add(lv.obj("Ice", poly(ellipse(0, -0.3, 4.3, 3.6), SKY, outline=None), line(ellipse(0, -0.3, 4.3, 3.6) + [ellipse(0, -0.3, 4.3, 3.6)[0]], 0.1, WHITE)),
           lv.obj("Scratches", line([(-2.6, 1.8), (-1.9, 2.0)], 0.05, WHITE), line([(2.2, -2.6), (2.9, -2.3)], 0.05, WHITE)),
           lv.obj("Skater", *moved(kid(PLUM, arms="up", scale=0.9) + [line([(-0.35, 0), (0.05, 0)], 0.07, STONE),
                                                                       line([(0.05, 0), (0.45, 0)], 0.07, STONE)], 0, -1.0),
                  pos=(2.7, 3.3),
                  anim=(still(lv, "SkaterStill", "RotationZ", 0), spin(lv, "SkaterSpin", 360, 0.8))))
    lv.draw("Eight", eight, width=0.16, color=WHITE)
    lv.true_space(smooth([(0, 3.2), (1.9, 2.4), (1.9, 0.6), (1.1, 0.05), (2.2, -0.7), (2.2, -2.3), (0, -3.5), (-2.2, -2.3),
                          (-2.2, -0.7), (-1.1, 0.05), (-1.9, 0.6), (-1.9, 2.4)], closed=True, step=0.1))
    lv.target(polar(top, r1, 90), 0.35)
    lv.target(polar(top, r1, 0), 0.35)
    lv.target(polar(top, r1, 180), 0.35)
    lv.target(polar(bottom, r2, 0), 0.35)
    lv.target(polar(bottom, r2, 270), 0.35)
    lv.target(polar(bottom, r2, 180), 0.35)
    lv.target(cross, 0.3, "yellow")
    lv.block("TopHole", top, ("circle", 0.6))
    lv.block("BottomHole", bottom, ("circle", 0.7))
    lv.win_clip("Art/Skater", "SkaterSpin")
    lv.checkmark = (-2.8, 3.6)
    lv.hint_spacing = 1.2
    lv.shortcut("one big loop round both", smooth([(0, 2.65), (1.3, 1.35), (1.5, -1.45), (0, -2.95), (-1.5, -1.45), (-1.3, 1.35), (0, 2.65)]))
    return lv, False


def paper_clip(x, k=1.0):
    """A small paper clip standing on its end at x."""
    return line([(x, 0.0), (x, 0.55 * k)] + arc(x + 0.1 * k, 0.55 * k, 0.1 * k, 180, 0)[1:] + [(x + 0.2 * k, 0.1 * k)] +
                arc(x + 0.12 * k, 0.1 * k, 0.08 * k, 0, -180)[1:] + [(x + 0.04 * k, 0.45 * k)], 0.05 * k, STONE)


@level
def magnet():
    lv = Level("magnet", "Magnet", "the magnet")
    tips_y, half, top = -0.6, 1.4, 1.5
    u = [(-half, tips_y)] + [(-half, top)] + arc(0, top, half, 180, 0)[1:] + [(half, tips_y)]
    pull = lv.clip("Pull", [("", "PositionY", [(0, -3.3), (0.25, tips_y - 1.55)])], wrap="ClampForever")
    # The magnet's steel tips hang where its ends go, a stub of red above each: the rest is missing.
    lv.add(lv.obj("Tips", *[s for x in (-half, half) for s in (rect((0.78, 0.32), BERRY, (x, tips_y + 0.02)),
                                                                rect((0.78, 0.6), STONE, (x, tips_y - 0.38)))]),
           lv.obj("Clips", *[paper_clip(x, 1.5) for x in (-1.7, -1.35, 1.15, 1.5)],
                  pos=(0, -3.3), anim=(still(lv, "ClipsStill", "PositionY", -3.3), pull)),
           lv.obj("Table", ground(-3.35, colour=WOOD, width=0.16)),
           lv.obj("Zap", *[line([polar((0, 0), 0.3, a), polar((0, 0), 0.6, a)], 0.07, SUN) for a in (200, 240, 300, 340)],
                  pos=(0, tips_y - 0.9), active=False, anim=(pulse(lv, "ZapPulse", 0.8, 1.2, 0.2),)))
    lv.draw_shapes("Magnet", u, line(u, 0.78, INK), line(u, 0.62, BERRY), line([(-1.15, 1.9), (-0.85, 2.35)], 0.1, WHITE))
    lv.true_space(box(-2.3, -1.1, 2.3, 3.5))
    lv.target((-half, 0.6), 0.4)
    lv.target((0.0, top + half), 0.4, "yellow")
    lv.target((half, 0.6), 0.4)
    lv.target((half, tips_y + 0.05), 0.38)
    lv.enable_win.append("Art/Zap")
    lv.win_clip("Art/Clips", "Pull")
    lv.checkmark = (2.8, 3.8)
    lv.shortcut("a bar across the tips", [(-half, tips_y), (half, tips_y)])
    return lv, False


@level
def mustache():
    lv = Level("mustache", "Gentleman", "the curly mustache")
    c = (0.0, 0.3)
    # Right half: a sweep from under the nose out to the cheek, then a curl up and inwards; the left half
    # is its mirror, drawn from its curl's inside out.
    right = [(0.15 + 1.15 * t, -0.55 - 0.25 * math.sin(math.pi * t)) for t in (i / 60 for i in range(61))]
    for i in range(1, 51):
        t = i / 50
        a = math.radians(-90 + 320 * t)
        r = 0.42 * (1 - 0.55 * t)
        right.append((1.3 + r * math.cos(a), -0.13 + r * math.sin(a)))
    left = [(-x, y) for x, y in right]
    stroke = [(x + c[0], y + c[1]) for x, y in left[::-1] + right]
    lv.add(lv.obj("Suit", poly(arc(0, -4.6, 2.6, 0, 180), NIGHT), poly([(-0.5, -2.0), (0.5, -2.0), (0, -3.0)], WHITE),
                  poly([(-0.3, -2.15), (0.3, -2.15), (0.15, -2.4), (-0.15, -2.4)], BERRY, width=0.05)),
           lv.obj("Head", circle(1.95, SKIN), circle(0.35, SKIN, (-1.95, 0.0)), circle(0.35, SKIN, (1.95, 0.0)), pos=c),
           lv.obj("Eyes", circle(0.14, INK, (-0.6, 0.55), None), circle(0.14, INK, (0.6, 0.55), None),
                  line(arc(-0.6, 0.75, 0.3, 30, 150), 0.07), line(arc(0.6, 0.75, 0.3, 30, 150), 0.07), pos=c),
           lv.obj("Mouth", line(arc(0, -0.75, 0.35, 220, 320), 0.07), pos=c))
    lv.draw("Mustache", stroke, width=0.2, color=BARK)
    lv.add(lv.obj("Nose", poly(ellipse(0, 0, 0.32, 0.4), SKIN), pos=(c[0], c[1] - 0.1)),
           lv.obj("Hat", rect((3.3, 0.3), NIGHT, (0, 0), corner=0.12), rect((2.2, 1.7), NIGHT, (0, 0.95), corner=0.2),
                  rect((2.2, 0.28), BERRY, (0, 0.3), outline=None), pos=(0, 2.25),
                  anim=(still(lv, "HatStill", "RotationZ", 0), bob(lv, "HatTip", "RotationZ", 0, 12, 0.35))),
           lv.obj("Monocle", circle(0.3, None, width=0.06), line([(0.3, -0.05), (0.5, -0.9)], 0.04), pos=(c[0] + 0.6, c[1] + 0.55),
                  active=False))
    lv.true_space(box(-2.05, -0.75, 2.05, 1.0))
    lv.target(stroke[0], 0.22)
    lv.target(polar((c[0] - 1.3, c[1] - 0.13), 0.42, 90), 0.25)
    lv.target((c[0], c[1] - 0.55), 0.3, "yellow")
    lv.target(polar((c[0] + 1.3, c[1] - 0.13), 0.42, 90), 0.25)
    lv.target(stroke[-1], 0.22)
    lv.enable_win.append("Art/Monocle")
    lv.win_clip("Art/Hat", "HatTip")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 0.7
    lv.shortcut("a plain sweep under the nose", smooth([(c[0] - 1.6, c[1] - 0.13), (c[0], c[1] - 0.6), (c[0] + 1.6, c[1] - 0.13)]))
    return lv, False


@level
def robot():
    lv = Level("robot", "Robot", "the antenna")
    top, ball = (0.0, 1.85), (0.0, 4.0)
    spring = [top] + zigzag((0.0, top[1] + 0.25), (0.0, ball[1] - 0.35), 6, 0.28, both=True) + [(0.0, ball[1] - 0.3)]
    blink = lv.clip("Blink", [("", "ColorA", [(0, 1), (0.2, 0.2), (0.4, 1)])], wrap="Loop")
    lv.add(lv.obj("Ball", circle(0.32, BERRY), circle(0.1, WHITE, (-0.1, 0.1), None), pos=ball),
           lv.obj("BallLit", circle(0.32, SUN, outline=ORANGE), pos=ball, active=False, anim=(blink,)),
           lv.obj("Body", rect((3.2, 2.6), STONE, (0, -2.8), corner=0.3), rect((1.6, 1.0), WHITE, (0, -2.6), corner=0.15),
                  *[circle(0.12, c, (x, -2.6), None) for x, c in ((-0.45, BERRY), (0, SUN), (0.45, LEAF))],
                  rect((0.7, 0.5), STONE, (0, -1.25))),
           lv.obj("Head", rect((3.4, 2.8), STONE, (0, 0.45), corner=0.35), rect((0.45, 1.0), SEA, (-1.9, 0.45), corner=0.15),
                  rect((0.45, 1.0), SEA, (1.9, 0.45), corner=0.15), rect((0.9, 0.3), STONE, (0, 1.95), corner=0.1),
                  circle(0.42, WHITE, (-0.75, 0.75)), circle(0.42, WHITE, (0.75, 0.75)),
                  circle(0.18, INK, (-0.75, 0.75), None), circle(0.18, INK, (0.75, 0.75), None),
                  rect((1.5, 0.4), NIGHT, (0, -0.35), corner=0.1),
                  *[line([(x, -0.55), (x, -0.15)], 0.05, WHITE) for x in (-0.4, 0.0, 0.4)]))
    lv.draw("Antenna", spring, width=0.12)
    lv.true_space(box(-0.9, 1.6, 0.9, 4.55))
    for p in spring[2:-2]:
        lv.target(p, 0.22)
    lv.target(spring[-1], 0.3)
    lv.disable_win.append("Art/Ball")
    lv.enable_win.append("Art/BallLit")
    lv.checkmark = (2.6, 4.0)
    lv.hint_spacing = 0.7
    return lv, False


@level
def catears():
    lv = Level("catears", "Cat", "the ears")
    c = (0.0, 0.6)
    r = 2.0
    left_base, right_base = polar(c, r, 150), polar(c, r, 30)
    ears = [polar(c, r, 160), (-1.85, 3.45), polar(c, r, 110), polar(c, r, 70), (1.85, 3.45), polar(c, r, 20)]
    lv.add(lv.obj("Body", poly(ellipse(0, -3.0, 1.9, 1.5), STONE), line(smooth([(1.7, -3.6), (2.8, -3.2), (3.1, -2.0), (2.7, -1.3)]),
                                                                             0.22, INK)),
           lv.obj("Tail", line(smooth([(1.7, -3.6), (2.8, -3.2), (3.1, -2.0), (2.7, -1.3)]), 0.14, STONE)))
    lv.draw_shapes("Ears", ears, poly(ears + arc(c[0], c[1], r - 0.05, 20, 160)[1:-1], STONE, width=STROKE),
                   poly([(-1.55, 2.45), (-1.75, 3.1), (-1.1, 2.55)], BERRY, outline=None),
                   poly([(1.55, 2.45), (1.75, 3.1), (1.1, 2.55)], BERRY, outline=None))
    lv.add(lv.obj("Head", circle(r, STONE), pos=c),
           lv.obj("Face", circle(0.22, LEAF, (-0.75, 0.35)), circle(0.22, LEAF, (0.75, 0.35)),
                  poly([(-0.05, 0.35), (0.05, 0.35), (0, 0.28)], INK, outline=None),
                  circle(0.1, INK, (-0.75, 0.35), None), circle(0.1, INK, (0.75, 0.35), None),
                  poly([(-0.2, -0.15), (0.2, -0.15), (0, -0.35)], BERRY, width=0.05),
                  line(arc(-0.2, -0.45, 0.2, 200, 340), 0.06), line(arc(0.2, -0.45, 0.2, 200, 340), 0.06),
                  *[line([(sx * 0.55, -0.3 + dy), (sx * 1.7, -0.15 + dy * 2.2)], 0.05) for sx in (-1, 1) for dy in (-0.12, 0.12)],
                  pos=c),
           lv.obj("Note", circle(0.16, INK, outline=None), line([(0.14, 0), (0.14, 0.55), (0.38, 0.45)], 0.07), pos=(2.7, 3.0),
                  active=False, anim=(bob(lv, "NoteUp", "PositionY", 3.0, 3.5, 0.6),)))
    lv.true_space([(-2.7, 0.8), (-2.5, 4.1), (2.5, 4.1), (2.7, 0.8)] + [polar(c, r - 0.45, a) for a in range(10, 171, 10)])
    lv.target(ears[1], 0.35)
    lv.target((0.0, polar(c, r, 90)[1]), 0.35)
    lv.target(ears[4], 0.35)
    lv.target(ears[-1], 0.35)
    lv.enable_win.append("Art/Note")
    lv.checkmark = (-2.8, 4.4)
    lv.shortcut("a dome over the head", arc(c[0], c[1], r + 0.1, 160, 20))
    return lv, False


@level
def question():
    lv = Level("question", "Puzzled", "the question mark")
    bubble = (1.3, 2.6)
    m = (bubble[0] + 0.2, bubble[1] + 0.35)  # the middle of the cloud, where the mark goes
    mark = arc(m[0], m[1] + 0.3, 0.55, 160, -60) + [(m[0], m[1] - 0.45)]
    lv.add(lv.obj("Kid", *kid(SEA, arms="think", scale=1.6), pos=(-1.6, -4.6)),
           lv.obj("Dots", circle(0.15, WHITE, (-0.6, -0.6)), circle(0.22, WHITE, (-0.1, 0.3)), circle(0.3, WHITE, (0.45, 1.2))),
           lv.obj("Bubble", *cloud_shapes(1.6), pos=bubble),
           lv.obj("Dot", circle(0.13, INK, outline=None), pos=(m[0], m[1] - 0.78)),
           lv.obj("Bulb", circle(0.45, SUN, outline=ORANGE), rect((0.35, 0.3), STONE, (0, -0.5), corner=0.05, width=0.05),
                  *[line([polar((0, 0), 0.6, a), polar((0, 0), 0.85, a)], 0.07, ORANGE) for a in (30, 90, 150)],
                  pos=(-1.6, 0.0), active=False, anim=(pulse(lv, "BulbPulse", 0.9, 1.15, 0.3),)))
    lv.draw("Mark", mark, width=0.2)
    lv.true_space(box(m[0] - 1.1, m[1] - 0.65, m[0] + 1.0, m[1] + 1.15))
    lv.target(polar((m[0], m[1] + 0.3), 0.55, 90), 0.28)
    lv.target(polar((m[0], m[1] + 0.3), 0.55, 0), 0.28)
    lv.target((m[0], m[1] - 0.4), 0.28)
    lv.enable_win.append("Art/Bulb")
    lv.checkmark = (-2.8, 4.0)
    lv.hint_spacing = 0.6
    lv.shortcut("a straight stroke down to the dot", [mark[0], (m[0], m[1] - 0.45)])
    return lv, False


@level
def hero():
    lv = Level("hero", "Superhero", "the S on the shield")
    chest = (0.0, -0.8)
    shield = [(-1.2, 0.7), (1.2, 0.7), (1.4, 0.2), (0.0, -1.3), (-1.4, 0.2)]
    s_pts = smooth([(0.45, 0.35), (0.0, 0.45), (-0.45, 0.25), (-0.2, -0.05), (0.3, -0.2), (0.2, -0.55), (-0.45, -0.55)])
    s_pts = [(x + chest[0], y + chest[1]) for x, y in s_pts]
    flap = lv.clip("CapeFlap", [("", "RotationZ", [(0, 0), (0.3, -8), (0.6, 0)])], wrap="Loop")
    lv.add(lv.obj("Cape", poly([(-1.6, 1.0), (1.6, 1.0), (2.6, -4.6), (-2.6, -4.6)], BERRY), pos=(0, 0.9),
                  anim=(still(lv, "CapeStill", "RotationZ", 0), flap)),
           lv.obj("Legs", rect((0.6, 1.6), NIGHT, (-0.5, -4.2), corner=0.2), rect((0.6, 1.6), NIGHT, (0.5, -4.2), corner=0.2),
                  rect((0.8, 0.4), BERRY, (-0.6, -5.05), corner=0.15), rect((0.8, 0.4), BERRY, (0.6, -5.05), corner=0.15)),
           lv.obj("Body", rect((2.6, 3.4), SEA, (0, -1.6), corner=0.5), rect((2.6, 0.35), SUN, (0, -3.0), corner=0.1),
                  line([(-1.3, 0.0), (-2.0, 1.6)], 0.35, SEA), line([(1.3, 0.0), (2.0, 1.6)], 0.35, SEA),
                  circle(0.28, SKIN, (-2.05, 1.8)), circle(0.28, SKIN, (2.05, 1.8))),
           lv.obj("Head", circle(1.05, SKIN, (0, 1.2)), poly(arc(0, 1.2, 1.1, 10, 170) + [(-0.8, 1.5), (0, 1.75), (0.8, 1.5)], BARK),
                  rect((1.7, 0.4), PLUM, (0, 1.25), corner=0.2, outline=None),
                  circle(0.1, INK, (-0.4, 1.25), None), circle(0.1, INK, (0.4, 1.25), None),
                  line(arc(0, 0.95, 0.35, 220, 320), 0.07)),
           lv.obj("Shield", poly(shield, SUN, outline=BERRY, width=0.1), pos=chest))
    lv.draw("S", s_pts, width=0.16, color=BERRY)
    lv.true_space(box(chest[0] - 1.45, chest[1] - 1.3, chest[0] + 1.45, chest[1] + 0.95))
    for i in (len(s_pts) // 6, len(s_pts) // 2, 5 * len(s_pts) // 6):
        lv.target(s_pts[i], 0.2)
    lv.target(s_pts[-1], 0.2)
    lv.win_clip("Art/Cape", "CapeFlap")
    lv.checkmark = (2.8, 3.6)
    lv.hint_spacing = 0.5
    lv.shortcut("a slash across the shield", [s_pts[0], s_pts[-1]])
    return lv, False
