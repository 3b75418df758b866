#!/bin/sh
# Checks that a level file that never finishes loading does not stall a run (its worker is stopped
# after --timeout and its level counted lost with the reason, the other files are still judged), that
# SIGTERM ends a busy levelcheck together with its workers and leaves no scratch folder behind, and
# that SIGTERM ends a busy levelfuzz. Bounds are generous: they only tell a hang from an end.
# Usage: limits_check.sh LEVELCHECK LEVELFUZZ LEVEL_FOLDER
set -u
check="$1"
fuzz="$2"
dir="$3"
work=$(mktemp -d)
started=""
cleanup() {
    for p in $started; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; exit 1; }

# Running: the process exists and is not a zombie.
running() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }

# Waits up to $2 seconds for process $1 to end; false if it is still running.
ends_within() {
    n=0
    while running "$1"; do
        [ "$n" -ge "$(($2 * 10))" ] && return 1
        sleep 0.1; n=$((n + 1))
    done
    return 0
}

# Waits up to $2 seconds for a path matching the pattern $1 to exist.
appears_within() {
    n=0
    while ! ls $1 >/dev/null 2>&1; do
        [ "$n" -ge "$(($2 * 10))" ] && return 1
        sleep 0.1; n=$((n + 1))
    done
    return 0
}

# 1. A named pipe nobody writes to: opening it to read waits for ever, as a hung replay would. The
# time limit leaves the level beside it ample time on a loaded machine.
mkfifo "$work/hang.txt"
mkdir "$work/tmp1"
out=$(TMPDIR="$work/tmp1" "$check" --jobs 2 --timeout 30 "$work/hang.txt" "$dir/level_5.txt" 2>/dev/null); rc=$?
[ "$rc" = 1 ] || fail "a hanging file gave exit code $rc, expected 1"
echo "$out" | grep -q "hang.txt lost .*(the replay ended abnormally: stopped after 30 s)" ||
    fail "the hanging file was not reported stopped after its time limit: $out"
echo "$out" | grep -q "level_5.txt won" || fail "the level beside the hanging file was not judged: $out"
[ -z "$(ls -A "$work/tmp1")" ] || fail "scratch folders left behind: $(ls -A "$work/tmp1")"

# 2. SIGTERM to levelcheck while its workers replay levels.
mkdir "$work/tmp2"
TMPDIR="$work/tmp2" "$check" --jobs 2 "$dir"/level_*.txt >/dev/null 2>&1 &
pool=$!
started="$pool"
appears_within "$work/tmp2/waterline-levelcheck-*" 120 || fail "levelcheck started no worker within 120 s"
workers=$(ps -o pid= --ppid "$pool")
[ -n "$workers" ] || fail "no worker process found under levelcheck"
started="$pool $workers"
kill -TERM "$pool"
ends_within "$pool" 30 || fail "levelcheck was still running 30 s after SIGTERM"
wait "$pool"; rc=$?
[ "$rc" = 143 ] || fail "levelcheck ended with $rc after SIGTERM, expected 143 (ended by the signal)"
for w in $workers; do
    ends_within "$w" 10 || fail "worker $w outlived levelcheck by 10 s"
done
[ -z "$(ls -A "$work/tmp2")" ] || fail "scratch folders left behind after SIGTERM: $(ls -A "$work/tmp2")"

# 3. SIGTERM to levelfuzz in the middle of its texts (current.txt is written before each one).
mkdir "$work/tmp3"
TMPDIR="$work/tmp3" "$fuzz" --fast --runs 100000000 --quiet --keep "$work/keep" "$dir/level_5.txt" >/dev/null 2>&1 &
fuzzer=$!
started="$started $fuzzer"
appears_within "$work/keep/current.txt" 120 || fail "levelfuzz played no text within 120 s"
sleep 1
kill -TERM "$fuzzer"
ends_within "$fuzzer" 30 || fail "levelfuzz was still running 30 s after SIGTERM"
wait "$fuzzer"; rc=$?
[ "$rc" = 143 ] || fail "levelfuzz ended with $rc after SIGTERM, expected 143 (ended by the signal)"

echo "levelcheck stops a hanging worker, and SIGTERM ends levelcheck, its workers and levelfuzz"
