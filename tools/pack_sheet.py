#!/usr/bin/env python3
"""Packs every PNG of the input folders into one sprite sheet NAME.png + NAME.plist.

Frames keep their file names, are never rotated or trimmed, and sit 2 px apart.
Shelf packing in a fixed order (tallest first, then widest, then by name), so the
same inputs always give the same sheet.
"""
import argparse
import os
import sys
from xml.sax.saxutils import escape

from PIL import Image

PAD = 2
MAX_SIDE = 4096


def collect(folders):
    frames = {}
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.lower().endswith(".png"):
                continue
            path = os.path.join(folder, name)
            if name in frames:
                sys.exit(f"pack_sheet: duplicate frame name {name!r}: {frames[name]} and {path}")
            frames[name] = path
    if not frames:
        sys.exit("pack_sheet: no PNG found in " + ", ".join(folders))
    return frames


def shelf(sizes, width):
    """Returns ({name: (x, y)}, height) or None when a frame is wider than the sheet."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = shelf_h = 0
    for n in order:
        w, h = sizes[n]
        if w > width:
            return None
        if x > 0 and x + w > width:
            y += shelf_h + PAD
            x = shelf_h = 0
        places[n] = (x, y)
        x += w + PAD
        shelf_h = max(shelf_h, h)
    return places, y + shelf_h


def pack(sizes):
    best = None
    for width in (256, 512, 1024, 2048, 4096):
        r = shelf(sizes, width)
        if r is None:
            continue
        places, height = r
        if height > MAX_SIDE:
            continue
        used_w = max(places[n][0] + sizes[n][0] for n in places)
        key = (used_w * height, max(used_w, height))
        if best is None or key < best[0]:
            best = (key, places, used_w, height)
    if best is None:
        sys.exit(f"pack_sheet: frames do not fit in {MAX_SIDE} x {MAX_SIDE}")
    return best[1], best[2], best[3]


def plist_text(name, sizes, places, sheet_w, sheet_h):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
           "  <key>frames</key>", "  <dict>"]
    for n in sorted(sizes):
        w, h = sizes[n]
        x, y = places[n]
        out += [f"    <key>{escape(n)}</key>", "    <dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>size</key><string>{{{sheet_w},{sheet_h}}}</string>",
            f"    <key>textureFileName</key><string>{escape(name)}.png</string>",
            "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--name", required=True, help="base name of the sheet, e.g. paes")
    ap.add_argument("--out", required=True, help="folder that receives NAME.png and NAME.plist")
    ap.add_argument("inputs", nargs="+", help="folders whose PNGs become frames")
    a = ap.parse_args()

    files = collect(a.inputs)
    images = {}
    for n, path in files.items():
        im = Image.open(path)
        im.load()
        images[n] = im.convert("RGBA")
    sizes = {n: im.size for n, im in images.items()}
    places, sheet_w, sheet_h = pack(sizes)

    sheet = Image.new("RGBA", (sheet_w, sheet_h), (0, 0, 0, 0))
    for n, im in images.items():
        sheet.paste(im, places[n])

    os.makedirs(a.out, exist_ok=True)
    png = os.path.join(a.out, a.name + ".png")
    plist = os.path.join(a.out, a.name + ".plist")
    # Write under temporary names first so a failed run never leaves a sheet and a
    # plist that disagree.
    sheet.save(png + ".tmp", format="PNG", compress_level=6)
    with open(plist + ".tmp", "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(a.name, sizes, places, sheet_w, sheet_h))
    os.replace(png + ".tmp", png)
    os.replace(plist + ".tmp", plist)
    print(f"pack_sheet: {len(sizes)} frames into {sheet_w} x {sheet_h} ({png})")


if __name__ == "__main__":
    main()
