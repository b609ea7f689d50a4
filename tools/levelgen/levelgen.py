"""Builds level files of the house style from short hand-written descriptions (see pictures.py).

A description says what the picture is, which part is missing, the stroke that draws it, the regions that
judge the stroke and what happens on the win. This module turns it into the full level file: the paper
background, sorting orders, the invisible target sprites, the hint holder with the hand that follows the
solution, the win sparkle. Hint items are left to `inkling-levels generate-hints`, which build.py runs.
"""

import math

# The palette of docs/style.md (paper, ink, coral and teal are the HUD's, docs/look.md). Every colour of
# every level comes from here.
INK = "#292e3d"
PAPER = "#faf7f0"
SKY = "#8ecae6"
SEA = "#219ebc"
SUN = "#ffb703"
ORANGE = "#fb8500"
BERRY = "#ef476f"
CORAL = "#ff7d5c"
LEAF = "#06d6a0"
MOSS = "#29b3a8"
CREAM = "#ffe8d6"
SKIN = "#ffe0bd"
WOOD = "#bc6c25"
BARK = "#6d4c41"
STONE = "#adb5bd"
PLUM = "#9b5de5"
WHITE = "#ffffff"
NIGHT = "#3d405b"

OUTLINE = 0.08  # the outline of every filled shape
STROKE = 0.22  # the drawn part: as wide as the player's line
DETAIL = 0.1  # thin inked details (whiskers, strings, cracks)

HAND_SPEED = 2.5  # world units per second of the hint hand
HAND_REST = 0.8  # seconds the hand rests at the end before it starts again


# ---- shapes -------------------------------------------------------------------------------------------


def r4(v):
    return round(float(v), 4)


def pt(p):
    return [r4(p[0]), r4(p[1])]


def circle(radius, fill=None, center=(0, 0), outline=INK, width=OUTLINE):
    s = {"kind": "circle", "center": pt(center), "radius": r4(radius)}
    return _paint(s, fill, outline, width)


def rect(size, fill=None, center=(0, 0), corner=0.0, outline=INK, width=OUTLINE):
    s = {"kind": "rectangle", "center": pt(center), "size": pt(size), "cornerRadius": r4(corner)}
    return _paint(s, fill, outline, width)


def poly(points, fill=None, outline=INK, width=OUTLINE, holes=()):
    s = {"kind": "polygon", "paths": [[pt(p) for p in points]] + [[pt(p) for p in h] for h in holes]}
    return _paint(s, fill, outline, width)


def line(points, width=DETAIL, color=INK):
    return {"kind": "polyline", "points": [pt(p) for p in points], "width": r4(width), "fill": color}


def at(shapes, pivot):
    """`shapes` drawn in world units, as the sprite of an object standing at `pivot`."""
    dx, dy = -pivot[0], -pivot[1]
    out = []
    for s in shapes:
        s = dict(s)
        if "center" in s:
            s["center"] = pt((s["center"][0] + dx, s["center"][1] + dy))
        if "points" in s:
            s["points"] = [pt((p[0] + dx, p[1] + dy)) for p in s["points"]]
        if "paths" in s:
            s["paths"] = [[pt((p[0] + dx, p[1] + dy)) for p in path] for path in s["paths"]]
        out.append(s)
    return out


def edged(points, fill, edge=4.5):
    """A filled shape that runs off the screen's sides: the fill kept to the screen, and the ink only along
    its edges on the screen, so no outline stands at the screen's border or beyond it."""
    pts = [(max(-edge, min(edge, p[0])), p[1]) for p in points]
    inset = edge - 0.04
    ink = lambda p: (max(-inset, min(inset, p[0])), p[1])
    runs, run = [], []
    for p, q in zip(pts, pts[1:] + pts[:1]):
        on_border = abs(p[0]) >= inset and abs(q[0]) >= inset and p[0] * q[0] > 0
        if on_border:
            if len(run) >= 2:
                runs.append(run)
            run = []
            continue
        if not run:
            run = [ink(p)]
        run.append(ink(q))
    if len(run) >= 2:
        runs.append(run)
    return [poly(pts, fill, outline=None)] + [line(r, OUTLINE) for r in runs]


