#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/default/bin/grelm "$@"
