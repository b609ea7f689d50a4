"""Zigzags, teeth and waves: strokes that turn back and forth (a saw's teeth, a hedgehog's spikes, a lion's
mane, battlements, a grin). Targets sit on the points, so a smooth line through the middle misses them."""

import math

from figures import grass_tufts, ground, spots
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PAPER, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, at, bob, box, circle, circle_points, cloud_shapes,
                      corridor, edged, ellipse, fade_in, level, line, moved, poly, pulse, rect, smooth, spin,
                      star_points, still, wave, zigzag)


def polar(c, r, degrees):
    a = math.radians(degrees)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def glow(outer, inner, rings=8, colour=SUN):
    return [circle(outer - (outer - inner) * i / (rings - 1), colour + "1c", outline=None) for i in range(rings)]


@level
def saw():
    lv = Level("saw", "Saw", "the teeth")
    x0, x1, edge = -1.5, 3.3, -0.45
    teeth = zigzag((x0, edge), (x1, edge), 8, 0.38)
    teeth = [(x, 2 * edge - y) for x, y in teeth]  # below the edge
    lv.add(lv.obj("Log", rect((3.6, 1.3), WOOD, (0, 0), corner=0.3), circle(0.65, CREAM, (1.8, 0)),
                  circle(0.4, None, (1.8, 0), outline=BARK, width=0.05), circle(0.18, None, (1.8, 0), outline=BARK, width=0.05),
                  pos=(0.4, -3.3)),
           lv.obj("Blade", poly([(x0, edge), (x1, edge), (x1, 0.45), (x0, 1.3)], STONE),
                  circle(0.12, WHITE, (x1 - 0.35, 0.0), outline=INK, width=0.05)),
           lv.obj("Handle", poly(smooth([(-1.3, -0.45), (-3.5, -0.9), (-3.9, 0.6), (-3.2, 1.9), (-1.3, 1.5)], closed=True,
                                        step=0.08), WOOD, holes=[ellipse(-2.7, 0.5, 0.55, 0.45)]),
                  circle(0.1, STONE, (-1.6, -0.1)), circle(0.1, STONE, (-1.6, 1.0))),
           lv.obj("Dust", *spots([(-0.6, -4.3), (-0.2, -4.5), (0.3, -4.25), (0.8, -4.45), (-0.9, -4.55), (0.5, -4.6)], 0.08, WOOD),
                  active=False))
    lv.draw_shapes("Teeth", teeth, poly(teeth, STONE, width=0.16))
    lv.true_space(corridor([(x0 - 0.1, edge - 0.2), (x1 + 0.1, edge - 0.2)], 0.6))
    for i in range(1, len(teeth), 4):
        lv.target(teeth[i], 0.25)
    lv.target(teeth[-2], 0.25)
    lv.enable_win.append("Art/Dust")
    lv.checkmark = (2.9, 2.6)
    lv.hint_spacing = 0.8
    return lv, False


def hog_spikes(k, n=9):
    """The spikes of a hedgehog of size k whose body's middle is (0, 0): a zigzag over its back."""
    return [polar((0, 0), (1.55 if i % 2 == 0 else 2.45) * k, 175 - 150 * i / (2 * n)) for i in range(2 * n + 1)]


def hog_body(k):
    body = arc(0, 0, 1.75 * k, 180, 20) + [polar((0, 0), 1.9 * k, 15), (2.5 * k, -0.1 * k), (2.55 * k, -0.35 * k),
                                           (1.7 * k, -0.75 * k), (-1.7 * k, -0.6 * k)]
    return [poly(body, WOOD), circle(0.1 * k, INK, (1.65 * k, 0.2 * k), None), circle(0.14 * k, INK, (2.55 * k, -0.2 * k), None),
            *[rect((0.35 * k, 0.3 * k), WOOD, (x * k, -0.75 * k), corner=0.1 * k, width=0.05) for x in (-0.9, 1.2)]]


