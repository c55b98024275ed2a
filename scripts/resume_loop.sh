#!/usr/bin/env bash
# Kills `grelm play 1 --autoplay --headless` with SIGKILL at a random moment
# on a fresh data directory, then plays the saved level on with --resume,
# RUNS times over. Coins and score are one account: every resumed win must
# leave the first-start coins plus the level's final score, whatever the
# moment of the kill.
#
#   bash scripts/resume_loop.sh [RUNS] [GRELM] [SIGNAL]
#
# RUNS defaults to 100, GRELM to build/default/bin/grelm (build it first).
# SIGNAL (default KILL) is the signal sent: with TERM, INT or HUP the game
# ends the level itself, and a run the signal ended must also end with the
# status 128 + the signal and say "interrupted".
# Needs the sqlite3 command. Prints one figure line at the end; the status
# is 0 when every resumed win kept the account.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
grelm=${2:-build/default/bin/grelm}
signal=${3:-KILL}
loop=resume_loop
source scripts/loop_common.sh

# The coins of a new profile, and the quickest of three clean runs, which
# sets the span the kills land in.
span=0
start_coins=
for seed in 1 2 3; do
  rm -rf "$data"
  start=$(now_us)
  "$grelm" play 1 --autoplay --headless --seed "$seed" --data-dir "$data" >"$work/out" 2>"$work/err" ||
    { echo "resume_loop: a clean run failed:" >&2; cat "$work/err" >&2; exit 1; }
  took=$(($(now_us) - start))
  if [ "$span" -eq 0 ] || [ "$took" -lt "$span" ]; then span=$took; fi
  score=$(sed -n 's/.*: won, score \([0-9]*\),.*/\1/p' "$work/out")
  [ -n "$score" ] && start_coins=$(($(coins) - score))
done
[ -n "$start_coins" ] || { echo "resume_loop: no clean run was won" >&2; exit 1; }

killed=0 saved=0 resumed_won=0 other=0 bad=0 silent=0
for ((i = 1; i <= runs; i++)); do
  rm -rf "$data"
  "$grelm" play 1 --autoplay --headless --seed "$i" --data-dir "$data" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep_below "$span"
  kill -s "$signal" "$pid" 2>/dev/null && killed=$((killed + 1))
  wait "$pid" 2>/dev/null
  ended=$?
  # Only a kill in the middle of the level leaves a level to resume.
  [ "$(stored "SELECT count(*) FROM entries WHERE key = 'lastSession'")" = "1" ] || continue
  # A signal the game catches ends the level in play with its line.
  if [ "$signal" != KILL ] && [ "$ended" -eq $((128 + $(kill -l "$signal"))) ] &&
    ! grep -q ': interrupted, score ' "$work/out"; then
    silent=$((silent + 1))
    echo "run $i: the $signal ended a level in play without its interrupted line" >&2
    cat "$work/out" "$work/err" >&2
  fi
  saved=$((saved + 1))
  "$grelm" play 1 --autoplay --headless --resume --seed "$i" --data-dir "$data" >"$work/out" 2>"$work/err"
  status=$?
  score=$(sed -n 's/.*: won, score \([0-9]*\),.*/\1/p' "$work/out")
  if [ -z "$score" ]; then
    other=$((other + 1))
    continue
  fi
  resumed_won=$((resumed_won + 1))
  have=$(coins)
  if [ "$status" -ne 0 ] || [ "$have" != "$((start_coins + score))" ]; then
    bad=$((bad + 1))
    echo "run $i: resumed win with score $score left ${have:-no} coins, not $((start_coins + score)) (status $status)" >&2
    grep -i coins "$work/err" >&2
  fi
done

lines=
[ "$signal" = KILL ] || lines="; $silent levels ended by $signal had no interrupted line"
echo "resume_loop: $runs runs, $killed killed, $saved left a level to resume, $resumed_won resumed wins" \
  "($other resumes ended otherwise); $bad resumed wins broke coins = $start_coins + final score$lines"
[ "$bad" -eq 0 ] && [ "$silent" -eq 0 ]
