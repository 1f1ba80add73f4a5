#!/usr/bin/env bash
# Builds lplate with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test through CTest: unit tests (GoogleTest), scenario scripts, the
# window tests, ten seconds of each fuzz target. Without arguments it leaves
# out the label "long" (a thousand kills, a minute of each fuzz target);
# arguments go to CTest instead (-L long runs those).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLPLATE_SANITIZE=ON -DLPLATE_BENCH=OFF -DLPLATE_FUZZ=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
[ $# -eq 0 ] && set -- -LE long
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
