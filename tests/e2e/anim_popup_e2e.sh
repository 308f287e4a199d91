#!/usr/bin/env bash
# The stored animations on the real editor: WALK made from the Anim panel's
# run in the animations pop-up, saved with the bank, and there again, with
# its four frames, when the file is loaded anew.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/run.dat" A:32x32:40 B:32x32:80 C:32x32:120 D:32x32:160
start_editor "$WORK/run.dat"
panel() { click_at 30 $((337 + 16 * $1)); }   # 2 Anim, 4 Disk Op
# Pixels that differ between two screenshots in a region WxH+X+Y.
changed_in() {
  region_of "$1" "$3" "$SCRATCH/a.png"; region_of "$2" "$3" "$SCRATCH/b.png"
  differing_pixels "$SCRATCH/a.png" "$SCRATCH/b.png"
}
# The pop-up, 456 x 252, centred: its rows are 12 pixels from y 149.
POP_X=92; POP_Y=114
list_row_region() { echo "180x10+$((POP_X + 16))+$((POP_Y + 35 + 12 * $1))"; }
frame_row_region() { echo "180x10+$((POP_X + 228))+$((POP_Y + 35 + 12 * $1))"; }
open_popup() {
  move_to 300 400; screenshot "$WORK/before_popup.png"
  click_at 130 461; move_to 600 20
  screenshot "$1"
  box=$(difference_box "$WORK/before_popup.png" "$1")
  [ "${box%%x*}" = "457" ] || fail "no animations pop-up (changed box ${box:-none})"
}

# START on A, END on D, then WALK made from that run.
panel 2
click_at 520 67;  move_to 300 400; click_at 203 336
click_at 585 137; move_to 300 400; click_at 322 336
open_popup "$WORK/popup.png"
xdotool type --delay 120 "WALK"; sleep 0.3
click_at $((POP_X + 60)) $((POP_Y + 205))   # New from run
move_to 600 20
screenshot "$WORK/made.png"
# The empty pop-up against the one with WALK: its row, its four frames.
[ "$(changed_in "$WORK/popup.png" "$WORK/made.png" "$(list_row_region 1)")" -gt 20 ] || fail "WALK is not listed after New from run"
[ "$(changed_in "$WORK/popup.png" "$WORK/made.png" "$(frame_row_region 3)")" -gt 20 ] || fail "WALK's fourth frame is not listed"
[ "$(changed_in "$WORK/popup.png" "$WORK/made.png" "$(frame_row_region 4)")" = "0" ] || fail "WALK has a fifth frame"
press_key Escape
pass "WALK made from the run in the pop-up"

# Saved over run.dat from the Disk Op panel.
panel 4
click_at 200 350
for _ in $(seq 1 30); do press_key BackSpace; done
xdotool type --delay 120 "run"; sleep 0.3
click_at 301 364   # Save
grep -q "animation WALK" "$WORK/run.dat" || press_key Return   # "run.dat exists: replace it ?"
sleep 0.5
dat -l "$WORK/run.dat" 2>&1 | grep -q "PELKIN_ANIMATIONS" || fail "dat -l does not list the animations' object"
(cd "$WORK" && dat run.dat -x PELKIN_ANIMATIONS -o anims.txt >/dev/null 2>&1) || fail "dat cannot extract the animations"
expected=$'pelkin animations 1\nanimation WALK\ndirection forward\nloop no\nframe 100 A\nframe 100 B\nframe 100 C\nframe 100 D\nend'
[ "$(cat "$WORK/anims.txt")" = "$expected" ] || fail "the saved animations are: $(cat "$WORK/anims.txt")"
pass "saved: WALK, A B C D at 100 ms each"

# A game reads it through load_datafile as docs/animations.md shows: its C
# example, compiled as the page has it, run on the file the editor saved.
awk '$0 == "```c" {n++; on = n == 1; next} /^```$/ {on = 0} on' "$(dirname "$0")/../../docs/animations.md" >"$WORK/read_anims.c"
# shellcheck disable=SC2046
gcc -std=c99 -w "$WORK/read_anims.c" -o "$WORK/read_anims" $(pkg-config --cflags --libs allegro) 2>"$WORK/gcc.txt" ||
  fail "the docs' example does not compile: $(cat "$WORK/gcc.txt")"
printed=$("$WORK/read_anims" "$WORK/run.dat") || fail "the docs' example could not read run.dat"
expected=$'WALK\n  direction forward\n  loop no\n  A: 100 ms\n  B: 100 ms\n  C: 100 ms\n  D: 100 ms'
[ "$printed" = "$expected" ] || fail "load_datafile in the docs' example printed: $printed"
pass "load_datafile in the docs' example reads WALK with its four frames and times"

quit_editor
[ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly (status $EDITOR_STATUS)"

# Loaded anew: WALK is listed, and chosen it shows its four frames.
start_editor "$WORK/run.dat"
panel 2
open_popup "$WORK/reloaded.png"
[ "$(changed_in "$WORK/popup.png" "$WORK/reloaded.png" "$(list_row_region 1)")" -gt 20 ] || fail "WALK is not listed after the reload"
[ "$(changed_in "$WORK/popup.png" "$WORK/reloaded.png" "$(list_row_region 2)")" = "0" ] || fail "more than one animation after the reload"
click_at $((POP_X + 60)) $((POP_Y + 35 + 12 + 5))   # WALK's row
move_to 600 20
screenshot "$WORK/chosen.png"
[ "$(changed_in "$WORK/made.png" "$WORK/chosen.png" "$(frame_row_region 3)")" = "0" ] || fail "WALK's fourth frame is not as it was made"
[ "$(changed_in "$WORK/made.png" "$WORK/chosen.png" "$(frame_row_region 4)")" = "0" ] || fail "WALK has more than four frames after the reload"
[ "$(changed_in "$WORK/reloaded.png" "$WORK/chosen.png" "$(frame_row_region 0)")" -gt 20 ] || fail "choosing WALK showed no frames"
press_key Escape
pass "reloaded: WALK with its four frames"
quit_editor
