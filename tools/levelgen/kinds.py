#!/usr/bin/env python3
"""Main levels of kinds other than slides between supports, for the late chapters.

Splitter: one pipe pours into the gap between two glasses that stand at different heights, on the floor or
on shelves over an open bottom. Nothing drawn, the water falls between them. The answer is one bent stroke,
a peak under the stream with a leg down to each glass, its feet resting on the two inner rims, so the stream
splits and feeds both. Any straight stroke between two surfaces slopes to one glass and leaves the other
dry, and the glasses' rims are the only supports of the answer: the small ledges in sight are decoys (one
may stand right under the stream, splitting it into the gap). From the second idea on, a key hangs over one
leg, where only the split water reaches it.

Wall: a sideways pipe shoots its jet over a glass on the floor, to land beyond it. The answer is one upright
stroke with a foot, standing against the glass's far rim, that stops the jet and drops it in: drawn
without the foot it falls over, and a straight stroke resting on two surfaces lies too low to stop it.

Detour: the pipe pours onto a peg and the glass stands far off, with a no-draw zone over the straight way
from the peg to the glass's near rim. The answer is one stroke with a bend, resting on the peg by a gentle
lip and on the rim, that takes the water under the zone (steep, then gentle) or over it (gentle, then
steep). Kept only where the zone is needed: without it a straight stroke wins.

Levels 141 to 170 mix two ideas each (see `mixed`): carry, where the source stands off to one side and a
first stroke carries the water to an upright it runs down, onto a split by a second stroke (its supports
hot, cold, lids or capsules, the upright a pinned board or capsule, the source a fish's basin, or a key
over a leg); belt, where a belt carries the water from under the pipe to the split; and detours and walls
whose supports are hot or cold (or lids, or a fish's basin over the detour's lip). Each prop the level is
built around must be needed by the answer (levelstats' `needed`).

Each candidate is checked as level_set.py checks its own (won by its answer as a player draws it and with
the hint traced, three stars, lost undrawn, at other stroke samplings, the same after another level in one
game, as a challenge level where the ladder names it, lost by the ledge rule, won by no straight stroke,
like no other level) and the first that passes is written, its ideas recorded in kinds_levels.json.

  tools/levelgen/kinds.py [--jobs N] [--tries N] [--rounds N] [--first-attempt N] LEVEL...

Run from the repository root, after building the tools.
"""
import json
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_set  # noqa: E402
from level_set import THREE_STAR_INK, near_copy, save, stats  # noqa: E402
from main_levels import GAP, glass, hint, pipe, static  # noqa: E402
from routes import FLOOR_TOP, GRID, X_MAX, X_MIN, Layout, backstop, box, fish_basin, item, peg  # noqa: E402

# The levels these kinds may make, and the ones they made with the ideas of each (written on every keep):
# level_set.py leaves those alone and chapters.py names their ideas.
RANGE = range(141, 201)
INDEX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "kinds_levels.json")
NAMES = dict(split="split one stream to two glasses", key="key on the way", wall="wall off a jet",
             detour="bend round a no-draw zone", carry="carry a stream to its split", belt="use a belt",
             hot="shield from hot", cold="shield from cold", fish="feed the fish", lid="lids as supports",
             capsule="capsules", pinned="swing a pinned board")


def made(with_moving=True):
    """Level number -> the ideas its layout is built around, of the levels these kinds made."""
    index = {int(n): ideas for n, ideas in json.load(open(INDEX)).items()} if os.path.exists(INDEX) else {}
    # --- moving pieces: the levels tools/levelgen/moving.py made stand in for these kinds' own.
    if with_moving:
        from moving import made as moving_made
        index.update(moving_made())
    # --- end of moving pieces
    return index


def keep(n, text, ideas):
    save(n, text)
    index = made(with_moving=False)
    index[n] = ideas
    with open(INDEX, "w") as f:
        json.dump({str(k): index[k] for k in sorted(index)}, f, indent=1)
        f.write("\n")

GLASS_HALF = 0.95  # a glass's centre to its bottom, and to its rim
RIM_X = 0.75  # a glass's centre out to either wall's top
SHELF_H = 0.34


def bent(points):
    """One stroke through the points, drawn from the first."""
    a = points[0]
    return hint([(x - a[0], y - a[1]) for x, y in points], at=(round(a[0], 3), round(a[1], 3)))


