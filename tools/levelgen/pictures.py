"""The first thirty levels: everyday things, each with one part missing. order.py says when each is played.

Difficulty rises through the game: the first levels have wide true spaces, big targets and a finger that
shows where to start; later ones narrow the space, shrink the targets and add block areas.
"""

import math

from levelgen import (BARK, BERRY, CREAM, DETAIL, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, bob, box, circle, circle_points, cloud_shapes,
                      corners, corridor, egg_points, ellipse, fade_in, heart_points, level, line, parabola, poly,
                      pulse, rect, smooth, spin, star_points, still, teardrop, wave)


def inside(p, path):
    """Whether p lies inside the closed path (even-odd)."""
    x, y = p
    hit = False
    for i in range(len(path)):
        (x0, y0), (x1, y1) = path[i - 1], path[i]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def bulge(a, b, sag):
    """An arc from a to b that stands `sag` off the chord, to the left going from a to b (to the right when
    `sag` is negative)."""
    if sag < 0:
        return bulge(b, a, -sag)[::-1]
    h = math.dist(a, b) / 2
    r = (h * h + sag * sag) / (2 * sag)
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    dx, dy = (b[0] - a[0]) / (2 * h), (b[1] - a[1]) / (2 * h)
    cx, cy = mx + dy * (r - sag), my - dx * (r - sag)
    a0 = math.degrees(math.atan2(a[1] - cy, a[0] - cx))
    a1 = math.degrees(math.atan2(b[1] - cy, b[0] - cx))
    while a1 > a0:
        a1 -= 360
    return arc(cx, cy, r, a0, a1)


def glow(outer, inner, rings=9, colour=SUN):
    """Light round a flame: faint rings, one inside the other, so it fades out without an edge."""
    return [circle(outer - (outer - inner) * i / (rings - 1), colour + "1c", outline=None) for i in range(rings)]


def rocks(lv, name, centres, size=0.6, colour=STONE):
    """Round stones, each a little lopsided, so a row of them does not read as eggs."""
    out = []
    for i, c in enumerate(centres):
        k = [1.0, 0.86, 0.97, 0.8, 0.93, 0.84, 1.0, 0.9][i % 8]
        pts = smooth([(size * math.cos(math.radians(a)) * (1.15 if a in (0, 180) else 1.0),
                       size * math.sin(math.radians(a)) * (k if a > 0 else 0.75))
                      for a in (0, 60, 120, 180, 240, 300)], closed=True)
        out.append(lv.obj(f"{name}{i}", poly(pts, colour), pos=c))
    return out


# ---- the thirty ---------------------------------------------------------------------------------------


@level
def lollipop():
    lv = Level("lollipop", "Lollipop", "the stick")
    candy = lv.obj("Candy", circle(1.4, BERRY), line(arc(0, 0, 0.9, 0, 300), 0.2, WHITE),
                   line(arc(0, 0, 0.45, 0, 300), 0.2, WHITE), pos=(0, 2.2),
                   anim=(spin(lv, "CandyIdle", 0, 1), spin(lv, "CandySpin", -360, 2.0)))
    lv.add(candy, lv.obj("Grass", line([(-2.5, -3.9), (2.5, -3.9)], 0.12, MOSS)))
    lv.draw("Stick", [(0, 0.8), (0, -3.6)])
    lv.true_space(box(-1.8, -4.4, 1.8, 1.2))
    lv.target((0, 0.5), 0.6)
    lv.target((0, -3.3), 0.6)
    lv.win_clip("Art/Candy", "CandySpin")
    lv.checkmark = (2.6, 2.8)
    lv.hint_spacing = 1.1
    return lv, True


@level
def cup():
    lv = Level("cup", "Cup", "the handle")
    # The wisps drift by themselves; on the win the whole steam rises and falls faster.
    wisps = lv.obj("Wisps", line(smooth([(0, 0), (0.3, 0.5), (-0.15, 1.0), (0.15, 1.5)]), 0.14, STONE),
                   line(smooth([(0.75, 0.1), (1.0, 0.6), (0.6, 1.1)]), 0.14, STONE),
                   anim=(bob(lv, "SteamIdle", "PositionY", 0, 0.2, 1.0),))
    steam = lv.obj("Steam", pos=(-1.2, 2.1), children=[wisps],
                   anim=(still(lv, "SteamStill", "PositionY", 2.1), bob(lv, "SteamWin", "PositionY", 2.1, 2.8, 0.6)))
    lv.add(lv.obj("Body", rect((3, 3.6), SKY, corner=0.3), pos=(-0.8, 0)),
           lv.obj("Rim", rect((3.2, 0.3), SEA, corner=0.15), pos=(-0.8, 1.8)),
           lv.obj("Heart", poly(heart_points(0.45), BERRY), pos=(-0.8, 0.1)),
           lv.obj("Saucer", rect((4.4, 0.35), SEA, corner=0.17), pos=(-0.5, -1.95)),
           steam)
    lv.draw("Handle", ellipse(0.7, 0, 1.2, 1.05, 90, -90))
    lv.true_space(box(0.4, -1.7, 3.0, 1.7))
    lv.target((0.7 + 1.2 * math.cos(math.radians(40)), 1.05 * math.sin(math.radians(40))), 0.5)
    lv.target((0.7 + 1.2 * math.cos(math.radians(-40)), 1.05 * math.sin(math.radians(-40))), 0.5)
    lv.target((0.85, -1.0), 0.45)
    lv.win_clip("Art/Steam", "SteamWin")
    lv.checkmark = (2.8, 2.8)
    return lv, False


@level
def house():
    lv = Level("house", "House", "the roof")
    lv.add(lv.obj("Walls", rect((5, 4), ORANGE), pos=(0, -1)),
           lv.obj("Door", rect((1.1, 2), BARK, corner=0.1), circle(0.08, SUN, center=(0.35, 0)), pos=(0, -2)),
           lv.obj("WindowLeft", rect((1.1, 1.1), SKY), line([(0, -0.55), (0, 0.55)], 0.08), pos=(-1.6, -0.4)),
           lv.obj("WindowRight", rect((1.1, 1.1), SKY), line([(0, -0.55), (0, 0.55)], 0.08), pos=(1.6, -0.4)),
           lv.obj("Attic", circle(0.45, SKY), line([(-0.45, 0), (0.45, 0)], 0.08), pos=(0, 2.4)),
           lv.obj("Lawn", line([(-4.2, -3.05), (4.2, -3.05)], 0.14, MOSS)),
           # The lit panes keep their middle bar: they are drawn over the windows.
           lv.obj("GlowLeft", rect((1.1, 1.1), SUN), line([(0, -0.55), (0, 0.55)], 0.08), pos=(-1.6, -0.4),
                  active=False),
           lv.obj("GlowRight", rect((1.1, 1.1), SUN), line([(0, -0.55), (0, 0.55)], 0.08), pos=(1.6, -0.4),
                  active=False))
    lv.draw("Roof", [(-2.8, 1.2), (0.0, 4.0), (2.8, 1.2)])
    lv.true_space([(-3.8, 0.7), (3.8, 0.7), (0.0, 4.9)])
    lv.target((-2.8, 1.2), 0.5)
    lv.target((0.0, 4.0), 0.5, "yellow")
    lv.target((2.8, 1.2), 0.5)
    # The round attic window sits where a lazy stroke would cut across.
    lv.block("Attic", (0, 2.4), ("circle", 0.55))
    lv.enable_win += ["Art/GlowLeft", "Art/GlowRight"]
    lv.checkmark = (3.0, 4.5)
    lv.shortcut("a flat lid over the walls", [(-2.8, 1.2), (2.8, 1.2)])
    return lv, False


@level
def face():
    lv = Level("face", "Face", "the smile")
    lv.add(lv.obj("Head", circle(2.4, SKIN), pos=(0, 0.4)),
           lv.obj("Hair", poly(arc(0, 0, 2.45, 20, 160) + [(-1.4, 1.7), (-0.5, 1.5), (0.4, 1.8), (1.3, 1.5)],
                               BARK), pos=(0, 0.4)),
           lv.obj("EyeLeft", circle(0.28, INK, outline=None), pos=(-0.85, 0.9)),
           lv.obj("EyeRight", circle(0.28, INK, outline=None), pos=(0.85, 0.9)),
           lv.obj("Nose", line([(0, 0.35), (-0.25, -0.15), (0.1, -0.2)], 0.1), pos=(0, 0.4)),
           lv.obj("BlushLeft", circle(0.35, BERRY, outline=None), pos=(-1.5, 0.05), active=False),
           lv.obj("BlushRight", circle(0.35, BERRY, outline=None), pos=(1.5, 0.05), active=False))
    lv.draw("Smile", arc(0, 0.2, 1.25, 205, 335))
    lv.true_space(box(-2.0, -1.7, 2.0, 0.3))
    lv.target(lv.solution[0], 0.45)
    lv.target((0, -1.05), 0.45, "yellow")
    lv.target(lv.solution[-1], 0.45)
    lv.enable_win += ["Art/BlushLeft", "Art/BlushRight"]
    lv.checkmark = (2.8, 3.4)
    return lv, False


