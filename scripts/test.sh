#!/usr/bin/env bash
# Sets up the machine, builds with the sanitizer preset and runs every test;
# builds the fuzz targets, replays their seed corpora and fuzzes each
# briefly, so a parser regression fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
cmake --build --preset asan
cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_NO_BUILD=1 bash scripts/fuzz.sh --ci 20
ctest --preset asan -j "$(nproc)"