@level
def hedgehog():
    lv = Level("hedgehog", "Hedgehog", "the spikes")
    c = (-0.5, -0.5)
    spikes = [(c[0] + x, c[1] + y) for x, y in hog_spikes(1.0)]
    # The little one behind, whole, shows what the big one lacks.
    baby = [poly(hog_spikes(0.42) + arc(0, 0, 0.55, 25, 175)[::-1], BARK, width=0.05)] + hog_body(0.42)
    lv.add(lv.obj("Ground", ground(-1.55), *grass_tufts(-1.55, (-3.9, 2.9, 3.8))),
           lv.obj("Baby", *baby, pos=(-3.2, -1.05)),
           lv.obj("Apple", circle(0.45, BERRY), line([(0, 0.4), (0.1, 0.7)], 0.08, BARK),
                  poly(smooth([(0.1, 0.6), (0.35, 0.72), (0.5, 0.6), (0.35, 0.5)], closed=True, step=0.04), LEAF, width=0.04),
                  pos=(c[0] - 0.2, c[1] + 2.55), active=False))
    lv.draw_shapes("Spikes", spikes, poly(spikes + [(c[0] + x, c[1] + y) for x, y in arc(0, 0, 1.3, 25, 175)[::-1]], BARK,
                                          width=STROKE))
    # The body is made after the spikes, so they stand out of its back.
    lv.add(lv.obj("Body", *hog_body(1.0), pos=c))
    lv.true_space(circle_points(c[0], c[1], 2.9), holes=[circle_points(c[0], c[1], 1.15)])
    for i in range(1, 18, 4):
        lv.target(spikes[i], 0.3)
    lv.target(spikes[-1], 0.35)
    lv.enable_win.append("Art/Apple")
    lv.checkmark = (2.9, 3.2)
    lv.hint_spacing = 0.9
    lv.shortcut("a smooth back without spikes", [(c[0] + x, c[1] + y) for x, y in arc(0, 0, 2.0, 175, 25)])
    return lv, False


@level
def basketnet():
    lv = Level("basketnet", "Basketball hoop", "the net")
    rim_y, half = 1.0, 1.05
    top = [(-half + 2 * half * i / 4, rim_y) for i in range(5)]
    bottom = [(-0.72 + 1.44 * i / 3, -0.45) for i in range(4)]
    net = []
    for i in range(4):
        net += [top[i], bottom[i]]
    net.append(top[4])
    ball_in = lv.clip("BallDrop", [("", "PositionY", [(0, 0.35), (0.5, -1.6), (0.9, -4.85)]),
                                   ("", "PositionX", [(0, 0.0), (0.8, 0.0)])], wrap="ClampForever")
    lv.add(lv.obj("Pole", rect((0.35, 6.35), STONE, (0, -2.175))),
           lv.obj("Board", rect((3.6, 2.4), WHITE, (0, 2.2), corner=0.1), rect((1.4, 1.0), None, (0, 1.9), outline=BERRY,
                                                                                 width=0.1)),
           lv.obj("Ground", ground(-5.35)),
           lv.obj("Ball", circle(0.5, ORANGE), line([(-0.5, 0), (0.5, 0)], 0.05), line([(0, -0.5), (0, 0.5)], 0.05),
                  line(arc(-0.85, 0, 0.6, -45, 45), 0.05), line(arc(0.85, 0, 0.6, 135, 225), 0.05), pos=(-2.6, 3.4)),
           lv.obj("BallIn", circle(0.5, ORANGE), line([(-0.5, 0), (0.5, 0)], 0.05), line([(0, -0.5), (0, 0.5)], 0.05),
                  line(arc(-0.85, 0, 0.6, -45, 45), 0.05), line(arc(0.85, 0, 0.6, 135, 225), 0.05), pos=(0, 0.35),
                  active=False, anim=(ball_in,)),
           lv.obj("RimBack", line(ellipse(0, rim_y, half, 0.18, 0, 180), 0.12, ORANGE)))
    lv.draw("Net", net, width=0.12)
    lv.add(lv.obj("Rim", line(ellipse(0, rim_y, half, 0.18, 180, 360), 0.16, ORANGE)))
    lv.true_space(box(-1.6, -1.0, 1.6, 1.45))
    for p in bottom:
        lv.target(p, 0.28)
    lv.target(top[-1], 0.3)
    lv.disable_win.append("Art/Ball")
    lv.enable_win.append("Art/BallIn")
    lv.checkmark = (2.9, 3.6)
    lv.hint_spacing = 0.9
    lv.shortcut("a bag under the rim", smooth([top[0], (-0.6, -0.1), (0.6, -0.1), top[-1]]))
    return lv, False


