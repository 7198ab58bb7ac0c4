#!/usr/bin/env python3
"""Card face generator.

    cards.py --out DIR            write p0..p50, h_p1..h_p50, p52, p_mini, shadow
    cards.py --contact FILE.png   write a contact sheet of every picture

All art is drawn with cairo paths in a 100 x 160 unit card and rendered
straight at each target size, so the small pile pictures stay crisp.
"""
import argparse
import math
import os
import sys

import cairo

sys.dont_write_bytecode = True  # the build runs this from the source tree; leave no __pycache__ there
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cards_draw import *  # noqa: E402,F401,F403
import cards_draw as D  # noqa: E402

FACE_W, FACE_H = 100, 160
PILE_W, PILE_H = 48, 77
MINI_W, MINI_H = 30, 48
UNIT_W, UNIT_H = 100.0, 160.0
CORNER = 7.0

BRIGHTS = {1, 9, 29, 41, 45}
DOUBLE_PEES = {42: "2", 48: "2"}
MIRRORED = {4, 8, 12, 16, 20, 24, 28, 36, 40, 44}


def month_of(n):
    return 0 if n > 48 else (n - 1) // 4 + 1


# ---- shared scenery ---------------------------------------------------------

def red_hills(cr, top=122, v=0):
    pts = [(-5, 165), (-5, top + 6), (20, top - 2 + 3 * v), (45, top + 5), (70, top - 4 - 2 * v),
           (105, top + 3), (105, 165)]
    blob(cr, pts, RED, 1.1)
    line(cr, [(10, top + 14), (30, top + 10), (52, top + 15)], DRED, 1.0)
    line(cr, [(55, top + 22), (75, top + 16), (95, top + 20)], DRED, 1.0)


def red_sky(cr, bottom):
    cr.rectangle(0, 0, 100, bottom)
    rgb(cr, RED)
    cr.fill()


# ---- month 1: pine -----------------------------------------------------------------

def pine(cr, v=0, low=False):
    dy = 35 if low else 0
    taper(cr, [(72, 165), (66, 130 + dy * 0.3), (52, 100 + dy * 0.6), (40, 70 + dy), (28, 48 + dy)],
          11, 4, DBROWN, 1.0)
    taper(cr, [(54, 104 + dy * 0.6), (70, 92 + dy * 0.6), (84, 80 + dy * 0.7)], 5, 2.5, DBROWN)
    taper(cr, [(44, 80 + dy), (28, 80 + dy), (14, 90 + dy)], 4.5, 2, DBROWN)
    fans = [(28, 50, 36, 17, -8), (60, 62, 34, 15, 10), (84, 82, 30, 14, 18),
            (14, 88, 30, 14, -20), (42, 82, 38, 16, 0), (66, 104, 34, 15, 6),
            (24, 118, 32, 14, -6)]
    if low:
        fans = [(30, 86, 34, 15, -8), (64, 96, 32, 14, 10), (86, 112, 28, 13, 16),
                (14, 120, 28, 13, -16), (46, 116, 34, 15, 2)]
    if v:
        fans = [(x + (4 if i % 2 else -3), y + (3 if i % 3 else -2), w, h, a + 6) for i, (x, y, w, h, a) in enumerate(fans)]
    for x, y, w, h, a in fans:
        pine_fan(cr, x, y + dy * 0.0, w, h, a)


def crane(cr, x, y, s=1.0):
    with local(cr, x, y, 0, s):
        blob(cr, [(16, -4), (32, 2), (38, 14), (26, 12), (14, 6)], BLACK)
        line(cr, [(-1, 10), (-4, 26), (-6, 42)], INK, 1.6)
        line(cr, [(6, 10), (9, 26), (12, 42)], INK, 1.6)
        line(cr, [(-12, 43), (-6, 42), (0, 44)], INK, 1.2)
        line(cr, [(6, 43), (12, 42), (18, 44)], INK, 1.2)
        blob(cr, [(-14, -4), (0, -12), (18, -7), (26, 4), (10, 12), (-8, 10), (-16, 2)], WHITE)
        blob(cr, [(-4, -7), (12, -10), (30, -2), (22, 6), (6, 4)], WHITE)
        line(cr, [(2, -4), (14, -3), (24, 2)], GREY, 0.7)
        line(cr, [(0, 0), (12, 2), (20, 5)], GREY, 0.7)
        taper(cr, [(-11, -4), (-19, -18), (-17, -32), (-22, -44)], 7, 4, BLACK)
        ellipse(cr, -23, -47, 4.6, 4, WHITE)
        circle(cr, -22, -50.5, 2.4, RED, 0.5)
        poly(cr, [(-26.5, -48.5), (-39, -45), (-26.5, -45.5)], (0.85, 0.75, 0.4), 0.6)
        circle(cr, -24.5, -47.5, 0.8, INK, 0)


def card_pine(cr, n):
    if n == 1:
        circle(cr, 58, 48, 25, RED, 1.2)
        pine(cr, low=True)
        red_hills(cr, 136)
        crane(cr, 52, 92, 1.05)
    elif n == 2:
        pine(cr)
        red_hills(cr, 132)
        ribbon(cr, 34, 34, 58, 124, 17, RED, "홍단")
    else:
        v = n - 3
        pine(cr, v)
        red_hills(cr, 128 + 4 * v, v)


# ---- month 2: plum ---------------------------------------------------------------------

def plum_branch(cr, v=0, flowers=True):
    taper(cr, [(-4, 140), (20, 118), (42, 104), (64, 84), (92, 60)], 8, 3, BLACK)
    taper(cr, [(38, 107), (34, 84), (40, 62), (34, 40)], 4.5, 2, BLACK)
    taper(cr, [(64, 85), (80, 96), (96, 96)], 4, 2, BLACK)
    taper(cr, [(14, 123), (10, 104), (16, 88)], 3.5, 1.6, BLACK)
    if not flowers:
        return
    spots = [(34, 42, 7), (44, 62, 7.5), (30, 82, 6.5), (60, 80, 8), (84, 64, 7),
             (80, 96, 6.5), (16, 90, 6), (24, 118, 7), (50, 100, 6)]
    if v:
        spots = [(x + 3, y - 4, r * 0.95) for x, y, r in spots[::-1]] + [(92, 58, 5)]
    for i, (x, y, r) in enumerate(spots):
        plum_flower(cr, x, y, r, RED, rot=17 * i)
    for x, y in ((40, 52), (70, 76), (26, 104), (88, 92)):
        circle(cr, x, y, 2.2, RED, 0.6)


