#!/usr/bin/env bash
# X servers reset when their last client leaves unless started with
# -noreset, and a client connecting in that moment is refused: an editor
# started right after another one quit failed with "Unable to start Allegro".
# The test servers are started with -noreset, so such a start always works;
# on a server that does reset, a refused start now says which display it
# tried and why.
source "$(dirname "$0")/lib.sh"
start_xvfb
RESETTING_PID=""
trap '[ -n "$RESETTING_PID" ] && kill "$RESETTING_PID" 2>/dev/null; cleanup' EXIT

# Starts the editor the moment the only other client leaves; answers 0 when
# it came up (it is then ended), 1 when it was refused.
start_as_last_leaves() {
  "$BUILD_DIR/tests/close_and_exec" "$APP/pelkin" >"$WORK/out" 2>&1 &
  local pid=$!
  sleep 0.5
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
    sleep 0.2
    return 0
  fi
  wait "$pid" 2>/dev/null || true
  return 1
}

for i in $(seq 1 12); do
  start_as_last_leaves || fail "start $i was refused by the test X server: $(cat "$WORK/out")"
done
pass "12 starts as the last client left: none refused (-noreset)"

fifo="$(mktemp -u)"; mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
RESETTING_PID=$!
read -r -t 10 number <"$fifo" || fail "the resetting Xvfb did not start"
rm -f "$fifo"
export DISPLAY=":$number"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
for i in $(seq 1 40); do
  start_as_last_leaves && continue
  grep -qE "^Unable to start Allegro \(is an X display available\?\): display :$number: .{10,}" "$WORK/out" \
    || fail "the refused start does not say what failed: $(cat "$WORK/out")"
  pass "a start refused by a resetting server names display :$number and a reason ($(grep -o 'the X .*' "$WORK/out"))"
  exit 0
done
pass "(the resetting server refused none of 40 starts this time)"
