#!/usr/bin/env python3
"""Main levels with moving pieces, for the last chapters.

Lever: a loose board lies across a fixed point (a peg, a triangle or a pillar), its heavier side resting on
a stop and sloping down toward a glass beyond its end. The pipe pours onto the board's other side, and the
water's weight tips the board over onto a lower ledge, so that the water runs off the wrong end and is lost.
The answer is a short post with a foot, stood on that ledge right under the board's raised end: the board
cannot tip, and the water runs down to the glass. The ledge slopes, so that a bare upright post (which the
straight-stroke search, whose strokes rest on two surfaces, never tries) slips off it, and only one with
a foot along the ledge stands; a straight stroke laid on the raised side only weighs the board down the
wrong way.

Two levers: the first board's glass side ends over a second lever, which the falling water would tip the
same way; each needs a post of its own, so the answer has two strokes with a job each.

Lever and zone: a straight stroke laid on the board's low side would weigh it down as well as the post does,
so a tall no-draw zone stands over that side, from the fixed point to past the board's end: the weight
cannot be drawn there, and the post is the answer. The same zone may guard the lower of two levers.

Each candidate is checked as kinds.py checks its own (won by its answer as a player draws it and with the
hint traced, three stars, lost undrawn, at other stroke samplings, the same after another level in one
game, as a challenge level where the ladder names it, lost by the ledge rule, won by no straight stroke,
like no other level, the loose board needed, the zone where there is one, and each stroke of an answer of
several: left out, the level is lost; and lost with the posts drawn bare) and the first that passes
is written, its ideas recorded in moving_levels.json.

  tools/levelgen/moving.py [--jobs N] [--tries N] [--rounds N] [--first-attempt N] [--family F] LEVEL...

Run from the repository root, after building the tools.
"""
import json
import math
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # noqa: E402
import level_set  # noqa: E402
from level_set import THREE_STAR_INK, near_copy, save, stats  # noqa: E402
from main_levels import board, glass, pipe, static  # noqa: E402
from routes import FLOOR_TOP, X_MAX, X_MIN, Layout, box, item  # noqa: E402

RANGE = range(171, 201)
INDEX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "moving_levels.json")
BOARD_H = 0.2
GLASS_HALF = kinds.GLASS_HALF
STROKE_GAP = 0.13  # a post is drawn this far above the ledge it stands on and settles onto it
LEDGE_SLOPE = (10, 16)  # degrees, of the ledge a post stands on


def made():
    """Level number -> the ideas its layout is built around, of the levels made here."""
    if not os.path.exists(INDEX):
        return {}
    return {int(n): ideas for n, ideas in json.load(open(INDEX)).items()}


def keep(n, text, ideas):
    save(n, text)
    index = made()
    index[n] = ideas
    with open(INDEX, "w") as f:
        json.dump({str(k): index[k] for k in sorted(index)}, f, indent=1)
        f.write("\n")


def fulcrum(layout, rng, fx, fy):
    """A fixed point whose top is at (fx, fy): a peg stood on its corner, a triangle or a thin pillar."""
    kind = rng.choice(["peg", "triangle", "pillar"])
    if kind == "peg":
        layout.items.append(static(round(fx, 3), round(fy - 0.212, 3), 0.3, 0.3, 45))
        return box(fx - 0.25, fy - 0.45, fx + 0.25, fy)
    if kind == "triangle":
        layout.items.append(item("TriangleStatic1", fx, fy - 0.63))
        return box(fx - 0.6, fy - 0.98, fx + 0.6, fy)
    base = FLOOR_TOP if layout.floor else fy - rng.uniform(1.0, 2.2)
    h = fy - base
    layout.items.append(static(round(fx, 3), round(base + h / 2, 3), 0.22, round(h, 3)))
    return box(fx - 0.2, base, fx + 0.2, fy)