def warbler(cr, x, y, s=1.0, flip=False):
    olive = (0.50, 0.58, 0.16)
    with local(cr, x, y, 0, s, flip):
        blob(cr, [(10, -2), (22, 2), (30, 8), (20, 6), (8, 6)], mix(olive, BLACK, 0.35))
        blob(cr, [(-12, -2), (-6, -10), (6, -9), (14, -3), (16, 4), (6, 9), (-6, 7)], olive)
        blob(cr, [(-6, 2), (2, 7), (-8, 6)], (0.85, 0.85, 0.45), 0.6)
        blob(cr, [(-2, -6), (8, -6), (16, 1), (6, 3)], mix(olive, BLACK, 0.3), 0.8)
        circle(cr, -11, -7, 6, olive)
        circle(cr, -13, -8.5, 1.5, WHITE, 0.4)
        circle(cr, -13.2, -8.5, 0.8, INK, 0)
        poly(cr, [(-16.5, -9), (-22, -7), (-16.5, -5.5)], INK, 0.4)
        line(cr, [(-2, 8), (-3, 13)], INK, 1.1)
        line(cr, [(4, 8), (4, 13)], INK, 1.1)


def card_plum(cr, n):
    if n == 5:
        plum_branch(cr, 0)
        warbler(cr, 62, 46, 1.35)
    elif n == 6:
        plum_branch(cr, 0)
        ribbon(cr, 22, 28, 44, 116, 17, RED, "홍단")
    else:
        v = n - 7
        red_hills(cr, 140 - 4 * v, v)
        plum_branch(cr, v)


# ---- month 3: cherry ----------------------------------------------------------------

def cherry_tree(cr, v=0, top_only=False):
    taper(cr, [(100, 30), (76, 44), (52, 46), (30, 38), (8, 44)], 7, 3, DBROWN)
    taper(cr, [(64, 46), (56, 62), (62, 76)], 3.5, 1.6, DBROWN)
    cloud = [(10, 30), (28, 22), (48, 30), (70, 24), (94, 34), (90, 54), (66, 60), (42, 62), (18, 56)]
    blob(cr, [(x, y + (3 if v else 0)) for x, y in cloud], (0.98, 0.88, 0.90), 0.8)
    pts = [(14, 36), (30, 28), (48, 36), (70, 30), (88, 40), (24, 52), (46, 54), (66, 50), (84, 56), (58, 70)]
    if v:
        pts = [(x + 5 - (i % 3) * 3, y + 4) for i, (x, y) in enumerate(pts)]
    for i, (x, y) in enumerate(pts):
        cherry_flower(cr, x, y, 8.5 if i % 3 else 9.5, rot=11 * i)
    if top_only:
        return
    taper(cr, [(-4, 132), (20, 120), (42, 118), (66, 108), (104, 110)], 5, 3, DBROWN)
    pts2 = [(16, 112), (36, 108), (56, 102), (80, 104), (92, 120), (28, 128), (64, 122)]
    if v:
        pts2 = [(x - 4, y + 2) for x, y in pts2[1:]] + [(90, 96)]
    for i, (x, y) in enumerate(pts2):
        cherry_flower(cr, x, y, 8.5, rot=23 * i)


def curtain(cr):
    top, bot = 78, 146
    rgb(cr, RED)
    cr.rectangle(0, top, 100, bot - top)
    cr.fill()
    # fabric pattern: rows of white rings
    for row in range(4):
        for col in range(6):
            x = 8 + col * 17 + (8 if row % 2 else 0)
            y = top + 12 + row * 14
            cr.new_sub_path()
            cr.arc(x, y, 4, 0, 2 * math.pi)
            stroke(cr, CREAM, 1.0)
            cherry_flower(cr, x, y, 2.5, rot=10 * col, petal=CREAM, centre=RED)
    # folds
    for x in (18, 38, 58, 78):
        line(cr, [(x, top + 4), (x + 3, (top + bot) / 2), (x, bot - 4)], DRED, 1.2)
    # scalloped hem
    cr.move_to(0, bot - 6)
    for k in range(6):
        cr.curve_to(k * 17 + 4, bot + 6, k * 17 + 13, bot + 6, (k + 1) * 17, bot - 6)
    cr.line_to(100, 165)
    cr.line_to(0, 165)
    cr.close_path()
    fill_ink(cr, CREAM, 1.0)
    cr.rectangle(-2, top - 4, 104, 7)
    fill_ink(cr, DBROWN, 1.0)
    for x in (10, 50, 90):
        circle(cr, x, top - 0.5, 2.6, YELLOW, 0.6)


def card_cherry(cr, n):
    if n == 9:
        cherry_tree(cr, 0, top_only=True)
        curtain(cr)
    elif n == 10:
        cherry_tree(cr, 0)
        ribbon(cr, 36, 40, 58, 128, 17, RED, "홍단")
        for i, (x, y) in enumerate(((20, 112), (80, 104))):
            cherry_flower(cr, x, y, 8.5, rot=7 * i)
    else:
        v = n - 11
        cherry_tree(cr, v)
        red_hills(cr, 140, v)


# ---- month 4: black bush clover -----------------------------------------------------

def black_clover(cr, v=0, short=False):
    strands = [(9, -4, 16, 56, 8, 102), (32, -4, 38, 52, 28, 120), (55, -4, 60, 56, 50, 112),
               (77, -4, 82, 50, 74, 106)]
    if short:
        strands = [(x0, y0, x1, y1 * 0.62, x2, y2 * 0.58) for x0, y0, x1, y1, x2, y2 in strands]
    for i, (x0, y0, x1, y1, x2, y2) in enumerate(strands):
        dx = (3 if (i + v) % 2 else -3) * v
        sprig(cr, [(x0, y0), (x1 + dx, y1), (x2 + dx, y2)], BLACK, 11, 3.4, every=2,
              stem=BLACK, stem_w=1.5, flower=RED, droop=-15, pairs=True, n=7, start=1 + (i + v) % 2)
    if not short:
        red_hills(cr, 136 + 3 * v, v)


def cuckoo(cr, x, y, s=1.0):
    body = (0.24, 0.25, 0.32)
    dark = mix(body, BLACK, 0.35)
    with local(cr, x, y, -8, s):
        poly(cr, [(-2, 1), (4, 10), (14, 16), (11, 8), (6, 1)], dark, 0.7)
        poly(cr, [(10, -1), (24, -4), (27, 0), (24, 3), (10, 2)], dark, 0.7)
        line(cr, [(14, 0), (24, 0)], GREY, 0.5)
        blob(cr, [(-12, 0), (-6, -4), (6, -3.5), (12, 0), (6, 3.5), (-6, 4)], body, 0.8)
        blob(cr, [(-10, 1.5), (0, 3.6), (8, 2), (0, 1.2)], ORANGE, 0.5)
        circle(cr, -13, -1.2, 4.2, body, 0.8)
        circle(cr, -14.2, -2.2, 1.1, YELLOW, 0.3)
        circle(cr, -14.4, -2.2, 0.5, INK, 0)
        poly(cr, [(-17, -2.2), (-22, -0.6), (-17, 0.2)], YELLOW, 0.4)
        poly(cr, [(-4, -2), (-3, -12), (3, -24), (12, -31), (10, -21), (10, -12), (7, -2)], body, 0.8)
        for k in range(3):
            line(cr, [(0 + k * 2.5, -5), (4 + k * 2.4, -16 - k * 2)], GREY, 0.6)


