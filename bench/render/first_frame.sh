#!/usr/bin/env bash
# The first presented frame against a bare SDL2 + GL window, taken in turns in one run so machine
# noise falls on all of them alike: the bare window (bare_gl --first-frame), the engine's start-up
# pieces (first_frame) and the window app itself. Prints each one's median and its ratio to the bare
# window. Without a display all three use SDL's offscreen driver; wrap in `xvfb-run -a` for X.
# Usage: bench/render/first_frame.sh [BUILD_DIR] [RUNS]   (default build/release, 15)
#   INSTRUCTIONS=1 adds the instructions each program runs up to its first present (callgrind: the
#   steady figure on a noisy machine), after one warm-up run that fills the shader caches.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
runs="${2:-15}"
bare="$build/bench/render/wagwell_render_bare_gl"
tiny="$build/bench/render/wagwell_render_first_frame"
app="$build/apps/window/wagwell"
for b in "$bare" "$tiny" "$app"; do
    [ -x "$b" ] || { echo "missing $b (build the release preset first)" >&2; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Each program reports milliseconds since the stamp taken just before it starts.
ms() { sed -n 's/.* \([0-9][0-9.]*\) ms after process start.*/\1/p' | head -1; }
for ((i = 0; i < runs; i++)); do
    WAGWELL_LAUNCH_TIME=$EPOCHREALTIME "$bare" --first-frame 2>/dev/null | ms >>"$data/bare"
    WAGWELL_LAUNCH_TIME=$EPOCHREALTIME "$tiny" 2>/dev/null | ms >>"$data/tiny"
    WAGWELL_LAUNCH_TIME=$EPOCHREALTIME WAGWELL_FIRST_FRAME_REPORT=1 "$app" --data "$data/save" --frames 1 2>&1 >/dev/null |
        sed -n 's/.*presented \([0-9][0-9.]*\) ms after process start.*/\1/p' >>"$data/app"
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
b=$(median "$data/bare")
printf 'first presented frame, median of %d runs each:\n' "$runs"
printf '  %-28s %7.1f ms\n' "bare SDL2 + GL window" "$b"
for k in tiny app; do
    m=$(median "$data/$k")
    label="engine start-up (first_frame)"
    [ "$k" = app ] && label="window app (wagwell)"
    printf '  %-28s %7.1f ms  %.2fx the bare window\n' "$label" "$m" "$(awk -v m="$m" -v b="$b" 'BEGIN {print m / b}')"
done

if [ -n "${INSTRUCTIONS:-}" ]; then
    # The driver refuses program binaries made under valgrind natively and the other way round: a
    # cache folder of their own leaves the native one warm.
    export WAGWELL_SHADER_CACHE="$data/valgrind-shaders"
    count() {
        local out="$data/callgrind.$1"
        shift
        for _ in warm measured; do
            rm -f "$out".*
            valgrind --tool=callgrind --dump-after=SDL_GL_SwapWindow --callgrind-out-file="$out" "$@" \
                >/dev/null 2>&1
        done
        awk '/^totals:/ {print $2}' "$out.1"
    }
    bi=$(count bare "$bare" --first-frame)
    ai=$(count app "$app" --data "$data/save" --frames 1)
    echo "instructions up to the first present (callgrind):"
    awk -v b="$bi" -v a="$ai" 'BEGIN {
        printf "  %-28s %7.1f M\n", "bare SDL2 + GL window", b / 1e6
        printf "  %-28s %7.1f M  %.2fx the bare window\n", "window app (wagwell)", a / 1e6, a / b
    }'
fi
