#!/usr/bin/env bash
# The Anim and Misc panels on the real editor: a run of four entries plays in
# the preview; the sprite is resized by the Misc panel's arrows.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/run.dat" A:32x32:40 B:32x32:80 C:32x32:120 D:32x32:160
start_editor "$WORK/run.dat"
panel() { click_at 30 $((337 + 16 * $1)); }   # 2 Anim, 3 Misc

# START on the first entry, END on the fourth (bank cells 0 and 3).
panel 2
click_at 520 67;  move_to 300 400; click_at 203 336
click_at 585 137; move_to 300 400; click_at 322 336
move_to 300 400
screenshot "$WORK/marked.png"
[ "$(pixel_at "$WORK/marked.png" 148 360)" != "$(pixel_at "$WORK/marked.png" 267 360)" ] \
  || fail "the START and END boxes show the same picture"
pass "START and END marked"

# Play with "Loop": the preview keeps showing the four colours in turn.
click_at 242 416
click_at 244 461
seen=""
for _ in $(seq 1 12); do
  screenshot "$WORK/frame.png"
  seen="$seen $(pixel_at "$WORK/frame.png" 425 400)"
  sleep 0.08
done
distinct=$(echo "$seen" | tr ' ' '\n' | grep -v '^$' | sort -u | wc -l)
[ "$distinct" -ge 3 ] || fail "playback showed $distinct colours:$seen"
press_key space   # a key stops playback
screenshot "$WORK/stopped1.png"; sleep 0.5; screenshot "$WORK/stopped2.png"
[ "$(pixel_at "$WORK/stopped1.png" 425 400)" = "$(pixel_at "$WORK/stopped2.png" 425 400)" ] || fail "a key did not stop playback"
pass "playback shows the run ($distinct colours)"

# Misc: the width arrow grows the 32 x 32 sprite; with "Square bitmap" ticked
# the height follows, and the canvas cells shrink from 8 to 7 pixels.
panel 3
move_to 300 400
click_at 303 355   # width +1
move_to 300 400
sleep 0.5
screenshot "$WORK/resized.png"
# 33 x 33 at 7 pixels a cell: the image's top-left grid corner moves from
# (58, 16) to (71, 29), and (58, 16) becomes margin.
grid=$(pixel_at "$WORK/marked.png" 58 16)
[ "$(pixel_at "$WORK/resized.png" 71 29)" = "$grid" ] || fail "no 33 x 33 grid corner at (71, 29)"
[ "$(pixel_at "$WORK/resized.png" 78 40)" = "$grid" ] || fail "no grid line at x 78: cells are not 7 pixels wide"
[ "$(pixel_at "$WORK/resized.png" 58 16)" != "$grid" ] || fail "the old 32 x 32 corner is still drawn"
pass "resize by the width arrow"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
