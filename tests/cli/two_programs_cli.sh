#!/usr/bin/env bash
# Two programs changing one datafile: two imports started together both add
# their sprite (20 rounds), and a command that finds the datafile's folder
# held by another Pelkin, or by `flock` from util-linux, for longer than 10 s
# gives up with "in use by another Pelkin (locked)", exit status 1 and nothing
# written, while commands that only read go on.
source "$(dirname "$0")/cli_lib.sh"

SHIM="$BUILD_DIR/tests/pause_in_fsync.so"
[ -f "$SHIM" ] || fail "no $SHIM"
command -v flock >/dev/null || fail "no flock (util-linux)"

# Large enough sprites that each import spends a while between its read and
# its rename, which is where two of them without a lock lose one sprite.
images pcx base.pcx 512 512 1
images pcx a.pcx 300 200 2
images pcx b.pcx 200 300 3

# The sprite names of a datafile, sorted, on one line.
names_in() { "$PELKIN" list "$1" | awk '$2 == "BMP" {print $NF}' | sort | tr '\n' ' '; }

for round in $(seq 1 20); do
  rm -f x.dat
  ok import x.dat base.pcx
  status_a=0 status_b=0
  "$PELKIN" import x.dat a.pcx >.out_a 2>.err_a & pid_a=$!
  "$PELKIN" import x.dat b.pcx >.out_b 2>.err_b & pid_b=$!
  wait "$pid_a" || status_a=$?
  wait "$pid_b" || status_b=$?
  [ "$status_a$status_b" = 00 ] || fail "round $round: the imports ended with $status_a and $status_b: $(cat .err_a .err_b)"
  [ "$(names_in x.dat)" = "A B BASE " ] || fail "round $round: x.dat holds $(names_in x.dat)"
  [ -z "$(ls -A | grep '^\.x\.dat\.')" ] || fail "round $round: left $(ls -A | grep '^\.x\.dat\.')"
done
rm -f .out_a .out_b .err_a .err_b
pass "two imports into one datafile at once, 20 rounds: both sprites every time"

# ---- a folder held for longer than the 10 s a change waits -----------------------------------------

mkdir held paused
for d in held paused; do
  cp x.dat "$d/x.dat"
  cp a.pcx "$d/sheet.pcx"
done
# held/ by util-linux's flock, paused/ by a Pelkin stopped in its save
# before the rename (its temporary file written whole).  Both go when the
# test ends, however it ends.
holder="" paused_pelkin=""
end_holders() {
  if [ -n "$holder" ]; then kill $(pgrep -P "$holder") "$holder" 2>/dev/null || true; fi
  if [ -n "$paused_pelkin" ]; then kill "$paused_pelkin" 2>/dev/null || true; fi
}
trap 'end_holders; chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
flock --close held sleep 40 & holder=$!
rm -f "$WORK/../paused.$$"
env LD_PRELOAD="$SHIM" PELKIN_TEST_PAUSED="$WORK/../paused.$$" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$PELKIN" import paused/x.dat b.pcx >/dev/null 2>.err_paused & paused_pelkin=$!
for _ in $(seq 1200); do
  [ -e "$WORK/../paused.$$" ] && break
  kill -0 "$paused_pelkin" 2>/dev/null || fail "the paused import ended: $(cat .err_paused)"
  sleep 0.05
done
rm -f "$WORK/../paused.$$"
# flock holds the folder before it starts its command.
for _ in $(seq 100); do pgrep -P "$holder" >/dev/null && break; sleep 0.05; done
pgrep -P "$holder" >/dev/null || fail "flock did not take held/"

before="$(md5sum held/* paused/x.dat)"
# Every change at once, so that their waits run side by side; what only
# reads goes on while they wait.
changes=(
  "import held/x.dat b.pcx|held/x.dat"
  "unsheet held/sheet.pcx held/x.dat --cell 10x10|held/x.dat"
  "convert held/x.dat held/x.dat --packed|held/x.dat"
  "convert x.dat held/copy.dat|held/copy.dat"
  "import paused/x.dat a.pcx|paused/x.dat"
)
pids=()
for i in "${!changes[@]}"; do
  IFS='|' read -r args _ <<<"${changes[$i]}"
  # shellcheck disable=SC2086
  "$PELKIN" $args >".out_$i" 2>".err_$i" & pids+=($!)
done
ok list held/x.dat
ok export held/x.dat sprites
ok convert held/x.dat elsewhere.dat
[ "$(names_in elsewhere.dat)" = "A B BASE " ] || fail "the convert out of held/ gave $(names_in elsewhere.dat)"
for i in "${!changes[@]}"; do
  IFS='|' read -r args file <<<"${changes[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  [ "$status" = 1 ] || fail "pelkin $args ended with $status: $(cat ".err_$i")"
  [ "$(cat ".err_$i")" = "pelkin: $file: in use by another Pelkin (locked)" ] \
    || fail "pelkin $args said: $(cat ".err_$i")"
  [ ! -s ".out_$i" ] || fail "pelkin $args told: $(cat ".out_$i")"
done
[ "$(md5sum held/* paused/x.dat)" = "$before" ] || fail "a refused change wrote: $(md5sum held/* paused/x.dat)"
[ -z "$(ls -A held | grep '^\.')" ] || fail "left in held/: $(ls -A held)"
[ ! -e held/copy.dat ] || fail "convert wrote into held/"
pass "import, unsheet and convert refused after 10 s in a folder another program holds, nothing written; list, export and convert out of it went on"

# The holders let go: flock once its command ends, the stopped import by its
# signal, leaving its datafile as it was; the folders can be changed again.
kill "$(pgrep -P "$holder")" "$paused_pelkin"
wait "$holder" "$paused_pelkin" 2>/dev/null || true
holder="" paused_pelkin=""
[ "$(md5sum paused/x.dat)" = "$(echo "$before" | grep paused/x.dat)" ] || fail "paused/x.dat changed"
[ -z "$(ls -A paused | grep '^\.')" ] || fail "left in paused/: $(ls -A paused)"
ok import held/x.dat b.pcx
ok import paused/x.dat a.pcx
pass "once the holders let go, the folders are changed as usual"
