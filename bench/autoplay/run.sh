#!/bin/sh
# The autoplayer's figures in one command, from a release build folder:
#   bench/autoplay/run.sh build/release
# 1. the engine's frame (logic and physics, no drawing) during level 1, headless;
# 2. the window app at 640x1136 on the software renderer during --autoplay 1: frame rate and the
#    longest frame (Xvfb and Mesa's llvmpipe, as the screenshots are made);
# 3. the peak memory of a headless --autoplay 1-4.
set -eu
build=${1:-build/release}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "== engine frame during level 1 (headless)"
"$build/bench/autoplay/wagwell_autoplay_bench" --benchmark_counters_tabular=true

echo "== window app, 640x1136, software renderer, --autoplay 1"
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" \
    "$build/apps/window/wagwell" --autoplay 1 --screen 640x1136 --data "$data/window" \
    --resources "$root/resources" 2>&1 | grep "autoplay"

echo "== peak memory, headless --autoplay 1-4"
/usr/bin/time -v "$build/apps/headless/wagwell-headless" --autoplay 1-4 --data "$data/headless" \
    --resources "$root/resources" --events /dev/null 2>&1 | grep -E "Maximum resident|Elapsed"
