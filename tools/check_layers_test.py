#!/usr/bin/env python3
"""The include checker must name each kind of wrong arrow and let the allowed ones pass."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers as cl  # noqa: E402

RULES = """\
engine:
engine/sdl: engine
rules: engine
match: rules engine
app: *
tests: *_test.cpp *test_support.h
"""

# Files every case starts from: each includes only along an allowed arrow.
BASE = {
    "engine/node.h": "",
    "engine/sdl/window.h": '#include "engine/node.h"\n',
    "rules/score.h": '#include "engine/node.h"\n#include <vector>\n#include "missing/gen.h"\n',
    "rules/score.cpp": '#include "score.h"\n',
    "match/table.cpp": '#include "rules/score.h"\n',
    "match/match_test_support.h": '#include "app/main.h"\n',
    "app/main.h": '#include "engine/sdl/window.h"\n',  # app may include every folder
}


class CheckLayers(unittest.TestCase):
    def run_on(self, extra, root=None):
        if root is None:
            with tempfile.TemporaryDirectory() as tmp:
                return self.run_on(extra, tmp)
        for path, text in {**BASE, **extra}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        rules = os.path.join(root, "layers.txt")
        with open(rules, "w") as f:
            f.write(RULES)
        return cl.check(root, rules)

    def test_allowed_arrows_pass(self):
        self.assertEqual(self.run_on({}), [])

    def test_each_wrong_arrow_is_named(self):
        cases = [
            ("rules/ai.cpp", '#include "match/table.h"\n', "rules -> match"),
            ("rules/ai.cpp", "#include <match/table.h>\n", "rules -> match"),
            ("rules/ai.hpp", '#include "match/table.h"\n', "rules -> match"),
            ("rules/ai.cpp", '#include "engine/sdl/window.h"\n', "rules -> engine/sdl"),
            ("engine/core.cpp", '#include "engine/sdl/window.h"\n', "engine -> engine/sdl"),
            ("match/ui.cpp", '  #  include "app/main.h"\n', "match -> app"),
            ("match/flow.cpp", '#include "match/match_test_support.h"\n', "only tests"),
            ("stray/x.cpp", "", "has no line"),
        ]
        for path, text, fault in cases:
            with self.subTest(path=path, text=text):
                extra = {path: text, "match/table.h": ""}
                faults = self.run_on(extra)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])
                self.assertTrue(faults[0].startswith(path), faults[0])

    def test_untracked_files_are_read(self):
        # The tree is a git checkout whose index knows none of the files: all are still read.
        with tempfile.TemporaryDirectory() as root:
            subprocess.run(["git", "init", "-q", root], check=True)
            faults = self.run_on({"rules/new.cpp": '#include "match/table.h"\n',
                                  "match/table.h": ""}, root=root)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("rules/new.cpp:1: rules -> match", faults[0])

    def test_build_trees_and_hidden_folders_are_skipped(self):
        extra = {"build/rules/x.cpp": '#include "match/table.h"\n',
                 "out/CMakeCache.txt": "",
                 "out/gen/x.cpp": '#include "match/table.h"\n',
                 ".git/x.cpp": '#include "match/table.h"\n',
                 "match/table.h": ""}
        self.assertEqual(self.run_on(extra), [])

    def test_tests_reach_up(self):
        test = '#include "app/main.h"\n#include "match/match_test_support.h"\n'
        self.assertEqual(self.run_on({"rules/score_test.cpp": test}), [])


if __name__ == "__main__":
    unittest.main()
