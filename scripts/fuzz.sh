#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset) and runs each for a bounded time, starting from
# its seed corpus in fuzz/corpus/<harness>/. Inputs that reach new code are kept in
# build/fuzz/corpus/<harness>/ for the next run; a crash stops the script, its input saved as
# build/fuzz/crash-<harness>-*. Each run's executions and any crash are printed.
# Usage: scripts/fuzz.sh [SECONDS_EACH (default 60)] [HARNESS...]   (harnesses: fuzz/corpus/*)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi
scripts/build.sh fuzz >/dev/null
out=build/fuzz
for h in "${harnesses[@]}"; do
  mkdir -p "$out/corpus/$h"
  log="$out/fuzz-$h.log"
  echo "== fuzz: $h for ${seconds} s"
  # Leaks are checked; an input may take at most 10 s and the process 2 GB.
  if ! "$out/fuzz/fuzz_$h" "$out/corpus/$h" "fuzz/corpus/$h" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/crash-$h-" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $h failed; its input is saved as $out/crash-$h-* (the log is $log)" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/  /"
done
