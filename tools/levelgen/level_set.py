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
from main_levels import static  # noqa: E402
from routes import BACKSTOP_GAP, FLOOR_TOP, X_MAX, X_MIN, Y_MIN, Y_TOP, Layout, add_route, box, item  # noqa: E402

FIRST, LAST = 22, 200
BOSSES = {52, 64, 81, 85, 94}
CHALLENGES = {131, 196, 129, 107, 168, 172, 154, 101, 118, 139, 163, 143, 148, 177, 184, 181, 122, 152}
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


def add_decoys(layout, count):
    """Small ledges beside the answer's own, where a stroke between them and the real ones runs the water
    astray: among the ledges in sight, the player has to pick those the water needs."""
    rng = layout.rng
    placed = 0
    for _ in range(count * 40):
        if placed >= count:
            break
        strokes, _ = rng.choice(layout.routes)
        (ax, ay), (bx, by) = rng.choice(strokes)
        # Beside a stroke, about as high as one of its ends, a little further out or in.
        x = rng.choice([ax, bx]) + rng.uniform(-1.6, 1.6)
        y = rng.choice([ay, by]) + rng.uniform(-1.0, 0.4)
        b = box(x - 0.35, y - 0.25, x + 0.35, y + 0.25)
        if not (X_MIN + 0.3 <= x <= X_MAX - 0.3 and Y_MIN + 0.3 <= y <= Y_TOP - 1.2) or not layout.free(b, 0.2):
            continue
        layout.items.append(static(round(x, 3), round(y, 3), 0.5, 0.3))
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


def plan(n, require=()):
    """The chapter's plan for level n; `require` names route props every candidate must carry."""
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
    p["deco"] = p["deco"] + [k for k in require if k not in p["deco"]]
    p["require"] = set(require)
    if "balloon" in p["deco"] and "balloon" not in p["sources"]:
        p["sources"] = p["sources"] + ["balloon"]
    p["hard"] = n in BOSSES or n in CHALLENGES
    return p


def shed_segments(rng, k, short=False):
    """Strokes of a route whose glass stands under a roof: with three, the first is short and the
    second long, so that the source pours onto the roof and not through its open side."""
    if k == 2 and short:
        return [(rng.uniform(2.0, 2.6), rng.uniform(0.6, 0.9)), (rng.uniform(2.2, 2.8), rng.uniform(0.8, 1.1))]
    if k == 2:
        return [(rng.uniform(2.2, 3.4), rng.uniform(0.6, 1.1)), (rng.uniform(2.4, 3.6), rng.uniform(0.8, 1.3))]
    run1 = rng.uniform(1.3, 1.8)
    return [(run1, rng.uniform(0.4, 0.6)), (run1 + rng.uniform(2.4, 3.0), rng.uniform(0.9, 1.2)),
            (rng.uniform(1.8, 2.6), rng.uniform(0.6, 0.9))]


def zigzag_span(segs, d, glass_dx):
    """The least and greatest x of a route's strokes, backstops and glass, from a start at x = 0."""
    x, xs = 0.0, [0.0]
    for i, (run, _) in enumerate(segs):
        di = d if i % 2 == 0 else -d
        if i > 0:
            x += -di * BACKSTOP_GAP["wall"][1]  # the widest gap between strokes
            xs.append(x - di * 0.5)
        x += di * run
        xs.append(x)
    gx = x + (d if len(segs) % 2 else -d) * glass_dx
    return min(xs + [gx - 1.1]), max(xs + [gx + 1.1])


# The highest a route's first stroke can start under each source, so that the source stays in the field.
SOURCE_TOP = dict(pipe=Y_TOP - 2.9, side=Y_TOP - 2.9, fountain=Y_TOP - 3.8, balloon=Y_TOP - 2.9)


