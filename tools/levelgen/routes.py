"""The water routes of generated main levels: a source, the strokes of the answer with the supports they
rest on, the backstops that turn the water between strokes, and the glass at the end, placed into a
Layout that keeps track of the areas water and strokes use."""
import json
import math

from main_levels import GAP, glass, hint, length, pipe, pose, static

X_MIN, X_MAX = -4.5, 4.5
GRID = 0.5  # the straight-stroke search's grid across the field, from X_MIN (levelstats)
GLASS_RIM = 0.75  # from a glass's centre out to the top of either wall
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
        self.sheds = 0  # routes whose glass stands under a roof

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
    elif kind == "Hexagon1":
        # A loose hexagon on a ledge of its own, its flat top where a peg's top would be: knocked away,
        # the stroke loses its lower support and tips off.
        layout.items.append(item(kind, x, y - 0.393))
        layout.items.append(static(round(x, 3), round(y - 0.846, 3), 0.6, 0.3))
    else:
        layout.items.append(static(round(x, 3), round(y - 0.24, 3), width, 0.3))


def support_kind(rng, deco):
    kinds = [k for k, idea in (("HotBoardStatic", "hot"), ("FreezeBoardStatic", "cold"), ("LidStatic", "lid"),
                                ("CapsuleStatic1", "capsule")) if idea in deco]
    return rng.choice(kinds) if kinds and rng.random() < 0.6 else "BoardStatic"


def backstop_kind(rng, deco):
    """What turns the falling water round onto the next stroke: a wall, an upright capsule or a hanging
    pinned board that the water swings."""
    kinds = ["wall"] + [k for k in ("capsule", "pinned") if k in deco]
    return rng.choice(kinds) if len(kinds) == 1 or rng.random() < 0.3 else rng.choice(kinds[1:])


def backstop(kind, a, di):
    """The backstop beyond the upper end `a` of a stroke that runs `di`, and the box it takes. A wall or
    capsule stands a little past the end, a pinned board hangs right over it: the next stroke starts
    closer under the one before (see BACKSTOP_GAP), so that without the board the water would fly past."""
    if kind == "pinned":
        x, y = a[0] - di * 0.1, a[1] + 1.2
        return (item("PinBoard1", x, y, 90, {"mass": 1, "size": {"x": 1.6, "y": 0.3}, "pivot": {"x": 0, "y": 0}}),
                box(a[0] + di * 0.05, a[1] + 0.4, a[0] - di * 0.25, a[1] + 2.0))
    x, y = a[0] - di * 0.35, a[1] + 0.9
    shape = (item("CapsuleStatic1", x, y, 0, {"length": 1.6}) if kind == "capsule" else
             static(round(x, 3), round(y, 3), 0.3, 1.6))
    return shape, box(a[0] - di * 0.55, a[1], a[0] - di * 0.15, a[1] + 1.75)


# How far past the end of a stroke the next one starts, by the backstop that turns the water.
BACKSTOP_GAP = dict(wall=(1.7, 1.7), capsule=(1.7, 1.7), pinned=(0.6, 1.0))


def height_at(stroke, x):
    """The stroke's height at x, or None where it does not reach."""
    (ax, ay), (bx, by) = stroke
    if not min(ax, bx) <= x <= max(ax, bx) or ax == bx:
        return None
    return ay + (by - ay) * (x - ax) / (bx - ax)


