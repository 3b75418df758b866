#!/bin/sh
# The rule checks catch what they are there for: a level a single straight stroke wins, named with that
# stroke, beside one no straight stroke wins; a level the ledge rule wins, named, and counted against
# the share, beside two it loses.
# Usage: rules_catch_check.sh RULES_CHECK LEVELSTATS LEVELLEDGES FIXTURE_FOLDER
set -u
check="$1"
stats="$2"
ledges="$3"
fixtures="$4"
fail() { echo "$1"; exit 1; }
out=$(sh "$check" straight "$stats" 2 "$fixtures/straight-wins.txt" "$fixtures/zone-guard.txt"); rc=$?
[ "$rc" = 1 ] || fail "a level won by a straight stroke passed the check (exit code $rc): $out"
echo "$out" | grep -q "straight-wins.txt: won by the single straight stroke -\?[0-9.]*,-\?[0-9.]*>-\?[0-9.]*,-\?[0-9.]*$" \
    || fail "the level won by a straight stroke not named with its stroke: $out"
echo "$out" | grep -q "zone-guard.txt" && fail "a level no straight stroke wins was named: $out"
set -- "$fixtures/zone-aside.txt" "$fixtures/hot-aside.txt" "$fixtures/hot-supports.txt"
out=$(sh "$check" ledges "$ledges" 2 0.3 "$@"); rc=$?
[ "$rc" = 1 ] || fail "the ledge rule winning one of three levels passed a share of 0.3 (exit code $rc): $out"
echo "$out" | grep -q "zone-aside.txt: won by the ledge rule (try 1, 1 slides)" || fail "the level the ledge rule wins not named: $out"
echo "$out" | grep -q "^ledges: 1 of 3 levels won$" || fail "the ledge rule's wins miscounted: $out"
out=$(sh "$check" ledges "$ledges" 2 0.34 "$@") || fail "one of three levels failed a share of 0.34: $out"
echo "the rule checks catch a straight stroke's win and the ledge rule's"
