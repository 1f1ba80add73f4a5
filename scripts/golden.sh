#!/usr/bin/env bash
# Records the golden runs again: every level played by the autopilot
# (tests/golden/record.auto), each kept as tests/golden/m<mode>-l<level>.lpr
# with the line its replay prints in tests/golden/golden.txt, which the test
# golden.runs checks. Run it when a change is meant to change play (a car's
# settings, a level's layout, the physics) and say so in the commit.
#
#   scripts/golden.sh                # with build/test/lplate (built if needed)
#   LPLATE=build/release/lplate scripts/golden.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=${LPLATE:-build/test/lplate}
if [ -z "${LPLATE:-}" ]; then
  cmake --build build/test --target lplate >/dev/null
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --script tests/golden/record.auto --data-dir "$data"
rm -f tests/golden/*.lpr
: > tests/golden/golden.txt
for run in "$data"/replays/run-*.lpr; do
  line=$("$game" --headless --replay "$run")
  read -r _ _ mode _ level _ <<< "$line"
  name=$(printf 'm%d-l%02d.lpr' "$mode" "$level")
  cp "$run" "tests/golden/$name"
  echo "$name $line" >> tests/golden/golden.txt
done
cat tests/golden/golden.txt
