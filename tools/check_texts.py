#!/usr/bin/env python3
"""Checks the three data files the game reads at start-up.

  string_ko.dat  ID;text lines (the text table)
  lvl.dat        9 rows of 10 comma-separated ints (deal profiles)
  char.dat       9 rows of 20 comma-separated ints (valuation weights)

Each file is first cut up exactly as the game cuts it (split at a separator, carriage
returns dropped from every piece a separator ends, an empty last piece dropped, atoi for
numbers), then held to the stricter rules the files are written by: clean integers, no
blank lines, no carriage returns, a final line feed. The text table is also checked
against the IDs the game asks for, the placeholders each caller passes and the line-break
marks each caller converts, as documented in assets/data/TEXTS.md, and every character
is looked up in the character maps of the two fonts the labels use.

Exit status 0 when everything holds, 1 with one line per fault otherwise.
"""

import argparse
import os
import re
import struct
import sys

# The rules page: its frame's texts, then per page a title, a body and the captions.
RULES_PAGE_IDS = (
    set(range(2100, 2104))
    | set(range(2110, 2114))
    | set(range(2120, 2127))
    | set(range(2130, 2135))
    | set(range(2140, 2143))
    | set(range(2150, 2155))
    | set(range(2160, 2165))
    | set(range(2170, 2175))
    | set(range(2180, 2184))
    | set(range(2190, 2192))
    | set(range(2200, 2207))
)

# Every text ID the game looks up. 112 + Go count: the count is 0 to 8 when the
# Go/Stop dialog opens (at most one Go per turn, the dialog only while cards are left).
REQUIRED_IDS = sorted(
    set(range(60, 67))
    | {100, 110, 111}
    | set(range(112, 121))
    | set(range(121, 136))
    | set(range(139, 152))
    | {153, 154}
    | set(range(160, 172))  # the score line's words
    | {200, 201, 202, 210, 211}
    | set(range(213, 228))
    | {229, 230, 231, 240, 255}
    | set(range(270, 275))
    | set(range(801, 810))
    | set(range(811, 820))
    | set(range(821, 830))
    | {852, 855, 856, 858, 866, 867, 869, 870, 872}
    | set(range(900, 910))
    | {1000, 1001, 1004, 1009, 1010, 1101}
    | set(range(1300, 1304))
    | {1406, 1407, 1408}
    | set(range(1500, 1507))
    | set(range(1600, 1606))
    | set(range(1610, 1616))
    | {1617, 1618}
    | set(range(1620, 1627))
    | {1690}
    | set(range(1900, 1929))  # the records page
    | set(range(1930, 1939))  # replays
    | set(range(2400, 2407))  # the first match's coach marks
    | {2409}
    | set(range(1750, 1754))  # the save in use, its button, the save read-only, the game's name
    | RULES_PAGE_IDS
)

# What the callers hand to the formatter, in order. Every other text is shown as is.
CALLER_PLACEHOLDERS = {
    821: ["%d"],   # stake per point
    823: ["%d"],   # bankruptcy count
    824: ["%d"],   # new stake
    1000: ["%d"],  # money reward
    1501: ["%d"],  # next-card peek count
    1503: ["%d"],  # opponent-hand peek count
    **{n: ["%d"] for n in range(1922, 1929)},  # the records' counts
    # The rules page: the rulebook's figures, in the order the page passes them.
    2101: ["%d", "%d"],
    2111: ["%d", "%d"],
    2121: ["%d", "%d", "%d", "%d", "%d", "%d", "%d"],
    2131: ["%d", "%d", "%d", "%d", "%d", "%d", "%d", "%d", "%d"],
    2141: ["%d", "%d"],
    2142: ["%d", "%d", "%d"],
    2151: ["%d", "%d", "%d", "%d", "%d"],
    2161: ["%d"],
    2171: ["%d", "%d"],
    2181: ["%d"],
}

# Texts whose callers turn "|n" into a line feed before showing them.
MULTILINE_IDS = (
    {135, 827, 828, 1004, 1303, 1500, 1502, 1504, 1505}
    | {900, 902, 904, 906, 908}
    | set(range(1600, 1606))
    | set(range(1610, 1614))
    | {1917}
    | set(range(2400, 2407))
    | {2111, 2121, 2131, 2141, 2151, 2161, 2171, 2181, 2191, 2201}  # the rules page's bodies
)

