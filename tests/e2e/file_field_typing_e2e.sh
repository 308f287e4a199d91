#!/usr/bin/env bash
# Keys typed at once after a click on the Disk Op panel's File field, as a
# quick typist (or a typing tool) sends them while the editor still waits to
# see whether the click becomes a double click: every key reaches the field,
# in order and once, and Save writes the file under the name typed.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/game.dat" HERO:16x16:200
start_editor

click_at 30 397                      # the Disk Op panel
click_at 420 $((323 + 17 * 2 + 9))   # row 2 of the file list: game.dat

for name in abcdef ghijkl; do
  # The field emptied at a leisurely pace, the pointer taken away and back.
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  move_to 300 100
  point_at 200 350; sleep 0.15
  xdotool click 1
  xdotool type --delay 30 "$name"
  sleep 0.5
  click_at 301 364                   # Save
  [ -e "$WORK/$name.dat" ] || fail "typed '$name' right after the click; files: $(cd "$WORK" && ls | tr '\n' ' ')"
  pass "'$name' typed right after the click saved as $name.dat"
done

quit_editor
