"""Drawing primitives for the card faces: smooth paths, tapered strokes,
leaves, flowers, ribbons and the corner marks.

Everything works in card units: a face is 100 x 160 units, whatever pixel
size it is finally rendered at.
"""
import math

import cairo

INK = (0.12, 0.10, 0.09)
CREAM = (0.97, 0.94, 0.85)
WHITE = (1.0, 1.0, 0.98)
RED = (0.83, 0.12, 0.12)
DRED = (0.55, 0.05, 0.07)
PINK = (0.98, 0.78, 0.80)
BLACK = (0.10, 0.10, 0.11)
GREEN = (0.15, 0.52, 0.25)
LGREEN = (0.45, 0.70, 0.30)
DGREEN = (0.07, 0.30, 0.15)
BLUE = (0.12, 0.22, 0.60)
LBLUE = (0.35, 0.55, 0.85)
YELLOW = (0.97, 0.78, 0.17)
ORANGE = (0.93, 0.50, 0.12)
BROWN = (0.45, 0.26, 0.11)
DBROWN = (0.26, 0.15, 0.07)
PURPLE = (0.38, 0.24, 0.62)
GREY = (0.30, 0.30, 0.33)
GOLD = (0.90, 0.70, 0.20)


class Pen:
    """Outline width in card units; raised for the small renders so
    outlines stay visible."""
    lw = 0.8


def rgb(cr, c, a=1.0):
    cr.set_source_rgba(c[0], c[1], c[2], a)


def fill_ink(cr, color, lw=1.0, ink=INK):
    """Fill the current path with colour and outline it in ink."""
    rgb(cr, color)
    if ink is None or lw <= 0:
        cr.fill()
        return
    cr.fill_preserve()
    rgb(cr, ink)
    cr.set_line_width(lw * Pen.lw)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def stroke(cr, color, w, cap=cairo.LINE_CAP_ROUND):
    rgb(cr, color)
    cr.set_line_width(w)
    cr.set_line_cap(cap)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def catmull(pts, closed=False, n=8):
    """Sample a Catmull-Rom spline through pts."""
    p = list(pts)
    if closed:
        ext = [p[-1]] + p + [p[0], p[1]]
        segs = len(p)
    else:
        ext = [p[0]] + p + [p[-1]]
        segs = len(p) - 1
    out = []
    for i in range(segs):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t
                       + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                for j in (0, 1)))
    if not closed:
        out.append(tuple(p[-1]))
    return out


