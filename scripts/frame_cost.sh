#!/usr/bin/env bash
# What a headless frame of level 1 costs under the AI, in instructions: two
# runs of `grelm play 1 --autoplay --headless` under callgrind, one stopped
# after a few frames and one played to its end, so that start-up and the
# level's loading are left out of the difference. Instruction counts do not
# depend on the load of the machine.
#
#   scripts/frame_cost.sh [build dir] [seed]    (default build/default, seed 3)
#
# With FRAME_COST_KEEP=dir the two callgrind files are kept there (short.out,
# long.out) for callgrind_annotate.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
seed="${2:-3}"
grelm="$build/bin/grelm"
[[ -x "$grelm" ]] || { echo "frame_cost.sh: no program at $grelm (build the grelm target)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "frame_cost.sh: valgrind is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keep="${FRAME_COST_KEEP:-$work}"
mkdir -p "$keep"

short=100
# Prints "instructions frames" of one run; its arguments follow `play 1`.
run() {
  local name="$1"
  shift
  valgrind --tool=callgrind --callgrind-out-file="$keep/$name.out" "$grelm" --data-dir "$work/data-$name" play 1 \
    --autoplay --headless --seed "$seed" "$@" >"$work/$name.log" 2>&1 || {
    echo "frame_cost.sh: grelm play 1 $* failed:" >&2
    cat "$work/$name.log" >&2
    exit 1
  }
  local ir frames
  ir=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$work/$name.log")
  frames=$(sed -n 's/^level 1 .*, \([0-9]*\) frames, .*$/\1/p' "$work/$name.log")
  [[ -n "$ir" && -n "$frames" ]] || { echo "frame_cost.sh: no count in the $name run:" >&2; cat "$work/$name.log" >&2; exit 1; }
  echo "$ir $frames"
}

read -r a na < <(run short --frames "$short")
read -r b nb < <(run long)
[[ "$na" -eq "$short" && "$nb" -gt "$short" ]] || { echo "frame_cost.sh: the level ran $na and $nb frames" >&2; exit 1; }
awk -v a="$a" -v b="$b" -v na="$na" -v nb="$nb" 'BEGIN {
  printf "level 1 under the AI, headless: %.1f k instructions a frame (frames %d to %d of the level)\n", (b - a) / (nb - na) / 1000, na, nb
}'
