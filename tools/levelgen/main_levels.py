#!/usr/bin/env python3
"""Writes the main level texts (resources/Levels/main/level_N.txt) from the layouts below.

Each layout lists pipes, glasses, boards and the hint drawings that solve it; the ink budget is
three times the hint length, so drawing the answer earns three stars. Run from the repository root.
"""
import json
import math
import sys

DROPS = dict(velocity=0.5, spawnRadius=0.06, waterInterval=0.045, waterCount=90)


def pose(x, y, rot=0.0, sx=1.0, sy=1.0):
    return f"{x:g} {y:g} {rot % 360:g} {sx:g} {sy:g}"


def pipe(x, y, direction=2, **kw):
    record = dict(direction=direction, **{**DROPS, **kw})
    return ("Pipe", pose(x, y), json.dumps(record, separators=(",", ":")))


def glass(x, y, rot=0.0):
    return ("Glass", pose(x, y, rot), "")


def static(x, y, w, h, rot=0.0):
    return ("BoardStatic", pose(x, y, rot), json.dumps({"size": {"x": w, "y": h}}, separators=(",", ":")))


def board(x, y, w, h, rot=0.0):
    return ("Board", pose(x, y, rot), json.dumps({"size": {"x": w, "y": h}, "customData": ""}, separators=(",", ":")))


def floor(y=-4.0):
    return static(0, y, 10, 0.5)


def hint(points, at=(0.0, 0.0), rot=0.0):
    return {"position": {"x": at[0], "y": at[1], "z": 0}, "rotation": rot,
            "points": [{"x": round(px, 3), "y": round(py, 3)} for px, py in points]}


def length(h):
    pts = [(p["x"], p["y"]) for p in h["points"]]
    return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))


def level(items, hints):
    ink = round(3.0 * sum(length(h) for h in hints), 2)
    meta = ("Metadata", pose(0, 0), json.dumps({"ink": ink, "hints": hints}, separators=(",", ":")))
    return "|".join("|".join(t) for t in [meta] + items)


def ramp(a, b):
    """A straight stroke from a to b, drawn from a."""
    return hint([(0, 0), (b[0] - a[0], b[1] - a[1])], at=a)


LEVELS = {}

GAP = 0.15  # hint strokes are drawn this far above their supports and settle onto them


def peg_under(a, b, t, width=0.5):
    """A small fixed block under the straight stroke a-b at fraction t of its length."""
    x = a[0] + (b[0] - a[0]) * t
    y = a[1] + (b[1] - a[1]) * t
    return static(x, y - 0.07 - 0.15 - 0.02, width, 0.3)


def chute(a, b, pipe_at=None, glass_drop=0.6, glass_dx=1.2, support=True, pipe_kw=None):
    """A stroke from a down to b with pegs under it, the pipe above a and the glass beyond b."""
    d = 1 if b[0] > a[0] else -1
    items = [peg_under(a, b, 0.08), peg_under(a, b, 0.85)]
    px, py = pipe_at or (a[0] + d * 0.4, a[1] + 2.5)
    if pipe_at is not False:
        items.append(pipe(px, py, **(pipe_kw or {})))
    gx, gy = b[0] + d * glass_dx, b[1] - glass_drop - 0.95
    items.append(glass(gx, gy))
    if support:
        items.append(static(gx, gy - 0.95 - 0.17, 2.0, 0.34))
    stroke = ramp((a[0], a[1] + GAP), (b[0], b[1] + GAP))
    return items, stroke


def mirror_text(items):
    """Mirrors a layout left to right (poses, pipe directions and rotations)."""
    out = []
    for name, p, rec in items:
        x, y, rot, sx, sy = (float(v) for v in p.split())
        if name == "Pipe":
            r = json.loads(rec)
            r["direction"] = {1: 3, 3: 1}.get(r["direction"], r["direction"])
            rec = json.dumps(r, separators=(",", ":"))
        out.append((name, pose(-x, y, -rot, sx, sy), rec))
    return out


