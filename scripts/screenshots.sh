#!/usr/bin/env bash
# Plays the window app under a virtual display the way a player would (mouse clicks on the
# buttons) and saves a picture of each screen: boot, home, settings over home, a level, home again,
# and the popups over home in four languages.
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
click 270 727; sleep 1.2; shot 3b-home-after-settings
click 270 815; sleep 2.5; shot 4-game
click 93 59; sleep 2.5; shot 5-home-again

# --- Popups over home, each in its own language: a fresh saved game started with --language, the
# home screen's demo button for the popup tapped, the picture taken once the popup has grown in.
kill $app 2>/dev/null || true; wait $app 2>/dev/null || true
popup_shot() { # NAME LANGUAGE X Y, where (X, Y) is the demo button
    local dir
    dir=$(mktemp -d)
    WAGWELL_NO_URL_OPEN=1 "$bin" --data "$dir" --language "$2" >/dev/null 2>&1 &
    app=$!
    sleep 3; click "$3" "$4"; sleep 1.2; shot "$1"
    kill $app 2>/dev/null; wait $app 2>/dev/null || true
    rm -rf "$dir"
}
popup_shot rating-popup-en en 467 604
popup_shot rating-popup-ja ja 467 604
popup_shot yes-no-popup-ru ru 204 604
popup_shot ok-popup-de de 73 604
# --- End of the popups.

# The ads, on a fresh run: its banner under home, then the hidden gesture (two taps and a press held
# 3 s in the room) opens the debug screen, whose button brings up an interstitial.
kill $app 2>/dev/null || true; wait $app 2>/dev/null || true
rm -rf "${data:?}"/*
"$bin" --data "$data" >/dev/null 2>&1 &
app=$!
sleep 3; shot ad-banner
click 270 420; sleep 0.15; xdotool click 1; sleep 0.15
xdotool mousedown 1; sleep 3.4; xdotool mouseup 1; sleep 1.2
click 270 446; sleep 1.2; shot ad-interstitial

# The level scene as a new player first sees it: a fresh saved game, Play on the home screen, the
# picture once the first tool is in and its hint shows.
kill $app 2>/dev/null || true
rm -rf "${data:?}"/*
"$bin" --data "$data" >/dev/null 2>&1 &
app=$!
sleep 3; click 270 815; sleep 3; shot level-start

# --- The tweezers and the pliers at work on day 1: a worm half pulled out, then a tick held in
# the pliers. The points are where the level's tool, worms and tick show in the window (worked out
# from resources/Game/Tools/generate.py); the waits follow the app's log, where every grip and
# every worm coming out is a vibration, and leave room for a slow software renderer.
kill $app 2>/dev/null || true; wait $app 2>/dev/null || true
rm -rf "${data:?}"/*
"$bin" --data "$data" >"$data/app.log" 2>&1 &
app=$!
await() { # until the log holds $2 lines with $1 (at most 30 s)
    for _ in $(seq 300); do [ "$(grep -c "$1" "$data/app.log")" -ge "$2" ] && return 0; sleep 0.1; done; }
slide() { # the held mouse from ($1, $2) to ($3, $4) in small steps, as a finger moves
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10)); sleep 0.03; done; }
grip() { # drags the resting tool over ($1, $2) and waits for the grip (vibration number $3)
    xdotool mousemove 397 641 mousedown 1; slide 397 641 "$1" "$2"; await vibration "$3"; sleep 0.2; }
await 'Home: level 1 to play' 1; sleep 1; click 270 815
await 'Game: level 1' 1; sleep 4
grip 285 333 1; slide 285 333 230 333; sleep 0.3; shot worm-pull
slide 230 333 135 333; xdotool mouseup 1; await vibration 2; sleep 3
grip 251 321 3; slide 251 321 101 321; xdotool mouseup 1; await vibration 4; sleep 20
grip 197 472 5; slide 197 472 47 472; xdotool mouseup 1; sleep 0.6; shot tick-pliers
# --- End of the tools.
echo "screenshots in $out"