def moved(shapes, dx, dy):
    """`shapes` moved by (dx, dy)."""
    return at(shapes, (-dx, -dy))


def _paint(shape, fill, outline, width):
    if fill is not None:
        shape["fill"] = fill
    if outline is not None:
        shape["outline"] = outline
        shape["outlineWidth"] = r4(width)
    return shape


# ---- paths --------------------------------------------------------------------------------------------


# Curves are drawn with enough points that no facet shows on a phone: a few degrees a step, and no side
# longer than a line is wide.
ARC_STEP = 4.0  # degrees
CURVE_STEP = 0.1  # world units


def arc(cx, cy, r, a0, a1, n=None, ry=None):
    """Points on an arc from angle a0 to a1 (degrees, counter-clockwise positive)."""
    ry = r if ry is None else ry
    if n is None:
        n = max(4, math.ceil(abs(a1 - a0) / ARC_STEP), math.ceil(math.radians(abs(a1 - a0)) * max(r, ry) / CURVE_STEP))
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def wave(x0, x1, y, amp, waves, n_per=None, vertical=False):
    """A sine wave from x0 to x1 around y (or, vertical, from y0=x0 to y1=x1 around x=y)."""
    if n_per is None:
        n_per = max(24, math.ceil(abs(x1 - x0) / max(waves, 0.01) / CURVE_STEP))
    n = max(2, int(waves * n_per))
    out = []
    for i in range(n + 1):
        t = i / n
        a = x0 + (x1 - x0) * t
        b = y + amp * math.sin(2 * math.pi * waves * t)
        out.append((b, a) if vertical else (a, b))
    return out


def smooth(points, closed=False, step=CURVE_STEP):
    """A smooth curve through `points` (Catmull-Rom), a point about every `step` world units: a curve drawn
    by hand through a few points. Closed curves do not repeat their first point."""
    pts = list(points)
    n = len(pts)
    out = []
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        k = max(2, math.ceil(math.dist(p1, p2) / step))
        for j in range(k):
            t = j / k
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2
                                    + (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in (0, 1)))
    if not closed:
        out.append(tuple(pts[-1]))
    return out


def ellipse(cx, cy, rx, ry, a0=0.0, a1=360.0):
    """An ellipse (or its arc from a0 to a1 degrees); the full one does not repeat its first point, and
    its points sit half a step off the axes: two points straight above one another make the renderer cut
    the fill along that line, and it can show as a hairline gap."""
    if abs(a1 - a0) >= 360:
        n = max(4, math.ceil(360 / ARC_STEP), math.ceil(2 * math.pi * max(rx, ry) / CURVE_STEP))
        return [(cx + rx * math.cos(math.radians(a0 + 360 * (i + 0.5) / n)),
                 cy + ry * math.sin(math.radians(a0 + 360 * (i + 0.5) / n))) for i in range(n)]
    return arc(cx, cy, rx, a0, a1, ry=ry)


def circle_points(cx, cy, r, n=None, start=0, clockwise=False):
    if n is None:
        n = max(24, math.ceil(360 / ARC_STEP), math.ceil(2 * math.pi * r / CURVE_STEP))
    sign = -1 if clockwise else 1
    return [(cx + r * math.cos(math.radians(start + sign * 360 * i / n)),
             cy + r * math.sin(math.radians(start + sign * 360 * i / n))) for i in range(n)]


def egg_points(rx, ry, n=None, turn=False):
    """An ellipse, slightly fuller at one end (the top, or with turn the left)."""
    if n is None:
        n = max(36, math.ceil(2 * math.pi * max(rx, ry) / CURVE_STEP))
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = math.cos(a), math.sin(a)
        k = 1 + 0.1 * (y if not turn else -x)
        out.append((rx * x * k, ry * y) if not turn else (rx * x, ry * y * k))
    return out


