#!/usr/bin/env python3
"""Each opponent's portrait is drawn for the name the game shows with it (texts 801-809)."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ui_faces import OPPONENTS  # noqa: E402

TEXTS = os.path.join(HERE, "..", "assets", "data", "string_ko.dat")


def texts():
    out = {}
    with open(TEXTS, encoding="utf-8") as f:
        for line in f:
            key, _, text = line.rstrip("\n").partition(";")
            out[int(key)] = text
    return out


class Names(unittest.TestCase):
    def test_every_portrait_names_the_opponent_it_shows(self):
        t = texts()
        self.assertEqual(sorted(OPPONENTS), list(range(1, 10)))
        for level, face in OPPONENTS.items():
            self.assertEqual(face["name"], t[800 + level], f"opponent {level}")
            self.assertTrue(face["who"], f"opponent {level} says what it shows")


if __name__ == "__main__":
    unittest.main()