def stand(layout, gx, bottom):
    """A glass whose bottom is at `bottom`, on the floor or on a shelf of its own."""
    gy = bottom + GLASS_HALF
    layout.items.append(glass(round(gx, 3), round(gy, 3)))
    if bottom > FLOOR_TOP + 0.05:
        layout.items.append(static(round(gx, 3), round(bottom - SHELF_H / 2, 3), 2.0, SHELF_H))
    layout.busy.append(box(gx - 1.1, bottom - SHELF_H - 0.1, gx + 1.1, bottom + 2 * GLASS_HALF + 0.2))
    return gy


def splitter(n, rng, second):
    layout = Layout(rng)
    layout.floor = rng.random() < 0.5
    px = rng.uniform(-2.6, 2.6)
    dl, dr = rng.uniform(1.45, 2.8), rng.uniform(1.45, 2.8)
    lx, rx = px - dl, px + dr
    if lx - 1.0 < X_MIN or rx + 1.0 > X_MAX:
        return None
    low = FLOOR_TOP if layout.floor else rng.uniform(-3.4, 1.2)
    rise = rng.choice([-1, 1]) * rng.uniform(0.35, 2.8)
    bl, br = (low, low + rise) if rise > 0 else (low - rise, low)
    if not layout.floor and min(bl, br) < -3.4:
        return None
    gl, gr = stand(layout, lx, bl), stand(layout, rx, br)
    rim_l, rim_r = gl + GLASS_HALF, gr + GLASS_HALF
    top = max(rim_l, rim_r) + rng.uniform(0.75, 1.4)
    inset = rng.uniform(0.3, 0.42)
    foot_l, foot_r = (lx + RIM_X - inset, rim_l + 0.22), (rx - RIM_X + inset, rim_r + 0.22)
    peak = (px, top)
    py = min(top + rng.uniform(1.8, 4.5), 5.9)
    if py - top < 1.6:
        return None
    count = rng.choice([150, 160, 170, 180])
    side = rng.choice([-1, 1])
    if rng.random() < 0.3 and X_MIN + 0.6 <= px - side * 0.75 <= X_MAX - 0.6:
        # A sideways pipe shooting at a backboard: the water runs down the board's face and falls at px.
        layout.items.append(pipe(round(px - side * 0.75, 3), round(py, 3), direction=1 if side > 0 else 3,
                                 velocity=1.5, waterCount=count))
        layout.items.append(static(round(px + side * 0.2, 3), round(py - 0.3, 3), 0.2, 1.6))
        layout.busy.append(box(px - side * 1.9, py - 1.2, px + side * 0.3, py + 0.6))
    else:
        layout.items.append(pipe(round(px, 3), round(py, 3), waterCount=count))
    # From the foot under the stream's far side, so that the stroke is drawn as one sweep.
    points = [foot_l, peak, foot_r] if rng.random() < 0.5 else [foot_r, peak, foot_l]
    layout.hints.append(bent(points))
    layout.busy.append(box(lx, min(rim_l, rim_r), rx, top + 0.5))
    layout.busy.append(box(px - 0.6, top, px + 0.6, py + 0.6))
    if second == "key":
        # Over one leg, where only water that the peak sends that way reaches it.
        foot = rng.choice([foot_l, foot_r])
        t = rng.uniform(0.35, 0.6)
        layout.items.append(item("Key", peak[0] + (foot[0] - peak[0]) * t, peak[1] + (foot[1] - peak[1]) * t + 0.42))
    decoys(layout, rng, px, top, min(rim_l, rim_r), rng.randint(1, 3))
    return layout.text(THREE_STAR_INK)


