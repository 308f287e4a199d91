#!/usr/bin/env bash
# The Tools panel on the real editor: a block chosen with Left Shift is shifted,
# turned, flipped, outlined, cut and pasted, filtered, and every step undoes.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor

# Something to work on: an L of pen dots inside the block (2, 2)-(6, 6).
for p in "3 3" "3 4" "3 5" "4 5"; do click_at "$(cell_x ${p% *})" "$(cell_y ${p#* })"; done
select_block 2 2 6 6
move_to 300 400
screenshot "$WORK/s0.png"; canvas_of "$WORK/s0.png" "$WORK/c0.png"
ink=$(cell_color "$WORK/s0.png" 3 3)
# The selection outline lies on the grid lines around the block.
[ "$(pixel_at "$WORK/s0.png" $((58 + 16)) $((16 + 16 + 20)))" = "255,255,255" ] || fail "no selection outline"
pass "block selected"

# Each operation changes the canvas; undo brings back exactly the canvas before.
check_op() {
  local what="$1" x="$2" y="$3"
  click_at "$x" "$y"
  move_to 300 400
  screenshot "$WORK/op.png"; canvas_of "$WORK/op.png" "$WORK/cop.png"
  [ "$(differing_pixels "$WORK/c0.png" "$WORK/cop.png")" -gt 0 ] || fail "$what changed nothing"
  click_at 27 294   # undo
  move_to 300 400
  screenshot "$WORK/un.png"; canvas_of "$WORK/un.png" "$WORK/cun.png"
  [ "$(differing_pixels "$WORK/c0.png" "$WORK/cun.png")" = "0" ] || fail "undo after $what left a difference"
  pass "$what and undo"
}
check_op "shift right" 201 396
check_op "shift up" 168 363
check_op "turn clockwise" 201 363
check_op "turn anticlockwise" 135 363
check_op "flip upside down" 255 363
check_op "mirror" 255 396
check_op "Blur3x3 filter" 420 332
# A shape in the outline colour gets no outline: outline in another colour.
click_at 560 400
move_to 300 400
check_op "outline" 326 379

# The shift moved the L one pixel to the right, inside the block.
click_at 201 396
move_to 300 400
screenshot "$WORK/shifted.png"
[ "$(cell_color "$WORK/shifted.png" 4 3)" = "$ink" ] || fail "the shifted dot is not at (4, 3)"
[ "$(cell_color "$WORK/shifted.png" 3 3)" != "$ink" ] || fail "the dot stayed at (3, 3)"
click_at 27 294
pass "shift moves the block's pixels"

# Cut empties the block; selecting a larger block and pasting stretches it there.
click_at 151 432   # cut
move_to 300 400
screenshot "$WORK/cut.png"
[ "$(cell_color "$WORK/cut.png" 3 3)" != "$ink" ] || fail "cut left the pixels"
select_block 10 10 19 19
click_at 326 432   # paste
move_to 300 400
screenshot "$WORK/pasted.png"
# The 5 x 5 block doubled into 10 x 10: its pixel (1, 1) covers (12, 12)-(13, 13).
[ "$(cell_color "$WORK/pasted.png" 12 12)" = "$ink" ] || fail "paste did not stretch the block into the selection"
[ "$(cell_color "$WORK/pasted.png" 13 13)" = "$ink" ] || fail "paste did not stretch the block into the selection"
pass "cut and stretched paste"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
