#!/usr/bin/env python3
"""Writes the browser build's site: the page, its script and worker, the module, the content folder packed
into one file, and the desktop's fonts subset to the characters the content uses.

Run by the web build (web/CMakeLists.txt); uses Debian's python3-fonttools (and python3-brotli for WOFF2).
"""
import argparse
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# The engine's default faces (engine/text/font_choice.cpp); the content's own fonts come from
# content/config/localization.json.
DEFAULT_FACES = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0),
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0),
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0),
]
# What the engine itself writes (the advert panel's labels and close mark), beyond the content's texts.
ENGINE_TEXT = "Rewarded advert Closes in Reward in s closing now gives no reward \u00d7 0123456789"
STATIC = ["index.html", "host.js", "manifest.webmanifest", "icon.svg"]


def is_cjk(c):
    o = ord(c)
    return (0x1100 <= o <= 0x11FF or 0x2E80 <= o <= 0x9FFF or 0xA960 <= o <= 0xA97F or 0xAC00 <= o <= 0xD7FF
            or 0xF900 <= o <= 0xFAFF or 0xFF00 <= o <= 0xFFEF or 0x20000 <= o <= 0x3FFFF)


def pack_content(content):
    """[u32 index length][index JSON][bytes]: every file of the content folder, paths relative to it."""
    index, blobs, offset = [], [], 0
    for folder, subfolders, names in os.walk(content):
        subfolders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            index.append([os.path.relpath(path, content).replace(os.sep, "/"), offset, len(data)])
            blobs.append(data)
            offset += len(data)
    head = json.dumps(index, separators=(",", ":")).encode()
    return struct.pack("<I", len(head)) + head + b"".join(blobs)


def used_characters(content):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(ENGINE_TEXT)
    for folder, _, names in os.walk(content):
        for name in names:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars |= set(f.read())
    return {c for c in chars if c >= " "}


def faces(content):
    """Every (font file, face) a text can be drawn with."""
    out = list(DEFAULT_FACES)
    path = os.path.join(content, "config", "localization.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for font in json.load(f).get("fonts", {}).values():
                for cut in ("regular", "bold"):
                    if font.get(cut):
                        out.append((font[cut], int(font.get("face", 0))))
    unique = []
    for face in out:
        if face not in unique:
            unique.append(face)
    return unique


def metrics(font_file):
    """The subset's vertical metrics and characters, as the page measures with them."""
    from fontTools.ttLib import TTFont
    font = TTFont(font_file)
    hhea = font["hhea"]
    return {"upm": font["head"].unitsPerEm, "ascent": hhea.ascent, "descent": hhea.descent,
            "gap": hhea.lineGap}, "".join(sorted(chr(c) for c in font.getBestCmap()))


def subset_font(source, index, chars, out):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
        f.write("".join(sorted(chars)))
        text_file = f.name
    try:
        subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", source, f"--font-number={index}",
                        f"--text-file={text_file}", "--flavor=woff2", "--layout-features=*", "--drop-tables+=FFTM",
                        f"--output-file={out}"], check=True)
    finally:
        os.unlink(text_file)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    root, out = os.path.abspath(args.root), os.path.abspath(args.out)
    site = os.path.join(root, "web", "site")
    content = os.path.join(root, "content")
    os.makedirs(out, exist_ok=True)

    for name in STATIC:
        shutil.copyfile(os.path.join(site, name), os.path.join(out, name))
    shutil.copyfile(args.wasm, os.path.join(out, "inkling.wasm"))
    with open(os.path.join(out, "content.pack"), "wb") as f:
        f.write(pack_content(content))

    chars = used_characters(content)
    cjk = any(is_cjk(c) for c in chars)
    fonts = []
    for number, (source, index) in enumerate(faces(content)):
        if "CJK" in source and not cjk:
            continue  # no text needs it: not shipped
        name = f"font{number}.woff2"
        subset_font(source, index, chars, os.path.join(out, name))
        measures, covered = metrics(os.path.join(out, name))
        fonts.append({"family": f"InklingFont{number}", "file": name, "key": f"{source}#{index}",
                      "metrics": measures, "chars": covered})
    names = [f["file"] for f in fonts]
    for stale in os.listdir(out):
        if stale.endswith(".woff2") and stale not in names:
            os.unlink(os.path.join(out, stale))

    with open(os.path.join(out, "site.json"), "w") as f:
        json.dump({"wasm": "inkling.wasm", "content": "content.pack", "fonts": fonts}, f)

    files = ["./"] + STATIC + ["site.json", "inkling.wasm", "content.pack"] + names
    digest = hashlib.sha256()
    for name in files[1:]:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
