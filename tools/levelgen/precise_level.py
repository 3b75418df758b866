#!/usr/bin/env python3
"""Writes the Precise run: its level (resources/Levels/precise/level_1.txt and count.txt), the measuring
glasses it swaps in one by one (resources/Items/Challenges/PreciseGlass<N>.json) and their pictures
(resources/Sprites/Precise/glass_<N>.svg).

The level is a pipe over a plinth on which the placeholder glass stands, between two hot boards. A glass is won when every
trigger circle up to its dashed line is wet; the wall rises a little above the line (less on every later glass), so pouring on past
the line spills over the rim onto the hot boards. The count file holds the number of glasses, which is
the length of a run.

The answer: one hint drawing per glass, in run order. The drawing starts where the pointer presses and
runs straight down; its length in world units is how long the press is held, in seconds. The holds come
from build/tools/precisefit, which pours each glass for a range of holds and prints the ones that win:
each is the middle of its glass's winning range, and `levelcheck --class precise` proves them in a run.

Run from the repository root: python3 tools/levelgen/precise_level.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ITEMS = os.path.join(ROOT, "resources", "Items", "Challenges")
SPRITES = os.path.join(ROOT, "resources", "Sprites", "Precise")
LEVELS = os.path.join(ROOT, "resources", "Levels", "precise")
PPU = 100
INK = "#2b303d"
WALL = 0.1          # wall and floor thickness, world units
HEADROOM = 0.32     # wall above the dashed line of the first glass; each later one has 0.015 less
RADIUS = 0.14       # trigger circle radius
BOARD_TOP = 0.0     # the hot board's upper face
PIPE_Y = 3.7
SCALE = 1.5         # the table's sizes are multiplied by this: glasses a player reads at a glance
PRESS = (0.0, -2.5)  # where the answer presses: the open field under the board, clear of the HUD

# Inner width and fill height (world units, before SCALE) of each glass, in run order, and the hold
# (seconds) that fills it to the line.
GLASSES = [
    (1.0, 0.6, 1.12),
    (1.2, 0.8, 1.75),
    (0.8, 1.0, 1.45),
    (1.4, 0.6, 1.52),
    (1.0, 1.2, 2.05),
    (0.7, 1.4, 1.7),
    (1.3, 0.9, 2.0),
    (1.2, 1.3, 2.62),
    (0.9, 1.6, 2.45),
    (1.5, 1.4, 3.55),
]


def headroom(n):
    return (HEADROOM - 0.015 * (n - 1)) * SCALE


def outer(w, fill, n):
    return w + 2 * WALL, fill + headroom(n) + WALL


def triggers(w, fill, floor):
    cols = max(1, round((w - 2 * RADIUS) / (2 * RADIUS)) + 1)
    rows = max(1, round((fill - 2 * RADIUS) / (2 * RADIUS)) + 1)
    xs = [0.0] if cols == 1 else [-w / 2 + RADIUS + i * (w - 2 * RADIUS) / (cols - 1) for i in range(cols)]
    ys = [floor + RADIUS] if rows == 1 else [floor + RADIUS + j * (fill - 2 * RADIUS) / (rows - 1) for j in range(rows)]
    return [(round(x, 3), round(y, 3)) for y in ys for x in xs]


def picture(n, w, fill):
    W, H = outer(w, fill, n)
    pw, ph = round(W * PPU), round(H * PPU)
    t = WALL * PPU
    line_y = ph - t - fill * PPU
    ticks = []
    for k in range(1, int(fill / 0.2) + 1):
        y = ph - t - k * 0.2 * PPU
        if abs(y - line_y) > 6:
            ticks.append(f'<path d="M{t + 4} {y:.1f} L{t + 22} {y:.1f}" stroke="{INK}" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>')
    body = [
        f'<path d="M{t / 2} 2 L{t / 2} {ph - t / 2} L{pw - t / 2} {ph - t / 2} L{pw - t / 2} 2" fill="#dcefff" fill-opacity="0.3" '
        f'stroke="{INK}" stroke-width="{t}" stroke-linejoin="round" stroke-linecap="round"/>',
        *ticks,
        f'<path d="M{t + 4} {line_y:.1f} L{pw - t - 4} {line_y:.1f}" stroke="#f05a6e" stroke-width="6" stroke-dasharray="14 10" stroke-linecap="round"/>',
        f'<path d="M{t + 12} 20 L{t + 12} {max(30, ph * 0.55):.1f}" stroke="#ffffff" stroke-opacity="0.85" stroke-width="7" stroke-linecap="round"/>',
    ]
    os.makedirs(SPRITES, exist_ok=True)
    with open(os.path.join(SPRITES, f"glass_{n}.svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {pw} {ph}">\n'
                + "".join("  " + line + "\n" for line in body) + "</svg>\n")
    with open(os.path.join(SPRITES, f"glass_{n}.json"), "w") as f:
        json.dump({"pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "rasterScale": 2}, f)
        f.write("\n")


def template(n, w, fill, base):
    W, H = outer(w, fill, n)
    floor = -H / 2 + WALL
    keep = {"Face", "Particle", "Mouth"}
    kids = [dict(c) for c in base["children"] if c["name"] in keep]
    face_scale = round(min(1.3, w / 1.1), 3)
    for c in kids:
        if c["name"] == "Face":
            c["position"] = [0, round(floor + min(fill, 1.0) * 0.5, 3)]
            c["scale"] = [face_scale, face_scale]
        if c["name"] == "Mouth":
            c["position"] = [0, round(floor + fill * 0.6, 3)]
        if c["name"] == "Particle":
            c["position"] = [0, round(floor + fill, 3)]
    box = lambda name, pos, size: {"name": name, "position": [round(pos[0], 3), round(pos[1], 3)],
                                   "components": [{"type": "BoxCollider2D", "size": [round(size[0], 3), round(size[1], 3)], "friction": 0.6}]}
    kids += [box("Bottom", (0, -H / 2 + WALL / 2), (W, WALL)),
             box("WallLeft", (-(w + WALL) / 2, WALL / 2), (WALL, H - WALL)),
             box("WallRight", ((w + WALL) / 2, WALL / 2), (WALL, H - WALL))]
    for i, (x, y) in enumerate(triggers(w, fill, floor)):
        kids.append({"name": f"Trigger{i + 1}", "layer": "GlassTrigger", "position": [x, y],
                     "components": [{"type": "CircleCollider2D", "radius": RADIUS, "isTrigger": True}]})
    kids.append({"name": "Glass", "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [round(w, 3), round(H, 3)], "isTrigger": True}]})
    comps = []
    for c in base["components"]:
        c = dict(c)
        if c["type"] == "SpriteRenderer":
            c["sprite"] = f"Sprites/Precise/glass_{n}"
        comps.append(c)
    return {"name": "Glass", "components": comps, "children": kids}


def level():
    hints = [{"position": {"x": PRESS[0], "y": PRESS[1], "z": 0}, "rotation": 0.0,
              "points": [{"x": 0, "y": 0}, {"x": 0, "y": -hold}]} for (_, _, hold) in GLASSES]
    meta = {"ink": 0, "hints": hints}
    pipe = {"direction": 2, "velocity": 0.5, "spawnRadius": 0.02, "waterInterval": 0.02, "waterCount": 1000}
    items = [
        ("Metadata", "0 0 0 1 1", json.dumps(meta, separators=(",", ":"))),
        ("Pipe", f"0 {PIPE_Y} 0 1 1", json.dumps(pipe, separators=(",", ":"))),
        # The glass stands on a plain plinth, so that nothing inside it can touch the hot boards on
        # either side, where whatever spills over the rim lands.
        ("BoardStatic", f"0 {BOARD_TOP - 0.15} 0 1 1", '{"size":{"x":2.6,"y":0.3}}'),
        ("HotBoardStatic", f"-2.5 {BOARD_TOP - 0.15} 0 1 1", '{"size":{"x":2.4,"y":0.3}}'),
        ("HotBoardStatic", f"2.5 {BOARD_TOP - 0.15} 0 1 1", '{"size":{"x":2.4,"y":0.3}}'),
        # The placeholder's picture is 2 units tall: its bottom on the board, where each glass stands.
        ("Glass", f"0 {BOARD_TOP + 1.0} 0 1 1", ""),
    ]
    return "|".join(f"{a}|{b}|{c}" for a, b, c in items)


def main():
    with open(os.path.join(ROOT, "resources", "Items", "Glass.json")) as f:
        base = json.load(f)
    os.makedirs(ITEMS, exist_ok=True)
    for n, (w, fill, _) in enumerate(GLASSES, 1):
        w, fill = w * SCALE, fill * SCALE
        picture(n, w, fill)
        with open(os.path.join(ITEMS, f"PreciseGlass{n}.json"), "w") as f:
            json.dump(template(n, w, fill, base), f, indent=1)
            f.write("\n")
    os.makedirs(LEVELS, exist_ok=True)
    with open(os.path.join(LEVELS, "level_1.txt"), "w") as f:
        f.write(level())
    with open(os.path.join(LEVELS, "count.txt"), "w") as f:
        f.write(f"{len(GLASSES)}\n")


if __name__ == "__main__":
    main()