@level
def lion():
    lv = Level("lion", "Lion", "the mane")
    c = (0.0, 0.6)
    n = 14
    mane = [polar(c, 2.55 if i % 2 == 0 else 1.85, 90 + 360 * i / (2 * n)) for i in range(2 * n)]
    mane = mane + [mane[0]]
    roar = lv.clip("Roar", [("", "ScaleX", [(0, 1), (0.2, 1.25), (0.5, 1)]), ("", "ScaleY", [(0, 1), (0.2, 1.25), (0.5, 1)])],
                   wrap="Loop")
    lv.add(lv.obj("Grass", *grass_tufts(-3.4, (-3.5, -1.0, 1.4, 3.6))),
           lv.obj("Tail", line(smooth([(1.2, -2.6), (2.0, -2.4), (2.5, -1.7), (2.6, -1.1)]), 0.14),
                  poly(smooth([(2.6, -1.2), (2.9, -0.9), (2.75, -0.5), (2.45, -0.8)], closed=True, step=0.05), ORANGE)),
           lv.obj("Body", poly(ellipse(0, -2.2, 1.5, 1.2), SUN), rect((0.45, 0.9), SUN, (-0.8, -3.1), corner=0.15),
                  rect((0.45, 0.9), SUN, (0.8, -3.1), corner=0.15)))
    lv.draw_shapes("Mane", mane, poly(mane[:-1], ORANGE, width=STROKE))
    lv.add(lv.obj("Ears", circle(0.38, SUN, (-1.15, 1.3)), circle(0.38, SUN, (1.15, 1.3)), circle(0.18, ORANGE, (-1.15, 1.3), None),
                  circle(0.18, ORANGE, (1.15, 1.3), None), pos=c),
           lv.obj("Face", circle(1.6, SUN), circle(0.15, INK, (-0.55, 0.35), None), circle(0.15, INK, (0.55, 0.35), None),
                  poly([(-0.3, -0.1), (0.3, -0.1), (0, -0.4)], BARK, width=0.05),
                  line([(0, -0.4), (0, -0.65)], 0.06), line(arc(-0.25, -0.65, 0.25, 200, 340), 0.06),
                  line(arc(0.25, -0.65, 0.25, 200, 340), 0.06), pos=c),
           lv.obj("Mouth", poly(ellipse(0, 0, 0.35, 0.3), BERRY, outline=INK, width=0.06), pos=(c[0], c[1] - 0.95),
                  active=False, anim=(roar,)))
    lv.true_space(circle_points(c[0], c[1], 3.0), holes=[circle_points(c[0], c[1], 1.5)])
    for i in (2, 7, 14, 21):
        lv.target(mane[i], 0.3)
    for i in (5, 11, 18, 25):
        lv.target(mane[i], 0.28)
    lv.enable_win.append("Art/Mouth")
    lv.checkmark = (2.9, 4.0)
    lv.hint_spacing = 1.0
    lv.shortcut("a circle round the face", [polar(c, 2.55, 90 + a) for a in range(0, 365, 5)])
    return lv, False


