#!/usr/bin/env bash
# Plays the window app under a virtual display the way a player would (mouse clicks on the
# buttons) and saves a picture of each screen: boot, home, settings over home, a level, home again.
# Usage: scripts/screenshots.sh [OUT_DIR]   (default docs/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
mkdir -p "$out"
bin=build/release/apps/window/wagwell
[ -x "$bin" ] || scripts/build.sh release >/dev/null
data=$(mktemp -d)
export DISPLAY=:77 SDL_AUDIODRIVER=dummy
Xvfb "$DISPLAY" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
"$bin" --data "$data" >/dev/null 2>&1 &
app=$!
shot() { import -window root "$out/$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; }
sleep 0.25; shot 1-boot
sleep 2.5; shot 2-home
click 455 50; sleep 1.2; shot 3-settings-over-home
click 270 648; sleep 1.2; shot 3b-home-after-settings
click 270 815; sleep 2.5; shot 4-game
click 93 59; sleep 2.5; shot 5-home-again
echo "screenshots in $out"
