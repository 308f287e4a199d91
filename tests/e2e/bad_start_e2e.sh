#!/usr/bin/env bash
# Start-up failures end with a clear line and exit status 1, never a crash.
source "$(dirname "$0")/lib.sh"

# No X display at all, and one that is not there: the line names the display
# tried and why it failed (Allegro itself gives no reason).
start_line="Unable to start Allegro (is an X display available?): display"
status=0
env -u DISPLAY "$BUILD_DIR/pelkin" >"$WORK/out" 2>&1 || status=$?
[ "$status" = "1" ] || fail "no display: exit status $status"
grep -qF "$start_line none: no X display is set" "$WORK/out" || fail "no display: no clear message: $(cat "$WORK/out")"
pass "no display"
status=0
DISPLAY=:987654 "$BUILD_DIR/pelkin" >"$WORK/out" 2>&1 || status=$?
[ "$status" = "1" ] || fail "missing display: exit status $status"
grep -qF "$start_line :987654: the X display could not be opened" "$WORK/out" || fail "missing display: $(cat "$WORK/out")"
pass "a display that is not there"

start_xvfb
mkdir -p "$WORK/copy"
cp "$BUILD_DIR/pelkin" "$BUILD_DIR/filters.rc" "$WORK/copy/"

check_bad_resources() {
  local what="$1"
  status=0
  "$WORK/copy/pelkin" >"$WORK/out" 2>&1 || status=$?
  [ "$status" = "1" ] || fail "$what: exit status $status"
  grep -q "Error loading pel_dat.dat" "$WORK/out" || fail "$what: message: $(cat "$WORK/out")"
  pass "$what"
}

rm -f "$WORK/copy/pelkin.dat"
check_bad_resources "missing pelkin.dat"

head -c 100 "$BUILD_DIR/pelkin.dat" >"$WORK/copy/pelkin.dat"
check_bad_resources "truncated pelkin.dat"

# A valid datafile that holds one 2 x 2 bitmap and nothing else.
printf 'slh.ALL.\0\0\0\001BMP \0\0\0\012\0\0\0\012\0\010\0\002\0\002\001\002\003\004' >"$WORK/copy/pelkin.dat"
check_bad_resources "datafile without the resource table"

# The whole table, but with a font stored as a plain data object.
python3 - "$BUILD_DIR/pelkin.dat" "$WORK/copy/pelkin.dat" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
assert b'FONT_DEFAULTFONT' in data
open(sys.argv[2], 'wb').write(data.replace(b'FONT_DEFAULTFONT', b'FONT_DEFAULTDATA', 1))
PY
check_bad_resources "an object of the wrong kind"

cp "$BUILD_DIR/pelkin.dat" "$WORK/copy/pelkin.dat"
chmod 000 "$WORK/copy/pelkin.dat"
if [ "$(id -u)" -ne 0 ]; then check_bad_resources "unreadable pelkin.dat"; fi
chmod 644 "$WORK/copy/pelkin.dat"

# A scale the window cannot have: told before anything starts, as a wrong
# command line (status 2).
for bad in "--scale 5" "--scale=0" "--scale"; do
  status=0
  # shellcheck disable=SC2086
  "$WORK/copy/pelkin" $bad >"$WORK/out" 2>&1 || status=$?
  [ "$status" = "2" ] || fail "pelkin $bad: exit status $status"
  grep -q -- "--scale takes 1, 2, 3, 4 or auto" "$WORK/out" || fail "pelkin $bad: message: $(cat "$WORK/out")"
  ! grep -q "datafile position" "$WORK/out" || fail "pelkin $bad went on starting"
done
pass "a wrong --scale"

# A wrong PELKIN_SCALE is told and left aside: the editor starts as without it.
PELKIN_SCALE=9 "$WORK/copy/pelkin" >"$WORK/out" 2>&1 &
editor=$!
for _ in $(seq 1 50); do
  window=$(xdotool search --name '^Pelkin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break; sleep 0.1
done
sleep 1  # the window is made small and then given its size
size=$(xdotool getwindowgeometry "${window:-0}" 2>/dev/null | awk '/Geometry/ {print $2}')
kill -KILL "$editor"; wait "$editor" 2>/dev/null || true
[ "$size" = "640x480" ] || fail "PELKIN_SCALE=9: window ${size:-not opened}"
grep -q "PELKIN_SCALE=9 left aside: the scale is 1, 2, 3, 4 or auto" "$WORK/out" || fail "PELKIN_SCALE=9: message: $(cat "$WORK/out")"
pass "a wrong PELKIN_SCALE"