# Labels the game glues directly in front of a number: they end in exactly one blank.
TRAILING_BLANK_IDS = set(range(140, 149)) | {226}

LVL_FIELDS = 10
CHAR_FIELDS = 20
ROWS = 9
CHAR_UNREAD = (4, 5, 6, 15)

# A printf-style conversion, as far as anyone could mean one.
PLACEHOLDER_RE = re.compile(
    r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|j|z|t|L|q)?[diouxXeEfFgGaAcspn%]"
)
INT_FIELD_RE = re.compile(r"-?(?:0|[1-9][0-9]*)")
ID_FIELD_RE = re.compile(r"[1-9][0-9]*")


def game_split(source, sep):
    """The game's split: pieces a separator ends lose their CRs and are kept even when
    empty; the rest after the last separator is kept only when non-empty, CRs and all."""
    out = []
    if not source:
        return out
    pos = 0
    while True:
        hit = source.find(sep, pos)
        if hit < 0:
            break
        out.append(source[pos:hit].replace(b"\r", b""))
        pos = hit + len(sep)
    rest = source[pos:]
    if rest:
        out.append(rest)
    return out


def c_atoi(field):
    """atoi: leading white space, an optional sign, then digits; anything else ends it."""
    i = 0
    while i < len(field) and field[i] in b" \t\n\v\f\r":
        i += 1
    sign = 1
    if i < len(field) and field[i] in b"+-":
        sign = -1 if field[i] == ord("-") else 1
        i += 1
    value = 0
    while i < len(field) and 48 <= field[i] <= 57:
        value = value * 10 + field[i] - 48
        i += 1
    return sign * value


def game_read_texts(data):
    """The text table as the game builds it: ID -> text bytes."""
    table = {}
    for line in game_split(data, b"\n"):
        fields = game_split(line, b";")
        text = fields[1] if len(fields) > 1 else b""
        table[c_atoi(fields[0]) if fields else 0] = text
    return table


def game_read_rows(data, width):
    """A level or character table as the game builds it: row -> list of ints."""
    rows = {}
    for n, line in enumerate(game_split(data, b"\n"), start=1):
        fields = game_split(line, b",")
        rows[n] = [c_atoi(fields[k]) if k < len(fields) else 0 for k in range(width)]
    return rows