@level
def umbrella():
    lv = Level("umbrella", "Umbrella", "the handle")
    # Over the top from the right, then back along four scallops that hang between the ribs.
    ribs = [(-2.6 + 1.3 * i, 0.0) for i in range(5)]
    hem = []
    for a, b in zip(ribs, ribs[1:]):
        hem += bulge(a, b, 0.32)[1:]
    canopy = arc(0, 0, 2.6, 0, 180) + hem[:-1]
    drops = [lv.obj(f"Drop{i}", poly(smooth([(0, 0.25), (0.15, -0.05), (0, -0.2), (-0.15, -0.05)], closed=True,
                                            step=0.05), SKY, width=0.05), pos=p)
             for i, p in enumerate([(-3.4, 0.5), (-3.0, -2.0), (3.3, -0.4), (3.6, -2.9), (-3.7, 3.6), (3.2, 3.8)])]
    lv.add(lv.obj("Canopy", poly(canopy, BERRY), *[line(bulge((x, 0.0), (0, 2.6), 0.25 * (1 if x < 0 else -1)), 0.06)
                                                   for x in (-1.3, 1.3)],
                  line([(0, 2.6), (0, 2.95)], 0.14), pos=(0, 2.0)),
           lv.obj("Rain", children=drops),
           lv.obj("Sun", circle(0.7, SUN, outline=ORANGE), pos=(-3.1, 4.1), active=False))
    hook = arc(0.6, -2.6, 0.6, 180, 360)
    lv.draw("Handle", [(0, 2.0), (0, -2.6)] + hook[1:] + [(1.2, -2.1)])
    lv.true_space(box(-1.1, -4.0, 2.3, 2.3))
    lv.target((0, 1.7), 0.5)
    lv.target((0.6, -3.2), 0.45, "yellow")
    lv.target((1.2, -2.2), 0.45)
    lv.disable_win.append("Art/Rain")
    lv.enable_win.append("Art/Sun")
    lv.checkmark = (2.9, 2.0)
    lv.shortcut("a straight stick without the hook", [(0, 2.0), (0, -3.3)])
    return lv, False


@level
def balloon():
    lv = Level("balloon", "Balloon", "the string")
    lv.add(lv.obj("Balloon", poly(egg_points(1.2, 1.5), BERRY),
                  poly([(0, -1.5), (0.25, -1.8), (-0.25, -1.8)], BERRY), line(arc(0, 0, 0.8, 110, 150), 0.14, WHITE),
                  pos=(0, 2.6), anim=(still(lv, "BalloonIdle", "PositionY", 2.6),
                                      bob(lv, "BalloonBob", "PositionY", 2.6, 2.9, 0.8))),
           lv.obj("Gift", rect((1.6, 1.3), LEAF), rect((0.3, 1.3), SUN, outline=None),
                  line(smooth([(-0.45, 0.95), (-0.25, 0.75), (0, 0.65), (0.25, 0.75), (0.45, 0.95)]), 0.12),
                  pos=(0, -4.65)))
    lv.draw("String", wave(0.8, -4.0, 0, 0.55, 1.5, vertical=True))
    lv.animate_part(still(lv, "StringIdle", "PositionY", 0), bob(lv, "StringBob", "PositionY", 0, 0.3, 0.8))
    lv.true_space(box(-1.6, -4.3, 1.6, 1.1))
    lv.target((0, 0.6), 0.45)
    lv.target((0.55, 0.0), 0.4)
    lv.target((-0.55, -1.6), 0.4)
    lv.target((0.55, -3.2), 0.4)
    lv.target((0, -3.8), 0.45)
    lv.win_clip("Art/Balloon", "BalloonBob")
    lv.win_clip("String", "StringBob")
    lv.checkmark = (2.6, 3.6)
    return lv, False


@level
def fish():
    lv = Level("fish", "Fish", "the tail")
    # Sorting orders follow creation: what the win shows is made after the water it rises through.
    lv.add(lv.obj("Water", rect((8.6, 7.2), SKY, corner=0.5, outline=None), pos=(0, 0.3)),
           lv.obj("Sand", rect((8.6, 0.5), CREAM, corner=0.2, outline=None), pos=(0, -3.0)),
           # The weed grows from the sand and stops short of the tail's lower corner.
           lv.obj("Weed", line(wave(-3.0, -1.3, 3.0, 0.2, 1.5, vertical=True), 0.16, MOSS),
                  line(wave(-3.0, -1.6, 3.5, 0.2, 1.5, vertical=True), 0.16, MOSS)),
           lv.obj("Body", poly(egg_points(1.9, 1.15, turn=True), ORANGE), pos=(-0.8, 0.5)),
           lv.obj("Fin", poly(smooth([(-0.2, 0.9), (0.3, 1.5), (0.9, 0.95)]) + [(0.4, 0.95)], SUN), pos=(-0.8, 0.5)),
           lv.obj("Eye", circle(0.22, WHITE), circle(0.1, INK, outline=None), pos=(-2.0, 0.8)),
           lv.obj("Gill", line(arc(0, 0, 0.7, 140, 220), 0.1), pos=(-0.9, 0.5)),
           lv.obj("Bubbles", circle(0.2, WHITE, outline=SEA, width=0.05), circle(0.13, WHITE, (0.35, 0.7), SEA, 0.05),
                  circle(0.1, WHITE, (-0.1, 1.3), SEA, 0.05), pos=(-2.8, 1.3), active=False,
                  anim=(bob(lv, "BubblesRise", "PositionY", 1.3, 2.2, 1.5, "Loop"),)))
    lv.draw("Tail", [(1.05, 0.5), (2.5, 1.6), (2.5, -0.6), (1.05, 0.5)])
    lv.true_space(box(0.5, -1.4, 3.4, 2.4))
    lv.target((2.5, 1.6), 0.45)
    lv.target((2.5, -0.6), 0.45)
    lv.target((1.3, 0.5), 0.4)
    lv.enable_win.append("Art/Bubbles")
    lv.checkmark = (2.8, 4.6)
    lv.shortcut("the tail's back edge alone", [(2.5, 1.6), (2.5, -0.6)])
    return lv, False


@level
def candle():
    lv = Level("candle", "Candle", "the flame")
    # The glow lies behind everything it lights: rings of light, softer outwards.
    lv.add(lv.obj("Glow", *glow(2.4, 0.8), pos=(0, 1.4), active=False, anim=(fade_in(lv, "GlowIn", 1.0, 0.8),)),
           lv.obj("Holder", poly([(-1.6, -0.2), (1.6, -0.2), (1.2, 0.2), (-1.2, 0.2)], STONE), pos=(0, -3.6)),
           lv.obj("Wax", rect((1.3, 3.4), CREAM, corner=0.15), line([(-0.35, 1.3), (-0.35, 0.4)], 0.08, WHITE),
                  pos=(0, -1.7)),
           lv.obj("Wick", line([(0, 0), (0, 0.45)], 0.1), pos=(0, 0.0)))
    loop = teardrop(0, 0.45, 0.7, 2.3)
    lv.draw_shapes("Flame", loop, poly(loop[:-1], SUN, outline=ORANGE),
                   poly(teardrop(0, 0.55, 0.35, 1.2)[:-1], ORANGE, outline=None))
    lv.true_space(box(-1.4, 0.15, 1.4, 3.3))
    lv.target((0, 2.7), 0.4, "yellow")
    lv.target((0.7, 1.2), 0.4)
    lv.target((-0.7, 1.2), 0.4)
    lv.enable_win.append("Art/Glow")
    lv.checkmark = (2.6, 3.6)
    lv.shortcut("a round blob instead of a flame", [(0.7 * math.cos(math.radians(a)), 1.2 + 0.7 * math.sin(math.radians(a)))
                                                   for a in range(-90, 275, 8)])
    return lv, False


@level
def clock():
    lv = Level("clock", "Clock", "the hands")
    ticks = [line([(1.75 * math.cos(a), 1.75 * math.sin(a)), (2.05 * math.cos(a), 2.05 * math.sin(a))], 0.12)
             for a in (math.radians(30 * i) for i in range(12))]
    lv.add(lv.obj("BellLeft", poly(arc(0, 0, 0.7, 0, 180), SUN), pos=(-1.5, 2.55), rot=30,
                  anim=(still(lv, "LeftIdle", "RotationZ", 30), bob(lv, "LeftRing", "RotationZ", 20, 40, 0.1))),
           lv.obj("BellRight", poly(arc(0, 0, 0.7, 0, 180), SUN), pos=(1.5, 2.55), rot=-30,
                  anim=(still(lv, "RightIdle", "RotationZ", -30), bob(lv, "RightRing", "RotationZ", -40, -20, 0.1))),
           lv.obj("Face", circle(2.3, WHITE, width=0.14), *ticks, pos=(0, 0.5)),
           lv.obj("Feet", line([(-1.3, -1.4), (-1.8, -2.1)], 0.2), line([(1.3, -1.4), (1.8, -2.1)], 0.2), pos=(0, -0.3)))
    lv.draw("Hands", [(0, 2.0), (0, 0.5), (1.35, 0.5)])
    # The pin is made after the hands, so it holds them down.
    lv.add(lv.obj("Pin", circle(0.2, BERRY), pos=(0, 0.5)))
    lv.true_space(circle_points(0, 0.5, 2.1))
    lv.target((0, 1.85), 0.4)
    lv.target((0, 0.5), 0.35, "red")
    lv.target((1.3, 0.5), 0.4)
    lv.win_clip("Art/BellLeft", "LeftRing")
    lv.win_clip("Art/BellRight", "RightRing")
    lv.checkmark = (3.0, 3.6)
    lv.shortcut("the long hand only", [(0, 2.0), (0, 0.5)])
    return lv, False


