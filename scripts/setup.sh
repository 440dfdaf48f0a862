#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git time
  python3 # the content generators, which the tests run to check the committed content
  clang libclang-rt-dev llvm # the clang build; libFuzzer and the sanitizer runtimes; stack symbols
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbullet-dev nlohmann-json3-dev libglm-dev
  libsqlite3-dev libstb-dev libgl-dev libegl-dev libgles-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick mesa-utils libgl1-mesa-dri libegl-mesa0
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The game font lives beside the content (the engine looks there first); the Debian package is its
# source. Not committed: it is 5 MB and the package already carries it.
FONT_SRC=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
FONT_DIR="$(cd "$(dirname "$0")/.." && pwd)/resources/fonts"
if [ -f "$FONT_SRC" ] && [ ! -f "$FONT_DIR/wqy-microhei.ttc" ]; then
  mkdir -p "$FONT_DIR"
  cp "$FONT_SRC" "$FONT_DIR/"
  echo "setup: copied the game font to resources/fonts"
fi
