#!/bin/sh
# Takes the screens whose looks must not change with a drawing change, or compares two sets.
#   bench/screens.sh take BINARY DIR     home, skins, skin browser, a level with its screen, 540x960 and 1080x1920
#   bench/screens.sh compare DIR_A DIR_B prints the differing pixels per picture; exit 1 on any difference
set -eu
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
case "${1:-}" in
take)
    bin=$2 out=$3
    mkdir -p "$out"
    for size in 540x960 1080x1920; do
        for shot in "home --scene Main" "skins --scene Cosmetic" "browser --scene CosmeticBrowser" "level10 --play main:10" "level1 --play main:1"; do
            name=${shot%% *} args=${shot#* }
            data=$(mktemp -d)
            # shellcheck disable=SC2086
            "$bin" --headless --frames 120 --size "$size" --data-dir "$data" $args --screenshot "$out/$name-$size.png" >/dev/null 2>&1
            rm -rf "$data"
        done
    done
    ;;
compare)
    # Differing pixels of two pictures of one size, read as PPM through convert.
    count='
import subprocess, sys
def ppm(p):
    d = subprocess.run(["convert", p, "ppm:-"], capture_output=True, check=True).stdout
    parts = d.split(maxsplit=4)
    return (int(parts[1]), int(parts[2])), parts[4]
(sa, a), (sb, b) = ppm(sys.argv[1]), ppm(sys.argv[2])
print(sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3)) if sa == sb else "size")
'
    status=0
    for a in "$2"/*.png; do
        b=$3/$(basename "$a")
        if [ ! -f "$b" ]; then echo "$(basename "$a") missing in $3"; status=1; continue; fi
        if cmp -s "$a" "$b"; then n=0; else n=$(python3 -c "$count" "$a" "$b"); fi
        echo "$(basename "$a") $n"
        [ "$n" = "0" ] || status=1
    done
    exit $status
    ;;
*)
    sed -n '2,4p' "$0"; exit 2 ;;
esac
