"""Drawing helpers for the animation layers: banners, bursts, sparkles, emblems and figures.

Every function returns a new cairo ImageSurface (ARGB32). Text goes through fontconfig with the
Nanum fonts. Nothing here is random, so the pictures are the same on every build.
"""
import math

import cairo

BOLD = "NanumGothic ExtraBold"
ROUND = "NanumSquareRound ExtraBold"
BRUSH = "Nanum Brush Script"


def rgb(c, a=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def canvas(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    c.set_antialias(cairo.ANTIALIAS_BEST)
    return s, c


def rounded(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def vgrad(y0, y1, top, bottom, a=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *rgb(top, a))
    g.add_color_stop_rgba(1, *rgb(bottom, a))
    return g


def set_font(c, family, size):
    c.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)


def text_path(c, text, cx, cy, size, family=BOLD, max_w=None):
    """Adds TEXT's outline centred on (cx, cy), shrinking the size to fit max_w."""
    set_font(c, family, size)
    ext = c.text_extents(text)
    if max_w and ext.width > max_w:
        size = size * max_w / ext.width
        set_font(c, family, size)
        ext = c.text_extents(text)
    c.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    c.text_path(text)
    return size


def fancy_text(c, text, cx, cy, size, family=BOLD, max_w=None, top=(255, 252, 215),
               bottom=(255, 190, 40), outline=(70, 25, 0), width=None, shadow=True):
    """Text with a dark outline, a vertical gradient fill and a soft drop shadow."""
    width = width if width is not None else max(3.0, size * 0.14)
    if shadow:
        c.save()
        c.translate(size * 0.04, size * 0.07)
        text_path(c, text, cx, cy, size, family, max_w)
        c.set_source_rgba(0, 0, 0, 0.35)
        c.set_line_width(width * 1.6)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
        c.fill()
        c.restore()
    size = text_path(c, text, cx, cy, size, family, max_w)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgba(*rgb(outline))
    c.set_line_width(width)
    c.stroke_preserve()
    c.set_source(vgrad(cy - size * 0.5, cy + size * 0.4, top, bottom))
    c.fill()
    # a thin light rim inside the outline keeps the letters crisp on dark backgrounds
    text_path(c, text, cx, cy, size, family, max_w)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.set_line_width(max(1.0, width * 0.18))
    c.stroke()


THEMES = {
    "red": ((236, 70, 60), (150, 14, 24), (255, 214, 90)),
    "blue": ((70, 140, 240), (18, 46, 140), (200, 230, 255)),
    "green": ((90, 190, 80), (22, 100, 36), (230, 255, 170)),
    "purple": ((170, 90, 220), (70, 20, 120), (255, 210, 250)),
    "orange": ((255, 160, 40), (200, 70, 0), (255, 240, 160)),
    "pink": ((255, 120, 170), (190, 30, 90), (255, 230, 240)),
    "brown": ((170, 110, 60), (90, 50, 20), (255, 220, 160)),
    "grey": ((150, 155, 170), (60, 64, 80), (225, 230, 240)),
    "gold": ((90, 60, 20), (30, 16, 4), (255, 210, 80)),
    "navy": ((50, 60, 120), (14, 18, 50), (255, 210, 80)),
}


def banner(text, w=460, h=150, theme="red", sub=None, family=BOLD, text_size=None):
    """A ribbon banner: notched tails behind a rounded plate, the word in gold."""
    top, bottom, edge = THEMES[theme]
    s, c = canvas(w, h)
    tail_w = w * 0.13
    body_x, body_w = tail_w * 0.75, w - 1.5 * tail_w
    body_y, body_h = h * 0.12, h * 0.72
    dark = tuple(int(v * 0.62) for v in bottom)
    for side in (0, 1):
        x0 = 2 if side == 0 else w - 2
        x1 = body_x + tail_w if side == 0 else w - body_x - tail_w
        c.move_to(x1, body_y + h * 0.12)
        c.line_to(x0, body_y + h * 0.12)
        c.line_to(x0 + (tail_w * 0.45 if side == 0 else -tail_w * 0.45), body_y + body_h * 0.5 + h * 0.12)
        c.line_to(x0, body_y + body_h + h * 0.12)
        c.line_to(x1, body_y + body_h + h * 0.12)
        c.close_path()
        c.set_source_rgba(*rgb(dark))
        c.fill_preserve()
        c.set_source_rgba(*rgb(edge, 0.9))
        c.set_line_width(3)
        c.stroke()
    rounded(c, body_x, body_y, body_w, body_h, h * 0.16)
    c.set_source(vgrad(body_y, body_y + body_h, top, bottom))
    c.fill_preserve()
    c.set_source_rgba(*rgb(edge))
    c.set_line_width(5)
    c.stroke()
    rounded(c, body_x + 9, body_y + 8, body_w - 18, body_h * 0.42, h * 0.1)
    c.set_source(vgrad(body_y + 8, body_y + body_h * 0.5, (255, 255, 255), top, 0.0))
    g = cairo.LinearGradient(0, body_y + 8, 0, body_y + body_h * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    c.set_source(g)
    c.fill()
    size = text_size or body_h * (0.56 if sub else 0.78)
    ty = body_y + body_h * (0.38 if sub else 0.52)
    fancy_text(c, text, w / 2, ty, size, family, max_w=body_w * 0.84)
    if sub:
        text_path(c, sub, w / 2, body_y + body_h * 0.8, body_h * 0.22, BOLD, max_w=body_w * 0.8)
        c.set_source_rgba(1, 1, 1, 0.92)
        c.fill()
    return s


def burst(size=420, color=(255, 230, 120), rays=16, inner=0.18):
    """Rays from the centre fading outwards, for spinning behind a banner."""
    s, c = canvas(size, size)
    cx = cy = size / 2
    r = size / 2
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays * 0.9
        c.move_to(cx + math.cos(a0) * r * inner, cy + math.sin(a0) * r * inner)
        c.line_to(cx + math.cos(a0) * r, cy + math.sin(a0) * r)
        c.line_to(cx + math.cos(a1) * r, cy + math.sin(a1) * r)
        c.close_path()
    g = cairo.RadialGradient(cx, cy, r * inner, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb(color, 0.85))
    g.add_color_stop_rgba(1, *rgb(color, 0.0))
    c.set_source(g)
    c.fill()
    return s


def glow(size=300, color=(255, 240, 170), alpha=0.8):
    s, c = canvas(size, size)
    g = cairo.RadialGradient(size / 2, size / 2, 0, size / 2, size / 2, size / 2)
    g.add_color_stop_rgba(0, *rgb(color, alpha))
    g.add_color_stop_rgba(0.45, *rgb(color, alpha * 0.45))
    g.add_color_stop_rgba(1, *rgb(color, 0))
    c.set_source(g)
    c.paint()
    return s


def ring(size=300, color=(255, 255, 255), width=10):
    s, c = canvas(size, size)
    c.arc(size / 2, size / 2, size / 2 - width, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(color, 0.9))
    c.set_line_width(width)
    c.stroke()
    c.arc(size / 2, size / 2, size / 2 - width * 2.2, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(color, 0.35))
    c.set_line_width(width * 0.5)
    c.stroke()
    return s


def sparkle(size=64, color=(255, 250, 200)):
    """A four-pointed twinkle with a soft core."""
    s, c = canvas(size, size)
    cx = cy = size / 2
    r, t = size / 2, size * 0.07
    c.move_to(cx, cy - r)
    c.curve_to(cx + t, cy - t, cx + t, cy - t, cx + r, cy)
    c.curve_to(cx + t, cy + t, cx + t, cy + t, cx, cy + r)
    c.curve_to(cx - t, cy + t, cx - t, cy + t, cx - r, cy)
    c.curve_to(cx - t, cy - t, cx - t, cy - t, cx, cy - r)
    c.close_path()
    c.set_source_rgba(*rgb(color))
    c.fill()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.arc(cx, cy, r * 0.5, 0, 2 * math.pi)
    c.fill()
    return s


def star_path(c, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        (c.move_to if i == 0 else c.line_to)(cx + math.cos(a) * r, cy + math.sin(a) * r)
    c.close_path()


def go_emblem(n, size=300):
    """A red disc with a gold rim: the Go count in big digits and the word 고 under it."""
    s, c = canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 6
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((255, 214, 90)))
    c.fill()
    c.arc(cx, cy, r - 10, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb((255, 110, 90)))
    g.add_color_stop_rgba(1, *rgb((150, 10, 20)))
    c.set_source(g)
    c.fill()
    c.arc(cx, cy, r - 20, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.9, 0.5, 0.6)
    c.set_line_width(3)
    c.set_dash([10, 7])
    c.stroke()
    c.set_dash([])
    fancy_text(c, "%d" % n, cx, cy - size * 0.09, size * 0.46, ROUND)
    fancy_text(c, "고", cx, cy + size * 0.25, size * 0.24, BOLD, top=(255, 255, 255),
               bottom=(255, 230, 170))
    return s


def go_word(size_w=260, size_h=110):
    s, c = canvas(size_w, size_h)
    fancy_text(c, "GO!", size_w / 2, size_h / 2, size_h * 0.8, ROUND, top=(255, 255, 255),
               bottom=(255, 220, 80), outline=(130, 10, 10))
    return s


def heart(text, size=220):
    s, c = canvas(size, size)
    cx, cy, r = size / 2, size / 2, size * 0.45
    c.move_to(cx, cy + r * 0.95)
    c.curve_to(cx - r * 1.25, cy + r * 0.1, cx - r * 0.9, cy - r * 1.0, cx, cy - r * 0.45)
    c.curve_to(cx + r * 0.9, cy - r * 1.0, cx + r * 1.25, cy + r * 0.1, cx, cy + r * 0.95)
    c.close_path()
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 1.2)
    g.add_color_stop_rgba(0, *rgb((255, 170, 200)))
    g.add_color_stop_rgba(1, *rgb((220, 20, 90)))
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(1, 1, 1, 0.95)
    c.set_line_width(6)
    c.stroke()
    fancy_text(c, text, cx, cy + r * 0.05, size * 0.36, BOLD, max_w=size * 0.7,
               top=(255, 255, 255), bottom=(255, 225, 235), outline=(120, 0, 40))
    return s


def splat(text, size=240, color=(120, 80, 170), sub=None):
    """A jagged blob (the stuck pile) with the word on it."""
    s, c = canvas(size, size)
    cx = cy = size / 2
    n = 14
    for i in range(n * 2 + 1):
        a = 2 * math.pi * i / (n * 2)
        rr = size * (0.46 if i % 2 == 0 else 0.34) * (1.0 - 0.05 * ((i * 7) % 3))
        (c.move_to if i == 0 else c.line_to)(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
    c.close_path()
    g = cairo.RadialGradient(cx, cy - size * 0.1, size * 0.05, cx, cy, size * 0.48)
    light = tuple(min(255, v + 90) for v in color)
    g.add_color_stop_rgba(0, *rgb(light))
    g.add_color_stop_rgba(1, *rgb(color))
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(1, 1, 1, 0.9)
    c.set_line_width(5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    fancy_text(c, text, cx, cy - (size * 0.05 if sub else 0), size * 0.34, BOLD, max_w=size * 0.66)
    if sub:
        text_path(c, sub, cx, cy + size * 0.2, size * 0.1, BOLD, max_w=size * 0.6)
        c.set_source_rgba(1, 1, 1, 0.95)
        c.fill()
    return s


def explosion(text, size=320):
    s, c = canvas(size, size)
    cx = cy = size / 2
    for scale, col in ((0.49, (200, 40, 10)), (0.4, (255, 140, 20)), (0.28, (255, 230, 90))):
        n = 12
        for i in range(n * 2 + 1):
            a = 2 * math.pi * i / (n * 2) + scale
            rr = size * scale * (1.0 if i % 2 == 0 else 0.62)
            (c.move_to if i == 0 else c.line_to)(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
        c.close_path()
        c.set_source_rgba(*rgb(col))
        c.fill()
    fancy_text(c, text, cx, cy, size * 0.24, BOLD, max_w=size * 0.62, top=(255, 255, 255),
               bottom=(255, 240, 200), outline=(120, 20, 0))
    return s


def stop_sign(text="STOP", size=280):
    s, c = canvas(size, size)
    cx = cy = size / 2
    for r, col in ((size / 2 - 3, (255, 255, 255)), (size / 2 - 14, (210, 20, 30))):
        for i in range(9):
            a = math.pi / 8 + 2 * math.pi * i / 8
            (c.move_to if i == 0 else c.line_to)(cx + math.cos(a) * r, cy + math.sin(a) * r)
        c.close_path()
        c.set_source_rgba(*rgb(col))
        c.fill()
    fancy_text(c, text, cx, cy, size * 0.3, ROUND, max_w=size * 0.72, top=(255, 255, 255),
               bottom=(255, 235, 235), outline=(110, 0, 0), shadow=False)
    return s


def stamp(text, w=220, h=96, color=(200, 30, 40)):
    """A rubber stamp: a double frame and the word, slightly see-through."""
    s, c = canvas(w, h)
    rounded(c, 5, 5, w - 10, h - 10, 14)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.fill_preserve()
    c.set_source_rgba(*rgb(color, 0.95))
    c.set_line_width(6)
    c.stroke()
    rounded(c, 13, 13, w - 26, h - 26, 9)
    c.set_line_width(2.5)
    c.stroke()
    text_path(c, text, w / 2, h / 2, h * 0.42, BOLD, max_w=w * 0.8)
    c.set_source_rgba(*rgb(color, 0.95))
    c.fill()
    return s


def swoosh(w=520, h=160, color=(255, 255, 255)):
    """A curved sweep stroke, for the clean sweep."""
    s, c = canvas(w, h)
    for i, a in enumerate((0.25, 0.5, 0.9)):
        c.move_to(w * 0.04, h * (0.75 - 0.08 * i))
        c.curve_to(w * 0.35, h * (0.1 + 0.05 * i), w * 0.65, h * (0.1 + 0.05 * i), w * 0.96, h * (0.6 - 0.06 * i))
        c.set_source_rgba(*rgb(color, a))
        c.set_line_width(h * (0.22 - 0.06 * i))
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
    return s


def bird(c, x, y, sz, col):
    c.save()
    c.translate(x, y)
    c.move_to(-sz, -sz * 0.1)
    c.curve_to(-sz * 0.5, -sz * 0.7, -sz * 0.15, -sz * 0.4, 0, 0)
    c.curve_to(sz * 0.15, -sz * 0.4, sz * 0.5, -sz * 0.7, sz, -sz * 0.1)
    c.curve_to(sz * 0.5, -sz * 0.35, sz * 0.2, -sz * 0.05, 0, sz * 0.22)
    c.curve_to(-sz * 0.2, -sz * 0.05, -sz * 0.5, -sz * 0.35, -sz, -sz * 0.1)
    c.close_path()
    c.set_source_rgba(*rgb(col))
    c.fill()
    c.restore()


def birds(w=240, h=80, col=(30, 30, 40)):
    s, c = canvas(w, h)
    for i, (x, y, sz) in enumerate(((0.2, 0.6, 0.16), (0.5, 0.38, 0.2), (0.8, 0.6, 0.16))):
        bird(c, w * x, h * y, w * sz, col)
    return s


def card(kind, w=120, h=190):
    """A hwatu-like card: red rim, ivory face and a simple motif (sun, moon, blossom)."""
    s, c = canvas(w, h)
    rounded(c, 2, 2, w - 4, h - 4, 10)
    c.set_source_rgba(*rgb((180, 20, 30)))
    c.fill()
    rounded(c, 9, 9, w - 18, h - 18, 6)
    c.set_source(vgrad(9, h - 9, (255, 250, 236), (240, 226, 200)))
    c.fill()
    c.save()
    rounded(c, 9, 9, w - 18, h - 18, 6)
    c.clip()
    if kind == "sun":
        c.arc(w * 0.5, h * 0.36, w * 0.26, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((225, 35, 35)))
        c.fill()
        for i in range(3):
            c.move_to(9, h * (0.7 + 0.09 * i))
            c.curve_to(w * 0.3, h * (0.62 + 0.09 * i), w * 0.7, h * (0.78 + 0.09 * i), w - 9, h * (0.68 + 0.09 * i))
            c.set_source_rgba(*rgb((40, 110, 60)))
            c.set_line_width(h * 0.05)
            c.stroke()
    elif kind == "moon":
        c.rectangle(9, 9, w - 18, h * 0.62)
        c.set_source(vgrad(9, h * 0.62, (240, 130, 60), (255, 210, 120)))
        c.fill()
        c.arc(w * 0.5, h * 0.34, w * 0.28, 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 0.93, 1)
        c.fill()
        c.move_to(9, h * 0.62)
        c.curve_to(w * 0.3, h * 0.5, w * 0.6, h * 0.55, w - 9, h * 0.6)
        c.line_to(w - 9, h - 9)
        c.line_to(9, h - 9)
        c.close_path()
        c.set_source_rgba(*rgb((30, 30, 40)))
        c.fill()
    else:  # blossom
        for bx, by, br in ((0.35, 0.3, 0.13), (0.68, 0.48, 0.11), (0.4, 0.65, 0.12)):
            for k in range(5):
                a = 2 * math.pi * k / 5
                c.arc(w * bx + math.cos(a) * w * br * 0.8, h * by + math.sin(a) * w * br * 0.8,
                      w * br * 0.7, 0, 2 * math.pi)
                c.set_source_rgba(*rgb((235, 60, 110)))
                c.fill()
            c.arc(w * bx, h * by, w * br * 0.35, 0, 2 * math.pi)
            c.set_source_rgba(*rgb((255, 220, 80)))
            c.fill()
        c.move_to(w * 0.1, h * 0.9)
        c.curve_to(w * 0.3, h * 0.6, w * 0.5, h * 0.5, w * 0.9, h * 0.2)
        c.set_source_rgba(*rgb((70, 40, 20)))
        c.set_line_width(5)
        c.stroke()
        rounded(c, w * 0.6, h * 0.62, w * 0.22, h * 0.3, 4)
        c.set_source_rgba(*rgb((205, 30, 40)))
        c.fill()
    c.restore()
    return s


def medal(size=280):
    """A gold medal on a red-and-blue ribbon."""
    w, h = size, int(size * 1.35)
    s, c = canvas(w, h)
    cx, cy, r = w / 2, h - size * 0.42, size * 0.36
    for side, col in ((-1, (200, 30, 40)), (1, (30, 70, 170))):
        c.move_to(cx + side * size * 0.05, cy - r * 0.6)
        c.line_to(cx + side * size * 0.36, 4)
        c.line_to(cx + side * size * 0.14, 4)
        c.line_to(cx - side * size * 0.13, cy - r * 0.6)
        c.close_path()
        c.set_source_rgba(*rgb(col))
        c.fill()
    c.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb((255, 245, 180)))
    g.add_color_stop_rgba(0.6, *rgb((240, 180, 40)))
    g.add_color_stop_rgba(1, *rgb((170, 110, 10)))
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(*rgb((120, 70, 0)))
    c.set_line_width(4)
    c.stroke()
    c.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((150, 95, 0), 0.8))
    c.set_line_width(3)
    c.stroke()
    star_path(c, cx, cy, r * 0.58, r * 0.25)
    c.set_source(vgrad(cy - r * 0.6, cy + r * 0.6, (255, 255, 230), (255, 200, 60)))
    c.fill_preserve()
    c.set_source_rgba(*rgb((140, 80, 0)))
    c.set_line_width(3)
    c.stroke()
    return s


def cloud(w=300, h=120, col=(255, 255, 255), alpha=0.95):
    s, c = canvas(w, h)
    for x, y, r in ((0.22, 0.62, 0.2), (0.42, 0.45, 0.26), (0.64, 0.5, 0.22), (0.8, 0.65, 0.16),
                    (0.5, 0.7, 0.22)):
        c.arc(w * x, h * y, w * r * 0.6, 0, 2 * math.pi)
        c.close_path()
    c.set_source(vgrad(0, h, col, tuple(int(v * 0.82) for v in col), alpha))
    c.fill()
    return s


def dots(w=150, h=60, col=(60, 60, 70)):
    """Three thought dots (the player is thinking)."""
    s, c = canvas(w, h)
    for i in range(3):
        c.arc(w * (0.2 + 0.3 * i), h / 2, h * 0.22, 0, 2 * math.pi)
        c.set_source_rgba(*rgb(col))
        c.fill_preserve()
        c.set_source_rgba(1, 1, 1, 0.9)
        c.set_line_width(3)
        c.stroke()
    return s


def mark(text, size=110, top=(255, 255, 255), bottom=(255, 200, 60), outline=(120, 20, 0)):
    s, c = canvas(size, size)
    fancy_text(c, text, size / 2, size / 2, size * 0.8, ROUND, top=top, bottom=bottom, outline=outline)
    return s


def tag(text, w=120, h=56, theme="red"):
    """A small price-tag shaped label."""
    top, bottom, edge = THEMES[theme]
    s, c = canvas(w, h)
    c.move_to(h * 0.45, 3)
    c.line_to(w - 3, 3)
    c.line_to(w - 3, h - 3)
    c.line_to(h * 0.45, h - 3)
    c.line_to(3, h / 2)
    c.close_path()
    c.set_source(vgrad(0, h, top, bottom))
    c.fill_preserve()
    c.set_source_rgba(*rgb(edge))
    c.set_line_width(3)
    c.stroke()
    c.arc(h * 0.42, h / 2, h * 0.1, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.95)
    c.fill()
    fancy_text(c, text, w * 0.58, h / 2, h * 0.56, BOLD, max_w=w * 0.6, width=3)
    return s


# ---- figures ---------------------------------------------------------------------------------
# Simple cartoon figures, each split into a body and a head so the movements can nod and bob.

SKIN = (255, 218, 185)
SKIN_DARK = (225, 170, 135)


def _outline(c, w=3.0):
    c.set_source_rgba(0.2, 0.12, 0.08, 1)
    c.set_line_width(w)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()


def me_body(w=300, h=300):
    """The player: a young man in a blue jacket, seen from the waist up."""
    s, c = canvas(w, h)
    cx = w / 2
    # jacket
    c.move_to(cx - w * 0.44, h)
    c.curve_to(cx - w * 0.46, h * 0.45, cx - w * 0.3, h * 0.12, cx, h * 0.1)
    c.curve_to(cx + w * 0.3, h * 0.12, cx + w * 0.46, h * 0.45, cx + w * 0.44, h)
    c.close_path()
    c.set_source(vgrad(0, h, (70, 120, 210), (30, 60, 140)))
    c.fill_preserve()
    _outline(c)
    # shirt and collar
    c.move_to(cx - w * 0.12, h * 0.1)
    c.line_to(cx, h * 0.5)
    c.line_to(cx + w * 0.12, h * 0.1)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 1)
    c.fill_preserve()
    _outline(c, 2)
    c.move_to(cx - w * 0.035, h * 0.16)
    c.line_to(cx + w * 0.035, h * 0.16)
    c.line_to(cx + w * 0.05, h * 0.42)
    c.line_to(cx, h * 0.5)
    c.line_to(cx - w * 0.05, h * 0.42)
    c.close_path()
    c.set_source_rgba(*rgb((210, 40, 50)))
    c.fill()
    # neck
    rounded(c, cx - w * 0.07, 0, w * 0.14, h * 0.14, 8)
    c.set_source_rgba(*rgb(SKIN_DARK))
    c.fill()
    # buttons
    for i in range(2):
        c.arc(cx + w * 0.16, h * (0.6 + 0.15 * i), 5, 0, 2 * math.pi)
        c.set_source_rgba(*rgb((250, 210, 80)))
        c.fill()
    return s


def me_head(expr="smile", size=200):
    s, c = canvas(size, size)
    cx, cy, r = size / 2, size * 0.54, size * 0.36
    # ears
    for side in (-1, 1):
        c.arc(cx + side * r * 0.98, cy + r * 0.05, r * 0.2, 0, 2 * math.pi)
        c.set_source_rgba(*rgb(SKIN))
        c.fill_preserve()
        _outline(c, 2.5)
    c.save()
    c.translate(cx, cy)
    c.scale(1.0, 1.08)
    c.arc(0, 0, r, 0, 2 * math.pi)
    c.restore()
    c.set_source_rgba(*rgb(SKIN))
    c.fill_preserve()
    _outline(c)
    # hair
    c.move_to(cx - r * 1.02, cy - r * 0.05)
    c.curve_to(cx - r * 1.15, cy - r * 1.35, cx + r * 1.15, cy - r * 1.45, cx + r * 1.03, cy - r * 0.1)
    c.curve_to(cx + r * 0.7, cy - r * 0.55, cx + r * 0.1, cy - r * 0.5, cx - r * 0.2, cy - r * 0.75)
    c.curve_to(cx - r * 0.4, cy - r * 0.45, cx - r * 0.8, cy - r * 0.5, cx - r * 1.02, cy - r * 0.05)
    c.close_path()
    c.set_source(vgrad(cy - r * 1.3, cy, (60, 40, 30), (25, 15, 10)))
    c.fill_preserve()
    _outline(c, 2.5)
    # eyes
    ey = cy + r * 0.05
    for side in (-1, 1):
        ex = cx + side * r * 0.38
        if expr == "surprised":
            c.arc(ex, ey, r * 0.13, 0, 2 * math.pi)
            c.set_source_rgba(1, 1, 1, 1)
            c.fill_preserve()
            _outline(c, 2)
            c.arc(ex, ey, r * 0.06, 0, 2 * math.pi)
            c.set_source_rgba(0.1, 0.08, 0.06, 1)
            c.fill()
        elif expr == "think":
            c.arc(ex, ey, r * 0.08, 0, 2 * math.pi)
            c.set_source_rgba(0.1, 0.08, 0.06, 1)
            c.fill()
            c.arc(ex + r * 0.03, ey - r * 0.03, r * 0.025, 0, 2 * math.pi)
            c.set_source_rgba(1, 1, 1, 1)
            c.fill()
        else:
            c.arc(ex, ey + r * 0.04, r * 0.1, math.pi * 1.1, math.pi * 1.9)
            c.set_source_rgba(0.1, 0.08, 0.06, 1)
            c.set_line_width(r * 0.06)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
            c.stroke()
        # brows
        c.move_to(ex - r * 0.14, ey - r * (0.3 if expr == "surprised" else 0.22))
        c.line_to(ex + r * 0.14, ey - r * (0.3 if expr == "surprised" else 0.22) - (side * r * 0.04 if expr == "think" else 0))
        c.set_source_rgba(0.15, 0.1, 0.06, 1)
        c.set_line_width(r * 0.06)
        c.stroke()
    # cheeks
    for side in (-1, 1):
        c.arc(cx + side * r * 0.6, cy + r * 0.35, r * 0.12, 0, 2 * math.pi)
        c.set_source_rgba(1, 0.45, 0.45, 0.35)
        c.fill()
    # mouth
    my = cy + r * 0.48
    if expr == "surprised":
        c.save()
        c.translate(cx, my)
        c.scale(1, 1.3)
        c.arc(0, 0, r * 0.12, 0, 2 * math.pi)
        c.restore()
        c.set_source_rgba(*rgb((150, 40, 40)))
        c.fill()
    elif expr == "think":
        c.move_to(cx - r * 0.16, my)
        c.line_to(cx + r * 0.14, my - r * 0.05)
        c.set_source_rgba(0.3, 0.1, 0.08, 1)
        c.set_line_width(r * 0.05)
        c.stroke()
    else:
        c.arc(cx, my - r * 0.12, r * 0.22, math.pi * 0.15, math.pi * 0.85)
        c.set_source_rgba(0.35, 0.08, 0.08, 1)
        c.set_line_width(r * 0.06)
        c.stroke()
    return s


def god_body(w=340, h=380):
    """The mountain spirit: a white robe with a red sash and a gnarled staff."""
    s, c = canvas(w, h)
    cx = w / 2
    # staff behind
    c.move_to(w * 0.86, h * 0.02)
    c.curve_to(w * 0.9, h * 0.3, w * 0.82, h * 0.6, w * 0.86, h * 0.98)
    c.set_source_rgba(*rgb((110, 70, 30)))
    c.set_line_width(12)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.arc(w * 0.86, h * 0.04, 16, 0, 2 * math.pi)
    c.set_source_rgba(*rgb((130, 85, 40)))
    c.fill()
    # robe
    c.move_to(cx - w * 0.42, h)
    c.curve_to(cx - w * 0.4, h * 0.5, cx - w * 0.3, h * 0.08, cx, h * 0.06)
    c.curve_to(cx + w * 0.3, h * 0.08, cx + w * 0.4, h * 0.5, cx + w * 0.42, h)
    c.close_path()
    c.set_source(vgrad(0, h, (255, 255, 250), (200, 205, 220)))
    c.fill_preserve()
    _outline(c)
    # folds
    for i in range(3):
        c.move_to(cx + w * (-0.2 + 0.2 * i), h * 0.55)
        c.curve_to(cx + w * (-0.22 + 0.2 * i), h * 0.75, cx + w * (-0.18 + 0.2 * i), h * 0.85, cx + w * (-0.2 + 0.2 * i), h * 0.98)
        c.set_source_rgba(0.55, 0.58, 0.7, 0.6)
        c.set_line_width(3)
        c.stroke()
    # sash
    c.rectangle(cx - w * 0.34, h * 0.44, w * 0.68, h * 0.06)
    c.set_source_rgba(*rgb((200, 40, 50)))
    c.fill()
    # sleeves and hand on the staff
    c.move_to(cx + w * 0.25, h * 0.2)
    c.curve_to(cx + w * 0.4, h * 0.3, cx + w * 0.35, h * 0.4, cx + w * 0.3, h * 0.42)
    c.line_to(cx + w * 0.12, h * 0.34)
    c.close_path()
    c.set_source_rgba(*rgb((235, 238, 245)))
    c.fill_preserve()
    _outline(c, 2.5)
    c.arc(w * 0.86, h * 0.4, 14, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(SKIN))
    c.fill_preserve()
    _outline(c, 2)
    return s


def god_head(size=230, eyes="calm"):
    s, c = canvas(size, size * 1.3)
    cx, cy, r = size / 2, size * 0.45, size * 0.26
    # halo
    c.arc(cx, cy - r * 0.2, r * 1.55, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx, cy - r * 0.2, r * 0.9, cx, cy - r * 0.2, r * 1.55)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.0)
    g.add_color_stop_rgba(0.5, 1, 0.9, 0.5, 0.55)
    g.add_color_stop_rgba(1, 1, 0.9, 0.5, 0.0)
    c.set_source(g)
    c.fill()
    # face
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(SKIN))
    c.fill_preserve()
    _outline(c)
    # long white beard
    c.move_to(cx - r * 0.95, cy + r * 0.1)
    c.curve_to(cx - r * 1.0, cy + r * 1.4, cx - r * 0.3, cy + r * 2.2, cx, cy + r * 2.5)
    c.curve_to(cx + r * 0.3, cy + r * 2.2, cx + r * 1.0, cy + r * 1.4, cx + r * 0.95, cy + r * 0.1)
    c.curve_to(cx + r * 0.5, cy + r * 0.55, cx - r * 0.5, cy + r * 0.55, cx - r * 0.95, cy + r * 0.1)
    c.close_path()
    c.set_source(vgrad(cy, cy + r * 2.5, (255, 255, 255), (215, 220, 232)))
    c.fill_preserve()
    _outline(c, 2.5)
    # moustache
    for side in (-1, 1):
        c.move_to(cx, cy + r * 0.42)
        c.curve_to(cx + side * r * 0.4, cy + r * 0.2, cx + side * r * 0.8, cy + r * 0.45, cx + side * r * 0.95, cy + r * 0.75)
        c.curve_to(cx + side * r * 0.6, cy + r * 0.6, cx + side * r * 0.3, cy + r * 0.6, cx, cy + r * 0.55)
        c.close_path()
        c.set_source_rgba(0.97, 0.97, 1, 1)
        c.fill_preserve()
        _outline(c, 2)
    # topknot and white hair
    c.arc(cx, cy - r * 1.05, r * 0.3, 0, 2 * math.pi)
    c.set_source_rgba(0.95, 0.95, 0.98, 1)
    c.fill_preserve()
    _outline(c, 2.5)
    c.move_to(cx - r * 1.0, cy - r * 0.05)
    c.curve_to(cx - r * 1.05, cy - r * 1.05, cx + r * 1.05, cy - r * 1.05, cx + r * 1.0, cy - r * 0.05)
    c.curve_to(cx + r * 0.6, cy - r * 0.55, cx - r * 0.6, cy - r * 0.55, cx - r * 1.0, cy - r * 0.05)
    c.close_path()
    c.set_source_rgba(0.95, 0.95, 0.98, 1)
    c.fill_preserve()
    _outline(c, 2.5)
    # brows and eyes
    for side in (-1, 1):
        ex = cx + side * r * 0.4
        c.move_to(ex - r * 0.25, cy - r * 0.2)
        c.curve_to(ex - r * 0.1, cy - r * 0.35, ex + r * 0.1, cy - r * 0.35, ex + r * 0.28, cy - r * 0.12)
        c.set_source_rgba(0.98, 0.98, 1, 1)
        c.set_line_width(r * 0.16)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
        if eyes == "open":
            c.arc(ex, cy + r * 0.05, r * 0.09, 0, 2 * math.pi)
            c.set_source_rgba(0.1, 0.08, 0.06, 1)
            c.fill()
        else:
            c.arc(ex, cy, r * 0.13, math.pi * 0.15, math.pi * 0.85)
            c.set_source_rgba(0.1, 0.08, 0.06, 1)
            c.set_line_width(r * 0.07)
            c.stroke()
    return s


