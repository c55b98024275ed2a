# What the store loops (kill_loop.sh, resume_loop.sh, two_games_loop.sh)
# share: sourced after `loop` (the script's name for its messages) and
# `grelm` (the program) are set. Checks the tools, makes the work folder
# (removed at exit) and the data folder's name, and offers the helpers below.

command -v sqlite3 >/dev/null || { echo "$loop: the sqlite3 command is needed" >&2; exit 2; }
[ -x "$grelm" ] || { echo "$loop: no program at $grelm (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
export GRELM_CONTENT_DIR="$PWD/content"

# A query's answer from the data folder's store, nothing when it cannot be read.
stored() { sqlite3 "$data/store.sqlite" "$1" 2>/dev/null; }

# The coins the saved profile holds.
coins() { stored "SELECT text FROM entries WHERE key = 'currentUser'" | sed -n 's/.*item="0" count="\([0-9-]*\)".*/\1/p'; }

# Microseconds since the epoch.
now_us() { echo $(($(date +%s%N) / 1000)); }

# Sleeps a random time below $1 microseconds: a kill or a second start lands
# anywhere within a run.
sleep_below() {
  local delay=$(((RANDOM * 32768 + RANDOM) % $1))
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
}