def crescent(cr, x, y, r, color=YELLOW):
    circle(cr, x, y, r, color, 1.0)
    cr.save()
    cr.new_sub_path()
    cr.arc(x, y, r, 0, 2 * math.pi)
    cr.clip()
    circle(cr, x + r * 0.45, y - r * 0.3, r * 0.85, CREAM, 1.0)
    cr.restore()


def card_black_clover(cr, n):
    if n == 13:
        crescent(cr, 70, 112, 20)
        black_clover(cr, 0, short=True)
        red_hills(cr, 142)
        cuckoo(cr, 46, 76, 1.5)
    elif n == 14:
        black_clover(cr, 0)
        ribbon(cr, 56, 30, 40, 118, 17, RED)
    else:
        black_clover(cr, n - 15)


# ---- month 5: orchid / iris ------------------------------------------------------------

def iris_flower(cr, x, y, s=1.0, color=PURPLE):
    with local(cr, x, y, 0, s):
        blob(cr, [(0, 0), (-9, 2), (-14, 9), (-8, 12), (-1, 6)], color, 0.8)
        blob(cr, [(0, 0), (9, 2), (14, 9), (8, 12), (1, 6)], color, 0.8)
        blob(cr, [(0, 2), (-4, -8), (0, -15), (4, -8)], mix(color, WHITE, 0.25), 0.8)
        line(cr, [(-9, 6), (-5, 4)], YELLOW, 1.3)
        line(cr, [(9, 6), (5, 4)], YELLOW, 1.3)
        taper(cr, [(0, 4), (0, 18)], 1.8, 1.4, DGREEN, 0.5)


def iris_bed(cr, v=0, low=False):
    base = 160
    blades = [(8, -20, 70), (18, -8, 96), (30, 6, 60), (44, -4, 110), (56, 12, 80),
              (68, -2, 104), (80, 10, 72), (92, 2, 90)]
    if low:
        blades = [(x, a, h * 0.55) for x, a, h in blades]
    for i, (x, a, h) in enumerate(blades):
        x += 3 * v * (1 if i % 2 else -1)
        tx = x + math.sin(math.radians(a)) * h
        ty = base - h
        taper(cr, [(x, base + 2), (x + (tx - x) * 0.4, base - h * 0.5), (tx, ty)], 5, 0.5,
              GREEN if i % 2 else DGREEN, 0.8)
    fl = [(26, 56), (58, 76), (80, 50)] if not low else [(22, 110), (74, 104)]
    if v:
        fl = [(x + 8, y + 6) for x, y in fl]
    for x, y in fl:
        iris_flower(cr, x, y, 1.25)


def bridge(cr):
    plank = (0.78, 0.55, 0.25)
    side = DBROWN
    for (ax, ay, bx, by) in ((-4, 122, 56, 94), (44, 94, 104, 124)):
        th = 6
        poly(cr, [(ax, ay), (bx, by), (bx, by + th), (ax, ay + th)], side, 1.0)
        poly(cr, [(ax, ay - 8), (bx, by - 8), (bx, by), (ax, ay)], plank, 1.0)
        for k in range(1, 8):
            t = k / 8
            x = ax + (bx - ax) * t
            y = ay + (by - ay) * t
            cr.move_to(x - 1.5, y - 8)
            cr.line_to(x + 1.5, y)
        stroke(cr, DBROWN, 0.6)
        for t in (0.12, 0.5, 0.88):
            x = ax + (bx - ax) * t
            y = ay + (by - ay) * t + th
            cr.rectangle(x - 1.8, y, 3.6, 14)
            fill_ink(cr, side, 0.6)


def card_iris(cr, n):
    if n == 17:
        iris_bed(cr, 0, low=False)
        bridge(cr)
    elif n == 18:
        iris_bed(cr, 0)
        ribbon(cr, 46, 22, 60, 112, 17, RED)
    else:
        iris_bed(cr, n - 19)


# ---- month 6: peony ----------------------------------------------------------------

def peony_plant(cr, v=0, low=False):
    dy = 30 if low else 0
    for (x, y, a, L) in ((20, 130, -120, 26), (80, 132, -60, 26), (50, 140, -95, 30),
                        (10, 100, -150, 22), (92, 100, -30, 22), (34, 112, -130, 20), (70, 114, -50, 20)):
        leaf(cr, x, y + dy, a + 5 * v, L, 8, DGREEN, curl=0.1, vein=GREEN)
    taper(cr, [(50, 165), (50, 130 + dy), (48, 100 + dy)], 4, 2, DGREEN)
    peony(cr, 48 + 4 * v, 96 + dy - 4 * v, 26 if not low else 22, rot=15 * v)
    leaf(cr, 40, 124 + dy, 160, 20, 7, GREEN, vein=DGREEN)
    leaf(cr, 60, 124 + dy, 20, 20, 7, GREEN, vein=DGREEN)
    if not low:
        peony(cr, 20 + 60 * v, 46, 13, rot=40)
        leaf(cr, 20 + 60 * v, 60, 100, 16, 6, DGREEN)


def butterfly(cr, x, y, s=1.0, ang=0.0, wing=LBLUE):
    with local(cr, x, y, ang, s):
        blob(cr, [(0, 0), (-8, 2), (-12, 10), (-4, 9)], mix(wing, BLUE, 0.5), 0.8)
        blob(cr, [(0, 0), (8, 2), (12, 10), (4, 9)], mix(wing, BLUE, 0.5), 0.8)
        blob(cr, [(0, -1), (-6, -12), (-16, -14), (-14, -4), (-4, 0)], wing, 0.8)
        blob(cr, [(0, -1), (6, -12), (16, -14), (14, -4), (4, 0)], wing, 0.8)
        circle(cr, -9, -8, 2.2, YELLOW, 0.4)
        circle(cr, 9, -8, 2.2, YELLOW, 0.4)
        ellipse(cr, 0, 0, 1.6, 7, INK, 0, 0)
        line(cr, [(-0.5, -6), (-4, -14)], INK, 0.6)
        line(cr, [(0.5, -6), (4, -14)], INK, 0.6)


def card_peony(cr, n):
    if n == 21:
        peony_plant(cr, 0, low=True)
        butterfly(cr, 30, 48, 1.5, -15)
        butterfly(cr, 70, 70, 1.3, 20, (0.95, 0.85, 0.30))
    elif n == 22:
        peony_plant(cr, 0, low=True)
        ribbon(cr, 66, 14, 56, 96, 17, BLUE)
        peony(cr, 22, 40, 13, rot=40)
    else:
        peony_plant(cr, n - 23)


# ---- month 7: red bush clover ----------------------------------------------------------