def lever(layout, rng, d, fx, fy):
    """One lever whose fixed point's top is (fx, fy) and whose low end points `d`. Returns the post's
    points, the spot the pipe should pour on, and the board's low end (where the water leaves it), or None
    when it does not fit the field."""
    length = rng.uniform(2.6, 3.4)
    theta = math.radians(rng.uniform(8, 13))
    c = rng.uniform(0.18, 0.32)  # the board's centre, from the fixed point toward the low end
    half = length / 2
    far = half - c  # from the fixed point out to the raised end
    near = half + c
    end = (fx + d * near * math.cos(theta), fy - near * math.sin(theta))
    tip = (fx - d * far * math.cos(theta), fy + far * math.sin(theta))
    if not (X_MIN + 0.2 < min(end[0], tip[0]) and max(end[0], tip[0]) < X_MAX - 0.2):
        return None
    # The board's centre, half its thickness above the line through the fixed point's top.
    lift = BOARD_H / 2 + 0.02
    cx = fx + d * (c * math.cos(theta) + lift * math.sin(theta))
    cy = fy - c * math.sin(theta) + lift * math.cos(theta)
    layout.items.append(board(round(cx, 3), round(cy, 3), round(length, 2), BOARD_H, round(-d * math.degrees(theta), 2)))
    stop_at = near - rng.uniform(0.55, 0.8)
    sx, sy = fx + d * stop_at * math.cos(theta), fy - stop_at * math.sin(theta)
    layout.items.append(static(round(sx, 3), round(sy - 0.15, 3), 0.5, 0.3))
    # The ledge the board tips onto, under its raised side, and the post that stands on it.
    phi = math.radians(rng.uniform(20, 27))
    t = rng.uniform(0.85, min(1.25, far - 0.3))
    ledge_top = fy - t * math.tan(phi)
    lw = rng.uniform(1.0, 1.3)
    lx = fx - d * (t - 0.35 + lw / 2)
    # The ledge slopes, so that a bare upright post slips off it: only one with a foot along it stands.
    slope = math.radians(rng.choice([-1, 1]) * rng.uniform(LEDGE_SLOPE[0], LEDGE_SLOPE[1]))
    layout.items.append(static(round(lx, 3), round(ledge_top - 0.15 / math.cos(slope), 3), round(lw, 2), 0.3,
                               round(math.degrees(slope), 2)))

    def on_ledge(x):
        return ledge_top + math.tan(slope) * (x - lx) + STROKE_GAP

    p = t - rng.uniform(0.0, 0.15)
    post_x = fx - d * p
    post_top = fy + p * math.tan(theta) - 0.08
    foot = post_x - d * rng.uniform(0.45, 0.6)
    points = [(post_x, post_top), (post_x, on_ledge(post_x)), (foot, on_ledge(foot))]
    ledge_top = max(on_ledge(lx - lw / 2), on_ledge(lx + lw / 2)) - STROKE_GAP
    pour = fx - d * rng.uniform(0.55, min(0.95, far - 0.2))
    layout.busy += [box(fx - d * (far + 0.2), fy - 1.0, fx + d * (near + 0.2), fy + far * math.sin(theta) + 0.5),
                    box(lx - lw / 2 - 0.1, ledge_top - 0.5, lx + lw / 2 + 0.1, fy + 0.6),
                    box(tip[0] - d * 0.1, tip[1] - 3.0, tip[0] - d * 1.2, tip[1] + 0.4)]
    return points, pour, end, (lx, ledge_top, lw)


def glass_below(layout, rng, d, end, drop=(0.45, 0.9)):
    """A glass beyond the board's low end, its rim a little under it, on a shelf or the floor."""
    gx = end[0] + d * rng.uniform(0.35, 0.6)
    rim = end[1] - rng.uniform(*drop)
    bottom = rim - 2 * GLASS_HALF
    if not X_MIN + 0.9 <= gx <= X_MAX - 0.9 or bottom < FLOOR_TOP - 0.01:
        return None
    if layout.floor and bottom < FLOOR_TOP + 0.4:
        bottom = FLOOR_TOP
    kinds.stand(layout, gx, bottom)
    return gx, bottom + 2 * GLASS_HALF


def source(layout, rng, x, top, count, side=None):
    """The pipe over x, pouring straight down, or a sideways pipe (shooting `side`, when given) whose jet a
    backboard drops there."""
    py = min(top + rng.uniform(2.2, 3.6), 5.9)
    side = side or rng.choice([-1, 1])
    if rng.random() < 0.3 and X_MIN + 0.6 <= x - side * 0.75 <= X_MAX - 0.6:
        layout.items.append(pipe(round(x - side * 0.75, 3), round(py, 3), direction=1 if side > 0 else 3,
                                 velocity=1.5, waterCount=count))
        layout.items.append(static(round(x + side * 0.2, 3), round(py - 0.3, 3), 0.2, 1.6))
        layout.busy.append(box(x - side * 1.9, py - 1.2, x + side * 0.3, py + 0.6))
    else:
        layout.items.append(pipe(round(x, 3), round(py, 3), waterCount=count))
    layout.busy.append(box(x - 0.5, top, x + 0.5, py + 0.6))