@level
def crown():
    lv = Level("crown", "Crown", "the points")
    shine = [lv.obj(f"Shine{i}", poly(star_points(0.35, 0.1, 4), WHITE, outline=SUN, width=0.04), pos=p, active=False)
             for i, p in enumerate([(-1.4, 1.9), (0, 2.2), (1.4, 1.9)])]
    lv.add(lv.obj("Pillow", rect((5.4, 1.2), PLUM, corner=0.5), pos=(0, -2.3)),
           lv.obj("Band", rect((3.8, 1.1), SUN, corner=0.1), pos=(0, -1.0)),
           # Made after the band they sit on, so they draw over it.
           lv.obj("Gems", circle(0.22, BERRY, (-1.2, 0)), circle(0.26, SEA, (0, 0)), circle(0.22, LEAF, (1.2, 0)),
                  pos=(0, -1.0)), *shine)
    lv.draw("Points", [(-1.85, -0.45), (-1.4, 1.3), (-0.7, 0.0), (0, 1.6), (0.7, 0.0), (1.4, 1.3), (1.85, -0.45)])
    lv.true_space(box(-2.6, -0.75, 2.6, 2.2))
    for i in (1, 2, 3, 4, 5):
        lv.target(lv.solution[i], 0.4)
    lv.enable_win += ["Art/Shine0", "Art/Shine1", "Art/Shine2"]
    lv.checkmark = (3.0, 3.4)
    lv.shortcut("a dome over the points", arc(0, -0.45, 1.85, 180, 0))
    return lv, False


@level
def kite():
    lv = Level("kite", "Kite", "the string")
    lv.add(lv.obj("Cloud", *cloud_shapes(1.0), pos=(-2.4, 3.6)),
           lv.obj("Sun", circle(0.6, SUN, outline=ORANGE), pos=(3.4, 4.4), active=False),
           lv.obj("Tree", rect((0.5, 2.0), BARK, center=(0, -1.2), corner=0.1), circle(1.1, LEAF), pos=(0, -1.0)),
           lv.obj("Kid", circle(0.4, SKIN, (0, 0.9)), rect((0.7, 1.1), SEA, corner=0.2),
                  line([(0.3, 0.3), (0.45, 0.55)], 0.12), pos=(-2.6, -4.6)),
           lv.obj("KidCheer", circle(0.4, SKIN, (0, 0.9)), rect((0.7, 1.1), SEA, corner=0.2),
                  line([(0.3, 0.3), (0.55, 0.95)], 0.12), line([(-0.3, 0.3), (-0.55, 0.95)], 0.12),
                  pos=(-2.6, -4.6), active=False),
           lv.obj("Ground", line([(-4.2, -5.3), (4.2, -5.3)], 0.14, MOSS)))
    lv.draw("String", smooth([(1.5, 3.0), (2.5, 1.3), (2.55, -1.2), (1.6, -3.0), (-0.3, -3.9), (-2.2, -4.1)]),
            width=0.14)
    # Made after the string, so the string runs from under the sail, tied where its spars cross.
    lv.add(lv.obj("Kite", pos=(1.5, 3.0), children=[
        lv.obj("Sail", poly([(0, 1.1), (0.8, 0), (0, -1.2), (-0.8, 0)], BERRY),
               line([(0, 1.1), (0, -1.2)], 0.06), line([(-0.8, 0), (0.8, 0)], 0.06),
               line(wave(-1.2, -2.4, 0, 0.15, 1.5, vertical=True), 0.07, INK),
               *[poly([(0, -1.5 - 0.35 * i), (0.14, -1.38 - 0.35 * i), (0, -1.26 - 0.35 * i), (-0.14, -1.38 - 0.35 * i)],
                      SUN, width=0.04) for i in range(1, 3)],
               anim=(bob(lv, "KiteFloat", "RotationZ", -6, 6, 1.4),))]))
    lv.true_space([(0.9, 3.5), (3.4, 3.5), (3.4, -4.6), (-3.4, -4.6), (-3.4, -3.4), (0.4, -3.0), (0.9, 2.0)])
    lv.target((2.3, 1.6), 0.45, "red")
    lv.target((2.55, -1.2), 0.4)
    lv.target((-2.2, -4.1), 0.4)
    lv.block("Tree", (0, -1.0), ("circle", 1.15))
    # The cheering kid stands over the waiting one, arms up.
    lv.enable_win += ["Art/KidCheer", "Art/Sun"]
    lv.checkmark = (-2.2, 4.9)
    return lv, False


@level
def headphones():
    lv = Level("headphones", "Headphones", "the headband")
    notes = [lv.obj(f"Note{i}", circle(0.18, INK, outline=None), line([(0.16, 0), (0.16, 0.6), (0.4, 0.5)], 0.08),
                    pos=p, active=False, anim=(bob(lv, f"Note{i}Dance", "PositionY", p[1], p[1] + 0.4, 0.5 + 0.1 * i),))
             for i, p in enumerate([(-3.3, 2.2), (3.0, 2.6), (3.4, 0.4)])]
    lv.add(lv.obj("Head", circle(1.6, SKIN), pos=(0, -0.5)),
           lv.obj("Hair", poly(arc(0, 0, 1.65, 10, 170) + smooth([(-1.1, 0.7), (-0.5, 0.85), (0, 0.9), (0.5, 0.85),
                                                                  (1.1, 0.7)])[1:-1], BARK), pos=(0, -0.5)),
           lv.obj("Eyes", circle(0.14, INK, (-0.5, 0), None), circle(0.14, INK, (0.5, 0), None),
                  line(arc(0, -0.55, 0.4, 210, 330), 0.09), pos=(0, -0.5)),
           lv.obj("CupLeft", rect((0.7, 1.3), PLUM, corner=0.3), pos=(-1.85, -0.5)),
           lv.obj("CupRight", rect((0.7, 1.3), PLUM, corner=0.3), pos=(1.85, -0.5)),
           lv.obj("Shoulders", poly(arc(0, -4.2, 2.6, 0, 180), SEA), pos=(0, 0)),
           *notes)
    lv.draw("Band", arc(0, -0.1, 1.95, 180, 0), width=0.3)
    lv.true_space(box(-2.8, -0.4, 2.8, 2.5))
    lv.target((-1.9, -0.1), 0.4)
    lv.target((0, 1.85), 0.4)
    lv.target((1.9, -0.1), 0.4)
    lv.block("Head", (0, -0.5), ("circle", 1.7))
    lv.enable_win += ["Art/Note0", "Art/Note1", "Art/Note2"]
    lv.checkmark = (3.0, 4.0)
    return lv, False


@level
def ghost():
    lv = Level("ghost", "Ghost", "the wavy hem")
    # The sheet's outline stops where the hem belongs: open at the bottom, the ghost is plainly unfinished.
    side = [(-1.5, -1.0)] + arc(0, 1.0, 1.5, 180, 0) + [(1.5, -1.0)]
    hem = [(-1.5, -1.0)]
    for i in range(3):
        hem += arc(-1.0 + i, -1.0, 0.5, 180, 360)[1:]
    lv.add(lv.obj("Moon", circle(0.9, CREAM, outline=SUN), circle(0.16, SUN + "60", (-0.3, 0.2), None),
                  circle(0.1, SUN + "60", (0.25, -0.3), None), pos=(-2.6, 4.0)),
           lv.obj("Body", poly(side[::-1], WHITE, outline=None), line(side, OUTLINE), pos=(0, 0.3)),
           lv.obj("Eyes", circle(0.2, INK, (-0.5, 1.3), None), circle(0.2, INK, (0.5, 1.3), None), pos=(0, 0.3)),
           lv.obj("Mouth", circle(0.25, INK, outline=None), pos=(0, 0.9), active=False,
                  anim=(pulse(lv, "Boo", 0.8, 1.4, 0.3),)))
    lv.draw("Hem", [(x, y + 0.3) for x, y in hem])
    lv.true_space(box(-2.1, -1.8, 2.1, -0.3))
    for x in (-1.0, 0.0, 1.0):
        lv.target((x, -1.2), 0.33)
    lv.target((1.45, -0.7), 0.35)
    lv.enable_win.append("Art/Mouth")
    lv.checkmark = (2.8, 3.0)
    lv.shortcut("a flat line across the bottom", [(-1.5, -0.7), (1.5, -0.7)])
    return lv, False


