#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: once in the debug build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer (routine and lifetime faults only show there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
presets=("${@:-debug asan}")
for preset in ${presets[*]}; do
  echo "== tests: $preset"
  scripts/build.sh "$preset"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset "$preset" -j "$(nproc)"
done