def place_routes(rng, p, routes, strokes):
    """The routes of one candidate by the chapter plan `p`, or None where they do not fit."""
    layout = Layout(rng)
    force = p["require"]
    # Late levels keep the long routes: a balloon's route is short (see below), so there it is only ever
    # the second route, beside a pipe's. A required belt rides a pipe's route too.
    balloon_route = 1 if p.get("late") else 0
    for r in range(routes):
        for _ in range(60):
            source = rng.choice(p["sources"])
            if "balloon" in p["deco"] and r == balloon_route and rng.random() < 0.5:
                source = "balloon"
            if source == "balloon" and r == 0 and (p.get("late") or "conveyor" in force):
                source = "pipe"
            d = rng.choice([-1, 1])
            k = strokes if r == 0 else rng.choice([2, strokes] if p.get("late") else [1, strokes])
            if source == "balloon":
                k = min(k, 2)  # with no pipe the first drops must reach the glass soon: a short route
            # The first route's glass stands under a roof: no single straight stroke reaches it. Where a
            # no-draw zone is required, it stands beside the glass in place of the shed's wall, or guards
            # an open route (see guard_zone).
            shed = r == 0 and k >= 2 and ("zone" not in force or rng.random() < 0.7)
            if shed:
                segs = shed_segments(rng, k, short=source == "balloon")
            else:
                segs = ([(rng.uniform(2.2, 3.8), rng.uniform(0.9, 1.7)) for _ in range(k)] if k < 3 else
                        [(rng.uniform(2.0, 3.0), rng.uniform(0.7, 1.2)) for _ in range(k)])
            top = SOURCE_TOP[source]
            if routes == 2:
                top = rng.uniform(top - 2.0, top) if r == 0 else rng.uniform(top - 3.0, top)
            elif not (shed and k == 3):  # a three-stroke shed needs the field's whole height
                top = rng.uniform(top - 1.2, top)
            glass_dx = rng.uniform(0.9, 1.4)
            deco = [k for k in p["deco"] if k in force or rng.random() < 0.8]
            if source == "balloon" and "conveyor" in deco:
                deco.remove("conveyor")  # a belt makes the balloon's water too late for the level's clock
            if shed:
                # Where the whole zigzag and the glass fit across the field (a belt takes the glass further).
                lo, hi = zigzag_span(segs, d, glass_dx + (1.6 if "conveyor" in deco else 0.0))
                if X_MAX - 0.3 - hi < X_MIN + 0.3 - lo:
                    continue
                sx = rng.uniform(X_MIN + 0.3 - lo, X_MAX - 0.3 - hi)
            else:
                sx = rng.uniform(X_MIN + 0.3, 0.5) if d > 0 else rng.uniform(-0.5, X_MAX - 0.3)
            count = rng.choice([90, 100]) if source == "balloon" else rng.choice([80, 90, 100])
            if add_route(layout, (sx, top), d, segs, source, glass_dx=glass_dx,
                         glass_drop=rng.uniform(0.4, 0.9), count=count, deco=deco, shed=shed, force=force,
                         on_rim=rng.random() < RIM_SHARE):
                layout.sheds += shed
                break
        else:
            return None
    return layout


# The props a level can be built around: its answer needs the prop (levelstats' "needed").
IDEAS = ["key", "hot", "cold", "zone", "fish", "lid", "capsule", "pinned", "conveyor", "loose"]


ANY_IDEA = False  # --any-idea: a level's answer need not need its idea


def idea_of(n, require=()):
    """The one idea level n is built around: a prop of its chapter, in turn, that its answer needs. An
    explicit --require replaces it."""
    if require:
        return list(require)
    if ANY_IDEA:
        return []
    chapter = (n + 9) // 10
    deco = [k for k in plan(n)["deco"] if k in IDEAS]
    return [deco[n % len(deco)]] if deco and chapter >= 3 else []


