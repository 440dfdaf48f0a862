#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: in the debug build, under AddressSanitizer +
# UndefinedBehaviorSanitizer (routine and lifetime faults only show there) and built with clang;
# then runs each fuzz harness for a bounded time ($WAGWELL_FUZZ_SECONDS each, default 60).
# Usage: scripts/test.sh [PRESET...]   (default: debug asan clang fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A clean run's four builds take about 8 GB together: on a fresh tree, say so plainly rather than
# fail deep inside the compiler.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ ! -d build/asan ] && ((free_kb < 8 * 1024 * 1024)); then
  echo "test.sh: only $((free_kb / 1024)) MB free here; the builds need about 8 GB" >&2
  exit 1
fi
presets=("$@")
((${#presets[@]})) || presets=(debug asan clang fuzz)
for preset in "${presets[@]}"; do
  if [ "$preset" = fuzz ]; then
    scripts/fuzz.sh "${WAGWELL_FUZZ_SECONDS:-60}"
    continue
  fi
  echo "== tests: $preset"
  scripts/build.sh "$preset"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset "$preset" -j "$(nproc)"
done
