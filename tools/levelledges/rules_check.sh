#!/bin/sh
# The main levels past the first two chapters need thought: no single straight stroke of levelstats'
# search wins any of them, and the rule that joins the visible small ledges with slides wins at most
# 15% of them.
# Usage: rules_check.sh LEVELSTATS LEVELLEDGES MAIN_LEVEL_FOLDER
set -u
stats="$1"
ledges="$2"
main="$3"
files=""
for n in $(seq 21 "$(cat "$main/count.txt")"); do files="$files $main/level_$n.txt"; done
fail=0
# Both searches replay every level many times: one worker per core.
jobs=$(nproc 2>/dev/null || echo 8)
# shellcheck disable=SC2086
straight=$("$stats" --jobs "$jobs" --no-props --nudge 0 $files 2>/dev/null | grep -v " won .*straight=none ")
if [ -n "$straight" ]; then
    echo "won by a straight stroke, or not won by its answer:"
    echo "$straight"
    fail=1
fi
# shellcheck disable=SC2086
"$ledges" --jobs "$jobs" --max-share 0.15 $files 2>/dev/null > ledges.out || fail=1
grep " won \|^ledges:" ledges.out
exit $fail
