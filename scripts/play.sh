#!/usr/bin/env bash
# Builds lplate and starts it: in a window where there is a display, else
# headless play with its progress on the terminal. Extra arguments go to
# the game (e.g. --data-dir DIR, --headless, --seconds 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLPLATE_TESTS=OFF -DLPLATE_BENCH=OFF >/dev/null
cmake --build build/release --target lplate
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/lplate "${args[@]}"
