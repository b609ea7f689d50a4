"""Simple strokes for the early levels: a V, a U, an arc, a zigzag of a few teeth, a sag between two ends.
Targets are large and the true space loose; a finished twin in the picture shows what is missing where
the picture alone might not."""

import math

from figures import bird, dog, grass_tufts, ground, hand_of, kid, leaf, spots, tree
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PLUM, SEA, SKIN, SKY, STONE, STROKE,
                      SUN, WHITE, WOOD, Level, arc, at, bob, moved, box, circle, ellipse, level, line, poly, pulse, rect,
                      shift, smooth, spin, star_points, still, wave)


@level
def icecream():
    lv = Level("icecream", "Ice cream", "the cone")
    # The scoop's lower edge drips in scallops over the cone's rim.
    hem = smooth([(-1.3, 0.0), (-1.05, -0.35), (-0.75, -0.1), (-0.4, -0.45), (0.0, -0.15), (0.35, -0.5), (0.7, -0.12),
                  (1.0, -0.4), (1.3, 0.0)])
    scoop = arc(0, 0, 1.3, 0, 180, ry=1.25) + hem[1:-1]
    cone = [(-1.25, 0.55), (0.0, -3.7), (1.25, 0.55)]
    lv.draw_shapes("Cone", cone, poly(cone, WOOD, width=STROKE),
                   *[line([(-1.05 + 0.5 * i, 0.55), (-1.05 + 0.5 * i + 0.9, -1.9)], 0.06, BARK) for i in range(3)],
                   *[line([(1.05 - 0.5 * i, 0.55), (1.05 - 0.5 * i - 0.9, -1.9)], 0.06, BARK) for i in range(3)])
    # The scoop and its cherry are made after the cone, so they sit in it.
    lv.add(lv.obj("Scoop", poly(scoop, CREAM), pos=(0, 1.0)),
           lv.obj("Sprinkles", *[line([p, (p[0] + 0.18 * math.cos(a), p[1] + 0.18 * math.sin(a))], 0.08, c)
                                 for p, a, c in (((-0.6, 1.9), 0.5, BERRY), ((0.2, 2.1), 2.2, SKY), ((0.6, 1.4), 1.1, LEAF),
                                                 ((-0.2, 1.3), 2.8, SUN), ((-0.9, 1.3), 1.8, PLUM), ((0.8, 2.0), 0.2, BERRY))],
                  active=False),
           lv.obj("Cherry", line(smooth([(0, 0.25), (0.1, 0.6), (0.35, 0.8)]), 0.07), circle(0.3, BERRY),
                  circle(0.08, WHITE, (-0.1, 0.1), None), pos=(0.0, 2.5),
                  anim=(still(lv, "CherryStill", "PositionY", 2.5), bob(lv, "CherryHop", "PositionY", 2.5, 2.8, 0.3))))
    lv.true_space(box(-2.3, -4.4, 2.3, 1.1))
    lv.target((-1.2, 0.45), 0.55)
    lv.target((0.0, -3.5), 0.55, "yellow")
    lv.target((1.2, 0.45), 0.55)
    lv.enable_win.append("Art/Sprinkles")
    lv.win_clip("Art/Cherry", "CherryHop")
    lv.checkmark = (2.8, 3.4)
    lv.hint_spacing = 1.1
    lv.shortcut("a flat line under the scoop", [(-1.25, 0.55), (1.25, 0.55)])
    return lv, False