def wall(n, rng, second, fill=0):
    """A sideways pipe shoots over a glass on the floor or on a long shelf; the answer is an upright stroke
    with a foot, standing beyond the glass, that stops the jet and drops it in. With `second` hot or cold
    the glass has a shelf of its own and the foot stands on a hot or cold board beyond it."""
    layout = Layout(rng)
    layout.floor = rng.random() < 0.6 and second not in ("hot", "cold")  # a hot or cold board holds the foot
    d = rng.choice([-1, 1])
    px = -d * rng.uniform(3.6, 4.2)
    gx = px + d * rng.uniform(2.4, 5.0)
    if not (X_MIN + 0.9 <= gx <= X_MAX - 2.2 if d > 0 else X_MIN + 2.2 <= gx <= X_MAX - 0.9):
        return None  # no room for the glass and the wall's foot
    ground = FLOOR_TOP if layout.floor else rng.uniform(-3.2, -1.0)
    py = ground - FLOOR_TOP + rng.uniform(-1.0, 3.5)
    if py > 5.5:
        return None
    layout.items.append(glass(round(gx, 3), round(ground + GLASS_HALF, 3)))
    if second in ("hot", "cold"):
        # The glass on a shelf of its own; the wall's foot on a hot or cold board beyond it, where the jet
        # that misses the glass lands too.
        layout.items.append(static(round(gx, 3), round(ground - SHELF_H / 2, 3), 2.0, SHELF_H))
        layout.items.append(item(SUPPORT[second], gx + d * 1.75, ground - 0.15, 0, {"size": {"x": 1.5, "y": 0.3}}))
    elif not layout.floor:
        # One shelf under the glass and the wall's foot.
        layout.items.append(static(round(gx + d * 0.7, 3), round(ground - SHELF_H / 2, 3), 3.6, SHELF_H))
    layout.busy.append(box(gx - 1.1, ground - SHELF_H - 0.1, gx + 1.1, ground + 2 * GLASS_HALF + 0.2))
    vel = rng.uniform(3.5, 7.0)
    layout.items.append(pipe(round(px, 3), round(py, 3), direction=1 if d > 0 else 3, velocity=round(vel, 2),
                             waterCount=rng.choice([90, 100, 110])))
    x = gx + d * rng.uniform(0.8, 0.88)
    top = ground + rng.uniform(2.6, 4.2)
    foot = x + d * rng.uniform(0.7, 1.0)
    if not X_MIN <= foot <= X_MAX:
        return None
    base = ground + 0.15
    layout.hints.append(bent([(x, top), (x, base), (foot, base)]))
    layout.busy.append(box(px - 0.6, py - 0.5, x + d * 1.2, py + 0.6))
    layout.busy.append(box(x, ground, foot, top + 0.3))
    decoys(layout, rng, gx, top, ground + 2 * GLASS_HALF, rng.randint(1, 3))
    scatter(layout, rng, fill)
    return layout.text(THREE_STAR_INK)


def clear_of(a, b, zone, margin):
    """Whether the segment a-b keeps `margin` away from the box `zone`."""
    return not level_set.segment_near_box(a, b, zone, margin)


