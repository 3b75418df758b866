#!/usr/bin/env python3
"""Writes the Turn On levels (resources/Levels/turn_on/level_<n>.txt and count.txt). In each, water from a
pipe falls past the pinwheels unless the player's one stroke, a slide resting on two pegs, carries it
onto their blades; the bulbs light when the pinwheels have turned through their full power. Later
levels add a second pinwheel under the first and a turbine, a turning cross that bats the water about.

Each level's answer is its hint drawing (the stroke). A pinwheel's full power (`maxPower`, degrees
turned) is set from build/tools/turnonfit, which measures what the stroke gathers over the whole pour (thousands
of degrees) and what water gathers with nothing drawn (none): a few hundred, which the power bar, rising
at 100 a second, shows full a few seconds into the pour; `levelcheck --class turn_on` proves every level
won by its stroke and lost without it.

Run from the repository root: python3 tools/levelgen/turn_on_levels.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels", "turn_on")
PIPE = {"direction": 2, "velocity": 0.5, "spawnRadius": 0.06, "waterInterval": 0.045, "waterCount": 400}


def compact(d):
    return json.dumps(d, separators=(",", ":"))


def peg(x, y, w=0.5, h=0.3):
    return ("BoardStatic", f"{x} {y} 0 1 1", compact({"size": {"x": w, "y": h}}))


def pinwheel(x, y, power):
    # TURN_ON_PROBE sets every pinwheel's power out of reach, for measuring with turnonfit.
    power = int(os.environ.get("TURN_ON_PROBE", power))
    return ("PinwheelPower1", f"{x} {y} 0 1 1", compact({"maxPower": power}))


def level(stroke, items):
    (x0, y0), (x1, y1) = stroke
    hint = {"position": {"x": x0, "y": y0, "z": 0}, "rotation": 0.0,
            "points": [{"x": 0, "y": 0}, {"x": round(x1 - x0, 3), "y": round(y1 - y0, 3)}]}
    ink = round(2 * ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5, 2)
    rows = [("Metadata", "0 0 0 1 1", compact({"ink": ink, "hints": [hint]}))] + items
    return "|".join(f"{a}|{b}|{c}" for a, b, c in rows)


def route(side, top=3.3):
    """A pipe over a short slide that carries its water toward `side` (+1 right, -1 left): the pipe, the
    slide's two pegs, the stroke resting on them, and where the water leaves the slide. The water must
    reach the pinwheels within 2 s of the stroke's end, before the simulation clock stops restarting."""
    ax, ay = -2.4 * side, top
    bx, by = -0.06 * side, top - 1.07
    pipe = ("Pipe", f"{ax + 0.05 * side} {top + 1.2} 0 1 1", compact(PIPE))
    stroke = ((ax - 0.35 * side, ay + 0.53), (bx + 0.66 * side, by + 0.12))
    return [pipe, peg(ax, ay), peg(bx, by)], stroke, (bx + 0.66 * side, by)


def turn_on_levels():
    levels = []
    # 1: one slide carries the water right, onto the pinwheel's blades.
    items, stroke, (x, y) = route(+1)
    levels.append((stroke, items + [pinwheel(x + 0.55, y - 1.1, 360), ("LightBulb", "3.3 4.6 0 1 1", "")]))
    # 2: the same, mirrored, the pinwheel farther down.
    items, stroke, (x, y) = route(-1, top=2.8)
    levels.append((stroke, items + [pinwheel(x - 0.55, y - 1.1, 420), ("LightBulb", "-3.3 4.6 0 1 1", "")]))
    # 3: the water runs off the first pinwheel onto a second one below it.
    items, stroke, (x, y) = route(+1)
    levels.append((stroke, items + [pinwheel(x + 0.55, y - 1.1, 300), pinwheel(x + 1.35, y - 3.0, 200),
                                    ("LightBulb", "3.3 4.6 0 1 1", "")]))
    # 4: a turbine turns under the pipe: with nothing drawn it bats the water about.
    items, stroke, (x, y) = route(+1)
    levels.append((stroke, items + [("Turbine1", "-2.35 0.9 0 1 1", ""), pinwheel(x + 0.55, y - 1.1, 450),
                                    ("LightBulb", "3.3 4.9 0 1 1", "")]))
    # 5: two pinwheels on the left, a turbine turning beside the lower one, two bulbs.
    items, stroke, (x, y) = route(-1)
    levels.append((stroke, items + [pinwheel(x - 0.55, y - 1.1, 350), ("Turbine1", "-3.4 -1.7 0 0.8 0.8", ""),
                                    pinwheel(x - 1.35, y - 3.0, 250), ("LightBulb", "-3.3 4.6 0 1 1", ""),
                                    ("LightBulb", "3.6 0.2 0 1 1", "")]))
    return levels


def main():
    os.makedirs(LEVELS, exist_ok=True)
    levels = turn_on_levels()
    for n, (stroke, items) in enumerate(levels, 1):
        with open(os.path.join(LEVELS, f"level_{n}.txt"), "w") as f:
            f.write(level(stroke, items))
    with open(os.path.join(LEVELS, "count.txt"), "w") as f:
        f.write(f"{len(levels)}\n")


if __name__ == "__main__":
    main()
