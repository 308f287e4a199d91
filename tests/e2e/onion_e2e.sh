#!/usr/bin/env bash
# The onion skin on the real editor: two frames drawn and stored in the bank
# (draw, Ins, Put), then F3 while the second is drawn shows the first one on
# the canvas under the pen, in the skin's colour on the sprite's colour-0
# pixels, and the pen goes on drawing over it; F3 again takes it away.  The
# previews and the stored frames never show it.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
move_to 300 300

# Frame 0: pen dots down column 6, every other row from 4 to 12; frame 1 the
# same down column 14, on a new blank sprite (Ctrl+N), as a walk's feet move
# on.
chord() {
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.08; done
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; sleep 0.08; done
  sleep 0.3
}
stroke_down() {
  local row
  for row in 4 6 8 10 12; do click_at "$(cell_x "$1")" "$(cell_y "$row")"; done
}
stroke_down 6
click_at 580 14   # Ins
click_at 544 14   # Put
chord ctrl n
stroke_down 14
click_at 580 14   # Ins
click_at 544 14   # Put
move_to 300 300
screenshot "$WORK/off.png"
ink=$(cell_color "$WORK/off.png" 14 8)
paper=$(cell_color "$WORK/off.png" 6 8)
[ "$ink" != "$paper" ] || fail "the pen drew nothing"
pass "two frames in the bank, the second one on the canvas"

# The pen over the canvas, on a cell of the first frame, as the user draws on.
move_to "$(cell_x 6)" "$(cell_y 8)"
press_key F3
screenshot "$WORK/on.png"
skin=$(cell_color "$WORK/on.png" 6 8)
[ "$skin" != "$paper" ] && [ "$skin" != "$ink" ] || fail "the first frame does not show under the pen ($skin)"
for row in 4 12; do
  [ "$(cell_color "$WORK/on.png" 6 "$row")" = "$skin" ] || fail "row $row of the first frame is not shown"
done
[ "$(cell_color "$WORK/on.png" 14 8)" = "$ink" ] || fail "the frame being drawn lost its own pixels"
[ "$(cell_color "$WORK/on.png" 10 8)" = "$paper" ] || fail "the skin shows where the first frame has nothing"
[ "$(cell_color "$WORK/on.png" 6 7)" = "$paper" ] || fail "the skin shows where the first frame has nothing"
# Only the canvas changed: the previews and the bank list show no skin.
region_of "$WORK/off.png" 306x480+334+0 "$WORK/right_off.png"
region_of "$WORK/on.png" 306x480+334+0 "$WORK/right_on.png"
[ "$(differing_pixels "$WORK/right_off.png" "$WORK/right_on.png")" = "0" ] || fail "the previews or the bank list show the skin"
pass "F3: the previous frame seen under the pen, on the canvas alone"

# Drawing over the skin: the pen's pixel shows, the rest of the skin stays.
click_at "$(cell_x 6)" "$(cell_y 8)"
move_to "$(cell_x 6)" "$(cell_y 10)"
screenshot "$WORK/drawn.png"
[ "$(cell_color "$WORK/drawn.png" 6 8)" = "$ink" ] || fail "the pen's pixel over the skin does not show"
[ "$(cell_color "$WORK/drawn.png" 6 10)" = "$skin" ] || fail "the skin went where the pen did not draw"
pass "the pen draws over the skin"

press_key F3
move_to 300 300
screenshot "$WORK/off_again.png"
[ "$(cell_color "$WORK/off_again.png" 6 10)" = "$paper" ] || fail "F3 again left the skin on the canvas"
[ "$(cell_color "$WORK/off_again.png" 6 8)" = "$ink" ] || fail "the drawn pixel went with the skin"
pass "F3 again: the skin gone, the drawing kept"
