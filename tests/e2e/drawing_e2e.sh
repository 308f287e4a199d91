#!/usr/bin/env bash
# Drawing and colour on the real editor: tools from the column, undo and redo, the
# palette grid, the Palette panel's sliders and F1.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
move_to 300 300
screenshot "$WORK/empty.png"
background=$(cell_color "$WORK/empty.png" 20 20)

tool() { click_at 28 $((30 + 33 * $1)); }   # 0 pen, 1 line, 2 box, 3 circle, 4 fill

# A line from (2, 2) to (10, 2) in the left-button colour.
tool 1
drag "$(cell_x 2)" "$(cell_y 2)" "$(cell_x 10)" "$(cell_y 2)"
move_to 300 300
screenshot "$WORK/line.png"
ink=$(cell_color "$WORK/line.png" 2 2)
[ "$ink" != "$background" ] || fail "the line's start is not drawn"
for x in 3 6 10; do [ "$(cell_color "$WORK/line.png" $x 2)" = "$ink" ] || fail "line pixel ($x, 2) missing"; done
[ "$(cell_color "$WORK/line.png" 11 2)" = "$background" ] || fail "the line runs past its end"
pass "line"

# A box from (5, 5) to (2, 8): outline only.
tool 2
drag "$(cell_x 5)" "$(cell_y 5)" "$(cell_x 2)" "$(cell_y 8)"
move_to 300 300
screenshot "$WORK/box.png"
for p in "2 5" "5 5" "2 8" "5 8" "3 5" "2 7"; do
  [ "$(cell_color "$WORK/box.png" $p)" = "$ink" ] || fail "box outline pixel ($p) missing"
done
[ "$(cell_color "$WORK/box.png" 3 6)" = "$background" ] || fail "the box is filled"
pass "box"

# Undo takes the box away; a right click on Undo brings it back.
click_at 27 294
move_to 300 300
screenshot "$WORK/undo1.png"
[ "$(cell_color "$WORK/undo1.png" 2 5)" = "$background" ] || fail "undo left the box"
[ "$(cell_color "$WORK/undo1.png" 2 2)" = "$ink" ] || fail "undo took the line too"
click_at 27 294 3
move_to 300 300
screenshot "$WORK/undo2.png"
[ "$(cell_color "$WORK/undo2.png" 2 5)" = "$ink" ] || fail "a right click on Undo did not bring the box back"
pass "undo and redo"

# Choose another left colour in the palette grid, then a circle of radius 5 round (20, 20).
click_at 560 400
tool 3
drag "$(cell_x 20)" "$(cell_y 20)" "$(cell_x 25)" "$(cell_y 20)"
move_to 300 300
screenshot "$WORK/circle.png"
ring=$(cell_color "$WORK/circle.png" 25 20)
[ "$ring" != "$background" ] && [ "$ring" != "$ink" ] || fail "the circle is not in the newly chosen colour"
[ "$(cell_color "$WORK/circle.png" 15 20)" = "$ring" ] || fail "circle pixel (15, 20) missing"
[ "$(cell_color "$WORK/circle.png" 20 20)" = "$background" ] || fail "the circle's centre is filled"
pass "palette grid choice and circle"

# Flood fill inside the circle.
tool 4
click_at "$(cell_x 20)" "$(cell_y 20)"
move_to 300 300
screenshot "$WORK/fill.png"
[ "$(cell_color "$WORK/fill.png" 20 20)" = "$ring" ] || fail "flood fill did not fill the circle"
[ "$(cell_color "$WORK/fill.png" 30 30)" = "$background" ] || fail "flood fill leaked out of the circle"
pass "flood fill"

# The Palette panel: a click far right on the red slider makes the current
# colour's red 63, and the canvas follows at once.
click_at 30 349
move_to 300 420
drag 200 393 325 393
move_to 300 300
screenshot "$WORK/red.png"
[ "$(cell_color "$WORK/red.png" 25 20)" != "$ring" ] || fail "changing red did not change the drawn colour"
[ "$(cell_color "$WORK/red.png" 25 20 | cut -d, -f1)" = "255" ] || fail "red is not at its top: $(cell_color "$WORK/red.png" 25 20)"
pass "red slider"

# F1 re-matches the interface colours: the screen is still the editor's.
press_key F1
move_to 300 300
screenshot "$WORK/f1.png"
[ "$(pixel_at "$WORK/f1.png" 300 470)" != "0,0,0" ] || fail "the panels vanished after F1"
pass "F1"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