def shed_over(strokes, glass_at, spout_x, tilt, belt=None, zone=False):
    """A roof over the last stroke and the glass, with a wall down the glass's far side: the water that
    falls from the source lands on the roof and runs off beyond the wall, so the glass is reached only
    through the open side, by the strokes above the roof carrying the water there and the last one
    bringing it back under the roof. No single straight stroke can do both: one from above the roof to
    the glass crosses the roof, and one through the open side runs away from the glass. `belt` is the
    (x0, x1, top) of a belt under the roof that carries the water on to the glass. With `zone` a no-draw
    zone stands beside the glass's far side instead of the wall: the water that runs off the roof falls
    there, so a short stroke under the roof's end would pour it into the glass, but cannot be drawn;
    a peg beyond the zone is where a player would rest that stroke, from it down to the glass's rim.
    Returns the items and the boxes they take, or None where the roof does not fit between the strokes."""
    gx, gy = glass_at
    last, upper = strokes[-1], strokes[:-1]
    dl = 1 if last[1][0] > last[0][0] else -1  # the way the water runs under the roof
    x_open = upper[-1][1][0] + dl * 0.3  # just past where the water leaves the upper strokes
    x_wall = gx + dl * 1.1  # any closer and a glass standing on the floor leans over
    x_end = x_wall + dl * (0.35 if zone else 0.15)
    if (spout_x - x_open) * dl < 0.9:
        return None  # the source pours through the open side
    if (spout_x - x_end) * dl > -0.6:
        x_end = spout_x + dl * 0.7  # the roof reaches on over the source
    slope = math.tan(math.radians(tilt))  # the roof falls toward its far end, away from the open side
    xs = [x_open + (x_end - x_open) * i / 24 for i in range(25)]
    # The highest roof top that keeps clear of every upper stroke and the supports under it.
    top = min([h - 0.85 + slope * abs(x - x_open) for s in upper for x in xs
               if (h := height_at(s, x)) is not None] + [Y_TOP - 1.0])
    for x in xs:
        bottom = top - slope * abs(x - x_open) - 0.25
        h = height_at(last, x)
        if h is not None and bottom < h + 0.6:
            return None  # no room for the water running down the last stroke
        if abs(x - gx) < 0.9 and bottom < gy + 0.95 + 0.45:
            return None
        if belt and min(belt[0], belt[1]) - 0.2 <= x <= max(belt[0], belt[1]) + 0.2 and bottom < belt[2] + 0.55:
            return None
    length = abs(x_end - x_open)
    angle = math.degrees(math.atan2(-slope * length, (x_end - x_open)))
    cx, cy = (x_open + x_end) / 2, top - slope * length / 2 - 0.125
    roof = static(round(cx, 3), round(cy, 3), round(length, 3), 0.25, round(angle, 2))
    wall_top = top - slope * abs(x_wall - x_open) - 0.2
    wall_bottom = max(gy - 1.29, FLOOR_TOP - 0.02)
    if zone:
        # From the glass's far rim to past the roof's end, from below the rim up to the roof.
        x0, x1 = gx + dl * 0.8, x_end + dl * 0.7
        y0, y1 = gy + 0.5, top - slope * abs(x_end - x_open) - 0.3
        side = item("DisabledZone1", (x0 + x1) / 2, (y0 + y1) / 2, 0,
                    {"size": {"x": round(abs(x1 - x0), 2), "y": round(y1 - y0, 2)}})
        busy = [box(x_open, wall_bottom, x1, top + 0.1)]
        pieces = [roof, side]
        # The peg stands on a grid column, as the glass's far rim does (see add_route), so that the
        # search tries the stroke between them; its top stays below the roof's end, so that the stroke
        # passes under the roof where the runoff falls.
        x_peg = X_MIN + round((x_end + dl * 1.0 - X_MIN) / GRID) * GRID
        rest = min(top - slope * abs(x_end - x_open) - 0.25 - 0.3, gy + 2.2)
        if X_MIN + 0.3 <= x_peg <= X_MAX - 0.3 and rest > gy + 1.5:
            # Narrow: a stroke resting on its middle and falling toward the glass clears its edge.
            pieces.append(static(round(x_peg, 3), round(rest - 0.3, 3), 0.3, 0.3))
            busy.append(box(x_peg - 0.4, rest - 0.5, x_peg + 0.4, rest + 0.2))
        return pieces, busy
    wall = static(round(x_wall, 3), round((wall_top + wall_bottom) / 2, 3), 0.2, round(wall_top - wall_bottom, 3))
    busy = [box(x_open, wall_bottom, x_end, top + 0.1)]
    return [roof, wall], busy


