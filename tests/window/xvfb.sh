# Sourced by the window tests: start_xvfb DIR starts a private X server
# (Xvfb, 1280x720, no window manager) and sets DISPLAY to it; its pid is
# in xvfb_pid, for the caller's cleanup to stop. DIR keeps its log.
#
# Xvfb picks a display number no other X server holds (-displayfd) and
# writes it once it accepts connections, so tests may run side by side.
# -noreset: by default the server resets itself each time its last client
# leaves (here: the check below, then the game's own display check), and a
# client connecting meanwhile is refused; the game then has no display.
xvfb_pid=
start_xvfb() {
  local dir=$1 display=
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if [ -s "$dir/display" ]; then display=":$(head -n 1 "$dir/display")"; break; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$display" ] || ! DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "window test: the X server did not start"
    cat "$dir/xvfb.log"
    return 1
  fi
  export DISPLAY=$display
}
