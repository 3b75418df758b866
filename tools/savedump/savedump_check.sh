#!/bin/sh
# savedump over a real save: it prints the store, sets and deletes keys through the game's store code,
# and leaves a save that does not decode exactly as it was (exit 1).
set -eu
game="$1"
dump="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work" "$work.prefs.json"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --play main --frames 5 --data-dir "$work" > /dev/null 2>&1
"$dump" "$work" | grep -qx "session_order=1" || { echo "no session_order=1 in the dump"; exit 1; }
"$dump" "$work" coins=77 -tos_accepted > "$work/after.txt"
grep -qx "coins=77" "$work/after.txt" || { echo "coins were not set"; exit 1; }
if grep -q "^tos_accepted=" "$work/after.txt"; then echo "tos_accepted was not deleted"; exit 1; fi
"$dump" "$work" | grep -qx "coins=77" || { echo "the change was not written"; exit 1; }
printf 'not a save' > "$work/save.dat"
if "$dump" "$work" coins=1 > /dev/null 2>&1; then echo "a damaged save was accepted"; exit 1; fi
[ "$(cat "$work/save.dat")" = "not a save" ] || { echo "the damaged save was changed"; exit 1; }
"$dump" "$work" bad-argument > /dev/null 2>&1 && { echo "a bad argument was accepted"; exit 1; }
exit 0
