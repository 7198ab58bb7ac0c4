"""Drawing helpers shared by the UI picture generator: one palette, one set of shapes."""
import io
import math
import random
import subprocess

import cairo
from PIL import Image, ImageFilter

# One palette for the whole game: felt table, dark lacquered wood, gold trim,
# cream paper and the traditional red.
GOLD = (0.95, 0.78, 0.36)
GOLD_LIGHT = (1.0, 0.93, 0.62)
GOLD_DARK = (0.62, 0.42, 0.12)
WOOD_DARK = (0.22, 0.11, 0.05)
WOOD = (0.42, 0.22, 0.09)
WOOD_LIGHT = (0.60, 0.36, 0.16)
LACQUER = (0.17, 0.09, 0.07)
CREAM = (0.99, 0.95, 0.84)
CREAM_DARK = (0.90, 0.80, 0.60)
RED = (0.78, 0.12, 0.12)
RED_DARK = (0.45, 0.05, 0.06)
INK = (0.10, 0.07, 0.05)
WHITE = (1, 1, 1)
BLUE = (0.16, 0.32, 0.70)
GREEN = (0.15, 0.50, 0.28)

GOTHIC = "NanumGothic"
GOTHIC_XB = "NanumGothicExtraBold"
BRUSH = "Nanum Brush Script"
MYEONGJO_XB = "NanumMyeongjoExtraBold"
ROUND_XB = "NanumSquareRound ExtraBold"
HANJA = "NanumMyeongjo YetHangul"  # the other Nanum faces lack most hanja


def check_fonts():
    """Fails when fontconfig would silently fall back from a Nanum face (tofu boxes)."""
    for fam in (GOTHIC, GOTHIC_XB, BRUSH, MYEONGJO_XB, ROUND_XB, HANJA):
        got = subprocess.run(["fc-match", "-f", "%{file}", fam], capture_output=True, text=True).stdout
        if "Nanum" not in got:
            raise SystemExit(f"ui_art: font {fam!r} not installed (fontconfig gives {got!r}); "
                             "install fonts-nanum and fonts-nanum-extra")


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    c.set_font_options(fo)
    return s, c


def to_pil(s):
    buf = io.BytesIO()
    s.write_to_png(buf)
    buf.seek(0)
    im = Image.open(buf)
    im.load()
    return im.convert("RGBA")


def from_pil(im):
    buf = io.BytesIO()
    im.convert("RGBA").save(buf, format="PNG")
    buf.seek(0)
    return cairo.ImageSurface.create_from_png(buf)


def rgb(c, col, a=1.0):
    c.set_source_rgba(col[0], col[1], col[2], a)