@level
def sailboat():
    lv = Level("sailboat", "Sailboat", "the sail")
    hull = [(-2.6, -1.2), (2.6, -1.2), (1.9, -2.3), (-1.9, -2.3)]
    sail = [(0.15, 2.6), (2.4, -0.95), (0.15, -0.95), (0.15, 2.6)]
    bob_clip = bob(lv, "BoatBob", "PositionY", 0, 0.18, 0.7)
    rest = still(lv, "BoatStill", "PositionY", 0)
    lv.add(lv.obj("Sky", rect((9, 6.9), SKY, (0, 1.45), outline=None)),
           lv.obj("Sun", circle(0.7, SUN, outline=ORANGE), pos=(-2.9, 3.7)),
           lv.obj("Boat", poly(hull, WOOD), line([(-2.3, -1.65), (2.3, -1.65)], 0.06, BARK),
                  line([(0, -1.2), (0, 2.9)], 0.16), poly([(0, 2.9), (0.6, 2.7), (0, 2.5)], BERRY, width=0.05),
                  line([(0.0, -0.95), (2.5, -0.95)], 0.1), anim=(rest, bob_clip)),
           lv.obj("Gull", *bird(0.35), pos=(2.6, 2.8), active=False,
                  anim=(bob(lv, "GullGlide", "PositionX", 2.6, 1.6, 1.5),)),
           lv.obj("Sea", poly([(-4.5, -1.9)] + wave(-4.5, 4.5, -1.9, 0.12, 4) + [(4.5, -5.5), (-4.5, -5.5)], SEA,
                              outline=None),
                  line(wave(-4.46, 4.46, -1.9, 0.12, 4), 0.08, WHITE)))
    lv.draw_shapes("Sail", sail, poly(sail[:-1], WHITE, width=STROKE), line([(0.6, 0.5), (1.6, 0.5)], 0.06, SKY))
    lv.animate_part(rest, bob_clip)
    lv.true_space(box(-0.7, -1.5, 3.2, 3.3))
    lv.target((0.15, 2.4), 0.5)
    lv.target((2.3, -0.9), 0.5, "yellow")
    lv.target((0.35, -0.9), 0.5)
    lv.enable_win.append("Art/Gull")
    lv.win_clip("Art/Boat", "BoatBob")
    lv.win_clip("Sail", "BoatBob")
    lv.checkmark = (2.9, 4.0)
    lv.shortcut("down the sail's slope alone", [(0.15, 2.6), (2.4, -0.95)])
    return lv, False


@level
def mushroom():
    lv = Level("mushroom", "Mushroom", "the cap")
    # A small one beside it, whole, shows what the big stem has lost.
    small = [poly(smooth([(-0.28, 0), (-0.22, 0.55), (0.22, 0.55), (0.28, 0)], closed=False) + [(0.28, 0)], CREAM),
             poly(arc(0, 0.5, 0.75, 180, 0, ry=0.65) + [(0.6, 0.45), (-0.6, 0.45)], BERRY),
             *spots([(-0.35, 0.8), (0.2, 0.95), (0.45, 0.65)], 0.1)]
    lv.add(lv.obj("Ground", ground(-3.6), *grass_tufts(-3.6, (-3.3, -1.2, 1.6, 3.7))),
           lv.obj("Stem", poly(smooth([(-0.75, -3.6), (-0.55, -2.0), (-0.7, -0.8), (0.7, -0.8), (0.55, -2.0),
                                       (0.75, -3.6)], closed=False) + [(0.75, -3.6)], CREAM),
                  line(arc(0, -1.45, 0.85, 200, 340, ry=0.25), 0.08)),
           lv.obj("Small", *small, pos=(2.7, -3.6)))
    dome = ellipse(0, -0.9, 2.3, 2.3, 180, 0)
    under = smooth([(2.3, -0.9), (1.2, -1.15), (0, -1.2), (-1.2, -1.15), (-2.3, -0.9)])
    lv.draw_shapes("Cap", dome, poly(dome + under[1:-1], BERRY, width=STROKE),
                   *spots([(-1.2, 0.2), (0.0, 0.9), (1.1, 0.1), (-0.3, -0.3), (0.7, -0.5), (-1.6, -0.6)], 0.26))
    lv.add(lv.obj("Ladybug", circle(0.3, BERRY), circle(0.16, INK, (-0.3, 0), None), line([(0, -0.3), (0, 0.3)], 0.04),
                  circle(0.06, INK, (0.1, 0.12), None), circle(0.06, INK, (0.12, -0.14), None), pos=(0.6, 1.28),
                  rot=90, active=False, anim=(bob(lv, "LadybugWalk", "PositionX", 0.6, -0.4, 1.4),)))
    lv.true_space(box(-3.0, -1.5, 3.0, 2.1))
    lv.target((-2.2, -0.8), 0.55)
    lv.target((0.0, 1.4), 0.55, "yellow")
    lv.target((2.2, -0.8), 0.55)
    lv.enable_win.append("Art/Ladybug")
    lv.checkmark = (2.9, 3.4)
    lv.hint_spacing = 1.1
    lv.shortcut("a flat line across the stem's top", [(-2.3, -0.9), (2.3, -0.9)])
    return lv, False


