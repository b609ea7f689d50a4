"""Figures several pictures share (a kid, a cat, a dog, a tree, the ground), drawn once in the house style.

Each returns the shapes of one sprite in the figure's own units, its feet or base at (0, 0) unless said;
`lv.obj(name, *shapes, pos=...)` places it.
"""

import math

from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, SKIN, STONE, WHITE, arc, circle, ellipse, line, poly,
                      rect, smooth)


def kid(shirt=BERRY, arms="down", hair=BARK, scale=1.0):
    """A child standing, about 2 units tall: feet at (0, 0). Arms hang `down`, go `up` in a cheer, one
    `reach`es out to the right at shoulder height, or one holds the chin to `think`."""
    k = scale
    shapes = [line([(-0.18 * k, 0), (-0.18 * k, 0.55 * k)], 0.16 * k), line([(0.18 * k, 0), (0.18 * k, 0.55 * k)], 0.16 * k)]
    if arms == "down":
        shapes += [line([(-0.38 * k, 1.35 * k), (-0.55 * k, 0.8 * k)], 0.14 * k),
                   line([(0.38 * k, 1.35 * k), (0.55 * k, 0.8 * k)], 0.14 * k)]
    elif arms == "up":
        shapes += [line([(-0.38 * k, 1.35 * k), (-0.7 * k, 1.95 * k)], 0.14 * k),
                   line([(0.38 * k, 1.35 * k), (0.7 * k, 1.95 * k)], 0.14 * k)]
    elif arms == "think":
        shapes += [line([(-0.38 * k, 1.35 * k), (-0.55 * k, 0.8 * k)], 0.14 * k),
                   line([(0.38 * k, 1.35 * k), (0.72 * k, 1.05 * k), (0.3 * k, 1.62 * k)], 0.14 * k)]
    else:
        shapes += [line([(-0.38 * k, 1.35 * k), (-0.55 * k, 0.8 * k)], 0.14 * k),
                   line([(0.38 * k, 1.35 * k), (0.9 * k, 1.25 * k)], 0.14 * k)]
    shapes += [rect((0.8 * k, 1.0 * k), shirt, (0, 1.05 * k), corner=0.25 * k),
               circle(0.42 * k, SKIN, (0, 1.95 * k)),
               poly(arc(0, 1.95 * k, 0.44 * k, 15, 165) + [(-0.3 * k, 2.15 * k), (0, 2.05 * k), (0.3 * k, 2.15 * k)],
                    hair),
               circle(0.05 * k, INK, (-0.15 * k, 1.95 * k), None), circle(0.05 * k, INK, (0.15 * k, 1.95 * k), None),
               line(arc(0, 1.9 * k, 0.18 * k, 215, 325), 0.05 * k)]
    if arms == "think":
        shapes.append(circle(0.1 * k, SKIN, (0.3 * k, 1.62 * k), width=0.04 * k))
    return shapes


def hand_of(pos, arms="reach", scale=1.0):
    """Where the reaching hand of a kid standing at `pos` is."""
    return (pos[0] + 0.9 * scale, pos[1] + 1.25 * scale)


def cat(colour=STONE, sleeping=False):
    """A cat lying down, facing left, about 2.4 units long: its belly at y = 0, nose near x = -1.1."""
    body = poly(ellipse(0.2, 0.45, 1.0, 0.5), colour)
    head = circle(0.48, colour, (-0.85, 0.75))
    ears = [poly([(-1.25, 1.0), (-1.2, 1.45), (-0.95, 1.15)], colour), poly([(-0.75, 1.15), (-0.5, 1.45), (-0.45, 1.0)], colour)]
    if sleeping:
        eyes = [line(arc(-1.05, 0.82, 0.1, 200, 340), 0.05), line(arc(-0.68, 0.82, 0.1, 200, 340), 0.05)]
    else:
        eyes = [circle(0.06, INK, (-1.05, 0.8), None), circle(0.06, INK, (-0.68, 0.8), None)]
    tail = line(smooth([(1.15, 0.35), (1.55, 0.25), (1.7, 0.5), (1.55, 0.75)]), 0.16)
    return [tail, body] + ears + [head] + eyes + [poly([(-0.9, 0.62), (-0.8, 0.62), (-0.85, 0.56)], BERRY, width=0.02)]


def dog(colour=CREAM, patch=BARK):
    """A dog standing, facing left, about 2 units long: feet at y = 0, collar near (-0.75, 1.05)."""
    legs = [rect((0.22, 0.55), colour, (x, 0.27), corner=0.08, width=0.06) for x in (-0.6, -0.3, 0.45, 0.75)]
    body = rect((1.8, 0.75), colour, (0.1, 0.82), corner=0.35)
    head = circle(0.45, colour, (-0.95, 1.35))
    ear = poly(smooth([(-0.95, 1.8), (-0.55, 1.6), (-0.55, 1.15), (-0.7, 1.2)], closed=False), patch)
    return (legs + [body, poly(ellipse(0.45, 0.95, 0.35, 0.22), patch, outline=None), head, ear,
                    circle(0.07, INK, (-1.05, 1.45), None), circle(0.1, INK, (-1.38, 1.3), None),
                    line([(-0.9, 1.0), (-0.6, 0.95)], 0.1, BERRY)])


def tree(height=2.0, crown=1.1, colour=LEAF):
    """A round tree: trunk from (0, 0) up into its crown."""
    return [rect((0.45, height), BARK, (0, height / 2), corner=0.1), circle(crown, colour, (0, height + crown * 0.6))]


def ground(y, x0=-4.3, x1=4.3, colour=MOSS, width=0.14):
    return line([(x0, y), (x1, y)], width, colour)


def grass_tufts(y, xs, colour=MOSS):
    return [line([(x - 0.15, y + 0.25), (x, y), (x + 0.05, y + 0.3), (x + 0.12, y), (x + 0.25, y + 0.22)], 0.07, colour)
            for x in xs]


def bird(span=0.35):
    """A gull far off: two wings in a soft V."""
    return [line(smooth([(-span, 0.12), (-span * 0.5, 0.12), (0, 0)]) + smooth([(0, 0), (span * 0.5, 0.12), (span, 0.12)])[1:],
                 0.08)]


def sun(radius=0.6):
    from levelgen import ORANGE, SUN
    return [circle(radius, SUN, outline=ORANGE)]


def spots(points, radius, colour=WHITE):
    return [circle(radius, colour, p, outline=None) for p in points]


def heart_shape(size, colour=BERRY):
    from levelgen import heart_points
    return poly(heart_points(size), colour, width=0.05)


def leaf(length=1.0, colour=LEAF, angle=0.0):
    """A leaf from (0, 0) along `angle` degrees, veined."""
    a = math.radians(angle)
    d = (math.cos(a), math.sin(a))
    n = (-d[1], d[0])
    w = length * 0.32
    pts = smooth([(0, 0), (d[0] * length * 0.5 + n[0] * w, d[1] * length * 0.5 + n[1] * w), (d[0] * length, d[1] * length),
                   (d[0] * length * 0.5 - n[0] * w, d[1] * length * 0.5 - n[1] * w)], closed=True, step=0.06)
    return [poly(pts, colour), line([(0, 0), (d[0] * length * 0.85, d[1] * length * 0.85)], 0.05)]


__all__ = ["kid", "hand_of", "cat", "dog", "tree", "ground", "grass_tufts", "bird", "sun", "spots", "heart_shape",
           "leaf", "CREAM", "MOSS", "LEAF", "STONE", "WHITE"]