@level
def staircase():
    lv = Level("staircase", "Staircase", "the steps")
    steps = [(-3.0, -4.0)]
    for i in range(5):
        x, y = -3.0 + i * 1.1, -4.0 + i * 1.1
        steps += [(x, y + 1.1), (x + 1.1, y + 1.1)]
    lv.add(lv.obj("Door", rect((1.2, 2.0), WOOD, corner=0.1), circle(0.08, SUN, (0.35, 0)), pos=(3.0, 2.55)),
           lv.obj("DoorOpen", rect((1.2, 2.0), SUN, corner=0.1), pos=(3.0, 2.55), active=False),
           lv.obj("Wall", line([(2.4, 1.5), (4.2, 1.5)], 0.14)),
           lv.obj("Kid", circle(0.35, SKIN, (0, 0.85)), rect((0.6, 0.9), BERRY, corner=0.2), pos=(-3.7, -3.5)),
           lv.obj("Floor", line([(-4.2, -4.0), (-3.0, -4.0)], 0.14)))
    lv.draw("Steps", steps)
    lv.true_space(corridor(steps, 0.55))
    for i in (1, 4, 5, 8, 9):
        lv.target(steps[i], 0.35)
    lv.enable_win.append("Art/DoorOpen")
    lv.checkmark = (-2.6, 3.0)
    lv.hint_spacing = 1.1
    lv.shortcut("a ramp up the steps' edge", [(-3.0, -4.0), (2.5, 1.5)])
    return lv, False


@level
def lamp():
    lv = Level("lamp", "Lamp", "the cord")
    lv.add(lv.obj("Light", poly([(-0.6, 0), (0.6, 0), (1.8, -3.0), (-1.8, -3.0)], SUN, outline=None),
                  pos=(-2.3, 2.0), active=False, anim=(fade_in(lv, "LightIn", 0.45),)),
           lv.obj("Shade", poly([(-0.6, 0), (0.6, 0), (1.0, 1.2), (-1.0, 1.2)][::-1], BERRY), pos=(-2.3, 2.0)),
           lv.obj("Pole", line([(0, 2.0), (0, -1.8)], 0.16), pos=(-2.3, 0)),
           lv.obj("Base", rect((1.4, 0.35), BARK, corner=0.1), pos=(-2.3, -1.9)),
           lv.obj("Table", rect((3.0, 0.3), WOOD), line([(-1.2, -0.15), (-1.2, -2.0)], 0.16),
                  line([(1.2, -0.15), (1.2, -2.0)], 0.16), pos=(-2.3, -2.25)),
           lv.obj("Cat", poly(egg_points(1.0, 0.55, turn=True), STONE), circle(0.42, STONE, (-0.95, 0.3)),
                  poly([(-1.25, 0.6), (-1.15, 1.0), (-0.95, 0.7)], STONE),
                  line(smooth([(1.0, -0.1), (1.35, 0.1), (1.5, 0.45)]), 0.14),
                  line(arc(-1.05, 0.35, 0.14, 200, 340), 0.06), pos=(0.7, -3.6)),
           lv.obj("Socket", rect((0.7, 1.0), WHITE, corner=0.1), circle(0.07, INK, (-0.12, 0), None),
                  circle(0.07, INK, (0.12, 0), None), pos=(3.6, -3.0)),
           lv.obj("Floor", line([(-4.3, -4.25), (4.3, -4.25)], 0.14)))
    lv.draw("Cord", smooth([(-2.0, -2.0), (-0.9, -1.4), (0.6, -1.6), (2.2, -2.2), (3.3, -3.0)]), width=0.14)
    lv.true_space([(-2.6, -1.3), (-1.0, -0.7), (0.8, -0.8), (3.0, -1.6), (4.2, -2.3), (4.2, -3.7), (1.0, -4.2),
                   (-2.6, -2.6)])
    lv.target((-1.9, -2.0), 0.4)
    lv.target((0.6, -1.6), 0.4)
    lv.target((3.3, -3.0), 0.35)
    lv.block("Cat", (0.5, -3.5), ("box", (3.2, 1.3)))
    lv.enable_win.append("Art/Light")
    lv.checkmark = (2.2, 2.6)
    return lv, False


@level
def lightning():
    lv = Level("lightning", "Lightning", "the bolt")
    flash = lv.obj("Flash", rect((9, 16), WHITE, outline=None), active=False, layer="Foreground",
                   anim=(lv.clip("Flash", [("", "ColorA", [(0, 0), (0.1, 0.8), (0.25, 0), (0.35, 0.6), (0.6, 0)])],
                                 wrap="ClampForever"),))
    flash["components"][0]["color"] = [1, 1, 1, 0]
    lv.add(flash,
           lv.obj("Cloud", *cloud_shapes(1.5, NIGHT), pos=(-0.4, 3.0)),
           lv.obj("Tower", poly([(-0.5, 0), (0.5, 0), (0.2, 1.6), (-0.2, 1.6)], STONE),
                  line([(-0.35, 0.5), (0.35, 0.5)], 0.06), line([(-0.25, 1.05), (0.25, 1.05)], 0.06),
                  line([(0, 1.6), (0, 2.1)], 0.12), pos=(1.0, -5.3)),
           lv.obj("Spark", poly(star_points(0.6, 0.2, 6), SUN, outline=ORANGE, width=0.05), pos=(1.0, -3.2),
                  active=False, anim=(spin(lv, "SparkSpin", 360, 1.5),)),
           lv.obj("Bird", line([(-0.35, 0.15), (-0.15, 0.08), (0, 0), (0.15, 0.08), (0.35, 0.15)], 0.1),
                  pos=(-1.9, -1.2)),
           lv.obj("Tree", rect((0.35, 1.4), BARK, center=(0, -0.9)), circle(0.8, LEAF), pos=(-2.6, -3.7)),
           lv.obj("Ground", line([(-4.2, -5.3), (4.2, -5.3)], 0.14, MOSS)))
    lv.draw_shapes("Bolt", [(-0.5, 1.9), (0.9, 0.2), (-0.7, -0.7), (1.0, -3.1)],
                   poly([(-0.75, 2.0), (-0.3, 2.0), (1.2, 0.1), (-0.4, -0.6), (1.1, -3.2), (-1.1, -0.6), (0.55, 0.25)],
                        SUN, outline=ORANGE))
    lv.true_space(box(-2.2, -3.4, 2.2, 2.3))
    for p in lv.solution:
        lv.target(p, 0.4)
    lv.block("Bird", (-1.9, -1.2), ("circle", 0.5))
    lv.enable_win += ["Art/Flash", "Art/Spark"]
    lv.checkmark = (3.0, 3.4)
    return lv, False


@level
def car():
    lv = Level("car", "Car", "the back wheel")
    puffs = lv.obj("Puffs", circle(0.3, STONE), circle(0.22, STONE, (-0.3, 0.4)), pos=(-3.7, -0.8), active=False,
                   anim=(bob(lv, "Puff", "PositionY", -0.8, 0.2, 0.8, "Loop"),))
    # Both wheels sit in wells cut out of the body, so the empty one shows the road through it.
    body = ([(-3.2, -1.2), (-2.45, -1.2)] + arc(-1.6, -1.2, 0.85, 180, 0)[1:-1] + [(-0.75, -1.2), (0.85, -1.2)] +
            arc(1.7, -1.2, 0.85, 180, 0)[1:-1] +
            [(2.55, -1.2), (3.2, -1.2), (3.2, 0.2), (2.2, 0.5), (1.2, 1.6), (-1.6, 1.6), (-2.4, 0.4), (-3.2, 0.3)])
    lv.add(lv.obj("Road", rect((9, 1.4), STONE, outline=None), line([(-3.5, 0), (-2.5, 0)], 0.1, WHITE),
                  line([(0.5, 0), (1.5, 0)], 0.1, WHITE), pos=(0, -2.6)),
           lv.obj("Exhaust", rect((0.4, 0.2), STONE, corner=0.05), pos=(-3.35, -0.95)),
           lv.obj("Body", poly(body[::-1], BERRY), pos=(0, 0)),
           lv.obj("Windows", poly([(-1.3, 1.35), (-0.1, 1.35), (-0.1, 0.5), (-1.95, 0.5)], SKY),
                  poly([(0.15, 1.35), (1.05, 1.35), (1.75, 0.5), (0.15, 0.5)], SKY)),
           lv.obj("FrontWheel", circle(0.7, NIGHT), circle(0.22, STONE), pos=(1.7, -1.2)),
           lv.obj("Headlight", circle(0.16, SUN), pos=(3.05, -0.3)),
           puffs)
    ring = circle_points(-1.6, -1.2, 0.7, start=90)
    lv.draw_shapes("Wheel", ring + [ring[0]], circle(0.7, NIGHT, center=(-1.6, -1.2), width=STROKE),
                   circle(0.22, STONE, center=(-1.6, -1.2)))
    # The ring between the hub and the tyre's outer edge: a stroke must go round, not across.
    lv.true_space(circle_points(-1.6, -1.2, 1.15), holes=[circle_points(-1.6, -1.2, 0.3)])
    for a in (90, 180, 270, 0):
        lv.target((-1.6 + 0.7 * math.cos(math.radians(a)), -1.2 + 0.7 * math.sin(math.radians(a))), 0.3)
    lv.enable_win.append("Art/Puffs")
    lv.checkmark = (2.6, 3.0)
    lv.hint_spacing = 0.9
    lv.shortcut("half the wheel", arc(-1.6, -1.2, 0.7, 90, 270))
    return lv, False


