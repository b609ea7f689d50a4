"""A rough preview of level files as PNG, for reviewing pictures while designing them (no build needed).

    python3 tools/levelgen/preview.py content/levels/cup.json [...] --out /tmp/previews

Writes <key>-before.png (as the level starts), <key>-hint.png (with the hint shown), <key>-after.png (after the win lists, the part shown) and
<key>-areas.png (the true space in green, targets in blue, blocks in red, the solution in black) for each
file. Animations are not played; shapes are filled with the even-odd rule, like the engine's.
"""

import argparse
import json
import math
import pathlib
import struct
import zlib

PX = 40  # pixels per world unit
W, H = 9 * PX, 16 * PX
LAYERS = ["Background", "Default", "Level", "Custom", "Effects", "Foreground"]


def colour(c, tint=(1, 1, 1, 1)):
    if isinstance(c, str):
        h = c.lstrip("#")
        v = [int(h[i:i + 2], 16) / 255 for i in range(0, len(h), 2)]
    else:
        v = list(c)
    if len(v) == 3:
        v.append(1.0)
    return tuple(v[i] * tint[i] for i in range(4))


class Canvas:
    def __init__(self):
        self.px = bytearray([40, 40, 40] * W * H)

    def to_px(self, p):
        return (p[0] + 4.5) * PX, (8 - p[1]) * PX

    def fill(self, rings, rgba):
        if rgba[3] <= 0:
            return
        rings = [[self.to_px(p) for p in r] for r in rings if len(r) >= 3]
        if not rings:
            return
        ys = [p[1] for r in rings for p in r]
        y0, y1 = max(0, int(min(ys))), min(H - 1, int(max(ys)) + 1)
        edges = []
        for r in rings:
            for i in range(len(r)):
                a, b = r[i], r[(i + 1) % len(r)]
                if a[1] != b[1]:
                    edges.append((a, b))
        cr, cg, cb, ca = (int(rgba[0] * 255), int(rgba[1] * 255), int(rgba[2] * 255), rgba[3])
        for y in range(y0, y1 + 1):
            sy = y + 0.5
            xs = sorted(a[0] + (sy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]) for a, b in edges
                        if (a[1] <= sy < b[1]) or (b[1] <= sy < a[1]))
            for i in range(0, len(xs) - 1, 2):
                xa, xb = max(0, int(round(xs[i]))), min(W, int(round(xs[i + 1])))
                for x in range(xa, xb):
                    o = (y * W + x) * 3
                    if ca >= 1:
                        self.px[o:o + 3] = bytes((cr, cg, cb))
                    else:
                        self.px[o] = int(self.px[o] * (1 - ca) + cr * ca)
                        self.px[o + 1] = int(self.px[o + 1] * (1 - ca) + cg * ca)
                        self.px[o + 2] = int(self.px[o + 2] * (1 - ca) + cb * ca)

    def stroke(self, points, width, rgba, closed=False):
        pts = list(points) + ([points[0]] if closed else [])
        h = width / 2
        for i in range(len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            d = math.dist(a, b) or 1.0
            nx, ny = -(b[1] - a[1]) / d * h, (b[0] - a[0]) / d * h
            self.fill([[(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny),
                        (a[0] - nx, a[1] - ny)]], rgba)
        for p in pts:
            self.fill([circle_ring(p, h, 10)], rgba)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * W * 3:(y + 1) * W * 3]) for y in range(H))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

        pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
                                       + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def circle_ring(c, r, n=32):
    return [(c[0] + r * math.cos(2 * math.pi * i / n), c[1] + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rect_ring(c, size, corner):
    hx, hy = size[0] / 2, size[1] / 2
    k = min(corner, hx, hy)
    if k <= 0:
        return [(c[0] - hx, c[1] - hy), (c[0] + hx, c[1] - hy), (c[0] + hx, c[1] + hy), (c[0] - hx, c[1] + hy)]
    out = []
    for (sx, sy, a0) in ((1, 1, 0), (-1, 1, 90), (-1, -1, 180), (1, -1, 270)):
        cx, cy = c[0] + sx * (hx - k), c[1] + sy * (hy - k)
        out += [(cx + k * math.cos(math.radians(a0 + 90 * i / 6)), cy + k * math.sin(math.radians(a0 + 90 * i / 6)))
                for i in range(7)]
    return out


def matmul(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l = n
    return (a * g + b * j, a * h + b * k, a * i + b * l + c, d * g + e * j, d * h + e * k, d * i + e * l + f)


def local(o):
    p = o.get("position", [0, 0])
    s = o.get("scale", [1, 1])
    r = math.radians(o.get("rotation", 0))
    cs, sn = math.cos(r), math.sin(r)
    return (cs * s[0], -sn * s[1], p[0], sn * s[0], cs * s[1], p[1])


def apply(m, p):
    return (m[0] * p[0] + m[1] * p[1] + m[2], m[3] * p[0] + m[4] * p[1] + m[5])


def shape_draws(shape, m, tint):
    """(rings or polyline, kind, width, colour) for one shape in world space."""
    kind = shape["kind"]
    scale = math.sqrt(abs(m[0] * m[4] - m[1] * m[3]))
    out = []
    if kind == "polyline":
        out.append(("line", [apply(m, p) for p in shape["points"]], shape["width"] * scale, colour(shape["fill"], tint)))
        return out
    if kind == "circle":
        rings = [circle_ring(shape.get("center", [0, 0]), shape["radius"])]
    elif kind == "rectangle":
        rings = [rect_ring(shape.get("center", [0, 0]), shape["size"], shape.get("cornerRadius", 0))]
    else:
        rings = shape["paths"]
    rings = [[apply(m, p) for p in r] for r in rings]
    if "fill" in shape:
        out.append(("fill", rings, 0, colour(shape["fill"], tint)))
    if "outline" in shape and shape.get("outlineWidth", 0) > 0:
        for r in rings:
            out.append(("ring", r, shape["outlineWidth"] * scale, colour(shape["outline"], tint)))
    return out


def render(doc, state, path):
    sprites = doc.get("sprites", {})
    root = doc["root"]
    data = next(c for c in root.get("components", []) if c["type"] == "LevelData")
    hidden, shown = {data["hintHolder"]}, set()
    if state == "hint":
        hidden, shown = {data["partToDraw"]}, {data["hintHolder"]}
    elif state == "before":
        hidden.add(data["partToDraw"])
    else:
        hidden |= set(data.get("ObjectsToDisableWin", []))
        shown |= set(data.get("ObjectsToEnableWin", []))
        shown.add(data["partToDraw"])
        shown |= {f"{p}/Star" for p in shown}  # the sparkle's delayed star
    draws = []
    seq = [0]

    def walk(o, prefix, m):
        p = "" if prefix is None else f"{prefix}/{o['name']}" if prefix else o["name"]
        active = o.get("active", True)
        if p in hidden:
            active = False
        if p in shown:
            active = True
        if not active:
            return
        m = matmul(m, local(o)) if prefix is not None else local(o)
        for c in o.get("components", []):
            if c["type"] == "SpriteRenderer" and c.get("enabled", True):
                sp = c["sprite"] if isinstance(c["sprite"], dict) else sprites[c["sprite"]]
                tint = colour(c.get("color", [1, 1, 1, 1]))
                seq[0] += 1
                draws.append((LAYERS.index(c.get("sortingLayer", "Default")), c.get("sortingOrder", 0), seq[0], sp, m,
                              tint))
        for ch in o.get("children", []):
            walk(ch, p if prefix is not None else "", m)

    walk(root, None, (1, 0, 0, 0, 1, 0))
    cv = Canvas()
    for _, _, _, sp, m, tint in sorted(draws, key=lambda d: d[:3]):
        for shape in sp.get("shapes", []):
            for kind, geo, width, rgba in shape_draws(shape, m, tint):
                if kind == "fill":
                    cv.fill(geo, rgba)
                else:
                    cv.stroke(geo, width, rgba, closed=kind == "ring")
    if state == "areas":
        draw_areas(cv, root, data)
    cv.png(path)
    return cv


def sheet(canvases, path, cols=6):
    """Half-size thumbnails side by side, for reviewing many levels at once."""
    tw, th = W // 2, H // 2
    rows = (len(canvases) + cols - 1) // cols
    out = Canvas()
    out_w, out_h = cols * (tw + 4), rows * (th + 4)
    buf = bytearray([255] * out_w * out_h * 3)
    for k, cv in enumerate(canvases):
        ox, oy = (k % cols) * (tw + 4), (k // cols) * (th + 4)
        for y in range(th):
            for x in range(tw):
                s, o = ((2 * y) * W + 2 * x) * 3, ((oy + y) * out_w + ox + x) * 3
                buf[o:o + 3] = cv.px[s:s + 3]
    raw = b"".join(b"\x00" + bytes(buf[y * out_w * 3:(y + 1) * out_w * 3]) for y in range(out_h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", out_w, out_h, 8, 2, 0, 0, 0))
                                   + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    del out


def draw_areas(cv, root, data):
    index = {}

    def walk(o, p, m):
        m = matmul(m, local(o))
        index[p] = (o, m)
        for ch in o.get("children", []):
            walk(ch, f"{p}/{ch['name']}" if p else ch["name"], m)

    walk(root, "", (1, 0, 0, 0, 1, 0))

    def collider_rings(path):
        o, m = index[path]
        for c in o.get("components", []):
            off = c.get("offset", [0, 0])
            if c["type"] == "PolygonCollider2D":
                return [[apply(m, (q[0] + off[0], q[1] + off[1])) for q in r] for r in c["paths"]]
            if c["type"] == "CircleCollider2D":
                return [[apply(m, q) for q in circle_ring(off, c.get("radius", 0.5))]]
            if c["type"] == "BoxCollider2D":
                return [[apply(m, q) for q in rect_ring(off, c.get("size", [1, 1]), 0)]]
        return []

    areas = next(c for c in index[data["areasHolder"]][0]["components"] if c["type"] == "AreasHolder")

    def holder(path, field):
        return next(c for c in index[path][0]["components"] if field in c)[field]

    cv.fill(collider_rings(holder(areas["TrueSpaceHolder"], "trueSpace")), (0.2, 0.8, 0.3, 0.35))
    for t in holder(areas["trueAreasHolder"], "trueAreas"):
        cv.fill(collider_rings(t), (0.1, 0.3, 1.0, 0.5))
    for b in holder(areas["blockAreasHolder"], "blockAreas"):
        cv.fill(collider_rings(b), (1.0, 0.1, 0.1, 0.5))
    cv.stroke([tuple(p) for p in data["solution"]], 0.06, (0, 0, 0, 1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("files", nargs="+")
    ap.add_argument("--out", default="/tmp/inkling-previews")
    ap.add_argument("--states", default="before,hint,after,areas")
    ap.add_argument("--sheet", action="store_true", help="also write sheet-<state>.png with every file")
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    made = {}
    for f in args.files:
        doc = json.loads(pathlib.Path(f).read_text())
        for state in args.states.split(","):
            made.setdefault(state, []).append(render(doc, state, out / f"{pathlib.Path(f).stem}-{state}.png"))
    if args.sheet:
        for state, canvases in made.items():
            sheet(canvases, out / f"sheet-{state}.png")
    print(f"wrote previews of {len(args.files)} files to {out}")


if __name__ == "__main__":
    main()
