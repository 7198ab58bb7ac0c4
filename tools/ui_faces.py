"""Portraits: the nine opponents and the player, drawn as simple flat busts.

Each character differs in hair, face, eyes, facial hair, clothes and backdrop so that
a player tells them apart at a glance, even at 76 px.
"""
import math

from ui_draw import rgb, shade, rrect, vgrad, rgrad

SKIN = (0.98, 0.82, 0.66)
SKIN_OLD = (0.93, 0.76, 0.62)
SKIN_TAN = (0.86, 0.64, 0.46)

# Opponents 1 (gentle) to 9 (formidable). "name" is the opponent's name as the text table
# has it (texts 801-809) and "who" what the drawing shows; tools/ui_faces_test.py keeps the
# names in step with the table, so a face can never again sit on someone else's name.
OPPONENTS = {
    1: dict(name="옆집 할머니", who="an old woman: white bun with a hairpin, wrinkles, hanbok",
            skin=SKIN_OLD, hair="bun", hair_col=(0.90, 0.90, 0.92), eyes="smile", mouth="smile",
            wrinkles=True, cloth=(0.55, 0.35, 0.70), collar="hanbok", cheeks=True,
            bg=((0.86, 0.78, 0.96), (0.58, 0.45, 0.78)), hairpin=(0.2, 0.6, 0.4)),
    2: dict(name="복덕방 김씨", who="a middle-aged man: balding, glasses, moustache, knitted vest",
            skin=SKIN_TAN, hair="bald", hair_col=(0.20, 0.17, 0.15), eyes="round", mouth="smile",
            beard="moustache", cloth=(0.62, 0.48, 0.30), collar="vest", glasses="round",
            bg=((0.70, 0.88, 0.60), (0.35, 0.60, 0.30))),
    3: dict(name="시장 박여사", who="a market woman: tight perm, headscarf, apron over a pink top",
            skin=SKIN, hair="perm", hair_col=(0.22, 0.12, 0.10), eyes="smile", mouth="open",
            cloth=(0.88, 0.30, 0.50), collar="apron", earrings=(0.98, 0.85, 0.3), lips=True,
            scarf=(0.98, 0.78, 0.20), bg=((1.0, 0.80, 0.50), (0.92, 0.52, 0.20)), cheeks=True),
    4: dict(name="약장수 최씨", who="a travelling peddler: fedora, twirled moustache, shouting, bow tie",
            skin=SKIN, hair="fedora", hair_col=(0.12, 0.10, 0.09), hat_col=(0.55, 0.42, 0.28),
            eyes="round", mouth="open", beard="twirl", cloth=(0.78, 0.68, 0.50), collar="bowtie",
            tie=(0.80, 0.12, 0.15), bg=((0.98, 0.90, 0.60), (0.85, 0.62, 0.25))),
    5: dict(name="마을 이장님", who="a village head: grey side-parted hair, glasses, suit and tie",
            skin=SKIN_OLD, hair="side", hair_col=(0.62, 0.62, 0.64), eyes="narrow", mouth="smile",
            wrinkles=True, cloth=(0.20, 0.24, 0.34), collar="suit", tie=(0.15, 0.45, 0.30),
            glasses="square", bg=((0.74, 0.80, 0.90), (0.42, 0.50, 0.66))),
    6: dict(name="노름꾼 황씨", who="a gambler: messy hair, stubble, a scar, toothpick, open shirt",
            skin=SKIN_TAN, hair="messy", hair_col=(0.10, 0.08, 0.07), eyes="narrow",
            mouth="smirk", beard="stubble", toothpick=True, scar=True, cloth=(0.55, 0.62, 0.28),
            collar="open", bg=((0.62, 0.70, 0.55), (0.28, 0.34, 0.22))),
    7: dict(name="큰손 강사장", who="a rich boss: slicked hair, sunglasses, black suit, gold chain",
            skin=SKIN_TAN, hair="slick", hair_col=(0.06, 0.05, 0.05), eyes="sunglasses",
            mouth="smirk", cloth=(0.12, 0.12, 0.12), collar="open", chain=True,
            bg=((0.80, 0.30, 0.25), (0.40, 0.08, 0.08))),
    8: dict(name="전설의 타짜", who="a legendary old master: white topknot, long beard, eyes closed",
            skin=SKIN_OLD, hair="topknot", hair_col=(0.92, 0.92, 0.94), eyes="closed",
            mouth="flat", beard="long", wrinkles=True, cloth=(0.85, 0.85, 0.80), collar="hanbok",
            bg=((0.55, 0.85, 0.82), (0.15, 0.48, 0.50))),
    9: dict(name="화투 황제", who="an emperor: gold crown, stern eyes, thin beard, red dragon robe",
            skin=SKIN, hair="crown", hair_col=(0.05, 0.05, 0.06), eyes="sharp", mouth="flat",
            beard="thin", cloth=(0.70, 0.08, 0.10), collar="robe",
            bg=((0.40, 0.34, 0.22), (0.10, 0.08, 0.06)), gold_trim=True),
}