def fish_basin(cx, a_y, d):
    """An open basin whose floor stands 0.6 above the first stroke's upper end (at height a_y), with a
    tall back wall, a low front lip on the stroke's side and the fish on its floor."""
    return [static(round(cx, 3), round(a_y + 0.5, 3), 1.5, 0.2),
            static(round(cx - d * 0.75, 3), round(a_y + 1.0, 3), 0.15, 1.2),
            static(round(cx + d * 0.75, 3), round(a_y + 0.75, 3), 0.15, 0.5),
            item("Fish", cx - d * 0.1, a_y + 0.9)]


def add_route(layout, start, d, segments, source="pipe", glass_dx=1.2, glass_drop=0.6, count=90, deco=(),
              shed=False, force=(), on_rim=False):
    """A water route: the source above `start`, one stroke per (run, drop) segment alternating direction
    from `d`, and a glass beyond the last stroke's end. False when it leaves the play field or crosses
    an earlier route. `deco` names the chapter's props that stand on the route itself, where the water
    or the answer meets them (see ROUTE_PROPS). With `shed` the glass stands under a roof (see
    shed_over) and the last stroke starts lower, to leave the roof room. The props in `force` are always
    placed where the route can hold them."""
    rng = layout.rng
    a = start
    strokes = []
    extra = []
    busy = []
    for i, (run, drop) in enumerate(segments):
        di = d if i % 2 == 0 else -d
        if i > 0:
            prev = strokes[-1][1]
            kind = backstop_kind(rng, deco)
            gap = rng.uniform(*BACKSTOP_GAP[kind])
            a = (prev[0] + (-di) * gap, prev[1] - (1.2 if shed and i == len(segments) - 1 else 0.8))
            # A backstop beyond the new stroke's upper end turns the falling water onto it.
            shape, taken = backstop(kind, a, di)
            extra.append(shape)
            busy.append(taken)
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
    belt = belt_surface = None
    if "conveyor" in deco and ("conveyor" in force or rng.random() < 0.7):
        # The slide drops the water onto a belt that carries it on to the glass beyond the belt's end.
        w = round(rng.uniform(1.8, 2.6), 2)
        top = last_b[1] - 0.8
        cx = last_b[0] + dl * (w / 2 - 0.5)
        belt = item("ConveyorStatic", cx, top - 0.3, 0, {"size": {"x": w, "y": 0.6}, "speed": dl * 1.5})
        belt_surface = (cx - w / 2, cx + w / 2, top)
        busy.append(box(cx - w / 2, top - 0.6, cx + w / 2, top + 0.5))
        gx = cx + dl * (w / 2 + 0.9)
        gy = top - 0.4 - 0.95
    zone_wall = shed and "zone" in deco and ("zone" in force or rng.random() < 0.7)
    if zone_wall:
        # The far rim on a column of the search's grid: the stroke a player would rest on it is tried.
        rim = gx + dl * GLASS_RIM
        gx = X_MIN + round((rim - X_MIN) / GRID) * GRID - dl * GLASS_RIM
    on_rim = on_rim and belt is None and not zone_wall
    if on_rim:
        # The last slide has no peg of its own: its lower end rests on the glass's near rim and pours in.
        gx = last_b[0] + dl * (GLASS_RIM - 0.2)
        gy = last_b[1] - 0.95 - 0.12
    if gy < FLOOR_TOP + 0.9:
        return False  # the glass would have to stand higher than the route brings the water
    on_floor = gy - 1.12 < FLOOR_TOP + 0.4
    if on_floor and on_rim:
        return False  # lowered onto the floor, the glass would leave the slide's end hanging
    if on_floor:
        gy = FLOOR_TOP + 0.95
    if not (X_MIN + 0.2 <= gx <= X_MAX - 0.2):
        return False
    glass_box = box(gx - 1.1, max(gy - 1.3, Y_MIN - 0.45), gx + 1.1, last_b[1] + 0.6)
    busy.append(glass_box)

    # The source, over the first stroke's upper end.
    a0 = strokes[0][0]
    if source == "pipe":
        px, py = a0[0] + d * 0.4, min(a0[1] + 2.5, Y_TOP + 0.2)
        spout = px
        src = [pipe(round(px, 3), round(py, 3), waterCount=count)]
        busy.append(box(px - 0.6, a0[1], px + 0.6, py + 0.6))
        if "fish" in deco:
            # A fish in a small basin under the pipe: the water pools round it, which makes it glad,
            # and spills over the low front lip onto the first stroke. In the glass it would lie over
            # the points that tell the glass is full.
            src += fish_basin(px, a0[1], d)
            spout = px + d * 0.85
            busy.append(box(px - 0.9, a0[1] + 0.35, px + 0.9, a0[1] + 1.75))
    elif source == "side":
        px, py = a0[0] - d * 0.9, min(a0[1] + 2.4, Y_TOP + 0.2)
        spout = px + d * 0.8
        src = [pipe(round(px, 3), round(py, 3), direction=1 if d > 0 else 3, velocity=1.5, waterCount=count)]
        busy.append(box(px - 0.6, a0[1], a0[0] + d * 1.5, py + 0.6))
    elif source == "fountain":
        px, py = a0[0] + d * 0.3, a0[1] + 1.8
        spout = px
        src = [pipe(round(px, 3), round(py, 3), direction=0, velocity=2.0, waterCount=count)]
        busy.append(box(px - 0.9, a0[1], px + 0.9, py + 2.4))
    else:  # a balloon full of water above a spike on a ledge
        # The spike and its ledge lean toward the stroke: on a level spike the balloon's water would
        # pool on the spike's top and never reach the stroke. The balloon rests on the spike and bursts
        # as the water starts: with no pipe only a glass filling keeps the level's clock running, so the
        # first drops must reach the glass soon after the first stroke.
        sx, sy = a0[0] - d * 0.15, a0[1] + 1.25
        spout = sx + d * 0.3
        tilt = -d * 30.0
        nx, ny = math.sin(math.radians(tilt)) * 0.38, -math.cos(math.radians(tilt)) * 0.38
        src = [static(round(sx + nx, 3), round(sy + ny, 3), 1.2, 0.3, tilt), item("Spike", sx, sy, tilt),
               item("Balloon", sx - d * 0.15, sy + 1.05, record={"count": count})]
        busy.append(box(sx - 0.9, a0[1], sx + 0.9, sy + 2.0))
    roof = []
    if shed:
        built = shed_over(strokes, (gx, gy), spout, rng.uniform(6, 12), belt_surface, zone_wall)
        if built is None:
            return False
        roof, roof_busy = built
        busy.extend(roof_busy)
    loose_support = "loose" in deco and rng.random() < 0.7
    if loose_support:
        la, lb = strokes[-1]
        lx, ly = la[0] + (lb[0] - la[0]) * 0.85, la[1] + (lb[1] - la[1]) * 0.85
        busy.append(box(lx - 0.4, ly - 1.05, lx + 0.4, ly))
    if not all(layout.free(b, 0.05) for b in busy):
        return False
    layout.items.extend(roof)

    layout.items.extend(src)
    for i, (a, b) in enumerate(strokes):
        peg(layout, a, b, 0.08, kind=support_kind(rng, deco))
        last = i == len(strokes) - 1
        if not (last and on_rim):
            peg(layout, a, b, 0.85, kind="Hexagon1" if last and loose_support else support_kind(rng, deco))
        layout.hints.append(hint([(0, 0), (b[0] - a[0], b[1] - a[1])], at=(round(a[0], 3), round(a[1] + GAP, 3))))
        if "key" in deco and i == len(strokes) // 2 and not layout.has_key:
            # A key just above the slide: the water running down collects it.
            t = rng.uniform(0.35, 0.65)
            layout.items.append(item("Key", a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 0.45))
            layout.has_key = True
        if "loose" in deco and i == 0 and not loose_support and rng.random() < 0.7:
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
