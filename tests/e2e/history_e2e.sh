#!/usr/bin/env bash
# The undo history on the real editor, as a new user would try it: ten pen
# strokes, five taken back with the left button on Undo, three brought back
# with the right button, a new stroke (which drops the two steps left ahead),
# the keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, and the spare keeping its own
# drawing.  The canvas and both previews are read from screenshots.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
move_to 300 300
screenshot "$WORK/empty.png"
background=$(cell_color "$WORK/empty.png" 20 20)

UNDO_X=27 UNDO_Y=294
# Main preview: sprite pixel (x, y) of the 32 x 32 sprite, shown doubled in
# the centre of the box's 134 x 134 interior at (334, 13); the spare preview
# is the same 148 pixels further down.
preview_x() { echo $((334 + 35 + 2 * $1)); }
preview_y() { echo $((13 + 35 + 2 * $1)); }
spare_y() { echo $((161 + 35 + 2 * $1)); }

# Stroke k: the pen pressed on (2, row) and dragged through to (6, row).
row_of() { echo $((2 + 2 * $1)); }
stroke() {
  local row; row=$(row_of "$1")
  point_at "$(cell_x 2)" "$(cell_y "$row")"; sleep 0.15
  xdotool mousedown 1; sleep 0.1
  for x in 3 4 5 6; do point_at "$(cell_x $x)" "$(cell_y "$row")"; sleep 0.08; done
  xdotool mouseup 1; sleep 0.3
}

# Fails unless exactly the strokes named are on the canvas and in the preview.
expect_strokes() {
  local shot="$1" want="$2" k row canvas shown
  for k in $(seq 0 11); do
    row=$(row_of "$k")
    canvas=$(cell_color "$shot" 4 "$row")
    shown=$(pixel_at "$shot" "$(preview_x 4)" "$(preview_y "$row")")
    if [[ " $want " == *" $k "* ]]; then
      [ "$canvas" = "$ink" ] || fail "$3: stroke $k is missing from the canvas"
      [ "$shown" = "$ink" ] || fail "$3: stroke $k is missing from the preview"
    else
      [ "$canvas" = "$background" ] || fail "$3: stroke $k is still on the canvas"
      [ "$shown" != "$ink" ] || fail "$3: stroke $k is still in the preview"
    fi
  done
}

# A screenshot with the pointer away from the canvas, kept in $E2E_SHOTS when set.
look() {
  move_to 300 300
  screenshot "$WORK/$1.png"
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS"; cp "$WORK/$1.png" "$E2E_SHOTS/history_$1.png"; fi
}
press_undo() { click_at "$UNDO_X" "$UNDO_Y" "$1"; }
chord() {  # keys held down in order, let go in reverse
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.08; done
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; sleep 0.08; done
  sleep 0.3
}

for k in $(seq 0 9); do stroke "$k"; done
look ten
ink=$(cell_color "$WORK/ten.png" 4 "$(row_of 0)")
[ "$ink" != "$background" ] || fail "the first stroke is not drawn"
expect_strokes "$WORK/ten.png" "0 1 2 3 4 5 6 7 8 9" "ten strokes"
pass "ten strokes on the canvas and in the preview"

for _ in 1 2 3 4 5; do press_undo 1; done
look back5
expect_strokes "$WORK/back5.png" "0 1 2 3 4" "five times Undo"
pass "five left clicks on Undo take back the last five strokes"

for _ in 1 2 3; do press_undo 3; done
look forward3
expect_strokes "$WORK/forward3.png" "0 1 2 3 4 5 6 7" "three right clicks on Undo"
pass "three right clicks bring back strokes 5, 6 and 7"

stroke 10
look again
expect_strokes "$WORK/again.png" "0 1 2 3 4 5 6 7 10" "a new stroke"
press_undo 3
look nothing_ahead
expect_strokes "$WORK/nothing_ahead.png" "0 1 2 3 4 5 6 7 10" "right click after a new stroke"
pass "a new stroke after going back drops the steps ahead of it"

# The keys, with the pointer over the canvas (where Shift alone would select).
move_to "$(cell_x 20)" "$(cell_y 20)"
chord ctrl z
look ctrl_z
expect_strokes "$WORK/ctrl_z.png" "0 1 2 3 4 5 6 7" "Ctrl+Z"
chord ctrl y
look ctrl_y
expect_strokes "$WORK/ctrl_y.png" "0 1 2 3 4 5 6 7 10" "Ctrl+Y"
move_to "$(cell_x 20)" "$(cell_y 20)"
chord ctrl z
chord ctrl Shift_L z
look ctrl_shift_z
expect_strokes "$WORK/ctrl_shift_z.png" "0 1 2 3 4 5 6 7 10" "Ctrl+Shift+Z"
pass "Ctrl+Z goes back, Ctrl+Y and Ctrl+Shift+Z forward"

# Over a panel the keys act as well.
move_to 300 400
chord ctrl z
look over_panel
expect_strokes "$WORK/over_panel.png" "0 1 2 3 4 5 6 7" "Ctrl+Z over the Tools panel"
chord ctrl y
pass "the keys act with the pointer over a panel"

# The spare has its own history: a stroke on it survives Undo on the main
# sprite, and Undo on the spare does not touch the main sprite.
press_key F4
stroke 11
press_key F4
look spare_drawn
spare_ink=$(pixel_at "$WORK/spare_drawn.png" "$(preview_x 4)" "$(spare_y "$(row_of 11)")")
[ "$spare_ink" = "$ink" ] || fail "the spare preview does not show the spare's stroke"
press_undo 1
look main_undone
expect_strokes "$WORK/main_undone.png" "0 1 2 3 4 5 6 7" "Undo on the main sprite after drawing on the spare"
[ "$(pixel_at "$WORK/main_undone.png" "$(preview_x 4)" "$(spare_y "$(row_of 11)")")" = "$ink" ] \
  || fail "Undo on the main sprite took the spare's stroke"
press_key F4
press_undo 1
press_key F4
look spare_undone
expect_strokes "$WORK/spare_undone.png" "0 1 2 3 4 5 6 7" "Undo on the spare"
[ "$(pixel_at "$WORK/spare_undone.png" "$(preview_x 4)" "$(spare_y "$(row_of 11)")")" != "$ink" ] \
  || fail "Undo on the spare did not take its stroke back"
pass "the spare keeps a history of its own"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