@level
def mountains():
    lv = Level("mountains", "Mountains", "the mountains")
    peaks = [(-4.2, -1.0), (-2.7, 1.9), (-1.6, 0.4), (0.2, 3.3), (1.5, 0.9), (2.8, 2.4), (4.2, -0.2)]
    lv.add(lv.obj("Sun", circle(0.8, SUN, outline=ORANGE), pos=(-3.0, 3.5)),
           lv.obj("Clouds", *moved(cloud_shapes(0.7), 2.8, 4.1)),
           lv.obj("Flag", line([(0, 0), (0, 1.0)], 0.08), poly([(0, 1.0), (0.7, 0.8), (0, 0.6)], BERRY, width=0.05),
                  pos=(0.2, 3.3)),
           lv.obj("Valley", *edged([(-4.5, -1.3), (4.5, -1.3), (4.5, -5.4), (-4.5, -5.4)], LEAF)),
           lv.obj("Lake", poly(ellipse(0.6, -3.2, 2.4, 0.8), SKY), line(wave(-0.8, 0.6, -3.1, 0.05, 2), 0.05, WHITE)))
    range_poly = peaks + [(4.2, -1.35), (-4.2, -1.35)]
    caps = []
    for i in (1, 3, 5):
        (x, y) = peaks[i]
        l, r = peaks[i - 1], peaks[i + 1]
        k = 0.3
        caps.append(poly([(x + (l[0] - x) * k, y + (l[1] - y) * k), (x, y), (x + (r[0] - x) * k, y + (r[1] - y) * k),
                          (x + 0.1, y - (y - l[1]) * k * 0.6), (x - 0.1, y - (y - l[1]) * k * 0.45)], WHITE, width=0.05))
    lv.draw_shapes("Range", peaks, poly(range_poly, STONE, width=STROKE), *caps)
    # The trees stand in front of the mountains.
    lv.add(lv.obj("Trees", *[s for x in (-3.3, -2.6, 3.2) for s in
                             moved([rect((0.2, 0.6), BARK, (0, 0.3)), poly([(-0.45, 0.4), (0.45, 0.4), (0, 1.6)], MOSS)],
                                   x, -2.1)]))
    lv.true_space([(-4.45, -1.6), (4.45, -1.6), (4.45, 3.8), (-4.45, 3.8)])
    for p in peaks[1:-1]:
        lv.target(p, 0.38)
    lv.target((3.9, -0.1), 0.4)
    lv.checkmark = (3.0, 4.4)
    lv.enable_win.append("Art/Glint")
    lv.add(lv.obj("Glint", poly(star_points(0.25, 0.07, 4), WHITE, outline=SUN, width=0.03),
                  pos=(0.6, 2.6), active=False, anim=(spin(lv, "GlintTurn", 90, 0.6),)))
    lv.shortcut("a slope from end to end over the flag", [peaks[0], peaks[3], peaks[-1]])
    return lv, False


@level
def sandcastle():
    lv = Level("sandcastle", "Sandcastle", "the right tower's battlements")
    sand = "#ffb703"  # sand is the sun's colour in the palette
    def battlements(x0, x1, y, h, teeth):
        w = (x1 - x0) / (2 * teeth - 1)
        pts = [(x0, y)]
        for i in range(2 * teeth - 1):
            xa, xb = x0 + w * i, x0 + w * (i + 1)
            if i % 2 == 0:
                pts += [(xa, y + h), (xb, y + h), (xb, y)]
            else:
                pts += [(xb, y)]
        return pts
    left = battlements(-2.9, -1.3, 1.6, 0.5, 3)
    right = battlements(1.3, 2.9, 1.6, 0.5, 3)
    lv.add(lv.obj("Sea", *edged([(-4.5, 2.6)] + wave(-4.5, 4.5, 2.6, 0.12, 4)[1:-1] + [(4.5, 2.6), (4.5, 4.9), (-4.5, 4.9)], SEA)),
           lv.obj("Beach", rect((9, 8.0), CREAM, (0, -1.4), outline=None)),
           lv.obj("Wall", rect((2.6, 2.2), sand, (0, -0.4)), poly(battlements(-1.3, 1.3, 0.7, 0.35, 3) + [(1.3, 0.0), (-1.3, 0.0)],
                                                                     sand),
                  poly(arc(0, -1.5, 0.5, 0, 180) + [(-0.5, -1.5)], BARK, width=0.05)),
           lv.obj("TowerLeft", rect((1.6, 3.3), sand, (-2.1, -0.05)), poly(left + [(-1.3, 1.5), (-2.9, 1.5)], sand),
                  rect((0.4, 0.55), BARK, (-2.1, 0.7), corner=0.2, width=0.05)),
           lv.obj("TowerRight", rect((1.6, 3.3), sand, (2.1, -0.05)), rect((0.4, 0.55), BARK, (2.1, 0.7), corner=0.2, width=0.05)),
           lv.obj("Bucket", poly([(-0.5, 0.6), (0.5, 0.6), (0.38, -0.3), (-0.38, -0.3)], BERRY), line(arc(0, 0.6, 0.5, 0, 180), 0.06),
                  pos=(-3.3, -3.5)),
           lv.obj("Spade", line([(0, 0), (0.7, 1.3)], 0.1, WOOD), poly([(-0.25, -0.1), (0.25, 0.15), (0.1, -0.55), (-0.3, -0.55)], SKY,
                                                                    width=0.05), pos=(3.1, -3.6)),
           lv.obj("Flag", line([(0, 0), (0, 1.3)], 0.07), poly([(0, 1.3), (0.7, 1.1), (0, 0.9)], BERRY, width=0.05),
                  pos=(2.1, 2.05), active=False, anim=(bob(lv, "FlagWave", "RotationZ", -4, 4, 0.4),)))
    lv.draw_shapes("Battlements", right, poly(right + [(2.9, 1.5), (1.3, 1.5)], sand, width=STROKE))
    lv.true_space(box(0.9, 1.2, 3.3, 2.6))
    for i in (2, 4, 5, 8, 9, 11):
        lv.target(right[i], 0.22)
    lv.enable_win.append("Art/Flag")
    lv.checkmark = (-2.9, 4.4)
    lv.hint_spacing = 0.8
    lv.shortcut("a flat top", [right[0], right[-1]])
    lv.shortcut("one hump over the top", [right[0], right[1], right[-2], right[-1]])
    return lv, False


