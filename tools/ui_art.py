#!/usr/bin/env python3
"""Draws every UI picture of the game in one style: deep felt tables, dark wood and
gold dialog frames, cream-gold rounded buttons, Korean captions in the Nanum fonts.

  ui_art.py --sheet-dir DIR --res-dir RES   sheet frames into DIR, img/ and fonts/ files into RES
  ui_art.py --contact FILE                  one contact sheet of every picture
  ui_art.py --list                          the picture names, one per line
  ui_art.py --icons DIR                     the desktop icons at 64, 128 and 256 px
"""
import argparse
import math
import os
import sys

import cairo
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_draw import *  # noqa: E402,F401,F403
from ui_faces import OPPONENTS, PLAYER, portrait  # noqa: E402

FRAMES = {}  # sheet frame name -> (w, h, draw)
FILES = {}   # path under the resource root -> (w, h, draw)


def frame(name, w, h, shadow=False):
    def deco(fn):
        FRAMES[name] = (w, h, fn, shadow)
        return fn
    return deco


def file_pic(path, w, h, shadow=False):
    def deco(fn):
        FILES[path] = (w, h, fn, shadow)
        return fn
    return deco


def render(w, h, fn, shadow):
    s, c = surface(w, h)
    out = fn(c, w, h)
    if isinstance(out, Image.Image):
        return out
    if shadow:
        s = soft_shadow(s)
    return to_pil(s)


# ---------------------------------------------------------------- shared shapes

def button_shape(c, w, h, top, bottom, pressed, r=None):
    """Rounded button inside a 2 px margin; pressed = darker and sunk in."""
    r = r if r is not None else h * 0.42
    x, y, bw, bh = 3, 2, w - 6, h - 6
    # Base (the button's side seen from the front).
    rrect(c, x, y + 3, bw, bh, r)
    rgb(c, shade(bottom, 0.55))
    c.fill()
    dy = 2 if pressed else 0
    rrect(c, x, y + dy, bw, bh - (1 if pressed else 2), r)
    if pressed:
        stops = [(0, shade(bottom, 0.92)), (0.55, shade(bottom, 0.8)), (1, shade(bottom, 0.68))]
    else:
        stops = [(0, top), (0.55, shade(bottom, 1.02)), (1, shade(bottom, 0.85))]
    c.set_source(vgrad(y, y + bh, stops))
    c.fill_preserve()
    c.set_line_width(2)
    rgb(c, shade(bottom, 0.45))
    c.stroke()
    if pressed:
        # Inner shadow along the top edge.
        c.save()
        rrect(c, x, y + dy, bw, bh - 1, r)
        c.clip()
        c.set_source(vgrad(y + dy, y + dy + bh * 0.35, [(0, (0, 0, 0, 0.35)), (1, (0, 0, 0, 0))]))
        c.paint()
        c.restore()
    else:
        # Gloss on the upper half.
        rrect(c, x + 6, y + 3, bw - 12, bh * 0.42, r * 0.8)
        c.set_source(vgrad(y + 3, y + 3 + bh * 0.42, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.05))]))
        c.fill()


BTN_TOP = (1.0, 0.93, 0.66)
BTN_BOTTOM = (0.93, 0.68, 0.26)
BTN3_TOP = (1.0, 0.78, 0.62)
BTN3_BOTTOM = (0.92, 0.42, 0.24)


