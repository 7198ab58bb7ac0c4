#!/usr/bin/env python3
"""The data-file checker must reject each kind of broken file it claims to catch.

Each case copies the committed files into a scratch folder, breaks one thing and
expects the checker to name it.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_texts as ct  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "data")
FILES = ("string_ko.dat", "lvl.dat", "char.dat", "TEXTS.md")
SYSTEM_FONTS = "/usr/share/fonts/truetype/nanum"


def replace_line(prefix, new):
    """Mutation: the line starting with prefix becomes new (None deletes it)."""
    def apply(data):
        lines = data.split(b"\n")
        hits = [i for i, l in enumerate(lines) if l.startswith(prefix)]
        assert hits, prefix
        if new is None:
            del lines[hits[0]]
        else:
            lines[hits[0]] = new
        return b"\n".join(lines)
    return apply


def raw(fn):
    return fn


TEXT_CASES = [
    ("missing ID", replace_line(b"821;", None), "required ID 821 is missing"),
    ("placeholder dropped", replace_line(b"821;", "821;점당 원".encode()), "the caller passes ['%d']"),
    ("placeholder of the wrong kind", replace_line(b"1000;", "1000;%s원".encode()), "placeholders ['%s']"),
    ("placeholder added", replace_line(b"110;", "110;고? %d".encode()), "placeholders ['%d']"),
    ("literal percent", replace_line(b"230;", "230;5% 드립니다".encode()), "'%' that is no placeholder"),
    ("escaped percent", replace_line(b"230;", "230;5%% 드립니다".encode()), "placeholders ['%%']"),
    ("semicolon in a text", replace_line(b"134;", "134;확인;더".encode()), "semicolon inside the text"),
    ("no semicolon", replace_line(b"134;", "134 확인".encode()), "no semicolon"),
    ("empty text", replace_line(b"134;", b"134;"), "empty text"),
    ("blank ID prefix", replace_line(b"134;", " 134;확인".encode()), "not a plain positive number"),
    ("duplicate ID", replace_line(b"133;", "134;취소".encode()), "ID already on line"),
    ("unknown ID", replace_line(b"134;", "134;확인\n5000;x".encode()), "ID 5000 is not one the game asks for"),
    ("line break in a one-line text", replace_line(b"901;", "901;가|n나".encode()), "'|n' in a text shown on one line"),
    ("empty line by |n", replace_line(b"135;", "135;가|n|n나".encode()), "empty line made by '|n'"),
    ("lone bar", replace_line(b"110;", "110;고 | 스톱".encode()), "'|' that is not part"),
    ("label lost its blank", replace_line("140;".encode(), "140;광".encode()), "must end in exactly one blank"),
    ("trailing blank", replace_line(b"111;", "111;스톱 ".encode()), "leading or trailing blank"),
    ("tab", replace_line(b"111;", "111;스\t톱".encode()), "control character"),
    ("blank line", replace_line(b"134;", "134;확인\n".encode()), "blank line"),
    ("CRLF", raw(lambda d: d.replace(b"\n", b"\r\n")), "carriage returns"),
    ("no final line feed", raw(lambda d: d.rstrip(b"\n")), "no line feed at the end"),
    ("not UTF-8", replace_line(b"111;", b"111;\xbd\xba\xc5\xe9"), "not UTF-8"),
]

DOC_CASES = [
    ("undocumented ID", replace_line(b"| 111 |", None), "ID 111 is not documented"),
    ("doc placeholder differs", replace_line(b"| 824 |", "| 824 | — | no | x | y |".encode()),
     "TEXTS.md lists none"),
    ("doc line-break flag wrong", replace_line(b"| 901 |", "| 901 | — | yes | x | y |".encode()),
     "its caller does not convert them"),
]

TABLE_CASES = [
    ("lvl.dat", "short row", replace_line(b"2,5,0", b"2,5,0,0,0,4,0,0,12"), "9 fields, expected 10"),
    ("lvl.dat", "padded field", replace_line(b"2,5,0", b"2, 5,0,0,0,4,0,0,12,0"), "not a plain integer"),
    ("lvl.dat", "missing row", replace_line(b"2,5,0", None), "8 rows, expected 9"),
    ("lvl.dat", "bad temperament", replace_line(b"2,0,0", b"3,0,0,0,0,0,0,0,20,0"), "temperament 3"),
    ("lvl.dat", "ladder falls", replace_line(b"2,8,0", b"2,8,2,2,2,2,2,2,9,2"), "deck help 7 below"),
    ("lvl.dat", "handicap grows", replace_line(b"2,5,1", b"2,5,1,1,1,1,1,1,50,1"), "miss handicap 50 above"),
    ("char.dat", "unread column set", replace_line(b"1,1,0", b"1,1,0,1,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
     "column 4 is never read"),
    ("char.dat", "bright below pee", replace_line(b"8,4,3", b"1,4,3,2,0,0,0,6,6,3,3,3,10,12,9,0,6,4,4,8"),
     "must be worth more than a pee"),
    ("char.dat", "CRLF", raw(lambda d: d.replace(b"\n", b"\r\n")), "carriage returns"),
]


class Scratch:
    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="check_texts_")
        for f in FILES:
            shutil.copy(os.path.join(DATA, f), self.dir)
        return self

    def mutate(self, name, fn):
        path = os.path.join(self.dir, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(fn(data))

    def errors(self, res=None, fonts=None):
        p = lambda f: os.path.join(self.dir, f)  # noqa: E731
        return ct.run(p("string_ko.dat"), p("lvl.dat"), p("char.dat"), p("TEXTS.md"), res, fonts)

    def __exit__(self, *exc):
        shutil.rmtree(self.dir)


class CheckerCatchesFaults(unittest.TestCase):
    def test_committed_files_pass(self):
        with Scratch() as s:
            self.assertEqual(s.errors(), [])

    def expect(self, name, fn, needle):
        with Scratch() as s:
            s.mutate(name, fn)
            errors = s.errors()
            self.assertTrue(any(needle in e for e in errors), f"{needle!r} not in {errors}")

    def test_text_faults(self):
        for label, fn, needle in TEXT_CASES:
            with self.subTest(label):
                self.expect("string_ko.dat", fn, needle)

    def test_doc_faults(self):
        for label, fn, needle in DOC_CASES:
            with self.subTest(label):
                self.expect("TEXTS.md", fn, needle)

    def test_table_faults(self):
        for name, label, fn, needle in TABLE_CASES:
            with self.subTest(f"{name}: {label}"):
                self.expect(name, fn, needle)

    def test_stale_copy_in_resource_root(self):
        with Scratch() as s, tempfile.TemporaryDirectory() as res:
            for f in ("string_ko.dat", "lvl.dat", "char.dat"):
                shutil.copy(os.path.join(s.dir, f), res)
            self.assertEqual(s.errors(res), [])
            with open(os.path.join(res, "lvl.dat"), "ab") as f:
                f.write(b"0,0,0,0,0,0,0,0,0,0\n")
            self.assertTrue(any("differs" in e for e in s.errors(res)))


    @unittest.skipUnless(os.path.isdir(SYSTEM_FONTS), "Nanum fonts not installed")
    def test_character_without_glyph(self):
        with Scratch() as s:
            self.assertEqual(s.errors(fonts=SYSTEM_FONTS), [])
            s.mutate("string_ko.dat", replace_line(b"215;", "215;승리! \U0001F600".encode()))
            self.assertTrue(any("no glyph for U+1F600" in e for e in s.errors(fonts=SYSTEM_FONTS)))


class GameReadingMirror(unittest.TestCase):
    """The checker's model of how the game cuts the files up."""

    def test_text_table_reading(self):
        cases = [
            (b"7;Hello;World\n", {7: b"Hello"}),
            (b"  12;x\n", {12: b"x"}),
            (b"1;a\n2;b", {1: b"a", 2: b"b"}),
            (b"5;old\n5;new\n", {5: b"new"}),
            (b"3;A|nB\n", {3: b"A|nB"}),
            (b"4;crlf\r\n", {4: b"crlf"}),
            (b"4;keeps cr\r", {4: b"keeps cr\r"}),
        ]
        for data, expected in cases:
            with self.subTest(data=data):
                self.assertEqual(ct.game_read_texts(data), expected)

    def test_split_and_atoi(self):
        self.assertEqual(ct.game_split(b"", b","), [])
        self.assertEqual(ct.game_split(b"a,,b,", b","), [b"a", b"", b"b"])
        self.assertEqual([ct.c_atoi(x) for x in (b" -12x", b"", b"+7", b"abc")], [-12, 0, 7, 0])

    def test_short_row_reads_zeros(self):
        self.assertEqual(ct.game_read_rows(b"1,2\n", 4), {1: [1, 2, 0, 0]})


if __name__ == "__main__":
    unittest.main()
