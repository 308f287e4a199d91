#!/usr/bin/env bash
# The interface at 2x and 3x on a 2560 x 1600 screen: the scale the editor
# chooses by itself, the pointer at that scale, a --scale that lasts, and the
# same steps taken at 1x, 2x and 3x (at N every position is N times the 1x
# one) leaving screenshots that, shrunk by N with nearest-neighbour sampling,
# are the 1x ones pixel for pixel: the main screen, each panel, a message box,
# a pixel drawn, a button pressed, a colour picked, a slider dragged, F12 and
# the tool column's pop-up.
source "$(dirname "$0")/lib.sh"
start_xvfb 2560x1600x24
unset PELKIN_SCALE

window_size() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {print $2}'; }
REST_X=326; REST_Y=304  # a plain spot of the main panel, away from every widget
rest_pointer() { move_to "$REST_X" "$REST_Y"; }
panel() { click_at 30 $((337 + 16 * $1)); rest_pointer; }  # 0 Tools ... 6 About

# ---- the scale chosen for the desktop ----------------------------------------------
rm -f "$APP/pelkin.cfg"
SCALE=1 start_editor  # no option, no PELKIN_SCALE, no configuration
[ "$(window_size)" = "1920x1440" ] || fail "a 2560 x 1600 desktop gave a $(window_size) window"
SCALE=3
pass "the editor chose 3x for a 2560 x 1600 desktop by itself"

rest_pointer
pointer=$("$BUILD_DIR/tests/pointer_image")
[ "$pointer" = "48x48+0+0" ] || fail "the pointer at 3x is $pointer, not the 16 x 16 one three times over"
# The picking pointer too, its focus where Allegro puts it (pixel 1, 1) at 3x.
click_at 27 205; move_to 300 100
pointer=$("$BUILD_DIR/tests/pointer_image")
[ "$pointer" = "48x48+3+3" ] || fail "the picking pointer at 3x is $pointer"
click_at 580 420; rest_pointer  # picks a colour, which ends picking
pass "the pointer is drawn at 3x, the picking one too"

panel 6
screenshot "$SCRATCH/about_auto.png"
quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly at 3x"

# ---- the same steps at 1x, 2x and 3x ------------------------------------------------
shot() { screenshot "$SHOTS/$1.png"; }
walk() {
  SHOTS="$1"; mkdir -p "$SHOTS"
  rest_pointer; shot main
  for p in 0 1 2 3 4 5 6; do panel "$p"; shot "panel$p"; done
  panel 0
  press_key Escape; shot question       # the quit question, a message box
  click_at 398 260; rest_pointer; shot after_no
  click_at "$(cell_x 5)" "$(cell_y 7)"; rest_pointer; shot pixel   # the pen
  click_at 293 298; rest_pointer; shot filled                      # the Fill button
  click_at 27 205; click_at 580 420; rest_pointer; shot picked     # Pick, then a grid colour
  panel 1; drag 200 393 262 393; rest_pointer; shot slider         # the red slider
  press_key F12; shot redrawn                                      # the whole screen again
  point_at 28 96; sleep 0.15; xdotool mousedown 1; sleep 0.6       # held on the box tool:
  shot popup                                                       # its variants pop up
  xdotool mouseup 1; sleep 0.4; rest_pointer; shot popup_closed
}

for n in 1 2 3; do
  rm -f "$APP/pelkin.cfg"
  SCALE=$n
  export PELKIN_SCALE=$n
  start_editor
  [ "$(window_size)" = "$((640 * n))x$((480 * n))" ] || fail "PELKIN_SCALE=$n gave a $(window_size) window"
  rest_pointer
  walk "$SCRATCH/x$n"
  quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly at ${n}x"
done
unset PELKIN_SCALE

