#!/usr/bin/env python3
"""Checks the generated resources against the manifest and the game's sources.

  check_assets.py --res DIR --manifest assets/manifest.txt [--sources DIR ...]

- every manifest entry exists: frames in paes.plist, files and fonts on disk,
  sounds, `anim NAME MOVEMENT` movements in anim/NAME.arm (with their layer pictures),
  data files;
- every frame of the sheet lies inside paes.png, has the size it claims and is not
  blank, no two frames overlap, and the sheet's stated size is the PNG's;
- every string literal in the sources that ends in .png/.mp3/.ttf/.plist names a
  manifest entry; a literal with a printf conversion ("p%d.png") is a family and must
  match at least one entry.
Sound and animation checks are skipped when the manifest has no such section yet.
Test sources (*_test.cpp) are not scanned: they name missing files on purpose.
"""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

KINDS = ("frame", "file", "font", "sound", "anim", "data")
EXTS = (".png", ".mp3", ".ttf", ".plist")


def read_manifest(path, problems):
    entries = {k: [] for k in KINDS}
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            kind = parts[0]
            if kind not in KINDS:
                problems.append(f"{path}:{no}: unknown kind {kind!r}")
                continue
            if kind == "anim":
                if len(parts) != 3:
                    problems.append(f"{path}:{no}: expected 'anim NAME MOVEMENT'")
                    continue
                entries[kind].append((parts[1], parts[2]))
            else:
                if len(parts) != 2:
                    problems.append(f"{path}:{no}: expected '{kind} NAME'")
                    continue
                entries[kind].append(parts[1])
    return entries


def parse_rect(s):
    nums = [int(v) for v in re.findall(r"-?\d+", s)]
    return nums


def read_plist(path):
    """Returns ({frame: (x, y, w, h, sw, sh, rotated)}, (sheet_w, sheet_h), texture)."""
    root = ET.parse(path).getroot()
    top = root.find("dict")
    items = list(top)
    sections = {items[i].text: items[i + 1] for i in range(0, len(items) - 1, 2)}
    frames = {}
    fr = list(sections["frames"])
    for i in range(0, len(fr) - 1, 2):
        name, d = fr[i].text, list(fr[i + 1])
        props = {d[j].text: d[j + 1] for j in range(0, len(d) - 1, 2)}
        x, y, w, h = parse_rect(props["frame"].text)
        sw, sh = parse_rect(props["sourceSize"].text)
        rotated = props["rotated"].tag == "true"
        frames[name] = (x, y, w, h, sw, sh, rotated)
    meta = list(sections["metadata"])
    mprops = {meta[j].text: meta[j + 1] for j in range(0, len(meta) - 1, 2)}
    size = tuple(parse_rect(mprops["size"].text))
    return frames, size, mprops["textureFileName"].text


def check_sheet(res, problems):
    plist = os.path.join(res, "paes.plist")
    if not os.path.isfile(plist):
        problems.append("paes.plist is missing")
        return {}
    try:
        frames, size, texture = read_plist(plist)
    except (ET.ParseError, KeyError, ValueError, AttributeError) as e:
        problems.append(f"paes.plist cannot be read: {e}")
        return {}
    png = os.path.join(res, texture)
    if not os.path.isfile(png):
        problems.append(f"sheet texture {texture} is missing")
        return frames
    im = Image.open(png)
    im.load()
    if im.size != size:
        problems.append(f"paes.plist says the sheet is {size}, {texture} is {im.size}")
    alpha = im.convert("RGBA").split()[3]
    rects = []
    for name, (x, y, w, h, sw, sh, rot) in sorted(frames.items()):
        if rot:
            problems.append(f"frame {name} is rotated")
        if (sw, sh) != (w, h):
            problems.append(f"frame {name}: sourceSize {sw}x{sh} differs from its rectangle {w}x{h}")
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > im.size[0] or y + h > im.size[1]:
            problems.append(f"frame {name} ({x},{y} {w}x{h}) lies outside the {im.size} sheet")
            continue
        if alpha.crop((x, y, x + w, y + h)).getbbox() is None:
            problems.append(f"frame {name} is fully transparent")
        rects.append((x, y, x + w, y + h, name))
    rects.sort()
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            if b[0] >= a[2]:
                break
            if b[1] < a[3] and a[1] < b[3]:
                problems.append(f"frames {a[4]} and {b[4]} overlap")
    return frames


