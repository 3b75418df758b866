#!/usr/bin/env python3
"""Writes flip level 1, the Vovude Glass run (resources/Levels/flip/level_1.txt and count.txt): a row
of hot platforms with gaps between them, the glass (filled and lidded by the mode) standing on the
middle one. Only contacts with hot items count as landings, so every platform is hot.

The answer: one hint drawing per swipe, from where the pointer presses to where it lets go, each made
once the glass rests again. Its swipes are measured with build/tools/flipfit, which prints the turn and
the points of a swipe; `levelcheck --class flip` proves that they reach as many points as there are
swipes, and that nothing is scored without them.

Run from the repository root: python3 tools/levelgen/flip_level.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "resources", "Levels", "flip")
ANGULAR_DRAG = 0.05  # 1/s, the glass's angular damping
MASS = 1.0  # the glass's mass

# Platforms (centre x, top y, width), all at one height: the glass starts on the first.
PLATFORMS = [(0.0, 0.0, 2.6), (-3.4, 0.0, 2.2), (3.4, 0.0, 2.2)]
# The swipes (start, end) in world units: a press under the glass and an upward flick.
SWIPES = [((0.0, -2.0), (0.25, 1.45)), ((0.0, -2.0), (0.25, 1.45))]


def level():
    hints = [{"position": {"x": a[0], "y": a[1], "z": 0}, "rotation": 0.0,
              "points": [{"x": 0, "y": 0}, {"x": round(b[0] - a[0], 3), "y": round(b[1] - a[1], 3)}]} for a, b in SWIPES]
    items = [("Metadata", "0 0 0 1 1", json.dumps({"ink": 0, "hints": hints}, separators=(",", ":")))]
    for x, top, w in PLATFORMS:
        items.append(("HotBoardStatic", f"{x} {top - 0.15} 0 1 1", json.dumps({"size": {"x": w, "y": 0.3}}, separators=(",", ":"))))
    # The glass's floor is 0.95 below its centre.
    x, top, _ = PLATFORMS[0]
    items.append(("VovudeGlass", f"{x} {top + 0.95} 0 1 1", ""))
    return "|".join(f"{a}|{b}|{c}" for a, b, c in items)


def glass_template():
    """The glass of the run: the level glass, lighter and with little angular damping, so that the mode's
    fixed flick turns it a whole turn in a flight that stays on screen (the level glass, heavier and
    damped, comes down short of one)."""
    with open(os.path.join(ROOT, "resources", "Items", "Glass.json")) as f:
        glass = json.load(f)
    glass["name"] = "VovudeGlass"
    for c in glass["components"]:
        if c["type"] == "Rigidbody2D":
            c["angularDrag"] = ANGULAR_DRAG
            c["mass"] = MASS
    with open(os.path.join(ROOT, "resources", "Items", "VovudeGlass.json"), "w") as f:
        json.dump(glass, f, indent=1)
        f.write("\n")


def main():
    glass_template()
    os.makedirs(LEVELS, exist_ok=True)
    with open(os.path.join(LEVELS, "level_1.txt"), "w") as f:
        f.write(level())
    with open(os.path.join(LEVELS, "count.txt"), "w") as f:
        f.write("1\n")


if __name__ == "__main__":
    main()
