#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test in both presets: the
# sanitizer build finds memory faults, the optimised one the faults that the
# sanitizers' slower timing and padded memory hide. Then builds the fuzz
# targets, replays their seed corpora and fuzzes each briefly, so a parser
# regression fails too. The threaded tests run once more under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
for preset in asan default; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
# The threaded work (the texture scaler, the rasterizer's bands) once more
# under ThreadSanitizer: only the tests named "Threaded" run there.
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan -j "$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz
FUZZ_NO_BUILD=1 bash scripts/fuzz.sh --ci 20