def check_file_shape(name, data, errors):
    """Rules every data file follows: UTF-8, LF only, no blank lines, final line feed.
    Returns the lines (without their line feeds) or None when the file is unusable."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        errors.append(f"{name}: not UTF-8 ({e})")
        return None
    if text.startswith("\ufeff"):
        errors.append(f"{name}: starts with a byte-order mark")
    if "\r" in text:
        errors.append(f"{name}: contains carriage returns (LF line endings only)")
    if not text:
        errors.append(f"{name}: empty")
        return None
    if not text.endswith("\n"):
        errors.append(f"{name}: no line feed at the end")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for n, line in enumerate(lines, start=1):
        if line.strip() == "":
            errors.append(f"{name}:{n}: blank line")
    return lines


def placeholders_of(text):
    """The placeholders in a text, and the positions of any '%' that starts none."""
    found = []
    stray = []
    i = 0
    while i < len(text):
        if text[i] == "%":
            m = PLACEHOLDER_RE.match(text, i)
            if m:
                found.append(m.group(0))
                i = m.end()
                continue
            stray.append(i)
        i += 1
    return found, stray


def check_texts(data, doc, errors):
    name = "string_ko.dat"
    lines = check_file_shape(name, data, errors)
    if lines is None:
        return
    texts = {}
    for n, line in enumerate(lines, start=1):
        where = f"{name}:{n}"
        if line.strip() == "":
            continue
        if ";" not in line:
            errors.append(f"{where}: no semicolon")
            continue
        id_field, text = line.split(";", 1)
        if not ID_FIELD_RE.fullmatch(id_field):
            errors.append(f"{where}: ID {id_field!r} is not a plain positive number")
            continue
        ident = int(id_field)
        where = f"{where} (ID {ident})"
        if ";" in text:
            errors.append(f"{where}: semicolon inside the text (the game cuts it off there)")
        if text == "":
            errors.append(f"{where}: empty text")
        if ident in texts:
            errors.append(f"{where}: ID already on line {texts[ident][0]}")
        texts[ident] = (n, text)
        check_one_text(where, ident, text, errors)

    # The game's own reading must agree with the strict one.
    game = game_read_texts(data)
    for ident, (n, text) in texts.items():
        if game.get(ident) != text.encode("utf-8").split(b";")[0]:
            errors.append(f"{name}:{n} (ID {ident}): the game reads a different text")

    for ident in REQUIRED_IDS:
        if ident not in texts:
            errors.append(f"{name}: required ID {ident} is missing")
    for ident in sorted(set(texts) - set(REQUIRED_IDS)):
        errors.append(f"{name}:{texts[ident][0]}: ID {ident} is not one the game asks for")

    # The maintainer's table must describe exactly these texts the same way.
    for ident in sorted(set(texts) | set(doc)):
        if ident not in doc:
            errors.append(f"TEXTS.md: ID {ident} is not documented")
            continue
        if ident not in texts:
            errors.append(f"TEXTS.md: documents ID {ident}, which string_ko.dat lacks")
            continue
        doc_ph, doc_multi = doc[ident]
        n, text = texts[ident]
        found, _ = placeholders_of(text)
        if found != doc_ph:
            errors.append(
                f"{name}:{n} (ID {ident}): placeholders {found or 'none'}, "
                f"TEXTS.md lists {doc_ph or 'none'}"
            )
        if doc_ph != CALLER_PLACEHOLDERS.get(ident, []):
            errors.append(
                f"TEXTS.md: ID {ident} lists {doc_ph or 'no placeholders'}, the caller passes "
                f"{CALLER_PLACEHOLDERS.get(ident) or 'none'}"
            )
        if doc_multi != (ident in MULTILINE_IDS):
            errors.append(
                f"TEXTS.md: ID {ident} says line breaks {'yes' if doc_multi else 'no'}, "
                f"its caller {'converts' if ident in MULTILINE_IDS else 'does not convert'} them"
            )


def check_one_text(where, ident, text, errors):
    if any(ord(c) < 32 or ord(c) == 127 for c in text):
        errors.append(f"{where}: control character in the text")
    found, stray = placeholders_of(text)
    if stray:
        errors.append(f"{where}: '%' that is no placeholder at column {stray[0] + 1}")
    expected = CALLER_PLACEHOLDERS.get(ident, [])
    if found != expected:
        errors.append(f"{where}: placeholders {found or 'none'}, the caller passes {expected or 'none'}")
    if re.search(r"\|(?!n)", text):
        errors.append(f"{where}: '|' that is not part of a '|n' line break")
    if "|n" in text:
        if ident not in MULTILINE_IDS:
            errors.append(f"{where}: '|n' in a text shown on one line (it would appear literally)")
        elif text.startswith("|n") or text.endswith("|n") or "|n|n" in text:
            errors.append(f"{where}: empty line made by '|n'")
        for part in text.split("|n"):
            if part != part.strip():
                errors.append(f"{where}: blank at the edge of a line")
                break
    if ident in RULES_PAGE_IDS and re.search(r"[0-9]", text.replace("%d", "")):
        errors.append(f"{where}: a figure of its own (the rules page takes every number from the game)")
    if ident in TRAILING_BLANK_IDS:
        if not text.endswith(" ") or text.endswith("  ") or text.strip() == "" or text[0].isspace():
            errors.append(f"{where}: a label glued before a number must end in exactly one blank")
    elif text != text.strip():
        errors.append(f"{where}: leading or trailing blank")


def read_doc(path, errors):
    """The ID table of TEXTS.md (section "string_ko.dat"): ID -> (placeholders, line
    breaks converted)."""
    doc = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        errors.append(f"TEXTS.md: cannot read ({e})")
        return doc
    section = None
    for n, line in enumerate(lines, start=1):
        if line.startswith("## "):
            section = line[3:].strip()
            continue
        if section != "string_ko.dat":
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 5 or not cells[0].isdigit():
            continue
        ident = int(cells[0])
        ph_cell, lb_cell = cells[1], cells[2]
        phs = re.findall(r"%[^\s`]*", ph_cell)
        if not phs and ph_cell not in ("—", "-", ""):
            errors.append(f"TEXTS.md:{n}: placeholder cell {ph_cell!r} is neither — nor a list of placeholders")
        if lb_cell not in ("yes", "no"):
            errors.append(f"TEXTS.md:{n}: line-break cell {lb_cell!r} is neither yes nor no")
        if ident in doc:
            errors.append(f"TEXTS.md:{n}: ID {ident} documented twice")
        doc[ident] = (phs, lb_cell == "yes")
    if not doc:
        errors.append("TEXTS.md: no ID table found")
    return doc


def check_table(name, data, width, errors):
    """Shape of a comma table; returns rows 1..n as lists of ints (strictly parsed)."""
    lines = check_file_shape(name, data, errors)
    if lines is None:
        return {}
    rows = {}
    for n, line in enumerate(lines, start=1):
        if line.strip() == "":
            continue
        fields = line.split(",")
        if len(fields) != width:
            errors.append(f"{name}:{n}: {len(fields)} fields, expected {width}")
            continue
        bad = [f for f in fields if not INT_FIELD_RE.fullmatch(f)]
        if bad:
            errors.append(f"{name}:{n}: not a plain integer: {bad[0]!r}")
            continue
        rows[n] = [int(f) for f in fields]
    if len(lines) != ROWS:
        errors.append(f"{name}: {len(lines)} rows, expected {ROWS} (one per opponent)")
    game = game_read_rows(data, width)
    for n, row in rows.items():
        if game.get(n) != row:
            errors.append(f"{name}:{n}: the game reads this row differently")
    return rows


def check_ladder(lvl, char, errors):
    for n, row in lvl.items():
        if row[0] not in (0, 1, 2):
            errors.append(f"lvl.dat:{n}: temperament {row[0]} is not 0, 1 or 2")
        for k in range(1, LVL_FIELDS):
            if not 0 <= row[k] <= 100:
                errors.append(f"lvl.dat:{n}: column {k} = {row[k]} is not a percentage")
    for n, row in char.items():
        for k, v in enumerate(row):
            if k in CHAR_UNREAD:
                if v != 0:
                    errors.append(f"char.dat:{n}: column {k} is never read and should be 0")
            elif not 0 <= v <= 100:
                errors.append(f"char.dat:{n}: weight {k} = {v} out of 0..100")
        if n >= 2 and row[0] <= row[3]:
            errors.append(f"char.dat:{n}: a bright ({row[0]}) must be worth more than a pee ({row[3]})")
    # The ladder climbs: deck help never drops, the miss handicap never grows, and the
    # total valuation weight never drops from one opponent to the next.
    for n in range(2, ROWS + 1):
        a, b = lvl.get(n - 1), lvl.get(n)
        if a and b:
            help_a = sum(a[2:8]) + a[9]
            help_b = sum(b[2:8]) + b[9]
            if help_b < help_a:
                errors.append(f"lvl.dat:{n}: deck help {help_b} below opponent {n - 1}'s {help_a}")
            if b[8] > a[8]:
                errors.append(f"lvl.dat:{n}: miss handicap {b[8]} above opponent {n - 1}'s {a[8]}")
        a, b = char.get(n - 1), char.get(n)
        if a and b and sum(b) < sum(a):
            errors.append(f"char.dat:{n}: total weight {sum(b)} below opponent {n - 1}'s {sum(a)}")


FONTS = ("NanumGothic.ttf", "NanumGothicExtraBold.ttf")


def font_codepoints(path):
    """Code points a TrueType font maps to glyphs, from its cmap (formats 4 and 12)."""
    with open(path, "rb") as f:
        data = f.read()
    (num_tables,) = struct.unpack_from(">H", data, 4)
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"cmap":
            cmap = offset
    if cmap is None:
        return set()
    points = set()
    (count,) = struct.unpack_from(">H", data, cmap + 2)
    for i in range(count):
        platform, _, sub = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        if platform not in (0, 3):
            continue
        base = cmap + sub
        (fmt,) = struct.unpack_from(">H", data, base)
        if fmt == 4:
            (seg2,) = struct.unpack_from(">H", data, base + 6)
            ends = base + 14
            starts = ends + seg2 + 2
            deltas = starts + seg2
            ranges = deltas + seg2
            for s in range(seg2 // 2):
                (end,) = struct.unpack_from(">H", data, ends + 2 * s)
                (start,) = struct.unpack_from(">H", data, starts + 2 * s)
                (delta,) = struct.unpack_from(">h", data, deltas + 2 * s)
                (roff,) = struct.unpack_from(">H", data, ranges + 2 * s)
                for c in range(start, end + 1):
                    if c == 0xFFFF:
                        continue
                    if roff == 0:
                        glyph = (c + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + roff + 2 * (c - start)
                        (glyph,) = struct.unpack_from(">H", data, at)
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    if glyph:
                        points.add(c)
        elif fmt == 12:
            (groups,) = struct.unpack_from(">I", data, base + 12)
            for g in range(groups):
                start, end, first = struct.unpack_from(">III", data, base + 16 + 12 * g)
                points.update(c for c in range(start, end + 1) if first + c - start)
    return points


def check_glyphs(texts_data, font_dir, errors):
    """Every character of every text must exist in both fonts the labels use."""
    try:
        chars = set(texts_data.decode("utf-8")) - {"\n", "\r"}
    except UnicodeDecodeError:
        return
    for font in FONTS:
        path = os.path.join(font_dir, font)
        if not os.path.exists(path):
            errors.append(f"{path}: font missing, cannot check the glyphs")
            continue
        mapped = font_codepoints(path)
        missing = sorted(c for c in chars if ord(c) not in mapped)
        if missing:
            shown = " ".join(f"U+{ord(c):04X}" for c in missing[:8])
            errors.append(f"string_ko.dat: {font} has no glyph for {shown}")


def read_bytes(path, errors):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        errors.append(f"{path}: cannot read ({e})")
        return None


def run(texts_path, lvl_path, char_path, doc_path, res_dir=None, font_dir=None):
    errors = []
    doc = read_doc(doc_path, errors)
    data = read_bytes(texts_path, errors)
    if data is not None:
        check_texts(data, doc, errors)
        if font_dir:
            check_glyphs(data, font_dir, errors)
    lvl = char = {}
    data = read_bytes(lvl_path, errors)
    if data is not None:
        lvl = check_table("lvl.dat", data, LVL_FIELDS, errors)
    data = read_bytes(char_path, errors)
    if data is not None:
        char = check_table("char.dat", data, CHAR_FIELDS, errors)
    check_ladder(lvl, char, errors)
    if res_dir:
        for src in (texts_path, lvl_path, char_path):
            dst = os.path.join(res_dir, os.path.basename(src))
            a, b = read_bytes(src, []), read_bytes(dst, errors)
            if b is not None and a != b:
                errors.append(f"{dst}: differs from {src} (rebuild the assets)")
    return errors


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    data_dir = os.path.join(os.path.dirname(here), "assets", "data")
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--texts", default=os.path.join(data_dir, "string_ko.dat"))
    p.add_argument("--lvl", default=os.path.join(data_dir, "lvl.dat"))
    p.add_argument("--char", default=os.path.join(data_dir, "char.dat"))
    p.add_argument("--doc", default=os.path.join(data_dir, "TEXTS.md"))
    p.add_argument("--res", help="resource root whose copies must equal the sources")
    p.add_argument("--fonts", help="folder of the two Nanum fonts (default: RES/fonts)")
    args = p.parse_args(argv)
    font_dir = args.fonts or (os.path.join(args.res, "fonts") if args.res else None)
    errors = run(args.texts, args.lvl, args.char, args.doc, args.res, font_dir)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} fault(s) in the data files")
        return 1
    print(f"data files ok: {len(REQUIRED_IDS)} texts, {ROWS} level rows, {ROWS} character rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
