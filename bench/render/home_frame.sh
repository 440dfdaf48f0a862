#!/usr/bin/env bash
# What a home frame costs against a bare program's lit sphere, both at 640 x 1136 on Mesa's software
# renderer under Xvfb: instructions per frame from callgrind (the steady figure on a noisy machine:
# only the measured frames are counted), then frame times on two cores with the app's own pacer.
# Usage: bench/render/home_frame.sh [BUILD_DIR] [FRAMES]   (default build/release, 8 frames)
#   SKIP_TIMES=1 leaves out the two-core timing run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
frames="${2:-8}"
bare="$build/bench/render/wagwell_render_bare_gl"
home="$build/bench/render/wagwell_render_home_frame"
for b in "$bare" "$home"; do
    [ -x "$b" ] || { echo "missing $b (build the release preset first)" >&2; exit 1; }
done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
screen="-screen 0 640x1136x24"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions per measured frame: the program zeroes the counts after its warm-up and dumps
# them after the measured frames (file .1).
count() {
    xvfb-run -a -s "$screen" valgrind --tool=callgrind --callgrind-out-file="$out/$1" "$2" --frames "$frames" \
        --warmup 90 >/dev/null 2>&1
    awk -v n="$frames" '/^totals:/ {print int($2 / n)}' "$out/$1.1"
}
b=$(count bare "$bare")
h=$(count home "$home")
printf 'instructions per frame (callgrind, %d frames each):\n' "$frames"
awk -v b="$b" -v h="$h" 'BEGIN {
    printf "  bare lit sphere  %6.1f M\n", b / 1e6
    printf "  home frame       %6.1f M  %.2fx the bare sphere\n", h / 1e6, h / b
}'

if [ -z "${SKIP_TIMES:-}" ]; then
    echo "home frame on two cores (taskset -c 0,1), paced like the app:"
    xvfb-run -a -s "$screen" taskset -c 0,1 "$home" --frames 600 --paced 2>/dev/null | sed 's/^/  /'
fi
