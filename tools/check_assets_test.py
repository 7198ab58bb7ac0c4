#!/usr/bin/env python3
"""Self-test of pack_sheet.py and check_assets.py on a tiny fixture."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import check_assets  # noqa: E402


def run(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True)


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        t = self.tmp.name
        self.frames = os.path.join(t, "frames")
        self.res = os.path.join(t, "res")
        self.src = os.path.join(t, "src")
        for d in (self.frames, self.res, os.path.join(self.res, "anim", "logo"), self.src):
            os.makedirs(d)
        for name, size, col in (("p1.png", (10, 16), (255, 0, 0, 255)),
                                ("p2.png", (10, 16), (0, 255, 0, 255)),
                                ("button.png", (30, 8), (0, 0, 255, 255))):
            Image.new("RGBA", size, col).save(os.path.join(self.frames, name))
        Image.new("RGBA", (4, 4), (1, 2, 3, 255)).save(os.path.join(self.res, "anim", "logo", "a.png"))
        with open(os.path.join(self.res, "anim", "logo.arm"), "w") as f:
            f.write("armature logo\nmovement ani_logo 1.0 once\nlayer anim/logo/a.png\nkey 0 0 0 1 0 255\n")
        self.manifest = os.path.join(t, "manifest.txt")
        self.write_manifest(["frame p1.png", "frame p2.png", "frame button.png", "anim logo ani_logo"])
        self.write_source('load("button.png"); fmt("p%d.png", n); // "gone.png" in a comment\n')
        r = run(os.path.join(TOOLS, "pack_sheet.py"), "--name", "paes", "--out", self.res, self.frames)
        self.assertEqual(r.returncode, 0, r.stderr)

    def tearDown(self):
        self.tmp.cleanup()

    def write_manifest(self, lines):
        with open(self.manifest, "w") as f:
            f.write("# fixture\n" + "\n".join(lines) + "\n")

    def write_source(self, text):
        with open(os.path.join(self.src, "a.cpp"), "w") as f:
            f.write(text)

    def check(self):
        return run(os.path.join(TOOLS, "check_assets.py"), "--res", self.res, "--manifest", self.manifest,
                   "--sources", self.src)

    def test_good_fixture_passes(self):
        r = self.check()
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_frames_are_padded_and_inside(self):
        frames, size, _ = check_assets.read_plist(os.path.join(self.res, "paes.plist"))
        rects = sorted((x, y, w, h) for x, y, w, h, *_ in frames.values())
        for a in rects:
            self.assertLessEqual(a[0] + a[2], size[0])
            for b in rects:
                if a is not b and a[1] == b[1] and a[0] < b[0]:
                    self.assertGreaterEqual(b[0] - (a[0] + a[2]), 2)

    def test_missing_entries_are_reported(self):
        self.write_manifest(["frame p1.png", "frame p3.png", "file img/bg.png", "sound fx/a.mp3",
                             "anim logo ani_other", "anim nosuch ani_x"])
        out = self.check().stdout
        for needle in ("frame p3.png is not in paes.plist", "file img/bg.png", "sound fx/a.mp3",
                       "no movement ani_other", "anim/nosuch.arm is missing"):
            self.assertIn(needle, out)

    def test_unlisted_sheet_frame_is_reported(self):
        self.write_manifest(["frame p1.png", "frame p2.png"])
        self.assertIn("sheet frame button.png is not in the manifest", self.check().stdout)

    def test_source_literals(self):
        self.write_source('a("button.png"); b("nope.png"); c("select_%02d.png"); d(".png"); e("x.mp3");'
                          'g("_zz.png");')
        out = self.check().stdout
        self.assertIn("'nope.png' is not in the manifest", out)
        self.assertIn("family 'select_%02d.png'", out)
        self.assertNotIn("'.png'", out)
        self.assertIn("no manifest entry ends in '_zz.png'", out)
        self.assertNotIn("x.mp3", out)  # no sound section yet: sounds are not checked

    def test_frame_outside_sheet(self):
        plist = os.path.join(self.res, "paes.plist")
        with open(plist) as f:
            text = f.read()
        text = re.sub(r"\{\{\d+,\d+\},\{10,16\}\}", "{{5000,0},{10,16}}", text, count=1)
        with open(plist, "w") as f:
            f.write(text)
        self.assertIn("lies outside", self.check().stdout)

    def test_duplicate_frame_names_fail_the_packer(self):
        other = os.path.join(self.tmp.name, "more")
        os.makedirs(other)
        Image.new("RGBA", (3, 3), (9, 9, 9, 255)).save(os.path.join(other, "p1.png"))
        r = run(os.path.join(TOOLS, "pack_sheet.py"), "--name", "x", "--out", self.res, self.frames, other)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("duplicate frame name 'p1.png'", r.stderr)

    def test_family_patterns(self):
        self.assertTrue(check_assets.family_regex("p%d.png").match("p12.png"))
        self.assertTrue(check_assets.family_regex("select_%02d.png").match("select_01.png"))
        self.assertFalse(check_assets.family_regex("select_%02d.png").match("select_1.png"))
        self.assertTrue(check_assets.family_regex("score_%c.png").match("score_7.png"))
        self.assertIsNone(check_assets.family_regex("100%%.png"))


if __name__ == "__main__":
    unittest.main()