def smooth(cr, pts, closed=False):
    """Bezier path through pts (Catmull-Rom tangents)."""
    p = list(pts)
    n = len(p)
    cr.move_to(*p[0])
    segs = n if closed else n - 1
    for i in range(segs):
        if closed:
            p0, p1, p2, p3 = p[(i - 1) % n], p[i], p[(i + 1) % n], p[(i + 2) % n]
        else:
            p0, p1 = p[max(i - 1, 0)], p[i]
            p2, p3 = p[i + 1], p[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        cr.close_path()


def blob(cr, pts, color, lw=1.0, ink=INK):
    smooth(cr, pts, closed=True)
    fill_ink(cr, color, lw, ink)


def poly(cr, pts, color, lw=1.0, ink=INK):
    cr.move_to(*pts[0])
    for q in pts[1:]:
        cr.line_to(*q)
    cr.close_path()
    fill_ink(cr, color, lw, ink)


def taper(cr, pts, w0, w1, color, lw=1.0, ink=INK):
    """A stroke along a smooth curve whose width goes from w0 to w1."""
    s = catmull(pts, n=8)
    n = len(s)
    left, right = [], []
    for i, (x, y) in enumerate(s):
        a, b = s[max(i - 1, 0)], s[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    cr.move_to(*left[0])
    for q in left[1:]:
        cr.line_to(*q)
    for q in reversed(right):
        cr.line_to(*q)
    cr.close_path()
    fill_ink(cr, color, lw, ink)


def line(cr, pts, color, w, smooth_it=True):
    if smooth_it and len(pts) > 2:
        smooth(cr, pts)
    else:
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
    stroke(cr, color, w)


def circle(cr, x, y, r, color, lw=1.0, ink=INK):
    cr.new_sub_path()
    cr.arc(x, y, r, 0, 2 * math.pi)
    fill_ink(cr, color, lw, ink)


def ellipse_path(cr, x, y, rx, ry, ang=0.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(math.radians(ang))
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def ellipse(cr, x, y, rx, ry, color, ang=0.0, lw=1.0, ink=INK):
    ellipse_path(cr, x, y, rx, ry, ang)
    fill_ink(cr, color, lw, ink)


def local(cr, x, y, ang=0.0, s=1.0, flip=False):
    """Enter a local frame; use as `with local(...)`."""
    class _Frame:
        def __enter__(self_):
            cr.save()
            cr.translate(x, y)
            cr.rotate(math.radians(ang))
            cr.scale(-s if flip else s, s)
            return cr

        def __exit__(self_, *a):
            cr.restore()
    return _Frame()


# ---- text ----------------------------------------------------------------

BRUSH = "Nanum Brush Script"
BOLD = "NanumGothicExtraBold"


def _font(cr, family, size):
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    cr.set_font_options(fo)


def text(cr, s, x, y, size, color=INK, family=BOLD, halo=None, halo_w=2.0):
    """Draw s centred on (x, y)."""
    _font(cr, family, size)
    e = cr.text_extents(s)
    cr.move_to(x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing)
    cr.text_path(s)
    if halo is not None:
        rgb(cr, halo)
        cr.set_line_width(halo_w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    rgb(cr, color)
    cr.fill()


# ---- plants ----------------------------------------------------------------

def leaf(cr, x, y, ang, length, width, color, curl=0.0, vein=None, lw=1.0):
    """Pointed leaf from its base (x, y) towards angle ang (degrees)."""
    L, W, c = length, width, curl * length
    with local(cr, x, y, ang):
        cr.move_to(0, 0)
        cr.curve_to(L * 0.25, -W, L * 0.7, -W * 0.8 + c, L, c)
        cr.curve_to(L * 0.7, W * 0.8 + c, L * 0.25, W, 0, 0)
        cr.close_path()
        m = cr.get_matrix()
    fill_ink(cr, color, lw)
    if vein is not None:
        cr.save()
        cr.set_matrix(m)
        cr.move_to(L * 0.1, 0)
        cr.curve_to(L * 0.4, c * 0.2, L * 0.7, c * 0.6, L * 0.92, c * 0.95)
        cr.restore()
        stroke(cr, vein, 0.6 * Pen.lw)


def plum_flower(cr, x, y, r, color=RED, centre=CREAM, rot=0.0):
    for k in range(5):
        a = math.radians(rot + 72 * k - 90)
        circle(cr, x + math.cos(a) * r * 0.52, y + math.sin(a) * r * 0.52, r * 0.5, color, 0.9)
    circle(cr, x, y, r * 0.3, centre, 0.6)
    for k in range(5):
        a = math.radians(rot + 72 * k - 54)
        circle(cr, x + math.cos(a) * r * 0.2, y + math.sin(a) * r * 0.2, r * 0.08, YELLOW, 0.4)


def cherry_flower(cr, x, y, r, rot=0.0, petal=PINK, centre=RED):
    for k in range(5):
        with local(cr, x, y, rot + 72 * k):
            cr.move_to(0, 0)
            cr.curve_to(-0.55 * r, -0.25 * r, -0.7 * r, -0.9 * r, -0.2 * r, -r)
            cr.line_to(0, -0.82 * r)
            cr.line_to(0.2 * r, -r)
            cr.curve_to(0.7 * r, -0.9 * r, 0.55 * r, -0.25 * r, 0, 0)
            cr.close_path()
        fill_ink(cr, petal, 0.8)
    for k in range(5):
        a = math.radians(rot + 72 * k - 90)
        cr.move_to(x, y)
        cr.line_to(x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45)
    stroke(cr, centre, 0.9)
    circle(cr, x, y, r * 0.16, centre, 0.5)


def scallop_path(cr, x, y, r, n, depth=0.14, rot=0.0, steps=180):
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        rr = r * (1 - depth + depth * abs(math.cos(n * t / 2)))
        px = x + rr * math.cos(t + math.radians(rot))
        py = y + rr * math.sin(t + math.radians(rot))
        if i == 0:
            cr.move_to(px, py)
        else:
            cr.line_to(px, py)
    cr.close_path()


def peony(cr, x, y, r, rot=0.0):
    scallop_path(cr, x, y, r, 9, 0.16, rot)
    fill_ink(cr, DRED, 1.0)
    scallop_path(cr, x, y - r * 0.05, r * 0.8, 8, 0.18, rot + 20)
    fill_ink(cr, RED, 0.9)
    scallop_path(cr, x, y - r * 0.1, r * 0.55, 7, 0.2, rot + 5)
    fill_ink(cr, (0.93, 0.30, 0.30), 0.8)
    scallop_path(cr, x, y - r * 0.12, r * 0.3, 6, 0.25, rot + 30)
    fill_ink(cr, (0.98, 0.55, 0.50), 0.7)
    circle(cr, x, y - r * 0.12, r * 0.1, YELLOW, 0.5)


def chrysanthemum(cr, x, y, r, color=YELLOW, centre=ORANGE, rot=0.0, n=18):
    for layer, (rr, c) in enumerate(((r, color), (r * 0.72, centre if centre != color else color))):
        for k in range(n):
            a = rot + 360 * k / n + layer * (180 / n)
            leaf(cr, x, y, a, rr, rr * 0.16, c if layer == 0 else _mix(color, centre, 0.5), lw=0.6)
    circle(cr, x, y, r * 0.25, centre, 0.7)
    for k in range(8):
        a = math.radians(rot + 45 * k)
        circle(cr, x + math.cos(a) * r * 0.13, y + math.sin(a) * r * 0.13, r * 0.05, DRED, 0)


def _mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def mix(a, b, t):
    return _mix(a, b, t)


def maple_leaf(cr, x, y, R, ang=0.0, color=RED):
    lobes = (-90, -30, -150, 30, 210)
    sizes = (1.0, 0.9, 0.9, 0.55, 0.55)
    pts = []
    for i in range(120):
        t = i * 3
        best = 0.0
        for la, ls in zip(lobes, sizes):
            d = abs(((t - la + 180) % 360) - 180)
            best = max(best, ls * max(0.0, 1 - d / 32) ** 1.3)
        rr = R * (0.38 + 0.62 * best)
        if best > 0.15:
            rr += R * 0.06 * (1 if (i % 4) < 2 else -1) * best
        a = math.radians(t + ang)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    cr.move_to(*pts[0])
    for q in pts[1:]:
        cr.line_to(*q)
    cr.close_path()
    fill_ink(cr, color, 0.8)
    for la, ls in zip(lobes, sizes):
        a = math.radians(la + ang)
        cr.move_to(x, y)
        cr.line_to(x + R * ls * 0.85 * math.cos(a), y + R * ls * 0.85 * math.sin(a))
    stroke(cr, DRED, 0.5)
    a = math.radians(90 + ang)
    cr.move_to(x, y)
    cr.line_to(x + R * 0.75 * math.cos(a), y + R * 0.75 * math.sin(a))
    stroke(cr, DBROWN, 0.9)


def pine_fan(cr, x, y, w, h, ang=0.0, color=DGREEN, needle=GREEN):
    """A pine needle cluster: a fan opening away from its base (x, y)."""
    with local(cr, x, y, ang):
        cr.save()
        cr.scale(w / 2, h)
        cr.move_to(1, 0)
        cr.arc_negative(0, 0, 1, 0, math.pi)
        cr.close_path()
        cr.restore()
        m = cr.get_matrix()
    fill_ink(cr, color, 1.0)
    cr.save()
    cr.set_matrix(m)
    for k in range(1, 10):
        t = math.pi + math.pi * k / 10
        cr.move_to(0, 0)
        cr.line_to(math.cos(t) * w / 2 * 0.92, math.sin(t) * h * 0.92)
    cr.restore()
    stroke(cr, needle, 0.9)


def sprig(cr, pts, leafcol, leaf_len=6.0, leaf_w=2.2, every=2, stem=DBROWN, stem_w=1.2,
          flower=None, droop=0.0, start=2, pairs=True, n=6):
    """A bush-clover sprig: a thin stem with small oval leaves in pairs."""
    s = catmull(pts, n=n)
    line(cr, pts, stem, stem_w)
    for j, i in enumerate(range(start, len(s) - 1, every)):
        a, b = s[i - 1], s[i + 1]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        L = leaf_len * (0.65 + 0.35 * (1 - i / len(s)))
        sides = (1, -1) if pairs else ((1,) if j % 2 else (-1,))
        for side in sides:
            leaf(cr, s[i][0], s[i][1], ang + side * (50 + droop), L, leaf_w * L / leaf_len, leafcol, lw=0.7)
        if flower is not None and j % 3 == 1:
            circle(cr, s[i][0] + 1.5, s[i][1] + 1.5, 1.5, flower, 0.4)
    leaf(cr, s[-1][0], s[-1][1], ang, leaf_len * 0.7, leaf_w * 0.7, leafcol, lw=0.7)


# ---- ribbons and marks -----------------------------------------------------------------

def ribbon(cr, x0, y0, x1, y1, w, color, writing=None, bend=4.0, ink_col=INK):
    """A hanging ribbon from (x0, y0) to (x1, y1), forked at the bottom end."""
    L = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0)) - 90
    edge = mix(color, (0, 0, 0), 0.35)
    with local(cr, x0, y0, ang):
        h = w / 2
        cr.move_to(-h, 0)
        cr.line_to(h, 0)
        cr.curve_to(h + bend, L * 0.35, h - bend, L * 0.65, h, L)
        cr.line_to(0, L - w * 0.45)
        cr.line_to(-h, L)
        cr.curve_to(-h - bend, L * 0.65, -h + bend, L * 0.35, -h, 0)
        cr.close_path()
        m = cr.get_matrix()
    fill_ink(cr, color, 1.1)
    cr.save()
    cr.set_matrix(m)
    # the knot at the top
    cr.rectangle(-w / 2 - 1, -2, w + 2, 5)
    cr.restore()
    fill_ink(cr, edge, 0.9)
    cr.save()
    cr.set_matrix(m)
    # a light sheen along one edge
    cr.move_to(-w / 2 + 2.2, 6)
    cr.curve_to(-w / 2 + 2.2 - bend, L * 0.35, -w / 2 + 2.2 + bend, L * 0.65, -w / 2 + 2.2, L - 6)
    cr.restore()
    stroke(cr, mix(color, WHITE, 0.35), 1.0)
    if writing:
        n = len(writing)
        cr.save()
        cr.set_matrix(m)
        span = L - w * 0.8 - 10
        for i, ch in enumerate(writing):
            t = 8 + span * (i + 0.5) / n
            off = bend * 0.0
            text(cr, ch, off, t, w * 1.3, ink_col, BRUSH, halo=ink_col, halo_w=0.9)
        cr.restore()


def bright_mark(cr, x=16.0, y=16.0, r=11.0):
    circle(cr, x, y, r, RED, 1.1)
    cr.new_sub_path()
    cr.arc(x, y, r * 0.82, 0, 2 * math.pi)
    stroke(cr, CREAM, 0.8)
    text(cr, "光", x, y + 0.3, r * 1.25, CREAM, BOLD)


def pee_mark(cr, label="2", x=16.0, y=16.0, r=10.0):
    circle(cr, x, y, r, YELLOW, 1.2)
    text(cr, label, x, y + 0.4, r * 1.5, DRED, BOLD)


def bonus_mark(cr, label, x=16.0, y=16.0, r=11.0):
    circle(cr, x, y, r, RED, 1.2)
    text(cr, label, x, y + 0.4, r * 1.05, CREAM, BOLD)


def month_mark(cr, m, x=87.0, y=14.0, size=11.0):
    # a cream spot under the number, so stems and strands that reach the corner never cut it
    if m < 10:
        circle(cr, x, y, size * 0.62, CREAM, 0)
    else:
        rrect_path(cr, x - size * 0.9, y - size * 0.62, size * 1.8, size * 1.24, size * 0.62)
        rgb(cr, CREAM)
        cr.fill()
    text(cr, str(m), x, y, size, INK, BOLD, halo=CREAM, halo_w=3.4)


def rrect_path(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()
