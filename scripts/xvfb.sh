# Sourced by the end-to-end tests and the benchmarks: a private Xvfb display.
#
# start_private_xvfb [SCREEN]  starts Xvfb on a display number it picks itself
# (-displayfd: no race with other tests starting servers at the same moment),
# sets DISPLAY and XVFB_PID, and waits until the server answers.  -noreset
# keeps the server up when its last client leaves: without it the server
# resets after each editor quits, and an editor started in that moment is
# refused ("Unable to start Allegro").  SCREEN defaults to 800x600x24.
start_private_xvfb() {
  local screen="${1:-800x600x24}" fifo display_number=""
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 10 display_number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$display_number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display_number"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}