@level
def swing():
    lv = Level("swing", "Swing", "the swing")
    pivot = (0.0, 2.3)
    lv.add(lv.obj("Tree", rect((0.9, 7.4), BARK, (-3.4, -1.0), corner=0.2),
                  poly(smooth([(-3.2, 2.6), (0.0, 2.55), (2.4, 2.45), (2.6, 2.15), (0.0, 2.05), (-3.2, 1.9)],
                              closed=True, step=0.08), BARK),
                  circle(1.3, LEAF, (-3.1, 3.4)), circle(1.0, MOSS, (-1.6, 3.4)), circle(0.9, LEAF, (0.3, 3.2)),
                  circle(0.8, MOSS, (1.9, 3.0))),
           lv.obj("Ground", ground(-4.7), *grass_tufts(-4.7, (-1.8, 0.6, 2.9))),
           lv.obj("Kid", *kid(SEA), pos=(2.9, -4.7)))
    ropes = [(-1.0, 2.2), (-1.0, -2.0), (1.0, -2.0), (1.0, 2.2)]
    # The rider sits on the seat, its hips behind it: in the part's own units, below the pivot.
    on_swing = lv.obj("Rider", *kid(SEA, arms="up"), pos=(0.0, -2.0 - 0.55 - pivot[1]))
    lv.draw_shapes("Swing", ropes, line([ropes[0], ropes[1]], 0.12), line([ropes[2], ropes[3]], 0.12),
                   rect((2.4, 0.3), WOOD, (0, -2.0), corner=0.1), pos=pivot, children=[on_swing])
    lv.animate_part(still(lv, "SwingStill", "RotationZ", 0), bob(lv, "SwingSway", "RotationZ", -14, 14, 0.9))
    lv.true_space(box(-1.9, -2.9, 1.9, 2.7))
    lv.target((-1.0, -2.0), 0.5)
    lv.target((1.0, -2.0), 0.5)
    lv.target((1.0, 1.9), 0.5)
    lv.disable_win.append("Art/Kid")
    lv.win_clip("Swing", "SwingSway")
    lv.checkmark = (2.9, 4.0)
    lv.shortcut("one rope down and up the middle", [(-1.0, 2.2), (-1.0, -2.0), (1.0, 1.9)])
    return lv, False