def red_clover(cr, v=0, low=False):
    stems = [(4, 162, 10, 110, 24, 66), (24, 162, 32, 104, 52, 56), (46, 162, 52, 112, 76, 74),
             (70, 162, 76, 116, 96, 90), (88, 162, 84, 110, 66, 44)]
    if low:
        stems = [(a, b, c, d + 24, e, f + 40) for a, b, c, d, e, f in stems]
    for i, (x0, y0, x1, y1, x2, y2) in enumerate(stems):
        dx = (4 if (i + v) % 2 else -2) * v
        sprig(cr, [(x0, y0), (x1 + dx, y1), (x2 + dx, y2)], RED, 9.5, 3.2, every=2,
              stem=DBROWN, stem_w=1.4, flower=PURPLE, droop=-5, pairs=True, n=7, start=3 + (i + v) % 2)


def boar(cr, x, y, s=1.0):
    body = (0.30, 0.18, 0.10)
    with local(cr, x, y, 0, s):
        for a, b in (((-14, 8), (-26, 24)), ((18, 6), (30, 22)), ((-8, 10), (-10, 26)), ((22, 6), (36, 14))):
            taper(cr, [a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 1), b], 6, 3, mix(body, BLACK, 0.3))
        blob(cr, [(-30, -2), (-24, -10), (-14, -16), (0, -18), (14, -16), (26, -10), (33, 0),
                  (28, 10), (10, 12), (-10, 12), (-24, 8)], body)
        blob(cr, [(-22, -12), (-34, -6), (-42, 0), (-44, 4), (-36, 7), (-24, 8), (-18, 2)], body)
        pts = []
        for k in range(13):
            t = k / 12
            px = -20 + 46 * t
            py = -16 - 3 * math.sin(math.pi * t)
            pts += [(px, py), (px + 2, py - 4)]
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
        stroke(cr, BLACK, 1.2)
        poly(cr, [(-22, -12), (-18, -20), (-16, -11)], mix(body, BLACK, 0.3), 0.7)
        circle(cr, -30, -4, 1.5, WHITE, 0.3)
        circle(cr, -30.3, -4, 0.7, INK, 0)
        line(cr, [(-38, 5), (-40, 0), (-37, -3)], WHITE, 1.6)
        ellipse(cr, -43.5, 3, 1.3, 2.2, mix(body, BLACK, 0.5), 0, 0.4)
        line(cr, [(33, -1), (38, -4), (40, 0)], BLACK, 1.2)
        line(cr, [(-6, 4), (10, 4), (22, 0)], mix(body, WHITE, 0.25), 0.8)


def card_red_clover(cr, n):
    if n == 25:
        red_clover(cr, 0)
        boar(cr, 54, 116, 1.05)
    elif n == 26:
        red_clover(cr, 0)
        ribbon(cr, 34, 26, 54, 114, 17, RED)
    else:
        red_clover(cr, n - 27)


# ---- month 8: pampas hill under the moon ----------------------------------------------------