def shade(col, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(v * f for v in col)
    t = f - 1
    return tuple(v + (1 - v) * t for v in col)


def rrect(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def rgrad(cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def soft_shadow(s, radius=4, dx=0, dy=2, alpha=0.55):
    """Returns a new surface of the same size: a blurred dark copy under the art."""
    im = to_pil(s)
    a = im.split()[3]
    sh = Image.new("RGBA", im.size, (0, 0, 0, 0))
    mask = a.point(lambda v: int(v * alpha)).filter(ImageFilter.GaussianBlur(radius))
    sh.paste((0, 0, 0, 255), (dx, dy), mask)
    sh.alpha_composite(im)
    return from_pil(sh)


def wood_fill(c, x, y, w, h, r, base=WOOD, seed=1):
    """Rounded wooden slab with grain lines."""
    rrect(c, x, y, w, h, r)
    c.set_source(vgrad(y, y + h, [(0, shade(base, 1.25)), (0.5, base), (1, shade(base, 0.7))]))
    c.fill_preserve()
    c.save()
    c.clip()
    rnd = random.Random(seed)
    for i in range(int(h / 3) + 2):
        yy = y + i * 3 + rnd.uniform(-1, 1)
        c.move_to(x, yy)
        for k in range(1, 9):
            c.line_to(x + w * k / 8, yy + rnd.uniform(-1.4, 1.4))
        rgb(c, shade(base, rnd.choice((0.75, 0.85, 1.15))), 0.35)
        c.set_line_width(rnd.uniform(0.6, 1.4))
        c.stroke()
    c.restore()
    c.new_path()


def gold_stroke(c, width=3):
    """Strokes the current path as a bevelled gold line."""
    c.set_line_width(width + 2)
    rgb(c, GOLD_DARK)
    c.stroke_preserve()
    c.set_line_width(width)
    rgb(c, GOLD)
    c.stroke_preserve()
    c.set_line_width(max(1, width / 3))
    rgb(c, GOLD_LIGHT, 0.8)
    c.stroke()


def text_box(c, s, size, font):
    c.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    return c.text_extents(s)


def text(c, s, x, y, size, font=GOTHIC_XB, fill=WHITE, stroke=None, stroke_w=0.0,
         max_w=None, align="c", shadow=None):
    """Draws s with its visual centre (align c), left edge (l) or right edge (r) at x
    and its visual middle at y. Shrinks the size to fit max_w."""
    ext = text_box(c, s, size, font)
    if max_w and ext.width > max_w:
        size = size * max_w / ext.width
        ext = text_box(c, s, size, font)
    if align == "c":
        tx = x - ext.width / 2 - ext.x_bearing
    elif align == "l":
        tx = x - ext.x_bearing
    else:
        tx = x - ext.width - ext.x_bearing
    ty = y - ext.height / 2 - ext.y_bearing
    if shadow:
        c.move_to(tx + shadow[0], ty + shadow[1])
        c.text_path(s)
        c.set_source_rgba(0, 0, 0, shadow[2])
        c.fill()
    c.move_to(tx, ty)
    c.text_path(s)
    if stroke is not None and stroke_w > 0:
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_width(stroke_w * 2)
        rgb(c, stroke)
        c.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        rgb(c, fill)
    c.fill()
    return size


def gold_text_pattern(y_mid, size):
    return vgrad(y_mid - size / 2, y_mid + size / 2,
                 [(0, GOLD_LIGHT), (0.45, GOLD), (0.55, (0.86, 0.6, 0.2)), (1, GOLD_LIGHT)])


def star(c, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            c.move_to(px, py)
        else:
            c.line_to(px, py)
    c.close_path()


def plum_flower(c, cx, cy, r, petal=(1, 0.85, 0.88), heart=(0.85, 0.15, 0.25)):
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        c.arc(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.48, 0, 2 * math.pi)
        c.close_path()
    rgb(c, petal)
    c.fill()
    c.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    rgb(c, heart)
    c.fill()


def noise_tile(size, seed, amp):
    """A grey noise tile (mean 128) that repeats without seams."""
    rnd = random.Random(seed)
    data = bytes(max(0, min(255, int(128 + rnd.gauss(0, amp)))) for _ in range(size * size))
    return Image.frombytes("L", (size, size), data)


def felt(w, h, col, seed):
    """A felt table: flat colour, fine fibre noise, lighter middle, dark rim."""
    base = Image.new("RGB", (w, h), tuple(int(v * 255) for v in col))
    # Light in the middle, darker at the edges.
    g = Image.radial_gradient("L").resize((w, h), Image.BILINEAR)
    light = Image.new("RGB", (w, h), tuple(int(min(255, v * 255 * 1.28)) for v in col))
    dark = Image.new("RGB", (w, h), tuple(int(v * 255 * 0.45) for v in col))
    # radial_gradient is 0 in the centre and 255 at the corners' circle.
    mid = Image.composite(dark, light, g.point(lambda v: min(255, int(v * 1.05))))
    base = Image.blend(base, mid, 0.75)
    tile = noise_tile(128, seed, 26).filter(ImageFilter.GaussianBlur(0.6))
    fine = Image.new("L", (w, h))
    for yy in range(0, h, 128):
        for xx in range(0, w, 128):
            fine.paste(tile, (xx, yy))
    coarse = noise_tile(64, seed + 7, 30).resize((w // 4 + 1, h // 4 + 1), Image.BILINEAR)
    coarse = coarse.resize((w, h), Image.BILINEAR).filter(ImageFilter.GaussianBlur(6))
    out = base.convert("RGBA")
    for layer, strength in ((fine, 0.10), (coarse, 0.10)):
        hi = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        lo = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        hi.putalpha(layer.point(lambda v, s=strength: int(max(0, v - 128) * 2 * s)))
        lo.putalpha(layer.point(lambda v, s=strength: int(max(0, 128 - v) * 2 * s)))
        out.alpha_composite(hi)
        out.alpha_composite(lo)
    return out
