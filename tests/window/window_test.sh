#!/usr/bin/env bash
# window_test.sh GAME SCRIPT OUTDIR [X Y AFTER]...
#
# Plays SCRIPT in the game's window on a private X server (Xvfb, 1280x720,
# on a free display), with the PNG screenshots it takes
# written into OUTDIR (the script names them; they are checked in name
# order). For each X Y AFTER, in turn, once OUTDIR/AFTER exists the mouse
# clicks the window at (X, Y) - reference pixels, which are window pixels
# at 1280x720. The script says when its screen is ready for that click: it
# waits until the button there is clickable (`wait until clickable REF true
# within S`) and only then takes the screenshot AFTER, which the game writes
# once the frame showing it is presented. After each click the script takes
# a further screenshot or ends. Every wait is bounded in real time (three
# minutes: a script may play a minute of game time before its first click,
# as ads.auto waits out the rest between full-screen ads, and a loaded
# machine draws its frames slower than real time) and fails with a line
# naming what never came. An X of double:X
# double-clicks there instead; key:NAME S AFTER holds the key NAME (an X
# keysym: Up, space) for S seconds, or, when S is a file name, until OUTDIR/S
# exists.
#
# Passes when the script passes (exit 0) and every screenshot is a
# 1280x720 picture that is not one flat colour and differs from the one
# before it. Works as root and without any display of its own.
set -euo pipefail

game=$1 script=$2 out=$3
shift 3
clicks=("$@")

for tool in Xvfb xdotool identify compare; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (scripts/install-deps.sh --test installs it)"; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"

. "$(dirname "$0")/xvfb.sh"
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

start_xvfb "$out" || exit 1

# A test that records the sound asks for SDL's disk driver instead.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In a sanitized build the game keeps every AddressSanitizer check but the
# leak report at exit: the system's software GL (Mesa) and D-Bus leave
# allocations there, now and then from libraries already unloaded, which
# LeakSanitizer can name no library for. The game's own memory is
# leak-checked by the unit and scenario tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

(cd "$out" && exec "$game" --script "$script") >"$out/game.log" 2>&1 &
game_pid=$!

# wait_for COMMAND...: until it succeeds, for at most three minutes of real
# time; once the game has ended, its last answer.
wait_for() {
  for _ in $(seq 3600); do
    "$@" && return 0
    kill -0 "$game_pid" 2>/dev/null || { "$@"; return; }
    sleep 0.05
  done
  return 1
}
shot_count() { find "$out" -maxdepth 1 -name '*.png' | wc -l; }
more_shots_than() { [ "$(shot_count)" -gt "$1" ]; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

for ((i = 0; i + 2 < ${#clicks[@]}; i += 3)); do
  x=${clicks[i]} y=${clicks[i + 1]} after=${clicks[i + 2]}
  if ! wait_for test -e "$out/$after"; then
    game_ended && echo "window test: the game ended before $after" ||
      echo "window test: $after never appeared within three minutes"
    kill "$game_pid" 2>/dev/null || true
    break
  fi
  shots=$(shot_count)
  # The window is centred on a screen of its own size, so its pixels are
  # screen pixels: the click goes to the root position under which the
  # window lies, with no need to find the window by name first (which a
  # loaded X server can be slow to answer).
  if [[ $x == key:* ]]; then
    # With no window manager nothing gives the window the keyboard focus:
    # the key goes to the window under the pointer, focused for it.
    xdotool mousemove --sync 640 360
    under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
    xdotool windowfocus --sync "${under:-0}" keydown "${x#key:}"
    if [[ $y =~ ^[0-9.]+$ ]]; then
      sleep "$y"
    else
      wait_for test -e "$out/$y" || echo "window test: $y never appeared within three minutes"
    fi
    xdotool keyup "${x#key:}"
    echo "held ${x#key:} from $after until $y"
  else
    if [[ $x == double:* ]]; then
      x=${x#double:}
      xdotool mousemove --sync "$x" "$y" click --repeat 2 --delay 80 1
    else
      xdotool mousemove --sync "$x" "$y" click 1
    fi
    # Names the window the click landed on, for the log should it miss.
    under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
    echo "clicked ($x, $y) on window ${under:-?} \"$(xdotool getwindowname "${under:-0}" 2>/dev/null)\" after $after"
  fi
  # The click's (or key's) effect: the script's next screenshot, or its end.
  if ! wait_for more_shots_than "$shots" && ! game_ended; then
    echo "window test: no screenshot followed the input at ($x, $y) after $after within three minutes"
    kill "$game_pid" 2>/dev/null || true
    break
  fi
done

status=0
wait "$game_pid" || status=$?
game_pid=
cat "$out/game.log"
if [ "$status" -ne 0 ]; then
  echo "window test: the game ended with status $status"
  exit 1
fi

shots=("$out"/*.png)
[ -e "${shots[0]}" ] || { echo "window test: the script saved no screenshot"; exit 1; }
prev=
for shot in "${shots[@]}"; do
  read -r w h spread < <(identify -format '%w %h %[fx:standard_deviation]\n' "$shot")
  if [ "$w" != 1280 ] || [ "$h" != 720 ]; then
    echo "window test: $(basename "$shot") is ${w}x$h, not 1280x720"; exit 1
  fi
  if awk -v s="$spread" 'BEGIN { exit !(s < 0.01) }'; then
    echo "window test: $(basename "$shot") is blank (one flat colour)"; exit 1
  fi
  if [ -n "$prev" ]; then
    # compare prints the number of differing pixels and exits 1 when there are any.
    differing=$(compare -metric AE "$prev" "$shot" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then
      echo "window test: $(basename "$shot") is the same picture as $(basename "$prev")"; exit 1
    fi
    echo "$(basename "$shot"): $differing pixels differ from $(basename "$prev")"
  fi
  prev=$shot
done
echo "window test: ${#shots[@]} screenshots checked"
