#!/usr/bin/env bash
# One Esc, one answer, on the real editor: Esc at an error box closes that
# box alone, so draw, Put, a damaged PCX picked in the Disk Op panel, Esc and
# Esc leave the editor running with the work kept (the second Esc, in the
# panel, asks the quit question, whose Esc answers "No" while work is
# unsaved); Esc, Esc with nothing unsaved still quits; y and n answer the
# quit question; a pointer resting where "Yes" appears chooses nothing until
# it moves; a window destroyed while a box is open still ends the editor.
source "$(dirname "$0")/lib.sh"
start_xvfb
printf 'garbage, not a picture' >"$WORK/broken.pcx"

# Rows of the file list: ../, app/, then the files of the kind shown.
list_row() { click_at 420 $((323 + 17 * $1 + 9)); }
item() { click_at 162 $((371 + 16 * $1)); }   # 0 Datafile, 1 Sprite, 2 Palette
type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
running() { kill -0 "$EDITOR_PID" 2>/dev/null; }
box_width() { local box; box=$(difference_box "$1" "$2"); echo "${box%%x*}"; }
# The quit question in the message font (8 x 10): "  Yes  " is 80 pixels wide
# at 232, left of the centre, on the rows 250 to 270 of the centred box.
YES_X=272 YES_Y=260

start_editor
click_at "$(cell_x 5)" "$(cell_y 5)"   # a dot with the pen
click_at 544 14                        # Put: into the bank
click_at 30 397                        # the Disk Op panel
item 1                                 # sprites
screenshot "$WORK/panel.png"
list_row 2                             # broken.pcx
screenshot "$WORK/error_box.png"
[ -n "$(difference_box "$WORK/panel.png" "$WORK/error_box.png")" ] || fail "the damaged PCX showed no box"
press_key Escape
screenshot "$WORK/after_box.png"
running || fail "Esc at the error box quit the editor"
[ -n "$(difference_box "$WORK/error_box.png" "$WORK/after_box.png")" ] || fail "Esc did not close the error box"
pass "Esc at the error box closed it alone"

press_key Escape                       # the pointer is over the panel
sleep 0.5
running || fail "Esc, Esc after the error box quit the editor with the work unsaved"
screenshot "$WORK/quit_question.png"
w=$(box_width "$WORK/after_box.png" "$WORK/quit_question.png")
[ -n "$w" ] && [ "$w" -gt 400 ] || fail "Esc in the panel showed no quit question naming the work (box ${w:-none})"
pass "Esc in the panel still asks the quit question"
press_key Escape
sleep 0.5
running || fail "Esc at the quit question quit the editor with the work unsaved"
screenshot "$WORK/after_no.png"
[ "$(differing_pixels "$WORK/after_box.png" "$WORK/after_no.png")" = "0" ] || fail "the screen differs after Esc answered No"
pass "draw, Put, a damaged PCX, Esc, Esc: the editor still runs"

item 0                                 # datafiles
type_name kept
click_at 301 364                       # Save
[ "$(dat -l "$WORK/kept.dat" 2>&1 | grep -c "BMP ")" = "1" ] || fail "the bank was not kept: $(dat -l "$WORK/kept.dat" 2>&1)"
pass "the work was kept: the bank saved holds the sprite put into it"

# With nothing unsaved now, Esc and Esc quit.
move_to 600 400
quit_question_taps() { press_key Escape; sleep 0.5; press_key "$1"; sleep 0.5; }
quit_question_taps n
running || fail "n at the plain quit question quit"
pass "n answers No at the plain quit question"
press_key Escape
sleep 0.5
press_key Escape
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "Esc, Esc with nothing unsaved: exit status $EDITOR_STATUS"
grep -q "Thank you for using Pelkin" "$WORK/stdout" || fail "Esc, Esc: no farewell line"
pass "Esc, Esc with nothing unsaved quits"

# Unsaved work: n stays, y quits.
start_editor
click_at "$(cell_x 5)" "$(cell_y 5)"
move_to 600 400
quit_question_taps n
running || fail "n at the quit question with unsaved work quit"
pass "n answers No with unsaved work"
quit_question_taps y
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "y with unsaved work: exit status $EDITOR_STATUS"
pass "y answers Yes with unsaved work"

# The pointer rests where "Yes" appears when the question opens: Enter answers
# No; once the pointer moves over Yes, Enter answers Yes.
start_editor
click_at "$(cell_x 5)" "$(cell_y 5)"
move_to "$YES_X" "$YES_Y"
press_key Escape
press_key Return
sleep 0.5
running || fail "Enter with the pointer resting on Yes quit with unsaved work"
pass "a pointer resting where Yes appears chooses nothing"
press_key Escape
move_to $((YES_X + 3)) $((YES_Y + 1))
press_key Return
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "Enter after the pointer moved onto Yes: exit status $EDITOR_STATUS"
pass "once the pointer moves onto Yes, Enter answers Yes"

# A window destroyed from outside while an error box is open ends the editor
# as "Yes" would: the box's end is not the editor's.
start_editor
click_at 30 397
item 1
list_row 2
"$BUILD_DIR/tests/wm_close" --destroy "$WINDOW"
wait_editor
[ "$EDITOR_STATUS" = "0" ] || fail "window destroyed under a box: exit status $EDITOR_STATUS"
grep -q "Thank you for using Pelkin" "$WORK/stdout" || fail "window destroyed under a box: no farewell line"
pass "a window destroyed under an error box ends the editor"