def pampas_hill(cr, v=0, top=86):
    pts = [(-6, 165), (-6, top + 18), (14, top + 4 + 2 * v), (40, top - 4), (64, top + 2 - 3 * v),
           (86, top + 10), (106, top + 20), (106, 165)]
    blob(cr, pts, BLACK, 1.0)
    s = catmull(pts[1:-1], n=10)
    for i in range(0, len(s), 2):
        x, y = s[i]
        lean = -5 if (i // 2 + v) % 2 else 4
        frond(cr, x, y + 5, 14 + (i % 3) * 3, lean)
    for row, yy in enumerate((top + 34, top + 56)):
        for k in range(5):
            x = 10 + k * 20 + (10 if row % 2 else 0) + 3 * v
            frond(cr, x, yy + 12, 16, -4 if (k + row) % 2 else 4, 0.8, edge=False)


def frond(cr, x, y, h, lean, w=1.0, edge=True):
    """One pampas plume: a curved stalk with a feathery head."""
    tip = (x + lean, y - h)

    def path():
        smooth(cr, [(x, y), (x + lean * 0.3, y - h * 0.5), tip])
        for k in range(3):
            t = 0.55 + 0.15 * k
            px, py = x + lean * t * t, y - h * t
            cr.move_to(px, py)
            cr.line_to(px - 2.2, py - 2.5)
            cr.move_to(px, py)
            cr.line_to(px + 2.2, py - 2.5)
    if edge:
        path()
        stroke(cr, INK, w + 1.0)
    path()
    stroke(cr, CREAM, w)


def goose(cr, x, y, s=1.0, ang=-15.0, up=True):
    with local(cr, x, y, ang, s):
        # far wing, then body, neck and head, then near wing
        poly(cr, [(-1, 0), (5, 9), (13, 12), (10, 7), (6, 1)], BLACK, 0.5)
        blob(cr, [(-9, 0), (-3, -3), (7, -2.5), (12, 0), (7, 2.5), (-3, 3)], BLACK, 0.5)
        poly(cr, [(10, -1), (16, -2.5), (15, 0), (16, 2.5), (10, 1)], BLACK, 0.5)
        taper(cr, [(-7, -0.5), (-13, -2), (-18, -2.5)], 2.6, 1.6, BLACK, 0.4)
        circle(cr, -19, -2.6, 2.1, BLACK, 0.4)
        poly(cr, [(-20.5, -3.4), (-24, -2.4), (-20.5, -1.6)], (0.85, 0.7, 0.3), 0.3)
        if up:
            poly(cr, [(-3, -1.5), (-2, -10), (3, -20), (10, -23), (8, -16), (9, -11), (6, -2)], BLACK, 0.5)
        else:
            poly(cr, [(-3, 1.5), (0, 10), (6, 18), (11, 20), (9, 12), (6, 2)], BLACK, 0.5)


def geese(cr):
    goose(cr, 30, 46, 1.25, -14, True)
    goose(cr, 54, 34, 1.1, -14, False)
    goose(cr, 76, 62, 1.2, -14, True)


def card_pampas(cr, n):
    if n == 29:
        red_sky(cr, 110)
        circle(cr, 54, 52, 27, (0.99, 0.96, 0.86), 1.2)
        pampas_hill(cr, 0, 92)
    elif n == 30:
        red_sky(cr, 110)
        pampas_hill(cr, 1, 92)
        geese(cr)
    else:
        v = n - 31
        if v == 0:
            red_sky(cr, 100)
        pampas_hill(cr, v, 70 + 6 * v)


# ---- month 9: chrysanthemum ------------------------------------------------------------

def mum_plant(cr, v=0, low=False):
    dy = 30 if low else 0
    taper(cr, [(50, 165), (46, 120 + dy), (36, 90 + dy)], 3, 1.6, DGREEN)
    taper(cr, [(47, 128 + dy), (64, 108 + dy), (74, 90 + dy)], 2.6, 1.4, DGREEN)
    for (x, y, a) in ((30, 128, 200), (68, 128, -20), (42, 110, 230), (60, 100, -40), (50, 146, -80)):
        leaf(cr, x, y + dy, a + 8 * v, 15, 6, GREEN, 0.15, DGREEN)
    flowers = [(34, 84, 21, YELLOW, ORANGE), (76, 92, 16, RED, YELLOW)]
    if not low:
        flowers.append((28 + 42 * v, 44, 15, YELLOW, RED))
    if v:
        flowers = [(f[0] + 4, f[1] - 4, f[2], f[3], f[4]) for f in flowers]
    for x, y, r, c1, c2 in flowers:
        chrysanthemum(cr, x, y + dy, r, c1, c2, rot=7 * v)


def sake_cup(cr, x, y, s=1.0):
    lacquer = (0.80, 0.10, 0.10)
    with local(cr, x, y, 0, s):
        cr.move_to(-12, 28)
        cr.line_to(12, 28)
        cr.line_to(8, 19)
        cr.line_to(-8, 19)
        cr.close_path()
        fill_ink(cr, mix(lacquer, BLACK, 0.3), 1.0)
        cr.move_to(-30, 0)
        cr.curve_to(-26, 24, 26, 24, 30, 0)
        cr.close_path()
        fill_ink(cr, lacquer, 1.2)
        ellipse(cr, 0, 0, 30, 7, GOLD, 0, 1.2)
        ellipse(cr, 0, 0, 26, 5, lacquer, 0, 0.6)
        text(cr, "壽", 0, 11, 14, GOLD, BOLD, halo=DRED, halo_w=1.0)


def card_mum(cr, n):
    if n == 33:
        mum_plant(cr, 0, low=True)
        chrysanthemum(cr, 78, 40, 14, YELLOW, RED)
        sake_cup(cr, 46, 66, 1.2)
    elif n == 34:
        mum_plant(cr, 0, low=True)
        ribbon(cr, 60, 16, 50, 100, 17, BLUE)
        chrysanthemum(cr, 26, 44, 15, YELLOW, RED)
    else:
        mum_plant(cr, n - 35)


# ---- month 10: maple ---------------------------------------------------------------------

def maple_tree(cr, v=0, low=False):
    taper(cr, [(104, 24), (80, 34), (56, 30), (30, 40), (4, 36)], 6, 2.5, DBROWN)
    taper(cr, [(58, 31), (50, 52), (56, 70)], 3.5, 1.6, DBROWN)
    taper(cr, [(82, 34), (88, 54)], 3, 1.4, DBROWN)
    leaves = [(14, 40, 11, 10), (34, 48, 12, -15), (56, 72, 12, 5), (72, 44, 11, 25),
              (90, 58, 10, -5), (44, 28, 9, 30), (20, 64, 10, -20)]
    if not low:
        leaves += [(30, 100, 12, 10), (62, 108, 13, -10), (84, 92, 11, 20), (16, 128, 11, -5),
                   (46, 134, 12, 15), (78, 132, 11, -15)]
        taper(cr, [(-4, 128), (30, 118), (60, 120), (104, 110)], 4, 2, DBROWN)
    if v:
        leaves = [(x + (5 if i % 2 else -4), y + 3, r, a + 20) for i, (x, y, r, a) in enumerate(leaves)]
    for x, y, r, a in leaves:
        maple_leaf(cr, x, y, r, a)


def deer(cr, x, y, s=1.0):
    fur = (0.66, 0.40, 0.16)
    with local(cr, x, y, 0, s):
        for (a, b) in (((-12, 6), (-14, 34)), ((-6, 6), (-4, 34)), ((12, 4), (16, 34)), ((18, 2), (24, 33))):
            taper(cr, [a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), b], 4, 2, mix(fur, BLACK, 0.2), 0.7)
        blob(cr, [(-18, -6), (-6, -10), (12, -9), (24, -4), (24, 6), (10, 9), (-10, 9), (-20, 4)], fur)
        blob(cr, [(23, -4), (28, -6), (27, 0)], WHITE, 0.5)
        taper(cr, [(-12, -3), (-20, -18), (-22, -26)], 10, 6, fur)
        blob(cr, [(-18, -31), (-26, -32), (-36, -25), (-35, -21), (-24, -21), (-18, -25)], fur)
        circle(cr, -36, -23, 1.2, INK, 0)
        circle(cr, -25, -27.5, 1.1, INK, 0)
        leaf(cr, -18, -30, -30, 7, 2.4, fur, lw=0.6)
        line(cr, [(-22, -31), (-20, -42), (-14, -52)], DBROWN, 1.4)
        line(cr, [(-20, -42), (-28, -50)], DBROWN, 1.2)
        line(cr, [(-17, -47), (-10, -48)], DBROWN, 1.1)
        for sx, sy in ((-6, -4), (4, -5), (14, -3), (0, 2), (10, 3), (-10, 1)):
            circle(cr, sx, sy, 1.3, WHITE, 0)


def card_maple(cr, n):
    if n == 37:
        maple_tree(cr, 0, low=True)
        deer(cr, 52, 102, 1.15)
    elif n == 38:
        maple_tree(cr, 0, low=True)
        ribbon(cr, 40, 34, 54, 124, 17, BLUE)
        for x, y, r, a in ((20, 110, 11, 10), (78, 100, 12, -10), (80, 136, 11, 5), (18, 140, 10, 20)):
            maple_leaf(cr, x, y, r, a)
    else:
        maple_tree(cr, n - 39)


# ---- month 11: paulownia -------------------------------------------------------------

def paulownia_leaf(cr, x, y, s=1.0, ang=0.0, color=BLACK):
    with local(cr, x, y, ang, s):
        blob(cr, [(0, 6), (-14, 2), (-22, -8), (-16, -18), (-8, -16), (0, -26), (8, -16),
                  (16, -18), (22, -8), (14, 2)], color, 1.0)
        for ex, ey in ((0, -22), (-17, -10), (17, -10)):
            cr.move_to(0, 4)
            cr.line_to(ex, ey)
        stroke(cr, (0.35, 0.45, 0.35), 0.8)


def paulownia_flowers(cr, x, y, s=1.0):
    with local(cr, x, y, 0, s):
        for sx, h in ((-10, 20), (0, 28), (10, 20)):
            line(cr, [(sx * 0.3, 8), (sx, -h * 0.3), (sx, -h)], DGREEN, 1.2)
            for k in range(4):
                yy = -h + k * 5
                circle(cr, sx - 2.5, yy, 2.6, PURPLE, 0.5)
                circle(cr, sx + 2.5, yy + 2, 2.6, PURPLE, 0.5)
            circle(cr, sx, -h - 2, 2.4, YELLOW, 0.5)