@level
def bridge():
    lv = Level("bridge", "Bridge", "the bridge")
    # On the win a cart rolls over: along the road, up the arch and down again.
    road = [(-2.9, -0.43), (-2.0, -0.43)] + [(x, y + 0.2) for x, y in arc(0, -2.2, 2.6, 139.5, 40.5)[::6]] + \
        [(2.0, -0.43), (2.9, -0.43)]
    times = [0.0]
    for p, q in zip(road, road[1:]):
        times.append(times[-1] + math.dist(p, q) / 3.0)
    cross = lv.clip("CartCross", [("", "PositionX", list(zip(times, [p[0] for p in road]))),
                                  ("", "PositionY", list(zip(times, [p[1] for p in road])))], wrap="PingPong")
    lv.add(lv.obj("River", rect((4.2, 3.0), SEA, (0, -2.6), outline=None), line(wave(-1.6, 1.6, -1.7, 0.08, 3), 0.07, WHITE),
                  line(wave(-1.2, 1.2, -2.6, 0.08, 2.5), 0.07, WHITE)),
           *[lv.obj(f"Bank{side}", poly([(k * 4.5, -0.5), (k * 2.0, -0.5), (k * 1.8, -1.1), (k * 2.1, -4.1), (k * 4.5, -4.1)],
                                        LEAF, outline=None),
                    line([(k * 4.46, -0.5), (k * 2.0, -0.5), (k * 1.8, -1.1), (k * 2.1, -4.1), (k * 4.46, -4.1)], OUTLINE))
             for side, k in (("Left", -1), ("Right", 1))],
           lv.obj("Road", line([(-4.4, -0.5), (-2.05, -0.5)], 0.14, BARK), line([(2.05, -0.5), (4.4, -0.5)], 0.14, BARK)),
           lv.obj("Trees", *moved(tree(1.2, 0.6), -3.85, -0.5), *moved(tree(1.5, 0.6), 3.85, -0.5)),
           lv.obj("Cart", rect((1.2, 0.6), BERRY, (0, 0.45), corner=0.1), circle(0.2, NIGHT, (-0.35, 0.15)),
                  circle(0.2, NIGHT, (0.35, 0.15)), pos=(-2.9, -0.43), anim=(still(lv, "CartStill", "PositionX", -2.9),
                                                                             cross)))
    arch = arc(0, -2.2, 2.6, 139.5, 40.5)
    lv.draw_shapes("Bridge", arch, line(arch, 0.4, INK), line(arch, 0.26, WOOD),
                   *[line([p, (p[0], p[1] + 0.45)], 0.08) for p in arch[4:-4:6]],
                   line([(p[0], p[1] + 0.45) for p in arch[4:-3]], 0.08))
    lv.true_space(box(-2.8, -1.3, 2.8, 1.4))
    lv.target(arch[0], 0.5)
    lv.target((0, 0.4), 0.5, "yellow")
    lv.target(arch[-1], 0.5)
    lv.win_clip("Art/Cart", "CartCross")
    lv.checkmark = (2.9, 3.2)
    return lv, False


@level
def envelope():
    lv = Level("envelope", "Envelope", "the flap")
    w, h, y0 = 5.6, 3.6, -1.6
    lv.add(lv.obj("Letter", rect((4.6, 3.0), WHITE, (0, 0.6)), *[line([(-1.8, 1.6 - 0.45 * i), (1.4 - 0.4 * (i % 2), 1.6 - 0.45 * i)],
                                                                        0.07, STONE) for i in range(4)]),
           lv.obj("Back", rect((w, h), SKY, (0, y0))),
           lv.obj("Folds", line([(-w / 2, y0 - h / 2), (0, y0 + 0.1), (w / 2, y0 - h / 2)], 0.08)),
           lv.obj("Stamp", rect((0.8, 0.95), WHITE, (2.1, -2.55)), circle(0.25, SUN, (2.1, -2.55), None)),
           lv.obj("Hearts", *[poly(shift(heart_pts(0.35), x, y), BERRY, width=0.05) for x, y in ((-3.4, 2.6), (3.2, 3.3))],
                  active=False, anim=(bob(lv, "HeartsUp", "PositionY", 0, 0.5, 0.8),)))
    flap = [(-w / 2, y0 + h / 2), (0, y0 - 0.55), (w / 2, y0 + h / 2)]
    lv.draw_shapes("Flap", flap, poly(flap, SEA, width=STROKE))
    lv.add(lv.obj("Seal", poly(heart_pts(0.5), BERRY), pos=(0, y0 - 0.1), active=False))
    lv.true_space(box(-3.5, -2.9, 3.5, 0.9))
    lv.target(flap[0], 0.5)
    lv.target((0, y0 - 0.4), 0.5, "red")
    lv.target(flap[2], 0.5)
    lv.disable_win.append("Art/Letter")
    lv.enable_win += ["Art/Seal", "Art/Hearts"]
    lv.checkmark = (2.9, 2.2)
    lv.shortcut("a lid straight across", [flap[0], flap[2]])
    return lv, False