def loser_figure(w=300, h=330):
    """A slumped player in a grey suit turning out empty pockets."""
    s, c = canvas(w, h)
    cx = w / 2
    # legs
    for side in (-1, 1):
        rounded(c, cx + side * w * 0.1 - w * 0.07, h * 0.62, w * 0.14, h * 0.36, 10)
        c.set_source_rgba(*rgb((70, 72, 85)))
        c.fill_preserve()
        _outline(c, 2.5)
    # body
    c.move_to(cx - w * 0.3, h * 0.7)
    c.curve_to(cx - w * 0.32, h * 0.45, cx - w * 0.22, h * 0.3, cx, h * 0.29)
    c.curve_to(cx + w * 0.22, h * 0.3, cx + w * 0.32, h * 0.45, cx + w * 0.3, h * 0.7)
    c.close_path()
    c.set_source(vgrad(h * 0.3, h * 0.7, (140, 145, 160), (90, 94, 110)))
    c.fill_preserve()
    _outline(c)
    # pockets turned out
    for side in (-1, 1):
        c.move_to(cx + side * w * 0.3, h * 0.62)
        c.curve_to(cx + side * w * 0.45, h * 0.62, cx + side * w * 0.45, h * 0.76, cx + side * w * 0.33, h * 0.78)
        c.close_path()
        c.set_source_rgba(1, 1, 1, 1)
        c.fill_preserve()
        _outline(c, 2)
    # drooping head
    hx, hy, r = cx, h * 0.2, w * 0.16
    c.arc(hx, hy, r, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(SKIN))
    c.fill_preserve()
    _outline(c)
    c.move_to(hx - r, hy - r * 0.1)
    c.curve_to(hx - r * 1.1, hy - r * 1.3, hx + r * 1.1, hy - r * 1.3, hx + r, hy - r * 0.1)
    c.curve_to(hx + r * 0.5, hy - r * 0.6, hx - r * 0.5, hy - r * 0.6, hx - r, hy - r * 0.1)
    c.close_path()
    c.set_source_rgba(*rgb((40, 30, 25)))
    c.fill()
    for side in (-1, 1):
        ex = hx + side * r * 0.4
        c.move_to(ex - r * 0.18, hy + r * 0.05)
        c.line_to(ex + r * 0.18, hy + r * 0.15)
        c.set_source_rgba(0.1, 0.08, 0.06, 1)
        c.set_line_width(r * 0.1)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
    c.arc(hx, hy + r * 0.7, r * 0.25, math.pi * 1.15, math.pi * 1.85)
    c.set_line_width(r * 0.09)
    c.stroke()
    # a tear
    c.move_to(hx + r * 0.45, hy + r * 0.3)
    c.curve_to(hx + r * 0.6, hy + r * 0.55, hx + r * 0.55, hy + r * 0.7, hx + r * 0.45, hy + r * 0.7)
    c.curve_to(hx + r * 0.35, hy + r * 0.7, hx + r * 0.3, hy + r * 0.55, hx + r * 0.45, hy + r * 0.3)
    c.set_source_rgba(0.5, 0.75, 1, 0.95)
    c.fill()
    return s


