#!/usr/bin/env python3
"""Renders frames of an armature movement to one PNG, for looking at an animation by eye.

    anim_preview.py RESDIR NAME MOVEMENT OUT.png [X Y] [FRAMES] [BACKGROUND.png]

X Y is where the game places the animation (default the screen centre 568 320); the frames are
spread evenly over the movement and drawn side by side at half size on a table-green screen,
or on BACKGROUND (a 1136 x 640 picture, e.g. img/title_bg.png under RESDIR).
"""
import math
import os
import sys

import cairo


def parse(path):
    moves, cur, layer = {}, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            p = line.split("#", 1)[0].split()
            if not p:
                continue
            if p[0] == "movement":
                cur = moves[p[1]] = {"dur": float(p[2]), "loop": p[3] == "loop", "layers": []}
            elif p[0] == "layer":
                layer = (p[1], [])
                cur["layers"].append(layer)
            elif p[0] == "key":
                layer[1].append([float(v) for v in p[1:7]])
    return moves


def sample(keys, t):
    if t <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            u = (t - a[0]) / (b[0] - a[0])
            return [x + (y - x) * u for x, y in zip(a[1:], b[1:])]
    return keys[-1][1:]


def frame(res, move, t, ox, oy, cache, bg=None):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1136, 640)
    c = cairo.Context(s)
    c.set_source_rgb(0.13, 0.42, 0.24)
    c.paint()
    if bg is not None:
        c.set_source_surface(bg, (1136 - bg.get_width()) / 2, (640 - bg.get_height()) / 2)
        c.paint()
    for pic, keys in move["layers"]:
        if pic not in cache:
            cache[pic] = cairo.ImageSurface.create_from_png(os.path.join(res, pic))
        img = cache[pic]
        x, y, sc, rot, op = sample(keys, t)
        if op <= 0 or sc <= 0:
            continue
        c.save()
        c.translate(ox + x, 640 - (oy + y))
        c.rotate(math.radians(rot))
        c.scale(sc, sc)
        c.set_source_surface(img, -img.get_width() / 2, -img.get_height() / 2)
        c.paint_with_alpha(op / 255.0)
        c.restore()
    return s


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    res, name, mv, out = argv[1:5]
    ox, oy = (float(argv[5]), float(argv[6])) if len(argv) > 6 else (568, 320)
    n = int(argv[7]) if len(argv) > 7 else 6
    bg = cairo.ImageSurface.create_from_png(os.path.join(res, argv[8])) if len(argv) > 8 else None
    move = parse(os.path.join(res, "anim", name + ".arm"))[mv]
    cols = 3
    rows = (n + cols - 1) // cols
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, 568 * cols, 320 * rows)
    c = cairo.Context(sheet)
    cache = {}
    for i in range(n):
        t = move["dur"] * i / max(1, n - 1)
        f = frame(res, move, t, ox, oy, cache, bg)
        c.save()
        c.translate(568 * (i % cols), 320 * (i // cols))
        c.scale(0.5, 0.5)
        c.set_source_surface(f, 0, 0)
        c.paint()
        c.restore()
        c.set_source_rgb(1, 1, 1)
        c.move_to(568 * (i % cols) + 6, 320 * (i // cols) + 16)
        c.set_font_size(14)
        c.show_text("%s t=%.2f" % (mv, t))
    sheet.write_to_png(out)


if __name__ == "__main__":
    main(sys.argv)
