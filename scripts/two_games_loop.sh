#!/usr/bin/env bash
# Starts two `grelm play 1 --autoplay --headless` on one data directory, the
# second a random moment after the first, RUNS times over, and checks after
# every round that no coin was lost or counted twice: the profile's coins
# grow by exactly the scores of the runs that played (every point scored is
# a coin). A run that finds the folder in use must end with status 1 and the
# message naming the folder, having printed nothing else; the store must pass
# SQLite's integrity check after every round.
#
#   bash scripts/two_games_loop.sh [RUNS] [GRELM]
#
# RUNS defaults to 200, GRELM to build/default/bin/grelm (build it first).
# Needs the sqlite3 command. Prints one figure line at the end; the status
# is 0 when every check held.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-200}
grelm=${2:-build/default/bin/grelm}
loop=two_games_loop
source scripts/loop_common.sh
# The score of a run that played its level, else nothing.
score() { sed -n 's/^level 1 ([A-Za-z]*): \(won\|lost\), score \([0-9]*\),.*/\2/p' "$1"; }
refusal="grelm: the data folder $data is in use by another game"

# A first run sets the pace (the second start lands anywhere within a run)
# and the coins the rounds start from.
start=$(now_us)
"$grelm" play 1 --autoplay --headless --seed 1 --data-dir "$data" >"$work/out" 2>"$work/err" ||
  { echo "two_games_loop: a clean run failed:" >&2; cat "$work/err" >&2; exit 1; }
span=$(($(now_us) - start))
expected=$(coins)
[ -n "$expected" ] || { echo "two_games_loop: the first run left no profile" >&2; exit 1; }

both=0 refused=0 bad=0
for ((i = 1; i <= runs; i++)); do
  "$grelm" play 1 --autoplay --headless --seed "$i" --data-dir "$data" >"$work/out1" 2>"$work/err1" &
  first=$!
  sleep_below "$span"
  "$grelm" play 1 --autoplay --headless --seed "$((i + runs))" --data-dir "$data" >"$work/out2" 2>"$work/err2"
  status2=$?
  wait "$first"
  status1=$?

  played=0
  for n in 1 2; do
    status=$([ "$n" = 1 ] && echo "$status1" || echo "$status2")
    if [ "$status" -eq 1 ] && grep -qF "$refusal" "$work/err$n"; then
      if [ -s "$work/out$n" ] || [ "$(wc -l <"$work/err$n")" -ne 1 ]; then
        bad=$((bad + 1))
        echo "round $i: run $n was refused but printed more:" >&2
        cat "$work/out$n" "$work/err$n" >&2
      fi
      refused=$((refused + 1))
      continue
    fi
    points=$(score "$work/out$n")
    if [ -z "$points" ] || [ "$status" -ne 0 ]; then
      bad=$((bad + 1))
      echo "round $i: run $n ended with status $status:" >&2
      cat "$work/out$n" "$work/err$n" >&2
      continue
    fi
    expected=$((expected + points))
    played=$((played + 1))
  done
  [ "$played" -eq 2 ] && both=$((both + 1))

  have=$(coins)
  if [ "$have" != "$expected" ]; then
    bad=$((bad + 1))
    echo "round $i: the profile holds ${have:-no} coins, not $expected" >&2
    expected=${have:-$expected}
  fi
  verdict=$(sqlite3 "$data/store.sqlite" "PRAGMA integrity_check" 2>&1)
  if [ "$verdict" != "ok" ]; then
    bad=$((bad + 1))
    echo "round $i: integrity check: $verdict" >&2
  fi
done

echo "two_games_loop: $runs rounds, $refused runs refused as the folder was in use, $both rounds played both" \
  "(one after the other); $bad problems (coins lost or doubled, a refusal that said more, a bad store)"
[ "$bad" -eq 0 ]
