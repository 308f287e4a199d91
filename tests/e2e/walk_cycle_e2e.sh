#!/usr/bin/env bash
# The animation workflow on the real editor: draw a frame, Ins, Put, four
# times over, leaves four frames in the bank in order, each one the sprite as
# it was drawn up to then; Ctrl+Z then takes the last Put back (its entry is
# empty again) and Ctrl+Y brings it back.  The thumbnails are read from
# screenshots.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
move_to 300 300

# Frame k adds one pen dot on sprite pixel (4 + 6 k, 10).  The bank shows the
# 32 x 32 sprite doubled in cell k's 64 x 64 area at (488 + 65 col, 35 + 70 row).
dot_x() { echo $((4 + 6 * $1)); }
thumb_x() { echo $((488 + 65 * ($1 % 2) + 2 * $2)); }
thumb_y() { echo $((35 + 70 * ($1 / 2) + 2 * $2)); }
# The colour entry `entry`'s thumbnail shows at frame k's dot.
dot_in() { pixel_at "$1" "$(thumb_x "$2" "$(dot_x "$3")")" "$(thumb_y "$2" 10)"; }

chord() {  # keys held down in order, let go in reverse
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.08; done
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; sleep 0.08; done
  sleep 0.3
}

for frame in 0 1 2 3; do
  click_at "$(cell_x "$(dot_x "$frame")")" "$(cell_y 10)"
  click_at 580 14   # Ins
  click_at 544 14   # Put
done
move_to 300 300
screenshot "$WORK/cycle.png"
ink=$(cell_color "$WORK/cycle.png" "$(dot_x 0)" 10)
paper=$(cell_color "$WORK/cycle.png" 1 1)
[ "$ink" != "$paper" ] || fail "the pen drew nothing"
for entry in 0 1 2 3; do
  for frame in 0 1 2 3; do
    shown=$(dot_in "$WORK/cycle.png" "$entry" "$frame")
    if [ "$frame" -le "$entry" ]; then
      [ "$shown" = "$ink" ] || fail "frame $entry lacks the dot drawn for frame $frame"
    else
      [ "$shown" != "$ink" ] || fail "frame $entry shows the dot of the later frame $frame"
    fi
  done
done
# No fifth entry: cell 4 is the list's background.
[ "$(pixel_at "$WORK/cycle.png" "$(thumb_x 4 16)" "$(thumb_y 4 16)")" = "0,0,0" ] || fail "a fifth entry is shown"
pass "draw, Ins, Put four times leaves four frames in order"

chord ctrl z
move_to 300 300
screenshot "$WORK/undone.png"
[ "$(dot_in "$WORK/undone.png" 3 3)" = "0,0,0" ] || fail "Ctrl+Z did not empty the last frame's entry"
[ "$(dot_in "$WORK/undone.png" 2 2)" = "$ink" ] || fail "Ctrl+Z changed the frame before"
pass "Ctrl+Z takes the last Put back"

chord ctrl y
move_to 300 300
screenshot "$WORK/redone.png"
[ "$(dot_in "$WORK/redone.png" 3 3)" = "$ink" ] || fail "Ctrl+Y did not bring the last frame back"
pass "Ctrl+Y brings it back"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