PLAYER = dict(skin=SKIN, hair="spiky", hair_col=(0.10, 0.08, 0.08), eyes="round", mouth="grin",
              cloth=(0.18, 0.42, 0.80), collar="tee", headband=(0.85, 0.12, 0.15),
              bg=((0.98, 0.92, 0.72), (0.85, 0.65, 0.30)), young=True)


def _ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def _fill(c, col, a=1.0):
    rgb(c, col, a)
    c.fill()


def _line(c, col, w, pts, close=False):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()
    c.set_line_width(w)
    rgb(c, col)
    c.stroke()


def bust(c, p):
    """Draws a character into the unit box 0..100 (head centred at (50, 44))."""
    ink = (0.12, 0.08, 0.06)
    skin, hair = p["skin"], p["hair_col"]
    c.set_line_cap(1)
    c.set_line_join(1)

    # Hair that falls behind the head.
    if p["hair"] == "long":
        c.move_to(24, 40)
        c.curve_to(18, 75, 22, 92, 30, 100)
        c.line_to(70, 100)
        c.curve_to(78, 92, 82, 75, 76, 40)
        c.close_path()
        _fill(c, hair)
    if p["hair"] == "bun":
        _ellipse(c, 50, 14, 13, 10)
        _fill(c, shade(hair, 0.92))
    if p["hair"] == "topknot":
        _ellipse(c, 50, 13, 7, 8)
        _fill(c, shade(hair, 0.9))

    # Shoulders and clothes.
    cloth = p["cloth"]
    c.move_to(8, 100)
    c.curve_to(10, 80, 26, 72, 50, 72)
    c.curve_to(74, 72, 90, 80, 92, 100)
    c.close_path()
    c.set_source(vgrad(72, 100, [(0, shade(cloth, 1.15)), (1, shade(cloth, 0.8))]))
    c.fill()
    # Neck.
    rrect(c, 42, 60, 16, 16, 4)
    _fill(c, shade(skin, 0.9))
    col = p["collar"]
    if col == "hanbok":
        # Wrapped collar: the white band of the right side runs down under the left one.
        _line(c, WHITE_OF, 5, [(63, 73), (51, 86)])
        _line(c, WHITE_OF, 5, [(37, 73), (57, 99)])
        c.move_to(53, 90)
        c.curve_to(62, 92, 70, 96, 74, 100)
        c.set_line_width(1.5)
        rgb(c, shade(cloth, 0.6))
        c.stroke()
    elif col == "suit":
        c.move_to(40, 73)
        c.line_to(50, 90)
        c.line_to(60, 73)
        c.close_path()
        _fill(c, WHITE_OF)
        c.move_to(48, 78)
        c.line_to(52, 78)
        c.line_to(54, 98)
        c.line_to(50, 100)
        c.line_to(46, 98)
        c.close_path()
        _fill(c, p["tie"])
    elif col == "shirt":
        c.move_to(40, 73)
        c.line_to(50, 84)
        c.line_to(60, 73)
        c.line_to(56, 72)
        c.line_to(50, 78)
        c.line_to(44, 72)
        c.close_path()
        _fill(c, WHITE_OF)
    elif col == "open":
        c.move_to(42, 73)
        c.line_to(50, 90)
        c.line_to(58, 73)
        c.close_path()
        _fill(c, shade(skin, 0.9))
        if p.get("chain"):
            c.move_to(42, 75)
            c.curve_to(44, 88, 56, 88, 58, 75)
            c.set_line_width(2.6)
            rgb(c, (0.98, 0.8, 0.25))
            c.stroke()
    elif col == "robe":
        _line(c, (0.98, 0.8, 0.3), 4, [(63, 73), (51, 86)])
        _line(c, (0.98, 0.8, 0.3), 4, [(37, 73), (57, 99)])
        c.arc(50, 92, 3, 0, 2 * math.pi)
        _fill(c, (0.98, 0.8, 0.3))
    elif col == "round":
        _ellipse(c, 50, 74, 10, 4)
        _fill(c, shade(skin, 0.92))
    elif col == "apron":
        # A market apron: a cream bib on straps over the top, with a pocket.
        _ellipse(c, 50, 74, 10, 4)
        _fill(c, shade(skin, 0.92))
        _line(c, (0.96, 0.93, 0.84), 3, [(38, 74), (40, 86)])
        _line(c, (0.96, 0.93, 0.84), 3, [(62, 74), (60, 86)])
        rrect(c, 36, 84, 28, 18, 3)
        _fill(c, (0.96, 0.93, 0.84))
        rrect(c, 43, 90, 14, 7, 2)
        _fill(c, (0.84, 0.80, 0.70))
    elif col in ("vest", "bowtie"):
        # A white shirt collar under a knitted vest (vest) or a loud jacket with a bow tie.
        c.move_to(40, 73)
        c.line_to(50, 92 if col == "vest" else 86)
        c.line_to(60, 73)
        c.close_path()
        _fill(c, WHITE_OF)
        for sx in (-1, 1):
            c.move_to(50 + sx * 10, 72)
            c.line_to(50 + sx * 3, 79)
            c.line_to(50 + sx * 1, 73)
            c.close_path()
            _fill(c, shade(WHITE_OF, 0.85))
        if col == "vest":
            for k in range(3):
                c.arc(50, 91 + k * 3.5, 1.1, 0, 2 * math.pi)
                _fill(c, shade(cloth, 0.55))
        else:
            bow = p["tie"]
            for sx in (-1, 1):
                c.move_to(50, 79)
                c.line_to(50 + sx * 7, 75)
                c.line_to(50 + sx * 7, 83)
                c.close_path()
                _fill(c, bow)
            c.arc(50, 79, 2, 0, 2 * math.pi)
            _fill(c, shade(bow, 0.7))
    elif col == "tee":
        c.arc(50, 73, 8, 0, math.pi)
        _fill(c, shade(skin, 0.92))

    # Ears and head.
    for ex in (25, 75):
        _ellipse(c, ex, 46, 5, 7)
        _fill(c, shade(skin, 0.93))
    if p.get("earrings"):
        for ex in (24, 76):
            c.arc(ex, 56, 3, 0, 2 * math.pi)
            _fill(c, p["earrings"])
    rx, ry = (24, 27) if not p.get("young") else (25, 26)
    _ellipse(c, 50, 44, rx, ry)
    c.set_source(rgrad(44, 36, 4, 34, [(0, shade(skin, 1.06)), (1, shade(skin, 0.9))]))
    c.fill()

    # Hair on top of the head.
    h = p["hair"]
    if h in ("short", "cap", "spiky", "side", "slick", "long", "bun", "topknot", "gat",
             "fedora", "crown"):
        c.move_to(25, 44)
        if h == "spiky":
            pts = [(24, 40), (22, 26), (30, 28), (30, 14), (40, 22), (46, 8), (52, 20), (62, 10),
                   (64, 23), (74, 16), (72, 28), (80, 30), (76, 44)]
            c.move_to(*pts[0])
            for q in pts[1:]:
                c.line_to(*q)
            c.curve_to(70, 30, 40, 24, 24, 40)
        elif h == "side":
            c.curve_to(22, 22, 40, 12, 54, 14)
            c.curve_to(70, 14, 80, 24, 76, 44)
            c.curve_to(72, 32, 60, 26, 40, 28)
            c.curve_to(32, 30, 28, 36, 25, 44)
        elif h == "slick":
            c.curve_to(22, 18, 44, 12, 56, 14)
            c.curve_to(72, 16, 80, 26, 76, 44)
            c.curve_to(72, 26, 50, 22, 28, 34)
        elif h == "gat":
            c.curve_to(24, 28, 36, 22, 50, 22)
            c.curve_to(64, 22, 76, 28, 75, 44)
            c.curve_to(70, 34, 30, 34, 25, 44)
        else:
            c.curve_to(22, 20, 40, 14, 50, 15)
            c.curve_to(62, 14, 80, 20, 75, 44)
            c.curve_to(70, 32, 56, 26, 50, 28)
            c.curve_to(40, 26, 30, 32, 25, 44)
        c.close_path()
        _fill(c, hair)
        if h == "side":
            _line(c, shade(hair, 1.5), 1.2, [(36, 22), (48, 18)])
        if h == "slick":
            for k in range(3):
                c.move_to(32 + k * 8, 26 - k)
                c.curve_to(44 + k * 6, 17, 58 + k * 4, 16, 70, 24 + k)
                c.set_line_width(1)
                rgb(c, shade(hair, 3.5), 0.5)
                c.stroke()
    if h == "bald":
        for sx in (1, -1):
            c.move_to(50 + sx * 25, 50)
            c.curve_to(50 + sx * 27, 38, 50 + sx * 24, 32, 50 + sx * 19, 30)
            c.curve_to(50 + sx * 20, 38, 50 + sx * 21, 44, 50 + sx * 25, 50)
            c.close_path()
            _fill(c, hair)
        c.move_to(40, 24)
        c.curve_to(44, 22, 50, 21, 56, 22)
        c.set_line_width(2)
        rgb(c, WHITE_OF, 0.45)
        c.stroke()
    if h == "messy":
        # Uncombed tufts standing every which way.
        pts = [(24, 44), (20, 34), (26, 32), (22, 22), (32, 24), (32, 13), (41, 19), (46, 8),
               (52, 17), (60, 9), (63, 19), (72, 14), (71, 25), (81, 27), (75, 34), (78, 44)]
        c.move_to(*pts[0])
        for q in pts[1:]:
            c.line_to(*q)
        c.curve_to(70, 30, 56, 24, 48, 30)
        c.curve_to(40, 26, 30, 32, 24, 44)
        c.close_path()
        _fill(c, hair)
    if h == "perm":
        for i, (px, py) in enumerate([(26, 36), (30, 26), (38, 19), (48, 16), (58, 17), (67, 21),
                                      (73, 29), (76, 38), (22, 46), (78, 47), (24, 56), (76, 56),
                                      (42, 24), (54, 24), (33, 31), (66, 30)]):
            c.arc(px, py, 7.5 if i < 12 else 6, 0, 2 * math.pi)
            _fill(c, shade(hair, 1.0 + 0.15 * (i % 3)))
    if h == "cap":
        cap = p["cap_col"]
        c.move_to(24, 36)
        c.curve_to(24, 14, 76, 14, 76, 36)
        c.close_path()
        _fill(c, cap)
        c.move_to(22, 36)
        c.curve_to(40, 30, 60, 30, 86, 38)
        c.curve_to(70, 42, 40, 40, 22, 40)
        c.close_path()
        _fill(c, shade(cap, 0.75))
        c.arc(50, 17, 2.2, 0, 2 * math.pi)
        _fill(c, shade(cap, 1.5))
    if h == "gat":
        # Black horsehair hat: a tall crown and a wide see-through brim.
        rrect(c, 38, 4, 24, 20, 5)
        _fill(c, hair, 0.95)
        _ellipse(c, 50, 24, 36, 5)
        _fill(c, hair, 0.75)
        _ellipse(c, 50, 24, 36, 5)
        c.set_line_width(1)
        rgb(c, (0.3, 0.3, 0.32))
        c.stroke()
        _line(c, (0.9, 0.75, 0.3), 1.5, [(28, 28), (32, 62)])
        _line(c, (0.9, 0.75, 0.3), 1.5, [(72, 28), (68, 62)])
    if h == "fedora":
        # A peddler's felt hat: a dented crown with a dark band and a wide brim.
        hat = p["hat_col"]
        c.move_to(30, 30)
        c.curve_to(30, 10, 70, 10, 70, 30)
        c.close_path()
        _fill(c, hat)
        _line(c, shade(hat, 0.75), 1.4, [(44, 14), (50, 18), (56, 14)])
        c.rectangle(30, 25, 40, 5)
        _fill(c, shade(hat, 0.45))
        _ellipse(c, 50, 31, 33, 5)
        _fill(c, shade(hat, 0.88))
    if h == "crown":
        # A gold crown with three points and jewels.
        gold, dark = (0.98, 0.80, 0.25), (0.70, 0.48, 0.08)
        c.move_to(28, 30)
        for q in ((26, 10), (36, 20), (43, 4), (50, 16), (57, 4), (64, 20), (74, 10), (72, 30)):
            c.line_to(*q)
        c.close_path()
        c.set_source(vgrad(4, 30, [(0, shade(gold, 1.1)), (1, dark)]))
        c.fill()
        c.rectangle(27, 25, 46, 6)
        _fill(c, dark)
        for jx, jc in ((38, (0.2, 0.5, 0.9)), (50, (0.85, 0.1, 0.15)), (62, (0.2, 0.7, 0.35))):
            c.arc(jx, 28, 2.2, 0, 2 * math.pi)
            _fill(c, jc)
        for tx in (26, 43, 57, 74):
            c.arc(tx, 4 if tx in (43, 57) else 10, 2, 0, 2 * math.pi)
            _fill(c, WHITE_OF)
    if p.get("scarf"):
        # A headscarf tied over the perm, the knot on one side.
        sc = p["scarf"]
        c.move_to(24, 30)
        c.curve_to(30, 14, 70, 14, 76, 30)
        c.curve_to(62, 24, 38, 24, 24, 30)
        c.close_path()
        _fill(c, sc)
        for k in range(4):
            c.arc(36 + k * 9, 21 + (k % 2) * 2, 1.4, 0, 2 * math.pi)
            _fill(c, WHITE_OF, 0.8)
        for sx, ang in ((1, 0.5), (1, -0.2)):
            _ellipse(c, 79 + sx * 2, 28 + ang * 6, 5, 3)
            _fill(c, shade(sc, 0.85))
    if p.get("headband"):
        c.move_to(25, 33)
        c.curve_to(40, 26, 60, 26, 75, 33)
        c.line_to(75, 38)
        c.curve_to(60, 31, 40, 31, 25, 38)
        c.close_path()
        _fill(c, p["headband"])
        c.arc(46, 31, 2.5, 0, 2 * math.pi)
        _fill(c, WHITE_OF)
    if p.get("hairpin"):
        if h == "bun":
            # A binyeo through the bun.
            rrect(c, 32, 12, 36, 3.5, 1.7)
            _fill(c, p["hairpin"])
            c.arc(68, 13.7, 3, 0, 2 * math.pi)
            _fill(c, shade(p["hairpin"], 1.4))
        else:
            # A flower pin on the side of the hair.
            for i in range(5):
                a = i * 2 * math.pi / 5
                c.arc(66 + 3.2 * math.cos(a), 26 + 3.2 * math.sin(a), 2.6, 0, 2 * math.pi)
                _fill(c, (1, 0.55, 0.65))
            c.arc(66, 26, 1.8, 0, 2 * math.pi)
            _fill(c, p["hairpin"])

    # Eyebrows and eyes.
    e = p["eyes"]
    brow = shade(hair, 0.9) if h not in ("bun", "topknot") else (0.7, 0.7, 0.72)
    if e == "sharp":
        _line(c, brow, 2.6, [(35, 38), (45, 41)])
        _line(c, brow, 2.6, [(65, 38), (55, 41)])
    elif e != "sunglasses":
        _line(c, brow, 2.2, [(35, 38), (40, 36), (45, 38)])
        _line(c, brow, 2.2, [(55, 38), (60, 36), (65, 38)])
    for ex in (40, 60):
        if e == "round":
            _ellipse(c, ex, 45, 3.2, 3.8)
            _fill(c, ink)
            c.arc(ex + 1, 44, 1, 0, 2 * math.pi)
            _fill(c, WHITE_OF)
        elif e == "lashes":
            _ellipse(c, ex, 45, 3.4, 4.0)
            _fill(c, ink)
            c.arc(ex + 1, 44, 1.1, 0, 2 * math.pi)
            _fill(c, WHITE_OF)
            sx = -1 if ex == 40 else 1
            _line(c, ink, 1.2, [(ex + sx * 3, 42), (ex + sx * 5.5, 40)])
        elif e == "smile":
            c.arc(ex, 46, 3.5, math.pi * 1.1, math.pi * 1.9)
            c.set_line_width(2)
            rgb(c, ink)
            c.stroke()
        elif e == "narrow":
            _line(c, ink, 2.2, [(ex - 3.5, 45), (ex + 3.5, 45)])
        elif e == "closed":
            c.arc(ex, 44, 3.5, math.pi * 0.15, math.pi * 0.85)
            c.set_line_width(1.8)
            rgb(c, ink)
            c.stroke()
        elif e == "sharp":
            c.move_to(ex - 4, 45)
            c.line_to(ex + 4, 44 if ex == 40 else 46)
            c.line_to(ex, 47)
            c.close_path()
            _fill(c, ink)
    if e == "sunglasses":
        for ex in (40, 60):
            rrect(c, ex - 8, 40, 16, 9, 3)
            _fill(c, (0.05, 0.05, 0.08))
            _line(c, (0.6, 0.7, 0.9), 1.2, [(ex - 5, 42), (ex - 1, 42)])
        _line(c, (0.05, 0.05, 0.08), 2, [(48, 43), (52, 43)])
    g = p.get("glasses")
    if g:
        for ex in (40, 60):
            if g == "round":
                c.arc(ex, 45, 6.5, 0, 2 * math.pi)
            else:
                rrect(c, ex - 7, 40, 14, 10, 1.5)
            c.set_line_width(1.6)
            rgb(c, (0.15, 0.12, 0.1))
            c.stroke()
        _line(c, (0.15, 0.12, 0.1), 1.6, [(46.5, 44), (53.5, 44)])

    # Nose, cheeks, mouth.
    _line(c, shade(skin, 0.72), 1.6, [(50, 47), (48, 53), (51, 54)])
    if p.get("cheeks"):
        for ex in (35, 65):
            _ellipse(c, ex, 53, 4.5, 2.6)
            _fill(c, (0.98, 0.5, 0.5), 0.45)
    if p.get("wrinkles"):
        for ex, sx in ((33, -1), (67, 1)):
            _line(c, shade(skin, 0.75), 1, [(ex, 47), (ex + sx * 2, 50)])
        _line(c, shade(skin, 0.75), 1, [(42, 31), (58, 31)])
    m = p["mouth"]
    mouth_col = (0.75, 0.2, 0.25) if p.get("lips") else ink
    if m == "smile":
        c.arc(50, 56, 6, math.pi * 0.15, math.pi * 0.85)
        c.set_line_width(2)
        rgb(c, mouth_col)
        c.stroke()
    elif m == "grin":
        c.move_to(43, 57)
        c.curve_to(45, 64, 55, 64, 57, 57)
        c.close_path()
        _fill(c, (0.55, 0.1, 0.12))
        c.move_to(44, 57.5)
        c.line_to(56, 57.5)
        c.line_to(55, 59)
        c.line_to(45, 59)
        c.close_path()
        _fill(c, WHITE_OF)
    elif m == "open":
        _ellipse(c, 50, 59, 4.5, 3.5)
        _fill(c, (0.6, 0.12, 0.16))
    elif m == "flat":
        _line(c, ink, 2, [(45, 59), (55, 59)])
    elif m == "smirk":
        c.move_to(44, 59)
        c.curve_to(48, 60, 53, 59, 57, 55.5)
        c.set_line_width(2)
        rgb(c, ink)
        c.stroke()
    if p.get("toothpick"):
        _line(c, (0.90, 0.78, 0.55), 1.5, [(55, 57.5), (66, 61)])
    if p.get("scar"):
        _line(c, (0.7, 0.3, 0.3), 1.4, [(64, 50), (70, 57)])
        _line(c, (0.7, 0.3, 0.3), 1, [(65, 54), (68, 52)])

    b = p.get("beard")
    if b == "moustache":
        c.move_to(40, 56)
        c.curve_to(44, 51, 49, 53, 50, 54)
        c.curve_to(51, 53, 56, 51, 60, 56)
        c.curve_to(55, 55, 52, 56, 50, 56)
        c.curve_to(48, 56, 45, 55, 40, 56)
        c.close_path()
        _fill(c, hair)
    elif b == "twirl":
        # A showman's moustache with the ends curled up.
        c.move_to(42, 56)
        c.curve_to(45, 52, 49, 53, 50, 54)
        c.curve_to(51, 53, 55, 52, 58, 56)
        c.curve_to(54, 55.5, 52, 56, 50, 56)
        c.curve_to(48, 56, 46, 55.5, 42, 56)
        c.close_path()
        _fill(c, hair)
        for sx in (-1, 1):
            c.move_to(50 + sx * 8, 56)
            c.curve_to(50 + sx * 12, 57, 50 + sx * 14, 54, 50 + sx * 12, 51)
            c.set_line_width(1.6)
            rgb(c, hair)
            c.stroke()
    elif b == "stubble":
        # A few days' beard: a grey shadow over the jaw, flecked.
        c.move_to(30, 52)
        c.curve_to(32, 68, 42, 71, 50, 71)
        c.curve_to(58, 71, 68, 68, 70, 52)
        c.curve_to(64, 60, 58, 62, 50, 62)
        c.curve_to(42, 62, 36, 60, 30, 52)
        c.close_path()
        _fill(c, (0.25, 0.22, 0.24), 0.28)
        for row in range(3):
            for i in range(9):
                a = math.pi * (0.12 + 0.76 * (i + 0.5 * (row % 2)) / 9)
                c.arc(50 + (15 + row * 2.2) * math.cos(a), 53 + (9 + row * 2.6) * math.sin(a),
                      0.55, 0, 2 * math.pi)
                _fill(c, (0.15, 0.12, 0.12), 0.6)
    elif b == "thin":
        _line(c, hair, 1.5, [(43, 56), (47, 54), (50, 55), (53, 54), (57, 56)])
        _line(c, hair, 1.3, [(50, 64), (50, 69)])
    elif b == "long":
        c.move_to(34, 54)
        c.curve_to(36, 70, 44, 88, 50, 94)
        c.curve_to(56, 88, 64, 70, 66, 54)
        c.curve_to(60, 62, 40, 62, 34, 54)
        c.close_path()
        _fill(c, hair)
        c.move_to(41, 57)
        c.curve_to(45, 53, 55, 53, 59, 57)
        c.curve_to(54, 56, 46, 56, 41, 57)
        _fill(c, shade(hair, 0.9))
        for k in range(4):
            _line(c, shade(hair, 0.82), 0.8, [(42 + k * 5, 64), (46 + k * 2, 82)])


WHITE_OF = (1, 1, 1)


def portrait(c, w, h, p, frame_col, radius=10, face_scale=1.0, face_dy=0.0):
    """A framed portrait filling w x h."""
    rrect(c, 1, 1, w - 2, h - 2, radius)
    top, bottom = p["bg"]
    c.set_source(vgrad(0, h, [(0, top), (1, bottom)]))
    c.fill_preserve()
    c.save()
    c.clip()
    # A soft halo behind the head.
    c.arc(w / 2, h * 0.45, min(w, h) * 0.42, 0, 2 * math.pi)
    c.set_source(rgrad(w / 2, h * 0.45, 0, min(w, h) * 0.42,
                       [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    c.fill()
    s = min(w, h * 1.1) / 100 * face_scale
    c.translate(w / 2 - 50 * s, h - 100 * s + face_dy)
    c.scale(s, s)
    bust(c, p)
    c.restore()
    rrect(c, 1.5, 1.5, w - 3, h - 3, radius)
    c.set_line_width(3)
    rgb(c, frame_col)
    c.stroke()