def check_anim(res, name, movement, problems, seen):
    path = os.path.join(res, "anim", name + ".arm")
    if name not in seen:
        seen[name] = None
        if not os.path.isfile(path):
            problems.append(f"animation anim/{name}.arm is missing")
            return
        movements = set()
        with open(path, encoding="utf-8") as f:
            for no, line in enumerate(f, 1):
                parts = line.split("#", 1)[0].split()
                if not parts:
                    continue
                if parts[0] == "movement" and len(parts) >= 2:
                    movements.add(parts[1])
                elif parts[0] == "layer" and len(parts) >= 2:
                    if not os.path.isfile(os.path.join(res, parts[1])):
                        problems.append(f"anim/{name}.arm:{no}: layer picture {parts[1]} is missing")
        seen[name] = movements
    if seen[name] is not None and movement not in seen[name]:
        problems.append(f"animation {name} has no movement {movement}")


def literals(text):
    """String literals of C++ source, comments skipped."""
    out = []
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif ch == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            out.append(text[i + m.end(): j if j >= 0 else n])
            i = n if j < 0 else j + len(end)
        elif ch == '"':
            j = i + 1
            buf = []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    buf.append(text[j:j + 2])
                    j += 2
                    continue
                if text[j] == "\n":
                    break
                buf.append(text[j])
                j += 1
            out.append("".join(buf))
            i = j + 1
        elif ch == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return out


CONV = re.compile(r"%(%|[-+ #0]*(\d*)(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?([diuxXsc]))")


def family_regex(lit):
    """printf pattern -> regex; None when the literal has no conversion."""
    if "%" not in lit:
        return None
    out, pos, found = [], 0, False
    for m in CONV.finditer(lit):
        out.append(re.escape(lit[pos:m.start()]))
        if m.group(1) == "%":
            out.append("%")
        else:
            found = True
            conv, width = m.group(3), m.group(2)
            if conv == "s":
                out.append(".+")
            elif conv == "c":
                out.append(".")
            elif conv in "xX":
                out.append("[0-9a-fA-F]+")
            elif width and m.group(0).startswith("%0"):
                out.append(r"-?\d{%d,}" % int(width))
            else:
                out.append(r"-?\d+")
        pos = m.end()
    out.append(re.escape(lit[pos:]))
    return re.compile("".join(out) + r"\Z") if found else None


def check_sources(dirs, names, skip_exts, problems):
    checked = 0
    for d in dirs:
        if not os.path.isdir(d):
            continue
        for root, _, files in os.walk(d):
            for fn in sorted(files):
                if not fn.endswith((".cpp", ".h")) or fn.endswith("_test.cpp"):
                    continue
                path = os.path.join(root, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    lits = literals(f.read())
                for lit in lits:
                    if not lit.endswith(EXTS) or lit.endswith(skip_exts):
                        continue
                    checked += 1
                    rx = family_regex(lit)
                    if lit.startswith((".", "_")):
                        # A tail glued to a name built elsewhere (base + "_m.mp3").
                        if not any(n.endswith(lit) for n in names):
                            problems.append(f"{path}: no manifest entry ends in {lit!r}")
                    elif rx is None:
                        if lit not in names:
                            problems.append(f"{path}: {lit!r} is not in the manifest")
                    elif not any(rx.match(n) for n in names):
                        problems.append(f"{path}: no manifest entry matches the family {lit!r}")
    return checked


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--res", required=True)
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--sources", nargs="*", default=[])
    a = ap.parse_args()

    problems = []
    entries = read_manifest(a.manifest, problems)
    frames = check_sheet(a.res, problems)
    for name in entries["frame"]:
        if name not in frames:
            problems.append(f"frame {name} is not in paes.plist")
    # The manifest lists every frame, so a picture added to a generator is listed too.
    for name in sorted(set(frames) - set(entries["frame"])):
        problems.append(f"sheet frame {name} is not in the manifest")
    for kind in ("file", "font", "data", "sound"):
        for name in entries[kind]:
            p = os.path.join(a.res, name)
            if not os.path.isfile(p) or os.path.getsize(p) == 0:
                problems.append(f"{kind} {name} is missing or empty")
            elif name.endswith(".png"):
                try:
                    Image.open(p).verify()
                except Exception as e:  # noqa: BLE001 - any decoder error means a broken file
                    problems.append(f"{kind} {name} is not a readable PNG: {e}")
    skipped = []
    if not entries["sound"]:
        skipped.append("sounds")
    if not entries["anim"]:
        skipped.append("animations")
    seen = {}
    for name, movement in entries["anim"]:
        check_anim(a.res, name, movement, problems, seen)

    names = set(entries["frame"]) | set(entries["file"]) | set(entries["font"]) | \
        set(entries["sound"]) | set(entries["data"])
    skip_exts = (".mp3",) if not entries["sound"] else ()
    checked = check_sources(a.sources, names, skip_exts, problems)

    for p in problems:
        print("check_assets:", p)
    total = sum(len(v) for v in entries.values())
    note = f" (no section yet: {', '.join(skipped)})" if skipped else ""
    print(f"check_assets: {total} manifest entries, {len(frames)} sheet frames, "
          f"{checked} source literals, {len(problems)} problems{note}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
