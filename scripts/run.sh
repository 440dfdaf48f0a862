#!/usr/bin/env bash
# Sets up the machine, builds and starts the game. With no display it says so and runs the
# headless game instead, printing what happens. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
bin=build/release/apps
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$bin/wagwell" ]; then
  exec "$bin/wagwell" "$@"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found (DISPLAY is not set); running wagwell-headless instead" >&2
fi
exec "$bin/wagwell-headless" "$@"
