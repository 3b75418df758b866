#!/bin/sh
# Checks that every level of a folder plays the same after other levels in one game as in a game of
# its own: the same won or lost, stars, simulated time and drops (levelcheck --compare-fresh), with
# the answers drawn as a player draws them.
# Usage: order_check.sh LEVELCHECK LEVEL_FOLDER
set -u
check="$1"
dir="$2"
count=$(ls "$dir"/level_*.txt | wc -l)
out=$("$check" --compare-fresh --no-tutorial "$dir"/level_*.txt 2>/dev/null)
differs=$(echo "$out" | grep ' differs after another level')
[ -z "$differs" ] || { echo "$differs"; exit 1; }
played=$(echo "$out" | grep -c ' won \| lost ')
[ "$played" = "$count" ] || { echo "$played lines for $count levels"; exit 1; }
echo "all $count levels play the same after another level as in a fresh game"
