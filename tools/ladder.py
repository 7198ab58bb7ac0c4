#!/usr/bin/python3
"""Measures the ladder: the ai bot at levels 5 and 9 against each of the nine opponents, on every
core, and remakes docs/ladder.json, docs/ladder.png and the table for the README.

    tools/ladder.py [--seeds 30] [--rounds 1000] [--bin build/release/gostop]
    tools/ladder.py --from docs/ladder.json      # only the table and the plot

Each (level, opponent) plays seeds x rounds rounds; the figures carry 95 % intervals.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def measure(a):
    out = tempfile.mkdtemp(prefix="ladder-")
    cmd = [os.path.join(HERE, "soak.sh"), "--bin", a.bin, "--out", out,
           "--levels", "5 9", "--seeds", str(a.seeds), "--rounds", str(a.rounds)]
    if a.simulate:
        cmd.append("--simulate")
    subprocess.run(cmd, check=True)
    with open(os.path.join(out, "merged.json"), encoding="utf-8") as f:
        return json.load(f)


def by_level(groups, level):
    return sorted((g for g in groups if g["player_level"] == level and g["rounds"]),
                  key=lambda g: g["opponent"])


def table(groups):
    rows = ["| opponent | " + " | ".join(str(k) for k in range(1, 10)) + " |",
            "|---|" + "---|" * 9]
    for level in (5, 9):
        gs = by_level(groups, level)
        rows.append(f"| win rate, level-{level} bot | " + " | ".join(
            f'{100 * g["win_rate"]:.1f} % ±{50 * (g["win_high"] - g["win_low"]):.1f}' for g in gs) + " |")
        rows.append(f"| money/round, level-{level} bot | " + " | ".join(
            f'{g["money_per_round"]:+.0f} ±{g["money_ci"]:.0f}' for g in gs) + " |")
    rounds = {g["rounds"] for g in groups}
    rows.append("")
    rows.append(f"Rounds per bot and opponent: {', '.join(str(r) for r in sorted(rounds))}.")
    return "\n".join(rows)


def plot(groups, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    fig, (win, money) = plt.subplots(1, 2, figsize=(10, 4))
    for level, colour in ((5, "tab:blue"), (9, "tab:red")):
        gs = by_level(groups, level)
        x = [g["opponent"] for g in gs]
        rate = [100 * g["win_rate"] for g in gs]
        err = [[100 * (g["win_rate"] - g["win_low"]) for g in gs],
               [100 * (g["win_high"] - g["win_rate"]) for g in gs]]
        win.errorbar(x, rate, yerr=err, marker="o", capsize=3, color=colour, label=f"bot level {level}")
        money.errorbar(x, [g["money_per_round"] for g in gs], yerr=[g["money_ci"] for g in gs],
                       marker="o", capsize=3, color=colour, label=f"bot level {level}")
    win.axhline(50, color="grey", lw=0.5)
    money.axhline(0, color="grey", lw=0.5)
    win.set(xlabel="opponent", ylabel="bot's win rate (%)", title="Win rate (95 % interval)",
            xticks=range(1, 10))
    money.set(xlabel="opponent", ylabel="bot's money per round", title="Money per round (95 % interval)",
              xticks=range(1, 10))
    win.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=80)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seeds", type=int, default=30)
    ap.add_argument("--rounds", type=int, default=1000)
    ap.add_argument("--bin", default=os.path.join(ROOT, "build/release/gostop"))
    ap.add_argument("--from", dest="source", help="re-plot a ladder.json instead of measuring")
    ap.add_argument("--docs", default=os.path.join(ROOT, "docs"))
    ap.add_argument("--simulate", action="store_true",
                    help="play through the round model (gostop --simulate), not the scenes")
    a = ap.parse_args(argv)
    if a.source:
        with open(a.source, encoding="utf-8") as f:
            groups = json.load(f)
    else:
        groups = measure(a)
        with open(os.path.join(a.docs, "ladder.json"), "w", encoding="utf-8") as f:
            json.dump(groups, f, indent=1)
            f.write("\n")
    print(table(groups))
    try:
        plot(groups, os.path.join(a.docs, "ladder.png"))
    except ImportError:
        print("ladder.py: no matplotlib (apt-get install python3-matplotlib): no plot", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
