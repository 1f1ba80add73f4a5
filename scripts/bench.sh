#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every one, printing its table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPLATE_TESTS=OFF -DLPLATE_DESKTOP=OFF >/dev/null
cmake --build build/bench --target benchmarks
for b in build/bench/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== ${b##*/}"
  "$b" "$@"
done