def rain_cloud(w=320, h=170):
    s, c = canvas(w, h)
    for i in range(7):
        x = w * (0.18 + 0.11 * i)
        c.move_to(x, h * 0.6)
        c.line_to(x - 8, h * (0.92 - 0.06 * (i % 2)))
        c.set_source_rgba(0.55, 0.7, 0.95, 0.8)
        c.set_line_width(4)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke()
    for x, y, r in ((0.25, 0.4, 0.16), (0.45, 0.28, 0.2), (0.66, 0.34, 0.17), (0.8, 0.45, 0.12), (0.5, 0.48, 0.2)):
        c.arc(w * x, h * y, w * r * 0.75, 0, 2 * math.pi)
        c.close_path()
    c.set_source(vgrad(0, h * 0.65, (150, 155, 170), (90, 95, 110)))
    c.fill()
    return s


def shop_bag(size=110):
    s, c = canvas(size, size)
    rounded(c, size * 0.15, size * 0.32, size * 0.7, size * 0.6, 10)
    c.set_source(vgrad(size * 0.32, size * 0.92, (255, 120, 80), (200, 40, 40)))
    c.fill_preserve()
    _outline(c, 3)
    c.arc(size / 2, size * 0.33, size * 0.17, math.pi, 2 * math.pi)
    c.set_source_rgba(0.3, 0.15, 0.1, 1)
    c.set_line_width(5)
    c.stroke()
    star_path(c, size / 2, size * 0.62, size * 0.16, size * 0.07)
    c.set_source_rgba(1, 0.9, 0.4, 1)
    c.fill()
    return s


