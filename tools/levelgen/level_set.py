#!/usr/bin/env python3
"""Writes main levels 22..200 from parametrised layouts, checks each candidate with levelcheck and keeps,
per level, a candidate that is won by its hints (at several stroke samplings), lost without drawing and
not won by any single straight stroke of the levelstats search, preferring one whose water or answer
meets the most of its chapter's props.

A layout is one or more water routes (a pipe or a balloon over a spike, one to three strokes that
zigzag down, a glass at the end) plus the obstacles of the chapter's ideas, placed where no route
runs. Every candidate is seeded by its level number and attempt, so the set is reproducible.

  tools/levelgen/level_set.py [--levelcheck build/tools/levelcheck] [--levelstats build/tools/levelstats]
                              [--tries N] [LEVEL...]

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
        self.has_key = False
        self.routes = []  # (strokes, glass position) of each route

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


def peg(layout, a, b, t, width=0.5, kind="BoardStatic"):
    """A support under the stroke a-b at fraction t. A hot or cold support is safe only under the line:
    water that misses the line and touches it is lost to steam or ice."""
    x = a[0] + (b[0] - a[0]) * t
    y = a[1] + (b[1] - a[1]) * t
    if kind in ("HotBoardStatic", "FreezeBoardStatic"):
        w = 0.9
        rot = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        layout.items.append(item(kind, x, y - 0.24, rot, {"size": {"x": w, "y": 0.3}}))
    elif kind == "LidStatic":
        layout.items.append(item(kind, x, y - 0.24))
    elif kind == "CapsuleStatic1":
        layout.items.append(item(kind, x, y - 0.34, 90, {"length": 0.7}))
    else:
        layout.items.append(static(round(x, 3), round(y - 0.24, 3), width, 0.3))


def support_kind(rng, deco):
    kinds = [k for k, idea in (("HotBoardStatic", "hot"), ("FreezeBoardStatic", "cold"), ("LidStatic", "lid"),
                                ("CapsuleStatic1", "capsule")) if idea in deco]
    return rng.choice(kinds) if kinds and rng.random() < 0.6 else "BoardStatic"


def backstop(rng, deco, x, y):
    """What turns the falling water round onto the next stroke: a wall, an upright capsule or a hanging
    pinned board that the water swings."""
    kinds = ["wall"] + [k for k in ("capsule", "pinned") if k in deco]
    kind = rng.choice(kinds) if len(kinds) == 1 or rng.random() < 0.3 else rng.choice(kinds[1:])
    if kind == "capsule":
        return item("CapsuleStatic1", x, y, 0, {"length": 1.6})
    if kind == "pinned":
        return item("PinBoard1", x, y, 90, {"mass": 1, "size": {"x": 1.6, "y": 0.3}, "pivot": {"x": 0, "y": 0}})
    return static(round(x, 3), round(y, 3), 0.3, 1.6)


def add_route(layout, start, d, segments, source="pipe", glass_dx=1.2, glass_drop=0.6, count=90, deco=()):
    """A water route: the source above `start`, one stroke per (run, drop) segment alternating direction
    from `d`, and a glass beyond the last stroke's end. False when it leaves the play field or crosses
    an earlier route. `deco` names the chapter's props that stand on the route itself, where the water
    or the answer meets them (see ROUTE_PROPS)."""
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
            extra.append(backstop(rng, deco, a[0] - di * 0.35, a[1] + 0.9))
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
    belt = None
    if "conveyor" in deco and rng.random() < 0.7:
        # The slide drops the water onto a belt that carries it on to the glass beyond the belt's end.
        w = round(rng.uniform(1.8, 2.6), 2)
        top = last_b[1] - 0.8
        cx = last_b[0] + dl * (w / 2 - 0.5)
        belt = item("ConveyorStatic", cx, top - 0.3, 0, {"size": {"x": w, "y": 0.6}, "speed": dl * 1.5})
        busy.append(box(cx - w / 2, top - 0.6, cx + w / 2, top + 0.5))
        gx = cx + dl * (w / 2 + 0.9)
        gy = top - 0.4 - 0.95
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
    else:  # a balloon full of water above a spike on a ledge
        # The spike and its ledge lean toward the stroke: on a level spike the balloon's water would
        # pool on the spike's top and never reach the stroke.
        sx, sy = a0[0] - d * 0.15, a0[1] + 1.25
        tilt = -d * 30.0
        nx, ny = math.sin(math.radians(tilt)) * 0.38, -math.cos(math.radians(tilt)) * 0.38
        src = [static(round(sx + nx, 3), round(sy + ny, 3), 1.2, 0.3, tilt), item("Spike", sx, sy, tilt),
               item("Balloon", sx - d * 0.15, min(sy + 1.9, Y_TOP), record={"count": count})]
        busy.append(box(sx - 0.9, a0[1], sx + 0.9, min(sy + 2.8, Y_TOP + 0.6)))
    if not all(layout.free(b, 0.05) for b in busy):
        return False

    layout.items.extend(src)
    for i, (a, b) in enumerate(strokes):
        peg(layout, a, b, 0.08, kind=support_kind(rng, deco))
        peg(layout, a, b, 0.85, kind=support_kind(rng, deco))
        layout.hints.append(hint([(0, 0), (b[0] - a[0], b[1] - a[1])], at=(round(a[0], 3), round(a[1] + GAP, 3))))
        if "key" in deco and i == len(strokes) // 2 and not layout.has_key:
            # A key just above the slide: the water running down collects it.
            t = rng.uniform(0.35, 0.65)
            layout.items.append(item("Key", a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 0.45))
            layout.has_key = True
        if "loose" in deco and i == 0 and rng.random() < 0.7:
            # A loose piece held over the slide: it drops onto the drawn line and rides the water down.
            t = rng.uniform(0.3, 0.6)
            name = rng.choice(["Ball1", "Hexagon1", "Triangle1", "Star1", "Octastar1", "Capsule1", "Board"])
            record = {"length": 0.8, "customData": ""} if name == "Capsule1" else (
                {"size": {"x": 0.9, "y": 0.2}, "customData": ""} if name == "Board" else None)
            rot = 90 if name == "Capsule1" else 0
            layout.items.append(item(name, a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 0.9, rot, record))
    layout.items.extend(extra)
    if belt:
        layout.items.append(belt)
    layout.items.append(glass(round(gx, 3), round(gy, 3)))
    if "fish" in deco:
        layout.items.append(item("Fish", gx, gy + 0.1))
    if "zone" in deco and rng.random() < 0.8:
        # No drawing between the slide's end and the glass: the water has to fall that last bit.
        x0, x1 = last_b[0] + dl * 0.25, gx + dl * 0.55
        y0, y1 = gy + 1.05, last_b[1] - 0.2
        if abs(x1 - x0) > 0.4 and y1 - y0 > 0.25:
            layout.items.append(item("DisabledZone1", (x0 + x1) / 2, (y0 + y1) / 2, 0,
                                     {"size": {"x": round(abs(x1 - x0), 2), "y": round(y1 - y0, 2)}}))
    if on_floor:
        layout.floor = True
    else:
        layout.items.append(static(round(gx, 3), round(gy - 1.12, 3), 2.0, 0.34))
    layout.glasses.append((gx, gy))
    layout.routes.append((strokes, (gx, gy)))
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


def segment_near_box(a, b, bx, margin):
    """Whether the segment a-b comes within `margin` of the box bx (sampled along the segment)."""
    for i in range(21):
        t = i / 20
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        if bx[0] - margin <= x <= bx[2] + margin and bx[1] - margin <= y <= bx[3] + margin:
            return True
    return False


def guard_zone(layout):
    """A no-draw zone across the straight way from a route's first stroke to its glass, where it keeps
    clear of the answer's strokes: the one long slide that would skip the zigzag cannot be drawn."""
    for strokes, (gx, gy) in layout.routes:
        a = strokes[0][0]
        mouth = (gx, gy + 1.0)
        for t in (0.5, 0.4, 0.6):
            cx, cy = a[0] + (mouth[0] - a[0]) * t, a[1] + (mouth[1] - a[1]) * t
            zb = box(cx - 0.6, cy - 0.45, cx + 0.6, cy + 0.45)
            if any(segment_near_box(p, q, zb, 0.3) for r, _ in layout.routes for p, q in r):
                continue
            layout.items.append(item("DisabledZone1", cx, cy, 0, {"size": {"x": 1.2, "y": 0.9}}))
            break


