#!/usr/bin/env bash
# What a window costs: runs the real program under a virtual display at the
# desktop's 540x960 and prints
#   - a still board (level 1 waiting for the first move): CPU as a share of
#     one core over ten seconds;
#   - level 1 played by the AI in the window: CPU a frame, as milliseconds
#     and as full-screen copies of the window (the floor of any frame, timed
#     by play_screen_bench's copy and scaled to the window's pixels), from
#     two runs of different lengths so that start-up is left out;
#   - the threads the program makes after its first frame (a run of one
#     frame against a long run, counted by strace): 0 is the goal.
# Numbers from a loaded machine vary; CPU time is used, not wall time.
#
#   scripts/window_cost.sh [build dir]     (default build/default)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
grelm="$build/bin/grelm"
bench="$build/bin/play_screen_bench"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for program in "$grelm" "$bench"; do
  if [[ ! -x "$program" ]]; then
    echo "window_cost.sh: no program at $program (build the grelm and play_screen_bench targets)" >&2
    exit 1
  fi
done
for tool in Xvfb strace; do
  command -v "$tool" >/dev/null || { echo "window_cost.sh: $tool is not installed" >&2; exit 1; }
done

# A display number nobody uses.
display=77
while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$display" ]] && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy

# CPU seconds (user + system, every thread) of a process that still runs.
cpu_of() {
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz }'
}

# CPU seconds of a whole run: its arguments after the data folder's name.
run_cpu() {
  local data="$work/data-$1"
  shift
  /usr/bin/time -f "%U %S" -o "$work/time" "$grelm" --data-dir "$data" play "$@" >"$work/log" 2>&1 || {
    echo "window_cost.sh: grelm play $* failed:" >&2
    cat "$work/log" >&2
    exit 1
  }
  awk '{printf "%.3f", $1 + $2}' "$work/time"
}

# A still board: the level waits for a player who never comes.
"$grelm" --data-dir "$work/data-still" play 1 --seed 3 >"$work/still.log" 2>&1 &
still=$!
sleep 6
before=$(cpu_of "$still")
sleep 10
after=$(cpu_of "$still")
kill "$still" 2>/dev/null || true
wait "$still" 2>/dev/null || true
awk -v a="$before" -v b="$after" 'BEGIN { printf "still board: %.1f%% of one core\n", (b - a) * 10 }'

# The floor: one full-screen copy at 1080x1920 on one thread, in ms of CPU.
copy_ms=$("$bench" --benchmark_filter='BM_FullScreenCopy' 2>&1 | sed 's/\x1b\[[0-9;]*m//g' |
  awk '$1 ~ /^BM_FullScreenCopy/ { print $4 * ($5 == "ms" ? 1 : $5 == "us" ? 1e-3 : $5 == "ns" ? 1e-6 : 1e3) }')
copy_ms=$(awk -v c="$copy_ms" 'BEGIN { printf "%.4f", c * (540 * 960) / (1080 * 1920) }')

short=60
long=660
a=$(run_cpu short 1 --autoplay --seed 3 --frames "$short")
b=$(run_cpu long 1 --autoplay --seed 3 --frames "$long")
awk -v a="$a" -v b="$b" -v n=$((long - short)) -v c="$copy_ms" 'BEGIN {
  ms = (b - a) * 1000 / n
  printf "level 1 under the AI: %.3f ms of CPU a frame, %.2f full-screen copies (a copy: %.3f ms)\n", ms, ms / c, c
}'

# Threads: one frame against many.
threads_of() {
  local data="$work/data-threads-$1"
  strace -f -qq -e trace=clone,clone3 -o "$work/strace" "$grelm" --data-dir "$data" play 1 --autoplay --seed 3 \
    --frames "$1" >/dev/null 2>&1 || true
  grep -cE 'clone3?\(' "$work/strace" || true
}
one=$(threads_of 1)
many=$(threads_of "$long")
echo "threads made: $one by the first frame, $((many - one)) more in $((long - 1)) frames after it"
[[ "$many" -eq "$one" ]]