def heart_points(size, n=None, start_bottom=False):
    """A heart; with start_bottom the points run from the bottom tip round the right lobe."""
    if n is None:
        n = max(48, math.ceil(7 * size / CURVE_STEP))
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n + (math.pi if start_bottom else 0)
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((x * size / 17, y * size / 17 + size * 0.1))
    if start_bottom:
        out = out[::-1]
    return out


def teardrop(cx, base, half_width, height, n=None):
    """A flame: a closed loop from the base round the right side to the tip and back down the left."""
    if n is None:
        n = max(48, math.ceil(2.4 * height / CURVE_STEP))
    out = []
    for i in range(n + 1):
        t = 2 * math.pi * i / n
        x = half_width * math.sin(t) * (1 - math.cos(t)) / 2 * 1.6
        y = base + height * (1 - math.cos(t)) / 2
        out.append((cx + x, y))
    return out


def parabola(a, b, peak, n=None):
    """A throw from a to b; `peak` is how far above the straight line its middle rises."""
    if n is None:
        n = max(12, math.ceil((math.dist(a, b) + 2 * abs(peak)) / CURVE_STEP))
    out = []
    for i in range(n + 1):
        t = i / n
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 4 * peak * t * (1 - t)))
    return out


def star_points(outer, inner, n, rot=90):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + 180 * i / n)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def zigzag(a, b, teeth, depth, both=False):
    """A zigzag from a to b with `teeth` points standing `depth` off the line, to its left going from a to b
    (a saw's teeth, back to the line between them); with `both`, to either side in turn, through the line."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    out = [tuple(a)]
    if both:
        for i in range(teeth):
            t = (i + 0.5) / teeth
            s = depth if i % 2 == 0 else -depth
            out.append((a[0] + dx * t + nx * s, a[1] + dy * t + ny * s))
        out.append(tuple(b))
        return out
    for i in range(teeth):
        t = (i + 0.5) / teeth
        out.append((a[0] + dx * t + nx * depth, a[1] + dy * t + ny * depth))
        out.append((a[0] + dx * (i + 1) / teeth, a[1] + dy * (i + 1) / teeth))
    return out


def cloud_shapes(s, colour=None):
    """A cloud of three puffs with one outline round them all: the puffs' ink first, their fill over it."""
    colour = WHITE if colour is None else colour
    puffs = [(0.6 * s, (-0.6 * s, 0)), (0.8 * s, (0.1 * s, 0.25 * s)), (0.55 * s, (0.8 * s, -0.05 * s))]
    return ([circle(r + OUTLINE / 2, INK, c, outline=None) for r, c in puffs] +
            [circle(r - OUTLINE / 2, colour, c, outline=None) for r, c in puffs])


def corners(centres):
    """The points of a cell-by-cell way where it turns, with its two ends."""
    out = [centres[0]]
    for i in range(1, len(centres) - 1):
        a, b, c = centres[i - 1], centres[i], centres[i + 1]
        if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]):
            out.append(b)
    out.append(centres[-1])
    return out


def rotate(points, degrees, about=(0, 0)):
    a = math.radians(degrees)
    cs, sn = math.cos(a), math.sin(a)
    return [(about[0] + (p[0] - about[0]) * cs - (p[1] - about[1]) * sn,
             about[1] + (p[0] - about[0]) * sn + (p[1] - about[1]) * cs) for p in points]


def shift(points, dx, dy):
    return [(p[0] + dx, p[1] + dy) for p in points]


