"""Writes content/levels/<key>.json for every level of pictures.py and content/sequence.json, then has
`inkling-levels generate-hints` place the hint items along each solution.

    python3 tools/levelgen/build.py [--tool build/bin/inkling-levels] [--only KEY...]
"""

import argparse
import json
import pathlib
import subprocess
import sys

import pictures

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", default=str(ROOT / "build" / "bin" / "inkling-levels"))
    ap.add_argument("--only", nargs="*", help="write only these levels (the sequence is written in full)")
    ap.add_argument("--no-hints", action="store_true", help="leave hint items out (no tool needed)")
    args = ap.parse_args()

    keys, written = [], []
    for fn in pictures.LEVELS:
        lv, tutorial = fn()
        keys.append(f"levels/{lv.key}.json")
        if args.only and lv.key not in args.only:
            continue
        path = ROOT / "content" / "levels" / f"{lv.key}.json"
        path.write_text(json.dumps(lv.to_json(tutorial), indent=1) + "\n")
        written.append(str(path))
    assert len(set(keys)) == len(keys), "two levels share a file name"
    (ROOT / "content" / "sequence.json").write_text(json.dumps({"levels": keys}, indent=1) + "\n")
    print(f"wrote {len(written)} levels, sequence of {len(keys)}")
    if not args.no_hints and written:
        return subprocess.call([args.tool, "generate-hints", *written])
    return 0


if __name__ == "__main__":
    sys.exit(main())
