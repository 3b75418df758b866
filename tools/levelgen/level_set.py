#!/usr/bin/env python3
"""Writes main levels 22..200 from parametrised layouts, checks each candidate with levelcheck and keeps
the first candidate per level that is won by its hints and lost without drawing.

A layout is one or more water routes (a pipe or a balloon over a spike, one to three strokes that
zigzag down, a glass at the end) plus the obstacles of the chapter's ideas, placed where no route
runs. Every candidate is seeded by its level number and attempt, so the set is reproducible.

  tools/levelgen/level_set.py [--levelcheck build/tools/levelcheck] [--tries N] [LEVEL...]

Run from the repository root. Also rewrites the level lists and count for levels 1..200.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_levels import GAP, glass, hint, length, pipe, pose, static  # noqa: E402

FIRST, LAST = 22, 200
BOSSES = {52, 64, 81, 85, 94}
CHALLENGES = {131, 196, 129, 107, 168, 172, 154, 101, 118, 139, 163, 143, 148, 177, 184, 181, 122, 152}
X_MIN, X_MAX = -4.5, 4.5
Y_MIN, Y_TOP = -3.3, 6.3
FLOOR_TOP = -3.75


def item(name, x, y, rot=0.0, record=None):
    return (name, pose(round(x, 3), round(y, 3), rot), "" if record is None else json.dumps(record, separators=(",", ":")))


def box(x0, y0, x1, y1):
    return (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def overlaps(a, b, margin=0.0):
    return not (a[2] + margin < b[0] or b[2] + margin < a[0] or a[3] + margin < b[1] or b[3] + margin < a[1])


class Layout:
    """The items, hints and the areas water and strokes use, of one candidate level."""

    def __init__(self, rng):
        self.rng = rng
        self.items = []
        self.hints = []
        self.busy = []  # boxes no obstacle may cover
        self.glasses = []
        self.floor = False

    def free(self, b, margin=0.15):
        inside = X_MIN - 0.3 <= b[0] and b[2] <= X_MAX + 0.3 and Y_MIN - 0.5 <= b[1] and b[3] <= Y_TOP + 0.4
        return inside and not any(overlaps(b, o, margin) for o in self.busy)

    def text(self, ink_factor):
        ink = round(ink_factor * sum(length(h) for h in self.hints), 2)
        meta = ("Metadata", pose(0, 0), json.dumps({"ink": ink, "hints": self.hints}, separators=(",", ":")))
        items = list(self.items)
        if self.floor:
            items.append(static(0, -4.0, 10, 0.5))
        return "|".join("|".join(t) for t in [meta] + items)


def peg(layout, a, b, t, width=0.5):
    x = a[0] + (b[0] - a[0]) * t
    y = a[1] + (b[1] - a[1]) * t
    layout.items.append(static(round(x, 3), round(y - 0.24, 3), width, 0.3))


def add_route(layout, start, d, segments, source="pipe", glass_dx=1.2, glass_drop=0.6, count=90):
    """A water route: the source above `start`, one stroke per (run, drop) segment alternating direction
    from `d`, and a glass beyond the last stroke's end. False when it leaves the play field or crosses
    an earlier route."""
    rng = layout.rng
    a = start
    strokes = []
    extra = []
    busy = []
    for i, (run, drop) in enumerate(segments):
        di = d if i % 2 == 0 else -d
        if i > 0:
            prev = strokes[-1][1]
            a = (prev[0] + (-di) * 1.7, prev[1] - 0.8)
            # A backstop beyond the new stroke's upper end turns the falling water onto it.
            extra.append(static(round(a[0] - di * 0.35, 3), round(a[1] + 0.9, 3), 0.3, 1.6))
            busy.append(box(a[0] - di * 0.55, a[1], a[0] - di * 0.15, a[1] + 1.75))
        b = (a[0] + di * run, a[1] - drop)
        strokes.append((a, b))
    for a, b in strokes:
        for p in (a, b):
            if not (X_MIN <= p[0] <= X_MAX and Y_MIN + 0.9 <= p[1] <= Y_TOP - 1.0):
                return False
        busy.append(box(a[0], a[1] - 0.55, b[0], b[1] + 0.9))
        busy.append(box(a[0], max(a[1], b[1]), b[0], max(a[1], b[1]) + 1.2))
    last_a, last_b = strokes[-1]
    dl = 1 if last_b[0] > last_a[0] else -1
    gx = last_b[0] + dl * glass_dx
    gy = last_b[1] - glass_drop - 0.95
    on_floor = gy - 1.12 < FLOOR_TOP + 0.4
    if on_floor:
        gy = FLOOR_TOP + 0.95
    if not (X_MIN + 0.2 <= gx <= X_MAX - 0.2):
        return False
    glass_box = box(gx - 1.1, gy - 1.3, gx + 1.1, last_b[1] + 0.6)
    busy.append(glass_box)

    # The source, over the first stroke's upper end.
    a0 = strokes[0][0]
    if source == "pipe":
        px, py = a0[0] + d * 0.4, min(a0[1] + 2.5, Y_TOP + 0.2)
        src = [pipe(round(px, 3), round(py, 3), waterCount=count)]
        busy.append(box(px - 0.6, a0[1], px + 0.6, py + 0.6))
    elif source == "side":
        px, py = a0[0] - d * 0.9, min(a0[1] + 2.4, Y_TOP + 0.2)
        src = [pipe(round(px, 3), round(py, 3), direction=1 if d > 0 else 3, velocity=1.5, waterCount=count)]
        busy.append(box(px - 0.6, a0[1], a0[0] + d * 1.5, py + 0.6))
    elif source == "fountain":
        px, py = a0[0] + d * 0.3, a0[1] + 1.8
        src = [pipe(round(px, 3), round(py, 3), direction=0, velocity=2.0, waterCount=count)]
        busy.append(box(px - 0.9, a0[1], px + 0.9, py + 2.4))
    else:  # a balloon full of water above a spike on a small ledge
        sx, sy = a0[0] + d * 0.5, a0[1] + 1.1
        src = [static(round(sx, 3), round(sy - 0.3, 3), 0.6, 0.3), item("Spike", sx, sy),
               item("Balloon", sx, min(sy + 1.9, Y_TOP), record={"count": count})]
        busy.append(box(sx - 0.8, a0[1], sx + 0.8, min(sy + 2.8, Y_TOP + 0.6)))
    if not all(layout.free(b, 0.05) for b in busy):
        return False

    layout.items.extend(src)
    for a, b in strokes:
        peg(layout, a, b, 0.08)
        peg(layout, a, b, 0.85)
        layout.hints.append(hint([(0, 0), (b[0] - a[0], b[1] - a[1])], at=(round(a[0], 3), round(a[1] + GAP, 3))))
    layout.items.extend(extra)
    layout.items.append(glass(round(gx, 3), round(gy, 3)))
    if on_floor:
        layout.floor = True
    else:
        layout.items.append(static(round(gx, 3), round(gy - 1.12, 3), 2.0, 0.34))
    layout.glasses.append((gx, gy))
    layout.busy.extend(busy)
    return True


# Obstacles by idea: each returns (name, record, half width, half height) for a random pick.
def ob_shape(rng):
    name = rng.choice(["TriangleStatic1", "TriangleStatic2", "TriangleStatic3", "HexagonStatic1", "HexagonStatic2",
                       "BallStatic1", "BallStatic2", "StarStatic1", "OctastarStatic1", "ShapeStatic1",
                       "ShapeStatic2", "EllipseStatic1", "LidStatic"])
    return name, None, 0.55, 0.55


def ob_hot(rng):
    if rng.random() < 0.5:
        w = round(rng.uniform(1.2, 2.4), 2)
        return "HotBoardStatic", {"size": {"x": w, "y": 0.3}}, w / 2, 0.2
    return rng.choice(["HotBallStatic1", "HotLoveStatic1", "HotTriangleStatic1"]), None, 0.55, 0.55


def ob_cold(rng):
    w = round(rng.uniform(1.2, 2.4), 2)
    return "FreezeBoardStatic", {"size": {"x": w, "y": 0.3}}, w / 2, 0.2


def ob_pinned(rng):
    if rng.random() < 0.5:
        w = round(rng.uniform(1.4, 2.2), 2)
        return "PinBoard1", {"mass": 1, "size": {"x": w, "y": 0.3}, "pivot": {"x": 0, "y": 0}}, w / 2 + 0.1, w / 2 + 0.1
    return rng.choice(["PinShape1", "PinShape2", "PinShape3", "PinShape4"]), {"mass": 1, "pivot": {"x": 0, "y": 0}}, 0.7, 0.7


def ob_zone(rng):
    w, h = round(rng.uniform(1.2, 2.2), 2), round(rng.uniform(0.8, 1.4), 2)
    return "DisabledZone1", {"size": {"x": w, "y": h}}, w / 2, h / 2


def ob_conveyor(rng):
    w = round(rng.uniform(2.0, 3.2), 2)
    return "ConveyorStatic", {"size": {"x": w, "y": 0.6}, "speed": rng.choice([-1.5, -1, 1, 1.5])}, w / 2, 0.35


def ob_loose(rng):
    """A loose piece resting on its own ledge: it moves when water or ink hits it."""
    name = rng.choice(["Ball1", "Hexagon1", "Triangle1", "Star1", "Octastar1"])
    return name, None, 0.6, 0.9


OBSTACLES = dict(shape=ob_shape, hot=ob_hot, cold=ob_cold, pinned=ob_pinned, zone=ob_zone, conveyor=ob_conveyor,
                 loose=ob_loose)


def add_obstacles(layout, ideas, count):
    rng = layout.rng
    placed = 0
    for _ in range(count * 30):
        if placed >= count:
            break
        idea = rng.choice(ideas)
        name, record, hw, hh = OBSTACLES[idea](rng)
        x = rng.uniform(X_MIN + hw - 0.2, X_MAX - hw + 0.2)
        y = rng.uniform(Y_MIN + 0.2, Y_TOP - 0.6)
        b = box(x - hw, y - hh, x + hw, y + hh)
        if idea == "loose":
            b = box(x - hw, y - hh - 0.3, x + hw, y + hh + 0.3)
        # Keep the fall line below each obstacle clear too, for what it sheds.
        shed = box(x - hw, Y_MIN - 0.4, x + hw, y)
        if not layout.free(b, 0.25):
            continue
        if idea in ("loose", "pinned") and not layout.free(shed, 0.2):
            continue
        rot = 0.0
        if name in ("HotBoardStatic", "FreezeBoardStatic") and rng.random() < 0.5:
            rot = rng.choice([-15, -10, 10, 15])
        if idea == "loose":
            layout.items.append(static(round(x, 3), round(y - 0.55, 3), 1.2, 0.3))
            layout.items.append(item(name, x, y + 0.05))
        else:
            layout.items.append(item(name, x, y, rot, record))
        layout.busy.append(b)
        placed += 1
    return placed


def hot_floor(layout):
    """Hot boards along the floor wherever no glass stands: water that misses turns to steam."""
    xs = sorted(g[0] for g in layout.glasses if g[1] < FLOOR_TOP + 1.2)
    edges = [X_MIN - 0.5] + [v for gx in xs for v in (gx - 1.0, gx + 1.0)] + [X_MAX + 0.5]
    for x0, x1 in zip(edges[::2], edges[1::2]):
        if x1 - x0 > 0.8:
            layout.items.append(item("HotBoardStatic", (x0 + x1) / 2, FLOOR_TOP + 0.3, 0,
                                     {"size": {"x": round(x1 - x0, 2), "y": 0.3}}))


# Chapter plans: the ideas a chapter combines. Chapter c holds levels 10c-9..10c.
CHAPTERS = {
    3: dict(routes=[1], strokes=[1, 1, 2], sources=["pipe", "side"], ideas=["shape"], obstacles=(0, 1)),
    4: dict(routes=[1], strokes=[1, 2], sources=["pipe", "side", "fountain"], ideas=["shape", "hot"], obstacles=(1, 2)),
    5: dict(routes=[1, 2], strokes=[1, 2], sources=["pipe"], ideas=["hot", "cold"], obstacles=(1, 2)),
    6: dict(routes=[1], strokes=[2, 2, 3], sources=["pipe", "side"], ideas=["shape", "zone"], obstacles=(1, 2)),
    7: dict(routes=[1, 2], strokes=[1, 2], sources=["balloon", "pipe"], ideas=["shape", "pinned"], obstacles=(1, 2)),
    8: dict(routes=[1], strokes=[2, 3], sources=["pipe", "balloon", "fountain"], ideas=["pinned", "loose"], obstacles=(1, 3)),
    9: dict(routes=[1, 2], strokes=[1, 2], sources=["pipe", "side"], ideas=["conveyor", "cold", "hot"], obstacles=(1, 3)),
    10: dict(routes=[2], strokes=[1, 2], sources=["pipe", "balloon"], ideas=["zone", "hot", "shape"], obstacles=(1, 3)),
}
LATE = dict(routes=[1, 2, 2], strokes=[1, 2, 3], sources=["pipe", "side", "fountain", "balloon"],
            ideas=["shape", "hot", "cold", "pinned", "zone", "conveyor", "loose"], obstacles=(2, 4))


def plan(n):
    chapter = (n + 9) // 10
    p = dict(CHAPTERS.get(chapter, LATE))
    rng = random.Random(chapter * 7919)
    if chapter > 10:
        # Later chapters each take their own handful of ideas from the whole set.
        p["ideas"] = rng.sample(LATE["ideas"], 3)
        p["sources"] = rng.sample(LATE["sources"], 2) + ["pipe"]
    p["hard"] = n in BOSSES or n in CHALLENGES
    return p


def candidate(n, attempt):
    rng = random.Random(n * 1000 + attempt)
    p = plan(n)
    routes = rng.choice(p["routes"])
    strokes = rng.choice(p["strokes"])
    if p["hard"]:
        routes, strokes = (2, rng.choice([1, 2])) if n in BOSSES else (rng.choice([1, 2]), 3 if rng.random() < 0.6 else 2)
    if routes == 2:
        strokes = min(strokes, 2)
    layout = Layout(rng)
    for r in range(routes):
        for _ in range(60):
            source = rng.choice(p["sources"])
            d = rng.choice([-1, 1])
            k = strokes if r == 0 else rng.choice([1, strokes])
            segs = [(rng.uniform(2.2, 3.8), rng.uniform(0.9, 1.7)) for _ in range(k)]
            top = Y_TOP - (2.6 if source in ("pipe", "side") else 3.0)
            if routes == 2:
                top = rng.uniform(top - 2.0, top) if r == 0 else rng.uniform(0.0, top)
            else:
                top = rng.uniform(top - 1.2, top)
            sx = rng.uniform(X_MIN + 0.3, 0.5) if d > 0 else rng.uniform(-0.5, X_MAX - 0.3)
            count = 60 if source == "balloon" else rng.choice([80, 90, 100])
            if add_route(layout, (sx, top), d, segs, source, glass_dx=rng.uniform(0.9, 1.4),
                         glass_drop=rng.uniform(0.4, 0.9), count=count):
                break
        else:
            return None
    lo, hi = p["obstacles"]
    if p["hard"]:
        lo, hi = hi, hi + 1
    add_obstacles(layout, p["ideas"], rng.randint(lo, hi))
    if "hot" in p["ideas"] and rng.random() < 0.4:
        hot_floor(layout)
    ink = 3.0
    if n > 100:
        ink = 2.8
    if n in BOSSES:
        ink = 2.5
    if n in CHALLENGES:
        ink = 2.3
    return layout.text(ink)


# A kept answer must also win when its strokes are sampled coarser and finer than the default, so that a
# level is not a hair from failing for a player's hand.
OTHER_STROKE_STEPS = (10, 16, 40)


def check(levelcheck, paths, draw, stroke_steps=None):
    extra = ["--stroke-steps", str(stroke_steps)] if stroke_steps else []
    out = subprocess.run([levelcheck, "--draw", draw] + extra + paths, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            result[parts[0]] = (parts[1], parts[2])
    return result


def write_lists(last=LAST):
    names = [f"level_{i}" for i in range(1, last + 1)]
    for variant in ("list_control", "list_c"):
        with open(f"resources/Levels/main/{variant}.json", "w") as f:
            json.dump({"levelClass": "main", "levelNames": names}, f, indent=2)
            f.write("\n")
    with open("resources/Levels/main/count.txt", "w") as f:
        f.write(f"{last}\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelcheck", default="build/tools/levelcheck")
    ap.add_argument("--tries", type=int, default=8)
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    todo = args.levels or list(range(FIRST, LAST + 1))
    chosen = {}
    with tempfile.TemporaryDirectory() as tmp:
        attempt = 0
        while todo and attempt < args.tries * 6:
            batch = {}
            for n in todo:
                for k in range(args.tries):
                    text = candidate(n, attempt + k)
                    if text is None:
                        continue
                    path = os.path.join(tmp, f"level_{n}_{attempt + k}.txt")
                    with open(path, "w") as f:
                        f.write(text)
                    batch.setdefault(n, []).append((path, text))
            paths = [p for c in batch.values() for p, _ in c]
            won = check(args.levelcheck, paths, "hints")
            lost = check(args.levelcheck, paths, "none")
            sturdy = [check(args.levelcheck, paths, "hints", steps) for steps in OTHER_STROKE_STEPS]
            for n, cands in batch.items():
                for path, text in cands:
                    w, stars = won.get(path, ("lost", ""))
                    if not all(other.get(path, ("lost",))[0] == "won" for other in sturdy):
                        continue
                    if w == "won" and stars != "stars=1" and lost.get(path, ("won",))[0] == "lost":
                        chosen[n] = text
                        break
            todo = [n for n in todo if n not in chosen]
            attempt += args.tries
            print(f"{len(chosen)} levels found, {len(todo)} left", file=sys.stderr)
    for n, text in sorted(chosen.items()):
        with open(f"resources/Levels/main/level_{n}.txt", "w") as f:
            f.write(text)
    write_lists()
    if todo:
        print("no candidate passed for: " + " ".join(map(str, todo)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