@level
def pumpkin():
    lv = Level("pumpkin", "Jack-o'-lantern", "the grin")
    c = (0.0, -0.6)
    teeth = [(-1.5, -0.7), (-1.1, -0.95), (-0.75, -0.6), (-0.4, -0.95), (0.0, -0.6), (0.4, -0.95), (0.75, -0.6),
             (1.1, -0.95), (1.5, -0.7)]
    grin = teeth + smooth([(1.5, -0.7), (0.9, -1.55), (0.0, -1.8), (-0.9, -1.55), (-1.5, -0.7)])[1:]
    lv.add(lv.obj("Night", rect((9, 9.9), NIGHT, (0, 0.05), outline=None)),
           lv.obj("Moon", circle(0.7, CREAM, outline=SUN), pos=(2.9, 3.7)),
           lv.obj("Glow", *glow(3.6, 2.4, colour=ORANGE), pos=c, active=False, anim=(fade_in(lv, "GlowIn", 1.0, 0.5),)),
           lv.obj("Pumpkin", poly(ellipse(-0.9, 0, 1.5, 2.0), ORANGE), poly(ellipse(0.9, 0, 1.5, 2.0), ORANGE),
                  poly(ellipse(0, 0, 1.4, 2.1), ORANGE), line(arc(-0.45, 0, 1.2, 120, 240, ry=1.8), 0.06, BERRY),
                  line(arc(0.45, 0, 1.2, -60, 60, ry=1.8), 0.06, BERRY), pos=c),
           lv.obj("Stalk", poly([(-0.25, 0), (0.25, 0), (0.35, 0.7), (-0.05, 0.8)], MOSS), pos=(c[0], c[1] + 1.95)),
           lv.obj("Eyes", poly([(-1.1, 0.2), (-0.35, 0.2), (-0.72, 0.85)], INK, width=0.05),
                  poly([(1.1, 0.2), (0.35, 0.2), (0.72, 0.85)], INK, width=0.05), poly([(-0.2, -0.25), (0.2, -0.25), (0, 0.05)], INK,
                                                                                        width=0.05), pos=c),
           lv.obj("LitEyes", poly([(-0.98, 0.27), (-0.47, 0.27), (-0.72, 0.7)], SUN, outline=None),
                  poly([(0.98, 0.27), (0.47, 0.27), (0.72, 0.7)], SUN, outline=None), pos=c, active=False),
           lv.obj("Bat", poly([(0, 0), (0.5, 0.35), (0.8, 0.1), (1.1, 0.35), (0.95, -0.1), (0.5, -0.05), (0.25, -0.25), (0, -0.1),
                               (-0.25, -0.25), (-0.5, -0.05), (-0.95, -0.1), (-1.1, 0.35), (-0.8, 0.1), (-0.5, 0.35)], PLUM),
                  pos=(-2.6, 3.2), active=False, anim=(bob(lv, "BatFlap", "PositionY", 3.0, 3.5, 0.4),)))
    shifted = [(x + c[0], y + c[1]) for x, y in grin]
    lv.draw_shapes("Grin", shifted + [shifted[0]], poly(shifted, SUN, outline=INK, width=0.16))
    lv.true_space(box(-2.0, -2.9, 2.0, -0.85))
    for i in (1, 3, 5, 7):
        lv.target(shifted[i], 0.24)
    lv.target((0.0, -2.4), 0.3)
    lv.enable_win += ["Art/Glow", "Art/LitEyes", "Art/Bat"]
    lv.checkmark = (-2.8, 4.4)
    lv.hint_spacing = 0.8
    lv.shortcut("a plain smile", smooth([(-1.5, -1.3), (0.0, -2.4), (1.5, -1.3)]))
    return lv, False