def weight_guard(layout, d, fx, fy, end):
    """A tall no-draw zone over the board's low side, from just past the fixed point to just past its end:
    a stroke laid there would weigh that side down in place of the post under the other."""
    x0, x1 = fx + d * 0.25, end[0] + d * 0.2
    y0, y1 = end[1] - 0.25, min(fy + 2.6, 5.9)
    layout.items.append(item("DisabledZone1", (x0 + x1) / 2, (y0 + y1) / 2, 0,
                             {"size": {"x": round(abs(x1 - x0), 2), "y": round(y1 - y0, 2)}}))
    return box(x0, y0, x1, y1)


def one_lever(n, rng, second):
    layout = Layout(rng)
    layout.floor = rng.random() < 0.5
    d = rng.choice([-1, 1])
    fx = rng.uniform(-1.6, 1.6) - d * 0.6
    fy = rng.uniform(-0.8, 2.6)
    made_ = lever(layout, rng, d, fx, fy)
    if made_ is None:
        return None
    points, pour, end, (lx, ledge_top, lw) = made_
    fb = fulcrum(layout, rng, fx, fy)
    if glass_below(layout, rng, d, end) is None:
        return None
    layout.hints.append(kinds.bent(points))
    if second == "zone":
        layout.busy.append(weight_guard(layout, d, fx, fy, end))
    # A sideways pipe stands over the raised side, clear of the zone.
    source(layout, rng, pour, fy + 0.6, rng.choice([130, 150, 170]), side=d if second else None)
    layout.busy.append(fb)
    kinds.decoys(layout, rng, pour, fy + 1.5, fy, rng.randint(1, 3))
    return layout.text(THREE_STAR_INK)


def two_levers(n, rng, second):
    """The first board's low end pours onto the raised side of a second one lower down, which the water
    would tip the same way: a post for each."""
    layout = Layout(rng)
    layout.floor = rng.random() < 0.4
    d = rng.choice([-1, 1])
    fx = -d * rng.uniform(1.6, 2.4)
    fy = rng.uniform(2.0, 3.2)
    first = lever(layout, rng, d, fx, fy)
    if first is None:
        return None
    points1, pour, end1, _ = first
    layout.busy.append(fulcrum(layout, rng, fx, fy))
    # The second lever's raised side under the first's low end, sloping the same way.
    # The water leaves the first board's end moving on and lands about a unit further along.
    fx2 = end1[0] + d * rng.uniform(1.5, 2.1)
    fy2 = end1[1] - rng.uniform(1.2, 1.7)
    second_ = lever(layout, rng, d, fx2, fy2)
    if second_ is None:
        return None
    points2, _, end2, _ = second_
    layout.busy.append(fulcrum(layout, rng, fx2, fy2))
    if glass_below(layout, rng, d, end2) is None:
        return None
    if second == "zone":
        layout.busy.append(weight_guard(layout, d, fx2, fy2, end2))
    layout.hints.append(kinds.bent(points1))
    layout.hints.append(kinds.bent(points2))
    source(layout, rng, pour, fy + 0.6, rng.choice([150, 170, 180]))
    kinds.decoys(layout, rng, pour, fy + 1.5, fy, rng.randint(1, 2))
    return layout.text(THREE_STAR_INK)


FAMILIES = ("lever", "zone", "twolevers")


def candidate(n, attempt, family=None):
    """One layout for level n and its ideas."""
    rng = random.Random(n * 9173 + attempt)
    pick = family or rng.choice(["lever", "lever", "zone", "twolevers"] if n % 10 >= 4 else ["lever", "lever", "zone"])
    if pick == "twolevers":
        second = "zone" if rng.random() < 0.5 else None
        return two_levers(n, rng, second), "twolevers" + ("+zone" if second else "")
    if pick == "zone":
        return one_lever(n, rng, "zone"), "lever+zone"
    return one_lever(n, rng, None), "lever"


def why_not(fields, ideas):
    """The first of the generator's own rules the measured candidate breaks, or None."""
    needed = fields.get("needed", "").split(",")
    if fields.get("result") != "won":
        return "lost"
    if fields.get("straight") != "none":
        return "straight stroke " + fields["straight"]
    if "Board" not in needed:
        return "the loose board is not needed"
    if "zone" in ideas and "DisabledZone1" not in needed:
        return "zone not needed"
    return None


def won_when_changed(paths, tmp, changes):
    """The levels among `paths` still won by their hints with the answer changed: changes(hints) gives
    (name, other hints) pairs, each written as a variant of the level and replayed."""
    variants = {}
    for path in paths:
        fields = open(path).read().split("|")
        meta = json.loads(fields[2])
        for name, hints in changes(meta["hints"]):
            variant = os.path.join(tmp, f"{os.path.basename(path)[:-4]}_{name}.txt")
            with open(variant, "w") as f:
                f.write("|".join(fields[:2] + [json.dumps(dict(meta, hints=hints), separators=(",", ":"))] + fields[3:]))
            variants[variant] = path
    won = level_set.check(level_set.LEVELCHECK, list(variants), "hints") if variants else {}
    return {variants[v] for v in variants if won.get(v, ("lost",))[0] == "won"}