def detour(n, rng, second, fill=0):
    """The pipe pours onto a peg, the glass stands far off, and a no-draw zone covers the straight way from
    the peg to the glass's near rim. The answer is one stroke with a bend that takes the water round the zone,
    under it (steep, then gentle) or over it (gentle, then steep), resting on the peg and on the rim.
    `second`: a key over the lower leg, a hot or cold board or a lid as the peg, or a fish's basin that the
    pipe fills and that spills onto the stroke."""
    layout = Layout(rng)
    d = rng.choice([-1, 1])
    ax = -d * rng.uniform(1.8, 3.6)
    gx = ax + d * rng.uniform(4.2, 6.8)
    # The near rim on a column of the straight-stroke search's grid, so that the search tries the straight
    # stroke from the peg to the rim: once the zone is taken out, that stroke wins.
    gx = X_MIN + round((gx - d * RIM_X - X_MIN) / GRID) * GRID + d * RIM_X
    if not X_MIN + 1.0 <= gx <= X_MAX - 1.0:
        return None
    ay = rng.uniform(1.2, 3.6)
    layout.floor = rng.random() < 0.5
    bottom = FLOOR_TOP if layout.floor else rng.uniform(-3.4, ay - 4.4)
    if bottom + 2 * GLASS_HALF > ay - 2.0:
        return None
    gy = stand(layout, gx, bottom)
    rim = gy + GLASS_HALF
    a, b = (ax, ay), (gx - d * rng.uniform(0.33, 0.45), rim + 0.22)
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    hx, hy = rng.uniform(0.6, 1.0), rng.uniform(0.4, 0.7)
    zone = box(m[0] - hx, m[1] - hy, m[0] + hx, m[1] + hy)
    under = rng.random() < 0.6
    for _ in range(12):
        k = ((m[0] + d * rng.uniform(-1.3, 0.3), m[1] - hy - rng.uniform(0.35, 0.9)) if under else
             (m[0] + d * rng.uniform(-0.3, 1.3), m[1] + hy + rng.uniform(0.35, 0.9)))
        if a[1] - 0.4 > k[1] > b[1] + 0.35 and clear_of(a, k, zone, 0.25) and clear_of(k, b, zone, 0.25):
            break
    else:
        return None
    layout.items.append(item("DisabledZone1", m[0], m[1], 0, {"size": {"x": round(2 * hx, 2), "y": round(2 * hy, 2)}}))
    # A gentle lip at the top resting on a peg under the pipe: a steep leg would cut into its support.
    lip = (a[0] - d * 0.7, a[1] + 0.12)
    layout.hints.append(bent([lip, a, k, b]))
    qx = a[0] - d * 0.35
    if second in ("hot", "cold"):
        # The lip's support is hot or cold, right under the pipe: the stroke shields it. As narrow as a
        # plain peg, so that the straight stroke resting on it is tried too (and wins once the zone is out).
        layout.items.append(item(SUPPORT[second], qx, a[1] + 0.06 - 0.39, 0, {"size": {"x": 0.6, "y": 0.3}}))
    elif second in SUPPORT:
        peg(layout, (lip[0], lip[1] - GAP), (a[0], a[1] - GAP), 0.5, kind=SUPPORT[second])
    else:
        layout.items.append(static(round(qx, 3), round(a[1] + 0.06 - 0.39, 3), 0.5, 0.3))
    py = min(ay + rng.uniform(2.0, 2.6), 5.9)
    if second == "fish":
        # The pipe fills a fish's basin over the lip, which spills onto the stroke past the peg.
        cx = qx - d * 0.4
        layout.items += fish_basin(cx, a[1] + 0.12, d)
        layout.busy.append(box(cx - 0.9, a[1] + 0.45, cx + 0.9, a[1] + 1.9))
        qx, py = cx, min(ay + rng.uniform(2.5, 3.0), 6.2)
    layout.items.append(pipe(round(qx, 3), round(py, 3), waterCount=rng.choice([130, 150, 170])))
    layout.busy += [box(a[0], min(a[1], k[1]) - 0.5, k[0], max(a[1], k[1]) + 0.9),
                    box(k[0], min(k[1], b[1]) - 0.5, b[0], max(k[1], b[1]) + 0.9), zone,
                    box(ax - 0.6 - (0.9 if second == "fish" else 0), ay, ax + d * 0.9, py + 0.6)]
    # Nothing on the straight way from the peg to the rim either: with the zone taken out, that stroke wins.
    layout.busy += [box(x - 0.3, y - 0.3, x + 0.3, y + 0.3) for i in range(11)
                    for x, y in [(a[0] + (b[0] - a[0]) * i / 10, a[1] + (b[1] - a[1]) * i / 10)]]
    if second == "key":
        t = rng.uniform(0.3, 0.6)
        layout.items.append(item("Key", k[0] + (b[0] - k[0]) * t, k[1] + (b[1] - k[1]) * t + 0.42))
    decoys(layout, rng, ax + d * 1.2, ay - 0.3, rim, rng.randint(1, 3))
    scatter(layout, rng, fill)
    return layout.text(THREE_STAR_INK)


def decoys(layout, rng, px, top, rim, count):
    """Small ledges in sight that the answer does not use: the first may stand under the stream, below the
    peak, where it splits the water into the gap; the others anywhere clear."""
    placed = 0
    if rng.random() < 0.5:
        y = rng.uniform(rim - 0.6, top - 1.0)
        b = box(px - 0.35, y - 0.2, px + 0.35, y + 0.2)
        if layout.free(b, 0.2):
            layout.items.append(static(round(px + rng.uniform(-0.15, 0.15), 3), round(y, 3), 0.5, 0.3))
            layout.busy.append(b)
            placed += 1
    for _ in range(40):
        if placed >= count:
            break
        x, y = rng.uniform(X_MIN + 0.4, X_MAX - 0.4), rng.uniform(-2.5, 5.0)
        b = box(x - 0.45, y - 0.25, x + 0.45, y + 0.25)
        if not layout.free(b, 0.4):
            continue
        w = rng.choice([0.5, 0.7, 0.9])
        layout.items.append(static(round(x, 3), round(y, 3), w, 0.3, rng.choice([0, 0, -12, 12])))
        layout.busy.append(b)
        placed += 1


# The late chapters' levels mix two ideas each: a kind above with a prop of the earlier chapters, or a
# stream carried to a split by a slide or a belt, so that answers of two strokes, each with its job, appear.
MIXED = range(141, 171)

# The templates that show the answer needs each idea (levelstats' `needed`).
NEEDS = dict(key="Key", detour="DisabledZone1", hot="HotBoardStatic", cold="FreezeBoardStatic", fish="Fish",
             lid="LidStatic", capsule="CapsuleStatic1", pinned="PinBoard1", belt="ConveyorStatic")
