#!/usr/bin/env bash
# Unsaved work is never replaced without a question, on the real editor: a
# datafile picked over an unsaved bank asks first and "No" keeps the bank;
# the quit question names the unsaved bank; Save over a file the bank did not
# come from asks; Kill after picking a long name asks and deletes exactly
# that file (not the one its first 13 characters name).
source "$(dirname "$0")/lib.sh"
start_xvfb
for f in game:HERO:16x16:200 other:BALL:8x8:100 a_very_long_file_name:LONG:4x4:50 a_very_long_f:SHORT:4x4:60; do
  python3 "$(dirname "$0")/make_datafile.py" "$WORK/${f%%:*}.dat" "${f#*:}"
done
start_editor

# Rows of the file list: ../, app/, a_very_long_f.dat, a_very_long_file_name.dat,
# game.dat, other.dat.
list_row() { click_at 420 $((323 + 17 * $1 + 9)); }
type_name() {
  click_at 200 350
  for _ in $(seq 1 30); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
box_width() { local box; box=$(difference_box "$1" "$2"); echo "${box%%x*}"; }

click_at "$(cell_x 3)" "$(cell_y 3)"   # a dot with the pen
click_at 544 14                        # store it into the bank
click_at 30 397                        # the Disk Op panel
move_to 300 250
screenshot "$WORK/stored.png"

list_row 4   # game.dat
move_to 300 250
screenshot "$WORK/load_question.png"
w=$(box_width "$WORK/stored.png" "$WORK/load_question.png")
[ -n "$w" ] && [ "$w" -gt 480 ] || fail "no question before loading over the unsaved bank (box ${w:-none})"
press_key Right; press_key Return   # "  No   "
move_to 300 250
screenshot "$WORK/after_no.png"
region_of "$WORK/stored.png" 150x290+486+30 "$WORK/bank1.png"
region_of "$WORK/after_no.png" 150x290+486+30 "$WORK/bank2.png"
[ "$(differing_pixels "$WORK/bank1.png" "$WORK/bank2.png")" = "0" ] || fail "No changed the bank"
pass "loading over the unsaved bank asks; No keeps it"

press_key Escape
screenshot "$WORK/quit_question.png"
w=$(box_width "$WORK/after_no.png" "$WORK/quit_question.png")
[ -n "$w" ] && [ "$w" -gt 400 ] || fail "the quit question does not name the unsaved bank (box ${w:-none} wide; the plain one is 313)"
press_key Right; press_key Return
kill -0 "$EDITOR_PID" 2>/dev/null || fail "No at the quit question quit"
pass "the quit question names the unsaved bank"

type_name other
click_at 301 364   # Save
[ "$(dat -l "$WORK/other.dat" 2>&1 | grep -c BALL)" = "1" ] || fail "Save replaced other.dat before the question was answered"
press_key Return   # "  Yes  " to "other.dat exists: replace it ?"
dat -l "$WORK/other.dat" 2>&1 | grep -q BALL && fail "Yes did not replace other.dat"
pass "Save over a file the bank did not come from asks first"

list_row 3   # a_very_long_file_name.dat: the bank was just saved, so no question
click_at 301 403   # Kill
[ -e "$WORK/a_very_long_file_name.dat" ] || fail "Kill deleted before its question was answered"
press_key Return   # "  Yes  "
[ ! -e "$WORK/a_very_long_file_name.dat" ] || fail "Kill left the picked file"
[ -e "$WORK/a_very_long_f.dat" ] || fail "Kill deleted a_very_long_f.dat, a file never picked"
pass "Kill after picking a long name deletes exactly that file"

quit_editor
[ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly (status $EDITOR_STATUS)"