@level
def key():
    lv = Level("key", "Key", "the teeth")
    lv.add(lv.obj("Bow", circle(1.0, SUN), circle(0.4, SUN), pos=(-2.7, 0.5)),
           lv.obj("Shaft", rect((3.6, 0.45), SUN, corner=0.1), pos=(-0.1, 0.5)),
           lv.obj("Lock", rect((1.6, 1.5), STONE, corner=0.2), circle(0.15, INK, (0, 0.1), None),
                  line([(0, 0.1), (0, -0.35)], 0.1), pos=(3.3, -2.6)),
           lv.obj("Shackle", line(arc(0, 0, 0.5, 0, 180) + [(-0.5, -0.4)], 0.2), line([(0.5, 0), (0.5, -0.4)], 0.2),
                  pos=(3.3, -1.45)),
           lv.obj("ShackleOpen", line(arc(0, 0, 0.5, 0, 180) + [(-0.5, -0.4)], 0.2), pos=(3.3, -0.95),
                  active=False))
    teeth = [(0.3, 0.3), (0.3, -0.5), (0.75, -0.5), (0.75, -0.05), (1.2, -0.05), (1.2, -0.75), (1.65, -0.75),
             (1.65, 0.3)]
    lv.draw("Teeth", teeth, width=0.16)
    # Up over the shaft: a finger starting the teeth on the shaft's edge must not leave at once.
    lv.true_space(box(-0.1, -1.2, 2.1, 0.75))
    for i in (1, 3, 5, 6):
        lv.target(teeth[i], 0.3)
    lv.disable_win.append("Art/Shackle")
    lv.enable_win.append("Art/ShackleOpen")
    lv.checkmark = (3.0, 3.0)
    lv.hint_spacing = 0.8
    lv.shortcut("a box under the shaft", [(0.3, 0.3), (0.3, -0.75), (1.65, -0.75), (1.65, 0.3)])
    return lv, False


@level
def hanger():
    lv = Level("hanger", "Hanger", "the hook")
    shirt = lv.obj("Shirt", poly([(-1.6, 0), (-0.5, 0.35), (0.5, 0.35), (1.6, 0), (2.1, -1.0), (1.3, -1.3),
                                  (1.1, -0.8), (1.1, -3.6), (-1.1, -3.6), (-1.1, -0.8), (-1.3, -1.3), (-2.1, -1.0)],
                                 LEAF), line(arc(0, 0.35, 0.5, 190, 350), 0.08), pos=(0, 0.5),
                   anim=(still(lv, "ShirtStill", "RotationZ", 0), bob(lv, "ShirtSway", "RotationZ", -4, 4, 0.7)))
    lv.add(lv.obj("Rail", line([(-4.2, 3.1), (4.2, 3.1)], 0.2, BARK)),
           shirt,
           lv.obj("Wire", line([(-1.9, 0.5), (0, 1.5), (1.9, 0.5), (-1.9, 0.5)], 0.12)))
    hook = [(0, 1.5), (0, 2.3)] + arc(0.0, 2.85, 0.55, -90, 205)[1:]
    lv.draw("Hook", hook, width=0.14)
    lv.true_space(box(-1.1, 1.2, 1.1, 3.8))
    lv.target((0.55, 2.85), 0.3)
    lv.target((0.0, 3.4), 0.3)
    lv.target(hook[-1], 0.3)
    lv.win_clip("Art/Shirt", "ShirtSway")
    lv.checkmark = (2.6, 4.4)
    lv.hint_spacing = 0.8
    return lv, False


@level
def pig():
    lv = Level("pig", "Pig", "the curly tail")
    hearts = [lv.obj(f"Heart{i}", poly(heart_points(0.35), BERRY), pos=p, active=False,
                     anim=(bob(lv, f"Heart{i}Up", "PositionY", p[1], p[1] + 0.8, 0.9, "PingPong"),))
              for i, p in enumerate([(-2.8, 2.6), (-1.4, 3.2)])]
    lv.add(lv.obj("Body", poly(egg_points(2.0, 1.4, turn=True), CREAM), pos=(-0.6, 0)),
           lv.obj("Legs", rect((0.4, 0.8), CREAM, (-1.8, -1.3)), rect((0.4, 0.8), CREAM, (0.6, -1.3))),
           lv.obj("Ear", poly([(-2.0, 1.0), (-1.7, 1.8), (-1.3, 1.1)], BERRY)),
           lv.obj("Snout", rect((0.6, 0.8), BERRY, corner=0.25), circle(0.07, INK, (0, 0.15), None),
                  circle(0.07, INK, (0, -0.15), None), pos=(-2.8, 0.0)),
           lv.obj("Eye", circle(0.12, INK, outline=None), pos=(-2.0, 0.6)),
           lv.obj("Mud", poly(egg_points(2.8, 0.45), BARK, outline=None), pos=(-0.6, -1.85)),
           *hearts)
    # One loop of a curl: a point on a rolling wheel, the wheel smaller than the point's distance.
    curl = [(1.35 + 0.25 * t + 0.75 * math.sin(t), 0.35 + 0.75 * (1 - math.cos(t)))
            for t in (2 * math.pi * i / 90 for i in range(91))]
    lv.draw("Tail", curl, width=0.16)
    lv.true_space(box(1.1, -0.4, 3.9, 2.4))
    lv.target(curl[45], 0.3)  # the top of the loop
    lv.target(curl[63], 0.3)  # its back, left of the top
    lv.target(curl[-1], 0.35)
    lv.target((1.5, 0.4), 0.3)
    lv.enable_win += ["Art/Heart0", "Art/Heart1"]
    lv.checkmark = (2.8, 3.6)
    lv.hint_spacing = 0.7
    return lv, False


