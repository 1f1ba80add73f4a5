#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every one, printing its table,
# then the game's frame times in a 1280x720 window (Xvfb), then the suite's
# one table of every figure side by side (bench/suite).
#   scripts/bench.sh                             everything
#   scripts/bench.sh --table                     the suite's table alone
#   scripts/bench.sh --benchmark_filter=Frame    the detailed tables, filtered
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPLATE_TESTS=OFF -DLPLATE_DESKTOP=OFF >/dev/null
cmake --build build/bench --target benchmarks
# The game as played: the optimised build of scripts/play.sh.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLPLATE_TESTS=OFF -DLPLATE_BENCH=OFF >/dev/null
cmake --build build/release --target lplate floor_window
in_window() { SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
if [ "${1:-}" != --table ]; then
  for b in build/bench/bench/*/bench_*; do
    [ -x "$b" ] || continue
    [ "${b##*/}" = bench_suite ] && continue
    echo "== ${b##*/}"
    "$b" "$@"
  done
  [ $# -eq 0 ] || exit 0

  # Drawing without waiting for the display (goal: p99 under 16.7 ms, one
  # 60 Hz frame).
  echo "== window frame times (Xvfb, 1280x720; goal p99 < 16.7 ms)"
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  echo "-- the splash and menu, untouched"
  in_window build/release/lplate --data-dir "$data/menu" --bench-frames 1200
  echo "-- parking level 1 (scene 2) and traffic level 1 (scene 3), played by the autopilot"
  in_window build/release/lplate --data-dir "$data/levels" --script bench/desktop/level_frames.auto --frame-times
fi
# The suite runs the game as a process of its own in a window for the
# start-up, idle, frame-time and memory figures, the floor program
# (bench/desktop/floor_window) beside it.
echo "== bench_suite"
in_window build/bench/bench/suite/bench_suite --game build/release/lplate --floor build/release/floor_window
