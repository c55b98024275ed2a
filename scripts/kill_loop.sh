#!/usr/bin/env bash
# Kills `grelm play 1 --autoplay --headless` with SIGKILL at random moments,
# RUNS times over on one data directory, and checks after every run that the
# store passes SQLite's integrity check and that the next start reads the
# profile: no run may log a store or profile problem.
#
#   bash scripts/kill_loop.sh [RUNS] [GRELM]
#
# RUNS defaults to 300, GRELM to build/default/bin/grelm (build it first).
# Needs the sqlite3 command. Prints one figure line at the end; the status
# is 0 when every check held.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-300}
grelm=${2:-build/default/bin/grelm}
loop=kill_loop
source scripts/loop_common.sh
copy="$work/copy"

play() { "$grelm" play 1 --autoplay --headless --seed "$1" --data-dir "$data" >"$work/out" 2>"$work/err"; }

# What a store or profile problem looks like in the log.
problems() { grep -E 'KeyValueStore|ReadProfileFromDevice|damaged|checksum' "$work/err"; }

# The quickest of three clean runs sets the pace: kills land anywhere from
# the start of a run to its end.
span=0
for seed in 1 2 3; do
  start=$(now_us)
  play "$seed" || { echo "kill_loop: a clean run failed:" >&2; cat "$work/err" >&2; exit 1; }
  took=$(($(now_us) - start))
  if [ "$span" -eq 0 ] || [ "$took" -lt "$span" ]; then span=$took; fi
done

killed=0 finished=0 won=0 lost=0 other=0 checked=0 mid_level=0 bad_store=0 bad_profile=0 no_profile=0
for ((i = 1; i <= runs; i++)); do
  "$grelm" play 1 --autoplay --headless --seed "$i" --data-dir "$data" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep_below "$span"
  if kill -9 "$pid" 2>/dev/null; then
    killed=$((killed + 1))
    wait "$pid" 2>/dev/null
  else
    wait "$pid" 2>/dev/null
    finished=$((finished + 1))
    case $(grep -o 'won\|lost\|failed\|hung' "$work/out" | head -1) in
      won) won=$((won + 1)) ;;
      lost) lost=$((lost + 1)) ;;
      *) other=$((other + 1)) ;;
    esac
  fi

  # The start of this run read what the one before left: nothing may have
  # been wrong with the store or the profile.
  if problems >/dev/null; then
    bad_profile=$((bad_profile + 1))
    echo "run $i:" >&2
    problems >&2
  fi

  # Checked on a copy (with the log the kill left), so the next run still
  # recovers the log itself.
  rm -rf "$copy" && mkdir -p "$copy"
  cp "$data"/store.sqlite* "$copy"/ 2>/dev/null
  verdict=$(sqlite3 "$copy/store.sqlite" "PRAGMA integrity_check" 2>&1)
  checked=$((checked + 1))
  if [ "$verdict" != "ok" ]; then
    bad_store=$((bad_store + 1))
    echo "run $i: integrity check: $verdict" >&2
  fi
  profile=$(sqlite3 "$copy/store.sqlite" \
    "SELECT count(*) FROM entries WHERE key IN ('currentUser', 'currentUser@') AND length(text) > 0" 2>&1)
  [ "$profile" = "2" ] || no_profile=$((no_profile + 1))
  # The unfinished level is saved after every move: a kill mid-level leaves it.
  level=$(sqlite3 "$copy/store.sqlite" "SELECT count(*) FROM entries WHERE key = 'lastSession'" 2>&1)
  [ "$level" = "1" ] && mid_level=$((mid_level + 1))
done

# A last run to its end on what the loop left.
play 7
last=$?
if problems >/dev/null; then bad_profile=$((bad_profile + 1)); problems >&2; fi

echo "kill_loop: $runs runs, $killed killed ($mid_level with a level in play), $finished ended before the" \
  "kill ($won won, $lost lost, $other neither); store checked $checked times," \
  "$bad_store failed the integrity check; $bad_profile runs logged a store or profile problem;" \
  "$no_profile checks found no saved profile; last run status $last"
[ "$bad_store" -eq 0 ] && [ "$bad_profile" -eq 0 ] && [ "$no_profile" -eq 0 ] && [ "$last" -le 1 ]