def paulownia_plant(cr, v=0, low=False):
    paulownia_flowers(cr, 50 + 8 * v, 86 if not low else 110, 1.2)
    leaves = [(24, 140, 1.3, -20), (76, 140, 1.3, 20), (50, 152, 1.45, 0)]
    if not low:
        leaves = [(22, 118, 1.1, -30), (80, 116, 1.1, 30)] + leaves
    for i, (x, y, s, a) in enumerate(leaves):
        paulownia_leaf(cr, x + (3 if v and i % 2 else 0), y, s, a + 6 * v)


def phoenix(cr):
    red2 = (0.90, 0.20, 0.15)
    # tail plumes sweeping down and right
    for k, c in enumerate((GREEN, YELLOW, RED, BLUE, GREEN)):
        taper(cr, [(48, 60), (66 + k * 5, 80 + k * 4), (78 + k * 4, 108 + k * 2), (92 + k, 122 + k * 4)],
              7, 2, c, 0.8)
        circle(cr, 90 + k, 118 + k * 4, 3, mix(c, WHITE, 0.4), 0.5)
    # wing: layered feathers
    rows = ((GREEN, 22), (YELLOW, 17), (RED, 12))
    for ci, (c, rr) in enumerate(rows):
        for k in range(5):
            a = math.radians(-150 + k * 26)
            fx = 56 + math.cos(a) * rr * 1.4
            fy = 58 + math.sin(a) * rr * 1.2
            leaf(cr, 56, 60, math.degrees(a), rr * 1.5 + 6, 5, c, lw=0.8)
    blob(cr, [(38, 60), (46, 50), (60, 52), (66, 64), (56, 74), (42, 72)], red2)
    taper(cr, [(42, 56), (34, 44), (32, 34)], 9, 6, red2)
    blob(cr, [(26, 30), (32, 24), (40, 28), (38, 36), (30, 36)], red2)
    poly(cr, [(27, 31), (16, 35), (27, 34.5)], YELLOW, 0.6)
    circle(cr, 31, 29.5, 1.6, WHITE, 0.4)
    circle(cr, 31, 29.5, 0.8, INK, 0)
    for k in range(3):
        line(cr, [(34 + k * 2, 25), (38 + k * 4, 16 - k), (44 + k * 4, 14 + k)], GREEN if k % 2 else RED, 1.4)
    blob(cr, [(28, 36), (32, 44), (28, 48), (25, 42)], YELLOW, 0.6)


def card_paulownia(cr, n):
    if n == 41:
        paulownia_plant(cr, 0, low=True)
        phoenix(cr)
    elif n == 42:
        paulownia_plant(cr, 0, low=True)
        cr.rectangle(0, 30, 100, 22)
        fill_ink(cr, YELLOW, 1.0)
        for x in range(6, 100, 12):
            circle(cr, x, 41, 3, ORANGE, 0.5)
        paulownia_leaf(cr, 50, 92, 1.2, 0)
    else:
        paulownia_plant(cr, n - 43)


# ---- month 12: willow in the rain ---------------------------------------------------------

def willow(cr, x0=100, side=-1, n=5, length=110, v=0):
    """Willow branches hanging from the top edge on one side."""
    for k in range(n):
        sx = x0 + side * (6 + k * 9)
        pts = [(sx, -4), (sx + side * 4, length * 0.3), (sx - side * (3 + v), length * (0.6 + 0.06 * (k % 3))),
               (sx - side * 2, length * (0.85 + 0.05 * (k % 2)))]
        line(cr, pts, DGREEN, 1.0)
        s = catmull(pts, n=5)
        for i in range(2, len(s), 2):
            a = math.degrees(math.atan2(s[min(i + 1, len(s) - 1)][1] - s[i - 1][1],
                                        s[min(i + 1, len(s) - 1)][0] - s[i - 1][0]))
            leaf(cr, s[i][0], s[i][1], a + (35 if i % 4 else -35), 7, 1.6, GREEN, lw=0.5)


def rain(cr, density=10):
    for k in range(density):
        x = 8 + k * 9.3
        for j in range(3):
            y = 14 + ((k * 37 + j * 53) % 120)
            cr.move_to(x, y)
            cr.line_to(x - 3, y + 9)
    stroke(cr, (0.45, 0.45, 0.55), 0.6)


def stream(cr, top=132):
    cr.rectangle(0, top, 100, 30)
    rgb(cr, BLACK)
    cr.fill()
    for k in range(3):
        y = top + 7 + k * 8
        cr.move_to(0, y)
        for i in range(6):
            cr.curve_to(i * 17 + 5, y - 4, i * 17 + 12, y + 4, (i + 1) * 17, y)
        stroke(cr, RED, 1.6)


def rain_man(cr):
    # umbrella
    with local(cr, 64, 54, -18):
        cr.move_to(-32, 6)
        cr.curve_to(-28, -22, 28, -22, 32, 6)
        for k in range(8):
            cr.line_to(32 - (k + 1) * 8, 6 - (2 if k % 2 == 0 else 0))
        cr.close_path()
        fill_ink(cr, YELLOW, 1.1)
        for k in range(-3, 4):
            cr.move_to(0, -17)
            cr.line_to(k * 9, 5)
    stroke(cr, RED, 1.0)
    line(cr, [(64, 40), (68, 100)], DBROWN, 1.6, smooth_it=False)
    # robe
    blob(cr, [(50, 76), (62, 72), (74, 84), (78, 112), (82, 132), (46, 132), (40, 106), (44, 86)], BLACK)
    line(cr, [(54, 80), (56, 104), (52, 130)], WHITE, 1.2)
    blob(cr, [(60, 78), (70, 86), (74, 98), (66, 100), (60, 90)], RED, 0.8)
    circle(cr, 54, 70, 6.5, CREAM)
    circle(cr, 51.5, 69, 0.9, INK, 0)
    blob(cr, [(47, 66), (54, 60), (61, 65), (54, 63)], BLACK, 0.6)
    line(cr, [(66, 96), (68, 100)], CREAM, 2.6)
    # clogs
    cr.rectangle(48, 131, 12, 3)
    cr.rectangle(64, 131, 12, 3)
    fill_ink(cr, BROWN, 0.6)


def frog(cr, x, y, s=1.0):
    fg = (0.30, 0.62, 0.22)
    with local(cr, x, y, -20, s):
        taper(cr, [(4, 2), (12, 6), (16, 12)], 3, 1.6, fg, 0.6)
        blob(cr, [(-8, 0), (-2, -5), (6, -4), (8, 2), (0, 5), (-6, 4)], fg, 0.8)
        taper(cr, [(-4, 3), (-10, 8), (-14, 8)], 2.6, 1.4, fg, 0.6)
        circle(cr, -4, -5, 1.6, YELLOW, 0.4)
        circle(cr, -4, -5, 0.7, INK, 0)


