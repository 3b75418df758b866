#!/bin/sh
# Plays the level texts at the level limits (bench/limits/: four full balloons, two pipes of 750
# drops, ten 30-point hints on one path) with levelcheck and prints, for each, the simulated seconds
# against the wall-clock and CPU seconds of its worker (start-up included). A level at the limits
# must simulate at least as fast as real time: sim/cpu at or above 1.
# Usage: bench/limits.sh build/tools/levelcheck [runs]
set -u
check="$1"
runs="${2:-3}"
dir="$(dirname "$0")/limits"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for f in "$dir"/*.txt; do
    for r in $(seq "$runs"); do
        out=$( { /usr/bin/time -f "time %e %U %S" "$check" --jobs 1 "$f" 2>&1; } | grep -E "^time |\.txt (won|lost)")
        sim=$(echo "$out" | sed -n 's/.* sim=\([0-9.]*\)s.*/\1/p')
        set -- $(echo "$out" | sed -n 's/^time //p')
        echo "$(basename "$f") run $r: sim ${sim}s wall ${1}s cpu $(echo "$2 + $3" | bc)s sim/cpu $(echo "scale=2; $sim / ($2 + $3)" | bc)"
    done
done