def heart_pts(size):
    from levelgen import heart_points
    return heart_points(size)


@level
def sleepy():
    lv = Level("sleepy", "Sleepy cat", "the big Z")
    zs = [((0.6, 0.9), 0.35), ((1.35, 1.75), 0.55)]
    lv.add(lv.obj("Cushion", rect((4.2, 0.9), PLUM, corner=0.4), pos=(-0.6, -2.3)),
           lv.obj("Cat", *moved(cat_shapes(), -0.6, -1.85)),
           *[lv.obj(f"Z{i}", line([(-s / 2, s / 2), (s / 2, s / 2), (-s / 2, -s / 2), (s / 2, -s / 2)], 0.1 + 0.04 * i),
                    pos=p, anim=(still(lv, f"Z{i}Still", "PositionY", p[1]),
                                 bob(lv, f"Z{i}Float", "PositionY", p[1], p[1] + 0.3, 0.6 + 0.2 * i)))
             for i, (p, s) in enumerate(zs)],
           lv.obj("Moon", circle(0.8, CREAM, outline=SUN), circle(0.65, "#faf7f0", (0.35, 0.25), None), pos=(-2.8, 3.4)),
           *[lv.obj(f"Star{i}", poly(star_points(0.22, 0.09, 5), SUN, width=0.04), pos=p)
             for i, p in enumerate([(-1.2, 3.9), (0.3, 3.3), (3.4, 1.0)])])
    big = [(1.9, 3.9), (3.5, 3.9), (1.9, 2.3), (3.5, 2.3)]
    lv.draw("Z", big)
    lv.true_space(box(1.2, 1.6, 4.2, 4.6))
    for p in big:
        lv.target(p, 0.45)
    for i in range(2):
        lv.win_clip(f"Art/Z{i}", f"Z{i}Float")
    lv.checkmark = (-0.6, 4.4)
    lv.shortcut("a slash from corner to corner", [big[0], big[3]])
    lv.shortcut("a 7 without its foot", big[:3])
    return lv, False


def cat_shapes():
    from figures import cat
    return cat(sleeping=True)


@level
def leash():
    lv = Level("leash", "Walk the dog", "the leash")
    kid_at = (-2.7, -4.2)
    hand = hand_of(kid_at, scale=1.1)
    lv.add(lv.obj("Ground", ground(-4.2), *grass_tufts(-4.2, (-0.8, 3.8))),
           lv.obj("Kid", *kid(LEAF, arms="reach", scale=1.1), pos=kid_at),
           lv.obj("Bush", circle(0.5, MOSS, (-0.45, 0.45)), circle(0.6, LEAF, (0.1, 0.6)), circle(0.45, MOSS, (0.6, 0.4)),
                  pos=(-0.2, -4.2)),
           lv.obj("Dog", *dog(), pos=(2.6, -4.2)),
           lv.obj("Tail", line(smooth([(0, 0), (0.3, 0.25), (0.45, 0.6)]), 0.14), pos=(3.55, -3.1),
                  anim=(still(lv, "TailStill", "RotationZ", 0), bob(lv, "TailWag", "RotationZ", -30, 20, 0.15))),
           lv.obj("Heart", poly(heart_pts(0.3), BERRY, width=0.05), pos=(1.6, -1.9), active=False,
                  anim=(bob(lv, "HeartUp", "PositionY", -1.9, -1.4, 0.7),)))
    collar = (2.6 - 0.75, -4.2 + 1.05)
    leash_pts = smooth([hand, (-0.9, -2.05), (0.4, -2.1), collar])
    lv.draw("Leash", leash_pts, width=0.14, color=BERRY)
    lv.true_space(box(-2.3, -3.5, 2.4, -1.1))
    lv.target(hand, 0.45)
    lv.target((0.0, -2.15), 0.45)
    lv.target(collar, 0.45)
    lv.block("Bush", (-0.15, -3.65), ("circle", 0.85))
    lv.win_clip("Art/Tail", "TailWag")
    lv.enable_win.append("Art/Heart")
    lv.checkmark = (2.8, 0.6)
    return lv, False