SUPPORT = dict(hot="HotBoardStatic", cold="FreezeBoardStatic", lid="LidStatic", capsule="CapsuleStatic1")


SHAPES = ["TriangleStatic1", "TriangleStatic2", "TriangleStatic3", "HexagonStatic1", "HexagonStatic2", "BallStatic1",
          "BallStatic2", "StarStatic1", "OctastarStatic1", "ShapeStatic1", "EllipseStatic1"]


def scatter(layout, rng, count):
    """Fixed shapes and ledges out of the water's way, so that some levels' fields are full and others
    sparse: none of them is a prop the answer could need."""
    placed = 0
    for _ in range(count * 30):
        if placed >= count:
            break
        x, y = rng.uniform(X_MIN + 0.5, X_MAX - 0.5), rng.uniform(-2.8, 5.4)
        b = box(x - 0.6, y - 0.6, x + 0.6, y + 0.6)
        if not layout.free(b, 0.35):
            continue
        if rng.random() < 0.6:
            layout.items.append(item(rng.choice(SHAPES), x, y, rng.choice([0, 0, 15, -20, 30])))
        else:
            layout.items.append(static(round(x, 3), round(y, 3), rng.choice([0.9, 1.2, 1.6]), 0.3,
                                       rng.choice([0, 20, -20, 35, -35])))
        layout.busy.append(b)
        placed += 1


def unneeded(ideas, needed):
    """The first of the ideas whose prop the answer does not need, or None."""
    return next((i for i in ideas if i in NEEDS and NEEDS[i] not in needed), None)


def splitter_under(layout, rng, fx, top, floor):
    """Two glasses either side of a stream falling at fx, their inner rims below `top`, and the answer's
    bent stroke: a peak under the stream at `top` with a leg down to each inner rim. None where they do
    not fit; else the two feet."""
    dl, dr = rng.uniform(1.45, 2.6), rng.uniform(1.45, 2.6)
    lx, rx = fx - dl, fx + dr
    if lx - 1.0 < X_MIN or rx + 1.0 > X_MAX:
        return None
    drop_l, drop_r = rng.uniform(0.75, 1.4), rng.uniform(0.75, 1.4) + rng.choice([0.0, rng.uniform(0.3, 1.6)])
    if rng.random() < 0.5:
        drop_l, drop_r = drop_r, drop_l
    bl, br = top - drop_l - 2 * GLASS_HALF, top - drop_r - 2 * GLASS_HALF
    if floor:
        lowest = min(bl, br)
        if lowest < FLOOR_TOP:
            return None
        # The lower glass stands on the floor, the other on a shelf where it is higher.
        bl, br = (FLOOR_TOP, br - lowest + FLOOR_TOP) if bl <= br else (bl - lowest + FLOOR_TOP, FLOOR_TOP)
        if max(bl, br) + 2 * GLASS_HALF > top - 0.7:
            return None
    elif min(bl, br) < -3.4:
        return None
    gl, gr = stand(layout, lx, bl), stand(layout, rx, br)
    rim_l, rim_r = gl + GLASS_HALF, gr + GLASS_HALF
    inset = rng.uniform(0.3, 0.42)
    feet = (lx + RIM_X - inset, rim_l + 0.22), (rx - RIM_X + inset, rim_r + 0.22)
    layout.busy.append(box(lx, min(rim_l, rim_r), rx, top + 0.5))
    return feet


def split_stroke(layout, rng, feet, peak, key):
    points = [feet[0], peak, feet[1]] if rng.random() < 0.5 else [feet[1], peak, feet[0]]
    layout.hints.append(bent(points))
    if key:
        foot = rng.choice(feet)
        t = rng.uniform(0.35, 0.6)
        layout.items.append(item("Key", peak[0] + (foot[0] - peak[0]) * t, peak[1] + (foot[1] - peak[1]) * t + 0.42))


def backboard(layout, kind, x, y):
    """An upright the water flies against and runs down, falling close in front of it."""
    if kind == "pinned":
        layout.items.append(item("PinBoard1", x, y, 90, {"mass": 1, "size": {"x": 1.6, "y": 0.3},
                                                         "pivot": {"x": 0, "y": 0}}))
    elif kind == "capsule":
        layout.items.append(item("CapsuleStatic1", x, y, 0, {"length": 1.6}))
    else:
        layout.items.append(static(round(x, 3), round(y, 3), 0.2, 1.6))
    layout.busy.append(box(x - 0.3, y - 0.9, x + 0.3, y + 0.9))


