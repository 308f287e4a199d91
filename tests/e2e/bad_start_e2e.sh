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

# The line scripts look for stays on standard output as it always was; the
# one on standard error names the real file by its full path and says why
# (an extended regular expression after "pelkin: PATH: ").
check_bad_resources() {
  local what="$1" reason="$2"
  status=0
  "$WORK/copy/pelkin" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" = "1" ] || fail "$what: exit status $status"
  grep -q "Error loading pel_dat.dat" "$WORK/out" || fail "$what: message: $(cat "$WORK/out")"
  grep -qxE "pelkin: $WORK/copy/pelkin\.dat: $reason" "$WORK/err" || fail "$what: standard error: $(cat "$WORK/err")"
  ! grep -q "^pelkin: " "$WORK/out" || fail "$what: the reason went to standard output"
  pass "$what"
}

rm -f "$WORK/copy/pelkin.dat"
check_bad_resources "missing pelkin.dat" "no such file"

mkdir "$WORK/copy/pelkin.dat"
check_bad_resources "a folder in the place of pelkin.dat" "is a folder"
rmdir "$WORK/copy/pelkin.dat"

head -c 100 "$BUILD_DIR/pelkin.dat" >"$WORK/copy/pelkin.dat"
check_bad_resources "truncated pelkin.dat" "damaged at byte (100|[1-9][0-9]?): .*object 0.*"

# A valid datafile that holds one 2 x 2 bitmap and nothing else.
printf 'slh.ALL.\0\0\0\001BMP \0\0\0\012\0\0\0\012\0\010\0\002\0\002\001\002\003\004' >"$WORK/copy/pelkin.dat"
check_bad_resources "datafile without the resource table" "damaged at byte 8: it holds 1 object, the editor needs 107"

# The whole table, but with a font stored as a plain data object: the byte
# named is that of its type.
at=$(python3 - "$BUILD_DIR/pelkin.dat" "$WORK/copy/pelkin.dat" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
assert b'FONT_DEFAULTFONT' in data
open(sys.argv[2], 'wb').write(data.replace(b'FONT_DEFAULTFONT', b'FONT_DEFAULTDATA', 1))
print(data.find(b'FONT_DEFAULTFONT') + len('FONT_DEFAULT'))
PY
)
check_bad_resources "an object of the wrong kind" "damaged at byte $at: object 62 is a DATA where a font belongs"

cp "$BUILD_DIR/pelkin.dat" "$WORK/copy/pelkin.dat"
chmod 000 "$WORK/copy/pelkin.dat"
if [ "$(id -u)" -ne 0 ]; then
  check_bad_resources "unreadable pelkin.dat" "cannot be read \(permission denied\)"
fi
chmod 644 "$WORK/copy/pelkin.dat"

# Without its filter file the editor starts all the same, without filters:
# the two lines on standard output as they always were, the one on standard
# error naming the file and why.
check_bad_filters() {
  local what="$1" reason="$2"
  "$WORK/copy/pelkin" >"$WORK/out" 2>"$WORK/err" &
  editor=$!
  for _ in $(seq 1 100); do
    grep -q "No filters available" "$WORK/out" 2>/dev/null && break; sleep 0.1
  done
  sleep 0.2
  kill -KILL "$editor"; wait "$editor" 2>/dev/null || true
  grep -q "Error loading filters" "$WORK/out" || fail "$what: standard output: $(cat "$WORK/out")"
  grep -qxF "pelkin: $WORK/copy/filters.rc: $reason" "$WORK/err" || fail "$what: standard error: $(cat "$WORK/err")"
  pass "$what"
}
mv "$WORK/copy/filters.rc" "$WORK/filters.rc"
check_bad_filters "missing filters.rc" "no such file"
mkfifo "$WORK/copy/filters.rc"
check_bad_filters "a pipe in the place of filters.rc" "is not a regular file"
rm "$WORK/copy/filters.rc"
mv "$WORK/filters.rc" "$WORK/copy/filters.rc"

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