def swallow(cr, x, y, s=1.0, ang=0.0):
    with local(cr, x, y, ang, s):
        blob(cr, [(-2, 2), (10, 12), (28, 18), (12, 4)], BLACK, 0.6)
        poly(cr, [(12, 0), (28, -5), (16, 1.5), (28, 6)], BLACK, 0.6)
        blob(cr, [(-15, 0), (-8, -3.5), (6, -2.5), (14, 0), (6, 3), (-8, 3.5)], BLACK, 0.6)
        blob(cr, [(-4, -2), (6, -16), (24, -26), (10, -10), (6, -2)], BLACK, 0.6)
        blob(cr, [(-14, 1), (-10, 3), (-7, 1)], RED, 0.4)
        blob(cr, [(-6, 2), (4, 3), (8, 1.5), (-2, 1)], WHITE, 0.3)
        circle(cr, -12, -1.2, 0.9, WHITE, 0)


def thunder_drum(cr):
    # dark storm cloud filling the top half
    cr.rectangle(0, 0, 100, 160)
    rgb(cr, (0.16, 0.16, 0.20))
    cr.fill()
    for k, (x, y, r) in enumerate(((16, 70, 18), (40, 60, 20), (66, 66, 18), (88, 58, 16),
                                   (28, 88, 16), (74, 90, 16))):
        circle(cr, x, y, r, (0.30, 0.30, 0.36), 0.8)
    # lightning
    poly(cr, [(70, 4), (52, 44), (64, 44), (42, 84), (76, 36), (62, 36), (80, 4)], YELLOW, 0.8)
    # the drum
    circle(cr, 46, 108, 21, RED, 1.2)
    for k in range(10):
        a = math.radians(k * 36)
        circle(cr, 46 + math.cos(a) * 18, 108 + math.sin(a) * 18, 1.3, YELLOW, 0.4)
    circle(cr, 46, 108, 15, CREAM, 0.8)
    for k in range(3):
        a0 = k * 120
        pts = []
        for j in range(7):
            a = math.radians(a0 + j * 22)
            r = 5.5 + j * 1.1
            pts.append((46 + math.cos(a) * r, 108 + math.sin(a) * r))
        taper(cr, pts, 7, 0.6, RED, 0.5)
        circle(cr, pts[0][0], pts[0][1], 3.8, RED, 0.5)
    # a clawed hand reaching out of the cloud
    blob(cr, [(78, 86), (92, 96), (96, 112), (86, 118), (76, 108), (70, 96)], RED, 1.0)
    for k in range(4):
        line(cr, [(78 + k * 4, 114 + k), (76 + k * 5, 124 + k), (72 + k * 5, 127 + k)], CREAM, 1.2)
    # willow sticking out below
    cr.rectangle(0, 136, 100, 24)
    rgb(cr, BLACK)
    cr.fill()
    for k in range(5):
        line(cr, [(6 + k * 20, 162), (10 + k * 20, 146), (4 + k * 20, 136)], RED, 2.0)


def card_rain(cr, n):
    if n == 45:
        willow(cr, 0, 1, 4, 96)
        rain(cr)
        stream(cr, 134)
        rain_man(cr)
        frog(cr, 20, 124, 1.3)
    elif n == 46:
        willow(cr, 100, -1, 5, 120)
        rain(cr, 8)
        stream(cr, 136)
        swallow(cr, 44, 72, 1.4, -25)
    elif n == 47:
        willow(cr, 100, -1, 5, 126)
        stream(cr, 138)
        ribbon(cr, 24, 20, 40, 110, 17, RED)
    else:
        thunder_drum(cr)


# ---- bonus cards ----------------------------------------------------------------------------

def card_bonus(cr, n):
    g = cairo.LinearGradient(0, 0, 100, 160)
    g.add_color_stop_rgb(0, 1.0, 0.90, 0.45)
    g.add_color_stop_rgb(0.5, 0.95, 0.74, 0.20)
    g.add_color_stop_rgb(1, 0.82, 0.56, 0.10)
    cr.rectangle(0, 0, 100, 160)
    cr.set_source(g)
    cr.fill()
    rrect_path(cr, 8, 8, 84, 144, 5)
    stroke(cr, DRED, 2.2)
    rrect_path(cr, 11.5, 11.5, 77, 137, 3.5)
    stroke(cr, DRED, 0.8)
    for x, y in ((84, 16), (16, 144), (84, 144)):
        plum_flower(cr, x, y, 5.5, RED, CREAM)
    # a lucky gourd-shaped coin behind the label
    circle(cr, 50, 80, 30, (1.0, 0.93, 0.6), 1.2)
    cr.new_sub_path()
    cr.arc(50, 80, 26, 0, 2 * math.pi)
    stroke(cr, DRED, 0.8)
    label = "×2" if n == 49 else "×3"
    text(cr, label, 50, 80, 34, DRED, BOLD, halo=CREAM, halo_w=3)
    text(cr, "보너스", 50, 130, 13, DRED, BOLD, halo=CREAM, halo_w=2)
    text(cr, "쌍피" if n == 49 else "쓰리피", 50, 32, 11, DRED, BOLD, halo=CREAM, halo_w=2)


MONTH_ART = {1: card_pine, 2: card_plum, 3: card_cherry, 4: card_black_clover, 5: card_iris,
             6: card_peony, 7: card_red_clover, 8: card_pampas, 9: card_mum, 10: card_maple,
             11: card_paulownia, 12: card_rain}


# ---- rendering ------------------------------------------------------------------------------

def _surface(w, h):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)


def _begin(w, h):
    s = _surface(w, h)
    cr = cairo.Context(s)
    cr.scale(w / UNIT_W, h / UNIT_H)
    scale = w / UNIT_W
    # keep outlines at least ~0.6 px wide on the small renders
    D.Pen.lw = max(0.8, 0.6 / scale)
    return s, cr, scale


def _card_outline(cr, scale=1.0):
    # the corner must stay a few pixels round even on the smallest back
    inset = max(0.8, 0.5 / scale)
    rrect_path(cr, inset, inset, UNIT_W - 2 * inset, UNIT_H - 2 * inset, max(CORNER, 3.2 / scale))


def render_face(n, w=FACE_W, h=FACE_H):
    s, cr, scale = _begin(w, h)
    small = scale < 0.7
    _card_outline(cr, scale)
    rgb(cr, CREAM)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    m = month_of(n)
    if n in MIRRORED:
        # the second pee of a month is the first one's picture turned round, as in real decks
        cr.translate(UNIT_W, 0)
        cr.scale(-1, 1)
    if m == 0:
        card_bonus(cr, n)
    else:
        MONTH_ART[m](cr, n)
    cr.restore()
    # corner marks, a little larger on the small pictures so they still read
    k = 1.3 if small else 1.0
    if n in BRIGHTS:
        bright_mark(cr, 4 + 12 * k, 4 + 12 * k, 11 * k)
    elif n in DOUBLE_PEES:
        pee_mark(cr, DOUBLE_PEES[n], 4 + 11 * k, 4 + 11 * k, 10 * k)
    elif n == 33:
        pee_mark(cr, "2", 4 + 8 * k, 4 + 8 * k, 7 * k)
    elif m == 0:
        bonus_mark(cr, "×2" if n == 49 else "×3", 4 + 12 * k, 4 + 12 * k, 11 * k)
    if m:
        month_mark(cr, m, 100 - 4 - 9 * k, 4 + 9 * k, 11 * k)
    _card_outline(cr, scale)
    rgb(cr, INK)
    cr.set_line_width(1.6 if not small else 2.6)
    cr.stroke()
    return s


