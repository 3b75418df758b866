#!/usr/bin/env python3
"""Writes the Zed'u Zizor levels (resources/Levels/dont_drop/level_1..20.txt and count.txt).

Every level is built from columns across the field, each standing over a hot plate of its own:
- a glass column: a glass on one or more tappable planks (each on two fixed ledges), filled by a pipe
  above it. The planks are taken away only once the pipe is empty, top plank first, so the glass sinks
  onto the hot plate with its water; a tap while the pipe still pours sends the rest onto the plate.
- a tub column: a pipe pours into a tub of fixed walls whose floor is a tappable plank. Its floor must
  stay: taken away, the water pours onto the plate.
The answer is the taps, each after its wait, in the Metadata record; the planks to take carry their
tap order as custom data, which the hint shows on them.

Run from the repository root: python3 tools/levelgen/dont_drop_levels.py [--check build/tools/levelcheck].
--check also replays each level from level 2 on with its first tap made at once instead of after its
wait, which must lose, and prints the levels where it did not; build/tools/levelcheck --class
dont_drop proves the answers.
"""
import argparse
import json
import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "resources", "Levels", "dont_drop")
INTERVAL = 0.045   # seconds between drops of every pipe
SETTLE = 1.6       # seconds after the last drop before the water is still in the glass
STEP = 1.6         # height between two stacked planks
GLASS_ABOVE = 1.12  # glass centre above the plank it stands on
PIPE_ABOVE = 2.2    # pipe above the glass centre
PLATE_BELOW = 1.6   # hot plate below the lowest plank
ARC_SPEED = 3.5     # launch speed of a side pipe's drops
ARC_ABOVE = 1.5     # side pipe above the glass centre
PLATE_REACH = 0.9   # how much farther a side-fed glass's plate reaches under the arc
ARC_REACH = round(ARC_SPEED * ((ARC_ABOVE - 0.95) * 2 / 9.81) ** 0.5, 3)  # lands mid-glass while it stands on its plank


def record(name, x, y, data=None, rot=0):
    return [name, f"{x:g} {y:g} {rot:g} 1 1", json.dumps(data, separators=(",", ":")) if data is not None else ""]


def size(w, h):
    return {"size": {"x": round(w, 3), "y": round(h, 3)}}


def plank_with_ledges(items, x, y, w, label):
    items.append(record("Board", x, y, dict(size(w, 0.3), customData=label)))
    for side in (-1, 1):
        items.append(record("BoardStatic", round(x + side * (w / 2 - 0.13), 3), round(y - 0.3, 3), size(0.3, 0.3)))


def glass_column(items, taps, x, y, planks, drops, side=0, w=2.4):
    """Planks from y down; returns the taps (time, point) of this column, top plank first. The pipe
    pours from above (side 0) or throws its water in an arc from the left (-1) or right (1): an arc
    that meets the glass on its plank misses it once the glass has sunk, so its planks must wait."""
    top = y
    boards = []
    for i in range(planks):
        boards.append(len(items))
        plank_with_ledges(items, x, round(y - i * STEP, 3), w, "")
    glass_y = round(top + GLASS_ABOVE, 3)
    items.append(record("Glass", x, glass_y))
    if side == 0:
        items.append(record("Pipe", x, round(glass_y + PIPE_ABOVE, 3),
                            {"direction": 2, "velocity": 0.5, "spawnRadius": 0.06, "waterInterval": INTERVAL, "waterCount": drops}))
    else:
        items.append(record("Pipe", round(x + side * ARC_REACH, 3), round(glass_y + ARC_ABOVE, 3),
                            {"direction": 3 if side > 0 else 1, "velocity": ARC_SPEED, "spawnRadius": 0.04,
                             "waterInterval": INTERVAL, "waterCount": drops}))
    lowest = y - (planks - 1) * STEP
    # A side pipe's arc passes beyond the sunk glass: the plate reaches out under it.
    reach = PLATE_REACH if side else 0
    items.append(record("HotBoardStatic", round(x - side * reach / 2, 3), round(lowest - PLATE_BELOW, 3), size(w + 0.3 + reach, 0.4)))
    t = drops * INTERVAL + SETTLE
    column = []
    for i in range(planks):
        column.append((t, (round(x - w / 2 + 0.28, 3), round(y - i * STEP, 3)), boards[i]))
        t += 1.6
    return column


def tub_column(items, x, y, drops, w=2.0):
    """A tub whose floor (a plank on ledges between fixed walls) must stay, over a hot plate."""
    inner = w - 0.3
    plank_with_ledges(items, x, y, inner - 0.04, "")
    for side in (-1, 1):
        items.append(record("BoardStatic", round(x + side * (inner / 2 + 0.12), 3), round(y + 0.7, 3), size(0.24, 2.3)))
    items.append(record("Pipe", x, round(y + 2.6, 3),
                        {"direction": 2, "velocity": 0.5, "spawnRadius": 0.06, "waterInterval": INTERVAL, "waterCount": drops}))
    items.append(record("HotBoardStatic", x, round(y - PLATE_BELOW, 3), size(w + 0.3, 0.4)))


