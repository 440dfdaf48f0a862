#!/usr/bin/env bash
# Plays the window app under a virtual display the way a player would (mouse presses on the buttons,
# drags for the tools and the room) and saves a picture of each screen: boot, the home room's start
# panel, settings over it, a level, the tools at work, the rewards after a level (the panel, the coin
# shower, the tool offer), the gift box, the upgrade view and a new decoration, an advert, and the
# popups the home room raises, each in its own language.
# Levels the pictures only need behind them are played by the autoplayer: wagwell-headless prepares
# a saved game in a moment, the window app's --autoplay plays the level the popup follows.
# Usage: scripts/screenshots.sh [OUT_DIR]   (default docs/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
mkdir -p "$out"
bin=build/release/apps/window/wagwell
headless=build/release/apps/headless/wagwell-headless
if [ ! -x "$bin" ] || [ ! -x "$headless" ]; then scripts/build.sh release >/dev/null; fi
work=$(mktemp -d)
display=77
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display SDL_AUDIODRIVER=dummy WAGWELL_NO_URL_OPEN=1
Xvfb "$DISPLAY" -screen 0 540x960x24 >/dev/null 2>&1 &
xvfb=$!
app=
run=
quit() { # ends the running app, if any
    [ -n "$app" ] || return 0
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}
trap 'quit; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Where a tap lands, in window pixels. The canvas lays out a 640 x 1136 design screen scaled by 540/640
# (resources/Scenes/generate_home.py places the panels): Play at x 320 + 80, 176 up from the bottom
# of the design screen, is at (337, 810) in the window.
SETTINGS="434 49" SETTINGS_CLOSE="503 120" PLAY="337 810" DECORATE="108 810"
NEXT="270 810" LOSE_TOOL="270 810" LEVEL_HOME="70 59"
UPGRADE_DECOR="152 688" UPGRADE_FRAME="388 688"
GIFT_BOX="80 490"  # the box on the shelf under its balloon, as the start view shows it for any patient
AD_CLOSE="270 696" # the video card's button
POPUP_OK="270 598"

# The app runs under a pseudo-terminal with its event log on standard output: a terminal's stream is
# written a line at a time, so each event can be waited on as it happens.
play() { # NAME ARGS...: starts the window app on the saved game in $work/NAME, its log in $work/NAME.log
    quit
    run=$work/$1
    shift
    mkdir -p "$run"
    SHELL=/bin/bash script -qfec "$(printf '%q ' "$bin" --data "$run" --events /dev/stdout "$@")" /dev/null \
        >"$run.log" 2>&1 </dev/null &
    app=$!
}
prepare() { # NAME ARGS...: the saved game $work/NAME, played on by wagwell-headless with ARGS
    mkdir -p "$work/$1"
    "$headless" --data "$work/$1" "${@:2}" >"$work/$1.prepare.log" 2>&1 ||
        { echo "screenshots: preparing $1 failed, see the log:" >&2; tail -3 "$work/$1.prepare.log" >&2; exit 1; }
}
count() { grep -ac -- "$1" "$run.log" || true; }
await() { # PATTERN [N]: until the log holds N lines (default 1) with PATTERN; at most 120 s
    for _ in $(seq 1200); do
        [ "$(count "$1")" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    echo "screenshots: waited 120 s for ${2:-1} x $1; the app's last events:" >&2
    grep -av sound_played "$run.log" | tail -5 >&2
    exit 1
}
shown() { await "\"scene\":\"$1\",\"event\":\"shown\"" "${2:-1}"; } # a screen (scene) has faded in
panel() { await "\"name\":\"$1\",\"event\":\"shown\"" "${2:-1}"; }  # a home panel has faded in
sound() { await "\"name\":\"$1\",\"channel\"" "${2:-1}"; }
shot() { import -window root "$out/$1.png"; }
# A press held for a tenth of a second, as a finger taps: a press and a release within one frame
# would close an advert and reach the room under it in the same frame.
tap() { # "X Y" or X Y
    local -a at
    read -ra at <<<"$*"
    xdotool mousemove "${at[0]}" "${at[1]}" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
slide() { # the held mouse from ($1, $2) to ($3, $4) in small steps, as a finger moves
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 10)) $(($2 + ($4 - $2) * i / 10))
        sleep 0.03
    done
}

# --- A new player's walk: boot, the start panel, the settings over it and closed again, a level,
# and home again by the level's Home button.
play walk
await '"scene":"Loading"'
shot 1-boot
panel StartUI
shown Home
sleep 0.3
shot home-start-panel
cp "$out/home-start-panel.png" "$out/ad-banner.png" # the banner under every screen
tap "$SETTINGS"
shown Settings
sleep 0.3
shot 3-settings-over-home
tap "$SETTINGS_CLOSE"
await '"scene":"Home","event":"refocus"'
sleep 0.3
shot 3b-home-after-settings
tap "$PLAY"
shown Game
sleep 1
shot 4-game
tap "$LEVEL_HOME"
shown Home 2
sleep 0.3
shot 5-home-again