def render_back(w, h, bomb=False):
    s, cr, scale = _begin(w, h)
    small = scale < 0.5
    _card_outline(cr, scale)
    rgb(cr, (0.66, 0.07, 0.10))
    cr.fill()
    rrect_path(cr, 9, 9, 82, 142, 5)
    stroke(cr, (0.40, 0.02, 0.05), 6 if not small else 10)
    if not small:
        rrect_path(cr, 15, 15, 70, 130, 3)
        stroke(cr, (0.48, 0.03, 0.06), 1.2)
    if bomb:
        circle(cr, 50, 82, 34, CREAM, 1.6)
        circle(cr, 46, 88, 22, BLACK, 1.0)
        circle(cr, 39, 80, 6, (0.45, 0.45, 0.5), 0)
        cr.rectangle(52, 60, 10, 8)
        fill_ink(cr, GREY, 1.0)
        line(cr, [(58, 61), (64, 52), (72, 50)], DBROWN, 2.0)
        for k in range(8):
            a = math.radians(k * 45)
            cr.move_to(73 + math.cos(a) * 2, 49 + math.sin(a) * 2)
            cr.line_to(73 + math.cos(a) * 8, 49 + math.sin(a) * 8)
        stroke(cr, ORANGE, 2.2)
        circle(cr, 73, 49, 3, YELLOW, 0.6)
        text(cr, "폭탄", 50, 132, 16, CREAM, BOLD, halo=(0.4, 0.02, 0.05), halo_w=2.5)
    _card_outline(cr, scale)
    rgb(cr, INK)
    cr.set_line_width(1.6 if not small else 4.0)
    cr.stroke()
    return s


def render_shadow(w=FACE_W, h=FACE_H):
    # soft shadow: stacked rounded rects with falling alpha approximate a blur
    s = _surface(w, h)
    cr = cairo.Context(s)
    steps = 8
    for i in range(steps):
        inset = 2 + i * 1.1
        rrect_path(cr, inset + 1.5, inset + 2.5, w - 2 * inset - 1.5, h - 2 * inset - 2.5, max(2, CORNER + 4 - i))
        cr.set_source_rgba(0, 0, 0, 0.055)
        cr.fill()
    return s


def all_pictures():
    """(file name, width, height, render function) for every output picture."""
    out = [("p0.png", FACE_W, FACE_H, lambda: render_back(FACE_W, FACE_H))]
    for n in range(1, 51):
        out.append(("p%d.png" % n, FACE_W, FACE_H, lambda n=n: render_face(n)))
        out.append(("h_p%d.png" % n, PILE_W, PILE_H, lambda n=n: render_face(n, PILE_W, PILE_H)))
    out.append(("p52.png", FACE_W, FACE_H, lambda: render_back(FACE_W, FACE_H, bomb=True)))
    out.append(("p_mini.png", MINI_W, MINI_H, lambda: render_back(MINI_W, MINI_H)))
    out.append(("shadow.png", FACE_W, FACE_H, render_shadow))
    return out


def write_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    pics = all_pictures()
    for name, w, h, fn in pics:
        fn().write_to_png(os.path.join(out_dir, name))
    bad = []
    for name, w, h, _ in pics:
        path = os.path.join(out_dir, name)
        try:
            got = cairo.ImageSurface.create_from_png(path)
            if (got.get_width(), got.get_height()) != (w, h):
                bad.append("%s is %dx%d, want %dx%d" % (name, got.get_width(), got.get_height(), w, h))
        except (OSError, cairo.Error, MemoryError) as e:
            bad.append("%s: %s" % (name, e))
    for b in bad:
        print("cards.py: " + b, file=sys.stderr)
    return 0 if not bad else 1


def contact_sheet(path, zoom=1.0, only=None):
    nums = list(range(1, 51)) if only is None else only
    cols = 10 if only is None else min(10, len(nums))
    cw, ch = FACE_W + 12, FACE_H + 22
    pw, ph = PILE_W + 8, PILE_H + 18
    rows = (len(nums) + cols - 1) // cols
    extra_h = ph * rows + 10 + ch
    W = max(cols * cw, 5 * cw) + 10
    H = ch * rows + extra_h + 20
    s = _surface(int(W * zoom), int(H * zoom))
    cr = cairo.Context(s)
    cr.scale(zoom, zoom)
    cr.set_source_rgb(0.18, 0.42, 0.25)
    cr.paint()

    def put(surf, x, y, label):
        cr.set_source_surface(surf, x, y)
        cr.paint()
        cr.set_source_rgb(1, 1, 1)
        cr.select_font_face("NanumGothic", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(12)
        cr.move_to(x, y + surf.get_height() + 13)
        cr.show_text(label)

    for i, n in enumerate(nums):
        put(render_face(n), 6 + (i % cols) * cw, 6 + (i // cols) * ch, str(n))
    y0 = 6 + rows * ch
    for i, n in enumerate(nums):
        put(render_face(n, PILE_W, PILE_H), 6 + (i % cols) * pw * 2, y0 + (i // cols) * ph, "h%d" % n)
    y1 = y0 + rows * ph + 10
    put(render_back(FACE_W, FACE_H), 6, y1, "p0")
    put(render_back(FACE_W, FACE_H, True), 6 + cw, y1, "p52")
    put(render_back(MINI_W, MINI_H), 6 + 2 * cw, y1, "mini")
    cr.rectangle(6 + 3 * cw - 4, y1 - 4, 2 * cw, ch)
    cr.set_source_rgb(0.85, 0.85, 0.8)
    cr.fill()
    put(render_shadow(), 6 + 3 * cw, y1, "shadow")
    put(render_shadow(), 6 + 4 * cw + 3, y1 + 4, "")
    put(render_face(1), 6 + 4 * cw, y1, "")
    s.write_to_png(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", help="directory to write the pictures into")
    ap.add_argument("--contact", help="write a contact sheet PNG here")
    ap.add_argument("--zoom", type=float, default=1.0, help="contact sheet zoom")
    ap.add_argument("--only", help="contact sheet: comma-separated card numbers")
    a = ap.parse_args(argv)
    if not a.out and not a.contact:
        ap.error("give --out DIR and/or --contact FILE")
    rc = 0
    if a.out:
        rc = write_all(a.out)
    if a.contact:
        only = [int(x) for x in a.only.split(",")] if a.only else None
        contact_sheet(a.contact, a.zoom, only)
    return rc


if __name__ == "__main__":
    sys.exit(main())