@level
def lightbulb():
    lv = Level("lightbulb", "Light bulb", "the filament")
    c = (0.0, 1.0)
    left, right = (-0.5, 0.75), (0.5, 0.75)
    fil = [left, (-0.35, 1.4), (-0.18, 0.9), (0.0, 1.45), (0.18, 0.9), (0.35, 1.4), right]
    glass = smooth([(-0.6, -0.9), (-0.75, -0.3), (-1.6, 0.6), (-1.7, 1.6), (-1.0, 2.6), (0.0, 2.85), (1.0, 2.6), (1.7, 1.6),
                    (1.6, 0.6), (0.75, -0.3), (0.6, -0.9)])
    lv.add(lv.obj("Glow", *glow(3.6, 1.6), pos=(0, 1.3), active=False, anim=(fade_in(lv, "GlowIn", 1.0, 0.4),)),
           lv.obj("Lit", poly(glass + [(-0.6, -0.9)], SUN + "99", outline=None), active=False),
           lv.obj("Glass", poly(glass + [(-0.6, -0.9)], None, outline=INK, width=0.12),
                  line(arc(0, 1.6, 1.2, 120, 160), 0.1, SKY)),
           lv.obj("Wires", line([(-0.3, -0.9), (-0.3, 0.1), left], 0.07), line([(0.3, -0.9), (0.3, 0.1), right], 0.07),
                  line([(-0.3, 0.1), (0.3, 0.1)], 0.07)),
           lv.obj("Base", rect((1.35, 0.35), STONE, (0, -1.05), corner=0.08), rect((1.2, 0.35), STONE, (0, -1.4), corner=0.08),
                  rect((1.1, 0.35), STONE, (0, -1.75), corner=0.08), poly([(-0.45, -1.95), (0.45, -1.95), (0, -2.35)], INK, width=0.04)),
           lv.obj("Rays", *[line([polar(c, 2.1, a), polar(c, 2.6, a)], 0.12, ORANGE) for a in range(0, 360, 40) if not 230 < a < 320],
                  pos=(0, 0.3), active=False, anim=(pulse(lv, "RaysPulse", 0.95, 1.08, 0.4),)))
    lv.draw("Filament", fil, width=0.1)
    lv.true_space(box(-0.95, 0.45, 0.95, 1.85))
    for p in fil[1:-1]:
        lv.target(p, 0.2)
    lv.target(right, 0.22)
    lv.enable_win += ["Art/Glow", "Art/Lit", "Art/Rays"]
    lv.checkmark = (2.6, 4.2)
    lv.hint_spacing = 0.5
    lv.shortcut("an arch between the wires", smooth([left, (0.0, 1.45), right]))
    return lv, False


