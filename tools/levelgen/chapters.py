#!/usr/bin/env python3
"""Prints the main levels' table by chapter (Markdown): the ideas the levels are built around, the strokes
of the answers, the ink slack (the share of the budget the stored answer leaves: above 0.66 earns three
stars), the props the answers need (levelstats' "needed" kinds, with the levels that need each), and
how many levels the ledge-joining rule (levelledges) wins.

  tools/levelgen/chapters.py [--levelstats build/tools/levelstats] [--levelledges build/tools/levelledges]
                             [--jobs N]

Run from the repository root.
"""
import argparse
import os
import subprocess
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # noqa: E402
import level_set  # noqa: E402
from level_set import LAST, PROP_KINDS, idea_of, ledges, stats  # noqa: E402

# The names the table gives the props a level is built around.
IDEA_NAMES = dict(key="key on the way", hot="shield from hot", cold="shield from cold", zone="around a no-draw zone",
                  fish="feed the fish", lid="lids as supports", capsule="capsules", pinned="swing a pinned board",
                  conveyor="use a belt", loose="wedge a loose piece",
                  lever="wedge a tipping board", twolevers="two tipping boards")


def short(kind):
    """The prop a template counts for, or None for plain pieces."""
    for prop, kinds in PROP_KINDS.items():
        if kind in kinds:
            return prop
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelstats", default="build/tools/levelstats")
    ap.add_argument("--levelledges", default="build/tools/levelledges")
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    level_set.JOBS = args.jobs
    kind_levels = kinds.made()  # --- kinds hook
    paths = [f"resources/Levels/main/level_{n}.txt" for n in range(1, LAST + 1)]
    measured = stats(args.levelstats, paths[:1], nudge=False, tutorial=True, search=False)
    measured.update(stats(args.levelstats, paths[1:], nudge=False, search=False))
    joined = ledges(args.levelledges, paths[20:])
    print("| levels | ideas | strokes | ink slack | props the answers need | ledge rule wins |")
    print("|---|---|---|---|---|---|")
    for first in range(1, LAST + 1, 10):
        levels = range(first, min(first + 9, LAST) + 1)
        ms = [measured.get(paths[n - 1], {}) for n in levels]
        # --- kinds hook: the levels tools/levelgen/kinds.py made name their own ideas.
        ideas = Counter(kinds.NAMES.get(i, IDEA_NAMES.get(i)) if n in kind_levels else IDEA_NAMES[i] for n in levels
                        for i in kind_levels.get(n, idea_of(n)))
        strokes = [int(m.get("strokes", 0)) for m in ms]
        slack = []
        for m in ms:
            used, budget = (float(v) for v in m.get("ink", "0/0").split("/"))
            if budget > 0:
                slack.append(1 - used / budget)
        needs = Counter(p for m in ms for p in {short(k) for k in m.get("needed", "-").split(",")} if p)
        wins = sum(1 for n in levels if joined.get(paths[n - 1]) == "won")
        lost = sum(1 for m in ms if m.get("result") != "won")
        print(f"| {first}-{levels[-1]}" + (f" ({lost} lost)" if lost else "") + " | "
              + (", ".join(f"{k} {v}" for k, v in ideas.most_common()) or "slides, zigzags, two glasses") + " | "
              + f"{min(strokes)}-{max(strokes)} ({sum(strokes) / len(strokes):.1f}) | "
              + f"{min(slack):.2f}-{max(slack):.2f} | "
              + (", ".join(f"{k} {v}" for k, v in sorted(needs.items(), key=lambda kv: -kv[1])) or "-") + " | "
              + ("-" if first <= 20 else str(wins)) + " |")
    print(f"\nThe ledge rule wins {sum(1 for p in paths[20:] if joined.get(p) == 'won')} of {len(paths) - 20} levels past 20.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