def hot_floor(layout):
    """Hot boards along the floor wherever no glass stands: water that misses turns to steam."""
    xs = sorted(g[0] for g in layout.glasses if g[1] < FLOOR_TOP + 1.2)
    edges = [X_MIN - 0.5] + [v for gx in xs for v in (gx - 1.0, gx + 1.0)] + [X_MAX + 0.5]
    for x0, x1 in zip(edges[::2], edges[1::2]):
        if x1 - x0 > 0.8:
            layout.items.append(item("HotBoardStatic", (x0 + x1) / 2, FLOOR_TOP + 0.3, 0,
                                     {"size": {"x": round(x1 - x0, 2), "y": 0.3}}))


# Chapter plans. Chapter c holds levels 10c-9..10c. Each chapter brings one or two props onto the
# water's route ("deco": where the water or the answer meets them) and keeps the earlier ones in play;
# "ideas" are the loose obstacles around the routes. Strokes, routes and the ink get harder as the set
# goes on: the ink factor is the budget over the answer's length.
KINDS_IN_ORDER = ["key", "hot", "balloon", "cold", "zone", "fish", "lid", "capsule", "pinned", "conveyor", "loose"]
CHAPTERS = {
    3: dict(deco=["key"], ideas=["shape"], sources=["pipe", "side"], strokes=[2], routes=[1], ink=3.0),
    4: dict(deco=["hot", "key"], ideas=["shape", "hot"], sources=["pipe", "side", "fountain"], strokes=[2], routes=[1],
            ink=2.9),
    5: dict(deco=["balloon", "hot"], ideas=["shape", "hot"], sources=["balloon", "pipe"], strokes=[2], routes=[1, 2],
            ink=2.8),
    6: dict(deco=["cold", "key"], ideas=["cold", "hot"], sources=["pipe", "balloon"], strokes=[2, 3], routes=[1],
            ink=2.8),
    7: dict(deco=["zone", "cold"], ideas=["zone", "shape"], sources=["pipe", "side"], strokes=[2, 3], routes=[1, 2],
            ink=2.7),
    8: dict(deco=["fish", "zone"], ideas=["shape", "zone"], sources=["pipe", "balloon"], strokes=[2, 3], routes=[1],
            ink=2.6),
    9: dict(deco=["lid", "capsule", "fish"], ideas=["shape", "hot"], sources=["pipe", "side", "fountain"],
            strokes=[2, 3], routes=[1, 2], ink=2.6),
    10: dict(deco=["pinned", "key", "hot"], ideas=["pinned", "zone"], sources=["pipe", "balloon"], strokes=[2, 3],
             routes=[1, 2], ink=2.5),
    11: dict(deco=["conveyor", "cold"], ideas=["conveyor", "shape"], sources=["pipe", "side"], strokes=[2, 3],
             routes=[1, 2], ink=2.5),
    12: dict(deco=["loose", "fish"], ideas=["loose", "pinned"], sources=["pipe", "balloon"], strokes=[2, 3],
             routes=[1, 2], ink=2.4),
}
LATE_IDEAS = ["shape", "hot", "cold", "pinned", "zone", "conveyor", "loose"]
# Later chapters mix three route props of everything met so far, so that the props met in few levels
# (balloons, fish, lids, belts) come back often.
LATE_DECO = {
    13: ["balloon", "lid", "key"],
    14: ["fish", "conveyor", "cold"],
    15: ["lid", "hot", "balloon"],
    16: ["conveyor", "fish", "capsule"],
    17: ["balloon", "pinned", "lid"],
    18: ["fish", "conveyor", "zone"],
    19: ["lid", "balloon", "loose"],
    20: ["conveyor", "fish", "key"],
}


