#!/usr/bin/env python3
"""Writes the bonus levels (resources/Levels/bonus/level_N.txt and count.txt): nothing is drawn; each
level has pieces marked with custom data "1" that the player drags into place, and its answer is one
hint drawing per piece, from where the piece waits to where it belongs (unrotated, drawing order =
drag order).

Every route is the same idea, readable at a glance: water pours onto a static ramp and leaves its end
too fast for the glass below; the piece, set on the little shelf past the glass, is the wall that
stops the water and drops it into the glass. The pieces wait in a tray at the bottom, off every route.

  tools/levelgen/bonus_levels.py [--levelcheck build/tools/levelcheck]

With --levelcheck each level is checked (won by its drags, lost without them, and lost when every
piece is let go where it waits), and the run fails when one is not. Run from the repository root.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_levels import glass, hint, pipe, pose, static  # noqa: E402

OUT = os.path.join("resources", "Levels", "bonus")
FLOOR_Y = -4.0
TRAY_Y = -3.2


PIECES = {  # half width, height, gap it bridges, of the pieces with a flat face down
    "Hexagon3": (0.7, 1.212, 1.0),
    "Hexagon2": (0.5, 0.866, 0.7),
}
SLOPE = 0.38   # the ramps' fall per unit run
THICK = 0.3    # ramp board thickness


def piece(name, x, y):
    return (name, pose(x, y), json.dumps({"customData": "1"}, separators=(",", ":")))


def ramp(items, xa, ya, xb, yb):
    """A static board whose top surface runs from (xa, ya) to (xb, yb)."""
    length = math.hypot(xb - xa, yb - ya)
    angle = math.degrees(math.atan2(yb - ya, xb - xa))
    nx, ny = math.sin(math.radians(angle)), -math.cos(math.radians(angle))  # down from the surface
    cx, cy = (xa + xb) / 2 + nx * THICK / 2, (ya + yb) / 2 + ny * THICK / 2
    items.append(static(round(cx, 3), round(cy, 3), round(length, 3), THICK, round(angle % 360, 2)))


def route(items, hints, side, top, runs, names, trays, fish=False):
    """The water runs along the ramps of `runs` (lengths) towards `side`, with a gap between each two for
    the piece of `names`; the glass (or the fish's bowl) stands past the last ramp's end."""
    s = side
    x = -4.2 * s
    y = top
    items.append(pipe(round(x + 0.45 * s, 2), round(y + 1.8, 2)))
    for i, run in enumerate(runs):
        xb, yb = x + s * run, y - SLOPE * run
        ramp(items, x, y, xb, yb) if s > 0 else ramp(items, xb, yb, x, y)
        if i == len(runs) - 1:
            break
        half, height, gap = PIECES[names[i]]
        # the bridge: the piece's flat top a little below this ramp's end, above the next ramp's start
        gx = xb + s * gap / 2
        top_face = yb - 0.12
        shelf_top = top_face - height
        items.append(static(round(gx, 3), round(shelf_top - 0.15, 3), round(2 * half + 0.2, 3), 0.3))
        target = (round(gx, 3), round(shelf_top + height / 2, 3))
        start = (trays[i], round(-3.75 + height / 2 + 0.02, 3))
        items.append(piece(names[i], *start))
        hints.append(hint([(0, 0), (round(target[0] - start[0], 3), round(target[1] - start[1], 3))], at=start))
        x, y = xb + s * gap, yb - SLOPE * gap
    gx, gy = xb + 1.0 * s, yb - 2.3
    if fish:
        # a bowl where the glass would stand, the fish waiting at its bottom for the water
        bottom = gy - 1.0
        items.append(static(round(gx, 3), round(bottom, 3), 2.2, 0.3))
        for wall in (-1.1, 1.1):
            items.append(static(round(gx + wall, 3), round(bottom + 0.9, 3), 0.2, 1.8))
        items.append(("Fish", pose(round(gx, 3), round(bottom + 0.45, 3)), ""))
    else:
        items.append(glass(round(gx, 3), round(gy, 3)))
        items.append(static(round(gx, 3), round(gy - 1.12, 3), 2.0, 0.34))


LEVELS = [
    # (side, top, ramp runs, pieces, tray places[, a fish in a bowl instead of the glass])
    [(1, 3.0, (2.2, 2.4), ("Hexagon3",), (-3.0,))],
    [(-1, 3.0, (2.4, 2.2), ("Hexagon3",), (3.0,))],
    [(1, 3.2, (1.6, 3.0), ("Hexagon2",), (-2.6,))],
    [(-1, 2.8, (2.8, 1.8), ("Hexagon3",), (0.5,))],
    [(1, 3.4, (2.6, 2.2), ("Hexagon2",), (-3.3,))],
    [(-1, 3.2, (1.8, 2.8), ("Hexagon2",), (2.0,), True)],
    [(1, 4.0, (1.6, 1.6, 1.6), ("Hexagon3", "Hexagon3"), (-3.2, -1.6))],
    [(-1, 4.0, (1.6, 1.6, 1.8), ("Hexagon3", "Hexagon2"), (3.2, 1.6))],
    [(1, 4.0, (1.8, 1.8, 1.8), ("Hexagon2", "Hexagon2"), (-3.4, -2.0))],
    [(-1, 4.2, (1.6, 1.8, 1.6), ("Hexagon2", "Hexagon3"), (3.3, 1.8))],
    [(1, 4.2, (1.5, 1.5, 1.9), ("Hexagon3", "Hexagon2"), (-0.5, -3.2))],
    [(-1, 4.1, (1.7, 1.5, 1.7), ("Hexagon2", "Hexagon3"), (0.6, 3.1), True)],
]


def level_text(records):
    items, hints = [], []
    for r in records:
        route(items, hints, *r)
    items.append(static(0, FLOOR_Y, 10, 0.5))
    meta = ("Metadata", pose(0, 0), json.dumps({"ink": 0, "hints": hints}, separators=(",", ":")))
    return "|".join("|".join(t) for t in [meta] + items)


def check(levelcheck, paths):
    """Won by the drags, lost without them; then lost with every piece let go where it waits."""
    ok = True
    out = subprocess.run([levelcheck, "--class", "bonus"] + paths, capture_output=True, text=True).stdout
    for line in out.splitlines():
        print(line)
        if " won " not in line:
            ok = False
    out = subprocess.run([levelcheck, "--class", "bonus", "--draw", "none"] + paths, capture_output=True, text=True).stdout
    for line in out.splitlines():
        print(line, "[no drags]")
        if " won " in line:
            ok = False
    with tempfile.TemporaryDirectory() as tmp:
        still = []
        for p in paths:
            text = open(p).read()
            _, _, meta, rest = text.split("|", 3)
            record = json.loads(meta)
            for h in record["hints"]:
                h["points"] = [{"x": 0, "y": 0}, {"x": 0, "y": 0}]
            q = os.path.join(tmp, os.path.basename(p))
            with open(q, "w") as f:
                f.write("Metadata|0 0 0 1 1|" + json.dumps(record, separators=(",", ":")) + "|" + rest)
            still.append(q)
        out = subprocess.run([levelcheck, "--class", "bonus"] + still, capture_output=True, text=True).stdout
        for line in out.splitlines():
            print(line, "[let go in the tray]")
            if " won " in line:
                ok = False
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelcheck")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    wanted = args.levels or range(1, len(LEVELS) + 1)
    paths = []
    for n in wanted:
        path = os.path.join(OUT, f"level_{n}.txt")
        with open(path, "w") as f:
            f.write(level_text(LEVELS[n - 1]))
        paths.append(path)
    with open(os.path.join(OUT, "count.txt"), "w") as f:
        f.write(f"{len(LEVELS)}\n")
    if args.levelcheck and not check(args.levelcheck, paths):
        sys.exit(1)


if __name__ == "__main__":
    main()