def idle_strokes(paths, tmp):
    """The answers of several strokes among `paths` that still win with one of their strokes left out: that
    stroke has no job."""
    def fewer(hints):
        if len(hints) < 2:
            return []
        return [(f"without_{k + 1}", [h for i, h in enumerate(hints) if i != k]) for k in range(len(hints))]
    return won_when_changed(paths, tmp, fewer)


def bare_posts(paths, tmp):
    """The levels among `paths` still won with every post of the answer drawn bare, without its foot: an
    upright stroke, which the straight-stroke search never tries, would do."""
    return won_when_changed(paths, tmp, lambda hints: [("bare", [dict(h, points=h["points"][:2]) for h in hints])])


def prove_shipped(levels, levelstats):
    """Checks the shipped files of `levels` as a candidate is checked (the replays, the straight-stroke
    search, the pieces the answer needs, no near copy); prints those that fail and counts them."""
    index = made()
    paths = {f"resources/Levels/main/level_{n}.txt": n for n in levels}
    sound = set(kinds.prove(list(paths), paths))
    measured = stats(levelstats, sorted(sound), nudge=False) if sound else {}
    with tempfile.TemporaryDirectory() as tmp:
        idle = idle_strokes(list(paths), tmp) | bare_posts(list(paths), tmp)
    failed = 0
    for path, n in paths.items():
        why = ("near copy of another level" if near_copy(path, open(path).read(), exclude=n) else
               "fails the replays or the ledge rule wins" if path not in sound else
               "a stroke of the answer has no job, or a bare post wins" if path in idle else
               why_not(measured.get(path, {}), index.get(n, [])))
        if why:
            failed += 1
            print(f"level {n}: {why}")
    print(f"{len(paths) - failed} of {len(paths)} levels pass")
    return 1 if failed else 0


def main():
    ap = level_set.generator_arguments(4, tries=4, rounds=4)
    ap.add_argument("--family", choices=FAMILIES, help="make only layouts of this kind")
    ap.add_argument("--keep-dir", help="also write every candidate here (to look at them)")
    ap.add_argument("--prove", action="store_true",
                    help="only check the shipped files of the named levels (all made here when none are named)")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    level_set.JOBS = args.jobs
    level_set.LEVELCHECK, level_set.LEVELLEDGES = args.levelcheck, args.levelledges
    if args.prove:
        return prove_shipped(args.levels or sorted(made()), args.levelstats)
    todo = [n for n in args.levels if n in RANGE]
    attempt = {n: args.first_attempt for n in todo}
    with tempfile.TemporaryDirectory() as tmp:
        out = args.keep_dir or tmp
        for _ in range(args.rounds):
            if not todo:
                break
            texts, level_of, ideas = level_set.write_candidates(
                todo, attempt, args.tries, 40, lambda n, a: candidate(n, a, args.family), out)
            failed = level_set.replay_failures(level_set.LEVELCHECK, level_set.LEVELLEDGES, list(texts), level_of)
            for path, why in failed.items():
                print(f"level {level_of[path]}: {os.path.basename(path)} ({ideas[path]}): {why}", file=sys.stderr)
            sound = [p for p in texts if p not in failed]
            measured = stats(args.levelstats, sound, nudge=False) if sound else {}
            idle = idle_strokes(sound, tmp) | bare_posts(sound, tmp)
            for path in sound:
                n = level_of[path]
                if n not in todo:
                    continue
                why = ("a stroke of the answer has no job, or a bare post wins" if path in idle else
                       why_not(measured.get(path, {}), ideas[path]))
                if why:
                    print(f"level {n}: {os.path.basename(path)} ({ideas[path]}): {why}", file=sys.stderr)
                    continue
                if near_copy(path, texts[path], exclude=n):  # against the levels kept this round
                    continue
                keep(n, texts[path], ideas[path].split("+"))
                todo.remove(n)
                print(f"level {n}: kept {os.path.basename(path)} ({ideas[path]})", file=sys.stderr)
            print(f"{len(texts)} candidates, {len(sound)} sound; left: {' '.join(map(str, todo))}", file=sys.stderr)
    if todo:
        print("no candidate passed for: " + " ".join(map(str, todo)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