def candidate(n, attempt, require=()):
    rng = random.Random(n * 1000 + attempt)
    p = plan(n, require)
    routes = rng.choice(p["routes"])
    strokes = rng.choice(p["strokes"])
    if p["hard"]:
        routes, strokes = (2, rng.choice([2, 3])) if n in BOSSES else (rng.choice([1, 2]), 3)
    if routes == 2:
        strokes = min(strokes, 2)
    layout = place_routes(rng, p, routes, strokes)
    if layout is None and routes == 2:
        # The second route found no room beside the shed: one route of three strokes instead.
        layout = place_routes(rng, p, 1, 3)
    if layout is None:
        return None
    if not layout.sheds and ("zone" in p["require"] or ((n + 9) // 10 >= 7 and rng.random() < 0.9)):
        guard_zone(layout)
    add_obstacles(layout, p["ideas"], rng.randint(1, 3 if p["hard"] else 2))
    add_decoys(layout, rng.randint(1, 3))
    if "hot" in p["ideas"] and rng.random() < 0.4:
        hot_floor(layout)
    # The stored answer leaves just over two thirds of the ink (three stars); a longer way earns fewer.
    return layout.text(THREE_STAR_INK)


RIM_SHARE = 0.5  # of the routes whose last slide rests on the glass's rim, not on a peg
THREE_STAR_INK = 3.05  # the budget over the answer's length

# A kept answer must also win when its strokes are sampled coarser and finer than the default, so that a
# level is not a hair from failing for a player's hand.
OTHER_STROKE_STEPS = (10, 16, 40)


JOBS = 6  # the machine is shared: at most this many replays at once


def check(levelcheck, paths, draw, stroke_steps=None, tutorial=False, game_class=None):
    # Every stroke drawn as a player's: without the first level's shown hints, which would build a stroke
    # whole through the pieces it crosses; `tutorial` traces the shown hints instead, as a player who
    # bought the hint does.
    extra = ([] if tutorial else ["--no-tutorial"]) + (["--stroke-steps", str(stroke_steps)] if stroke_steps else [])
    extra += ["--class", game_class] if game_class else []
    out = subprocess.run([levelcheck, "--jobs", str(JOBS), "--draw", draw] + extra + paths, capture_output=True,
                         text=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            result[parts[0]] = (parts[1], parts[2])
    return result


def ledges(levelledges, paths):
    """levelledges' verdict by file: "won" when joining the visible ledges with slides wins the level."""
    out = subprocess.run([levelledges, "--jobs", str(JOBS)] + paths, capture_output=True, text=True).stdout
    return {parts[0]: parts[1] for parts in (line.split() for line in out.splitlines()) if len(parts) >= 2}


def write_candidates(todo, attempt, tries, limit, make, folder):
    """Up to `tries` new candidates of each level in todo, written to folder: make(n, attempt) gives a level
    text (None for a layout that does not fit) and its ideas; at most tries * limit layouts are looked at,
    near copies of a shipped level skipped, and attempt[n] moves on past each. Returns the texts, the
    level and the ideas of each written path."""
    texts, level_of, ideas = {}, {}, {}
    for n in todo:
        written = 0
        for _ in range(tries * limit):
            if written >= tries:
                break
            text, idea = make(n, attempt[n])
            attempt[n] += 1
            if text is None or near_copy(None, text, exclude=n):
                continue
            path = os.path.join(folder, f"level_{n}_{attempt[n] - 1}.txt")
            with open(path, "w") as f:
                f.write(text)
            texts[path], level_of[path], ideas[path] = text, n, idea
            written += 1
    return texts, level_of, ideas


def replay_failures(levelcheck, levelledges, paths, level_of):
    """The first rule each of `paths` breaks, by path, the checks cheapest first and each on what passed
    the ones before: won with three stars drawn as a player's and traced over the shown hint, lost
    undrawn, won at the other stroke samplings, the same after another level in one game as in a fresh
    one, played as a boss or challenge level where one of those names it, and lost by the ledge rule.
    `level_of` gives each path's level number."""
    failed = {}
    sound = list(paths)

    def drop(bad, why):
        nonlocal sound
        for p in sound:
            if bad(p):
                failed[p] = why(p) if callable(why) else why
        sound = [p for p in sound if p not in failed]

    for tutorial in (False, True):
        won = check(levelcheck, sound, "hints", tutorial=tutorial) if sound else {}
        drop(lambda p: won.get(p) != ("won", "stars=3"),
             lambda p, t=tutorial, w=won: ("traced" if t else "drawn") + ": " + " ".join(w.get(p, ("missing",))))
    lost = check(levelcheck, sound, "none") if sound else {}
    drop(lambda p: lost.get(p, ("won",))[0] != "lost", "won undrawn")
    for steps in OTHER_STROKE_STEPS:
        other = check(levelcheck, sound, "hints", steps) if sound else {}
        drop(lambda p: other.get(p, ("lost",))[0] != "won", f"lost at {steps} stroke steps")
    if sound:
        out = subprocess.run([levelcheck, "--jobs", str(JOBS), "--compare-fresh", "--no-tutorial"] + sound,
                             capture_output=True, text=True).stdout
        drop(lambda p: f"{p} differs after another level" in out or p not in out, "differs after another level")
    for cls, members in (("boss", BOSSES), ("challenge", CHALLENGES)):
        mine = [p for p in sound if level_of[p] in members]
        if mine:
            drawn = check(levelcheck, mine, "hints", game_class=cls)
            undrawn = check(levelcheck, mine, "none", game_class=cls)
            drop(lambda p: p in mine and (drawn.get(p, ("lost",))[0] != "won" or undrawn.get(p, ("won",))[0] != "lost"),
                 f"does not play as a {cls} level")
    # A layout that shows its answer as ledges to join is no puzzle.
    joined = ledges(levelledges, sound) if sound else {}
    drop(lambda p: joined.get(p) != "lost", "won by joining the ledges")
    return failed


def pieces(text):
    """The level's pieces by template, their positions, the answer left out."""
    fields = text.split("|")
    out = {}
    for i in range(0, len(fields) - 2, 3):
        name, pose_ = fields[i], fields[i + 1].split()
        if name != "Metadata" and len(pose_) >= 2:
            out.setdefault(name, []).append((float(pose_[0]), float(pose_[1])))
    return out


def near_copies(a, b, near=0.5, share=0.75):
    """Whether the two levels look alike: `share` of the pieces of the larger match, one to one, a piece of
    the same kind in the other within `near`."""
    matched = 0
    for kind, spots in a.items():
        left = list(b.get(kind, []))
        for x, y in spots:
            match = next((p for p in left if math.dist(p, (x, y)) < near), None)
            if match is not None:
                left.remove(match)
                matched += 1
    return matched >= share * max(sum(map(len, a.values())), sum(map(len, b.values())))


def near_copy(path, text, exclude):
    """Whether the candidate is a near copy of a shipped level other than the one it would replace."""
    mine = pieces(text)
    for n in range(1, LAST + 1):
        if n == exclude:
            continue
        other = f"resources/Levels/main/level_{n}.txt"
        if os.path.exists(other) and near_copies(mine, pieces(open(other).read())):
            return True
    return False


def stats(levelstats, paths, nudge=True, tutorial=False, search=True):
    """levelstats lines by file: a dict of its fields ("straight", "water", "answer", "needed", ...). The
    generator leaves the nudged answers out (nudge=False): they cost many replays and it needs none."""
    extra = ([] if nudge else ["--nudge", "0"]) + (["--tutorial"] if tutorial else []) + ([] if search else ["--no-search"])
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


def props_met(n, fields, require=()):
    """How many of the chapter's route props count for the level: those the answer needs where levelstats
    tells that ("needed"), else those the water or the answer touched. None when a required one does not."""
    if "needed" in fields:
        met = set(fields["needed"].split(","))
    else:
        met = set(fields.get("water", "").split(",")) | set(fields.get("answer", "").split(","))
    if any(not PROP_KINDS[k] & met for k in require):
        return None
    return sum(1 for k in plan(n, require)["deco"] if PROP_KINDS[k] & met)


def save(n, text):
    # Written as soon as it is the best so far, so that a long run that is stopped keeps what it found.
    with open(f"resources/Levels/main/level_{n}.txt", "w") as f:
        f.write(text)


def rebudget(n):
    """Sets level n's ink budget to three stars for its stored answer, the rest of the file untouched."""
    path = f"resources/Levels/main/level_{n}.txt"
    fields = open(path).read().split("|")
    meta = json.loads(fields[2])
    answer = sum(math.dist((a["x"], a["y"]), (b["x"], b["y"])) for h in meta["hints"]
                 for a, b in zip(h["points"], h["points"][1:]))
    meta["ink"] = round(THREE_STAR_INK * answer, 2)
    fields[2] = json.dumps(meta, separators=(",", ":"))
    with open(path, "w") as f:
        f.write("|".join(fields))


def write_lists(last=LAST):
    names = [f"level_{i}" for i in range(1, last + 1)]
    for variant in ("list_control", "list_c"):
        with open(f"resources/Levels/main/{variant}.json", "w") as f:
            json.dump({"levelClass": "main", "levelNames": names}, f, indent=2)
            f.write("\n")
    with open("resources/Levels/main/count.txt", "w") as f:
        f.write(f"{last}\n")


def generator_arguments(jobs, tries=None, rounds=None):
    """The command line every level generator and checker here shares: the tools' paths and the replays
    at once, and, given their defaults, the candidates per level and round and the rounds."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelcheck", default="build/tools/levelcheck")
    ap.add_argument("--levelstats", default="build/tools/levelstats")
    ap.add_argument("--levelledges", default="build/tools/levelledges")
    ap.add_argument("--jobs", type=int, default=jobs, help="replays at once (the machine is shared)")
    if tries is not None:
        ap.add_argument("--tries", type=int, default=tries, help="candidates per level and round")
        ap.add_argument("--rounds", type=int, default=rounds)
        ap.add_argument("--first-attempt", type=int, default=0, help="skip the candidates an earlier run tried")
    return ap


def main():
    global JOBS, ANY_IDEA
    ap = generator_arguments(JOBS, tries=8, rounds=6)
    ap.add_argument("--measure", type=int, default=4, help="sound candidates per level and round that levelstats measures")
    ap.add_argument("--require", action="append", default=[], choices=sorted(PROP_KINDS),
                    help="keep only candidates whose answer needs this route prop (may repeat)")
    ap.add_argument("--any-idea", action="store_true",
                    help="keep a candidate whose answer needs none of its chapter's props (for levels no idea fits)")
    ap.add_argument("--rebudget", action="store_true",
                    help="only set the named levels' budgets to three stars for their stored answers")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    JOBS = args.jobs
    ANY_IDEA = args.any_idea
    if args.rebudget:
        for n in args.levels:
            rebudget(n)
        return 0
    todo = args.levels or list(range(FIRST, LAST + 1))
    # --- kinds hook: the levels tools/levelgen/kinds.py makes are not made here.
    from kinds import made as kind_levels
    todo = [n for n in todo if n not in kind_levels()]
    # --- end of kinds hook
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
            batch_texts, level_of = {}, {}
            for n in todo:
                for _ in range(args.tries * 25):
                    if len(batch.get(n, [])) >= args.tries:
                        break
                    text = candidate(n, attempt[n], idea_of(n, args.require))
                    attempt[n] += 1
                    if text is None:
                        continue
                    path = os.path.join(tmp, f"level_{n}_{attempt[n] - 1}.txt")
                    with open(path, "w") as f:
                        f.write(text)
                    batch.setdefault(n, []).append((path, text))
                    batch_texts[path] = text
                    level_of[path] = n
            paths = [p for c in batch.values() for p, _ in c]
            sound = [p for p in paths if not near_copy(p, batch_texts[p], exclude=level_of[p])]
            failed = replay_failures(args.levelcheck, args.levelledges, sound, level_of)
            sound = [p for p in sound if p not in failed]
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
                    met = props_met(n, fields, idea_of(n, args.require))
                    if met is None:
                        continue
                    if met > best.get(n, (-1, ""))[0]:
                        best[n] = (met, text)
                        save(n, text)
                    if best[n][0] >= min(2, len(plan(n, idea_of(n, args.require))["deco"])):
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
