#!/usr/bin/env python3
"""Writes the levels of the seasonal events (resources/Levels/<class>/level_N.txt and count.txt) from the
water routes of routes.py: per level a candidate is kept that is won by its hints (at several stroke
samplings), lost without drawing and, past the third level of an event, not won by any single straight
stroke of the levelstats search. Each event has a look of its own (its props and obstacles); the first
three levels of an event teach one slide at a time, the later ones hide the glass under a roof so that
the water has to zigzag down. Mooncake levels hold a cake over the first slide that the water carries
into the glass; the first one carries the caption that explains it.

  tools/levelgen/event_levels.py [--levelcheck build/tools/levelcheck] [--levelstats build/tools/levelstats]
                                 [--tries N] [--rounds N] [--first-attempt N] CLASS[:LEVEL,...]...

Run from the repository root. Every candidate is seeded by its class, level and attempt.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from main_levels import static  # noqa: E402
from routes import X_MAX, X_MIN, Y_MIN, Y_TOP, Layout, add_route, box, item  # noqa: E402

# Per event: level count, the props its routes carry, the obstacles around them, the ink factor of the
# first and of the last level (budget over the answer's length).
EVENTS = {
    "valentine2019": dict(count=14, deco=["hot", "balloon"], shapes=["HotLoveStatic1", "BallStatic1", "EllipseStatic1"],
                          sources=["pipe", "side"], ink=(3.0, 2.5)),
    "easter2019": dict(count=14, deco=["fish", "lid"], shapes=["EllipseStatic1", "TriangleStatic1", "HexagonStatic1"],
                       sources=["pipe", "fountain"], ink=(3.0, 2.5)),
    "winter2019": dict(count=10, deco=["cold", "zone"], shapes=["StarStatic1", "OctastarStatic1", "TriangleStatic2"],
                       sources=["pipe", "side"], ink=(3.0, 2.6)),
    "mooncake2019": dict(count=30, deco=["hot", "zone"], shapes=["BallStatic2", "HexagonStatic2", "ShapeStatic1"],
                         sources=["pipe"], ink=(3.0, 2.4), mooncake=True),
}
STRAIGHT_FREE = 3  # the levels of an event that may be won by one straight stroke
OTHER_STROKE_STEPS = (10, 16, 40)
JOBS = 6


def seed_of(cls, n, attempt):
    return zlib.crc32(cls.encode()) * 1000 + n * 100 + attempt


def shapes(layout, names, count):
    rng = layout.rng
    placed = 0
    for _ in range(count * 30):
        if placed >= count:
            break
        x = rng.uniform(X_MIN + 0.4, X_MAX - 0.4)
        y = rng.uniform(Y_MIN + 0.2, Y_TOP - 0.6)
        b = box(x - 0.55, y - 0.55, x + 0.55, y + 0.55)
        if not layout.free(b, 0.25):
            continue
        layout.items.append(item(rng.choice(names), x, y))
        layout.busy.append(b)
        placed += 1


def mooncake_over_slide(layout, first_level):
    """A cake over the first slide's upper part: once the level runs it drops onto the drawn slide and
    the water carries it down into the glass; with nothing drawn it falls past the glass. The first
    level's caption stands at the top of the field, over the pipes."""
    strokes, _ = layout.routes[0]
    a, b = strokes[0]
    t = 0.3
    x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + 0.75
    layout.items.append(item("Mooncake", x, y))
    if first_level:
        layout.items.append(item("TutorialMooncake1", 0.0, Y_TOP + 1.9))


def segments(rng, k, shed):
    if shed and k == 2:
        return [(rng.uniform(2.2, 3.4), rng.uniform(0.6, 1.1)), (rng.uniform(2.4, 3.6), rng.uniform(0.8, 1.3))]
    if shed:
        run1 = rng.uniform(1.3, 1.8)
        return [(run1, rng.uniform(0.4, 0.6)), (run1 + rng.uniform(2.4, 3.0), rng.uniform(0.9, 1.2)),
                (rng.uniform(1.8, 2.6), rng.uniform(0.6, 0.9))]
    return [(rng.uniform(2.2, 3.8), rng.uniform(0.9, 1.7)) for _ in range(k)]