@level
def heart():
    lv = Level("heart", "Heart", "the heart")
    outline = heart_points(2.0, start_bottom=True)
    # An arrow flies through where the heart belongs: its two halves stop at the heart's edge.
    a, b = (-3.0, -1.5), (3.0, 1.7)
    cut = [t / 200 for t in range(201) if not inside((a[0] + (b[0] - a[0]) * t / 200, a[1] + (b[1] - a[1]) * t / 200),
                                                      outline)]
    t_in = max(t for t in cut if t < 0.5)
    t_out = min(t for t in cut if t > 0.5)
    at = lambda t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    d = ((b[0] - a[0]) / math.dist(a, b), (b[1] - a[1]) / math.dist(a, b))
    n = (-d[1], d[0])
    tip = b
    head = [(tip[0] + d[0] * 0.1, tip[1] + d[1] * 0.1), (tip[0] - d[0] * 0.5 + n[0] * 0.3, tip[1] - d[1] * 0.5 + n[1] * 0.3),
            (tip[0] - d[0] * 0.35, tip[1] - d[1] * 0.35), (tip[0] - d[0] * 0.5 - n[0] * 0.3, tip[1] - d[1] * 0.5 - n[1] * 0.3)]
    feathers = [poly([(a[0] + d[0] * k, a[1] + d[1] * k), (a[0] + d[0] * (k - 0.35) + n[0] * s * 0.35,
                                                           a[1] + d[1] * (k - 0.35) + n[1] * s * 0.35),
                      (a[0] + d[0] * (k - 0.15) + n[0] * s * 0.35, a[1] + d[1] * (k - 0.15) + n[1] * s * 0.35),
                      (a[0] + d[0] * (k + 0.2), a[1] + d[1] * (k + 0.2))], CREAM, width=0.05)
                for k in (0.35, 0.7) for s in (1, -1)]
    card = lv.obj("Card", rect((6.4, 7.0), CREAM, corner=0.3), line([(-2.4, -2.8), (1.0, -2.8)], 0.08, STONE),
                  line([(-2.4, -3.2), (0.2, -3.2)], 0.08, STONE), pos=(0, 0))
    small = [lv.obj(f"Motif{i}", poly(heart_points(0.3), BERRY, width=0.05), pos=p)
             for i, p in enumerate([(-2.6, 2.9), (2.6, -2.7)])]
    lv.add(card,
           lv.obj("Ribbon", line([(-3.2, 3.0), (-2.5, 3.5)], 0.2, PLUM), line([(3.2, 3.0), (2.5, 3.5)], 0.2, PLUM)),
           *small,
           lv.obj("ArrowTail", line([a, at(t_in)], 0.12, BARK), *feathers),
           lv.obj("ArrowHead", line([at(t_out), (tip[0] - d[0] * 0.3, tip[1] - d[1] * 0.3)], 0.12, BARK),
                  poly(head, STONE, width=0.05)))
    lv.draw_shapes("Heart", outline + [outline[0]], poly(outline, BERRY, width=STROKE))
    lv.animate_part(pulse(lv, "HeartRest", 1, 1), pulse(lv, "HeartBeat", 1, 1.08, 0.35))
    lv.true_space(box(-3.0, -2.5, 3.0, 3.0))
    for i in (0, len(outline) // 4, len(outline) // 2, 3 * len(outline) // 4):
        lv.target(outline[i], 0.35)
    # The tops of the lobes: an oval through the sides and the dip is no heart.
    for side in (1, -1):
        lv.target(max((p for p in outline if p[0] * side > 0), key=lambda p: p[1]), 0.3)
    lv.win_clip("Heart", "HeartBeat")
    lv.checkmark = (3.0, 4.4)
    lv.hint_spacing = 1.2
    lv.shortcut("an oval through its sides", [(1.9 * math.cos(math.radians(a)), 0.3 + 1.9 * math.sin(math.radians(a)))
                                              for a in range(-90, 275, 8)])
    return lv, False


def racket(lv, name, pos, rot, flip):
    """A racket: a strung oval head on a throat and a wrapped grip."""
    rx, ry = 0.5, 0.62
    strings = []
    for k in (-0.3, -0.1, 0.1, 0.3):
        y = ry * math.sqrt(1 - (k / rx) ** 2)
        strings.append(line([(k, -y), (k, y)], 0.04, STONE))
    for k in (-0.4, -0.2, 0.0, 0.2, 0.4):
        x = rx * math.sqrt(1 - (k / ry) ** 2)
        strings.append(line([(-x, k), (x, k)], 0.04, STONE))
    return lv.obj(name, poly(ellipse(0, 0, rx, ry), WHITE, outline=None), *strings,
                  line(ellipse(0, 0, rx, ry) + [ellipse(0, 0, rx, ry)[0]], 0.12),
                  poly([(-0.15, -0.62), (0.15, -0.62), (0.08, -1.0), (-0.08, -1.0)], STONE, width=0.05),
                  rect((0.2, 0.75), BARK, (0, -1.35), corner=0.08, width=0.05),
                  pos=pos, rot=rot * flip)


@level
def tennis():
    lv = Level("tennis", "Tennis", "the ball's flight")
    lv.add(lv.obj("Court", rect((8.6, 0.5), MOSS, outline=None), line([(-4.3, 0.25), (4.3, 0.25)], 0.08, WHITE),
                  pos=(0, -4.25)),
           lv.obj("Net", rect((0.15, 2.2), STONE), line([(-0.35, 1.1), (0.35, 1.1)], 0.16, WHITE),
                  *[line([(-0.07, -0.9 + 0.45 * i), (0.07, -0.9 + 0.45 * i)], 0.04, WHITE) for i in range(4)],
                  pos=(-0.4, -2.9)),
           racket(lv, "RacketLeft", (-3.4, -0.2), 25, 1),
           racket(lv, "RacketRight", (3.4, -0.4), 25, -1),
           lv.obj("BallServed", circle(0.22, SUN, outline=MOSS), pos=(-2.7, -0.05)),
           lv.obj("Ball", circle(0.22, SUN, outline=MOSS), pos=(2.7, -0.3), active=False))
    # From beside the left racket's strings, over the net, a bounce, up to the right racket's strings.
    flight = parabola((-2.7, -0.05), (1.3, -4.0), 1.6) + parabola((1.3, -4.0), (2.7, -0.3), 1.2)[1:]
    lv.draw("Flight", flight, width=0.14, color=ORANGE)
    # Down to the court's foot, so a bounce traced onto the court line stays in; the net reaches it too, so
    # nothing passes under.
    lv.true_space(box(-3.8, -4.45, 3.9, 2.2))
    lv.target(flight[0], 0.35)
    lv.target(max(flight, key=lambda p: p[1]), 0.35)
    lv.target((1.3, -3.85), 0.35)
    lv.target(flight[-1], 0.35)
    lv.block("Net", (-0.4, -3.1), ("box", (0.4, 2.8)))
    lv.disable_win.append("Art/BallServed")
    lv.enable_win.append("Art/Ball")
    lv.checkmark = (2.8, 3.6)
    lv.hint_spacing = 1.2
    lv.shortcut("over the net without the bounce", parabola((-2.7, -0.05), (2.7, -0.3), 1.8))
    return lv, False


@level
def rainbow():
    lv = Level("rainbow", "Rainbow", "the rainbow's bands")
    cx, cy = 0.0, -0.6
    radii = (3.5, 2.7, 1.9)
    # One stroke draws all three bands: over the top, a turn inside the right cloud, back under, a turn
    # inside the left cloud, over again.
    outer = arc(cx, cy, radii[0], 180, 0)
    turn_right = arc(cx + (radii[0] + radii[1]) / 2, cy, (radii[0] - radii[1]) / 2, 0, -180)
    middle = arc(cx, cy, radii[1], 0, 180)
    turn_left = arc(cx - (radii[1] + radii[2]) / 2, cy, (radii[1] - radii[2]) / 2, 180, 360)
    inner = arc(cx, cy, radii[2], 180, 0)
    bands = outer + turn_right[1:] + middle[1:] + turn_left[1:] + inner[1:]
    lv.add(lv.obj("Sky", rect((9, 10.0), SKY, outline=None), pos=(0, -0.1)),
           lv.obj("Rays", poly(star_points(1.25, 0.85, 10), SUN, outline=ORANGE, width=0.05), pos=(cx, cy + 0.1),
                  active=False, anim=(spin(lv, "RaysTurn", -360, 6.0),)),
           lv.obj("Sun", circle(0.75, SUN, outline=ORANGE), circle(0.08, INK, (-0.25, 0.15), None),
                  circle(0.08, INK, (0.25, 0.15), None), pos=(cx, cy + 0.1)),
           lv.obj("Smile", line(arc(0, 0, 0.35, 210, 330), 0.08), pos=(cx, cy + 0.1), active=False),
           lv.obj("Hills", poly(arc(-1.95, -5.1, 2.45, 0, 180, ry=2.2), LEAF),
                  poly(arc(2.15, -5.1, 2.25, 0, 180, ry=1.7), MOSS)),
           lv.obj("Ground", rect((9, 0.5), MOSS, outline=None), pos=(0, -5.1)))
    lv.draw_shapes("Bands", bands, line(outer, 0.3, BERRY), line(middle, 0.3, SUN), line(inner, 0.3, LEAF))
    # Made after the bands, so the clouds hide where the bands turn.
    lv.add(lv.obj("CloudLeft", *cloud_shapes(1.0), pos=(-2.75, cy - 0.15), scale=(-1, 1)),
           lv.obj("CloudRight", *cloud_shapes(1.0), pos=(2.75, cy - 0.15)))
    lv.true_space(corridor(bands, 0.36))
    # The top of every band, and a shoulder of each: a stroke over the outer band alone is no rainbow.
    for r in radii:
        lv.target((cx, cy + r), 0.35)
    for r, a in ((radii[0], 140), (radii[1], 40), (radii[2], 140)):
        lv.target((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))), 0.35)
    lv.target(bands[-1], 0.35)
    lv.enable_win += ["Art/Rays", "Art/Smile"]
    lv.checkmark = (3.0, 4.4)
    lv.hint_spacing = 1.3
    lv.shortcut("over the outer band alone", arc(cx, cy, radii[0], 180, 0))
    return lv, False


@level
def spring():
    lv = Level("spring", "Jack in the box", "the spring")
    lv.add(lv.obj("Box", rect((2.6, 2.2), BERRY), line([(-1.3, 0.4), (1.3, 0.4)], 0.08), pos=(0, -3.3)),
           lv.obj("Lid", rect((2.8, 0.2), SUN), pos=(-1.4, -1.0), rot=-70),
           lv.obj("Clown", circle(0.8, SKIN), circle(0.2, BERRY, (0, -0.1), None), circle(0.1, INK, (-0.3, 0.25), None),
                  circle(0.1, INK, (0.3, 0.25), None), poly([(-0.6, 0.55), (0, 1.5), (0.6, 0.55)], PLUM),
                  line(arc(0, -0.25, 0.35, 210, 330), 0.07), pos=(0, 2.8),
                  anim=(still(lv, "ClownStill", "PositionY", 2.8), bob(lv, "ClownBounce", "PositionY", 2.8, 3.2, 0.35))))
    coil = []
    n = 160
    for i in range(n + 1):
        t = i / n
        th = 2 * math.pi * 4 * t
        coil.append((0.7 * math.sin(th), -2.2 + 4.2 * t - 0.32 * math.cos(th) + 0.32))
    lv.draw("Spring", coil, width=0.14)
    lv.true_space(box(-1.25, -2.5, 1.25, 2.6))
    # A target on every turn, right and left in turn: a stroke up one side skips the coils.
    for i in range(10, n, 20):
        lv.target(coil[i], 0.3)
    lv.target(coil[-1], 0.35)
    lv.win_clip("Art/Clown", "ClownBounce")
    lv.checkmark = (2.8, 3.0)
    lv.hint_spacing = 1.2
    lv.shortcut("one coil, then straight up the left side",
                [(0.0, -2.2), (0.7, -1.62), (-0.7, -1.09), (-0.7, 2.06), (0.0, 2.0)])
    return lv, False