def mirror_hint(h):
    return {"position": {"x": -h["position"]["x"], "y": h["position"]["y"], "z": 0}, "rotation": -h["rotation"],
            "points": [{"x": -p["x"], "y": p["y"]} for p in h["points"]]}


def mirrored(items, hints):
    if isinstance(hints, dict):
        hints = [hints]
    return mirror_text(items), [mirror_hint(h) for h in hints]


# 1: one straight line from the peg under the pipe down to the glass.
LEVELS[1] = level(
    [floor(), pipe(-3, 5.5), static(-3.5, 1.6, 0.5, 0.3), static(0.2, 0.0, 0.5, 0.3), glass(3.0, -2.8)],
    [ramp((-3.9, 2.0), (0.9, -0.05))])

# 2: the same lesson the other way round, the glass on a shelf.
items, h = chute((3.6, 2.2), (-0.6, 0.4))
LEVELS[2] = level(items, [h])

# 3: over the wall: the wall's top holds the lower end of the line.
LEVELS[3] = level(
    [floor(), pipe(-3.2, 5.2), static(-3.4, 2.1, 0.5, 0.3), static(0.2, -1.7, 0.5, 4.3), glass(3.0, -2.8)],
    [ramp((-3.8, 2.55), (0.6, 0.55))])

# 4: two pipes, two glasses, two lines.
li, lh = chute((-4.0, 3.0), (-1.2, 1.6), glass_dx=0.9)
ri, rh = mirrored(*chute((-4.2, -0.2), (-1.6, -1.6), glass_dx=1.4))
LEVELS[4] = level(li + ri, [lh] + rh)

# 5: zigzag: the first line passes the water down to the second.
z1i, z1 = chute((-3.8, 4.0), (0.6, 2.2), glass_dx=0, support=False)
z1i = [it for it in z1i if it[0] != "Glass"]
z2i, z2 = chute((2.4, 1.4), (-1.6, -0.2), pipe_at=False)
z2i.append(static(2.75, 2.3, 0.3, 1.6))  # a backstop turns the water round onto the second line
LEVELS[5] = level(z1i + z2i, [z1, z2])

# 6: a bridge across the gap between two fixed slides.
LEVELS[6] = level(
    [pipe(-3.4, 5.0), static(-2.3, 2.5, 3.2, 0.3, -20), static(2.2, 0.0, 2.6, 0.3, -20), glass(4.15, -1.9),
     static(4.15, -3.0, 1.6, 0.34), static(-0.9, 0.98, 0.5, 0.3)],
    [ramp((-1.2, 1.35), (1.4, 0.5))])

# 7: a sideways pipe: its arc lands on the line.
items, h = chute((-3.4, 1.8), (0.6, 0.2), pipe_at=(-4.3, 4.2), pipe_kw=dict(direction=1, velocity=1.5))
LEVELS[7] = level(items, [h])

# 8: the sideways pipe from the right, the glass on the floor.
items, h = mirrored(*chute((-4.0, 1.0), (0.4, -0.7), pipe_at=(-4.4, 3.6), pipe_kw=dict(direction=1, velocity=1.5),
                           support=False))
LEVELS[8] = level([floor(-3.68)] + items, h)

# 9: a long line down to a glass on a high pillar.
LEVELS[9] = level(
    [pipe(-3.3, 5.6), static(-3.5, 3.0, 0.5, 0.3), static(1.1, 0.9, 0.5, 0.3), glass(2.6, -0.6), static(2.6, -3.6, 1.4, 4.0),
     floor()],
    [ramp((-3.9, 3.45), (1.6, 1.1))])

# 10: the first level of the short road: one line, plainly.
items, h = chute((-2.6, 2.4), (1.0, 1.0))
LEVELS[10] = level(items, [h])

# 11: over the wall, from the right.
items, h = mirrored(
    [floor(), pipe(-3.2, 5.2), static(-3.4, 2.1, 0.5, 0.3), static(0.2, -1.7, 0.5, 4.3), glass(3.0, -2.8)],
    [ramp((-3.8, 2.55), (0.6, 0.55))])
