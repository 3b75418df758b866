#!/bin/sh
# Checks that levelcheck gives the same lines, in input order, and the same exit code whatever the
# worker count, and that a file it cannot read counts as a lost level.
# Usage: parallel_check.sh LEVELCHECK LEVEL_FOLDER
set -u
check="$1"
dir="$2"
files="$dir/level_13.txt $dir/level_5.txt $dir/level_52.txt $dir/level_131.txt $dir/level_77.txt $dir/level_200.txt"
one=$("$check" --jobs 1 $files 2>/dev/null); rc1=$?
many=$("$check" --jobs 4 $files 2>/dev/null); rcn=$?
[ "$rc1" = 0 ] && [ "$rcn" = 0 ] || { echo "exit codes $rc1 and $rcn, expected 0"; exit 1; }
[ "$one" = "$many" ] || { printf 'outputs differ:\n%s\n---\n%s\n' "$one" "$many"; exit 1; }
[ "$(echo "$many" | awk '{print $1}' | tr '\n' ' ')" = "$files " ] || { echo "lines out of input order"; exit 1; }
none=$("$check" --draw none --jobs 3 $files 2>/dev/null); rc=$?
[ "$rc" = 0 ] && [ "$(echo "$none" | grep -c ' lost ')" = 6 ] || { echo "not every level lost without drawing"; exit 1; }
missing=$("$check" --jobs 2 "$dir/level_5.txt" "$dir/no_such_level.txt" 2>/dev/null); rc=$?
[ "$rc" = 1 ] || { echo "a missing file gave exit code $rc"; exit 1; }
echo "$missing" | grep -q "no_such_level.txt lost" || { echo "a missing file was not reported lost"; exit 1; }
echo "levelcheck parallel replays match the sequential ones"
