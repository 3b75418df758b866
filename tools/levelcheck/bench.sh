#!/bin/sh
# Times levelcheck over the whole main level set, with hints and without drawing, at one worker and
# at one worker per core; prints the best of three runs after a warm-up run, and the machine.
# Usage: tools/levelcheck/bench.sh [build/tools/levelcheck]
check="${1:-build/tools/levelcheck}"
files=$(ls resources/Levels/main/level_*.txt | sort -t_ -k2 -n)
best() {
    "$@" >/dev/null 2>&1
    b=""
    for i in 1 2 3; do
        s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N)
        t=$(echo "$e - $s" | bc)
        if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
    done
    printf '%.2f s' "$b"
}
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "levels: $(echo "$files" | wc -l)"
for draw in hints none; do
    echo "--draw $draw: 1 worker $(best "$check" --jobs 1 --draw $draw $files), $(nproc) workers $(best "$check" --draw $draw $files)"
done