# The free-memory figures of the Misc panel follow the system, not the scale.
without_memory() {
  "$CONVERT" "$1" -fill black -draw "rectangle 395,369 504,377" -draw "rectangle 395,401 504,409" "png:$2"
}
for n in 2 3; do
  for f in "$SCRATCH/x1"/*.png; do
    name=$(basename "$f" .png)
    a="$f"; b="$SCRATCH/x$n/$name.png"
    if [ "$name" = panel3 ]; then
      without_memory "$a" "$SCRATCH/a.png"; without_memory "$b" "$SCRATCH/b.png"; a="$SCRATCH/a.png"; b="$SCRATCH/b.png"
    fi
    if [ "$name" = panel6 ]; then
      # The About panel names the scale: only the digit of "Window scale: 1x" differs.
      box=$(difference_box "$a" "$b")
      [ -n "$box" ] || fail "the About panel at ${n}x shows the 1x scale"
      x=$(echo "$box" | sed 's/.*+\([0-9]*\)+[0-9]*$/\1/'); y=${box##*+}; w=${box%%x*}
      [ "$x" -ge 345 ] && [ $((x + w)) -le 355 ] && [ "$y" -ge 359 ] && [ "$y" -le 370 ] \
        || fail "the About panel at ${n}x differs outside the scale's digit: $box"
      continue
    fi
    d=$(differing_pixels "$a" "$b") || true
    [ "$d" = "0" ] || fail "$name at ${n}x, shrunk, differs from 1x in $d pixels ($(difference_box "$a" "$b"))"
  done
  pass "at ${n}x every screenshot shrunk by $n is the 1x one (main screen, 7 panels, message box, pixel, button, pick, slider, F12, pop-up)"
done
# The steps did change the screen, so the comparisons compared something.
[ "$(differing_pixels "$SCRATCH/x1/after_no.png" "$SCRATCH/x1/pixel.png")" -gt 0 ] || fail "the pen drew nothing"
[ "$(differing_pixels "$SCRATCH/x1/pixel.png" "$SCRATCH/x1/filled.png")" -gt 0 ] || fail "Fill changed nothing"
[ "$(differing_pixels "$SCRATCH/x1/filled.png" "$SCRATCH/x1/picked.png")" -gt 0 ] || fail "picking changed nothing"
[ "$(differing_pixels "$SCRATCH/x1/panel1.png" "$SCRATCH/x1/slider.png")" -gt 0 ] || fail "the slider moved nothing"
[ "$(differing_pixels "$SCRATCH/x1/main.png" "$SCRATCH/x1/question.png")" -gt 0 ] || fail "no message box"
[ "$(differing_pixels "$SCRATCH/x1/main.png" "$SCRATCH/x1/after_no.png")" = "0" ] || fail "No did not restore the screen"
[ "$(differing_pixels "$SCRATCH/x1/slider.png" "$SCRATCH/x1/redrawn.png")" = "0" ] || fail "F12 changed the screen"
[ "$(differing_pixels "$SCRATCH/x1/redrawn.png" "$SCRATCH/x1/popup.png")" -gt 0 ] || fail "no pop-up"
pass "each step changed the screen as it should"

# The About line of the chosen start: "(automatic)" where the others say "(PELKIN_SCALE)".
region_of "$SCRATCH/x3/panel6.png" 397x158+108+321 "$SCRATCH/about_x3.png"
region_of "$SCRATCH/about_auto.png" 397x158+108+321 "$SCRATCH/about_auto_panel.png"
box=$(difference_box "$SCRATCH/about_x3.png" "$SCRATCH/about_auto_panel.png")
x=$(echo "$box" | sed 's/.*+\([0-9]*\)+[0-9]*$/\1/')
# Within the panel: "(" is at 369 - 108, the word after it from 377 - 108 on.
[ -n "$box" ] && [ "$x" -ge $((377 - 108)) ] || fail "the About panel does not tell the chosen scale apart: $box"
pass "the About panel names the scale and where it came from"

# ---- a chosen scale lasts -----------------------------------------------------------
# Starts with the arguments given and checks the window's size; the pointer
# goes over the window, which then has the keyboard for the quit.
expect_start() {
  local size="$1"; shift
  start_editor "$@"
  [ "$(window_size)" = "$size" ] || fail "pelkin $* (PELKIN_SCALE=${PELKIN_SCALE:-}) gave a $(window_size) window, not $size"
  rest_pointer
  quit_editor; [ "$EDITOR_STATUS" = "0" ] || fail "pelkin $* did not quit cleanly"
}
rm -f "$APP/pelkin.cfg"
SCALE=2 expect_start 1280x960 --scale 2
SCALE=2 expect_start 1280x960
pass "--scale 2 is kept in pelkin.cfg for the next start"

PELKIN_SCALE=1 SCALE=1 expect_start 640x480
SCALE=2 expect_start 1280x960
SCALE=3 expect_start 1920x1440 --scale auto
SCALE=3 expect_start 1920x1440
pass "PELKIN_SCALE wins for its run only; --scale auto forgets the kept scale"
