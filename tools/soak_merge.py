#!/usr/bin/env python3
"""Merges the --summary files of many headless runs into one figure per bot and opponent.

    tools/soak_merge.py [--json OUT] SUMMARY...

Prints a table (rounds, the bot's win rate and money per round, each with a 95 % interval,
bankruptcies, failures) and, with --json, writes the merged figures for plots and the README.
"""
import argparse
import json
import math
import sys

SUMS = ("rounds", "wins_user", "wins_opponent", "draws", "money_user_change",
        "money_user_change_sq", "money_won", "money_lost", "points", "opponent_bankruptcies",
        "refills", "carry_overs", "failures")


def merge(summaries):
    groups = {}
    for s in summaries:
        key = (s["player"], s["player_level"], s["opponent"])
        g = groups.setdefault(key, {"player": s["player"], "player_level": s["player_level"],
                                    "opponent": s["opponent"], "runs": 0, "locked": 0,
                                    **{k: 0 for k in SUMS}})
        g["runs"] += 1
        g["locked"] += 1 if s["exit"] == 4 else 0
        for k in SUMS:
            g[k] += s[k]
    for g in groups.values():
        g.update(figures(g))
    return [groups[k] for k in sorted(groups)]


def figures(g):
    n = g["rounds"]
    if n == 0:
        return {"win_rate": None, "win_low": None, "win_high": None,
                "money_per_round": None, "money_ci": None}
    # Wilson interval for the win rate.
    z = 1.959964
    p = g["wins_user"] / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    mean = g["money_user_change"] / n
    var = max(g["money_user_change_sq"] / n - mean * mean, 0.0) * n / max(n - 1, 1)
    return {"win_rate": p, "win_low": centre - half, "win_high": centre + half,
            "money_per_round": mean, "money_ci": z * math.sqrt(var / n)}


def table(groups):
    lines = ["bot        opp  rounds   win rate (95 %)        money/round (95 %)   bankrupt  failed"]
    for g in groups:
        bot = f'{g["player"]}-{g["player_level"]}'
        if g["rounds"] == 0:
            lines.append(f'{bot:<10} {g["opponent"]:>3}  {0:>6}   (no rounds: {g["locked"]} runs locked)')
            continue
        lines.append(
            f'{bot:<10} {g["opponent"]:>3}  {g["rounds"]:>6}   '
            f'{100 * g["win_rate"]:5.1f} % [{100 * g["win_low"]:4.1f}, {100 * g["win_high"]:4.1f}]   '
            f'{g["money_per_round"]:>9.0f} ± {g["money_ci"]:<7.0f}   '
            f'{g["opponent_bankruptcies"]:>6}  {g["failures"]:>6}')
    return "\n".join(lines)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--json", help="write the merged figures here")
    ap.add_argument("summaries", nargs="+")
    a = ap.parse_args(argv)
    loaded = []
    for path in a.summaries:
        try:
            with open(path, encoding="utf-8") as f:
                loaded.append(json.load(f))
        except (OSError, ValueError) as e:
            print(f"soak_merge: {path}: {e}", file=sys.stderr)
            return 1
    groups = merge(loaded)
    print(table(groups))
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump(groups, f, indent=1)
            f.write("\n")
    return 1 if any(g["failures"] for g in groups) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