def source_over(layout, kind, a, d, count):
    """The water's source over the first stroke's upper end `a` (the stroke runs `d`): a pipe, a sideways
    pipe or a fish's basin under a pipe (a balloon holds too little water for two glasses). False where it
    does not fit."""
    if kind == "side":
        px, py = a[0] - d * 0.9, min(a[1] + 2.4, 6.5)
        items = [pipe(round(px, 3), round(py, 3), direction=1 if d > 0 else 3, velocity=1.5, waterCount=count)]
        taken = [box(px - 0.6, a[1], a[0] + d * 1.5, py + 0.6)]
    else:
        px, py = a[0] + d * 0.4, min(a[1] + 2.5, 6.5)
        items = [pipe(round(px, 3), round(py, 3), waterCount=count)]
        taken = [box(px - 0.6, a[1], px + 0.6, py + 0.6)]
        if kind == "fish":
            items += fish_basin(px, a[1], d)
            taken.append(box(px - 0.9, a[1] + 0.35, px + 0.9, a[1] + 1.75))
    if not all(layout.free(t, 0.05) for t in taken):
        return False
    layout.items += items
    layout.busy += taken
    return True


def carry_twice(n, rng, second, fill=0):
    """As carry, with two slides that zigzag: the first carries the water from the source to a backstop
    that turns it onto the second, which carries it back to the upright over the split. Three strokes."""
    return carry(n, rng, second, fill, legs=2)


def carry(n, rng, second, fill=0, legs=1):
    """The source stands far off to one side of two glasses. The first stroke carries its water over to an
    upright it flies against; falling down the upright's face, the water meets the second, a bent stroke
    that splits it to both glasses. `second` names what else is in play: the first stroke's supports (hot,
    cold, lids, capsules), the upright (a pinned board or a capsule), the source (a fish's basin) or a key
    over a leg of the split."""
    layout = Layout(rng)
    layout.floor = rng.random() < 0.45
    d = rng.choice([-1, 1])
    run, drop = rng.uniform(2.0, 3.4), rng.uniform(0.5, 1.2)
    ax = -d * rng.uniform(2.4, 4.1)
    ay = rng.uniform(1.2, 3.6)
    slides = []
    if legs == 2:
        # The first slide runs toward the middle from near one side, the second back under it.
        ax, ay = -d * rng.uniform(0.4, 2.6), rng.uniform(3.0, 4.0)
        first = ((ax, ay), (ax + d * rng.uniform(2.0, 2.8), ay - rng.uniform(0.5, 0.9)))
        if not X_MIN + 0.3 <= first[1][0] <= X_MAX - 0.3:
            return None
        a2 = (first[1][0] + d * rng.uniform(1.5, 1.7), first[1][1] - 0.8)
        if not X_MIN + 0.3 <= a2[0] <= X_MAX - 0.3:
            return None
        slides.append(first)
        a, d = a2, -d
        run, drop = rng.uniform(2.4, 3.6), rng.uniform(0.5, 1.0)
        b = (a[0] + d * run, a[1] - drop)
    else:
        a, b = (ax, ay), (ax + d * run, ay - drop)
    slides.append((a, b))
    # The upright close past the stroke's end: water that leaves the end fast runs down its face, water
    # that leaves it slowly falls short of it, both onto the peak between.
    upright = second if second in ("pinned", "capsule") else "wall"
    gap = rng.uniform(0.35, 0.5)
    wx = b[0] + d * (gap + dict(wall=0.1, pinned=0.15, capsule=0.25)[upright])
    fx = b[0] + d * gap * 0.55
    top = b[1] - rng.uniform(1.0, 2.2)
    feet = splitter_under(layout, rng, fx, top, layout.floor)
    if feet is None:
        return None
    if not all(X_MIN <= p[0] <= X_MAX for s_ in slides for p in s_):
        return None
    boxes = [box(p[0], min(p[1], q[1]) - 0.55, q[0], max(p[1], q[1]) + 0.9) for p, q in slides]
    if not all(layout.free(bx, 0.05) for bx in boxes):
        return None
    source = "fish" if second == "fish" else rng.choice(["pipe", "pipe", "side"])
    count = rng.choice([150, 160, 170])
    s0, d0 = slides[0][0], (1 if slides[0][1][0] > slides[0][0][0] else -1)
    if not source_over(layout, source, s0, d0, count):
        return None
    layout.busy += boxes
    if legs == 2:
        # The wall past the second slide's upper end that turns the water falling off the first onto it.
        turn, taken = backstop("wall", a, d)
        if not layout.free(taken, 0.0):
            return None
        layout.items.append(turn)
        layout.busy.append(taken)
    backboard(layout, upright, wx, b[1] - 0.05)
    support = SUPPORT.get(second, "BoardStatic")
    for p, q in slides:
        peg(layout, p, q, 0.08, kind=support if rng.random() < 0.5 else "BoardStatic")
        # A hot or cold support stands back from the end, where the water spills past the stroke's edge.
        peg(layout, p, q, 0.7 if second in ("hot", "cold") else 0.85, kind=support)
        layout.hints.append(hint([(0, 0), (q[0] - p[0], q[1] - p[1])], at=(round(p[0], 3), round(p[1] + GAP, 3))))
    split_stroke(layout, rng, feet, (fx, top), second == "key")
    decoys(layout, rng, fx, top, min(f[1] for f in feet), rng.randint(1, 3))
    scatter(layout, rng, fill)
    return layout.text(THREE_STAR_INK)