def plan(n):
    chapter = (n + 9) // 10
    if chapter in CHAPTERS:
        p = dict(CHAPTERS[chapter])
    else:
        # Later chapters mix three route props and three obstacles of everything met so far, with
        # three-stroke routes or two full routes, on less ink as the set goes on; from chapter 15 on
        # every level needs at least three strokes.
        rng = random.Random(chapter * 7919)
        p = dict(deco=LATE_DECO.get(chapter) or rng.sample(KINDS_IN_ORDER, 3), ideas=rng.sample(LATE_IDEAS, 3),
                 sources=rng.sample(["pipe", "side", "fountain", "balloon"], 2) + ["pipe"],
                 strokes=[3], routes=[1, 2] if chapter < 15 else [1, 2, 2], ink=max(2.0, 2.4 - 0.05 * (chapter - 12)))
        p["late"] = chapter >= 15
    if "balloon" in p["deco"] and "balloon" not in p["sources"]:
        p["sources"] = p["sources"] + ["balloon"]
    p["hard"] = n in BOSSES or n in CHALLENGES
    return p


def candidate(n, attempt):
    rng = random.Random(n * 1000 + attempt)
    p = plan(n)
    routes = rng.choice(p["routes"])
    strokes = rng.choice(p["strokes"])
    if p["hard"]:
        routes, strokes = (2, rng.choice([2, 3])) if n in BOSSES else (rng.choice([1, 2]), 3)
    if routes == 2:
        strokes = min(strokes, 2)
    layout = Layout(rng)
    for r in range(routes):
        for _ in range(60):
            source = rng.choice(p["sources"])
            if "balloon" in p["deco"] and r == 0 and rng.random() < 0.5:
                source = "balloon"
            d = rng.choice([-1, 1])
            k = strokes if r == 0 or p.get("late") else rng.choice([1, strokes])
            segs = ([(rng.uniform(2.2, 3.8), rng.uniform(0.9, 1.7)) for _ in range(k)] if k < 3 else
                    [(rng.uniform(2.0, 3.0), rng.uniform(0.7, 1.2)) for _ in range(k)])
            top = Y_TOP - (2.6 if source in ("pipe", "side") else 3.0)
            if routes == 2:
                top = rng.uniform(top - 2.0, top) if r == 0 else rng.uniform(0.0, top)
            else:
                top = rng.uniform(top - 1.2, top)
            sx = rng.uniform(X_MIN + 0.3, 0.5) if d > 0 else rng.uniform(-0.5, X_MAX - 0.3)
            count = rng.choice([90, 100]) if source == "balloon" else rng.choice([80, 90, 100])
            deco = [k for k in p["deco"] if rng.random() < 0.8]
            if add_route(layout, (sx, top), d, segs, source, glass_dx=rng.uniform(0.9, 1.4),
                         glass_drop=rng.uniform(0.4, 0.9), count=count, deco=deco):
                break
        else:
            return None
    if (n + 9) // 10 >= 7 and rng.random() < 0.9:
        guard_zone(layout)
    add_obstacles(layout, p["ideas"], rng.randint(1, 3 if p["hard"] else 2))
    if "hot" in p["ideas"] and rng.random() < 0.4:
        hot_floor(layout)
    ink = p["ink"]
    if n in BOSSES:
        ink = min(ink, 2.3)
    if n in CHALLENGES:
        ink = min(ink, 2.1)
    return layout.text(ink)