def level(columns):
    """columns: ("glass", x, y, planks, drops) or ("tub", x, y, drops)."""
    items, taps = [], []
    for c in columns:
        if c[0] == "glass":
            taps += glass_column(items, taps, *c[1:])
        else:
            tub_column(items, *c[1:])
    # Number the planks to take in tap order (the hint's labels), and turn times into waits.
    taps.sort(key=lambda t: t[0])
    answer, last = [], 0.0
    for n, (t, (px, py), board) in enumerate(taps, 1):
        data = json.loads(items[board][2])
        data["customData"] = str(n)
        items[board][2] = json.dumps(data, separators=(",", ":"))
        answer.append({"x": px, "y": py, "wait": round(t - last, 2)})
        last = t
    meta = record("Metadata", 0, 0, {"ink": 0, "hints": [], "taps": answer})
    return "|".join("|".join(f) for f in [meta] + items) + "|"


LEVELS = [
    # Part 1: one glass, then stacked planks, tubs and a second glass.
    [("glass", 0, -2.0, 1, 30)],
    [("glass", -1.6, -1.0, 1, 45)],
    [("glass", 0, -0.8, 2, 35)],
    [("glass", -2.4, -1.5, 1, 35), ("tub", 2.4, -1.5, 30)],
    [("glass", -2.6, -1.2, 1, 25), ("glass", 2.6, -1.2, 1, 50)],
    [("glass", 2.4, -0.6, 2, 40), ("tub", -2.4, -1.6, 35)],
    [("glass", 1.8, 0.2, 1, 65)],
    [("glass", -2.6, -1.8, 1, 55), ("glass", 2.6, -0.6, 1, 30)],
    [("glass", 0, 0.4, 3, 30)],
    [("glass", -3.4, -1.4, 1, 30), ("tub", 0, -1.4, 35), ("glass", 3.4, -1.4, 1, 55)],
    # Part 2: three columns.
    [("glass", -3.4, -1.2, 1, 40), ("glass", 0, -1.2, 1, 25), ("glass", 3.4, -1.2, 1, 60)],
    [("glass", -2.6, -0.4, 2, 50), ("glass", 2.6, -0.4, 2, 30)],
    [("tub", -3.4, -1.0, 30), ("glass", 0, -1.0, 1, 45), ("tub", 3.4, -1.0, 35)],
    [("glass", -3.4, -0.2, 2, 30), ("tub", 0, -1.8, 35), ("glass", 3.4, -1.0, 1, 45)],
    [("glass", -3.4, -1.6, 1, 55), ("glass", 0, -0.4, 2, 25), ("tub", 3.4, -1.6, 35)],
    # Part 3: three columns, stacks and tubs together.
    [("glass", -3.4, -0.4, 2, 35), ("tub", 0, -1.4, 30), ("glass", 3.4, -1.4, 1, 50)],
    [("tub", -3.4, -1.0, 35), ("glass", 0, 0.2, 2, 30), ("glass", 3.4, -1.0, 1, 50)],
    [("glass", -3.4, -1.4, 1, 25), ("glass", 0, -0.3, 2, 45), ("glass", 3.4, -0.3, 2, 40)],
    [("glass", -3.4, 0.8, 3, 30), ("tub", 0, -1.5, 35), ("glass", 3.4, -0.4, 2, 50)],
    [("glass", -3.4, -0.3, 2, 40), ("glass", 0, -1.4, 1, 55), ("glass", 3.4, 0.8, 3, 25)],
]


def sided(columns, n):
    """From level 2 on glasses are filled by side pipes: set outside in levels of one or two columns;
    with three, the outer glasses are fed from the inside and the middle one from above."""
    out = []
    three = len(columns) == 3
    for c in columns:
        if c[0] == "glass" and n > 1:
            if not three:
                c = c + (-1 if c[1] <= 0 else 1,)
            else:
                c = c + (0 if c[1] == 0 else (1 if c[1] < 0 else -1),)
        out.append(c)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, columns in enumerate(LEVELS, 1):
        with open(os.path.join(OUT, f"level_{n}.txt"), "w") as f:
            f.write(level(sided(columns, n)) + "\n")
    with open(os.path.join(OUT, "count.txt"), "w") as f:
        f.write(f"{len(LEVELS)}\n")


def check(levelcheck):
    """The first tap made at once must lose (from level 2 on): the wait is part of the answer."""
    folder = tempfile.mkdtemp(prefix="dont_drop_early")
    files = []
    for n in range(2, len(LEVELS) + 1):
        with open(os.path.join(OUT, f"level_{n}.txt")) as f:
            parts = f.read().strip().split("|")
        meta = json.loads(parts[2])
        for k in range(1):
            early = json.loads(parts[2])
            early["taps"][k]["wait"] = 0.1
            path = os.path.join(folder, f"level_{n}_tap{k + 1}.txt")
            with open(path, "w") as f:
                f.write("|".join(parts[:2] + [json.dumps(early, separators=(",", ":"))] + parts[3:]) + "\n")
            files.append(path)
    out = subprocess.run([levelcheck, "--class", "dont_drop"] + files, capture_output=True, text=True).stdout
    won = [line.split()[0] for line in out.splitlines() if " won " in line]
    for path in won:
        print("won with an early tap:", os.path.basename(path))
    return not won


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", metavar="LEVELCHECK")
    args = parser.parse_args()
    main()
    if args.check and not check(args.check):
        raise SystemExit(1)
