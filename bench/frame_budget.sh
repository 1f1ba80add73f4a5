#!/usr/bin/env bash
# frame_budget.sh OLD_GAME NEW_GAME [ROUNDS] [-- GAME_OPTIONS...]
#
# The frame budget before and after a change, measured in one run: both games (Release builds
# of lplate, e.g. main's and a branch's) play bench/desktop/level_frames.auto - parking level 1
# and traffic lesson 1, each driven to its end by the autopilot - in a 1280x720 window on a
# private X server (Xvfb, software GL), with --frame-times, on 4 cores and pinned to 2. Runs
# alternate between the games (old first in odd rounds, new first in even ones), so that a
# change in the machine's load falls on both alike. Prints a table of each case's frame times,
# p50 and p99 (the median over the rounds), against the goals: p99 at most 8 ms on 4 cores and
# 16.7 ms on 2; and the machine's load average before and after each run.
#
# ROUNDS defaults to 2 (each round is four runs of a minute or two). GAME_OPTIONS go to both
# games (--antialias 4). The cores are CORES4 and CORES2 (taskset lists; 0-3 and 0-1 unless
# set): on a shared machine, pick idle ones. Software GL draws on as many threads as it is
# given cores (LP_NUM_THREADS), as it would on a machine with that many.
set -euo pipefail

usage() { echo "usage: $0 OLD_GAME NEW_GAME [ROUNDS] [-- GAME_OPTIONS...]" >&2; exit 2; }
[ $# -ge 2 ] || usage
old=$(realpath "$1") new=$(realpath "$2")
shift 2
rounds=2
if [ $# -gt 0 ] && [ "$1" != -- ]; then rounds=$1; shift; fi
[ $# -eq 0 ] || { [ "$1" = -- ] || usage; shift; }
options=("$@")
[[ $rounds =~ ^[1-9][0-9]*$ ]] || usage
for game in "$old" "$new"; do
  [ -x "$game" ] || { echo "frame budget: $game is not a program" >&2; exit 2; }
done
for tool in Xvfb xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "frame budget: $tool is missing" >&2; exit 2; }
done
cores4=${CORES4:-0-3} cores2=${CORES2:-0-1}
root=$(cd "$(dirname "$0")/.." && pwd)
script=$root/bench/desktop/level_frames.auto

work=$(mktemp -d)
. "$root/tests/window/xvfb.sh"
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" >&2 || exit 1

load() { cut -d' ' -f1 /proc/loadavg; }
count() { taskset -c "$1" nproc; }

# run NAME GAME CORES: one play of the level script; appends "NAME CORES SCENE P50 P99" lines
# to $work/figures, one for each level scene.
run() {
  local name=$1 game=$2 cores=$3 data out before after
  data=$(mktemp -d -p "$work")
  out=$work/out.txt
  before=$(load)
  if ! LP_NUM_THREADS=$(count "$cores") SDL_AUDIODRIVER=dummy taskset -c "$cores" \
    "$game" --data-dir "$data" --script "$script" --frame-times "${options[@]}" >"$out" 2>&1; then
    echo "frame budget: $name on cores $cores failed:" >&2
    tail -n 20 "$out" >&2
    exit 1
  fi
  after=$(load)
  rm -rf "$data"
  # "scene N: F frames, median M ms, p99 P ms, ..." from --frame-times; scene 2 is the
  # parking level, 3 the traffic lesson.
  local figures
  figures=$(sed -n 's/^scene \([23]\): [0-9]* frames, median \([0-9.e+-]*\) ms, p99 \([0-9.e+-]*\) ms.*/\1 \2 \3/p' "$out")
  [ -n "$figures" ] || { echo "frame budget: $name printed no level's frame times" >&2; exit 1; }
  sed "s/^/$name $cores /" <<<"$figures" >>"$work/figures"
  printf 'frame budget: %-3s on cores %-5s load %5s -> %5s; p50/p99 ms: parking %s, traffic %s\n' \
    "$name" "$cores" "$before" "$after" "$(awk '$1 == 2 { printf "%.1f/%.1f", $2, $3 }' <<<"$figures")" \
    "$(awk '$1 == 3 { printf "%.1f/%.1f", $2, $3 }' <<<"$figures")" >&2
  echo "$before $after" >>"$work/loads"
}

echo "frame budget: $rounds rounds of $old (old) and $new (new)${options[*]:+, options ${options[*]}}" >&2
for ((r = 1; r <= rounds; r++)); do
  for cores in "$cores4" "$cores2"; do
    if ((r % 2)); then
      run old "$old" "$cores"; run new "$new" "$cores"
    else
      run new "$new" "$cores"; run old "$old" "$cores"
    fi
  done
done

# The median over the rounds of each figure, by case, in ms to a tenth.
median() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f\n", m }'; }
loads=$(tr ' ' '\n' <"$work/loads" | sort -g)
echo
echo "Frame times, ms, in a 1280x720 window on software GL; median of $rounds round(s)"
echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores online;" \
  "load average $(head -n1 <<<"$loads") to $(tail -n1 <<<"$loads") during the runs"
printf '%-16s %-6s %8s %8s %8s %8s %9s\n' case cores "old p50" "new p50" "old p99" "new p99" "p99 goal"
for cores in "$cores4" "$cores2"; do
  goal=16.7
  [ "$(count "$cores")" -ge 4 ] && goal=8.0
  for scene in 2 3; do
    median_of() { awk -v n="$1" -v c="$cores" -v s="$scene" -v f="$2" '$1 == n && $2 == c && $3 == s { print $f }' "$work/figures" | median; }
    label=$([ "$scene" = 2 ] && echo "parking level 1" || echo "traffic lesson 1")
    printf '%-16s %-6s %8s %8s %8s %8s %9s\n' "$label" "$cores" "$(median_of old 4)" \
      "$(median_of new 4)" "$(median_of old 5)" "$(median_of new 5)" "$goal"
  done
done