@level
def carrot():
    lv = Level("carrot", "Carrot", "the leaves")
    body = smooth([(-0.95, 1.25), (-0.7, -1.2), (0.0, -4.15), (0.7, -1.2), (0.95, 1.25)], step=0.08)
    lv.add(lv.obj("Board", rect((5.0, 0.5), WOOD, (0, -4.45), corner=0.2)),
           lv.obj("Carrot", poly(body, ORANGE), *[line(arc(0, y, w, 200, 250), 0.06, BARK)
                                                   for y, w in ((-0.2, 0.8), (-1.4, 0.6), (-2.5, 0.45))]),
           lv.obj("Bunny", poly(ellipse(0, 0.9, 0.22, 0.7), WHITE), poly(ellipse(0.55, 0.8, 0.22, 0.7), WHITE),
                  circle(0.7, WHITE, (0.3, 0.0)), circle(0.07, INK, (0.05, 0.1), None), circle(0.07, INK, (0.5, 0.1), None),
                  circle(0.09, BERRY, (0.28, -0.12), None), pos=(3.2, 2.3), active=False,
                  anim=(bob(lv, "BunnyPeek", "PositionY", 1.9, 2.4, 0.5),)))
    leaves = [(-0.7, 1.3), (-1.5, 3.0), (-0.3, 1.9), (0.05, 3.6), (0.35, 1.9), (1.45, 2.9), (0.7, 1.3)]
    lv.draw_shapes("Leaves", leaves, poly(leaves, LEAF, width=STROKE))
    lv.true_space(box(-2.1, 0.9, 2.1, 4.3))
    for i in (1, 2, 3, 4, 5):
        lv.target(leaves[i], 0.42)
    lv.enable_win.append("Art/Bunny")
    lv.checkmark = (-2.8, 3.6)
    lv.shortcut("a dome over the top", smooth([(-0.7, 1.3), (-1.5, 3.0), (0.05, 3.6), (1.45, 2.9), (0.7, 1.3)]))
    return lv, False


@level
def cherries():
    lv = Level("cherries", "Cherries", "the stems")
    joint = (0.2, 2.6)
    left, right = (-1.3, -1.2), (1.3, -1.6)
    sway = bob(lv, "BunchSway", "RotationZ", -6, 6, 0.8)
    rest = still(lv, "BunchStill", "RotationZ", 0)
    fruit = [circle(0.95, BERRY, left), circle(0.25, WHITE, (left[0] - 0.35, left[1] + 0.35), None),
             circle(0.95, BERRY, right), circle(0.25, WHITE, (right[0] - 0.35, right[1] + 0.35), None)]
    lv.add(lv.obj("Plate", poly(ellipse(0, 0, 3.2, 0.55), WHITE), poly(ellipse(0, 0.05, 2.4, 0.3), SKY + "60", outline=None),
                  pos=(0, -3.6)),
           lv.obj("Bunch", *at(fruit, joint), pos=joint, anim=(rest, sway)),
           lv.obj("Leaf", *leaf(1.4, LEAF, 30), pos=joint))
    stems = smooth([(left[0], left[1] + 0.9), (-0.7, 0.9), joint]) + smooth([joint, (0.9, 0.6), (right[0], right[1] + 0.9)])[1:]
    lv.draw("Stems", stems, width=0.16, color=BARK, pos=joint)
    lv.animate_part(rest, sway)
    lv.true_space(box(-2.3, -1.1, 2.4, 3.3))
    lv.target((left[0], left[1] + 0.95), 0.5)
    lv.target(joint, 0.5, "yellow")
    lv.target((right[0], right[1] + 0.95), 0.5)
    lv.win_clip("Art/Bunch", "BunchSway")
    lv.win_clip("Stems", "BunchSway")
    lv.checkmark = (2.8, 3.6)
    lv.shortcut("a bar between the cherries", [(left[0], left[1] + 0.9), (right[0], right[1] + 0.9)])
    return lv, False
