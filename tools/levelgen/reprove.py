#!/usr/bin/env python3
"""Proves shipped main levels again by the generator's own rules (after a physics change, say): won by
the answer with three stars drawn as a player's and traced over the shown hint, also at other stroke
samplings; lost undrawn; the same after another level in one game; played as a boss or challenge level
where a ladder names it; not won by joining the visible ledges; no single straight stroke wins; the
answer needs the level's idea; no near copy of another level. Prints one line per failing level and
exits 1 when any fails.

  tools/levelgen/reprove.py [--jobs N] [--no-search] LEVEL...

Run from the repository root.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kinds  # noqa: E402
import level_set  # noqa: E402
from level_set import idea_of, near_copy, props_met, replay_failures, stats  # noqa: E402


def main():
    ap = level_set.generator_arguments(level_set.JOBS)
    ap.add_argument("--no-search", action="store_true", help="leave out the straight-stroke search (the slowest)")
    ap.add_argument("levels", nargs="+", type=int)
    args = ap.parse_args()
    level_set.JOBS = args.jobs
    path_of = {n: f"resources/Levels/main/level_{n}.txt" for n in args.levels}
    paths = list(path_of.values())
    failed = {}

    def fail(n, why):
        failed.setdefault(n, []).append(why)

    for n, p in path_of.items():
        if near_copy(p, open(p).read(), exclude=n):
            fail(n, "near copy of another level")
    level_of = {p: n for n, p in path_of.items()}
    for p, why in replay_failures(args.levelcheck, args.levelledges, paths, level_of).items():
        fail(level_of[p], why)
    measured = stats(args.levelstats, paths, nudge=False, search=not args.no_search)
    kind_levels = kinds.made()  # the levels kinds.py made name their own ideas
    for n, p in path_of.items():
        fields = measured.get(p, {})
        if fields.get("result") != "won":
            fail(n, "levelstats: not won by its answer")
        elif not args.no_search and fields.get("straight") != "none":
            fail(n, f"won by a straight stroke {fields.get('straight')}")
        elif n in kind_levels and kinds.unneeded(kind_levels[n], fields.get("needed", "").split(",")):
            fail(n, f"the answer does not need its {kinds.unneeded(kind_levels[n], fields.get('needed', '').split(','))}")
        elif n not in kind_levels and props_met(n, fields, idea_of(n)) is None:
            fail(n, f"the answer does not need its idea ({','.join(idea_of(n))})")
    for n in sorted(failed):
        print(f"level {n}: " + "; ".join(failed[n]))
    print(f"{len(path_of) - len(failed)} of {len(path_of)} levels proved", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
