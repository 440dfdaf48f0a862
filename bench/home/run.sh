#!/bin/sh
# The home screen's figures in one command, from a release build folder:
#   bench/home/run.sh build/release
# 1. from a finished level to the home screen's first frame, headless, fades 0 (goal: under 100 ms);
# 2. the window app at 640x1136 on the software renderer through the home screen between levels:
#    frame rate and longest frame during the coin showers and the new items growing in (goal: 60
#    fps, no frame over 50 ms). Passing the offers by, level 3's coins buy the first decoration;
#    taking them, each level's tool also arrives on the shelf.
set -eu
build=${1:-build/release}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "== level to home screen, first frame (headless, fades 0)"
"$build/bench/home/wagwell_home_bench"

for offers in decline accept; do
    echo "== window app, 640x1136, software renderer, --autoplay 1-3 --autoplay-offers $offers"
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" \
        "$build/apps/window/wagwell" --autoplay 1-3 --autoplay-offers "$offers" --screen 640x1136 \
        --data "$data/$offers" --resources "$root/resources" 2>&1 | grep "autoplay"
done
