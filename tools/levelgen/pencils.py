"""Writes content/config/pencils.json: the pencil skins, in the levels' palette and line (levelgen.py).

Each skin's in-game sprite is drawn with its tip at the origin and its body up the y axis; the game tilts
it 20 degrees to the right at rest and carries it with the finger, so the tip sits where the stroke is
drawn. The list's order is the skins' indexes; the first two are free.

    python3 tools/levelgen/pencils.py
"""

import json
import pathlib

from levelgen import (BERRY, CORAL, CREAM, INK, MOSS, NIGHT, ORANGE, PLUM, SEA, SKY, STONE, SUN, WHITE,
                      WOOD, circle, line, poly, rect)

ROOT = pathlib.Path(__file__).resolve().parents[2]
EDGE = 0.06  # the outline of a pencil's parts: a pencil is smaller than the pictures' shapes


def classic():
    """The yellow school pencil: graphite, sharpened wood, a painted hexagonal body, ferrule, eraser."""
    return [
        poly([(-0.07, 0.14), (0.07, 0.14), (0.22, 0.64), (-0.22, 0.64)], CREAM, width=EDGE),
        poly([(0, 0), (0.075, 0.17), (-0.075, 0.17)], INK, width=EDGE),
        # The paint ends in the scallops the sharpener leaves.
        poly([(-0.22, 2.02), (-0.22, 0.64), (-0.11, 0.73), (0, 0.64), (0.11, 0.73), (0.22, 0.64), (0.22, 2.02)],
             SUN, width=EDGE),
        line([(-0.075, 0.76), (-0.075, 1.98)], width=0.035, color=ORANGE),
        line([(0.075, 0.76), (0.075, 1.98)], width=0.035, color=ORANGE),
        rect((0.46, 0.24), STONE, center=(0, 2.13), corner=0.03, width=EDGE),
        line([(-0.2, 2.09), (0.2, 2.09)], width=0.03, color=INK),
        line([(-0.2, 2.17), (0.2, 2.17)], width=0.03, color=INK),
        rect((0.42, 0.3), CORAL, center=(0, 2.38), corner=0.12, width=EDGE),
    ]


def crayon():
    """A wax crayon: a blunt cone, a paper wrapper with stripes, a rounded end."""
    return [
        rect((0.4, 1.86), BERRY, center=(0, 1.35), corner=0.12, width=EDGE),
        poly([(-0.07, 0.02), (0.07, 0.02), (0.2, 0.44), (-0.2, 0.44)], BERRY, width=EDGE),
        rect((0.44, 1.16), CREAM, center=(0, 1.32), corner=0.04, width=EDGE),
        line([(-0.2, 0.88), (0.2, 0.88)], width=0.05, color=BERRY),
        line([(-0.2, 1.76), (0.2, 1.76)], width=0.05, color=BERRY),
        line([(-0.1, 1.12), (0.0, 1.5), (0.1, 1.12)], width=0.05, color=BERRY),
    ]


def marker():
    """A felt-tip marker: a rounded nib in a grey holder, a teal barrel with a white label and a cap."""
    return [
        rect((0.15, 0.34), MOSS, center=(0, 0.15), corner=0.07, width=EDGE),
        poly([(-0.1, 0.26), (0.1, 0.26), (0.22, 0.56), (-0.22, 0.56)], STONE, width=EDGE),
        rect((0.44, 1.5), MOSS, center=(0, 1.29), corner=0.06, width=EDGE),
        rect((0.28, 0.8), WHITE, center=(0, 1.2), corner=0.06, width=EDGE),
        line([(-0.07, 1.0), (0.07, 1.0)], width=0.04, color=MOSS),
        line([(-0.07, 1.2), (0.07, 1.2)], width=0.04, color=MOSS),
        line([(-0.07, 1.4), (0.07, 1.4)], width=0.04, color=MOSS),
        rect((0.5, 0.42), SEA, center=(0, 2.22), corner=0.12, width=EDGE),
    ]


def fountain_pen():
    """A fountain pen: a gold nib with its slit, a black grip, a night-blue barrel, a gold ring and clip."""
    return [
        poly([(0, 0), (0.14, 0.22), (0.13, 0.46), (-0.13, 0.46), (-0.14, 0.22)], SUN, width=EDGE),
        line([(0, 0.06), (0, 0.3)], width=0.03, color=INK),
        circle(0.035, INK, center=(0, 0.32), outline=None),
        rect((0.3, 0.28), INK, center=(0, 0.58), corner=0.05, width=EDGE),
        rect((0.42, 1.66), NIGHT, center=(0, 1.53), corner=0.14, width=EDGE),
        rect((0.44, 0.09), SUN, center=(0, 0.76), corner=0.03, width=EDGE),
        rect((0.08, 0.78), SUN, center=(0.25, 1.88), corner=0.04, width=EDGE),
        circle(0.11, SUN, center=(0, 2.38), width=EDGE),
    ]


def paintbrush():
    """A paintbrush: a coral-dipped tuft, a crimped ferrule, a tapering wooden handle."""
    return [
        poly([(0.08, 2.36), (0.14, 0.8), (-0.14, 0.8), (-0.08, 2.36)], WOOD, width=EDGE),
        circle(0.1, CORAL, center=(0, 2.38), width=EDGE),
        poly([(0, 0), (0.1, 0.12), (0.16, 0.3), (0.15, 0.5), (-0.15, 0.5), (-0.16, 0.3), (-0.1, 0.12)], CORAL,
             width=EDGE),
        rect((0.32, 0.34), STONE, center=(0, 0.64), corner=0.04, width=EDGE),
        line([(-0.14, 0.64), (0.14, 0.64)], width=0.03, color=INK),
    ]


def quill():
    """A quill: an ink nib, a plum feather with a cream shaft and a few barbs."""
    vane = [(0.02, 0.55), (0.25, 0.78), (0.38, 1.25), (0.37, 1.85), (0.24, 2.38), (0.06, 2.62), (-0.1, 2.34),
            (-0.22, 1.75), (-0.2, 1.12), (-0.09, 0.74)]
    return [
        poly([(0, 0), (0.055, 0.13), (0.045, 0.46), (-0.045, 0.46), (-0.055, 0.13)], INK, width=EDGE),
        poly(vane, PLUM, width=EDGE),
        line([(0.0, 0.42), (0.03, 1.5), (0.07, 2.5)], width=0.05, color=CREAM),
        line([(0.04, 1.1), (0.3, 1.35)], width=0.03, color=INK),
        line([(0.05, 1.6), (0.3, 1.9)], width=0.03, color=INK),
        line([(0.02, 1.35), (-0.17, 1.55)], width=0.03, color=INK),
        line([(0.05, 1.95), (-0.1, 2.15)], width=0.03, color=INK),
    ]


PENCILS = [("classic", classic, True), ("crayon", crayon, True), ("marker", marker, False),
           ("fountainPen", fountain_pen, False), ("paintbrush", paintbrush, False), ("quill", quill, False)]


def main():
    doc = {"pencils": [{"isFree": free, "pencilInGame": name} for name, _, free in PENCILS],
           "sprites": {name: {"shapes": draw()} for name, draw, _ in PENCILS}}
    path = ROOT / "content" / "config" / "pencils.json"
    path.write_text(json.dumps(doc, indent=1) + "\n")
    print(f"wrote {len(PENCILS)} pencils to {path.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