# A kept answer must also win when its strokes are sampled coarser and finer than the default, so that a
# level is not a hair from failing for a player's hand.
OTHER_STROKE_STEPS = (10, 16, 40)


JOBS = 6  # the machine is shared: at most this many replays at once


def check(levelcheck, paths, draw, stroke_steps=None):
    extra = ["--stroke-steps", str(stroke_steps)] if stroke_steps else []
    out = subprocess.run([levelcheck, "--jobs", str(JOBS), "--draw", draw] + extra + paths, capture_output=True,
                         text=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            result[parts[0]] = (parts[1], parts[2])
    return result


def stats(levelstats, paths, nudge=True):
    """levelstats lines by file: a dict of its fields ("straight", "water", "answer", "needed", ...). The
    generator leaves the nudged answers out (nudge=False): they cost many replays and it needs none."""
    extra = [] if nudge else ["--nudge", "0"]
    out = subprocess.run([levelstats, "--jobs", str(JOBS)] + extra + paths, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            result[parts[0]] = dict([("result", parts[1])] + [p.split("=", 1) for p in parts[2:] if "=" in p])
    return result


# The template names that count for each route prop when the water or the answer touched them.
PROP_KINDS = dict(key={"Key"}, hot={"HotBoardStatic", "HotBallStatic1", "HotLoveStatic1", "HotTriangleStatic1"},
                  balloon={"Balloon", "Spike"}, cold={"FreezeBoardStatic"}, zone={"DisabledZone1"}, fish={"Fish"},
                  lid={"LidStatic"}, capsule={"CapsuleStatic1", "Capsule1"}, pinned={"PinBoard1", "PinShape1",
                  "PinShape2", "PinShape3", "PinShape4"}, conveyor={"ConveyorStatic"},
                  loose={"Ball1", "Hexagon1", "Triangle1", "Star1", "Octastar1", "Capsule1", "Board"})


def props_met(n, fields):
    """How many of the chapter's route props count for the level: those the answer needs where levelstats
    tells that ("needed"), else those the water or the answer touched."""
    if "needed" in fields:
        met = set(fields["needed"].split(","))
    else:
        met = set(fields.get("water", "").split(",")) | set(fields.get("answer", "").split(","))
    return sum(1 for k in plan(n)["deco"] if PROP_KINDS[k] & met)


def save(n, text):
    # Written as soon as it is the best so far, so that a long run that is stopped keeps what it found.
    with open(f"resources/Levels/main/level_{n}.txt", "w") as f:
        f.write(text)


def write_lists(last=LAST):
    names = [f"level_{i}" for i in range(1, last + 1)]
    for variant in ("list_control", "list_c"):
        with open(f"resources/Levels/main/{variant}.json", "w") as f:
            json.dump({"levelClass": "main", "levelNames": names}, f, indent=2)
            f.write("\n")
    with open("resources/Levels/main/count.txt", "w") as f:
        f.write(f"{last}\n")


def main():
    global JOBS
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelcheck", default="build/tools/levelcheck")
    ap.add_argument("--levelstats", default="build/tools/levelstats")
    ap.add_argument("--tries", type=int, default=8, help="candidates per level and round")
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--first-attempt", type=int, default=0, help="skip the candidates an earlier run tried")
    ap.add_argument("--jobs", type=int, default=JOBS, help="replays at once (the machine is shared)")
    ap.add_argument("--measure", type=int, default=4, help="sound candidates per level and round that levelstats measures")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    JOBS = args.jobs
    todo = args.levels or list(range(FIRST, LAST + 1))
    chosen = {}
    best = {}  # level -> (props met, text): a sound candidate that meets fewer props than the chapter has
    with tempfile.TemporaryDirectory() as tmp:
        # Each level's next attempt: the layouts that do not fit the field are skipped, so that every
        # round replays `tries` candidates of each level (up to a limit of layouts looked at).
        attempt = {n: args.first_attempt for n in todo}
        for _ in range(args.rounds):
            if not todo:
                break
            batch = {}
            for n in todo:
                for _ in range(args.tries * 25):
                    if len(batch.get(n, [])) >= args.tries:
                        break
                    text = candidate(n, attempt[n])
                    attempt[n] += 1
                    if text is None:
                        continue
                    path = os.path.join(tmp, f"level_{n}_{attempt[n] - 1}.txt")
                    with open(path, "w") as f:
                        f.write(text)
                    batch.setdefault(n, []).append((path, text))
            paths = [p for c in batch.values() for p, _ in c]
            # The cheap checks first, each on what passed the one before.
            won = check(args.levelcheck, paths, "hints")
            sound = [p for p in paths if won.get(p, ("lost", ""))[0] == "won" and won[p][1] != "stars=1"]
            lost = check(args.levelcheck, sound, "none") if sound else {}
            sound = [p for p in sound if lost.get(p, ("won",))[0] == "lost"]
            for steps in OTHER_STROKE_STEPS:
                other = check(args.levelcheck, sound, "hints", steps) if sound else {}
                sound = [p for p in sound if other.get(p, ("lost",))[0] == "won"]
            # No level may be won by one straight stroke of the search. The search costs most, so it
            # measures the sound candidates in waves, the next of each level only while none kept so far
            # meets the chapter's props.
            by_level = {}
            for n, cands in batch.items():
                by_level[n] = [(path, text) for path, text in cands if path in sound]
            measured_count = straight = 0
            for wave in range(args.measure):
                wave_paths = [c[wave][0] for n, c in by_level.items() if n not in chosen and len(c) > wave]
                if not wave_paths:
                    break
                measured = stats(args.levelstats, wave_paths, nudge=False)
                measured_count += len(wave_paths)
                straight += sum(1 for f in measured.values() if f.get("straight") != "none")
                for n, cands in by_level.items():
                    if n in chosen or len(cands) <= wave:
                        continue
                    path, text = cands[wave]
                    fields = measured.get(path)
                    if not fields or fields.get("result") != "won" or fields.get("straight") != "none":
                        continue
                    met = props_met(n, fields)
                    if met > best.get(n, (-1, ""))[0]:
                        best[n] = (met, text)
                        save(n, text)
                    if best[n][0] >= min(2, len(plan(n)["deco"])):
                        chosen[n] = best[n][1]
            print(f"{len(paths)} candidates, {len(sound)} sound, {measured_count} measured, {straight} of them won "
                  "by a straight stroke", file=sys.stderr)
            todo = [n for n in todo if n not in chosen]
            print(f"{len(chosen)} levels found, {len(todo)} left; next attempts: "
                  + " ".join(f"{n}:{attempt[n]}" for n in todo), file=sys.stderr)
    todo = [n for n in todo if n not in best]  # the rest stand with fewer props met
    write_lists()
    if todo:
        print("no candidate passed for: " + " ".join(map(str, todo)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
