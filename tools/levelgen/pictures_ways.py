"""Long ways: mazes, tunnels, roads and routes past things in the way. The true space is the way itself, a
corridor, or open ground strewn with blocks; the targets sit at the turns a lazy stroke would cut."""

import math
import random

from figures import grass_tufts, ground, kid, leaf, spots, tree
from levelgen import (BARK, BERRY, CREAM, INK, LEAF, MOSS, NIGHT, ORANGE, OUTLINE, PAPER, PLUM, SEA, SKIN, SKY,
                      STONE, STROKE, SUN, WHITE, WOOD, Level, arc, at, bob, box, circle, circle_points, cloud_shapes,
                      band, corners, corridor, edged, ellipse, fade_in, level, line, moved, path_length, poly, pulse, rect,
                      smooth, spin, star_points, still, wave)
from pictures import maze_walls, rocks


def polar(c, r, degrees):
    a = math.radians(degrees)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def along(path, every):
    """Points along `path` every `every` world units, with the direction there."""
    out = []
    d = 0.0
    next_at = every / 2
    for p, q in zip(path, path[1:]):
        seg = math.dist(p, q)
        while next_at <= d + seg and seg > 0:
            t = (next_at - d) / seg
            out.append(((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t), ((q[0] - p[0]) / seg, (q[1] - p[1]) / seg)))
            next_at += every
        d += seg
    return out


def dashes(path, dash, gap, width, colour):
    """A dashed line along `path`."""
    out = []
    for (c, d) in along(path, dash + gap):
        out.append(line([(c[0] - d[0] * dash / 2, c[1] - d[1] * dash / 2), (c[0] + d[0] * dash / 2, c[1] + d[1] * dash / 2)], width, colour))
    return out


def ride_clip(lv, name, path, speed, lift=0.0, wrap="ClampForever"):
    """A clip that carries an object along `path` at `speed` world units a second."""
    times = [0.0]
    for p, q in zip(path, path[1:]):
        times.append(times[-1] + math.dist(p, q) / speed)
    return lv.clip(name, [("", "PositionX", list(zip(times, [p[0] for p in path]))),
                          ("", "PositionY", list(zip(times, [p[1] + lift for p in path])))], wrap=wrap)


