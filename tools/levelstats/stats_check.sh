#!/bin/sh
# Checks what levelstats measures on levels whose answer is known: the search wins a first level with
# its one straight stroke and no level of two separate routes; the water is seen touching keys (hidden
# without the new home screen), hot and cold surfaces (which take the drop away at once) and fish; a hot
# board the answer's strokes rest on is needed, one the water only splashes is not; a no-draw zone is
# needed where it stops a straight stroke that wins without it, not where it stops none, and the search
# draws no stroke through it; every end of every answer stroke is nudged to its eight neighbours.
# Usage: stats_check.sh LEVELSTATS MAIN_LEVEL_FOLDER OBJECT_LEVEL_FOLDER FIXTURE_FOLDER
set -u
stats="$1"
main="$2"
objects="$3"
fixtures="$4"
fail() { echo "$1"; exit 1; }
# Level 1 is the tutorial, and measured as one; level 21 as a player draws it.
out=$("$stats" --tutorial "$main/level_1.txt" 2>/dev/null; "$stats" "$main/level_21.txt" 2>/dev/null) || fail "levelstats failed on shipped levels"
echo "$out" | grep "level_1.txt won strokes=1 " | grep -q "straight=-\?[0-9]" || fail "level 1 not won by a straight stroke: $out"
echo "$out" | grep "level_21.txt won strokes=2 " | grep -q "straight=none" || fail "level 21 won by a straight stroke: $out"
echo "$out" | grep "level_1.txt" | grep -q "answer=BoardStatic" || fail "level 1's line not seen on its pegs: $out"
echo "$out" | grep "level_1.txt" | grep -q " nudged=\([1-9]\|1[0-6]\)/16$" || fail "level 1's nudged answers not measured: $out"
echo "$out" | grep "level_21.txt" | grep -q " nudged=[0-9]*/32$" || fail "level 21's two strokes not nudged: $out"
props=$("$stats" --jobs 2 --no-search --nudge 0 "$fixtures/hot-supports.txt" "$fixtures/hot-aside.txt" 2>/dev/null)
echo "$props" | grep "hot-supports.txt" | grep -q "answer=HotBoardStatic .*needed=HotBoardStatic spare=BoardStatic,TriangleStatic2 " \
    || fail "hot supports not needed, or the glass's board and the triangle not spare: $props"
echo "$props" | grep "hot-aside.txt" | grep -q "water=[A-Za-z0-9,]*HotBoardStatic.* spare=HotBoardStatic,TriangleStatic2 " \
    || fail "a hot floor the water only splashes counted as needed: $props"
# The zone levels run with the search first, as the generator runs them. The aside level is made from
# the first level, the tutorial, and measured as one; the guard and the gap are drawn as a player's.
props=$("$stats" --nudge 0 --tutorial "$fixtures/zone-aside.txt" 2>/dev/null; \
        "$stats" --jobs 2 --nudge 0 "$fixtures/zone-guard.txt" "$fixtures/zone-gap.txt" 2>/dev/null)
echo "$props" | grep "zone-guard.txt" | grep -q "water=[A-Za-z0-9,]*DisabledZone1.* needed=BoardStatic,DisabledZone1,Key " \
    || fail "a no-draw zone across the winning straight stroke not needed: $props"
echo "$props" | grep "zone-aside.txt" | grep -q "water=[A-Za-z0-9,]*DisabledZone1.* spare=DisabledZone1 " \
    || fail "a no-draw zone that stops no winning stroke counted as needed: $props"
# The one winning straight stroke runs through the zone in the gap between the two strokes: a player
# cannot draw it, so the search must not count it.
echo "$props" | grep "zone-gap.txt" | grep -q "straight=none .*needed=BoardStatic,DisabledZone1 " \
    || fail "a straight stroke through a no-draw zone counted as drawable: $props"
for pair in key:Key hot:HotBoardStatic cold:FreezeBoardStatic fish:Fish balloon:Balloon; do
    file="${pair%%:*}"; kind="${pair#*:}"
    line=$("$stats" --no-search "$objects/$file.txt" 2>/dev/null)
    echo "$line" | grep -q "water=\([A-Za-z0-9]*,\)*$kind\(,\|  *\)" || fail "water not seen touching $kind: $line"
done
missing=$("$stats" --jobs 2 --no-search "$main/level_1.txt" "$main/no_such_level.txt" 2>/dev/null); rc=$?
[ "$rc" = 2 ] || fail "a missing file gave exit code $rc, expected 2 (refused before any level is played)"
[ -z "$missing" ] || fail "a run refused for a missing file measured levels: $missing"
echo "levelstats measures the known levels as expected"
