#!/bin/sh
# The main levels past the first two chapters need thought: no single straight stroke of levelstats'
# search wins any of them, and the rule that joins the visible small ledges with slides wins at most
# 15% of them.
# Usage: rules_check.sh straight LEVELSTATS JOBS FILE...       no straight stroke wins any level
#        rules_check.sh ledges LEVELLEDGES JOBS SHARE FILE...  the ledge rule wins at most SHARE (0..1)
#        rules_check.sh LEVELSTATS LEVELLEDGES MAIN_LEVEL_FOLDER [JOBS]  both, on levels 21 to the last
# A folder in place of the files stands for its levels 21 to the last (its count.txt). Each failure is
# a line naming the level and the stroke or slides that won it; the exit code is 1 when a rule failed.
set -u
# The files of the arguments, a level folder's levels past 20 in place of the folder.
levels() {
    for a in "$@"; do
        if [ -d "$a" ]; then
            for n in $(seq 21 "$(cat "$a/count.txt")"); do echo "$a/level_$n.txt"; done
        else
            echo "$a"
        fi
    done
}
straight() {
    stats="$1"; jobs="$2"; shift 2
    # shellcheck disable=SC2046
    set -- $(levels "$@")
    out=$("$stats" --jobs "$jobs" --no-props --nudge 0 "$@" 2>/dev/null); rc=$?
    bad=$(echo "$out" | grep -v " won .*straight=none ")
    if [ "$rc" != 0 ] && [ -z "$bad" ]; then bad="levelstats failed (exit code $rc): $out"; fi
    if [ -n "$bad" ]; then
        echo "$bad" | while read -r line; do
            file="${line%% *}"
            case "$line" in
                *" lost "*) echo "$file: not won by its answer as a player draws it" ;;
                *straight=*) stroke="${line#*straight=}"; echo "$file: won by the single straight stroke ${stroke%% *}" ;;
                *) echo "$line" ;;
            esac
        done
        return 1
    fi
    echo "no single straight stroke wins any of the $# levels"
}
ledges() {
    ledges="$1"; jobs="$2"; share="$3"; shift 3
    # shellcheck disable=SC2046
    set -- $(levels "$@")
    out=$("$ledges" --jobs "$jobs" --max-share "$share" "$@" 2>/dev/null); rc=$?
    echo "$out" | grep " won " | sed 's/^\([^ ]*\) won try=\([0-9]*\) slides=\([0-9]*\)$/\1: won by the ledge rule (try \2, \3 slides)/'
    echo "$out" | grep "abnormally"
    echo "$out" | grep "^ledges:"
    [ "$rc" = 0 ] || { echo "the ledge rule wins more than a share of $share of the levels, or a replay failed"; return 1; }
}
case "${1:-}" in
    straight) shift; straight "$@"; exit $? ;;
    ledges) shift; ledges "$@"; exit $? ;;
esac
fail=0
straight "$1" "${4:-$(nproc 2>/dev/null || echo 8)}" "$3" || fail=1
ledges "$2" "${4:-$(nproc 2>/dev/null || echo 8)}" 0.15 "$3" || fail=1
exit $fail