def tree_maze(cols, rows, seed):
    """A maze with one way between any two cells (a random spanning tree): its open pairs."""
    rnd = random.Random(seed)
    seen = {(0, 0)}
    stack = [(0, 0)]
    edges = []
    while stack:
        c, r = stack[-1]
        options = [(c + dc, r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= c + dc < cols and 0 <= r + dr < rows and (c + dc, r + dr) not in seen]
        if not options:
            stack.pop()
            continue
        nxt = rnd.choice(options)
        seen.add(nxt)
        edges.append(((c, r), nxt))
        stack.append(nxt)
    return edges


def tree_way(edges, start, end):
    nbrs = {}
    for a, b in edges:
        nbrs.setdefault(a, []).append(b)
        nbrs.setdefault(b, []).append(a)
    prev = {start: None}
    queue = [start]
    while queue:
        cur = queue.pop(0)
        for n in nbrs.get(cur, []):
            if n not in prev:
                prev[n] = cur
                queue.append(n)
    way = [end]
    while prev[way[-1]] is not None:
        way.append(prev[way[-1]])
    return way[::-1]


@level
def dogmaze():
    lv = Level("dogmaze", "Garden maze", "the dog's way to its bone")
    cols, rows, size = 6, 7, 1.1
    x0, y0 = -cols * size / 2, -4.5
    edges = tree_maze(cols, rows, 7)
    start, end = (0, 0), (cols - 1, rows - 1)
    way = tree_way(edges, start, end)
    walls, border = maze_walls(cols, rows, size, x0, y0, way, edges, width=0.22)
    walls = [dict(w, fill=MOSS) for w in walls]
    border = [dict(b, fill=MOSS, width=0.3) for b in border]
    centre = [(x0 + (c + 0.5) * size, y0 + (r + 0.5) * size) for c, r in way]
    lv.add(lv.obj("Lawn", rect((cols * size, rows * size), LEAF, outline=None), pos=(0, y0 + rows * size / 2)),
           lv.obj("Hedges", *(walls + border)),
           lv.obj("Dog", *dog_small(), pos=(x0 - 0.45, centre[0][1] - 0.35)),
           lv.obj("Bone", *bone(), pos=(x0 + cols * size + 0.5, centre[-1][1])),
           lv.obj("Hearts", poly(heart_pts(0.3), BERRY, width=0.05), pos=(x0 + cols * size + 0.3, centre[-1][1] + 0.8), active=False,
                  anim=(bob(lv, "HeartUp", "PositionY", centre[-1][1] + 0.6, centre[-1][1] + 1.0, 0.6),)))
    solution = [(x0 + 0.05, centre[0][1])] + corners(centre) + [(x0 + cols * size - 0.05, centre[-1][1])]
    lv.draw("Way", solution, width=0.14, color=BERRY)
    lv.true_space(corridor(solution, 0.4))
    for c in corners(centre)[1:-1:2]:
        lv.target(c, 0.28)
    lv.target(solution[-1], 0.3)
    lv.enable_win.append("Art/Hearts")
    lv.checkmark = (2.8, 4.8)
    lv.hint_spacing = 1.3
    return lv, False


def dog_small():
    return [poly(ellipse(0, 0.35, 0.45, 0.28), CREAM), circle(0.25, CREAM, (-0.4, 0.6)), poly(ellipse(-0.3, 0.75, 0.1, 0.18), BARK),
            circle(0.05, INK, (-0.48, 0.65), None), circle(0.06, INK, (-0.64, 0.55), None), line([(0.4, 0.45), (0.6, 0.7)], 0.08)]


def bone():
    return [rect((0.7, 0.2), WHITE, corner=0.08, width=0.05)] + [circle(0.12, WHITE, (sx * 0.38, sy * 0.1), width=0.05)
                                                                 for sx in (-1, 1) for sy in (-1, 1)] + [rect((0.66, 0.16), WHITE, outline=None)]


def heart_pts(size):
    from levelgen import heart_points
    return heart_points(size)


def sector(c, r, a0, a1, half):
    """A wall along a circle: the ring sector from a0 to a1 degrees, `half` to each side of radius r."""
    return arc(c[0], c[1], r + half, a0, a1) + arc(c[0], c[1], r - half, a1, a0)


@level
def labyrinth():
    lv = Level("labyrinth", "Round labyrinth", "the bee's way to the flower")
    c = (0.0, 0.0)
    walls_r = [1.0, 1.8, 2.6, 3.4]
    # A gap (degrees) in each ring wall, from the outside in, and a bar across each band that shuts the long
    # way round: the bee must go round each band the one way.
    gaps = {3.4: 90, 2.6: 300, 1.8: 200, 1.0: 20}
    bars = {3.0: 120, 2.2: 330, 1.4: 230}
    gap_w = 36
    walls = []
    for r in walls_r:
        walls.append((r, gaps[r] + gap_w / 2, gaps[r] - gap_w / 2 + 360))
    wall_shapes = [line(arc(c[0], c[1], r, a0, a1), 0.2, MOSS) for r, a0, a1 in walls]
    wall_shapes += [line([polar(c, mid - 0.4, a), polar(c, mid + 0.4, a)], 0.2, MOSS) for mid, a in bars.items()]
    # Band 3 (r 3.0): in at 90, clockwise to 300; band 2 (2.2): 300 down to 200; band 1 (1.4): 200 down to 20.
    way = ([polar(c, 3.9, 90), polar(c, 3.0, 90)] + arc(c[0], c[1], 3.0, 90, -60)[1:] + [polar(c, 2.2, 300)] +
           arc(c[0], c[1], 2.2, 300, 200)[1:] + [polar(c, 1.4, 200)] + arc(c[0], c[1], 1.4, 200, 20)[1:] + [polar(c, 0.45, 20)])
    lv.add(lv.obj("Lawn", circle(3.7, LEAF, c), pos=(0, 0)),
           lv.obj("Walls", *wall_shapes),
           lv.obj("Flower", *[circle(0.22, WHITE, polar((0, 0), 0.25, a)) for a in range(0, 360, 60)], circle(0.18, SUN), pos=c),
           lv.obj("Bee", poly(ellipse(0, 0, 0.3, 0.2), SUN), line([(-0.05, -0.19), (-0.05, 0.19)], 0.06), line([(0.12, -0.17), (0.12, 0.17)], 0.06),
                  poly(ellipse(-0.05, 0.32, 0.15, 0.12), WHITE, width=0.04), pos=(0.0, 4.3),
                  anim=(still(lv, "BeeStill", "PositionX", 0.0), ride_clip(lv, "BeeFly", [(0.0, 4.3)] + way[1:], 4.0))))
    lv.draw("Way", way, width=0.12, color=ORANGE)
    # The hedges are the blocks; between them the lawn is free.
    lv.true_space(circle_points(c[0], c[1], 4.15))
    for i, (r, a0, a1) in enumerate(walls):
        lv.block(f"Wall{i}", (0, 0), ("poly", sector(c, r, a0, a1, 0.14)))
    for i, (mid, a) in enumerate(bars.items()):
        lv.block(f"Bar{i}", (0, 0), ("poly", [polar(c, mid - 0.42, a - 3), polar(c, mid + 0.42, a - 3), polar(c, mid + 0.42, a + 3),
                                              polar(c, mid - 0.42, a + 3)]))
    lv.target(polar(c, 3.0, 0), 0.28)
    lv.target(polar(c, 3.0, -60), 0.28)
    lv.target(polar(c, 2.2, 250), 0.28)
    lv.target(polar(c, 1.4, 100), 0.28)
    lv.target(way[-1], 0.3)
    lv.win_clip("Art/Bee", "BeeFly")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 1.3
    lv.shortcut("straight through the walls to the middle", [polar(c, 3.9, 90), polar(c, 3.0, 0), way[-1]])
    return lv, False


@level
def antfarm():
    lv = Level("antfarm", "Ant farm", "the ant's way down to the queen")
    # The tunnels: the way down and the dead ends off it.
    way = [(-2.6, 3.2), (-2.6, 2.0), (-0.6, 1.6), (-0.9, 0.2), (1.7, -0.3), (2.2, -1.6), (0.2, -2.0), (-1.6, -2.8), (-0.6, -3.9)]
    dead = [[(-0.6, 1.6), (1.9, 2.2)], [(-0.9, 0.2), (-3.0, -0.6)], [(2.2, -1.6), (3.4, -2.6)], [(0.2, -2.0), (1.4, -3.7)],
            [(1.7, -0.3), (3.3, 0.6)]]
    tunnels = [line(way, 0.75, CREAM)] + [line(d, 0.75, CREAM) for d in dead]
    lv.add(lv.obj("Glass", rect((8.4, 8.8), WOOD, (0, -0.3)), line([(-4.2, 3.3), (4.2, 3.3)], 0.12, MOSS)),
           lv.obj("Tunnels", *tunnels, poly(ellipse(-0.6, -4.05, 0.9, 0.5), CREAM, outline=None)),
           lv.obj("Pebbles", *[circle(0.12, BARK, p, None) for p in ((-3.3, 1.5), (0.9, 1.0), (3.5, -1.0), (-2.8, -3.9), (2.6, -4.1), (-1.9, 0.9))]),
           lv.obj("Queen", poly(ellipse(0, 0, 0.35, 0.2), NIGHT), circle(0.14, NIGHT, (-0.45, 0.05)), circle(0.14, NIGHT, (0.45, 0)),
                  poly(star_points(0.18, 0.07, 3), SUN, outline=ORANGE, width=0.03), pos=(-0.6, -4.05)),
           lv.obj("Ant", circle(0.12, NIGHT), circle(0.1, NIGHT, (0, 0.2)), circle(0.08, NIGHT, (0, 0.36)), pos=(-2.6, 3.55)),
           lv.obj("Crumb", circle(0.15, SUN, width=0.04), pos=(-0.1, -3.9), active=False))
    lv.draw("Trail", way, width=0.1, color=BARK)
    lv.true_space(corridor(way, 0.36))
    for p in way[1:-1]:
        lv.target(p, 0.28)
    lv.target(way[-1], 0.3)
    lv.enable_win.append("Art/Crumb")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 1.2
    return lv, False


@level
def road():
    lv = Level("road", "Country road", "the road to the house")
    path = smooth([(-3.3, -4.0), (-1.0, -3.7), (1.6, -3.1), (2.4, -1.8), (0.6, -0.9), (-1.6, -0.4), (-2.4, 0.8), (-0.8, 1.8),
                   (1.4, 2.2), (2.7, 3.2)], step=0.1)
    centre_dashes = dashes(path, 0.3, 0.3, 0.08, WHITE)
    lv.add(lv.obj("Grass", rect((9, 10.0), LEAF, (0, -0.5), outline=None)),
           lv.obj("Pond", poly(ellipse(-3.0, -2.1, 1.1, 0.6), SKY), pos=(0, 0)),
           lv.obj("Trees", *[s for x, y in ((-0.6, -2.9), (0.4, 0.0), (3.3, 0.5), (-3.6, 2.6), (0.6, 3.5)) for s in moved(tree(0.7, 0.5, MOSS), x, y)]),
           lv.obj("House", rect((1.5, 1.1), SUN, (0, 0.55)), poly([(-0.9, 1.1), (0.9, 1.1), (0, 1.8)], BERRY), rect((0.4, 0.6), BARK, (0, 0.3)),
                  pos=(3.3, 3.1)))
    lv.draw_shapes("Road", path, line(path, 0.78, INK), line(path, 0.62, STONE), *centre_dashes)
    # The car drives over the road: made after it.
    lv.add(lv.obj("Car", rect((1.0, 0.45), BERRY, (0, 0.35), corner=0.12), rect((0.55, 0.3), SKY, (0.0, 0.65), corner=0.08),
                  circle(0.14, NIGHT, (-0.3, 0.12)), circle(0.14, NIGHT, (0.3, 0.12)), pos=(-3.6, -4.35),
                  anim=(still(lv, "CarStill", "PositionX", -3.6), ride_clip(lv, "CarDrive", [(-3.6, -4.35)] + path[1:], 3.0, lift=-0.2))))
    lv.true_space(corridor(path, 0.6))
    for i in (len(path) // 5, 2 * len(path) // 5, 3 * len(path) // 5, 4 * len(path) // 5):
        lv.target(path[i], 0.35)
    lv.target(path[-1], 0.35)
    lv.block("Tree", (-0.6, -1.9), ("circle", 0.55))
    lv.block("Tree2", (0.4, 1.0), ("circle", 0.55))
    lv.win_clip("Art/Car", "CarDrive")
    lv.checkmark = (-2.8, 4.4)
    lv.hint_spacing = 1.4
    lv.shortcut("up the right side, skipping the bends", [(-3.3, -4.2), (2.4, -1.8), (2.7, 3.2)])
    return lv, False


@level
def asteroids():
    lv = Level("asteroids", "Asteroid field", "the rocket's way to the moon base")
    stones = [(-1.7, -2.0), (1.0, -2.6), (2.6, -0.8), (-0.2, -0.6), (-2.6, 0.6), (1.4, 1.1), (-0.9, 2.0), (2.9, 2.4), (-3.3, -3.4)]
    route = smooth([(-2.6, -4.05), (-0.4, -3.9), (0.2, -2.0), (1.3, -0.9), (0.3, 0.6), (0.4, 2.3), (1.6, 3.3), (2.1, 3.75)])
    lv.add(lv.obj("Space", rect((9, 10.4), NIGHT, (0, -0.3), outline=None)),
           *[lv.obj(f"Star{i}", poly(star_points(0.12, 0.05, 4), WHITE, outline=None), pos=p)
             for i, p in enumerate([(-3.8, 4.3), (-2.0, -0.9), (3.7, -2.9), (0.4, -4.6), (3.8, 0.9), (-3.9, -1.6), (1.8, -4.2)])],
           lv.obj("Moon", circle(1.3, STONE, outline=INK), circle(0.25, None, (-0.4, 0.3), outline=INK, width=0.05),
                  circle(0.18, None, (0.5, -0.4), outline=INK, width=0.05), rect((0.8, 0.4), WHITE, (0.0, 1.35), corner=0.15),
                  pos=(3.0, 5.0 - 0.9 - 1.3 + 0.2)),
           *rocks(lv, "Rock", stones, 0.55, STONE),
           lv.obj("Rocket", poly([(0, 0.55), (0.25, 0.1), (0.25, -0.45), (-0.25, -0.45), (-0.25, 0.1)], WHITE),
                  circle(0.1, SKY, (0, 0.05), width=0.04), poly([(-0.25, -0.3), (-0.45, -0.6), (-0.25, -0.45)], BERRY, width=0.04),
                  poly([(0.25, -0.3), (0.45, -0.6), (0.25, -0.45)], BERRY, width=0.04), pos=(-2.9, -4.4), rot=-40,
                  anim=(still(lv, "RocketStill", "PositionX", -2.9), ride_clip(lv, "RocketFly", route, 3.5))))
    lv.draw("Route", route, width=0.12, color=ORANGE)
    lv.true_space(box(-4.2, -5.0, 4.2, 4.4))
    lv.target(route[0], 0.4)
    lv.target((0.2, -2.0), 0.4)
    lv.target((0.3, 0.6), 0.4)
    lv.target(route[-1], 0.4, "yellow")
    for i, p in enumerate(stones):
        lv.block(f"Rock{i}", p, ("circle", 0.62))
    lv.win_clip("Art/Rocket", "RocketFly")
    lv.checkmark = (-2.8, 4.4)
    lv.hint_spacing = 1.3
    return lv, False


@level
def treasure():
    lv = Level("treasure", "Treasure map", "the way to the treasure")
    route = smooth([(-2.9, -4.0), (-1.6, -3.3), (-1.9, -1.9), (-0.6, -1.0), (0.55, -0.55), (1.6, 0.5), (0.9, 1.8), (1.9, 3.0)])
    parch = smooth([(-3.8, -4.7), (3.8, -4.8), (3.9, 0.0), (3.7, 4.5), (-3.7, 4.6), (-3.9, 0.0)], closed=True, step=0.1)
    river = smooth([(-4.0, 0.3), (-1.5, -0.2), (0.55, -0.6), (2.0, -1.6), (3.8, -1.9)])
    lv.add(lv.obj("Map", poly(parch, CREAM)),
           lv.obj("Island", poly(smooth([(-3.4, -4.3), (3.3, -4.4), (3.6, 0.0), (3.2, 4.0), (-3.3, 4.1), (-3.6, 0.0)], closed=True,
                                        step=0.1), LEAF, outline=MOSS, width=0.06)),
           lv.obj("River", line(river, 0.6, SKY)),
           lv.obj("Bridge", rect((0.45, 0.9), WOOD, corner=0.05), *[line([(-0.22, y), (0.22, y)], 0.04, BARK) for y in (-0.3, -0.1, 0.1, 0.3)],
                  pos=(0.55, -0.55), rot=40),
           lv.obj("Palms", *[s for x, y in ((-2.8, -2.2), (-0.3, 2.4), (2.8, 1.6)) for s in
                             [line(smooth([(x, y), (x + 0.1, y + 0.6), (x + 0.05, y + 1.1)]), 0.12, BARK)] +
                             [poly(smooth([(x + 0.05, y + 1.1), (x + 0.05 + 0.7 * math.cos(math.radians(a)), y + 1.1 + 0.35 * math.sin(math.radians(a)) + 0.1),
                                           (x + 0.05 + 0.6 * math.cos(math.radians(a)), y + 1.0 + 0.3 * math.sin(math.radians(a)))], closed=True, step=0.05),
                                   MOSS, width=0.04) for a in (20, 160, 90)]]),
           lv.obj("Skull", circle(0.35, WHITE), circle(0.08, INK, (-0.12, 0.05), None), circle(0.08, INK, (0.12, 0.05), None),
                  rect((0.3, 0.16), WHITE, (0, -0.35), width=0.04), pos=(-1.0, 0.9)),
           lv.obj("Ship", poly([(-0.6, 0), (0.6, 0), (0.4, -0.3), (-0.4, -0.3)], BARK), line([(0, 0), (0, 0.8)], 0.06),
                  poly([(0, 0.8), (0.45, 0.3), (0, 0.3)], WHITE, width=0.04), pos=(-3.3, -4.3)),
           lv.obj("X", line([(-0.3, -0.3), (0.3, 0.3)], 0.14, BERRY), line([(-0.3, 0.3), (0.3, -0.3)], 0.14, BERRY), pos=(1.9, 3.3)),
           lv.obj("Chest", rect((0.9, 0.55), WOOD, (0, 0)), rect((0.9, 0.25), BARK, (0, 0.35), corner=0.1), circle(0.07, SUN, (0, 0.15), None),
                  poly(star_points(0.15, 0.05, 4), SUN, outline=None), pos=(1.9, 3.45), active=False))
    lv.draw_shapes("Route", route, *dashes(route, 0.22, 0.16, 0.12, BERRY))
    lv.true_space(box(-3.4, -4.4, 3.3, 4.0))
    lv.target((-1.9, -1.9), 0.35)
    lv.target((0.55, -0.55), 0.25, "red")
    lv.target((0.9, 1.8), 0.35)
    lv.target(route[-1], 0.35)
    # The river may be crossed on the bridge only; the skull's rock is no place to walk.
    for i, p in enumerate(river[::4]):
        if math.dist(p, (0.55, -0.55)) > 0.8:
            lv.block(f"River{i}", p, ("circle", 0.32))
    lv.block("Skull", (-1.0, 0.9), ("circle", 0.5))
    lv.disable_win.append("Art/X")
    lv.enable_win.append("Art/Chest")
    lv.checkmark = (-2.8, 4.4)
    lv.hint_spacing = 1.2
    lv.shortcut("across the river away from the bridge", [(-2.9, -4.0), (-1.9, -1.9), (-1.6, 0.2), (0.9, 1.8), (1.9, 3.0)])
    return lv, False


@level
def racetrack():
    lv = Level("racetrack", "Race track", "the track round the lake")
    track = smooth([(0.0, -3.2), (2.4, -2.9), (3.3, -1.4), (2.6, 0.2), (2.9, 1.9), (1.5, 3.1), (-0.6, 2.6), (-1.6, 1.2), (-3.0, 0.6),
                    (-3.3, -1.4), (-2.3, -2.9)], closed=True, step=0.08)
    track = track + [track[0]]
    middle = (0.0, -0.2)
    outer_edge, inner_edge = band(track[:-1], 0.78)
    # Cones stand just off the track at its bends, outside or inside as the bend asks.
    m = len(track) - 1
    cones = [outer_edge[m * 3 // 22], inner_edge[m * 6 // 22], outer_edge[m * 10 // 22], inner_edge[m * 14 // 22],
             outer_edge[m * 17 // 22]]
    lv.add(lv.obj("Grass", rect((9, 10.0), LEAF, (0, -0.5), outline=None)),
           lv.obj("Lake", poly(smooth([(-1.8, -1.8), (1.2, -2.0), (2.0, -0.8), (1.4, 0.4), (-0.3, 0.8), (-2.2, -0.2)], closed=True, step=0.08), SKY)),
           lv.obj("Stand", rect((2.6, 0.9), WHITE, (0, 0)), rect((2.6, 0.25), BERRY, (0, 0.55)),
                  *[circle(0.12, c, (x, 0.1), None) for x, c in ((-0.9, SUN), (-0.3, SKY), (0.3, PLUM), (0.9, BERRY))], pos=(-2.2, 3.7)),
           *[lv.obj(f"Cone{i}", poly([(-0.2, 0), (0.2, 0), (0, 0.5)], ORANGE, width=0.05), line([(-0.11, 0.2), (0.11, 0.2)], 0.06, WHITE),
                    pos=p) for i, p in enumerate(cones)],
           lv.obj("Flag", *[rect((0.2, 0.2), INK if (i + j) % 2 == 0 else WHITE, (i * 0.2, j * 0.2), outline=None) for i in range(3) for j in range(2)],
                  line([(-0.1, -0.1), (-0.1, -0.9)], 0.06), pos=(0.2, -3.95)))
    lv.draw_shapes("Track", track, line(track, 0.74, INK), line(track, 0.6, STONE), line([(0.0, -3.5), (0.0, -2.9)], 0.1, WHITE))
    lv.add(lv.obj("Car", rect((0.7, 0.36), BERRY, corner=0.1), circle(0.1, NIGHT, (-0.2, -0.2)), circle(0.1, NIGHT, (0.2, -0.2)),
                  circle(0.1, NIGHT, (-0.2, 0.2)), circle(0.1, NIGHT, (0.2, 0.2)), pos=(-0.5, -3.2),
                  anim=(still(lv, "CarStill", "PositionX", -0.5), ride_clip(lv, "CarLap", track, 5.0, wrap="Loop"))))
    outer, inner = band(track[:-1], 0.6)
    lv.true_space(outer, holes=[inner])
    for k in (1, 3, 5, 7, 9):
        lv.target(track[k * (len(track) - 1) // 10], 0.33)
    lv.target(track[-1], 0.33)
    lv.block("Lake", (0.0, -0.6), ("circle", 1.1))
    for i, p in enumerate(cones):
        lv.block(f"Cone{i}", (p[0], p[1] + 0.2), ("circle", 0.22))
    lv.win_clip("Art/Car", "CarLap")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 1.4
    lv.shortcut("a plain oval round the lake", [polar(middle, 2.6, a) for a in range(270, 270 + 361, 8)])
    return lv, False


def scaled(points, k, about):
    return [(about[0] + (p[0] - about[0]) * k, about[1] + (p[1] - about[1]) * k) for p in points]


@level
def slalom():
    lv = Level("slalom", "Slalom", "the skier's way round the flags")
    gates = [(-1.2, 2.4, BERRY), (1.1, 1.1, SEA), (-1.2, -0.2, BERRY), (1.1, -1.5, SEA), (-1.0, -2.8, BERRY)]
    # Past each flag on its outer side: round the red ones on their left, the blue ones on their right.
    # Beside each flag on its outer side, and across the slope between one flag's foot and the next one's top.
    route = [(-1.5, 4.0)]
    for i, (x, y, col) in enumerate(gates):
        side = -1 if col == BERRY else 1
        route.append((x + side * 0.75, y + 0.3))
        if i + 1 < len(gates):
            cross = (y + gates[i + 1][1] + 0.6) / 2
            route += [(side * 1.55, cross), (-side * 1.55, cross - 0.05)]
    route.append((0.4, -4.2))
    route = smooth(route, step=0.08)
    lv.add(lv.obj("Sky", rect((9, 1.6), SKY, (0, 4.2), outline=None)),
           lv.obj("Peaks", *edged([(-4.5, 3.4), (-2.8, 4.6), (-1.2, 3.6), (0.6, 4.8), (2.4, 3.7), (4.5, 4.5), (4.5, 3.4)], WHITE)),
           lv.obj("Snow", rect((9, 8.8), WHITE, (0, -1.0), outline=None), line([(-4.46, 3.4), (4.46, 3.4)], 0.06, SKY)),
           lv.obj("Pines", *[s for x, y in ((-3.5, 1.0), (3.6, -0.5), (-3.6, -3.2), (3.4, 2.6)) for s in
                             moved([rect((0.2, 0.4), BARK, (0, 0.2)), poly([(-0.5, 0.35), (0.5, 0.35), (0, 1.5)], MOSS)], x, y)]),
           *[lv.obj(f"Gate{i}", line([(0, 0), (0, 0.6)], 0.07), poly([(0, 0.6), (0.5 if col == SEA else -0.5, 0.45), (0, 0.3)], col, width=0.04),
                    pos=(x, y)) for i, (x, y, col) in enumerate(gates)],
           lv.obj("Skier", *moved(kid(ORANGE, arms="down", scale=0.55), 0, 0), line([(-0.4, 0), (0.45, 0.05)], 0.07, BERRY), pos=(-1.5, 4.05),
                  anim=(still(lv, "SkierStill", "PositionX", -1.5), ride_clip(lv, "SkierRun", route, 4.0))))
    lv.draw("Tracks", route, width=0.1, color=SEA)
    lv.true_space(box(-2.5, -4.7, 2.5, 4.3))
    for x, y, col in gates:
        lv.target((x - 0.75 if col == BERRY else x + 0.75, y + 0.3), 0.32)
    lv.target(route[-1], 0.35)
    for i, (x, y, col) in enumerate(gates):
        lv.block(f"Gate{i}", (x, y + 0.3), ("circle", 0.25))
        # The inner side of each flag is shut: a line straight down the slope passes there.
        lv.block(f"Inside{i}", (x + (1.0 if col == BERRY else -1.0), y + 0.15), ("box", (1.2, 0.3)))
    lv.win_clip("Art/Skier", "SkierRun")
    lv.checkmark = (2.8, 4.4)
    lv.hint_spacing = 1.2
    lv.shortcut("straight down the slope", [(-1.5, 4.0), (0.2, 3.0), (0.4, -4.2)])
    return lv, False


@level
def pipes():
    lv = Level("pipes", "Plumbing", "the pipe from the tap to the flower")
    way = [(-3.0, 3.3), (-3.0, 1.9), (-0.6, 1.9), (-0.6, 0.3), (-2.6, 0.3), (-2.6, -1.5), (1.0, -1.5), (1.0, 0.1), (3.0, 0.1), (3.0, -3.0)]
    bricks = []
    for row in range(9):
        y = 4.0 - row * 0.95
        off = 0.0 if row % 2 == 0 else 0.55
        for k in range(-5, 6):
            x = k * 1.1 + off
            if -4.4 < x < 4.4:
                bricks.append(rect((1.0, 0.8), BERRY if (row + k) % 3 else WOOD, (x, y), corner=0.05, width=0.04))
    flow = lv.clip("Flow", [("", "ColorA", [(0, 0), (0.8, 1)])], wrap="ClampForever")
    lv.add(lv.obj("Wall", *bricks, pos=(0, -0.6)),
           lv.obj("Tap", rect((0.9, 0.35), STONE, (-3.0, 3.8), corner=0.1), rect((0.3, 0.5), STONE, (-3.0, 3.5)), rect((0.6, 0.15), STONE, (-3.0, 4.05)),
                  pos=(0, 0)),
           lv.obj("Pot", poly([(-0.6, 0.5), (0.6, 0.5), (0.45, -0.5), (-0.45, -0.5)], WOOD), pos=(3.0, -3.8)),
           lv.obj("Bud", line([(0, 0), (0, 0.5)], 0.1, MOSS), circle(0.18, LEAF), pos=(3.0, -3.3)),
           lv.obj("Bloom", line([(0, 0), (0, 1.0)], 0.1, MOSS), *[circle(0.22, SUN, polar((0, 1.1), 0.28, a)) for a in range(0, 360, 60)],
                  circle(0.18, ORANGE, (0, 1.1)), pos=(3.0, -3.3), active=False))
    pipe_pts = way
    lv.draw_shapes("Pipe", pipe_pts, line(pipe_pts, 0.5, INK), line(pipe_pts, 0.36, STONE),
                   *[circle(0.24, STONE, p, width=0.06) for p in pipe_pts[1:-1]])
    lv.add(lv.obj("Water", line(pipe_pts, 0.14, SEA), active=False, anim=(flow,)))
    lv.true_space(corridor(way, 0.42))
    for p in way[1:-1]:
        lv.target(p, 0.3)
    lv.target(way[-1], 0.32)
    lv.enable_win += ["Art/Water", "Art/Bloom"]
    lv.checkmark = (-1.0, 4.4)
    lv.hint_spacing = 1.2
    return lv, False


@level
def wormapple():
    lv = Level("wormapple", "Apple and worm", "the worm's tunnel")
    c = (0.0, -0.4)
    skin = smooth([(0.0, 2.7), (1.7, 3.1), (3.1, 1.9), (3.3, -0.8), (2.3, -3.3), (0.0, -3.9), (-2.3, -3.3), (-3.3, -0.8), (-3.1, 1.9),
                   (-1.7, 3.1)], closed=True, step=0.08)
    flesh = [(c[0] + (x - c[0]) * 0.9, c[1] + (y - c[1]) * 0.9 + 0.05) for x, y in skin]
    core = smooth([(0.0, 1.6), (0.7, 0.6), (0.8, -1.2), (0.0, -2.4), (-0.8, -1.2), (-0.7, 0.6)], closed=True, step=0.08)
    seeds = [(-0.25, 0.1), (0.25, -0.3), (-0.2, -1.1), (0.25, -1.5)]
    tunnel = smooth([(-2.75, -1.55), (-1.8, -2.2), (-1.2, -0.6), (-1.6, 0.9), (-0.6, 2.2), (0.9, 1.9), (1.6, 0.3), (2.1, -0.9),
                     (2.7, -0.2)])
    lv.add(lv.obj("Apple", poly(skin, BERRY), poly(flesh, CREAM, outline=None), poly(core, None, outline=WOOD, width=0.06),
                  *[poly(ellipse(x, y, 0.12, 0.2), BARK, width=0.03) for x, y in seeds],
                  line(smooth([(0.0, 2.7), (0.1, 3.3), (0.3, 3.7)]), 0.16, BARK)),
           lv.obj("Leaf", *leaf(1.0, LEAF, 20), pos=(0.15, 3.4)),
           lv.obj("Holes", circle(0.22, BARK, (-2.75, -1.55)), circle(0.22, BARK, (2.7, -0.2))),
           lv.obj("Worm", circle(0.28, SKIN, (0, 0)), circle(0.05, INK, (0.08, 0.08), None), line(arc(0.05, -0.05, 0.12, 220, 320), 0.04),
                  pos=(3.15, -0.05), active=False, anim=(bob(lv, "WormPeek", "PositionX", 2.85, 3.2, 0.5),)))
    lv.draw("Tunnel", tunnel, width=0.26, color=BARK)
    lv.true_space(skin)
    lv.target((-1.2, -0.6), 0.32)
    lv.target((-0.6, 2.2), 0.32)
    lv.target((1.6, 0.3), 0.32)
    lv.target(tunnel[-1], 0.3)
    lv.block("Core", (0, 0), ("poly", core))
    lv.enable_win.append("Art/Worm")
    lv.checkmark = (2.8, 4.2)
    lv.hint_spacing = 1.2
    return lv, False
