#!/usr/bin/env python3
"""The UI pictures fit where the screens put them (sizes only, nothing is drawn)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_art  # noqa: E402


def size(name):
    table = ui_art.FRAMES if name in ui_art.FRAMES else ui_art.FILES
    w, h = table[name][:2]
    return w, h


class Fit(unittest.TestCase):
    def test_fixed_sizes(self):
        # Sizes the code relies on exactly.
        for name, want in (("fonts/score_num.png", (200, 24)), ("img/ui_pan.png", (1136, 640)),
                           ("img/ui_pan2.png", (1136, 640)), ("img/ui_pan3.png", (1136, 640)),
                           ("img/title_bg.png", (1136, 640)), ("info.png", (233, 188)),
                           # The highlight frames a thumbnail: anchored at (527, 149), centre (572.5, 181).
                           ("option_pan2.png", (91, 64))):
            self.assertEqual(size(name), want, name)

    def test_limits(self):
        w = lambda n: size(n)[0]  # noqa: E731
        h = lambda n: size(n)[1]  # noqa: E731
        cases = [
            # Score digits step 17 after a 1 and 20 after others.
            *[(f"score_{d}.png", w(f"score_{d}.png") <= 20) for d in range(10)],
            # Three dialog buttons 180 apart, all inside the frame (x 388..748).
            ("button.png", w("button.png") <= 180 and 748 + w("button.png") / 2 < 568 + w("popup.png") / 2),
            ("button3.png", size("button3.png") == size("button.png") == size("button2.png")),
            # The close button at (847, 540) sits on the frame's top-right corner.
            ("popup.png", abs(568 + w("popup.png") / 2 - 847) < 30 and abs(320 + h("popup.png") / 2 - 540) < 30),
            ("popup2.png", size("popup2.png") == size("popup.png")),
            ("bar.png", w("bar.png") < w("popup.png") - 60),
            # Carry-over banner: the sign centred at 430, the figure's left edge at 450.
            ("mission8.png", w("mission8.png") / 2 <= 20),
            # The mission panel rests at y 335 below the opponent's panel at 452.
            ("mission.png", size("mission.png")[0] == 233 and 335 + h("mission.png") <= 452),
            # Opponent grid: boxes 197 apart, rows 200 apart; the picture inside the box.
            ("profile_box.png", w("profile_box.png") <= 197 and h("profile_box.png") <= 200),
            ("select_01.png", w("select_01.png") < w("profile_box.png")
             and 19.5 + h("select_01.png") / 2 < h("profile_box.png") / 2),
            ("main_shop.png", size("main_shop.png") == size("profile_box.png")),
            # Shop bars 182 apart in the shop.
            ("shop_bar4.png", w("shop_bar4.png") <= 182 and h("shop_bar4.png") / 2 >= 140 + 15),
            # Portraits in the 233 x 188 panel at (185, 143), right of the name.
            ("profile_c1.png", 185 + w("profile_c1.png") / 2 <= 233 and 143 + h("profile_c1.png") / 2 <= 188),
            ("profile_me1.png", size("profile_me1.png") == size("profile_c1.png")),
            # Medals 30 apart.
            ("medal.png", w("medal.png") <= 30),
            # Peek buttons between the floor's last column (x 820) and the panels (x 900).
            ("p_button.png", 868 - w("p_button.png") / 2 >= 820 and 868 + w("p_button.png") / 2 <= 905),
            # The exit button clear of the opponent's bright pile (x 106).
            ("exit.png", 55 + w("exit.png") / 2 < 106),
            # Toggle captions at +-42.25 from the middle need room on each half.
            ("option1.png", w("option1.png") / 2 >= 84 and size("option2.png") == size("option1.png")),
            ("talkbox1.png", 540 + h("talkbox1.png") / 2 <= 640),
        ]
        for name, ok in cases:
            self.assertTrue(ok, name)

    def test_families_complete(self):
        names = set(ui_art.FRAMES)
        for fam, rng in (("score_%d.png", range(10)), ("select_%02d.png", range(1, 10)),
                         ("profile_c%d.png", range(1, 10)), ("profile_me%d.png", range(1, 5)),
                         ("mission%d.png", range(3, 11)), ("clock%02d.png", range(1, 5)),
                         ("mark%d.png", range(1, 10)), ("p_mark%d.png", range(1, 6)),
                         ("info_%02d.png", range(1, 5)), ("talkbox%d.png", range(1, 4)),
                         ("option_pan%02d.png", range(1, 4)), ("shop_p%d.png", range(1, 4))):
            for i in rng:
                self.assertIn(fam % i, names)


if __name__ == "__main__":
    unittest.main()