def corridor(points, half):
    """A polygon around an open path, `half` to each side (mitred): the true space of a narrow way."""
    left, right = [], []
    n = len(points)
    for i in range(n):
        p = points[i]
        d0 = _dir(points[max(i - 1, 0)], points[i]) if i > 0 else _dir(points[0], points[1])
        d1 = _dir(points[i], points[min(i + 1, n - 1)]) if i < n - 1 else d0
        nx, ny = -(d0[1] + d1[1]), d0[0] + d1[0]
        ln = math.hypot(nx, ny) or 1.0
        nx, ny = nx / ln, ny / ln
        cos_half = max(0.35, nx * -d1[1] + ny * d1[0])
        k = half / cos_half
        left.append((p[0] + nx * k, p[1] + ny * k))
        right.append((p[0] - nx * k, p[1] - ny * k))
    # Round the two ends a little past the path so a stroke may start just before it.
    a, b = points[0], points[-1]
    da, db = _dir(points[1], a), _dir(points[-2], b)
    cap_a = [(a[0] + da[0] * half, a[1] + da[1] * half)]
    cap_b = [(b[0] + db[0] * half, b[1] + db[1] * half)]
    return cap_a + left + cap_b + right[::-1]


def band(loop, half):
    """The ring round a smooth closed path (its first point not repeated), `half` to each side: the outer
    path and the inner one, for a true space with a hole."""
    n = len(loop)
    out_side, in_side = [], []
    area = sum(loop[i][0] * loop[(i + 1) % n][1] - loop[(i + 1) % n][0] * loop[i][1] for i in range(n))
    sign = 1 if area > 0 else -1  # the outward normal's side
    for i in range(n):
        a, b = loop[i - 1], loop[(i + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = dy / ln * sign, -dx / ln * sign
        out_side.append((loop[i][0] + nx * half, loop[i][1] + ny * half))
        in_side.append((loop[i][0] - nx * half, loop[i][1] - ny * half))
    return out_side, in_side


def _dir(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1.0
    return dx / ln, dy / ln


def box(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def path_length(points):
    return sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))


# ---- the level ----------------------------------------------------------------------------------------

# Every level's function by its key; order.py says in which order they are played.
LEVELS = {}


def level(fn):
    """Registers a function that draws one level and returns (Level, whether it shows the tutorial)."""
    assert fn.__name__ not in LEVELS, fn.__name__
    LEVELS[fn.__name__] = fn
    return fn


def pulse(lv, name, lo=1.0, hi=1.15, period=1.0):
    return lv.clip(name, [("", "ScaleX", [(0, lo), (period, hi)]), ("", "ScaleY", [(0, lo), (period, hi)])],
                   wrap="PingPong")


def bob(lv, name, prop, a, b, period=1.0, wrap="PingPong"):
    return lv.clip(name, [("", prop, [(0, a), (period, b)])], wrap=wrap)


def spin(lv, name, degrees, period):
    return lv.clip(name, [("", "RotationZ", [(0, 0), (period, degrees)])], wrap="Loop")


def fade_in(lv, name, alpha=1.0, time=0.5):
    return lv.clip(name, [("", "ColorA", [(0, 0), (time, alpha)])], wrap="ClampForever")


def still(lv, name, prop, value):
    """A clip that holds one value: the rest an object keeps until the win animates it."""
    return bob(lv, name, prop, value, value)


class Level:
    def __init__(self, key, name, title):
        self.key = key  # file name without .json
        self.name = name  # the root object's name
        self.title = title  # what the player is asked to draw, for the docs
        self.sprites = {}
        self.clips = {}
        self.art = []  # objects under Art
        self.extras = []  # objects beside Art (tutorial, win decorations)
        self.part = None
        self.solution = None
        self.space = None
        self.space_holes = []
        self.targets = []
        self.blocks = []
        self.enable_win = []
        self.disable_win = []
        self.anim_win = []  # (path, clip)
        self.checkmark = (0, 0)
        self.hint_spacing = 1.0
        self.shortcuts = []  # (what it skips, stroke): lazy strokes that must not win
        self._order = 0

    def _next_order(self):
        self._order += 1
        return self._order

    def sprite(self, name, *shapes):
        self.sprites[name] = {"shapes": list(shapes)}
        return name

    def _renderer(self, sprite, layer="Level", color=None, order=None):
        c = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": layer,
             "sortingOrder": self._next_order() if order is None else order}
        if color is not None:
            c["color"] = color
        return c

    def obj(self, name, *shapes, pos=(0, 0), rot=0, scale=None, layer="Level", active=True, children=(),
            anim=None):
        """An art object: its own sprite made of `shapes` (may be none: a group)."""
        o = {"name": name, "position": pt(pos)}
        if rot:
            o["rotation"] = r4(rot)
        if scale is not None:
            o["scale"] = pt(scale)
        if not active:
            o["active"] = False
        comps = []
        if shapes:
            key = self.sprite(f"{name[0].lower()}{name[1:]}{len(self.sprites)}", *shapes)
            comps.append(self._renderer(key, layer))
        if anim is not None:
            comps.append({"type": "Animation", "clip": anim[0], "clips": list(anim)})
        if comps:
            o["components"] = comps
        if children:
            o["children"] = list(children)
        return o

    def add(self, *objects):
        self.art.extend(objects)

    def clip(self, name, tracks, wrap="Once", length=None):
        c = {"wrapMode": wrap, "tracks": [{"path": p, "property": prop, "keys": [[r4(t), r4(v)] for t, v in keys]}
                                          for p, prop, keys in tracks]}
        if length is not None:
            c["length"] = r4(length)
        self.clips[name] = c
        return name

    def draw(self, name, points, width=STROKE, color=INK, solution=None, pos=(0, 0), children=()):
        """The missing part: an inked line the player draws; its points are the solution unless given. Points
        are in world units; `pos` is where the part's object stands (the pivot it turns about)."""
        self.draw_shapes(name, solution or points, line(points, width, color), pos=pos, children=children)

    def draw_shapes(self, name, solution, *shapes, pos=(0, 0), children=()):
        """A missing part whose picture is not just its line (a filled flame, a sail). Shapes and solution are
        in world units; `children` (objects in the part's own units) show and hide with it."""
        part = {"name": name, "position": [0, 0] if tuple(pos) == (0, 0) else pt(pos),
                "components": [self._renderer(self.sprite(f"part{name}", *at(shapes, pos)))]}
        if children:
            part["children"] = list(children)
        self.part = part
        self.solution = [pt(p) for p in solution]
    def animate_part(self, *clips):
        """Gives the missing part an Animation (its first clip plays from the start)."""
        self.part.setdefault("components", []).append({"type": "Animation", "clip": clips[0], "clips": list(clips)})

    def true_space(self, points, holes=()):
        self.space = [pt(p) for p in points]
        self.space_holes = [[pt(p) for p in h] for h in holes]

    def target(self, p, radius=0.45, color="defaultColor"):
        self.targets.append((pt(p), r4(radius), color))

    def targets_on_solution(self, indices, radius=0.45):
        for i in indices:
            self.target(self.solution[i], radius)

    def block(self, name, pos, collider):
        """A block area: `collider` is ("circle", r), ("box", (w, h)) or ("poly", points local to pos)."""
        self.blocks.append((name, pt(pos), collider))

    def win_clip(self, path, clip):
        self.anim_win.append((path, clip))

    def shortcut(self, what, points):
        """A lazy stroke that skips what the level is about and must not win it (the level tests try it)."""
        self.shortcuts.append((what, [pt(p) for p in points]))

    # ---- output ----

    def to_json(self, tutorial=False):
        assert self.part and self.solution and self.space and self.targets, self.key
        self.sprite("targetDot", circle(0.4, WHITE, outline=None))
        self.sprite("hintDot", circle(0.18, CORAL, outline=WHITE, width=0.05))
        self.sprite("hand", *HAND_SHAPES)
        self.sprite("sparkle", poly(star_points(0.5, 0.16, 4), SUN, outline=ORANGE, width=0.04))
        self.sprite("paper", rect((9, 16), PAPER, outline=None))
        self.clip("HintPulse", [("", "ScaleX", [(0, 1), (0.4, 1.3), (0.8, 1)]),
                                ("", "ScaleY", [(0, 1), (0.4, 1.3), (0.8, 1)])], wrap="Loop")
        self.clip("Sparkle", [("Star", "RotationZ", [(0, 0), (1, 180)]),
                              ("Star", "ScaleX", [(0, 0.2), (0.3, 1.2), (1, 1)]),
                              ("Star", "ScaleY", [(0, 0.2), (0.3, 1.2), (1, 1)])])
        self._hand_clip()

        children = [{"name": "Paper", "components": [self._renderer("paper", "Background", order=-100)]},
                    {"name": "Art", "children": self.art}, self.part, self._areas(), self._hint()]
        disable = list(self.disable_win)
        if tutorial:
            children.append(self._tutorial())
            disable.append("Tutorial")
        children.append(self._sparkles())
        children.extend(self.extras)

        # The win queues its clip behind what plays; a looping idle clip never completes, so the win clip
        # would never start. Objects the win animates therefore rest until it.
        for path, _ in self.anim_win:
            for comp in _find(children, path).get("components", []):
                if comp["type"] == "Animation":
                    comp["playAutomatically"] = False

        data = {"type": "LevelData", "partToDraw": self.part["name"], "areasHolder": "Areas", "hintHolder": "Hint",
                "solution": self.solution, "checkmarkPos": pt(self.checkmark),
                "DistanceBetweenHintsItems": r4(self.hint_spacing), "isHintsGenerated": False}
        if disable:
            data["ObjectsToDisableWin"] = disable
        data["ObjectsToEnableWin"] = self.enable_win + ["Sparkles"]
        if self.anim_win:
            data["AnimationComponentsToChangeWin"] = [p for p, _ in self.anim_win]
            data["ClipsToChangeWin"] = [c for _, c in self.anim_win]
        return {"format": "inkling-level", "version": 1, "sprites": self.sprites, "clips": self.clips,
                "root": {"name": self.name, "components": [data], "children": children}}

    def _areas(self):
        targets = []
        for i, (p, radius, color) in enumerate(self.targets):
            name = f"T{i + 1}"
            targets.append({"name": name, "position": p, "components": [
                {"type": "CircleCollider2D", "radius": radius},
                self._renderer("targetDot", color=[1, 1, 1, 0]),
                {"type": "TargetArea", "spriteRend": f"Areas/Targets/{name}", "checkmarkColor": color}]})
        blocks = []
        for name, p, (kind, value) in self.blocks:
            if kind == "circle":
                c = {"type": "CircleCollider2D", "radius": r4(value)}
            elif kind == "box":
                c = {"type": "BoxCollider2D", "size": pt(value)}
            else:
                c = {"type": "PolygonCollider2D", "paths": [[pt(q) for q in value]]}
            blocks.append({"name": name, "position": p, "components": [c]})
        return {"name": "Areas", "components": [
            {"type": "AreasHolder", "TrueSpaceHolder": "Areas/TrueSpace", "trueAreasHolder": "Areas/Targets",
             "blockAreasHolder": "Areas/Blocks"}], "children": [
            {"name": "TrueSpace", "components": [
                {"type": "TrueSpaceHolder", "trueSpace": "Areas/TrueSpace"},
                {"type": "PolygonCollider2D", "paths": [self.space] + self.space_holes}]},
            {"name": "Targets", "components": [
                {"type": "TrueAreasHolder", "trueAreas": [f"Areas/Targets/{t['name']}" for t in targets]}],
             "children": targets},
            {"name": "Blocks", "components": [
                {"type": "BlockAreasHolder", "blockAreas": [f"Areas/Blocks/{b['name']}" for b in blocks]}],
             "children": blocks}]}

    def _hand_clip(self):
        xs, ys, t = [], [], 0.0
        for i, p in enumerate(self.solution):
            if i:
                t += math.dist(self.solution[i - 1], p) / HAND_SPEED
            xs.append((t, p[0]))
            ys.append((t, p[1]))
        self.clip("HintHand", [("", "PositionX", xs), ("", "PositionY", ys)], wrap="Loop", length=t + HAND_REST)

    def _hint(self):
        return {"name": "Hint", "active": False,
                "components": [{"type": "HintHolder", "HintItems": []}],
                "children": [{"name": "Hand", "position": self.solution[0], "components": [
                    self._renderer("hand", "Effects", order=40),
                    {"type": "Animation", "clip": "HintHand", "clips": ["HintHand"]}]}]}

    def _tutorial(self):
        # The finger rests on the start of the stroke and nods along its first step.
        a, b = self.solution[0], self.solution[1]
        d = _dir(a, b)
        step = min(1.0, math.dist(a, b))
        self.clip("TutorNod", [("", "PositionX", [(0, a[0]), (0.8, a[0] + d[0] * step), (1.2, a[0] + d[0] * step),
                                                  (1.6, a[0])]),
                               ("", "PositionY", [(0, a[1]), (0.8, a[1] + d[1] * step), (1.2, a[1] + d[1] * step),
                                                  (1.6, a[1])])], wrap="Loop")
        return {"name": "Tutorial", "position": a, "components": [
            self._renderer("hand", "Foreground", order=50), {"type": "TutorSkip"},
            {"type": "Animation", "clip": "TutorNod", "clips": ["TutorNod"]}]}

    def _sparkles(self):
        cx, cy = self.checkmark if self.checkmark != (0, 0) else (3.5, 6.0)
        # The star swells to about 0.85 round its centre as it plays: keep it under the caption band (5.5).
        sy = min(cy - 0.2, 4.6)
        return {"name": "Sparkles", "active": False, "position": pt((cx - 1.2 if cx > -2.0 else cx + 1.2, sy)), "components": [
            {"type": "DelayAndActions", "delay": 0.4, "ObjectsToEnable": ["Sparkles/Star"],
             "AnimationComponentsToChange": ["Sparkles"], "ClipsToChange": ["Sparkle"]},
            {"type": "Animation", "clips": ["Sparkle"], "playAutomatically": False}],
            "children": [{"name": "Star", "active": False,
                          "components": [self._renderer("sparkle", "Effects", order=60)]}]}


def _find(children, path):
    name, _, rest = path.partition("/")
    obj = next(c for c in children if c["name"] == name)
    return _find(obj.get("children", []), rest) if rest else obj


def capsule(a, b, radius, fill, width=OUTLINE):
    """A rounded bar from a to b (a polygon of two half circles), as a finger or a thumb is drawn."""
    d = _dir(a, b)
    angle = math.degrees(math.atan2(d[1], d[0]))
    points = arc(b[0], b[1], radius, angle - 90, angle + 90, n=8) + arc(a[0], a[1], radius, angle + 90, angle + 270, n=8)
    return poly(points, fill, width=width)


# A pointing hand drawn in the levels' line: the index finger points up with its tip on the object's
# position (a coral dot where it touches), the other fingers curl into the fist below it, the thumb lies
# along the fist's left side and a sky-blue cuff closes the wrist.
HAND_LINE = 0.05
HAND_SHAPES = [
    capsule((0.08, -0.66), (0.0, -0.09), 0.12, SKIN, width=HAND_LINE),
    line([(0.0, -0.42), (0.1, -0.42)], width=0.035, color=INK),  # the finger's knuckle
    rect((0.64, 0.6), SKIN, center=(0.22, -0.92), corner=0.24, width=HAND_LINE),
    capsule((0.22, -1.08), (0.44, -1.08), 0.09, SKIN, width=HAND_LINE),
    capsule((0.22, -0.9), (0.49, -0.9), 0.1, SKIN, width=HAND_LINE),
    capsule((0.22, -0.71), (0.47, -0.71), 0.1, SKIN, width=HAND_LINE),
    capsule((-0.06, -1.04), (0.17, -0.84), 0.09, SKIN, width=HAND_LINE),
    rect((0.6, 0.2), SKY, center=(0.22, -1.3), corner=0.07, width=HAND_LINE),
    circle(0.065, CORAL, center=(0.0, -0.07), outline=None),
]
