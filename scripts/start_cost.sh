#!/usr/bin/env bash
# Instructions a level start costs: `grelm play 1 --autoplay --headless` cut
# at the level's third frame, counted by callgrind (instruction counts, not
# wall time, so a busy machine does not move the figure). Prints the start
# to the program's third frame (the scene load and the three frames that
# wait for the level list), the level's own start with its first three
# frames, and the whole of main.
#   scripts/start_cost.sh [build dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
grelm="$build/bin/grelm"
[[ -x $grelm ]] || { echo "no $grelm: build the grelm target first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
  "$grelm" play 1 --autoplay --headless --frames 3 --seed 1 --data-dir "$work/data" >"$work/run.txt" 2>"$work/valgrind.txt" ||
  { cat "$work/run.txt" "$work/valgrind.txt" >&2; exit 1; }
grep -q "3 frames" "$work/run.txt" || { echo "the run did not play its three frames:" >&2; cat "$work/run.txt" >&2; exit 1; }
callgrind_annotate --inclusive=yes "$work/cg.out" >"$work/inclusive.txt"
cost() {  # the inclusive instructions of the first function matching $1
  grep -m1 -E "$1" "$work/inclusive.txt" | awk '{gsub(",", "", $1); print $1}'
}
start=$(cost 'GrelmApp::Start\(')
wait=$(cost 'GrelmApp::HasLevel\(')
level=$(cost 'GrelmApp::PlayLevel\(int\) \[')
main=$(cost ' main \[|:main \[')
total=$(cost 'PROGRAM TOTALS')
for v in start wait level main total; do [[ -n ${!v} ]] || { echo "no cost found for $v" >&2; exit 1; }; done
awk -v s="$start" -v w="$wait" -v l="$level" -v m="$main" -v t="$total" 'BEGIN {
  printf "start to the third frame: %.1f M instructions (scene load %.1f M, three frames %.1f M)\n", (s + w) / 1e6, s / 1e6, w / 1e6
  printf "level start and its first three frames: %.1f M\n", l / 1e6
  printf "main to the level'"'"'s third frame: %.1f M (the whole process %.1f M)\n", m / 1e6, t / 1e6
}'