def belt_split(n, rng, second, fill=0):
    """The pipe pours onto a belt that carries the water away from under it, to an upright beyond the
    belt's end; falling down its face the water meets the answer's bent stroke, which splits it to two
    glasses. Without the belt the water falls where no stroke can split it."""
    layout = Layout(rng)
    layout.floor = rng.random() < 0.45
    d = rng.choice([-1, 1])
    w = round(rng.uniform(2.2, 3.4), 2)
    bx0 = -d * rng.uniform(1.4, 4.2)  # the belt's upstream end
    cx = bx0 + d * w / 2
    btop = rng.uniform(0.4, 3.2)
    end = bx0 + d * w
    wx = end + d * rng.uniform(0.5, 0.8)
    fx = wx - d * 0.2
    top = btop - rng.uniform(1.0, 2.0)
    feet = splitter_under(layout, rng, fx, top, layout.floor)
    if feet is None:
        return None
    belt_box = box(bx0, btop - 0.6, end, btop + 0.5)
    if not layout.free(belt_box, 0.05):
        return None
    layout.items.append(item("ConveyorStatic", cx, btop - 0.3, 0, {"size": {"x": w, "y": 0.6}, "speed": d * 1.5}))
    layout.busy.append(belt_box)
    backboard(layout, second if second in ("pinned", "capsule") else "wall", wx, btop + 0.3)
    px = bx0 + d * rng.uniform(0.3, 0.6)
    py = min(btop + rng.uniform(1.8, 3.0), 5.9)
    layout.items.append(pipe(round(px, 3), round(py, 3), waterCount=rng.choice([150, 160, 170])))
    layout.busy.append(box(px - 0.6, btop, px + 0.6, py + 0.6))
    split_stroke(layout, rng, feet, (fx, top), second == "key")
    decoys(layout, rng, fx, top, min(f[1] for f in feet), rng.randint(1, 3))
    scatter(layout, rng, fill)
    return layout.text(THREE_STAR_INK)


FAMILIES = ("wall", "detour", "split", "carry", "belt", "twice")


# What each family of the late chapters mixes with, as the second idea of a level.
MIXES = dict(carry=["hot", "cold", "lid", "capsule", "pinned", "fish", "key"],
             belt=["key", "pinned", "capsule", None], detour=["hot", "cold", "lid", "fish", "key"],
             wall=["hot", "cold"])
MIXES["twice"] = MIXES["carry"]
MIX_FAMILIES = dict(carry=carry, belt=belt_split, detour=detour, wall=wall, twice=carry_twice)


