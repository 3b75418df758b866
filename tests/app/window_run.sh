#!/bin/sh
# The game in a real window (an X server of its own through xvfb-run): it opens, takes a stroke drawn
# with the mouse, wins its first level and writes a screenshot. The level opens at once (--play) so
# that the scripted frames do not depend on the start-up sequence. Skipped (77) where no X server exists.
set -eu
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
command -v xvfb-run >/dev/null 2>&1 || exit 77
work="$(mktemp -d)"
trap 'rm -rf "$work" "$work.prefs.json"' EXIT
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x1200x24" \
  "$game" --play main --frames 900 --size 540x960 --data-dir "$work/data" --input "$here/first_stroke.txt" \
  --screenshot "$work/shot.png" > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; exit 1; }
grep -q "Main level 1 won" "$work/log.txt" || { echo "the first level was not won:"; cat "$work/log.txt"; exit 1; }
size=$(wc -c < "$work/shot.png")
[ "$size" -gt 5000 ] || { echo "the screenshot is empty ($size bytes)"; exit 1; }
[ -s "$work/data/save.dat" ] || { echo "closing the window did not save"; exit 1; }
