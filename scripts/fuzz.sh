#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/, built by the fuzz preset).
#
#   scripts/fuzz.sh [SECONDS]   fuzzes every target for SECONDS (default 60),
#                               several at once, and prints per target the
#                               executions, crashes, time-outs (2 s) and leaks
#   scripts/fuzz.sh --ci [SECONDS]
#                               replays every corpus file once, then fuzzes
#                               every target briefly (default 20 s); exits 1
#                               on any finding (CI)
#
# Environment: FUZZ_JOBS (targets at once, default the core count),
# FUZZ_TARGETS (a space-separated subset), FUZZ_NO_BUILD=1 (use the build
# as it is). New inputs the fuzzer finds go to build/fuzz/corpus/<target>,
# findings to build/fuzz/findings/<target>: the seed corpora in
# fuzz/corpus/ only change by hand, when a found input becomes a
# regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=fuzz
if [ "${1:-}" = "--ci" ]; then
  mode=ci
  shift
fi
seconds=${1:-$([ "$mode" = ci ] && echo 20 || echo 60)}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [--ci] [SECONDS]" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-$(nproc)}

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  bash scripts/setup.sh
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

bin=build/fuzz/bin
out=build/fuzz/runs
rm -rf "$out" build/fuzz/findings
mkdir -p "$out"

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

# Targets whose brief CI run is held back while a fault their fuzzing finds
# at once is open (one name a line, "#" comments): their corpus still
# replays. Remove the line with the fix.
held=()
if [ -f fuzz/held_back.txt ]; then
  while read -r name _; do
    [ -n "$name" ] && [ "${name:0:1}" != "#" ] && held+=("$name")
  done <fuzz/held_back.txt
fi
is_held() {
  local t
  for t in "${held[@]}"; do [ "$t" = "$1" ] && return 0; done
  return 1
}

# libFuzzer stops at its first finding; a run goes on with a fresh start
# until its time is used, so one finding does not end the target's budget.
fuzz_one() {
  local target=$1 budget=$2
  local exe=$bin/${target}_fuzz seeds=fuzz/corpus/$target work=build/fuzz/corpus/$target
  local found=build/fuzz/findings/$target log=$out/$target.log
  mkdir -p "$work" "$found" "$seeds"
  local end=$((SECONDS + budget)) execs=0 crashes=0 timeouts=0 leaks=0 ooms=0 rounds=0
  : >"$log"
  while [ $((end - SECONDS)) -gt 0 ] && [ $rounds -lt 20 ]; do
    rounds=$((rounds + 1))
    local before after
    before=$(ls "$found" | wc -l)
    "$exe" -max_total_time=$((end - SECONDS)) -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$found/" "$work" "$seeds" >>"$log" 2>&1 || true
    local n
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
    execs=$((execs + ${n:-0}))
    # The stats line of this round is counted; mark it so the next round reads its own.
    sed -i 's/stat::number_of_executed_units:/stat::counted_units:/' "$log"
    after=$(ls "$found" | wc -l)
    [ "$after" -eq "$before" ] && break
  done
  crashes=$(find "$found" -name 'crash-*' | wc -l)
  timeouts=$(find "$found" -name 'timeout-*' | wc -l)
  leaks=$(find "$found" -name 'leak-*' | wc -l)
  ooms=$(find "$found" -name 'oom-*' | wc -l)
  echo "$target $execs $crashes $timeouts $leaks $ooms" >"$out/$target.result"
}

# Every file of the seed corpus once, without fuzzing.
replay_one() {
  local target=$1
  local exe=$bin/${target}_fuzz seeds=fuzz/corpus/$target log=$out/$target.replay.log
  local files=()
  mapfile -t files < <(find "$seeds" -type f | sort)
  if [ ${#files[@]} -eq 0 ]; then
    echo "$target: no seed corpus in $seeds" >"$log"
    return 1
  fi
  "$exe" -timeout=2 -rss_limit_mb=2048 "${files[@]}" >"$log" 2>&1
}

status=0
if [ "$mode" = ci ]; then
  echo "== replaying the seed corpora"
  pids=()
  for t in "${targets[@]}"; do
    replay_one "$t" &
    pids+=("$!:$t")
  done
  for p in "${pids[@]}"; do
    if wait "${p%%:*}"; then
      echo "  ${p#*:}: $(find "fuzz/corpus/${p#*:}" -type f | wc -l) inputs replayed"
    else
      echo "  ${p#*:}: FAILED (build/fuzz/runs/${p#*:}.replay.log):"
      tail -20 "$out/${p#*:}.replay.log" | sed 's/^/    /'
      status=1
    fi
  done
fi

echo "== fuzzing every target for ${seconds} s, ${jobs} at once"
running=0
for t in "${targets[@]}"; do
  if [ "$mode" = ci ] && is_held "$t"; then
    echo "$t held" >"$out/$t.result"
    continue
  fi
  fuzz_one "$t" "$seconds" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

printf '%-18s %12s %8s %9s %6s %5s\n' target executions crashes time-outs leaks ooms
for t in "${targets[@]}"; do
  execs=0 crashes=0 timeouts=0 leaks=0 ooms=0
  [ -f "$out/$t.result" ] && read -r _ execs crashes timeouts leaks ooms <"$out/$t.result"
  if [ "${execs:-}" = held ]; then
    printf '%-18s %12s  (held back: fuzz/held_back.txt)\n' "$t" -
    continue
  fi
  printf '%-18s %12s %8s %9s %6s %5s\n' "$t" "${execs:-0}" "${crashes:-0}" "${timeouts:-0}" "${leaks:-0}" "${ooms:-0}"
  if [ "${execs:-0}" -eq 0 ]; then
    echo "    did not run: see $out/$t.log"
    status=1
  elif [ $((crashes + timeouts + leaks + ooms)) -gt 0 ]; then
    status=1
    for f in build/fuzz/findings/"$t"/*; do echo "    $f"; done
  fi
done
if [ $status -ne 0 ]; then
  echo "fuzzing found faults (their inputs are listed above) or a target did not run; the logs are in $out" >&2
fi
exit $status