def candidate(cls, n, attempt):
    ev = EVENTS[cls]
    rng = random.Random(seed_of(cls, n, attempt))
    late = n > STRAIGHT_FREE
    k = (1 if n == 1 else 2) if not late else (2 if n < ev["count"] * 0.6 else rng.choice([2, 3]))
    shed = late
    deco = [d for d in ev["deco"] if late and rng.random() < 0.7]
    for _ in range(60):
        layout = Layout(rng)
        source = rng.choice(ev["sources"])
        d = rng.choice([-1, 1])
        segs = segments(rng, k, shed)
        top = Y_TOP - 2.9 if source != "fountain" else Y_TOP - 3.8
        if not (shed and k == 3):
            top = rng.uniform(top - 1.2, top)
        glass_dx = rng.uniform(0.9, 1.4)
        sx = rng.uniform(X_MIN + 0.3, 0.5) if d > 0 else rng.uniform(-0.5, X_MAX - 0.3)
        if shed:
            sx = rng.uniform(X_MIN + 0.3, 0.0) if d > 0 else rng.uniform(0.0, X_MAX - 0.3)
        if add_route(layout, (sx, top), d, segs, source, glass_dx=glass_dx, glass_drop=rng.uniform(0.4, 0.9),
                     count=rng.choice([80, 90, 100]), deco=deco, shed=shed):
            break
    else:
        return None
    if ev.get("mooncake"):
        mooncake_over_slide(layout, n == 1)
    shapes(layout, ev["shapes"], rng.randint(1, 2) if late else rng.randint(0, 1))
    lo, hi = ev["ink"]
    ink = lo + (hi - lo) * (n - 1) / max(1, ev["count"] - 1)
    return layout.text(round(ink, 2))


def run_lines(cmd):
    out = subprocess.run(cmd, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            result[parts[0]] = parts[1:]
    return result


def check(levelcheck, cls, paths, draw, steps=None):
    extra = ["--no-tutorial"] + (["--stroke-steps", str(steps)] if steps else [])
    return run_lines([levelcheck, "--jobs", str(JOBS), "--class", cls, "--draw", draw] + extra + paths)


def straight_free(levelstats, paths):
    lines = run_lines([levelstats, "--jobs", str(JOBS), "--nudge", "0", "--no-props"] + paths)
    ok = set()
    for path, fields in lines.items():
        if fields[0] == "won" and "straight=none" in fields:
            ok.add(path)
    return ok


def save(cls, n, text):
    with open(f"resources/Levels/{cls}/level_{n}.txt", "w") as f:
        f.write(text)


def main():
    global JOBS
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelcheck", default="build/tools/levelcheck")
    ap.add_argument("--levelstats", default="build/tools/levelstats")
    ap.add_argument("--tries", type=int, default=6)
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--jobs", type=int, default=JOBS)
    ap.add_argument("--first-attempt", type=int, default=0, help="skip the candidates an earlier run tried")
    ap.add_argument("targets", nargs="+", help="CLASS or CLASS:N,N,...")
    args = ap.parse_args()
    JOBS = args.jobs
    failed = []
    for target in args.targets:
        cls, _, levels = target.partition(":")
        ev = EVENTS[cls]
        os.makedirs(f"resources/Levels/{cls}", exist_ok=True)
        with open(f"resources/Levels/{cls}/count.txt", "w") as f:
            f.write(f"{ev['count']}\n")
        todo = [int(v) for v in levels.split(",")] if levels else list(range(1, ev["count"] + 1))
        attempt = {n: args.first_attempt for n in todo}
        with tempfile.TemporaryDirectory() as tmp:
            for _ in range(args.rounds):
                if not todo:
                    break
                batch = {}
                for n in todo:
                    for _ in range(args.tries * 20):
                        if len(batch.get(n, [])) >= args.tries:
                            break
                        text = candidate(cls, n, attempt[n])
                        attempt[n] += 1
                        if text is None:
                            continue
                        path = os.path.join(tmp, f"level_{n}_{attempt[n] - 1}.txt")
                        with open(path, "w") as f:
                            f.write(text)
                        batch.setdefault(n, []).append((path, text))
                paths = [p for c in batch.values() for p, _ in c]
                won = check(args.levelcheck, cls, paths, "hints")
                sound = [p for p in paths if won.get(p, ["lost"])[0] == "won" and "stars=1" not in won[p]]
                lost = check(args.levelcheck, cls, sound, "none") if sound else {}
                sound = [p for p in sound if lost.get(p, ["won"])[0] == "lost"]
                for steps in OTHER_STROKE_STEPS:
                    other = check(args.levelcheck, cls, sound, "hints", steps) if sound else {}
                    sound = [p for p in sound if other.get(p, ["lost"])[0] == "won"]
                late = [p for n, c in batch.items() if n > STRAIGHT_FREE for p, _ in c if p in sound]
                free = straight_free(args.levelstats, late) if late else set()
                for n, cands in batch.items():
                    for path, text in cands:
                        if path in sound and (n <= STRAIGHT_FREE or path in free):
                            save(cls, n, text)
                            todo.remove(n)
                            break
                print(f"{cls}: {len(paths)} candidates, {len(sound)} sound; left: {todo}", file=sys.stderr)
        failed += [f"{cls}:{n}" for n in todo]
    if failed:
        print("no candidate passed for: " + " ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
