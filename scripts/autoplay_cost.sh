#!/usr/bin/env bash
# What a level-1 autoplay costs as a process of its own: runs
# `grelm play 1 --autoplay --headless --seed S` N times one after another
# (seeds 1 to N), every run pinned to the same core and on a fresh data
# folder under a temporary one, and prints
#   - CPU seconds (user + system) of all the runs, their wall seconds (from
#     before each start to after each exit) and wall / CPU;
#   - CPU a process: mean, median, least and most.
# It fails unless every run ended with status 0 and printed its result line.
# The goal for 1000 runs: CPU <= 60 s, wall <= 1.3 x CPU. The machine may be
# shared: the core is AUTOPLAY_CORE (default the last one).
#
#   scripts/autoplay_cost.sh [N] [build dir]     (default 1000, build/default)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-1000}"
build="${2:-$root/build/default}"
grelm="$build/bin/grelm"
core="${AUTOPLAY_CORE:-$(($(nproc) - 1))}"

if [[ ! "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "autoplay_cost.sh: the number of runs must be a whole number above 0, not \"$runs\"" >&2
  exit 2
fi
if [[ ! -x "$grelm" ]]; then
  echo "autoplay_cost.sh: no program at $grelm (build the grelm target)" >&2
  exit 1
fi
command -v taskset >/dev/null || { echo "autoplay_cost.sh: taskset is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# This shell and so every run it starts stay on the one core.
taskset -cp "$core" $$ >/dev/null

# Sets cpu_ms to the milliseconds of CPU (user + system) of every child
# waited for so far, and now_us to the time of day in microseconds: from the
# shell's own clocks, so that measuring starts no process.
clocks() {
  local user system
  times >"$work/times"
  { read -r _ _ && read -r user system; } <"$work/times"
  ms_of "$user"
  cpu_ms=$ms
  ms_of "$system"
  cpu_ms=$((cpu_ms + ms))
  local t=$EPOCHREALTIME
  now_us=$((10#${t%.*} * 1000000 + 10#${t#*.}))
}
# Sets ms to a time that `times` prints ("1m2.345s") in milliseconds (62345).
ms_of() {
  local minutes=${1%%m*} seconds=${1#*m}
  seconds=${seconds%s}
  ms=$((10#$minutes * 60000 + 10#${seconds%.*} * 1000 + 10#${seconds#*.}))
}

: >"$work/costs"
for ((seed = 1; seed <= runs; ++seed)); do
  data="$work/data-$seed"
  clocks
  cpu_before=$cpu_ms start=$now_us status=0
  "$grelm" --data-dir "$data" play 1 --autoplay --headless --seed "$seed" >"$work/out" 2>"$work/err" || status=$?
  clocks
  cpu_after=$cpu_ms end=$now_us
  if [[ "$status" -ne 0 ]] || ! grep -qE '^level 1 \([^)]*\): (won|lost), ' "$work/out"; then
    echo "autoplay_cost.sh: run $seed (--seed $seed) ended with status $status or without its result line:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
  fi
  echo "$((cpu_after - cpu_before)) $((end - start))" >>"$work/costs"
  rm -rf "$data"
done

sort -n "$work/costs" | awk -v runs="$runs" -v core="$core" '
  { cpu[NR] = $1; total += $1; wall += $2 }
  END {
    cpu_s = total / 1000; wall_s = wall / 1e6
    printf "%d level-1 autoplays as processes on core %d: CPU %.2f s, wall %.2f s, wall / CPU %.2f\n",
           runs, core, cpu_s, wall_s, (cpu_s > 0 ? wall_s / cpu_s : 0)
    printf "CPU a process: mean %.1f ms, median %.1f ms, least %.1f ms, most %.1f ms\n",
           total / runs, cpu[int((runs + 1) / 2)], cpu[1], cpu[runs]
    printf "for 1000 runs: CPU %.1f s (goal <= 60 s), wall %.1f s (goal <= 1.3 x CPU)\n",
           cpu_s * 1000 / runs, wall_s * 1000 / runs
  }'