@level
def glasses():
    lv = Level("glasses", "Glasses", "the frames")
    lv.add(lv.obj("Head", circle(2.9, SKIN), pos=(0, 0)),
           lv.obj("Hair", poly(arc(0, 0, 2.95, 15, 165) + smooth([(-1.5, 1.8), (0, 2.3), (1.5, 1.8)])[1:-1], BARK),
                  pos=(0, 0)),
           lv.obj("EyeLeft", circle(0.2, INK, outline=None), pos=(-1.15, 0.5)),
           lv.obj("EyeRight", circle(0.2, INK, outline=None), pos=(1.15, 0.5)),
           lv.obj("Mouth", line(arc(0, -0.8, 0.6, 210, 330), 0.1)),
           lv.obj("Temples", line([(-2.0, 0.6), (-2.8, 0.9)], 0.14), line([(2.0, 0.6), (2.8, 0.9)], 0.14)),
           # The glints are made after the face they shine on, so they draw over it.
           *[lv.obj(f"Glint{i}", line([(-0.25, -0.25), (0.25, 0.25)], 0.1, WHITE), pos=p, active=False)
             for i, p in enumerate([(-1.65, 1.0), (0.65, 1.0)])])
    left = circle_points(-1.15, 0.5, 0.85, start=0, clockwise=False)
    right = circle_points(1.15, 0.5, 0.85, start=180, clockwise=True)
    frames = left + [left[0]] + right + [right[0]]
    lv.draw("Frames", frames, width=0.16)
    lv.true_space(box(-2.4, -0.75, 2.4, 1.75))
    for p in ((-2.0, 0.5), (-1.15, 1.35), (2.0, 0.5), (1.15, -0.35)):
        lv.target(p, 0.3)
    lv.target((0.0, 0.5), 0.25)  # the bridge between the lenses
    lv.block("EyeLeft", (-1.15, 0.5), ("circle", 0.35))
    lv.block("EyeRight", (1.15, 0.5), ("circle", 0.35))
    lv.enable_win += ["Art/Glint0", "Art/Glint1"]
    lv.checkmark = (3.0, 3.8)
    lv.hint_spacing = 1.1
    lv.shortcut("one oval round both lenses", [(2.1 * math.cos(math.radians(a)), 0.5 + 0.95 * math.sin(math.radians(a)))
                                               for a in range(180, 545, 6)])
    return lv, False


@level
def snail():
    lv = Level("snail", "Snail", "the shell's spiral")
    lv.add(lv.obj("Body", poly(smooth([(-2.8, -1.8), (2.3, -1.8), (2.6, -1.4), (2.2, -1.0), (-2.4, -1.0), (-3.1, -0.2),
                                       (-3.5, -0.4), (-3.3, -1.4)], closed=True, step=0.08), LEAF), pos=(0, 0)),
           lv.obj("Stalks", line([(-3.3, -0.3), (-3.6, 0.6)], 0.08), line([(-3.0, -0.2), (-2.9, 0.7)], 0.08),
                  circle(0.12, INK, (-3.6, 0.65), None), circle(0.12, INK, (-2.9, 0.75), None),
                  anim=(still(lv, "StalksStill", "RotationZ", 0), bob(lv, "StalksWave", "RotationZ", -3, 3, 0.4))),
           lv.obj("Shell", circle(1.75, SUN), pos=(0, 0.6)),
           lv.obj("Ground", line([(-4.2, -1.9), (4.2, -1.9)], 0.12, BARK)),
           # A leaf grows from the ground behind the snail, veined and outlined like everything else.
           lv.obj("Leaf", line([(0, 0), (0.05, 0.45)], 0.08, MOSS),
                  poly(smooth([(0.05, 0.4), (0.6, 0.9), (0.75, 1.6), (0.3, 2.3), (-0.35, 1.5), (-0.3, 0.8)],
                              closed=True, step=0.08), MOSS),
                  line(smooth([(0.05, 0.45), (0.2, 1.2), (0.3, 2.15)]), 0.06), pos=(3.3, -1.9)))
    spiral = []
    n = 160
    for i in range(n + 1):
        t = i / n
        a = math.radians(-90 - 720 * t)
        r = 1.45 - 1.15 * t
        spiral.append((r * math.cos(a), 0.6 + r * math.sin(a)))
    lv.draw("Spiral", spiral, width=0.16)
    lv.true_space(circle_points(0, 0.6, 1.75))
    # A target on every quarter turn: up and down the middle is no spiral.
    for i in range(20, n + 1, 20):
        lv.target(spiral[i], 0.3)
    lv.win_clip("Art/Stalks", "StalksWave")
    lv.checkmark = (2.8, 3.6)
    lv.hint_spacing = 1.0
    lv.shortcut("a quarter turn, then up and down the middle",
                [(0.0, -0.85), (-1.31, 0.6), (0.0, 1.76), (0.0, -0.28), (0.0, 1.19), (0.0, 0.3)])
    return lv, False


@level
def tree():
    lv = Level("tree", "Christmas tree", "the star on top")
    cx, cy, big = 0.0, 2.95, 1.45
    # A five-pointed star in one stroke: every second point, crossing itself in the middle.
    tips = [(cx + big * math.cos(math.radians(90 + 144 * i)), cy + big * math.sin(math.radians(90 + 144 * i)))
            for i in range(6)]
    small = big * math.cos(math.radians(72)) / math.cos(math.radians(36))
    crossings = [(cx + small * math.cos(math.radians(54 + 72 * i)), cy + small * math.sin(math.radians(54 + 72 * i)))
                 for i in range(5)]
    outline = [tips[0], crossings[1], tips[3], crossings[2], tips[1], crossings[3], tips[4], crossings[4], tips[2],
               crossings[0]]
    tiers = [(-2.6, -3.0, 2.6, -3.0, 0.0, -0.4), (-2.1, -1.4, 2.1, -1.4, 0.0, 0.8), (-1.5, 0.0, 1.5, 0.0, 0.0, 1.75)]
    baubles = [((-1.3, -2.5), BERRY), ((0.9, -2.2), PLUM), ((-0.2, -1.6), SKY), ((1.0, -0.8), BERRY),
               ((-0.8, -0.5), SUN), ((0.3, 0.5), PLUM)]
    lv.add(lv.obj("Glow", *glow(2.0, 1.0), pos=(cx, cy), active=False, anim=(fade_in(lv, "GlowIn", 1.0, 0.6),)),
           lv.obj("Trunk", rect((0.7, 1.0), BARK), pos=(0, -3.4)),
           lv.obj("Pot", poly([(-0.9, 0.45), (0.9, 0.45), (0.7, -0.45), (-0.7, -0.45)], BERRY), pos=(0, -4.3)),
           *[lv.obj(f"Tier{i}", poly([t[0:2], t[2:4], t[4:6]], LEAF if i % 2 == 0 else MOSS)) for i, t in
             enumerate(tiers)],
           *[lv.obj(f"Bauble{i}", circle(0.2, c), pos=p) for i, (p, c) in enumerate(baubles)],
           *[lv.obj(f"Light{i}", circle(0.13, SUN, outline=ORANGE, width=0.05), pos=p, active=False,
                    anim=(pulse(lv, f"Light{i}Blink", 0.7, 1.3, 0.4 + 0.1 * (i % 3)),))
             for i, p in enumerate([(-1.6, -2.7), (0.1, -2.6), (1.7, -2.7), (-1.2, -1.3), (0.6, -1.1), (1.3, -1.9),
                                    (-0.4, 0.0), (0.7, -0.1), (0.0, 1.1)])],
           lv.obj("Gift", rect((1.3, 1.0), LEAF), rect((0.25, 1.0), SUN, outline=None), pos=(-2.6, -4.3)),
           lv.obj("Floor", line([(-4.2, -4.8), (4.2, -4.8)], 0.14, WOOD)))
    lv.draw_shapes("Star", tips, poly(outline, SUN, outline=ORANGE, width=STROKE),
                   line(tips, 0.08, ORANGE))
    lv.true_space(circle_points(cx, cy, big + 0.45))
    # The points and where the lines cross: round the points is no star.
    for p in tips[:5]:
        lv.target(p, 0.35)
    for i in (0, 2, 3):
        lv.target(crossings[i], 0.35)
    # The tree's top reaches up between the star's lower points.
    lv.block("TreeTop", (0, 0), ("poly", [(-0.95, 0.6), (0.95, 0.6), (0.0, 1.75)]))
    lv.enable_win += ["Art/Glow"] + [f"Art/Light{i}" for i in range(9)]
    lv.checkmark = (3.0, 4.4)
    lv.hint_spacing = 1.1
    lv.shortcut("round the star's points: a pentagon",
                [(0.0, 4.4), (-1.38, 3.4), (-0.85, 1.78), (0.85, 1.78), (1.38, 3.4), (0.0, 4.4)])
    return lv, False


