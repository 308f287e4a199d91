#!/usr/bin/env bash
# Ctrl-C (SIGINT), a kill (SIGTERM) or a closed terminal (SIGHUP) in the middle
# of an export or a convert: no hidden temporary file is left beside the
# targets, what was there stays as it was, and pelkin still ends by the
# signal.  The save is stopped at a known point by a shim loaded into the real
# pelkin (pause_in_fsync: the Nth fsync waits for ever, its temporary file
# written whole), so nothing here depends on timing.
source "$(dirname "$0")/cli_lib.sh"

SHIM="$BUILD_DIR/tests/pause_in_fsync.so"
[ -f "$SHIM" ] || fail "no $SHIM"

images pcx ball.pcx 120 100 1
images pcx hero.pcx 128 128 2
images pcx wall.pcx 90 60 3
ok import game.dat ball.pcx
ok import game.dat hero.pcx wall.pcx
ok convert game.dat old.dat --layout v21

# Hidden files of a folder (temporary files are ".NAME.pelkin-PID-START.tmp").
hidden() { ls -A "$1" | grep '^\.' | grep -v '^\.out$\|^\.err$' || true; }

# interrupted SIGNAL FSYNC FOLDER ARGS...: runs pelkin ARGS, stopped at its
# FSYNCth fsync, checks that temporary files are in FOLDER then, sends SIGNAL
# and checks that pelkin ended by it and left no hidden file in FOLDER.
interrupted() {
  local signal="$1" at="$2" folder="$3" pid status=0 i
  shift 3
  rm -f "$WORK/../paused.$$"
  # A shell starts a background command with SIGINT ignored: pelkin gets the
  # default actions, as when run in the foreground of a terminal.  Under
  # AddressSanitizer its runtime would want to come before the shim.
  env --default-signal LD_PRELOAD="$SHIM" PELKIN_TEST_PAUSE_AT_FSYNC="$at" PELKIN_TEST_PAUSED="$WORK/../paused.$$" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$PELKIN" "$@" >/dev/null 2>"$WORK/.err" &
  pid=$!
  for i in $(seq 1200); do
    [ -e "$WORK/../paused.$$" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -e "$WORK/../paused.$$" ]; then
    kill -KILL "$pid" 2>/dev/null || true
    fail "pelkin $* never reached its fsync $at: $(cat "$WORK/.err")"
  fi
  rm -f "$WORK/../paused.$$"
  [ -n "$(hidden "$folder")" ] || fail "pelkin $*: no temporary file while stopped in the save"
  kill -s "$signal" "$pid"
  wait "$pid" || status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "pelkin $* ended with $status after SIG$signal"
  [ -z "$(hidden "$folder")" ] || fail "pelkin $* left after SIG$signal: $(hidden "$folder")"
}

for signal in INT TERM HUP; do
  rm -rf sprites
  # Stopped on the second sprite: an export puts its files in place together
  # at the end, so both are in their temporary files and none is left.
  interrupted "$signal" 2 sprites export game.dat sprites
  [ -z "$(ls -A sprites)" ] || fail "export after SIG$signal: $(ls -A sprites)"

  # A v2.1 pair replaced in place, stopped on the header (the datafile's
  # temporary file is written): the old pair stays, both of it.
  before="$(md5sum old.dat old.h)"
  interrupted "$signal" 2 . convert game.dat old.dat --layout v21 --packed
  [ "$(md5sum old.dat old.h)" = "$before" ] || fail "convert after SIG$signal changed the old pair"
done
pass "export and convert interrupted by SIGINT, SIGTERM and SIGHUP: no temporary file left, the old files kept"
