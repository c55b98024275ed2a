#!/usr/bin/env bash
# Sets up the machine, builds the game (the program alone: the tests and
# benchmarks are built by scripts/test.sh and their own targets) and runs it
# with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target grelm
exec ./build/default/bin/grelm "$@"