@level
def constellation():
    lv = Level("constellation", "Constellation", "the great bear's lines")
    stars = [(-3.2, 2.8), (-2.0, 2.3), (-0.9, 1.8), (0.3, 1.2), (0.5, -0.3), (2.5, -0.7), (2.9, 1.0)]
    twinkle = lv.clip("Twinkle", [("", "ScaleX", [(0, 1), (0.3, 1.6), (0.6, 1)]),
                                  ("", "ScaleY", [(0, 1), (0.3, 1.6), (0.6, 1)])], wrap="Loop")
    rest = pulse(lv, "StarStill", 1, 1)
    lv.add(lv.obj("Sky", rect((9, 9.5), NIGHT, outline=None), pos=(0, 0.25)),
           lv.obj("Moon", circle(0.7, CREAM, outline=SUN), circle(0.55, NIGHT, (0.3, 0.2), None), pos=(-2.0, -1.6)),
           lv.obj("Comet", line([(0, 0), (1.4, 0.6)], 0.12, STONE), circle(0.15, WHITE, outline=None), pos=(2.4, -3.4),
                  active=False, anim=(lv.clip("CometFly", [("", "PositionX", [(0, 2.4), (1.6, -2.2)]),
                                                           ("", "PositionY", [(0, -3.4), (1.6, -2.6)]),
                                                           ("", "ColorA", [(0, 1), (1.2, 1), (1.6, 0)])],
                                              wrap="ClampForever"),)))
    lv.draw("Lines", stars + [stars[3]], width=0.1, color=WHITE)
    # The stars are made after their lines, so they shine over them.
    lv.add(*[lv.obj(f"Star{i}", poly(star_points(0.3, 0.12, 5), SUN, outline=None), pos=p, anim=(rest, twinkle))
             for i, p in enumerate(stars)])
    lv.true_space(box(-3.9, -1.4, 3.7, 3.5))
    for p in stars:
        lv.target(p, 0.35)
    lv.block("Moon", (-2.0, -1.6), ("circle", 0.8))
    for i in range(len(stars)):
        lv.win_clip(f"Art/Star{i}", "Twinkle")
    lv.enable_win.append("Art/Comet")
    lv.checkmark = (3.0, 4.4)
    lv.hint_spacing = 1.3
    return lv, False


@level
def maze():
    lv = Level("maze", "Maze", "the mouse's way to the cheese")
    cols, rows, size = 5, 6, 1.3
    x0, y0 = -cols * size / 2, -4.4
    # The way through, cell by cell (column, row from the bottom).
    way = [(0, 0), (1, 0), (1, 1), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (2, 2), (3, 2), (3, 1), (4, 1), (4, 2),
           (4, 3), (4, 4), (3, 4), (3, 5), (4, 5)]
    # Dead ends that open off the way, so the walls do not give it away.
    extra = [((1, 1), (2, 1)), ((2, 1), (2, 0)), ((2, 0), (3, 0)), ((3, 0), (4, 0)), ((0, 3), (0, 4)),
             ((0, 4), (0, 5)), ((0, 5), (1, 5)), ((1, 5), (2, 5)), ((1, 3), (1, 4)), ((1, 4), (2, 4)),
             ((2, 4), (2, 5)), ((2, 2), (1, 2)), ((3, 2), (3, 3))]
    walls, border = maze_walls(cols, rows, size, x0, y0, way, extra)
    centre = [(x0 + (c + 0.5) * size, y0 + (r + 0.5) * size) for c, r in way]
    lv.add(lv.obj("Floor", rect((cols * size, rows * size), CREAM, outline=None),
                  pos=(0, y0 + rows * size / 2)),
           lv.obj("Walls", *(walls + border)),
           lv.obj("Mouse", poly(egg_points(0.45, 0.3, turn=True), STONE), circle(0.15, STONE, (-0.3, 0.25)),
                  line(smooth([(0.45, 0), (0.65, 0.15), (0.8, 0.2)]), 0.06), pos=(x0 - 0.45, centre[0][1])),
           lv.obj("Cheese", poly([(-0.45, -0.3), (0.45, -0.3), (0.45, 0.3)], SUN, outline=ORANGE),
                  pos=(x0 + cols * size + 0.45, centre[-1][1])),
           lv.obj("Crumbs", circle(0.08, SUN, (0, 0), None), circle(0.06, SUN, (0.2, 0.15), None),
                  pos=(x0 + cols * size + 0.45, centre[-1][1]), active=False))
    solution = [(x0 + 0.05, centre[0][1])] + corners(centre) + [(x0 + cols * size - 0.05, centre[-1][1])]
    lv.draw("Way", solution, width=0.14, color=BERRY)
    lv.true_space(corridor(solution, 0.45))
    for c in corners(centre)[1:-1:2]:
        lv.target(c, 0.3)
    lv.target(solution[-1], 0.3)
    lv.disable_win.append("Art/Cheese")
    lv.enable_win.append("Art/Crumbs")
    lv.checkmark = (2.8, 4.6)
    lv.hint_spacing = 1.3
    return lv, False


def maze_walls(cols, rows, size, x0, y0, way, extra, width=0.14):
    """The walls of a grid maze open between the cells of `way` and the pairs of `extra`; the border is
    open at the way's two ends, on the left of the first cell and the right of the last."""
    open_pairs = {frozenset(p) for p in zip(way, way[1:])} | {frozenset(p) for p in extra}
    walls = []
    for c in range(cols):
        for r in range(rows):
            x, y = x0 + c * size, y0 + r * size
            if c + 1 < cols and frozenset({(c, r), (c + 1, r)}) not in open_pairs:
                walls.append(line([(x + size, y), (x + size, y + size)], width))
            if r + 1 < rows and frozenset({(c, r), (c, r + 1)}) not in open_pairs:
                walls.append(line([(x, y + size), (x + size, y + size)], width))
    (ci, ri), (co, ro) = way[0], way[-1]
    assert ci == 0 and co == cols - 1, "the way enters on the left and leaves on the right"
    w, h = cols * size, rows * size
    top = [(x0, y0 + (ri + 1) * size), (x0, y0 + h), (x0 + w, y0 + h), (x0 + w, y0 + (ro + 1) * size)]
    bottom = [(x0 + w, y0 + ro * size), (x0 + w, y0), (x0, y0), (x0, y0 + ri * size)]
    border = [line([p for i, p in enumerate(side) if i == 0 or p != side[i - 1]], 0.2) for side in (top, bottom)]
    return walls, border


@level
def snake():
    lv = Level("snake", "Snake", "the snake's body")
    stones = [(-1.2, 2.1), (1.9, 2.3), (0.3, -0.2), (-2.6, -0.3), (2.8, -0.1), (-0.8, -2.7), (2.0, -2.6)]
    path = smooth([(-2.9, 3.6), (-0.6, 3.55), (0.35, 2.9), (0.45, 1.3), (1.5, 0.95), (3.3, 1.1), (3.85, 0.2),
                   (3.4, -0.9), (1.6, -1.15), (-0.9, -1.3), (-2.5, -1.4), (-3.4, -2.4), (-2.4, -3.6), (0.6, -3.75),
                   (2.1, -3.9), (3.6, -4.2)])
    lv.add(lv.obj("Sand", rect((9, 10.4), CREAM, outline=None), pos=(0, -0.3)),
           *rocks(lv, "Rock", stones, 0.55),
           lv.obj("Rattle", circle(0.2, SUN), circle(0.15, SUN, (0.3, 0)), pos=(3.9, -4.3), rot=-20))
    lv.draw_shapes("Body", path, line(path, 0.56, INK), line(path, 0.4, MOSS))
    # The head is made after the body, so the body runs out from under it.
    lv.add(lv.obj("Head", poly(egg_points(0.5, 0.38, turn=True), MOSS), circle(0.08, INK, (-0.15, 0.15), None),
                  line([(-0.5, 0), (-0.85, 0.05), (-1.0, 0.2)], 0.05, BERRY), pos=(-3.4, 3.6),
                  anim=(still(lv, "HeadStill", "RotationZ", 0), bob(lv, "HeadHiss", "RotationZ", -8, 8, 0.2))))
    lv.true_space(box(-4.1, -4.7, 4.2, 4.2))
    for i in (len(path) * 2 // 16, len(path) * 6 // 16, len(path) * 9 // 16, len(path) * 12 // 16,
              len(path) * 14 // 16):
        lv.target(path[i], 0.35)
    lv.target(path[-1], 0.35)
    for i, p in enumerate(stones):
        lv.block(f"Rock{i}", p, ("circle", 0.6))
    lv.win_clip("Art/Head", "HeadHiss")
    lv.checkmark = (2.8, 5.0)
    lv.hint_spacing = 1.4
    return lv, False