def mixed(n, attempt, family=None):
    """A layout of the late chapters: two ideas in one level. The family is drawn for variety (most levels
    carry a stream to a split or feed one from a belt, so that most answers take two strokes or need a
    belt), the second idea from those the family mixes with; a mix, or a prop, that the chapter's other
    levels already use is drawn less."""
    rng = random.Random(n * 7717 + attempt)
    # The mixes the other levels of the chapter use are drawn less, so that a chapter's levels differ.
    index = made()
    used = [tuple(index[m]) for m in range((n - 1) // 10 * 10 + 1, (n - 1) // 10 * 10 + 11) if m != n and m in index]
    combos = [(f, x) for f in MIX_FAMILIES if family not in MIX_FAMILIES or f == family for x in MIXES[f]]
    weight = dict(carry=4, belt=1.5, detour=3, wall=1, twice=3)
    seen = [i for ideas in used for i in ideas]
    f, second = rng.choices(combos, [weight[f] / len(MIXES[f]) / (1 + 3 * used.count(ideas_of(f, x)))
                                     / (1 + seen.count(ideas_of(f, x)[-1])) for f, x in combos])[0]
    fill = random.Random(n * 31 + attempt).choice([0, 0, 2, 3, 5])  # how full the field is
    return MIX_FAMILIES[f](n, rng, second, fill), "+".join(ideas_of(f, second))


def ideas_of(family, second):
    return (("split", "carry") if family in ("carry", "twice") else ("split", "belt") if family == "belt"
            else (family,)) + ((second,) if second else ())


def candidate(n, attempt, family=None):
    """One layout for level n: a wall, a detour or a splitter (or the one `family` names), and its ideas."""
    if n in MIXED:
        return mixed(n, attempt, family)
    rng = random.Random(n * 7717 + attempt)
    pick = rng.random()
    if family:
        pick = {"wall": 0.1, "detour": 0.4}.get(family, 0.9)
    if pick < 0.2:
        return wall(n, rng, None), "wall"
    # From the middle of a chapter on, a key may join the split or the detour.
    second = "key" if (n % 10) >= 5 and rng.random() < 0.6 else None
    if pick < 0.55:
        return detour(n, rng, second), "detour" + ("+key" if second else "")
    return splitter(n, rng, second), "split" + ("+key" if second else "")


def prove(paths, level_of):
    """The candidates that pass every check but the straight-stroke search, in order."""
    failed = level_set.replay_failures(level_set.LEVELCHECK, level_set.LEVELLEDGES, paths, level_of)
    return [p for p in paths if p not in failed]


def prove_shipped(levels, levelstats):
    """Checks the shipped files of `levels` as a candidate is checked; prints and counts those that fail."""
    index = made()
    paths = {f"resources/Levels/main/level_{n}.txt": n for n in levels}
    sound = set(prove(list(paths), paths))
    measured = stats(levelstats, sorted(sound), nudge=False) if sound else {}
    failed = 0
    for path, n in paths.items():
        fields = measured.get(path, {})
        needed = fields.get("needed", "").split(",")
        ideas = index.get(n, [])
        why = ("fails the replays or the ledge rule wins" if path not in sound else
               "lost" if fields.get("result") != "won" else
               "straight stroke " + fields["straight"] if fields.get("straight") != "none" else
               f"{unneeded(ideas, needed)} not needed" if unneeded(ideas, needed) else None)
        if why:
            failed += 1
            print(f"level {n}: {why}")
    print(f"{len(paths) - failed} of {len(paths)} levels pass")
    return 1 if failed else 0


def main():
    ap = level_set.generator_arguments(5, tries=4, rounds=4)
    ap.add_argument("--family", choices=FAMILIES, help="make only layouts of this kind")
    ap.add_argument("--prove", action="store_true",
                    help="only check the shipped files of the named levels (all made here when none are named)")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    level_set.JOBS = args.jobs
    level_set.LEVELCHECK, level_set.LEVELLEDGES = args.levelcheck, args.levelledges
    if args.prove:
        return prove_shipped(args.levels or sorted(made()), args.levelstats)
    # The levels moving.py made are its own: these kinds never write over them.
    from moving import made as moving_made
    todo = [n for n in args.levels if n in RANGE and n not in moving_made()]
    attempt = {n: args.first_attempt for n in todo}
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(args.rounds):
            if not todo:
                break
            texts, level_of, ideas = level_set.write_candidates(
                todo, attempt, args.tries, 30, lambda n, a: candidate(n, a, args.family), tmp)
            sound = prove(list(texts), level_of)
            measured = stats(args.levelstats, sound, nudge=False) if sound else {}
            for path in sound:
                n = level_of[path]
                fields = measured.get(path, {})
                if n not in todo:
                    continue
                needed = fields.get("needed", "").split(",")
                why = ("lost" if fields.get("result") != "won" else
                       "straight stroke " + fields["straight"] if fields.get("straight") != "none" else
                       f"{unneeded(ideas[path].split('+'), needed)} not needed"
                       if unneeded(ideas[path].split("+"), needed) else None)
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