@level
def burger():
    lv = Level("burger", "Burger", "the lettuce")
    y = 0.25
    lettuce = wave(-2.3, 2.3, y, 0.28, 4)
    lower = wave(2.3, -2.3, y - 0.35, 0.12, 5)
    top_bun = arc(0, 0.8, 2.5, 0, 180, ry=1.6)
    lv.add(lv.obj("Plate", poly(ellipse(0, 0, 3.6, 0.6), WHITE), pos=(0, -2.6)),
           lv.obj("BottomBun", rect((4.8, 0.9), WOOD, (0, -1.9), corner=0.35)),
           lv.obj("Patty", rect((5.0, 0.75), BARK, (0, -1.1), corner=0.35)),
           lv.obj("Cheese", poly([(-2.5, -0.55), (2.5, -0.55), (2.4, -0.75), (1.2, -0.75), (0.8, -1.15), (0.4, -0.75),
                                  (-2.4, -0.75)], SUN)),
           lv.obj("Tomato", rect((4.6, 0.3), BERRY, (0, -0.35), corner=0.15)))
    lv.draw_shapes("Lettuce", lettuce, poly(lettuce + lower, LEAF, width=0.16))
    lv.add(lv.obj("TopBun", poly(top_bun + [(-2.5, 0.8)], WOOD), *spots([(-1.2, 1.9), (-0.3, 2.2), (0.7, 2.0), (1.5, 1.5),
                                                                           (-1.7, 1.3), (0.2, 1.5)], 0.09, CREAM),
                  anim=(still(lv, "BunStill", "PositionY", 0), bob(lv, "BunBounce", "PositionY", 0, 0.25, 0.25))),
           lv.obj("Pick", line([(0, 1.8), (0, 3.3)], 0.08, WOOD), poly([(0, 3.3), (0.8, 3.05), (0, 2.8)], BERRY, width=0.05),
                  active=False))
    lv.true_space(box(-2.7, -0.25, 2.7, 0.78))
    half_wave = (len(lettuce) - 1) // 8
    for i in range(half_wave // 2, len(lettuce), half_wave):
        lv.target(lettuce[i], 0.22)
    lv.target(lettuce[-1], 0.25)
    lv.enable_win.append("Art/Pick")
    lv.win_clip("Art/TopBun", "BunBounce")
    lv.checkmark = (2.9, 3.6)
    lv.hint_spacing = 0.8
    return lv, False


@level
def jellyfish():
    lv = Level("jellyfish", "Jellyfish", "the tentacles")
    up = bob(lv, "Float", "PositionY", 0, 0.45, 1.0)
    rest = still(lv, "Rest", "PositionY", 0)
    tops = [(-1.05, 0.05), (-0.35, 0.05), (0.35, 0.05), (1.05, 0.05)]
    bottoms = [(-0.75, -3.3), (0.0, -3.6), (0.75, -3.3)]
    path = [tops[0]]
    for i in range(3):
        down = wave(tops[i][1], bottoms[i][1], 0, 0.12, 1.5, vertical=True)
        path += [(tops[i][0] + (bottoms[i][0] - tops[i][0]) * k / (len(down) - 1) + p[0], p[1]) for k, p in enumerate(down)][1:]
        back = wave(bottoms[i][1], tops[i + 1][1], 0, 0.12, 1.5, vertical=True)
        path += [(bottoms[i][0] + (tops[i + 1][0] - bottoms[i][0]) * k / (len(back) - 1) + p[0], p[1]) for k, p in enumerate(back)][1:]
    lv.add(lv.obj("Water", rect((9, 10.4), SKY, (0, -0.3), outline=None)),
           lv.obj("Sand", *edged([(-4.5, -4.6)] + wave(-4.5, 4.5, -4.6, 0.1, 2)[1:-1] + [(4.5, -4.6), (4.5, -5.45), (-4.5, -5.45)], CREAM)),
           lv.obj("Weed", line(wave(-5.3, -2.6, -3.5, 0.2, 1.5, vertical=True), 0.16, MOSS),
                  line(wave(-5.3, -3.2, 3.4, 0.2, 1.2, vertical=True), 0.16, MOSS)),
           lv.obj("Bubbles", circle(0.18, WHITE, (0, 0), SEA, 0.05), circle(0.12, WHITE, (0.3, 0.6), SEA, 0.05),
                  circle(0.09, WHITE, (0.05, 1.1), SEA, 0.05), pos=(2.0, 1.2), active=False,
                  anim=(bob(lv, "BubblesUp", "PositionY", 1.2, 2.4, 1.2, "Loop"),)))
    lv.draw("Tentacles", path, width=0.16, color=PLUM)
    lv.animate_part(rest, up)
    hem = smooth([(-1.5, 0.0), (-1.0, -0.25), (-0.5, 0.0), (0.0, -0.25), (0.5, 0.0), (1.0, -0.25), (1.5, 0.0)])
    lv.add(lv.obj("Bell", poly(arc(0, 0, 1.5, 0, 180, ry=1.5) + hem[1:-1], PLUM),
                  circle(0.13, INK, (-0.45, 0.6), None), circle(0.13, INK, (0.45, 0.6), None),
                  line(arc(0, 0.45, 0.25, 210, 330), 0.06), anim=(rest, up)))
    lv.true_space(box(-1.7, -4.2, 1.7, 0.4))
    for p in bottoms:
        lv.target(p, 0.3)
    lv.target(tops[-1], 0.3)
    lv.target((0.0, -1.5), 0.25)
    lv.target((-0.72, -1.5), 0.25)
    lv.enable_win.append("Art/Bubbles")
    lv.win_clip("Art/Bell", "Float")
    lv.win_clip("Tentacles", "Float")
    lv.checkmark = (2.9, 3.6)
    lv.hint_spacing = 1.0
    lv.shortcut("one wavy tentacle", wave(0.05, -3.6, 0, 0.12, 2.5, vertical=True))
    return lv, False
