#!/bin/sh
# Checks what levelstats measures on levels whose answer is known: the search wins a first level with
# its one straight stroke and no level of two separate routes; the water is seen touching keys (hidden
# without the new home screen), hot and cold surfaces (which take the drop away at once) and fish.
# Usage: stats_check.sh LEVELSTATS MAIN_LEVEL_FOLDER OBJECT_LEVEL_FOLDER
set -u
stats="$1"
main="$2"
objects="$3"
fail() { echo "$1"; exit 1; }
out=$("$stats" --jobs 2 "$main/level_1.txt" "$main/level_21.txt" 2>/dev/null) || fail "levelstats failed on shipped levels"
echo "$out" | grep "level_1.txt won strokes=1 " | grep -q "straight=-\?[0-9]" || fail "level 1 not won by a straight stroke: $out"
echo "$out" | grep "level_21.txt won strokes=2 " | grep -q "straight=none" || fail "level 21 won by a straight stroke: $out"
echo "$out" | grep "level_1.txt" | grep -q "answer=BoardStatic" || fail "level 1's line not seen on its pegs: $out"
for pair in key:Key hot:HotBoardStatic cold:FreezeBoardStatic fish:Fish balloon:Balloon; do
    file="${pair%%:*}"; kind="${pair#*:}"
    line=$("$stats" --no-search "$objects/$file.txt" 2>/dev/null)
    echo "$line" | grep -q "water=\([A-Za-z0-9]*,\)*$kind\(,\|  *\)" || fail "water not seen touching $kind: $line"
done
missing=$("$stats" --jobs 2 --no-search "$main/level_1.txt" "$main/no_such_level.txt" 2>/dev/null); rc=$?
[ "$rc" = 1 ] || fail "a missing file gave exit code $rc"
echo "$missing" | grep -q "no_such_level.txt lost" || fail "a missing file was not reported lost"
echo "levelstats measures the known levels as expected"
