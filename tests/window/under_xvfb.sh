#!/usr/bin/env bash
# under_xvfb.sh COMMAND [ARG]...: runs COMMAND with DISPLAY on a private X
# server (xvfb.sh) and passes on its exit status.
set -euo pipefail
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (scripts/install-deps.sh --test installs it)"; exit 1; }
done
dir=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
start_xvfb "$dir" || exit 1
# As for the game in window_test.sh: the system's software GL and D-Bus keep
# memory to the end that LeakSanitizer cannot tell from a leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy
"$@"
