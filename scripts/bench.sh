#!/usr/bin/env bash
# Builds the benchmarks optimised and runs every one, printing its table, then
# the suite's one table of every figure side by side (bench/suite).
#   scripts/bench.sh                             everything
#   scripts/bench.sh --table                     the suite's table alone
#   scripts/bench.sh --benchmark_filter=Frame    the detailed tables, filtered
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPLATE_TESTS=OFF -DLPLATE_DESKTOP=OFF >/dev/null
cmake --build build/bench --target benchmarks
if [ "${1:-}" != --table ]; then
  for b in build/bench/bench/*/bench_*; do
    [ -x "$b" ] || continue
    [ "${b##*/}" = bench_suite ] && continue
    echo "== ${b##*/}"
    "$b" "$@"
  done
  [ $# -eq 0 ] || exit 0
fi
echo "== bench_suite"
build/bench/bench/suite/bench_suite
