#!/bin/sh
# Checks that levelcheck gives the same lines, in input order, and the same exit code whatever the
# worker count, that a file it cannot read, an empty file and a folder count as lost levels with
# their reason, and that it answers --help and refuses unknown options.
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
"$check" --help | grep -q "^Usage: levelcheck" || { echo "--help gave no usage"; exit 1; }
"$check" --no-such-option "$dir/level_5.txt" >/dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "an unknown option gave exit code $rc"; exit 1; }
empty=$(mktemp); folder=$(mktemp -d)
odd=$("$check" --jobs 2 "$empty" "$folder" 2>/dev/null); rc=$?
rm -rf "$empty" "$folder"
[ "$rc" = 1 ] || { echo "an empty file and a folder gave exit code $rc"; exit 1; }
echo "$odd" | grep -q "lost .*(the file is empty)" || { echo "an empty file was not reported with its reason"; exit 1; }
echo "$odd" | grep -q "lost .*(a folder, not a level file)" || { echo "a folder was not reported with its reason"; exit 1; }
echo "levelcheck parallel replays match the sequential ones"
