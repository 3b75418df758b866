#!/usr/bin/env python3
"""Measures every main level with levelstats and prints the set's summary table by chapter (Markdown):
levels, average strokes of the answer, average ink budget over the answer's length, the answers'
exactness (the average share of nudged answers that lose: higher means strokes that must be drawn more
exactly), levels the straight stroke search wins, and per prop the levels in which the water or the
answer touched it and the answer needs it (levelstats' "needed" kinds).

  tools/levelgen/summary.py [--levelstats build/tools/levelstats] [--lines FILE] [--read FILE] [LEVEL...]

Run from the repository root; --lines also keeps the measures per level, --read makes the table again
from such a file, measuring only the levels named again (those remade since).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_set  # noqa: E402
from level_set import LAST, PROP_KINDS, stats  # noqa: E402

COLUMNS = ["key", "balloon", "fish", "cold", "lid", "pinned", "capsule", "loose", "conveyor", "hot", "zone"]
HEADINGS = dict(key="keys", balloon="balloon+spike", fish="fish", cold="ice/cold", lid="lids", pinned="pinned",
                capsule="capsules", loose="loose", conveyor="conveyors", hot="hot", zone="no-draw")


def needed(fields):
    """The kinds the water or the answer touched that the answer needs."""
    return set(fields.get("needed", "").split(","))


def exactness(fields):
    """The share of the nudged answers that lose; None when none were tried."""
    won, tried = (int(v) for v in fields.get("nudged", "0/0").split("/"))
    return 1 - won / tried if tried else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelstats", default="build/tools/levelstats")
    ap.add_argument("--lines", help="write levelstats' measures per level to this file")
    ap.add_argument("--read", help="take the measures from a file --lines wrote instead of measuring")
    ap.add_argument("--jobs", type=int, default=6, help="replays at once")
    ap.add_argument("--no-nudge", action="store_true", help="leave the nudged answers out: no exactness, but fast")
    ap.add_argument("levels", nargs="*", type=int, help="with --read: the levels to measure again")
    args = ap.parse_args()
    level_set.JOBS = args.jobs
    paths = [f"resources/Levels/main/level_{n}.txt" for n in range(1, LAST + 1)]
    again = paths
    measured = {}
    if args.read:
        with open(args.read) as f:
            for line in f:
                n, *fields = line.split()
                measured[paths[int(n) - 1]] = dict(p.split("=", 1) for p in fields if "=" in p)
        again = [paths[n - 1] for n in args.levels]
    # The first level is the tutorial, where a stroke across the shown hint becomes its line.
    if paths[0] in again:
        measured.update(stats(args.levelstats, paths[:1], nudge=not args.no_nudge, tutorial=True))
    rest = [p for p in again if p != paths[0]]
    if rest:
        measured.update(stats(args.levelstats, rest, nudge=not args.no_nudge))
    if args.lines:
        with open(args.lines, "w") as f:
            for n, p in enumerate(paths, 1):
                m = measured.get(p, {})
                f.write(f"{n} " + " ".join(f"{k}={v}" for k, v in m.items()) + "\n")

    old = [p for p, m in measured.items() if m.get("result") == "won" and "needed" not in m]
    if old:
        print(f"summary: {len(old)} won levels have no needed= measure (an older levelstats): their props count 0",
              file=sys.stderr)
    rows = []
    totals = {c: 0 for c in COLUMNS}
    for first in range(1, LAST + 1, 10):
        levels = range(first, min(first + 9, LAST) + 1)
        ms = [measured.get(paths[n - 1], {}) for n in levels]
        strokes = [int(m.get("strokes", 0)) for m in ms]
        factors = []
        for m in ms:
            used, budget = (float(v) for v in m.get("ink", "0/0").split("/"))
            if used > 0:
                factors.append(budget / used)
        exact = [e for e in (exactness(m) for m in ms) if e is not None]
        straight = sum(1 for m in ms if m.get("straight", "none") != "none")
        counts = {c: sum(1 for m in ms if PROP_KINDS[c] & needed(m)) for c in COLUMNS}
        for c in COLUMNS:
            totals[c] += counts[c]
        lost = sum(1 for m in ms if m.get("result", "won") != "won")
        # A level lost in this replay is marked in the first cell, so that every row keeps the table's columns.
        rows.append([f"{first}-{levels[-1]}" + (f" ({lost} lost)" if lost else ""), f"{sum(strokes) / len(strokes):.1f}",
                     f"{sum(factors) / max(1, len(factors)):.2f}",
                     f"{sum(exact) / len(exact):.2f}" if exact else "-", str(straight)] + [str(counts[c]) for c in COLUMNS]
                    )
    head = ["levels", "strokes", "ink/answer", "exactness", "straight wins"] + [HEADINGS[c] for c in COLUMNS]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for r in rows:
        print("| " + " | ".join(r) + " |")
    print("| all | | | | " + str(sum(int(r[4]) for r in rows)) + " | " + " | ".join(str(totals[c]) for c in COLUMNS)
          + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