LEVELS[11] = level(items, h)

# 12: two pipes pour into one glass from both sides.
li, lh = chute((-4.2, 2.6), (-1.4, 1.4), glass_dx=1.4)
ri, rh = chute((4.2, 2.6), (1.4, 1.4), glass_dx=-1.4, support=False, pipe_kw=dict(waterCount=50))
LEVELS[12] = level(li + [it for it in ri if it[0] != "Glass"], [lh, rh])

# 13: three lines zigzag down to the glass.
a_i, a_h = chute((-3.6, 5.2), (0.4, 3.2), support=False)
b_i, b_h = chute((2.4, 2.5), (-1.0, 0.8), pipe_at=False, support=False)
b_i.append(static(2.75, 3.4, 0.3, 1.6))
c_i, c_h = chute((-2.6, -0.1), (0.8, -1.8), pipe_at=False)
c_i.append(static(-2.95, 0.8, 0.3, 1.6))
drop_glass = lambda its: [it for it in its if it[0] != "Glass"]
LEVELS[13] = level(drop_glass(a_i) + drop_glass(b_i) + c_i, [a_h, b_h, c_h])

# 14: a bridge, then a line into the glass.
LEVELS[14] = level(
    [pipe(-3.8, 5.2), static(-2.6, 2.6, 2.8, 0.3, -14)] + chute((0.9, 1.3), (-2.6, -0.6), pipe_at=False)[0],
    [ramp((-1.3, 2.3), (0.3, 1.7)), chute((0.9, 1.3), (-2.6, -0.6), pipe_at=False)[1]])

# 15: a fountain: the pipe shoots up, the water falls onto the line.
items, h = chute((-3.0, 0.6), (1.2, -0.8), pipe_at=(-2.7, 2.4), pipe_kw=dict(direction=0, velocity=2.0))
LEVELS[15] = level(items, [h])

# 16: the bridge from the right.
items, h = mirrored(
    [pipe(-3.4, 5.0), static(-2.3, 2.5, 3.2, 0.3, -20), static(2.2, 0.0, 2.6, 0.3, -20), glass(4.15, -1.9),
     static(4.15, -3.0, 1.6, 0.34), static(-0.9, 0.98, 0.5, 0.3)],
    [ramp((-1.2, 1.35), (1.4, 0.5))])
LEVELS[16] = level(items, h)

# 17: two glasses, one high and one low, a line for each.
li, lh = chute((-4.0, 4.8), (-0.2, 3.3))
ri, rh = chute((4.2, 0.4), (0.8, -1.0))
LEVELS[17] = level(li + ri, [lh, rh])

# 18: zigzag from the right.
items, hs = mirrored(z1i + z2i, [z1, z2])
LEVELS[18] = level(items, hs)

# 19: a sideways fountain to the left, over a wall.
items, h = chute((3.4, 1.6), (-0.8, 0.2), pipe_at=(4.3, 4.0), pipe_kw=dict(direction=3, velocity=1.5))
LEVELS[19] = level(items + [static(1.6, -2.4, 0.5, 3.6)], [h])

# 20: three lines zigzag from the right. The pipe stands further in over the first line than in 13: at
# 0.4 from the line's upper end, most of the water was lost off that end when the line was drawn by hand.
items, hs = mirrored(drop_glass(a_i) + drop_glass(b_i) + c_i, [a_h, b_h, c_h])
items = [pipe(2.8, 7.7) if it[0] == "Pipe" else it for it in items]
LEVELS[20] = level(items, hs)

# 21: two pipes, two glasses, one above the other.
li, lh = chute((-4.2, 3.4), (-1.6, 2.2), glass_dx=1.0)
ri, rh = mirrored(*chute((-4.2, 0.4), (-1.6, -0.8), glass_dx=1.0))
LEVELS[21] = level(li + ri, [lh] + rh)

if __name__ == "__main__":
    only = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in only:
        with open(f"resources/Levels/main/level_{n}.txt", "w") as f:
            f.write(LEVELS[n])
        print(f"level_{n}")
