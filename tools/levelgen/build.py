"""Writes content/levels/<key>.json for every level the picture modules draw, content/sequence.json in the
order of order.py, the example remote sequence (content/remote-config.example.json) and the lazy strokes
the level tests try (tests/levels/content_shortcuts.json), then has `inkling-levels generate-hints` place
the hint items along each solution.

    python3 tools/levelgen/build.py [--tool build/bin/inkling-levels] [--only KEY...]
"""

import argparse
import json
import pathlib
import subprocess
import sys

import levelgen
import pictures  # noqa: F401 (each module registers its levels)
import pictures_simple  # noqa: F401
import pictures_shapes  # noqa: F401
import pictures_zigzags  # noqa: F401
import pictures_letters  # noqa: F401
import pictures_animals  # noqa: F401
import pictures_tricky  # noqa: F401
import pictures_ways  # noqa: F401
from order import ORDER, remote_example

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", default=str(ROOT / "build" / "bin" / "inkling-levels"))
    ap.add_argument("--only", nargs="*", help="write only these levels (the sequence is written in full)")
    ap.add_argument("--no-hints", action="store_true", help="leave hint items out (no tool needed)")
    args = ap.parse_args()

    missing = sorted(set(levelgen.LEVELS) - set(ORDER))
    unknown = sorted(set(ORDER) - set(levelgen.LEVELS))
    assert not missing and not unknown, f"not in order.py: {missing}; in order.py but not drawn: {unknown}"
    assert len(set(ORDER)) == len(ORDER), "order.py names a level twice"

    keys, written, shortcuts = [], [], {}
    for name in ORDER:
        lv, tutorial = levelgen.LEVELS[name]()
        key = f"levels/{lv.key}.json"
        keys.append(key)
        if lv.shortcuts:
            shortcuts[key] = [{"skips": what, "stroke": stroke} for what, stroke in lv.shortcuts]
        if args.only and lv.key not in args.only:
            continue
        path = ROOT / "content" / "levels" / f"{lv.key}.json"
        path.write_text(json.dumps(lv.to_json(tutorial), indent=1) + "\n")
        written.append(str(path))
    assert len(set(keys)) == len(keys), "two levels share a file name"
    (ROOT / "content" / "sequence.json").write_text(json.dumps({"levels": keys}, indent=1) + "\n")
    (ROOT / "tests" / "levels" / "content_shortcuts.json").write_text(json.dumps(shortcuts, indent=1) + "\n")
    # An example for --remote-config (docs/level-order.md); the game never reads it by itself.
    (ROOT / "content" / "remote-config.example.json").write_text(
        json.dumps({"gameplay_sequence": remote_example()}, indent=1) + "\n")
    print(f"wrote {len(written)} levels, sequence of {len(keys)}")
    if not args.no_hints and written:
        return subprocess.call([args.tool, "generate-hints", *written])
    return 0


if __name__ == "__main__":
    sys.exit(main())