# --- Day 1 played with the mouse: the tweezers pull a worm half out, the pliers hold a tick, and once
# both ticks are squashed the home room walks through its rewards: the level-complete panel over the
# healed pet, the coins flying to the counter after Next, and the new tool on offer. The points are
# where the level's tool, worms and ticks show in the window (resources/Game/Tools/generate.py); each
# grip is a Touch sound, each worm out a Liquid, each squashed tick an sfx_bop_vecho.
grip() { # drags the resting tool over ($1, $2) and waits for the grip (Touch number $3)
    xdotool mousemove 397 641 mousedown 1
    slide 397 641 "$1" "$2"
    sound Touch "$3"
    sleep 0.2
}
squash() { # lets go of a tick pulled out, taps it and waits for squash number $1
    xdotool mouseup 1
    sleep 0.8
    tap 270 253
    sound sfx_bop_vecho "$1"
}
play day1
panel StartUI
shown Home
tap "$PLAY"
shown Game
sleep 1
shot level-start
sleep 2
grip 285 333 1
slide 285 333 230 333
sleep 0.3
shot worm-pull
slide 230 333 135 333
sound Liquid 1
xdotool mouseup 1
sleep 2
grip 251 321 2
slide 251 321 101 321
sound Liquid 2
xdotool mouseup 1
sound 'Tick V ok' 1 # the pliers come in
sleep 2.5
grip 197 472 3
slide 197 472 47 472
xdotool mouseup 1
sleep 0.6
shot tick-pliers
squash 1
sleep 2.5
grip 362 397 4
slide 362 397 210 397
squash 2
shown Home 2
sleep 0.3
shot home-reward-panel
tap "$NEXT"
await '"kind":"coins"'
sleep 0.3
shot home-coin-shower
panel ReceiveToolUI
sleep 2 # the tool's name, the offer, then "No, thanks" come in one after another
shot home-tool-offer
tap "$LOSE_TOOL"
panel StartUI 2

# --- A player ten levels in, the videos taken: the gift box opened by a video, then the upgrade view.
# The decoration bought pops into its place on the wall; a picture follows, and a drag turns the
# view along the decorated wall. The clock is pinned so the gift box is due whatever the host's date.
prepare decorated --autoplay 1-10 --autoplay-offers accept
play decorated --date 2026-05-01T10:00:00
panel StartUI
shown Home
await '"kind":"ad_loaded","format":"rewarded"' # else the box offers a video not there yet
tap "$GIFT_BOX"
await '"kind":"ad_reward"' # watched to the end
tap "$AD_CLOSE"
await '"kind":"gift_box","event":"opened"'
sleep 0.35
shot home-gift-box-open
await '"kind":"coins"'
sleep 1.5
tap "$DECORATE"
panel UpgradeUI
await '"state":"waiting"' 1
prizes=$(count '"name":"get_prize"')
tap "$UPGRADE_DECOR"
sound get_prize $((prizes + 1))
sleep 0.25
shot home-new-decoration
await '"kind":"item_received"' 1
await '"state":"waiting"' 2
tap "$UPGRADE_FRAME"
await '"kind":"item_received"' 2
await '"state":"waiting"' 3
xdotool mousemove 400 400 mousedown 1
slide 400 400 300 400
sleep 0.3
shot home-upgrade-view
xdotool mouseup 1

# --- The popups the home room raises, each in its own language (the saved game keeps the language of
# its first start, so a prepared one is prepared in it too). The rating question follows the second
# level: the first is prepared, the autoplayer plays the second in the window, and the picture is taken
# once the popup has grown in, before the autoplayer answers it. The advert after that level's tool
# offer is taken on the English run.
rating() { # LANGUAGE
    prepare "rating-$1" --autoplay 1 --language "$1"
    play "rating-$1" --autoplay 2 --language "$1"
    shown RatingPopup
    shot "rating-popup-$1"
}
rating en
await '"kind":"ad_shown","format":"interstitial"'
sleep 0.5
shot ad-interstitial
rating ja
# The consent question, on the first start in a consent region.
play consent --language ru --ads-region eu
shown AskingPopup
sleep 0.2
shot consent-popup-ru
# With no ads to be found, a tap on the gift box's video offer brings the not-ready message; then the
# settings, in the same language.
play not-ready --language de --ads-fill 0
panel StartUI
shown Home
sleep 0.5
tap "$GIFT_BOX"
shown Popup
sleep 0.2
shot ok-popup-de
tap "$POPUP_OK"
await '"scene":"Home","event":"refocus"'
sleep 0.3
tap "$SETTINGS"
shown Settings
sleep 0.3
shot settings-languages-de
quit
echo "screenshots in $out"