def logo_mark(size=190):
    """The studio's emblem: a gold ring around a red disc with a white crane-like swoop."""
    s, c = canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 4
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(vgrad(0, size, (255, 226, 120), (200, 140, 20)))
    c.fill()
    c.arc(cx, cy, r * 0.84, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb((250, 90, 70)))
    g.add_color_stop_rgba(1, *rgb((150, 10, 25)))
    c.set_source(g)
    c.fill()
    c.move_to(cx - r * 0.62, cy + r * 0.2)
    c.curve_to(cx - r * 0.2, cy - r * 0.55, cx + r * 0.2, cy - r * 0.1, cx + r * 0.62, cy - r * 0.45)
    c.curve_to(cx + r * 0.3, cy + r * 0.15, cx - r * 0.1, cy - r * 0.05, cx - r * 0.62, cy + r * 0.2)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 0.95)
    c.fill()
    fancy_text(c, "K", cx, cy + r * 0.35, r * 0.7, ROUND, top=(255, 255, 255), bottom=(255, 220, 150),
               outline=(110, 10, 10), shadow=False)
    return s


def word(text, w, h, size, family=BOLD, top=(255, 252, 215), bottom=(255, 190, 40), outline=(70, 25, 0)):
    s, c = canvas(w, h)
    fancy_text(c, text, w / 2, h / 2, size, family, max_w=w * 0.94, top=top, bottom=bottom, outline=outline)
    return s


def shine(w=60, h=260):
    """A slanted light streak swept across a title."""
    s, c = canvas(w, h)
    g = cairo.LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.rectangle(0, 0, w, h)
    c.fill()
    return s


def veil(w=1136, h=640, inner=(34, 40, 78), outer=(8, 10, 24)):
    """A full-screen dark backdrop for the studio logo."""
    s, c = canvas(w, h)
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w * 0.6)
    g.add_color_stop_rgba(0, *rgb(inner))
    g.add_color_stop_rgba(1, *rgb(outer))
    c.set_source(g)
    c.paint()
    return s


def spaced(text, w, h, size, color=(200, 210, 240), spacing=0.5):
    """Letter-spaced small capitals under a logo."""
    s, c = canvas(w, h)
    set_font(c, BOLD, size)
    adv = [c.text_extents(ch).x_advance for ch in text]
    total = sum(adv) + size * spacing * (len(text) - 1)
    x = (w - total) / 2
    ext = c.text_extents(text)
    y = h / 2 - ext.height / 2 - ext.y_bearing
    c.set_source_rgba(*rgb(color))
    for ch, a in zip(text, adv):
        c.move_to(x, y)
        c.show_text(ch)
        x += a + size * spacing
    return s
