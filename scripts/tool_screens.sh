#!/usr/bin/env bash
# Pictures of the tools of levels 11-22 at work, and how smoothly those levels play in the window.
# wagwell-headless brings a saved game up to just before each level; the window app's autoplayer then
# plays the level under a virtual display, and each picture is taken when the tool's own event says
# it is at its busiest, after a short settle.
# Then the home start panel on a notched phone, the settings (English, German), the consent choices
# and the debug screen.
# Frame figures: each level once more at 640 x 1136, the autoplayer's summary kept per level (the
# whole level, and the frames while a tool is in hand).
# Usage: scripts/tool_screens.sh [OUT_DIR [FIGURES_FILE]]
#   (defaults docs/screens and /tmp/shots-figures.txt). SKIP_SHOTS=1, SKIP_SCREENS=1 or
#   SKIP_FIGURES=1 leave a part out, LEVELS="13 18" takes only those levels' tool pictures,
#   BUILD=folder takes the binaries from another build, SAVES=folder keeps the prepared saved games
#   there for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
figures="${2:-/tmp/shots-figures.txt}"
mkdir -p "$out"
build="${BUILD:-build/release}"
bin=$build/apps/window/wagwell
headless=$build/apps/headless/wagwell-headless
if [ ! -x "$bin" ] || [ ! -x "$headless" ]; then scripts/build.sh release >/dev/null; fi
work=$(mktemp -d)
xvfb=
app=
run=
quit() { # ends the running app, if any
    [ -n "$app" ] || return 0
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}
display() { # WIDTHxHEIGHT: a virtual screen of that size, in place of the one before
    quit
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    local n=77
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    export DISPLAY=:$n
    Xvfb "$DISPLAY" -screen 0 "$1x24" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
trap 'quit; [ -z "$xvfb" ] || kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy WAGWELL_NO_URL_OPEN=1

# The app runs under a pseudo-terminal with its event log on standard output, a line at a time, so
# each event can be waited on as it happens. No adverts: none may cover a tool.
play() { # NAME ARGS...: starts the window app on the saved game in $work/NAME, its log in $work/NAME.log
    quit
    run=$work/$1
    shift
    mkdir -p "$run"
    SHELL=/bin/bash script -qfec "$(printf '%q ' "$bin" --data "$run" --events /dev/stdout --ads-fill 0 "$@")" \
        /dev/null >"$run.log" 2>&1 </dev/null &
    app=$!
}
count() { # lines in the log with PATTERN (0 before the log is there)
    local n
    n=$(grep -ac -- "$1" "$run.log" 2>/dev/null || true)
    echo "${n:-0}"
}
await() { # PATTERN [N]: until the log holds N lines (default 1) with PATTERN; at most 180 s
    for _ in $(seq 1800); do
        [ "$(count "$1")" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    echo "tool_screens: waited 180 s for ${2:-1} x $1; the app's last events:" >&2
    grep -av sound_played "$run.log" | tail -5 >&2
    exit 1
}
event() { await "\"kind\":\"$1\"" "${2:-1}"; }
shot() { import -window root "$out/$1.png"; }

# Saved games just before each level, each played on from the one before (the same as playing
# 1 to N-1 in one go, in a twelfth of the time).
saves=${SAVES:-$work/saves}
if [ ! -d "$saves/10" ]; then
    mkdir -p "$saves/10"
    "$headless" --data "$saves/10" --autoplay 1-10 >"$saves/10.log" 2>&1 ||
        { echo "tool_screens: preparing levels 1-10 failed:" >&2; tail -3 "$saves/10.log" >&2; exit 1; }
fi
for n in $(seq 11 21); do
    [ ! -d "$saves/$n" ] || continue
    cp -r "$saves/$((n - 1))" "$saves/$n"
    "$headless" --data "$saves/$n" --autoplay "$n" >"$saves/$n.log" 2>&1 ||
        { echo "tool_screens: preparing level $n failed:" >&2; tail -3 "$saves/$n.log" >&2; exit 1; }
done
level() { # N NAME ARGS...: plays level N in the window on a copy of the save made just before it
    local n=$1 name=$2
    shift 2
    rm -rf "${work:?}/$name"
    cp -r "$saves/$((n - 1))" "$work/$name"
    play "$name" --autoplay "$n" "$@"
}

if [ -z "${SKIP_SHOTS:-}" ]; then
    display 540x960
    wants() { [ -z "${LEVELS:-}" ] || [[ " $LEVELS " == *" $1 "* ]]; }
    # Level 11: the soap's foam shows on the muddy leg, then the spray cuts a clean stripe.
    if wants 11; then
        level 11 wash
        event bubble_shown 11
        sleep 0.2
        shot tool-soap
        event bubble_washed 6
        sleep 0.3
        shot tool-sprayer
    fi
    # Level 12: the perfume's spray in a smell cloud, then the hand rubbing in the cream.
    if wants 12; then
        level 12 care
        event germs_sprayed 1
        sleep 0.3
        shot tool-perfume
        event cream_hand_ready
        sleep 1.2
        shot tool-healing-cream
    fi
    # Level 13: a second into the winding.
    if wants 13; then
        level 13 wrap
        event bandage_snapped
        sleep 1.5
        shot tool-bandage
    fi
    # Level 14: the vacuum with a flea flying into it.
    if wants 14; then
        level 14 vacuum
        event flea_caught 1
        sleep 0.1
        shot tool-vacuum
    fi
    # Level 16: the decal just down on the pad, its heart showing.
    if wants 16; then
        level 16 decal
        event decal_snapped
        sleep 0.5
        shot tool-pad-decal
    fi
    # Level 17: the floss in the gap of the first morsel, mid-stroke.
    if wants 17; then
        level 17 floss
        event floss_snapped 1
        sleep 0.4
        shot tool-floss
    fi
    # Level 18: the extractor squeezing, the core half out; then the remover mid-scrub.
    if wants 18; then
        level 18 skin
        event pimple_locked
        sleep 0.6
        shot tool-acne-extractor
        await '"kind":"callus_dust","on":true'
        sleep 1.5
        shot tool-callus-remover
    fi
    # Level 19: the comb over a tuft; then a cut hair falling.
    if wants 19; then
        level 19 fur
        event tuft_combed 1
        sleep 0.2
        shot tool-comb
        event hair_shaved 1
        sleep 0.4
        shot tool-shaver
    fi
    # Level 20: two caps on, the third on its way (it snaps on 2.2 s after the second).
    if wants 20; then
        level 20 covers
        event claw_covered 2
        sleep 2
        shot tool-claw-covers
    fi
    # Level 22: the trimmer sweeping over the heart patch, a few seconds after the newspaper is done.
    if wants 22; then
        level 22 trimmer
        await '"kind":"autoplay_task","level":22,"task":1,'
        sleep 4
        shot tool-pattern-trimmer
    fi
    quit
    echo "tool pictures in $out"
fi

# The home start panel on a phone with a notch, and the settings, consent and debug screens, played
# with the mouse. Taps are window pixels at 540 x 960 (a 640 x 1136 design screen scaled by 540/640).
if [ -z "${SKIP_SCREENS:-}" ]; then
    tap() { # X Y: a press held for a tenth of a second, as a finger taps
        xdotool mousemove "$1" "$2" mousedown 1
        sleep 0.1
        xdotool mouseup 1
    }
    shown() { await "\"scene\":\"$1\",\"event\":\"shown\"" "${2:-1}"; }
    panel() { await "\"name\":\"$1\",\"event\":\"shown\"" "${2:-1}"; }
    display 540x1170 # the notch phone's window, halved
    play notch --device-profile notch
    panel StartUI
    shown Home
    sleep 0.5
    shot home-notch
    quit
    display 540x960
    play settings
    panel StartUI
    shown Home
    sleep 0.5
    tap 434 49 # the settings button
    shown Settings
    sleep 0.4
    shot settings-en
    tap 370 466 # the language list
    sleep 0.8
    tap 325 757 # Deutsch
    await '"name":"language"'
    sleep 0.8
    shot settings-de
    # Two quick presses, the third held for 3 s, on the title: the debug screen.
    tap 270 130
    sleep 0.15
    tap 270 130
    sleep 0.15
    xdotool mousemove 270 130 mousedown 1
    sleep 3.3
    xdotool mouseup 1
    shown DebugSettings
    sleep 0.4
    shot debug-screen
    # The consent question, on the first start in a consent region: Choose, then "Let me choose".
    play consent --ads-region eu
    shown AskingPopup
    sleep 0.4
    tap 270 680
    sleep 1
    tap 270 800
    shown PrivacySetting
    sleep 0.4
    shot privacy-consent
    quit
    echo "screens in $out"
fi

if [ -z "${SKIP_FIGURES:-}" ]; then
    display 640x1136
    tools=([11]="soap, sprayer" [12]="perfume, healing cream" [13]="tweezers, bandage"
        [14]="pliers, vacuum" [15]="newspaper, soap, sprayer" [16]="X-ray, pad decal" [17]="floss, pliers"
        [18]="acne extractor, callus remover" [19]="comb, shaver" [20]="nail clippers, claw covers"
        [21]="tweezers, floss" [22]="newspaper, pattern trimmer, comb")
    : >"$figures"
    for n in $(seq 11 22); do
        level "$n" "figures-$n" --width 640 --height 1136
        wait "$app" || { echo "tool_screens: level $n in the window failed:" >&2; tail -3 "$run.log" >&2; }
        app=
        summary=$(grep -a 'fps, longest frame' "$run.log" | tail -1 | tr -d '\r' || true)
        fps=$(sed -n 's/.*: \([0-9.]*\) fps, longest frame \([0-9.]*\) ms.*/\1/p' <<<"$summary" | head -1)
        longest=$(sed -n 's/.*: \([0-9.]*\) fps, longest frame \([0-9.]*\) ms.*/\2/p' <<<"$summary" | head -1)
        # While a tool is in hand: from each task's start to its end (scene loads fall outside).
        inuse=$(sed -n 's/.*tools in use: [0-9]* frames, \([0-9.]*\) fps, longest frame \([0-9.]*\) ms.*/\1 fps, longest frame \2 ms/p' <<<"$summary")
        printf 'level %s | %s | %s fps | longest frame %s ms | tools in use: %s\n' "$n" "${tools[$n]}" \
            "${fps:-?}" "${longest:-?}" "${inuse:-?}" | tee -a "$figures"
    done
    echo "frame figures in $figures"
fi
