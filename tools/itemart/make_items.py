#!/usr/bin/env python3
"""Writes the templates (resources/Items/*.json) and pictures (resources/Sprites/Items/*.svg) of the
passive pieces, hot and cold surfaces, conveyor and pooled ice and steam. Outline, collider and
picture come from one list of points, so what is drawn is what collides.

Run from the repository root: python3 tools/itemart/make_items.py
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ITEMS = os.path.join(ROOT, "resources", "Items")
SPRITES = os.path.join(ROOT, "resources", "Sprites", "Items")
PPU = 100          # pixels per world unit
INK = "#2b303d"    # outline colour shared by every piece
STROKE = 6         # outline width in pixels

# name: (fill, highlight)
PALETTE = {
    "movable": ("#f0a860", "#f8cf98"),
    "static": ("#4b5569", "#6f7b92"),
    "hot": ("#e8553f", "#ffb347"),
    "cold": ("#a9def5", "#ffffff"),
    "pinned": ("#7fc77a", "#b8e6b0"),
}
EGG_COLOURS = [("#f7b6cf", "#ffffff"), ("#b9df8e", "#ffffff"), ("#fcd872", "#ffffff"), ("#9fc4f5", "#ffffff"),
               ("#d5aef0", "#ffffff")]


# ---- outlines (world units, centred, counter-clockwise) ----

def regular(n, r, start=90.0):
    return [(r * math.cos(math.radians(start + 360.0 * k / n)), r * math.sin(math.radians(start + 360.0 * k / n)))
            for k in range(n)]


def star(n, outer, inner, start=90.0):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(start + 180.0 * k / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def ellipse(rx, ry, n=24):
    return [(rx * math.cos(2 * math.pi * k / n), ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def egg(w, h, n=24):
    pts = []
    for k in range(n):
        t = 2 * math.pi * k / n
        s = math.sin(t)
        x = w / 2 * math.cos(t) * (1 - 0.18 * s)
        y = (h * 0.56 if s > 0 else h * 0.44) * s
        pts.append((x, y - h * 0.06))
    return pts


def heart(size, n=32):
    pts = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * size / 34, (y + 2.5) * size / 34))
    pts.reverse()  # the formula runs clockwise
    return dedupe(pts)


def dedupe(pts):
    out = []
    for p in pts:
        if not out or abs(out[-1][0] - p[0]) > 1e-4 or abs(out[-1][1] - p[1]) > 1e-4:
            out.append(p)
    if len(out) > 1 and abs(out[0][0] - out[-1][0]) < 1e-4 and abs(out[0][1] - out[-1][1]) < 1e-4:
        out.pop()
    return out


def dome(r, n=14):
    return [(r * math.cos(math.pi * k / n), r * math.sin(math.pi * k / n) - r * 0.4) for k in range(n + 1)]


SHAPES = {
    "triangle-equal": [(-0.55, -0.32), (0.55, -0.32), (0, 0.63)],
    "triangle-right": [(-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5)],
    "triangle-tall": [(-0.35, -0.55), (0.35, -0.55), (0, 0.6)],
    "triangle-wide": [(-0.9, -0.25), (0.9, -0.25), (0.2, 0.35)],
    "l-shape": [(-0.5, -0.5), (0.5, -0.5), (0.5, -0.15), (-0.15, -0.15), (-0.15, 0.5), (-0.5, 0.5)],
    "t-shape": [(-0.15, -0.5), (0.15, -0.5), (0.15, 0.2), (0.6, 0.2), (0.6, 0.5), (-0.6, 0.5), (-0.6, 0.2),
                (-0.15, 0.2)],
    "ramp": [(-0.9, -0.3), (0.9, -0.3), (0.9, -0.05), (-0.9, 0.3)],
    "cup": [(-0.6, -0.4), (0.6, -0.4), (0.6, 0.4), (0.38, 0.4), (0.38, -0.18), (-0.38, -0.18), (-0.38, 0.4),
            (-0.6, 0.4)],
    "plus": [(-0.15, -0.5), (0.15, -0.5), (0.15, -0.15), (0.5, -0.15), (0.5, 0.15), (0.15, 0.15), (0.15, 0.5),
             (-0.15, 0.5), (-0.15, 0.15), (-0.5, 0.15), (-0.5, -0.15), (-0.15, -0.15)],
    "dome": dome(0.55),
    "lid": [(-0.7, -0.1), (0.7, -0.1), (0.6, 0.06), (0.12, 0.06), (0.12, 0.16), (-0.12, 0.16), (-0.12, 0.06),
            (-0.6, 0.06)],
}


def bounds(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def r3(v):
    return round(v, 4)


# ---- pictures ----

class Svg:
    def __init__(self, half_w, half_h):
        pad = STROKE / PPU
        self.hw, self.hh = half_w + pad, half_h + pad
        self.w, self.h = round(2 * self.hw * PPU), round(2 * self.hh * PPU)
        self.parts = []

    def px(self, p):
        return (r3(self.w / 2 + p[0] * PPU), r3(self.h / 2 - p[1] * PPU))

    def path(self, pts, fill, stroke=INK, width=STROKE, extra=""):
        d = "M" + " L".join("%s %s" % self.px(p) for p in pts) + " Z"
        s = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, width) if stroke else ""
        self.parts.append('<path d="%s" fill="%s"%s%s/>' % (d, fill, s, extra))

    def circle(self, c, r, fill, stroke=INK, width=STROKE, extra=""):
        x, y = self.px(c)
        s = ' stroke="%s" stroke-width="%s"' % (stroke, width) if stroke else ""
        self.parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (x, y, r3(r * PPU), fill, s, extra))

    def raw(self, text):
        self.parts.append(text)

    def text(self):
        body = "\n  ".join(self.parts)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, body))


def write_sprite(name, svg, meta=None):
    os.makedirs(SPRITES, exist_ok=True)
    with open(os.path.join(SPRITES, name + ".svg"), "w") as f:
        f.write(svg.text() if isinstance(svg, Svg) else svg)
    m = {"pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "rasterScale": 2}
    if meta:
        m.update(meta)
    with open(os.path.join(SPRITES, name + ".json"), "w") as f:
        json.dump(m, f)
        f.write("\n")


def dashed_round_rect(x, y, w, h, r, on, off, step=1.0):
    """Path data of a rounded rectangle's outline cut into dashes, walked as SVG walks a rect: from
    (x + r, y) clockwise, the first dash starting there."""
    def point(t):
        sides = [w - 2 * r, math.pi * r / 2, h - 2 * r, math.pi * r / 2,
                 w - 2 * r, math.pi * r / 2, h - 2 * r, math.pi * r / 2]
        corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
        for i, length in enumerate(sides):
            if t <= length or i == len(sides) - 1:
                if i % 2 == 0:
                    starts = [(x + r, y), (x + w, y + r), (x + w - r, y + h), (x, y + h - r)]
                    dirs = [(1, 0), (0, 1), (-1, 0), (0, -1)]
                    sx, sy = starts[i // 2]
                    dx, dy = dirs[i // 2]
                    return sx + dx * t, sy + dy * t
                cx, cy, a0 = corners[i // 2]
                a = math.radians(a0 + 90 * t / length)
                return cx + r * math.cos(a), cy + r * math.sin(a)
            t -= length
    total = 2 * (w + h - 4 * r) + 2 * math.pi * r
    parts, at = [], 0.0
    while at < total:
        end = min(at + on, total)
        ts = [at + (end - at) * k / max(1, math.ceil((end - at) / step)) for k in range(max(1, math.ceil((end - at) / step)) + 1)]
        pts = [point(t) for t in ts]
        parts.append("M" + " L".join(f"{px:.2f} {py:.2f}" for px, py in pts))
        at += on + off
    return " ".join(parts)


def scaled(pts, k):
    return [(x * k, y * k) for x, y in pts]


def polygon_picture(name, pts, kind, decoration=None):
    fill, light = kind
    x0, y0, x1, y1 = bounds(pts)
    hw, hh = max(-x0, x1), max(-y0, y1)
    svg = Svg(hw, hh)
    svg.path(pts, fill)
    # A soft inner highlight toward the top-left gives every piece the same light.
    inner = [(x * 0.62 - 0.04 * hw, y * 0.62 + 0.06 * hh) for x, y in pts]
    svg.path(inner, light, stroke=None, extra=' opacity="0.45"')
    if decoration:
        decoration(svg, pts)
    write_sprite(name, svg)


def circle_picture(name, r, kind, decoration=None):
    fill, light = kind
    svg = Svg(r, r)
    svg.circle((0, 0), r, fill)
    svg.circle((-r * 0.25, r * 0.25), r * 0.45, light, stroke=None, extra=' opacity="0.45"')
    if decoration:
        decoration(svg, None)
    write_sprite(name, svg)


def egg_band(svg, pts):
    x0, y0, x1, y1 = bounds(pts)
    zig = []
    n = 8
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        zig.append((x, -0.02 + (0.07 if k % 2 else -0.07)))
    d = "M" + " L".join("%s %s" % svg.px(p) for p in zig)
    svg.raw('<path d="%s" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % d)
    for cx in (x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.7):
        svg.circle((cx, 0.22 * (y1 - y0)), 0.035, "#ffffff", stroke=None)


def flames(svg, pts):
    # Three small flame tongues over the middle: the mark of every hot piece.
    for dx in (-0.14, 0, 0.14):
        tip = (dx, 0.12)
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            *svg.px((dx - 0.05, -0.06)), *svg.px((dx - 0.06, 0.04)), *svg.px(tip), *svg.px((dx + 0.06, 0.04)),
            *svg.px((dx + 0.05, -0.06)))
        svg.raw('<path d="%s" fill="#fff1b8" opacity="0.9"/>' % d)


def snowflake(svg, c, r):
    x, y = svg.px(c)
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = r * PPU * math.cos(a), r * PPU * math.sin(a)
        svg.raw('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
                % (r3(x - dx), r3(y - dy), r3(x + dx), r3(y + dy)))


# ---- templates ----

def write_template(name, tree):
    with open(os.path.join(ITEMS, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def collider_for(shape):
    kind, value = shape
    if kind == "circle":
        return {"type": "CircleCollider2D", "radius": r3(value), "friction": 0.6}
    return {"type": "PolygonCollider2D", "points": [[r3(x), r3(y)] for x, y in value], "friction": 0.6}


def body(mass=None):
    b = {"type": "Rigidbody2D", "bodyType": "Dynamic", "angularDrag": 0.3}
    if mass is None:
        b.update({"useAutoMass": True})
    else:
        b["mass"] = mass
    return b


def sprite(path, order=0, extra=None):
    s = {"type": "SpriteRenderer", "sprite": "Sprites/Items/" + path, "sortingLayerName": "Obstacles",
         "sortingOrder": order}
    if extra:
        s.update(extra)
    return s


def shape_template(name, shape, picture, movable, item_type=None, extra=None):
    comps = []
    if movable:
        comps.append(body())
    col = collider_for(shape)
    if movable:
        col["density"] = 1.4
    comps.append(col)
    comps.append(sprite(picture))
    comps.append({"type": item_type or name})
    if movable:
        comps.append({"type": "SleepStart"})
    if extra:
        comps.extend(extra)
    write_template(name, {"name": name, "components": comps})


def make_shape(name, shape, kind, movable, picture=None, decoration=None, item_type=None, extra=None):
    picture = picture or name.lower()
    if shape[0] == "circle":
        circle_picture(picture, shape[1], kind, decoration)
    else:
        polygon_picture(picture, shape[1], kind, decoration)
    shape_template(name, shape, picture, movable, item_type, extra)


def sliced_picture(name, fill, light, radius=10, decoration=""):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">\n'
           '  <rect x="3" y="3" width="54" height="54" rx="%d" fill="%s" stroke="%s" stroke-width="6"/>\n'
           '  <rect x="18" y="10" width="24" height="5" rx="2.5" fill="%s"/>\n%s</svg>\n'
           % (radius, fill, INK, light, decoration))
    write_sprite(name, svg, {"border": [18, 18, 18, 18]})


def board_template(name, picture, item_type, components_before=(), size=(1, 0.3), trigger=False, layer=None,
                   order=0):
    box = {"type": "BoxCollider2D", "size": list(size), "friction": 0.6}
    if trigger:
        box["isTrigger"] = True
    comps = list(components_before) + [
        box,
        sprite(picture, order, {"drawMode": "Sliced", "size": list(size)}),
        {"type": item_type, "spriteRenderer": {"ref": "self"}, "boxCollider": {"ref": "self"}},
    ]
    tree = {"name": name, "id": "self", "components": comps}
    if layer:
        tree["layer"] = layer
    write_template(name, tree)


def main():
    mov, sta = PALETTE["movable"], PALETTE["static"]

    # Movable shapes (their record is only the modes' free text) and their fixed cousins.
    movable = [
        ("Ball1", ("circle", 0.5)), ("Ball2", ("circle", 0.32)),
        ("Ellipse1", ("poly", ellipse(0.65, 0.4))),
        ("Hexagon1", ("poly", regular(6, 0.35, 0))), ("Hexagon2", ("poly", regular(6, 0.5, 0))),
        ("Hexagon3", ("poly", regular(6, 0.7, 0))),
        ("Octastar1", ("poly", star(8, 0.4, 0.28))), ("Octastar2", ("poly", star(8, 0.55, 0.38))),
        ("Octastar3", ("poly", star(8, 0.75, 0.52))),
        ("Shape5", ("poly", SHAPES["plus"])), ("Shape6", ("poly", SHAPES["dome"])),
        ("Shape7", ("poly", heart(1.0))),
        ("Star1", ("poly", star(5, 0.5, 0.22))), ("Star2", ("poly", star(5, 0.75, 0.33))),
        ("Triangle1", ("poly", SHAPES["triangle-equal"])), ("Triangle3", ("poly", SHAPES["triangle-right"])),
        ("Triangle4", ("poly", SHAPES["triangle-tall"])),
    ]
    for name, shape in movable:
        make_shape(name, shape, mov, True)
    for i, (fill, light) in enumerate(EGG_COLOURS):
        make_shape("EasterEgg%d" % (i + 1), ("poly", egg(0.62 + 0.05 * i, 0.82 + 0.06 * i)), (fill, light), True,
                   decoration=egg_band)

    fixed = [
        ("BallStatic1", ("circle", 0.5)), ("BallStatic2", ("circle", 0.32)), ("BallStatic3", ("circle", 0.8)),
        ("EllipseStatic1", ("poly", ellipse(0.65, 0.4))),
        ("HexagonStatic1", ("poly", regular(6, 0.35, 0))), ("HexagonStatic2", ("poly", regular(6, 0.5, 0))),
        ("HexagonStatic3", ("poly", regular(6, 0.7, 0))),
        ("OctastarStatic1", ("poly", star(8, 0.4, 0.28))), ("OctastarStatic2", ("poly", star(8, 0.55, 0.38))),
        ("OctastarStatic3", ("poly", star(8, 0.75, 0.52))),
        ("ShapeStatic1", ("poly", SHAPES["l-shape"])), ("ShapeStatic2", ("poly", SHAPES["t-shape"])),
        ("ShapeStatic3", ("poly", SHAPES["ramp"])), ("ShapeStatic4", ("poly", SHAPES["cup"])),
        ("StarStatic1", ("poly", star(5, 0.5, 0.22))), ("StarStatic2", ("poly", star(5, 0.75, 0.33))),
        ("TriangleStatic1", ("poly", SHAPES["triangle-equal"])), ("TriangleStatic2", ("poly", SHAPES["triangle-wide"])),
        ("TriangleStatic3", ("poly", SHAPES["triangle-right"])), ("TriangleStatic4", ("poly", SHAPES["triangle-tall"])),
        ("LidStatic", ("poly", SHAPES["lid"])),
    ]
    for name, shape in fixed:
        make_shape(name, shape, sta, False)

    # Hot surfaces: a hiss source beside the item.
    hiss = {"type": "AudioSource", "clip": "Sounds/Hiss", "playOnAwake": False}
    hot = PALETTE["hot"]
    make_shape("HotBallStatic1", ("circle", 0.45), hot, False, decoration=flames,
               extra=[hiss])
    make_shape("HotLoveStatic1", ("poly", heart(1.0)), hot, False, decoration=flames, extra=[hiss])
    make_shape("HotTriangleStatic1", ("poly", SHAPES["triangle-equal"]), hot, False, decoration=flames, extra=[hiss])
    for name in ("HotBallStatic1", "HotLoveStatic1", "HotTriangleStatic1"):
        path = os.path.join(ITEMS, name + ".json")
        tree = json.load(open(path))
        for c in tree["components"]:
            if c["type"] == name:
                c["audioSource"] = {"ref": "self"}
        tree["id"] = "self"
        write_template(name, tree)

    flame_marks = "".join(
        '  <path d="M%d 40 Q%d 30 %d 22 Q%d 30 %d 40 Z" fill="#fff1b8" opacity="0.9"/>\n' % (x - 5, x - 6, x, x + 6, x + 5)
        for x in (20, 30, 40))
    sliced_picture("hot-board", hot[0], hot[1], decoration=flame_marks)
    board_template("HotBoardStatic", "hot-board", "HotBoardStatic", components_before=[hiss])
    tree = json.load(open(os.path.join(ITEMS, "HotBoardStatic.json")))
    tree["components"][-1]["audioSource"] = {"ref": "self"}
    write_template("HotBoardStatic", tree)

    flake = ('  <line x1="30" y1="22" x2="30" y2="42" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
             '  <line x1="21.3" y1="27" x2="38.7" y2="37" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
             '  <line x1="21.3" y1="37" x2="38.7" y2="27" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n')
    sliced_picture("freeze-board", PALETTE["cold"][0], PALETTE["cold"][1], decoration=flake)
    board_template("FreezeBoardStatic", "freeze-board", "FreezeBoardStatic")

    # A zone the player may not draw through: a trigger on the layer the pen refuses, no push on water.
    # The dashes are drawn as pieces of their own: the installed rasteriser reads uninitialised memory
    # when it dashes a closed rounded outline, so the border's pixels changed with what was drawn before.
    zone = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">\n'
            '  <rect x="3" y="3" width="54" height="54" rx="8" fill="#e05050" fill-opacity="0.22"/>\n'
            f'  <path d="{dashed_round_rect(3, 3, 54, 54, 8, 9, 6)}" fill="none" stroke="#e05050" stroke-width="5" '
            'stroke-linejoin="round"/>\n</svg>\n')
    write_sprite("disabled-zone", zone, {"border": [18, 18, 18, 18]})
    board_template("DisabledZone1", "disabled-zone", "DisabledZone1", size=(1, 1), trigger=True,
                   layer="Ignore Raycast")

    # Capsules: the picture is sliced top and bottom so only its length stretches.
    cap = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="100" viewBox="0 0 %d 100">\n'
           '  <rect x="3" y="3" width="%d" height="94" rx="%d" fill="%s" stroke="%s" stroke-width="6"/>\n'
           '  <rect x="%d" y="22" width="7" height="56" rx="3.5" fill="%s" opacity="0.8"/>\n</svg>\n')
    for name, (fill, light) in (("capsule", mov), ("capsule-static", sta)):
        write_sprite(name, cap % (50, 50, 44, 22, fill, INK, 13, light), {"border": [24, 24, 24, 24]})
    write_template("Capsule1", {"name": "Capsule1", "id": "self", "components": [
        body(0.2),
        {"type": "CapsuleCollider2D", "size": [0.5, 1], "friction": 0.6},
        sprite("capsule", 0, {"drawMode": "Sliced", "size": [0.5, 1]}),
        {"type": "Capsule1", "rb": {"ref": "self"}, "spriteRenderer": {"ref": "self"},
         "capsuleCollider": {"ref": "self"}, "length": 1},
        {"type": "SleepStart"}]})
    write_template("CapsuleStatic1", {"name": "CapsuleStatic1", "id": "self", "components": [
        {"type": "CapsuleCollider2D", "size": [0.5, 1], "friction": 0.6},
        sprite("capsule-static", 0, {"drawMode": "Sliced", "size": [0.5, 1]}),
        {"type": "CapsuleStatic1", "spriteRenderer": {"ref": "self"}, "capsuleCollider": {"ref": "self"},
         "length": 1}]})

    # Pinned pieces: the object is the pin; the picture and its collider hang at -pivot on a child.
    pin = Svg(0.09, 0.09)
    pin.circle((0, 0), 0.09, "#ffffff")
    pin.circle((0, 0), 0.035, INK, stroke=None)
    write_sprite("pin", pin)
    pin_child = {"name": "Pin", "components": [sprite("pin", 5)]}
    joint = {"type": "FixedJoint2D", "frequency": 4, "dampingRatio": 0.4}
    sliced_picture("pin-board", PALETTE["pinned"][0], PALETTE["pinned"][1])
    write_template("PinBoard1", {"name": "PinBoard1", "id": "self", "components": [
        body(1), joint,
        {"type": "PinBoard1", "spriteRenderer": {"ref": "board"}, "fixedJoint": {"ref": "self"},
         "rb": {"ref": "self"}, "boxCollider": {"ref": "board"}},
        {"type": "SleepStart"}],
        "children": [
            {"name": "Board", "id": "board", "components": [
                {"type": "BoxCollider2D", "size": [1, 0.3], "friction": 0.6},
                sprite("pin-board", 0, {"drawMode": "Sliced", "size": [1, 0.3]})]},
            pin_child]})
    pinned = [
        ("PinShape1", ("poly", regular(6, 0.5, 0))), ("PinShape2", ("poly", star(5, 0.6, 0.26))),
        ("PinShape3", ("poly", SHAPES["triangle-equal"])), ("PinShape4", ("circle", 0.45)),
        ("PinShape5", ("poly", star(8, 0.55, 0.38))), ("PinShape6", ("poly", SHAPES["l-shape"])),
        ("PinShape7", ("poly", ellipse(0.65, 0.4))),
    ]
    for name, shape in pinned:
        picture = name.lower()
        if shape[0] == "circle":
            circle_picture(picture, shape[1], PALETTE["pinned"])
        else:
            polygon_picture(picture, shape[1], PALETTE["pinned"])
        write_template(name, {"name": name, "id": "self", "components": [
            body(1), joint,
            {"type": name, "spriteRenderer": {"ref": "shape"}, "fixedJoint": {"ref": "self"}, "rb": {"ref": "self"}},
            {"type": "SleepStart"}],
            "children": [
                {"name": "Shape", "id": "shape", "components": [collider_for(shape), sprite(picture)]},
                pin_child]})

    # The pinwheel turns freely on its hub: four blades and a hub, each convex, drawn as one picture.
    blades = []
    for k in range(4):
        a = math.radians(90 * k)
        c, s = math.cos(a), math.sin(a)
        local = [(0.08, -0.13), (0.62, -0.13), (0.62, 0.02), (0.08, 0.2)]
        blades.append([(x * c - y * s, x * s + y * c) for x, y in local])
    hub = regular(8, 0.16, 22.5)
    svg = Svg(0.62, 0.62)
    for b in blades:
        svg.path(b, mov[0])
    svg.path(hub, sta[0])
    svg.circle((0, 0), 0.05, "#ffffff", stroke=None)
    write_sprite("pinwheel", svg)
    write_template("Pinwheel", {"name": "Pinwheel", "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 0.6, "angularDrag": 0.4},
        {"type": "HingeJoint2D"},
        {"type": "PolygonCollider2D", "paths": [[[r3(x), r3(y)] for x, y in p] for p in blades + [hub]],
         "friction": 0.5},
        sprite("pinwheel"),
        {"type": "Pinwheel"}]})

    # Conveyor: a block, a scrolling belt strip on top and the belt's outline over it.
    sliced_picture("conveyor-block", sta[0], sta[1], radius=8)
    outline = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20" viewBox="0 0 60 20">\n'
               '  <rect x="2" y="2" width="56" height="16" rx="8" fill="none" stroke="%s" stroke-width="4"/>\n'
               '</svg>\n' % INK)
    write_sprite("conveyor-outline", outline, {"border": [10, 8, 10, 8]})
    write_template("ConveyorStatic", {"name": "ConveyorStatic", "id": "self", "components": [
        {"type": "BoxCollider2D", "size": [3, 0.835], "offset": [0, -0.0825], "friction": 0.6},
        {"type": "SurfaceEffector2D", "forceScale": 0.3, "useFriction": False},
        sprite("conveyor-block", 0, {"drawMode": "Sliced", "size": [3, 1]}),
        {"type": "ConveyorStatic", "spriteRenderer": {"ref": "self"}, "boxCollider": {"ref": "self"},
         "effector": {"ref": "self"}, "beltMeshRenderer": {"ref": "belt"}, "outlineSpriteRenderer": {"ref": "outline"}}],
        "children": [
            {"name": "Belt", "id": "belt", "components": [
                {"type": "BeltRenderer", "sortingLayerName": "Obstacles", "sortingOrder": 1,
                 "beltColor": "#2b303d", "treadColor": "#8a95aa"}]},
            {"name": "Outline", "id": "outline", "components": [
                sprite("conveyor-outline", 2, {"drawMode": "Sliced", "size": [3, 0.169]})]}]})

    # Pooled ice piece and steam puff.
    ice = Svg(0.13, 0.13)
    ice.path(regular(6, 0.13, 0), "#ffffff", stroke="#ffffff", width=2)
    ice.path(regular(6, 0.06, 0), "#ffffff", stroke=None)
    write_sprite("ice", ice)
    write_template("Ice", {"name": "Ice", "id": "self", "components": [
        {"type": "CircleCollider2D", "radius": 0.1, "friction": 0.3},
        sprite("ice", 1, {"sortingLayerName": "Water"}),
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
        {"type": "Ice", "spriteRenderer": {"ref": "self"}, "audioSource": {"ref": "self"},
         "audioClips": ["Sounds/Ice1", "Sounds/Ice2", "Sounds/Ice3"]}]})
    write_template("Steam", {"name": "Steam", "components": [
        {"type": "ParticleSystem", "duration": 0.4, "looping": False, "playOnAwake": True,
         "startLifetime": [0.5, 0.9], "startSpeed": [0.4, 1.0], "startSize": [0.18, 0.3],
         "startColor": "#ffffffd0", "gravityModifier": -0.08, "worldSpace": True, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 5}], "emitShape": "Circle", "shapeRadius": 0.06, "direction": 90,
         "spread": 70, "endSizeMultiplier": 2.2, "sortingLayerName": "Foreground", "sortingOrder": 4,
         "colorOverLifetime": {"colorKeys": [{"color": "#ffffff", "time": 0}],
                               "alphaKeys": [{"alpha": 0.9, "time": 0}, {"alpha": 0, "time": 1}]}},
        {"type": "ParticleTimer", "duration": 1.0}]})


if __name__ == "__main__":
    main()