def dialog_frame(c, x, y, w, h, inner_top, inner_bottom, festive=False):
    """Wooden frame with gold trim around a lacquered panel."""
    r = 26
    wood_fill(c, x, y, w, h, r, base=WOOD, seed=w + h)
    rrect(c, x + 1, y + 1, w - 2, h - 2, r)
    c.set_line_width(2)
    rgb(c, WOOD_DARK)
    c.stroke()
    b = 14
    rrect(c, x + b, y + b, w - 2 * b, h - 2 * b, r - 10)
    c.set_source(vgrad(y + b, y + h - b, [(0, inner_top), (1, inner_bottom)]))
    c.fill_preserve()
    gold_stroke(c, 3)
    # A faint lattice so the panel is not flat.
    c.save()
    rrect(c, x + b, y + b, w - 2 * b, h - 2 * b, r - 10)
    c.clip()
    c.set_line_width(1)
    for k in range(-h, w, 22):
        c.move_to(x + k, y)
        c.line_to(x + k + h, y + h)
        c.move_to(x + k + h, y)
        c.line_to(x + k, y + h)
    c.set_source_rgba(1, 0.85, 0.5, 0.035)
    c.stroke()
    c.restore()
    rrect(c, x + b + 7, y + b + 7, w - 2 * b - 14, h - 2 * b - 14, r - 16)
    c.set_line_width(1)
    rgb(c, GOLD, 0.35)
    c.stroke()
    # Corner knots.
    for cx, cy in ((x + b, y + b), (x + w - b, y + b), (x + b, y + h - b), (x + w - b, y + h - b)):
        c.arc(cx, cy, 9 if festive else 7, 0, 2 * math.pi)
        c.set_source(rgrad(cx - 2, cy - 2, 1, 9, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
        c.fill()
        c.arc(cx, cy, 3, 0, 2 * math.pi)
        rgb(c, RED if festive else WOOD_DARK)
        c.fill()
    if festive:
        # Plum sprigs in the upper corners.
        for sx, base_x in ((1, x + b + 18), (-1, x + w - b - 18)):
            c.move_to(base_x, y + b + 6)
            c.curve_to(base_x + sx * 30, y + b + 20, base_x + sx * 50, y + b + 10, base_x + sx * 80,
                       y + b + 24)
            c.set_line_width(3)
            rgb(c, shade(WOOD_DARK, 1.2))
            c.stroke()
            for k, (px, py) in enumerate(((28, 16), (52, 13), (74, 22), (40, 26))):
                plum_flower(c, base_x + sx * px, y + b + py, 9 - (k % 2) * 2)


def circle_button(c, w, h, col, pressed=False):
    cx, cy, r = w / 2, h / 2 - 1, min(w, h) / 2 - 3
    c.arc(cx, cy + 2, r, 0, 2 * math.pi)
    rgb(c, shade(col, 0.45))
    c.fill()
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(rgrad(cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.1,
                       [(0, shade(col, 1.35)), (0.7, col), (1, shade(col, 0.7))]))
    c.fill_preserve()
    gold_stroke(c, 2.5)
    c.arc(cx, cy - r * 0.35, r * 0.6, math.pi * 1.05, math.pi * 1.95)
    c.set_line_width(r * 0.18)
    c.set_source_rgba(1, 1, 1, 0.25)
    c.stroke()
    return cx, cy, r


def icon_tile(c, w, h, col, caption):
    """Square menu icon: rounded gold-rimmed tile with a caption strip at the bottom."""
    rrect(c, 3, 5, w - 6, h - 7, 18)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()
    rrect(c, 3, 2, w - 6, h - 7, 18)
    c.set_source(vgrad(2, h - 5, [(0, shade(col, 1.3)), (1, shade(col, 0.7))]))
    c.fill_preserve()
    gold_stroke(c, 2.5)
    rrect(c, 8, h - 28, w - 16, 20, 9)
    rgb(c, (0, 0, 0), 0.45)
    c.fill()
    text(c, caption, w / 2, h - 18, 15, GOTHIC_XB, WHITE, max_w=w - 20)
    return w / 2, (h - 28) / 2 + 2


def label_plate(c, w, h, col, word, size, fg=WHITE, outline=None, font=GOTHIC_XB):
    rrect(c, 2, 2, w - 4, h - 4, (h - 4) / 2)
    c.set_source(vgrad(2, h - 2, [(0, shade(col, 1.3)), (1, shade(col, 0.75))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    text(c, word, w / 2, h / 2, size, font, fg, stroke=outline, stroke_w=2 if outline else 0,
         max_w=w - 16)


# ---------------------------------------------------------------- backgrounds

def table_felt(col, seed, trim):
    def draw(c, w, h):
        im = felt(w, h, col, seed)
        s = from_pil(im)
        c = cairo.Context(s)
        # An inset line round the playing area and a faint centre medallion.
        rrect(c, 10, 10, w - 20, h - 20, 30)
        c.set_line_width(2)
        rgb(c, trim, 0.35)
        c.stroke()
        rrect(c, 16, 16, w - 32, h - 32, 26)
        c.set_line_width(1)
        rgb(c, trim, 0.18)
        c.stroke()
        c.arc(w / 2 - 138, h / 2, 150, 0, 2 * math.pi)
        c.set_line_width(1.5)
        rgb(c, trim, 0.10)
        c.stroke()
        for i in range(8):
            a = i * math.pi / 4
            c.save()
            c.translate(w / 2 - 138 + 150 * math.cos(a), h / 2 + 150 * math.sin(a))
            c.rotate(a)
            c.arc(0, 0, 6, 0, 2 * math.pi)
            rgb(c, trim, 0.10)
            c.fill()
            c.restore()
        # Traditional cloud scrolls in the four corners, barely there.
        for cx, cy, fx, fy in ((60, 60, 1, 1), (w - 60, 60, -1, 1), (60, h - 60, 1, -1),
                               (w - 60, h - 60, -1, -1)):
            c.save()
            c.translate(cx, cy)
            c.scale(fx, fy)
            cloud_scroll(c, trim, 0.16)
            c.restore()
        return to_pil(s)
    return draw


def cloud_scroll(c, col, alpha):
    """A ruyi cloud: two curling lobes and a trailing tail, drawn as a line."""
    c.set_line_width(2.2)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for ox, oy, r in ((0, 0, 22), (30, -6, 15)):
        c.new_sub_path()
        steps = 40
        for i in range(steps + 1):
            t = i / steps
            a = math.pi * 0.9 + t * math.pi * 2.6
            rr = r * (1 - 0.72 * t)
            px, py = ox + rr * math.cos(a), oy + rr * math.sin(a)
            if i == 0:
                c.move_to(px, py)
            else:
                c.line_to(px, py)
    c.move_to(-22, 2)
    c.curve_to(-10, 40, 40, 30, 70, 14)
    c.curve_to(90, 4, 110, 10, 130, 2)
    rgb(c, col, alpha)
    c.stroke()


file_pic("img/ui_pan.png", 1136, 640)(table_felt((0.10, 0.36, 0.20), 11, (0.9, 0.85, 0.5)))
file_pic("img/ui_pan2.png", 1136, 640)(table_felt((0.10, 0.22, 0.42), 12, (0.8, 0.85, 1.0)))
file_pic("img/ui_pan3.png", 1136, 640)(table_felt((0.40, 0.10, 0.11), 13, (1.0, 0.8, 0.55)))


def mini_card(c, x, y, w, h, ang, face):
    c.save()
    c.translate(x, y)
    c.rotate(ang)
    r = min(7, w * 0.12)
    rrect(c, -w / 2 + 3, -h / 2 + 4, w, h, r)
    c.set_source_rgba(0, 0, 0, 0.35)
    c.fill()
    rrect(c, -w / 2, -h / 2, w, h, r)
    if face == "back":
        rgb(c, (0.72, 0.08, 0.08))
        c.fill()
        m = max(2.0, w * 0.13)
        rrect(c, -w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m, 3)
        c.set_line_width(max(1.0, w * 0.05))
        rgb(c, (0.45, 0.03, 0.04))
        c.stroke()
    else:
        rgb(c, CREAM)
        c.fill_preserve()
        c.set_line_width(2)
        rgb(c, INK)
        c.stroke()
        face(c, w, h)
    c.restore()


def face_moon(c, w, h):
    rrect(c, -w / 2 + 5, -h / 2 + 5, w - 10, h * 0.55, 3)
    rgb(c, (0.85, 0.15, 0.12))
    c.fill()
    c.arc(0, -h * 0.1, w * 0.28, 0, 2 * math.pi)
    rgb(c, (1, 0.97, 0.85))
    c.fill()
    c.move_to(-w / 2 + 5, h * 0.1)
    c.curve_to(-w * 0.2, -h * 0.08, w * 0.2, -h * 0.05, w / 2 - 5, h * 0.12)
    c.line_to(w / 2 - 5, h / 2 - 5)
    c.line_to(-w / 2 + 5, h / 2 - 5)
    c.close_path()
    rgb(c, (0.08, 0.08, 0.08))
    c.fill()
    gwang_mark(c, -w / 2 + 16, -h / 2 + 16, 10)


def gwang_mark(c, x, y, r):
    c.arc(x, y, r, 0, 2 * math.pi)
    rgb(c, RED)
    c.fill()
    text(c, "光", x, y, r * 1.4, HANJA, WHITE)


def face_plum(c, w, h):
    c.move_to(-w / 2 + 6, h * 0.35)
    c.curve_to(-w * 0.1, h * 0.1, 0, -h * 0.2, w * 0.35, -h * 0.35)
    c.set_line_width(5)
    rgb(c, (0.25, 0.12, 0.06))
    c.stroke()
    for px, py in ((-0.2, 0.15), (0.05, -0.1), (0.25, -0.3), (-0.05, 0.2), (0.2, -0.05)):
        plum_flower(c, px * w, py * h, w * 0.12, petal=(0.95, 0.2, 0.3), heart=(1, 0.9, 0.3))
    rrect(c, -w * 0.12, -h * 0.05, w * 0.24, h * 0.5, 2)
    rgb(c, (0.85, 0.1, 0.12))
    c.fill()


def face_cherry(c, w, h):
    for px, py in ((-0.25, -0.3), (0, -0.33), (0.25, -0.28), (-0.12, -0.15), (0.14, -0.12)):
        plum_flower(c, px * w, py * h, w * 0.14, petal=(1, 0.78, 0.85), heart=(0.9, 0.3, 0.4))
    rrect(c, -w / 2 + 8, h * 0.05, w - 16, h * 0.35, 3)
    rgb(c, (0.85, 0.15, 0.15))
    c.fill()
    gwang_mark(c, -w / 2 + 16, -h / 2 + 16, 10)


@file_pic("img/title_bg.png", 1136, 640)
def title_bg(c, w, h):
    # Night sky over the hills, a great moon, plum branches and a fan of cards.
    c.set_source(vgrad(0, h, [(0, (0.06, 0.05, 0.18)), (0.55, (0.28, 0.08, 0.20)),
                              (1, (0.55, 0.14, 0.10))]))
    c.paint()
    c.arc(w * 0.5, h * 0.40, 240, 0, 2 * math.pi)
    c.set_source(rgrad(w * 0.5, h * 0.40, 150, 300, [(0, (1, 0.85, 0.5, 0.35)), (1, (1, 0.6, 0.3, 0))]))
    c.fill()
    c.arc(w * 0.5, h * 0.40, 165, 0, 2 * math.pi)
    c.set_source(rgrad(w * 0.47, h * 0.36, 20, 170, [(0, (1, 0.98, 0.86)), (1, (0.98, 0.82, 0.5))]))
    c.fill()
    # Stars.
    import random
    rnd = random.Random(5)
    for _ in range(90):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.45), rnd.uniform(0.6, 1.8)
        c.arc(x, y, r, 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 0.9, rnd.uniform(0.3, 0.9))
        c.fill()
    # Hills in three layers.
    for k, (col, base, amp) in enumerate((((0.20, 0.07, 0.16), 0.70, 50), ((0.13, 0.05, 0.10), 0.80, 40),
                                          ((0.07, 0.03, 0.05), 0.90, 30))):
        c.move_to(0, h)
        c.line_to(0, h * base)
        for i in range(1, 13):
            xx = w * i / 12
            c.curve_to(xx - w / 24, h * base - amp * (1 + math.sin(i * 1.7 + k)),
                       xx - w / 48, h * base - amp * 0.3, xx, h * base + amp * 0.2 * math.cos(i + k))
        c.line_to(w, h)
        c.close_path()
        rgb(c, col)
        c.fill()
    # Pampas grass silhouettes along the bottom.
    for i in range(70):
        x = rnd.uniform(0, w)
        hh = rnd.uniform(40, 110)
        c.move_to(x, h)
        c.curve_to(x + 4, h - hh * 0.5, x + rnd.uniform(-20, 20), h - hh * 0.8, x + rnd.uniform(-30, 30), h - hh)
        c.set_line_width(rnd.uniform(1.5, 3))
        c.set_source_rgba(0.05, 0.02, 0.03, 0.9)
        c.stroke()
    # Plum branches from the top corners.
    # (The right branch sits lower, clear of the studio logo in the top right corner.)
    for sx, x0, dy in ((1, -10, 0), (-1, w + 10, 70)):
        c.move_to(x0, 30 + dy)
        c.curve_to(x0 + sx * 120, 60 + dy, x0 + sx * 180, 20 + dy, x0 + sx * 300, 80 + dy)
        c.set_line_width(10)
        rgb(c, (0.12, 0.05, 0.04))
        c.stroke()
        c.move_to(x0 + sx * 150, 45 + dy)
        c.curve_to(x0 + sx * 190, 100 + dy, x0 + sx * 220, 120 + dy, x0 + sx * 240, 160 + dy)
        c.set_line_width(6)
        c.stroke()
        for px, py, r in ((90, 45, 13), (160, 40, 15), (230, 62, 12), (285, 78, 14), (200, 110, 12),
                          (238, 158, 11), (120, 58, 10), (55, 28, 11)):
            plum_flower(c, x0 + sx * px, py + dy, r, petal=(1, 0.72, 0.8), heart=(0.8, 0.1, 0.25))
    # Fanned cards on both sides.
    for i, (face, ang) in enumerate((("back", -0.5), (face_plum, -0.25), (face_moon, 0.0))):
        mini_card(c, 150 + i * 45, 430 - i * 8, 120, 192, ang - 0.15, face)
    for i, (face, ang) in enumerate(((face_cherry, 0.0), (face_plum, 0.25), ("back", 0.5))):
        mini_card(c, w - 240 + i * 45, 414 + i * 8, 120, 192, ang + 0.15, face)
    # The title.
    cy = 250
    text(c, "고스톱", w / 2 + 5, cy + 7, 150, MYEONGJO_XB, (0, 0, 0))
    text(c, "고스톱", w / 2, cy, 150, MYEONGJO_XB, gold_text_pattern(cy, 120), stroke=RED_DARK, stroke_w=6)
    # A red seal beside it.
    c.save()
    c.translate(w / 2 + 250, cy + 20)
    c.rotate(0.08)
    rrect(c, -30, -30, 60, 60, 8)
    rgb(c, (0.8, 0.1, 0.1))
    c.fill()
    rrect(c, -25, -25, 50, 50, 5)
    c.set_line_width(2)
    rgb(c, (1, 0.85, 0.8))
    c.stroke()
    text(c, "花", 0, 0, 38, HANJA, (1, 0.9, 0.85))
    c.restore()
    text(c, "맞고 한 판 어떠세요?", w / 2, cy + 112, 30, GOTHIC_XB, (1, 0.95, 0.85),
         stroke=(0.25, 0.05, 0.05), stroke_w=3)


@file_pic("img/free_item.png", 120, 120, shadow=True)
def free_item(c, w, h):
    # A gift box with a ribbon and the word "무료".
    cx = w / 2
    rrect(c, 16, 44, w - 32, h - 58, 8)
    c.set_source(vgrad(44, h - 14, [(0, (0.95, 0.25, 0.25)), (1, (0.6, 0.05, 0.08))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    rrect(c, 10, 32, w - 20, 22, 6)
    c.set_source(vgrad(32, 54, [(0, (1, 0.4, 0.38)), (1, (0.75, 0.1, 0.12))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    c.rectangle(cx - 8, 32, 16, h - 46)
    c.set_source(vgrad(32, h, [(0, GOLD_LIGHT), (1, GOLD)]))
    c.fill()
    for sx in (-1, 1):
        c.move_to(cx, 32)
        c.curve_to(cx + sx * 30, 2, cx + sx * 40, 30, cx, 32)
        c.set_source(vgrad(4, 32, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
        c.fill()
    rrect(c, 14, 68, w - 28, 30, 12)
    rgb(c, (0, 0, 0), 0.55)
    c.fill()
    text(c, "무료", cx, 83, 24, GOTHIC_XB, (1, 0.95, 0.4), stroke=(0.3, 0.05, 0.0), stroke_w=1.5)


@file_pic("img/rating_1.png", 900, 500)
def rating_notice(c, w, h):
    # The game-rating notice shown on white before the title.
    rgb(c, WHITE)
    c.paint()
    # Rating mark: a green circle with "전체" inside a square.
    mx, my = 190, h / 2
    rrect(c, mx - 130, my - 150, 260, 300, 18)
    rgb(c, (0.10, 0.55, 0.25))
    c.fill()
    c.arc(mx, my - 30, 92, 0, 2 * math.pi)
    rgb(c, WHITE)
    c.fill()
    text(c, "ALL", mx, my - 58, 46, GOTHIC_XB, (0.10, 0.55, 0.25))
    text(c, "전체", mx, my - 6, 44, GOTHIC_XB, (0.10, 0.55, 0.25))
    text(c, "이용가", mx, my + 102, 44, GOTHIC_XB, WHITE)
    lines = [("이 게임물은 전체 이용가 게임입니다", 34, INK),
             ("게임 속 머니는 현금으로 바꿀 수 없으며", 24, (0.3, 0.3, 0.3)),
             ("실제 돈을 거는 도박과 관계가 없습니다", 24, (0.3, 0.3, 0.3)),
             ("과도한 게임 이용은 정상적인 일상생활에", 24, (0.3, 0.3, 0.3)),
             ("지장을 줄 수 있습니다", 24, (0.3, 0.3, 0.3))]
    y = 150
    for s, size, col in lines:
        text(c, s, 620, y, size, GOTHIC_XB if size > 30 else GOTHIC, col, max_w=520)
        y += 58 if size > 30 else 44
    c.move_to(360, 190)
    c.line_to(880, 190)
    c.set_line_width(2)
    rgb(c, (0.10, 0.55, 0.25))
    c.stroke()


@file_pic("fonts/score_num.png", 200, 24)
def score_num(c, w, h):
    # Digit map for the Go, shake and ppuk counters: 0-9, 20 x 24 each.
    for d in range(10):
        cx = d * 20 + 10
        text(c, str(d), cx, h / 2, 22, ROUND_XB, gold_text_pattern(h / 2, 18),
             stroke=(0.25, 0.1, 0.0), stroke_w=1.6, max_w=17)


# ---------------------------------------------------------------- dialog frames and bars

@frame("popup.png", 584, 460)
def popup(c, w, h):
    dialog_frame(c, 2, 2, w - 4, h - 4, (0.26, 0.13, 0.09), (0.14, 0.07, 0.05))


@frame("popup2.png", 584, 460)
def popup2(c, w, h):
    dialog_frame(c, 2, 2, w - 4, h - 4, (0.48, 0.10, 0.10), (0.22, 0.04, 0.05), festive=True)


@frame("bar.png", 460, 60)
def bar(c, w, h):
    # A cream paper ribbon for black titles, with swallow-tail ends.
    c.move_to(0, 8)
    c.line_to(28, 8)
    c.line_to(28, h - 4)
    c.line_to(0, h - 4)
    c.line_to(12, (h + 4) / 2)
    c.close_path()
    c.move_to(w, 8)
    c.line_to(w - 28, 8)
    c.line_to(w - 28, h - 4)
    c.line_to(w, h - 4)
    c.line_to(w - 12, (h + 4) / 2)
    c.close_path()
    rgb(c, (0.70, 0.12, 0.12))
    c.fill()
    rrect(c, 18, 2, w - 36, h - 8, 10)
    c.set_source(vgrad(2, h - 6, [(0, (1, 0.97, 0.86)), (0.6, CREAM_DARK), (1, (0.8, 0.66, 0.42))]))
    c.fill_preserve()
    gold_stroke(c, 2.5)
    rrect(c, 26, 8, w - 52, h - 20, 6)
    c.set_line_width(1)
    rgb(c, (0.65, 0.45, 0.2), 0.6)
    c.stroke()


@frame("game_ui_text_box.png", 420, 90)
def text_box_pic(c, w, h):
    rrect(c, 3, 3, w - 6, h - 6, 22)
    c.set_source(vgrad(3, h - 3, [(0, (0.18, 0.10, 0.07)), (1, (0.07, 0.04, 0.03))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    rrect(c, 10, 10, w - 20, h - 20, 16)
    c.set_line_width(1)
    rgb(c, GOLD, 0.35)
    c.stroke()


def talk_box(c, w, h, body_h, tail, thought=False, top=0):
    c.translate(0, top)
    fill = vgrad(0, body_h, [(0, (1, 1, 0.98)), (1, (0.96, 0.92, 0.82))])
    if thought:
        # A cloud: an ellipse with puffs round its edge, outlined as one shape.
        cx, cy = w / 2, body_h / 2 + 2
        rx, ry = (w - 76) / 2, (body_h - 56) / 2

        def cloud():
            c.save()
            c.translate(cx, cy)
            c.scale(rx + 4, ry + 4)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
            for i in range(24):
                a = i * 2 * math.pi / 24
                c.new_sub_path()
                c.arc(cx + rx * math.cos(a), cy + ry * math.sin(a), 25, 0, 2 * math.pi)
        cloud()
        c.set_line_width(7)
        rgb(c, (0.35, 0.25, 0.15))
        c.stroke()
        cloud()
        c.set_source(fill)
        c.fill()
        for k, (px, py, r) in enumerate(tail):
            c.arc(px, py, r, 0, 2 * math.pi)
            c.set_source(fill)
            c.fill_preserve()
            c.set_line_width(3)
            rgb(c, (0.35, 0.25, 0.15))
            c.stroke()
        return
    def body():
        rrect(c, 6, 6, w - 12, body_h - 12, 34)

    def tail_path():
        (x0, y0), (x1, y1), (x2, y2) = tail
        c.move_to(x0, y0)
        c.curve_to(x0, (y0 + y1) / 2, (x0 + x1) / 2, y1 - 6, x1, y1)
        c.curve_to((x1 + x2) / 2, y1 - 18, x2, (y0 + y2) / 2 + 6, x2, y2)
        c.close_path()
    # Stroke both, then fill both: the outline runs round body and tail as one shape.
    c.set_line_width(8)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    for path in (body, tail_path):
        path()
        rgb(c, (0.35, 0.25, 0.15))
        c.stroke()
    for path in (body, tail_path):
        path()
        c.set_source(fill)
        c.fill()
    rrect(c, 14, 14, w - 28, body_h - 28, 26)
    c.set_line_width(1.5)
    rgb(c, GOLD_DARK, 0.5)
    c.stroke()


@frame("talkbox1.png", 820, 200)
def talkbox1(c, w, h):
    # The player's speech; the player stands at the lower right. The label is centred
    # on the picture, so the body sits in the middle with the tail in the bottom margin.
    talk_box(c, w, h, 140, ((w - 230, 120), (w - 140, 168), (w - 170, 120)), top=30)


@frame("talkbox2.png", 760, 270)
def talkbox2(c, w, h):
    # The player's thought: a cloud trailing bubbles down to the right.
    talk_box(c, w, h, 215, [(w - 150, 228, 16), (w - 118, 250, 11), (w - 96, 264, 6)], thought=True)


@frame("talkbox3.png", 760, 270)
def talkbox3(c, w, h):
    # The god's speech; the god comes in from the left.
    talk_box(c, w, h, 210, ((140, 190), (60, h - 5), (210, 190)))
    c.arc(40, 30, 10, 0, 2 * math.pi)
    c.set_source(rgrad(40, 30, 1, 10, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.fill()
    c.arc(w - 40, 30, 10, 0, 2 * math.pi)
    c.set_source(rgrad(w - 40, 30, 1, 10, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.fill()


@frame("info.png", 233, 188)
def info(c, w, h):
    # Player panel: dark glass with a gold rim. The money line sits 71 px above the
    # bottom, the counters (score, Go, shake, ppuk) along the bottom edge.
    rrect(c, 2, 2, w - 4, h - 4, 16)
    c.set_source(vgrad(0, h, [(0, (0.12, 0.07, 0.05, 0.88)), (1, (0.05, 0.03, 0.02, 0.92))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    rrect(c, 8, 101, w - 16, 32, 10)
    rgb(c, (0, 0, 0), 0.40)
    c.fill()
    rrect(c, 8, 142, w - 16, 40, 10)
    c.set_source(vgrad(142, 182, [(0, (0.30, 0.16, 0.08, 0.8)), (1, (0.18, 0.09, 0.04, 0.8))]))
    c.fill_preserve()
    c.set_line_width(1)
    rgb(c, GOLD, 0.5)
    c.stroke()


@frame("info2.png", 480, 104)
def info2(c, w, h):
    rrect(c, 2, 2, w - 4, h - 4, 20)
    c.set_source(vgrad(0, h, [(0, (0.16, 0.09, 0.06, 0.92)), (1, (0.06, 0.03, 0.02, 0.95))]))
    c.fill_preserve()
    gold_stroke(c, 2.5)
    # Dark field behind the stake and money lines (centred 77 right of the middle).
    rrect(c, w / 2 - 30, 12, w / 2 + 16, h - 24, 12)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()


@frame("score_blank.png", 72, 44)
def score_blank(c, w, h):
    rrect(c, 2, 2, w - 4, h - 4, 12)
    c.set_source(vgrad(0, h, [(0, (0.05, 0.05, 0.05, 0.75)), (1, (0.18, 0.1, 0.05, 0.75))]))
    c.fill_preserve()
    c.set_line_width(1.5)
    rgb(c, GOLD, 0.8)
    c.stroke()


for d in range(10):
    def _digit(c, w, h, d=d):
        text(c, str(d), w / 2, h / 2, 28, ROUND_XB, gold_text_pattern(h / 2, 22),
             stroke=(0.3, 0.08, 0.0), stroke_w=2, max_w=w - 2)
    frame(f"score_{d}.png", 20, 28)(_digit)


def small_word(word, col):
    def draw(c, w, h):
        text(c, word, w / 2, h / 2, 17, GOTHIC_XB, col, stroke=(0.1, 0.05, 0.0), stroke_w=2, max_w=w - 2)
    return draw


frame("info_01.png", 24, 22)(small_word("점", (1, 1, 1)))
frame("info_02.png", 24, 22)(small_word("고", (1, 0.55, 0.45)))
frame("info_03.png", 24, 22)(small_word("흔", (0.6, 0.9, 1)))
frame("info_04.png", 24, 22)(small_word("뻑", (0.75, 1, 0.6)))


@frame("medal.png", 26, 32)
def medal(c, w, h):
    c.move_to(6, 0)
    c.line_to(13, 14)
    c.line_to(20, 0)
    c.line_to(15, 0)
    c.line_to(13, 5)
    c.line_to(11, 0)
    c.close_path()
    rgb(c, RED)
    c.fill()
    c.arc(13, 21, 10, 0, 2 * math.pi)
    c.set_source(rgrad(10, 18, 1, 11, [(0, GOLD_LIGHT), (0.7, GOLD), (1, GOLD_DARK)]))
    c.fill()
    star(c, 13, 21, 6, 2.6)
    rgb(c, (0.85, 0.55, 0.1))
    c.fill()


# ---------------------------------------------------------------- buttons

@frame("button.png", 172, 70)
def button(c, w, h):
    button_shape(c, w, h, BTN_TOP, BTN_BOTTOM, False)


@frame("button2.png", 172, 70)
def button2(c, w, h):
    button_shape(c, w, h, BTN_TOP, BTN_BOTTOM, True)


@frame("button3.png", 172, 70)
def button3(c, w, h):
    button_shape(c, w, h, BTN3_TOP, BTN3_BOTTOM, False)


@frame("xbutton.png", 60, 60)
def xbutton(c, w, h):
    cx, cy, r = circle_button(c, w, h, (0.75, 0.12, 0.12))
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        c.move_to(cx + a[0] * r * 0.38, cy + a[1] * r * 0.38)
        c.line_to(cx + b[0] * r * 0.38, cy + b[1] * r * 0.38)
    c.set_line_width(7)
    rgb(c, (0.35, 0.02, 0.02))
    c.stroke_preserve()
    c.set_line_width(4.5)
    rgb(c, WHITE)
    c.stroke()


def page_arrow(direction):
    def draw(c, w, h):
        cx, cy, r = circle_button(c, w, h, (0.55, 0.32, 0.12))
        d = direction
        c.move_to(cx + d * r * 0.45, cy)
        c.line_to(cx - d * r * 0.3, cy - r * 0.45)
        c.line_to(cx - d * r * 0.3, cy + r * 0.45)
        c.close_path()
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_width(3)
        rgb(c, (0.25, 0.1, 0.02))
        c.stroke_preserve()
        rgb(c, WHITE)
        c.fill()
    return draw


frame("rules_prev.png", 60, 60)(page_arrow(-1))
frame("rules_next.png", 60, 60)(page_arrow(1))


@frame("backbutton.png", 60, 60)
def backbutton(c, w, h):
    cx, cy, r = circle_button(c, w, h, (0.55, 0.32, 0.12))
    c.move_to(cx - r * 0.5, cy)
    c.line_to(cx - r * 0.05, cy - r * 0.42)
    c.line_to(cx - r * 0.05, cy - r * 0.16)
    c.line_to(cx + r * 0.5, cy - r * 0.16)
    c.line_to(cx + r * 0.5, cy + r * 0.16)
    c.line_to(cx - r * 0.05, cy + r * 0.16)
    c.line_to(cx - r * 0.05, cy + r * 0.42)
    c.close_path()
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_width(3)
    rgb(c, (0.25, 0.1, 0.02))
    c.stroke_preserve()
    rgb(c, WHITE)
    c.fill()


@frame("exit.png", 84, 60)
def exit_btn(c, w, h):
    button_shape(c, w, h, (0.85, 0.55, 0.35), (0.55, 0.25, 0.10), False, r=14)
    # An open door with an arrow leaving it, and the word.
    rrect(c, 11, 14, 17, 28, 2)
    rgb(c, (0.25, 0.10, 0.03))
    c.fill()
    c.move_to(13, 15)
    c.line_to(24, 18)
    c.line_to(24, 44)
    c.line_to(13, 41)
    c.close_path()
    rgb(c, (0.95, 0.8, 0.55))
    c.fill()
    text(c, "나가기", 55, h / 2 - 2, 17, GOTHIC_XB, WHITE, stroke=(0.3, 0.1, 0.0), stroke_w=1.8, max_w=46)


@frame("shop.png", 92, 52)
def shop_btn(c, w, h):
    button_shape(c, w, h, (0.6, 0.85, 0.95), (0.15, 0.45, 0.70), False, r=16)
    # A small shopping bag.
    rrect(c, 12, 16, 20, 20, 3)
    rgb(c, (1, 0.85, 0.3))
    c.fill()
    c.arc(22, 17, 5, math.pi, 2 * math.pi)
    c.set_line_width(2)
    rgb(c, (0.5, 0.3, 0.0))
    c.stroke()
    text(c, "상점", 60, h / 2 - 1, 20, GOTHIC_XB, WHITE, stroke=(0.05, 0.2, 0.4), stroke_w=2)


@frame("p_button.png", 66, 104)
def p_button(c, w, h):
    # Peek-item button: two white lines above, the yellow count below (labels).
    rrect(c, 3, 3, w - 6, h - 6, 14)
    c.set_source(vgrad(3, h - 3, [(0, (0.35, 0.18, 0.45)), (1, (0.15, 0.06, 0.22))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    rrect(c, 8, h * 0.62, w - 16, 24, 8)
    rgb(c, (0, 0, 0), 0.45)
    c.fill()
    # A little eye at the very top.
    c.save()
    c.translate(w / 2, 12)
    c.scale(10, 5)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    rgb(c, WHITE, 0.9)
    c.fill()
    c.arc(w / 2, 12, 3, 0, 2 * math.pi)
    rgb(c, (0.2, 0.1, 0.3))
    c.fill()


def pill_caption(caption, col):
    def draw(c, w, h):
        button_shape(c, w, h, shade(col, 1.45), col, False, r=(h - 6) / 2)
        text(c, caption, w / 2, h / 2 - 1, 22, GOTHIC_XB, WHITE, stroke=shade(col, 0.4), stroke_w=2,
             max_w=w - 24)
    return draw


frame("gameinfo_icon.png", 150, 52)(pill_caption("게임 정보", (0.20, 0.45, 0.70)))
frame("rating_icon.png", 150, 52)(pill_caption("이용 등급", (0.20, 0.55, 0.30)))
frame("records_icon.png", 110, 52)(pill_caption("전적", (0.70, 0.38, 0.18)))
# The records page's small buttons: the caption is a label laid over the picture.
frame("rec_pill.png", 120, 46)(pill_caption("", (0.55, 0.36, 0.20)))
frame("rec_pill_on.png", 120, 46)(pill_caption("", (0.80, 0.55, 0.15)))
frame("rec_row.png", 540, 46)(pill_caption("", (0.38, 0.24, 0.14)))
# Narrower, so that a further icon fits between it and the rating icon.
frame("help_icon.png", 112, 52)(pill_caption("도움말", (0.45, 0.30, 0.70)))


@frame("option_icon.png", 88, 88)
def option_icon(c, w, h):
    cx, cy = icon_tile(c, w, h, (0.40, 0.40, 0.45), "설정")
    for i in range(8):
        a = i * math.pi / 4
        c.save()
        c.translate(cx, cy)
        c.rotate(a)
        rrect(c, -5, -22, 10, 10, 2)
        c.restore()
    c.arc(cx, cy, 15, 0, 2 * math.pi)
    rgb(c, (0.92, 0.92, 0.95))
    c.fill()
    c.arc(cx, cy, 6, 0, 2 * math.pi)
    rgb(c, (0.30, 0.30, 0.35))
    c.fill()


@frame("ranking_icon.png", 88, 88)
def ranking_icon(c, w, h):
    cx, cy = icon_tile(c, w, h, (0.20, 0.40, 0.75), "랭킹")
    for i, (hh, col) in enumerate(((18, (0.85, 0.85, 0.9)), (28, GOLD), (12, (0.85, 0.55, 0.3)))):
        x = cx - 24 + i * 16
        rrect(c, x, cy + 16 - hh, 15, hh, 2)
        rgb(c, col)
        c.fill()
    star(c, cx, cy - 18, 8, 3.5)
    rgb(c, GOLD_LIGHT)
    c.fill()


@frame("achieve_icon.png", 88, 88)
def achieve_icon(c, w, h):
    cx, cy = icon_tile(c, w, h, (0.55, 0.20, 0.55), "업적")
    # A trophy.
    c.move_to(cx - 16, cy - 18)
    c.line_to(cx + 16, cy - 18)
    c.curve_to(cx + 16, cy, cx + 8, cy + 6, cx, cy + 6)
    c.curve_to(cx - 8, cy + 6, cx - 16, cy, cx - 16, cy - 18)
    c.close_path()
    c.set_source(vgrad(cy - 18, cy + 6, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.fill()
    for sx in (-1, 1):
        c.arc(cx + sx * 17, cy - 11, 6, 0, 2 * math.pi)
        c.set_line_width(3)
        rgb(c, GOLD)
        c.stroke()
    rrect(c, cx - 3, cy + 5, 6, 8, 1)
    rrect(c, cx - 11, cy + 12, 22, 6, 2)
    rgb(c, GOLD)
    c.fill()


@frame("fee_icon.png", 88, 88)
def fee_icon(c, w, h):
    cx, cy = icon_tile(c, w, h, (0.80, 0.30, 0.12), "무료 충전")
    # A stack of coins and a play triangle (a video that pays).
    for k in range(3):
        c.save()
        c.translate(cx - 6, cy + 12 - k * 7)
        c.scale(16, 6)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.set_source(vgrad(cy - 8, cy + 18, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
        c.fill_preserve()
        c.set_line_width(1)
        rgb(c, (0.5, 0.3, 0.0))
        c.stroke()
    c.arc(cx + 14, cy - 8, 12, 0, 2 * math.pi)
    rgb(c, WHITE)
    c.fill()
    c.move_to(cx + 10, cy - 15)
    c.line_to(cx + 20, cy - 8)
    c.line_to(cx + 10, cy - 1)
    c.close_path()
    rgb(c, (0.85, 0.2, 0.1))
    c.fill()


@frame("main_shop.png", 184, 184)
def main_shop(c, w, h):
    rrect(c, 4, 6, w - 8, h - 8, 22)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()
    rrect(c, 4, 3, w - 8, h - 8, 22)
    c.set_source(vgrad(3, h - 5, [(0, (0.30, 0.55, 0.80)), (1, (0.10, 0.22, 0.45))]))
    c.fill_preserve()
    gold_stroke(c, 3)
    # Shop front: an awning over a counter.
    for i in range(6):
        c.move_to(30 + i * 21, 40)
        c.line_to(51 + i * 21, 40)
        c.line_to(51 + i * 21, 60)
        c.arc(40.5 + i * 21, 60, 10.5, 0, math.pi)
        c.close_path()
        rgb(c, (0.9, 0.15, 0.15) if i % 2 == 0 else (1, 0.96, 0.9))
        c.fill()
    rrect(c, 36, 72, w - 72, 52, 6)
    rgb(c, (0.55, 0.32, 0.14))
    c.fill()
    for i in range(3):
        mini_card(c, 62 + i * 30, 96, 24, 38, -0.2 + i * 0.2, "back")
    rrect(c, 20, h - 48, w - 40, 34, 14)
    rgb(c, (0, 0, 0), 0.5)
    c.fill()
    text(c, "상점", w / 2, h - 31, 26, GOTHIC_XB, (1, 0.92, 0.45), stroke=(0.3, 0.1, 0.0), stroke_w=2)


@frame("profile_box.png", 184, 184)
def profile_box(c, w, h):
    rrect(c, 4, 6, w - 8, h - 8, 20)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()
    wood_fill(c, 4, 3, w - 8, h - 8, 20, base=WOOD_LIGHT, seed=3)
    rrect(c, 4, 3, w - 8, h - 8, 20)
    gold_stroke(c, 2.5)
    rrect(c, 12, h - 64, w - 24, 52, 10)
    rgb(c, (0, 0, 0), 0.45)
    c.fill()
    # A recess for the opponent picture.
    rrect(c, 14, 12, w - 28, 118, 10)
    rgb(c, (0, 0, 0), 0.30)
    c.fill()


@frame("lock.png", 56, 66, shadow=True)
def lock(c, w, h):
    c.arc(w / 2, 24, 14, math.pi, 2 * math.pi)
    c.line_to(w / 2 + 14, 32)
    c.move_to(w / 2 - 14, 32)
    c.line_to(w / 2 - 14, 24)
    c.set_line_width(6)
    rgb(c, (0.75, 0.75, 0.8))
    c.stroke()
    rrect(c, 8, 30, w - 16, h - 36, 6)
    c.set_source(vgrad(30, h - 6, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.fill_preserve()
    c.set_line_width(1.5)
    rgb(c, (0.45, 0.28, 0.0))
    c.stroke()
    c.arc(w / 2, 42, 4.5, 0, 2 * math.pi)
    rgb(c, (0.3, 0.18, 0.0))
    c.fill()
    rrect(c, w / 2 - 2, 44, 4, 9, 1)
    c.fill()


# ---------------------------------------------------------------- shop

@frame("shop_bar4.png", 172, 320)
def shop_bar(c, w, h):
    rrect(c, 3, 5, w - 6, h - 7, 18)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()
    rrect(c, 3, 2, w - 6, h - 7, 18)
    c.set_source(vgrad(2, h - 5, [(0, (0.32, 0.18, 0.10)), (1, (0.14, 0.07, 0.04))]))
    c.fill_preserve()
    gold_stroke(c, 2.5)
    # Name plate at the top, price strip at the bottom.
    rrect(c, 10, 10, w - 20, 40, 10)
    c.set_source(vgrad(10, 50, [(0, (0.55, 0.12, 0.12)), (1, (0.35, 0.05, 0.06))]))
    c.fill()
    rrect(c, 10, h - 40, w - 20, 36, 10)  # light, for the dark-blue caption 140 below the centre
    c.set_source(vgrad(h - 40, h - 4, [(0, CREAM), (1, CREAM_DARK)]))
    c.fill()


@frame("shop_p1.png", 120, 110, shadow=True)
def shop_p1(c, w, h):
    # Peek at the next deck card: a card back with an eye over it.
    mini_card(c, w / 2, h / 2 + 8, 58, 88, 0, "back")
    eye(c, w / 2, 26, 26)


@frame("shop_p2.png", 120, 110, shadow=True)
def shop_p2(c, w, h):
    # Peek at the opponent's hand: a fan of small backs with an eye.
    for i in range(4):
        mini_card(c, w / 2 - 24 + i * 16, h / 2 + 14, 40, 62, -0.35 + i * 0.23, "back")
    eye(c, w / 2, 26, 26)


@frame("shop_p3.png", 120, 110, shadow=True)
def shop_p3(c, w, h):
    # Both peeks in bulk: a treasure chest.
    rrect(c, 16, 50, w - 32, 48, 6)
    c.set_source(vgrad(50, 98, [(0, WOOD_LIGHT), (1, WOOD_DARK)]))
    c.fill()
    c.move_to(16, 54)
    c.curve_to(16, 22, w - 16, 22, w - 16, 54)
    c.close_path()
    c.set_source(vgrad(24, 54, [(0, shade(WOOD_LIGHT, 1.2)), (1, WOOD)]))
    c.fill()
    for x in (30, w - 36):
        rrect(c, x, 32, 6, 66, 1)
        rgb(c, GOLD)
        c.fill()
    rrect(c, w / 2 - 9, 48, 18, 18, 3)
    rgb(c, GOLD_LIGHT)
    c.fill()
    text(c, "99", w / 2, 82, 20, ROUND_XB, GOLD_LIGHT, stroke=(0.3, 0.1, 0), stroke_w=2)


def eye(c, cx, cy, r):
    c.save()
    c.translate(cx, cy)
    c.scale(r, r * 0.55)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    rgb(c, WHITE)
    c.fill_preserve()
    c.set_line_width(2.5)
    rgb(c, INK)
    c.stroke()
    c.arc(cx, cy, r * 0.42, 0, 2 * math.pi)
    rgb(c, (0.2, 0.45, 0.8))
    c.fill()
    c.arc(cx, cy, r * 0.2, 0, 2 * math.pi)
    rgb(c, INK)
    c.fill()
    c.arc(cx + r * 0.12, cy - r * 0.12, r * 0.08, 0, 2 * math.pi)
    rgb(c, WHITE)
    c.fill()


# ---------------------------------------------------------------- options

@frame("option0.png", 165, 270)
def option0(c, w, h):
    # Row captions; each sits level with its toggle row.
    for y, word in ((19, "사운드"), (89, "게임 속도"), (159, "음성"), (244, "게임판")):
        rrect(c, 2, y - 19, w - 14, 38, 12)
        rgb(c, (0, 0, 0), 0.35)
        c.fill()
        c.arc(18, y, 5, 0, 2 * math.pi)
        rgb(c, GOLD)
        c.fill()
        text(c, word, 32, y, 25, GOTHIC_XB, (1, 0.93, 0.7), align="l", max_w=w - 50)


def toggle(left_on):
    def draw(c, w, h):
        rrect(c, 2, 2, w - 4, h - 4, (h - 4) / 2)
        rgb(c, (0.12, 0.07, 0.05))
        c.fill_preserve()
        gold_stroke(c, 2)
        half = (w - 12) / 2
        x = 6 if left_on else 6 + half
        rrect(c, x, 6, half, h - 12, (h - 12) / 2)
        c.set_source(vgrad(6, h - 6, [(0, BTN_TOP), (1, BTN_BOTTOM)]))
        c.fill()
        rrect(c, x + 6, 8, half - 12, (h - 12) * 0.4, 8)
        c.set_source_rgba(1, 1, 1, 0.4)
        c.fill()
        ox = 6 + half if left_on else 6
        rrect(c, ox, 6, half, h - 12, (h - 12) / 2)
        rgb(c, (0.24, 0.16, 0.11))  # dark, so the grey caption of the other choice still reads
        c.fill()
    return draw


frame("option1.png", 190, 52)(toggle(True))
frame("option2.png", 190, 52)(toggle(False))

PAN_COLOURS = ((0.10, 0.36, 0.20), (0.10, 0.22, 0.42), (0.40, 0.10, 0.11))


def pan_thumb(col):
    def draw(c, w, h):
        rrect(c, 2, 2, w - 4, h - 4, 8)
        c.set_source(rgrad(w / 2, h / 2, 4, w * 0.6, [(0, shade(col, 1.5)), (1, shade(col, 0.8))]))
        c.fill_preserve()
        c.set_line_width(2.5)
        rgb(c, WOOD_DARK)
        c.stroke()
        rrect(c, 6, 6, w - 12, h - 12, 5)
        c.set_line_width(1)
        rgb(c, WHITE, 0.3)
        c.stroke()
        # The table's faint medallion, as on the full-size picture.
        c.arc(w / 2, h / 2, 15, 0, 2 * math.pi)
        c.set_line_width(1.2)
        rgb(c, WHITE, 0.35)
        c.stroke()
        for i in range(8):
            a = i * math.pi / 4
            c.arc(w / 2 + 15 * math.cos(a), h / 2 + 15 * math.sin(a), 1.6, 0, 2 * math.pi)
            rgb(c, WHITE, 0.4)
            c.fill()
    return draw


for i, col in enumerate(PAN_COLOURS):
    frame(f"option_pan0{i + 1}.png", 83, 56)(pan_thumb(col))


@frame("option_pan2.png", 91, 64)
def option_pan2(c, w, h):
    # Selection ring drawn over the chosen thumbnail (hollow).
    rrect(c, 2, 2, w - 4, h - 4, 10)
    c.set_line_width(4)
    rgb(c, (1, 0.85, 0.2))
    c.stroke()
    rrect(c, 5, 5, w - 10, h - 10, 8)
    c.set_line_width(1.5)
    rgb(c, WHITE, 0.8)
    c.stroke()
    star(c, w - 12, 12, 9, 4)
    rgb(c, (1, 0.85, 0.2))
    c.fill_preserve()
    c.set_line_width(1)
    rgb(c, (0.5, 0.3, 0.0))
    c.stroke()


@frame("kelvra.png", 200, 60)
def kelvra(c, w, h):
    # Studio logo, the same emblem as the intro animation: a red disc in a gold ring
    # with a white brush sweep, and the name.
    cx, cy, r = 30, h / 2, 25
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.set_source(vgrad(cy - r, cy + r, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.fill()
    c.arc(cx, cy, r - 4, 0, 2 * math.pi)
    c.set_source(rgrad(cx - 6, cy - 8, 2, r, [(0, (1, 0.38, 0.3)), (1, (0.7, 0.06, 0.06))]))
    c.fill()
    c.move_to(cx - 14, cy + 4)
    c.curve_to(cx - 6, cy - 8, cx + 6, cy - 12, cx + 15, cy - 13)
    c.curve_to(cx + 8, cy - 4, cx - 2, cy + 2, cx - 14, cy + 4)
    rgb(c, WHITE)
    c.fill()
    text(c, "K", cx + 1, cy + 9, 15, ROUND_XB, (1, 0.92, 0.7), stroke=(0.45, 0.05, 0.05), stroke_w=1.5)
    text(c, "KELVRA", 128, cy, 34, ROUND_XB, (0.92, 0.94, 1.0), stroke=(0.08, 0.10, 0.30), stroke_w=3,
         max_w=136)


@frame("rating.png", 460, 280)
def rating_cert(c, w, h):
    rrect(c, 2, 2, w - 4, h - 4, 12)
    rgb(c, CREAM)
    c.fill_preserve()
    c.set_line_width(2)
    rgb(c, (0.6, 0.45, 0.2))
    c.stroke()
    rrect(c, 10, 10, w - 20, h - 20, 8)
    c.set_line_width(1)
    rgb(c, (0.6, 0.45, 0.2))
    c.stroke()
    text(c, "게임물 등급 분류", w / 2, 36, 24, GOTHIC_XB, INK)
    mx, my = 92, 150
    rrect(c, mx - 62, my - 80, 124, 160, 10)
    rgb(c, (0.10, 0.55, 0.25))
    c.fill()
    c.arc(mx, my - 18, 46, 0, 2 * math.pi)
    rgb(c, WHITE)
    c.fill()
    text(c, "ALL", mx, my - 32, 22, GOTHIC_XB, (0.10, 0.55, 0.25))
    text(c, "전체", mx, my - 6, 20, GOTHIC_XB, (0.10, 0.55, 0.25))
    text(c, "이용가", mx, my + 52, 22, GOTHIC_XB, WHITE)
    rows = (("제명", "고스톱"), ("등급", "전체 이용가"), ("장르", "보드 · 카드"), ("제작", "KELVRA"),
            ("분류 번호", "CC-G2-0000"))
    for i, (k, v) in enumerate(rows):
        y = 82 + i * 36
        text(c, k, 184, y, 18, GOTHIC_XB, (0.45, 0.3, 0.1), align="l")
        text(c, v, 284, y, 18, GOTHIC, INK, align="l", max_w=160)
        c.move_to(180, y + 17)
        c.line_to(w - 22, y + 17)
        c.set_line_width(0.8)
        rgb(c, (0.7, 0.6, 0.4))
        c.stroke()


# ---------------------------------------------------------------- table marks

@frame("start.png", 340, 130, shadow=True)
def start(c, w, h):
    rrect(c, 8, 10, w - 16, h - 22, 40)
    c.set_source(vgrad(10, h - 12, [(0, (0.95, 0.25, 0.2)), (1, (0.55, 0.04, 0.06))]))
    c.fill_preserve()
    gold_stroke(c, 4)
    rrect(c, 18, 20, w - 36, h - 42, 30)
    c.set_line_width(1.5)
    rgb(c, GOLD_LIGHT, 0.6)
    c.stroke()
    text(c, "게임 시작", w / 2, h / 2 - 4, 54, GOTHIC_XB, gold_text_pattern(h / 2, 48),
         stroke=(0.3, 0.02, 0.02), stroke_w=3)


@frame("touchthescreen.png", 440, 60)
def touchthescreen(c, w, h):
    rrect(c, 6, 6, w - 12, h - 12, (h - 12) / 2)
    rgb(c, (0, 0, 0), 0.45)
    c.fill()
    text(c, "화면을 터치하세요", w / 2, h / 2, 32, GOTHIC_XB, WHITE, stroke=(0.4, 0.05, 0.05), stroke_w=3)


@frame("my_select.png", 1128, 168)
def my_select(c, w, h):
    # Turn mark round the user's hand: a hollow glowing frame (the cards show through).
    for lw, a in ((12, 0.18), (7, 0.35), (3, 1.0)):
        rrect(c, 8, 8, w - 16, h - 16, 20)
        c.set_line_width(lw)
        rgb(c, (1, 0.85, 0.3), a)
        c.stroke()
    for x in (8, w - 8):
        for y in (8, h - 8):
            star(c, x, y, 8, 3.5)
            rgb(c, GOLD_LIGHT)
            c.fill()


@frame("p_mini_select.png", 136, 96)
def p_mini_select(c, w, h):
    for lw, a in ((10, 0.18), (6, 0.35), (2.5, 1.0)):
        rrect(c, 6, 6, w - 12, h - 12, 14)
        c.set_line_width(lw)
        rgb(c, (1, 0.85, 0.3), a)
        c.stroke()


@frame("focus.png", 48, 48)
def focus(c, w, h):
    c.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
    c.set_source(rgrad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 0.9, 0.95)), (0.35, (1, 0.9, 0.5, 0.6)),
                                                (1, (1, 0.8, 0.3, 0))]))
    c.fill()


def arrow(col):
    def draw(c, w, h):
        c.move_to(w / 2, h - 3)
        c.line_to(w - 4, h / 2 - 2)
        c.line_to(w / 2 + 6, h / 2 - 2)
        c.line_to(w / 2 + 6, 3)
        c.line_to(w / 2 - 6, 3)
        c.line_to(w / 2 - 6, h / 2 - 2)
        c.line_to(4, h / 2 - 2)
        c.close_path()
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_width(4)
        rgb(c, shade(col, 0.35))
        c.stroke_preserve()
        c.set_source(vgrad(3, h - 3, [(0, shade(col, 1.4)), (1, col)]))
        c.fill()
    return draw


frame("arrow01.png", 34, 34)(arrow((1.0, 0.78, 0.1)))   # the floor holds this month
frame("arrow02.png", 34, 34)(arrow((0.2, 0.8, 1.0)))    # goodunja: the month is all in sight


@frame("dispbadk.png", 30, 30)
def dispbadk(c, w, h):
    c.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * math.pi)
    c.set_source(rgrad(w / 2 - 3, h / 2 - 3, 1, w / 2, [(0, (1, 0.4, 0.35)), (1, (0.65, 0.05, 0.08))]))
    c.fill_preserve()
    c.set_line_width(2)
    rgb(c, WHITE)
    c.stroke()


def set_mark(word, col):
    def draw(c, w, h):
        # Ribbon banner naming a completed set.
        c.move_to(2, 8)
        c.line_to(w - 2, 8)
        c.line_to(w - 12, h / 2 + 2)
        c.line_to(w - 2, h - 4)
        c.line_to(2, h - 4)
        c.line_to(12, h / 2 + 2)
        c.close_path()
        c.set_source(vgrad(8, h - 4, [(0, shade(col, 1.3)), (1, shade(col, 0.75))]))
        c.fill_preserve()
        c.set_line_width(2)
        rgb(c, GOLD_LIGHT)
        c.stroke()
        text(c, word, w / 2, h / 2 + 2, 24, GOTHIC_XB, WHITE, stroke=shade(col, 0.35), stroke_w=2.5,
             max_w=w - 30)
    return draw


frame("mark6.png", 100, 44)(set_mark("초단", (0.85, 0.15, 0.15)))
frame("mark5.png", 100, 44)(set_mark("청단", (0.15, 0.30, 0.80)))
frame("mark4.png", 100, 44)(set_mark("홍단", (0.80, 0.10, 0.25)))
frame("mark3.png", 100, 44)(set_mark("고도리", (0.85, 0.50, 0.05)))
frame("mark2.png", 100, 44)(set_mark("광", (0.60, 0.15, 0.60)))


def near_mark(word, col):
    def draw(c, w, h):
        # Blinking warning that a set needs one more card.
        rrect(c, 2, 2, w - 4, h - 4, (h - 4) / 2)
        rgb(c, (0, 0, 0), 0.6)
        c.fill_preserve()
        c.set_line_width(2.5)
        rgb(c, col)
        c.stroke()
        text(c, word, w / 2, h / 2, 21, GOTHIC_XB, shade(col, 1.5), stroke=(0, 0, 0), stroke_w=1.5,
             max_w=w - 16)
    return draw


frame("p_mark3.png", 130, 40)(near_mark("초단 임박", (0.95, 0.25, 0.25)))
frame("p_mark5.png", 130, 40)(near_mark("청단 임박", (0.30, 0.50, 1.0)))
frame("p_mark4.png", 130, 40)(near_mark("홍단 임박", (0.95, 0.20, 0.45)))
frame("p_mark2.png", 130, 40)(near_mark("고도리 임박", (1.0, 0.65, 0.1)))
frame("p_mark1.png", 130, 40)(near_mark("삼광 임박", (0.85, 0.45, 0.95)))


@frame("mark1.png", 84, 40)
def mark1(c, w, h):
    # Seal behind the bak word: a red stamp with a rough double rim.
    rrect(c, 2, 2, w - 4, h - 4, 8)
    c.set_source(vgrad(2, h - 2, [(0, (0.9, 0.12, 0.1)), (1, (0.6, 0.02, 0.04))]))
    c.fill_preserve()
    c.set_line_width(2)
    rgb(c, (1, 0.85, 0.75))
    c.stroke()
    rrect(c, 6, 6, w - 12, h - 12, 5)
    c.set_line_width(1)
    rgb(c, (1, 0.85, 0.75), 0.7)
    c.stroke()


def bak_word(word):
    def draw(c, w, h):
        text(c, word, w / 2, h / 2, 22, GOTHIC_XB, WHITE, stroke=(0.35, 0.0, 0.0), stroke_w=1.5, max_w=w - 4)
    return draw


frame("mark7.png", 70, 30)(bak_word("광박"))
frame("mark8.png", 70, 30)(bak_word("멍박"))
frame("mark9.png", 70, 30)(bak_word("피박"))


def hint_icon(kind):
    def draw(c, w, h):
        # Hints on a hand card's corner: a bell when a shake is possible, a bomb when a
        # bomb is. Strong discs so they read over any card face.
        cx, cy, r = w / 2, h / 2, w / 2 - 2
        c.arc(cx, cy, r, 0, 2 * math.pi)
        col = (0.80, 0.10, 0.12) if kind == "bell" else (1.0, 0.62, 0.10)
        c.set_source(rgrad(cx - 4, cy - 4, 1, r, [(0, shade(col, 1.4)), (1, col)]))
        c.fill_preserve()
        c.set_line_width(2)
        rgb(c, WHITE)
        c.stroke()
        if kind == "bell":
            c.move_to(cx - 10, cy + 6)
            c.curve_to(cx - 9, cy - 11, cx + 9, cy - 11, cx + 10, cy + 6)
            c.line_to(cx + 12, cy + 8)
            c.line_to(cx - 12, cy + 8)
            c.close_path()
            c.set_source(vgrad(cy - 11, cy + 8, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
            c.fill()
            c.arc(cx, cy + 10, 3, 0, 2 * math.pi)
            rgb(c, GOLD_LIGHT)
            c.fill()
            c.arc(cx, cy - 10, 2, 0, 2 * math.pi)
            c.fill()
        else:
            c.arc(cx - 1, cy + 3, 9, 0, 2 * math.pi)
            rgb(c, (0.05, 0.05, 0.05))
            c.fill()
            c.arc(cx - 4, cy, 2.5, 0, 2 * math.pi)
            rgb(c, WHITE, 0.6)
            c.fill()
            c.move_to(cx + 5, cy - 4)
            c.curve_to(cx + 8, cy - 10, cx + 10, cy - 8, cx + 11, cy - 11)
            c.set_line_width(2)
            rgb(c, (0.3, 0.2, 0.1))
            c.stroke()
            star(c, cx + 11, cy - 11, 4.5, 2)
            rgb(c, (1, 1, 0.6))
            c.fill()
    return draw


frame("bell_icon.png", 36, 36)(hint_icon("bell"))   # shake is possible
frame("bumb_icon.png", 36, 36)(hint_icon("bomb"))   # bomb is possible


for i in range(4):
    def _clock(c, w, h, i=i):
        cx, cy, r = w / 2, h / 2, w / 2 - 5
        c.arc(cx, cy + 2, r, 0, 2 * math.pi)
        rgb(c, (0, 0, 0), 0.4)
        c.fill()
        c.arc(cx, cy, r, 0, 2 * math.pi)
        c.set_source(rgrad(cx - 8, cy - 8, 2, r, [(0, (1, 1, 0.97)), (1, CREAM_DARK)]))
        c.fill_preserve()
        gold_stroke(c, 3.5)
        for k in range(12):
            a = k * math.pi / 6
            l0 = r * (0.78 if k % 3 else 0.68)
            c.move_to(cx + l0 * math.sin(a), cy - l0 * math.cos(a))
            c.line_to(cx + r * 0.88 * math.sin(a), cy - r * 0.88 * math.cos(a))
        c.set_line_width(2)
        rgb(c, INK)
        c.stroke()
        # A red sweep showing the quarter that has passed.
        a = i * math.pi / 2
        c.move_to(cx, cy)
        c.arc(cx, cy, r * 0.62, -math.pi / 2, -math.pi / 2 + a + math.pi / 2)
        c.close_path()
        rgb(c, RED, 0.25)
        c.fill()
        c.move_to(cx, cy)
        c.line_to(cx + r * 0.65 * math.sin(a + math.pi / 2), cy - r * 0.65 * math.cos(a + math.pi / 2))
        c.set_line_width(3.5)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        rgb(c, RED)
        c.stroke()
        c.arc(cx, cy, 4, 0, 2 * math.pi)
        rgb(c, INK)
        c.fill()
        # Bells on top.
        for sx in (-1, 1):
            c.arc(cx + sx * r * 0.6, cy - r * 0.95, 6, 0, 2 * math.pi)
            c.set_source(rgrad(cx, cy - r, 1, 8, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
            c.fill()
    frame(f"clock0{i + 1}.png", 84, 84)(_clock)


# ---------------------------------------------------------------- missions

@frame("mission.png", 233, 116)
def mission_panel(c, w, h):
    rrect(c, 2, 2, w - 4, h - 4, 14)
    c.set_source(vgrad(2, h - 2, [(0, (0.30, 0.10, 0.30, 0.92)), (1, (0.12, 0.03, 0.12, 0.95))]))
    c.fill_preserve()
    gold_stroke(c, 2)
    rrect(c, 8, 8, 62, 18, 8)
    rgb(c, (0.85, 0.15, 0.15))
    c.fill()
    text(c, "미션", 39, 17, 14, GOTHIC_XB, WHITE)
    rrect(c, 160, h - 38, 66, 32, 10)
    rgb(c, (0, 0, 0), 0.45)
    c.fill()


def banner_word(word, col):
    def draw(c, w, h):
        text(c, word, w / 2 + 2, h / 2 + 3, 44, GOTHIC_XB, (0, 0, 0), max_w=w - 12)
        text(c, word, w / 2, h / 2, 44, GOTHIC_XB, col, stroke=(0.3, 0.02, 0.02), stroke_w=3, max_w=w - 12)
    return draw


frame("mission3.png", 200, 60, shadow=True)(banner_word("미션", (1, 0.9, 0.35)))
frame("mission4.png", 200, 60, shadow=True)(banner_word("도전!", (1, 0.55, 0.35)))


def fig(word, size):
    def draw(c, w, h):
        text(c, word, w / 2, h / 2, size, ROUND_XB, gold_text_pattern(h / 2, size * 0.8),
             stroke=(0.45, 0.03, 0.03), stroke_w=3, max_w=w - 6)
    return draw


frame("mission8.png", 30, 32)(fig("×", 34))
frame("mission5.png", 28, 38)(fig("2", 34))
frame("mission6.png", 28, 38)(fig("3", 34))
frame("mission7.png", 28, 38)(fig("4", 34))
frame("mission9.png", 28, 38)(fig("8", 34))
frame("mission10.png", 46, 38)(fig("16", 34))


@frame("unmission.png", 210, 80)
def unmission(c, w, h):
    rrect(c, 3, 3, w - 6, h - 6, 14)
    rgb(c, (0, 0, 0), 0.5)
    c.fill_preserve()
    c.set_line_width(2)
    rgb(c, GOLD)
    c.stroke()
    text(c, "미션 없음", w / 2, h / 2 - 11, 30, GOTHIC_XB, WHITE, stroke=(0.2, 0.0, 0.2), stroke_w=2)
    text(c, "승자에게 배수 보너스", w / 2, h / 2 + 20, 15, GOTHIC_XB, (1, 0.85, 0.4), max_w=w - 20)


@frame("mission_icon.png", 28, 28)
def mission_icon(c, w, h):
    c.arc(w / 2, h / 2, w / 2 - 1.5, 0, 2 * math.pi)
    c.set_source(rgrad(w / 2 - 3, h / 2 - 3, 1, w / 2, [(0, (1, 0.4, 0.6)), (1, (0.6, 0.0, 0.3))]))
    c.fill_preserve()
    c.set_line_width(1.5)
    rgb(c, WHITE)
    c.stroke()
    star(c, w / 2, h / 2 + 1, 9.5, 4)
    rgb(c, (1, 0.9, 0.3))
    c.fill()


# ---------------------------------------------------------------- portraits

OPP_FRAME = (0.95, 0.78, 0.36)

for k, p in OPPONENTS.items():
    def _select(c, w, h, p=p):
        portrait(c, w, h, p, OPP_FRAME, radius=12, face_scale=0.93)

    def _profile(c, w, h, p=p):
        portrait(c, w, h, p, OPP_FRAME, radius=10, face_scale=1.15, face_dy=6)
    frame(f"select_0{k}.png", 150, 110)(_select)
    frame(f"profile_c{k}.png", 76, 76)(_profile)

# The player's picture grows grander with each medal.
ME_FRAMES = {1: (0.85, 0.85, 0.85), 2: (0.80, 0.50, 0.25), 3: (0.82, 0.84, 0.90), 4: (1.0, 0.82, 0.25)}
for k, col in ME_FRAMES.items():
    def _me(c, w, h, k=k, col=col):
        portrait(c, w, h, PLAYER, col, radius=10, face_scale=1.15, face_dy=6)
        if k >= 2:
            rrect(c, 2.5, 2.5, w - 5, h - 5, 9)
            c.set_line_width(5 if k == 4 else 4)
            rgb(c, col)
            c.stroke()
        if k == 4:
            # A small crown for the champion.
            c.move_to(w - 30, 16)
            for px, py in ((w - 27, 4), (w - 21, 11), (w - 15, 2), (w - 9, 11), (w - 3, 4), (w - 6, 16)):
                c.line_to(px, py)
            c.close_path()
            c.set_source(vgrad(2, 16, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
            c.fill_preserve()
            c.set_line_width(1)
            rgb(c, (0.4, 0.2, 0.0))
            c.stroke()
    frame(f"profile_me{k}.png", 76, 76)(_me)


# ---------------------------------------------------------------- output

def contact_sheet(path):
    items = [(n, FRAMES[n]) for n in sorted(FRAMES)] + [(n, FILES[n]) for n in sorted(FILES)]
    font = ImageFont.truetype("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 12)
    cell_w, pad, cols = 240, 8, 8
    cells = []
    for n, (w, h, fn, sh) in items:
        im = render(w, h, fn, sh)
        scale = min(1.0, (cell_w - 2 * pad) / w, 220 / h)
        if scale < 1:
            im = im.resize((max(1, int(w * scale)), max(1, int(h * scale))), Image.LANCZOS)
        cells.append((n, w, h, im))
    rows = []
    for i in range(0, len(cells), cols):
        row = cells[i:i + cols]
        rows.append((row, max(im.size[1] for _, _, _, im in row) + 30))
    total_h = sum(rh for _, rh in rows)
    sheet = Image.new("RGBA", (cols * cell_w, total_h), (60, 60, 60, 255))
    # Checker so transparency shows.
    d = ImageDraw.Draw(sheet)
    for y in range(0, total_h, 16):
        for x in range(0, cols * cell_w, 16):
            if (x // 16 + y // 16) % 2:
                d.rectangle([x, y, x + 15, y + 15], fill=(75, 75, 75, 255))
    y = 0
    for row, rh in rows:
        for j, (n, w, h, im) in enumerate(row):
            x = j * cell_w + (cell_w - im.size[0]) // 2
            sheet.alpha_composite(im, (x, y + 4))
            d.text((j * cell_w + 4, y + rh - 22), f"{n} {w}x{h}", fill=(255, 255, 160, 255), font=font)
        y += rh
    sheet.save(path)
    print(f"ui_art: contact sheet of {len(cells)} pictures in {path}")


# ---------------------------------------------------------------- the desktop's icon

ICON_SIZES = (64, 128, 256)


def app_icon(c, size):
    """The game's icon: the title's night and moon on a rounded tile, a fan of two cards (a back
    and the moon bright) and the first syllable of the name in gold. Drawn on a 256 grid."""
    c.scale(size / 256, size / 256)
    rrect(c, 8, 10, 240, 240, 44)
    rgb(c, (0, 0, 0), 0.35)
    c.fill()
    rrect(c, 8, 6, 240, 240, 44)
    c.set_source(vgrad(6, 246, [(0, (0.08, 0.06, 0.22)), (0.6, (0.30, 0.08, 0.20)),
                                (1, (0.55, 0.14, 0.10))]))
    c.fill_preserve()
    gold_stroke(c, 6)
    c.arc(128, 92, 62, 0, 2 * math.pi)
    c.set_source(rgrad(120, 84, 8, 64, [(0, (1, 0.98, 0.86)), (1, (0.98, 0.82, 0.5))]))
    c.fill()
    mini_card(c, 96, 160, 78, 116, -0.30, "back")
    mini_card(c, 156, 156, 78, 116, 0.22, face_moon)
    text(c, "고", 128, 212, 60, GOTHIC_XB, GOLD_LIGHT, stroke=INK, stroke_w=4)


def write_icons(folder):
    os.makedirs(folder, exist_ok=True)
    for n in ICON_SIZES:
        s, c = surface(n, n)
        app_icon(c, n)
        out = os.path.join(folder, f"gostop_{n}.png")
        s.write_to_png(out + ".tmp")
        os.replace(out + ".tmp", out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sheet-dir", help="folder for the sheet frames")
    ap.add_argument("--res-dir", help="resource root for img/ and fonts/ pictures")
    ap.add_argument("--contact", help="write a contact sheet PNG of every picture")
    ap.add_argument("--only", nargs="*", help="draw only these names (for a quick look)")
    ap.add_argument("--list", action="store_true", help="print every picture name with its kind")
    ap.add_argument("--stamp", help="file touched when everything has been written")
    ap.add_argument("--icons", help="folder for the desktop icons (gostop_64.png, _128, _256)")
    a = ap.parse_args()
    if a.list:
        for n in sorted(FRAMES):
            print("frame", n)
        for n in sorted(FILES):
            print("file", n)
        return
    check_fonts()
    if a.only:
        for n in list(FRAMES):
            if n not in a.only:
                del FRAMES[n]
        for n in list(FILES):
            if n not in a.only:
                del FILES[n]
    if a.contact:
        contact_sheet(a.contact)
    if a.sheet_dir:
        os.makedirs(a.sheet_dir, exist_ok=True)
        for n, (w, h, fn, sh) in FRAMES.items():
            im = render(w, h, fn, sh)
            assert im.size == (w, h), n
            im.save(os.path.join(a.sheet_dir, n))
    if a.res_dir:
        for n, (w, h, fn, sh) in FILES.items():
            im = render(w, h, fn, sh)
            assert im.size == (w, h), n
            out = os.path.join(a.res_dir, n)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            im.save(out + ".tmp", format="PNG")
            os.replace(out + ".tmp", out)
    if a.icons:
        write_icons(a.icons)
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
