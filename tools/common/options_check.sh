#!/bin/sh
# Every tool answers --help with exit code 0, refuses an unknown option and a missing path with 2 and
# makes nothing on the way; levelstats and levelshot remove their scratch folders when SIGTERM ends
# them mid-level. Bounds are generous: they only tell a hang from an end.
# Usage: options_check.sh TOOLS_FOLDER LEVEL_FOLDER
set -u
tools="$1"
levels="$2"
work=$(mktemp -d)
started=""
cleanup() {
    for p in $started; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

expect() {  # expect CODE COMMAND...: runs the command in the scratch folder, checks its exit code
    want="$1"; shift
    (cd "$work/cwd" && "$@" >"$work/out" 2>&1); got=$?
    [ "$got" = "$want" ] || fail "$* exited with $got, expected $want: $(cat "$work/out")"
}
mkdir -p "$work/cwd" "$work/tmp"
export TMPDIR="$work/tmp"

for t in levelcheck levelshot levelthumbs contactsheet levelfuzz levelstats savedump dayserver killcheck; do
    expect 0 "$tools/$t" --help
    expect 2 "$tools/$t" --bogus
done
expect 2 "$tools/savedump" "$work/none/a/b"
expect 2 "$tools/savedump" "$work/none/a/b" coins=1
[ ! -e "$work/none" ] || fail "savedump made the folder it was asked to read"
expect 2 "$tools/killcheck" --game "$work/none/game"
grep -q "is not a program" "$work/out" || fail "killcheck did not name the missing game: $(cat "$work/out")"
expect 2 "$tools/levelstats" "$work/none/level.txt"
[ -z "$(ls -A "$work/cwd")" ] || fail "refused runs left files behind: $(ls -A "$work/cwd")"
[ -z "$(ls -A "$work/tmp")" ] || fail "refused runs left scratch folders: $(ls -A "$work/tmp")"

# Waits up to $2 seconds for a path matching the pattern $1 to exist.
appears_within() {
    n=0
    while ! ls $1 >/dev/null 2>&1; do
        [ "$n" -ge "$(($2 * 10))" ] && return 1
        sleep 0.1; n=$((n + 1))
    done
    return 0
}
for t in levelstats levelshot; do
    mkdir -p "$work/tmp-$t"
    if [ "$t" = levelstats ]; then
        TMPDIR="$work/tmp-$t" "$tools/$t" "$levels/level_150.txt" >/dev/null 2>&1 &
    else
        TMPDIR="$work/tmp-$t" "$tools/$t" --out "$work/shots" "$levels/level_150.txt" >/dev/null 2>&1 &
    fi
    pid=$!
    started="$started $pid"
    appears_within "$work/tmp-$t/waterline-$t-*/save.dat" 300 || fail "$t made no scratch save within 300 s"
    sleep 1
    kill -TERM "$pid"
    n=0
    while kill -0 "$pid" 2>/dev/null; do
        [ "$n" -ge 300 ] && fail "$t was still running 30 s after SIGTERM"
        sleep 0.1; n=$((n + 1))
    done
    wait "$pid"
    [ -z "$(ls -A "$work/tmp-$t")" ] || fail "$t left scratch folders after SIGTERM: $(ls -A "$work/tmp-$t")"
done
exit 0
