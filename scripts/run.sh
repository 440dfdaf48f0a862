#!/usr/bin/env bash
# Sets up the machine, builds and starts the game. With no display it says so and runs the
# headless game instead, printing what happens. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
apps=build/release/apps
window="$apps/window/wagwell"
headless="$apps/headless/wagwell-headless"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ]; then
  exec "$window" "$@"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found (DISPLAY is not set); running wagwell-headless instead" >&2
fi
exec "$headless" "$@"
