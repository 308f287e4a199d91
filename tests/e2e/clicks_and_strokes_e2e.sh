#!/usr/bin/env bash
# Clicks and strokes on the real editor, as a new user makes them: a stroke
# pressed and moved at once starts on the pressed cell, a quick drag leaves a
# continuous line, a tap with no hold time (press and release in one xdotool
# call) acts exactly once, and the first click after working in a panel acts.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/game.dat" HERO:16x16:200 BALL:40x40:100
start_editor "$WORK/game.dat"
move_to 400 400
screenshot "$WORK/start.png"
background=$(cell_color "$WORK/start.png" 20 20)

# Window pixels of interface pixel (x, y), for the moves inside one xdotool call.
wx() { echo $(($1 * SCALE)); }
wy() { echo $(($1 * SCALE)); }
# A press and its release in one call: no time held at all.
tap_at() {
  point_at "$1" "$2"; sleep 0.15
  xdotool mousedown 1 mouseup 1; sleep 0.35
}
# Rows of column x among y1 … y2 that show the colour, as "y y …".
ink_rows() {
  local shot="$1" x="$2" y1="$3" y2="$4" ink="$5" y rows=""
  for y in $(seq "$y1" "$y2"); do [ "$(cell_color "$shot" "$x" "$y")" = "$ink" ] && rows+="$y "; done
  echo "${rows% }"
}

# ---- strokes ----------------------------------------------------------------
# Pressed on (2, 25) and moved at once, one cell every 20 ms, to (14, 25).
point_at "$(cell_x 2)" "$(cell_y 25)"; sleep 0.3
moves=()
for x in $(seq 3 14); do moves+=(mousemove --window "$WINDOW" "$(wx "$(cell_x "$x")")" "$(wy "$(cell_y 25)")" sleep 0.02); done
xdotool mousedown 1 "${moves[@]}" sleep 0.1 mouseup 1; sleep 0.4
move_to 400 400
screenshot "$WORK/moved_at_once.png"
ink=$(cell_color "$WORK/moved_at_once.png" 2 25)
[ "$ink" != "$background" ] || fail "the stroke did not start on the pressed cell (2, 25)"
for x in $(seq 2 14); do
  [ "$(cell_color "$WORK/moved_at_once.png" "$x" 25)" = "$ink" ] || fail "the quick stroke has a gap at ($x, 25)"
done
pass "a stroke pressed and moved at once starts on the pressed cell"

# From (3, 10) to (20, 14), the pointer placed eight times on the way.
point_at "$(cell_x 3)" "$(cell_y 10)"; sleep 0.3
moves=()
for i in $(seq 1 7); do
  moves+=(mousemove --window "$WINDOW" "$(wx "$(cell_x $((3 + 17 * i / 7)))")" "$(wy "$(cell_y $((10 + 4 * i / 7)))")" sleep 0.05)
done
xdotool mousedown 1 sleep 0.05 "${moves[@]}" mouseup 1; sleep 0.4
move_to 400 400
screenshot "$WORK/eight.png"
previous=""
for x in $(seq 3 20); do
  rows=$(ink_rows "$WORK/eight.png" "$x" 8 16 "$ink")
  [ "$(echo $rows | wc -w)" = "1" ] || fail "column $x of the eight-sample drag shows ink in rows '${rows}'"
  if [ -n "$previous" ]; then
    step=$((rows - previous)); [ "${step#-}" -le 1 ] || fail "the eight-sample drag jumps from row $previous to $rows at column $x"
  fi
  previous=$rows
done
[ "$(echo $(ink_rows "$WORK/eight.png" 3 8 16 "$ink"))" = "10" ] || fail "the drag does not start on (3, 10)"
[ "$previous" = "14" ] || fail "the drag does not end on (20, 14)"
pass "a drag sampled eight times leaves a continuous line"

# ---- taps ---------------------------------------------------------------------
# Twenty taps on twenty cells of row 28: one dot each, nothing else.
for i in $(seq 0 19); do
  tap_at "$(cell_x $((2 + i)))" "$(cell_y 28)"
  move_to 400 400
  screenshot "$WORK/tap.png"
  [ "$(cell_color "$WORK/tap.png" $((2 + i)) 28)" = "$ink" ] || fail "canvas tap $((i + 1)) drew nothing"
done
[ "$(cell_color "$WORK/tap.png" 22 28)" = "$background" ] || fail "the canvas taps drew past their cells"
for x in $(seq 2 21); do
  [ "$(echo $(ink_rows "$WORK/tap.png" "$x" 27 29 "$ink"))" = "28" ] || fail "canvas taps drew off row 28 at column $x"
done
pass "20 taps on the canvas draw one dot each"

# Each tap shows what a held click shows: region WxH+X+Y of the screen after
# a tap on (x, y) must equal the one after a click there.
reference() { click_at "$1" "$2"; move_to 400 400; screenshot "$WORK/ref.png"; region_of "$WORK/ref.png" "$3" "$4"; }
tapped_as() {
  move_to 400 400; screenshot "$WORK/tapped.png"; region_of "$WORK/tapped.png" "$1" "$WORK/tapped_region.png"
  [ "$(differing_pixels "$2" "$WORK/tapped_region.png")" = "0" ] || fail "$3"
}

# The tool column: the line and the flood fill, in turn.
column=35x167+10+12
reference 28 162 "$column" "$WORK/fill_chosen.png"
reference 28 63 "$column" "$WORK/line_chosen.png"
for i in $(seq 1 20); do
  if [ $((i % 2)) = 1 ]; then tap_at 28 162; tapped_as "$column" "$WORK/fill_chosen.png" "tool tap $i did not choose the flood fill"
  else tap_at 28 63; tapped_as "$column" "$WORK/line_chosen.png" "tool tap $i did not choose the line"; fi
done
click_at 28 30   # the pen again
pass "20 taps on the tool column choose a tool each"

# The dot size button switches on every tap: a tap taken twice, or missed,
# leaves it showing the wrong size.
dot=36x36+10+232
move_to 400 400; screenshot "$WORK/thin.png"; region_of "$WORK/thin.png" "$dot" "$WORK/thin_button.png"
reference 27 250 "$dot" "$WORK/thick_button.png"
click_at 27 250
for i in $(seq 1 20); do
  tap_at 27 250
  if [ $((i % 2)) = 1 ]; then tapped_as "$dot" "$WORK/thick_button.png" "dot size tap $i did not switch to 2 x 2"
  else tapped_as "$dot" "$WORK/thin_button.png" "dot size tap $i did not switch back to 1 x 1"; fi
done
pass "20 taps on the dot size button switch it 20 times"

# Bank cells: HERO and BALL in turn.
bank=132x286+486+32
reference 520 67 "$bank" "$WORK/hero_chosen.png"
reference 585 67 "$bank" "$WORK/ball_chosen.png"
for i in $(seq 1 20); do
  if [ $((i % 2)) = 1 ]; then tap_at 520 67; tapped_as "$bank" "$WORK/hero_chosen.png" "bank tap $i did not choose HERO"
  else tap_at 585 67; tapped_as "$bank" "$WORK/ball_chosen.png" "bank tap $i did not choose BALL"; fi
done
pass "20 taps on bank cells choose an entry each"

# ---- the first click after work in a panel ---------------------------------------
# Each interaction ends with the pointer inside its panel; the click that
# follows is pressed the moment the pointer arrives, as a quick hand does.
interact() {
  case "$1" in
    "Palette slider drag") click_at 30 353; drag 250 393 290 393 ;;
    "Palette slider click") click_at 30 353; click_at 200 425 ;;
    "filter list click") click_at 30 337; click_at 420 332 ;;
    "Misc size slider drag") click_at 30 385; drag 200 355 180 355 ;;
    "Cut") click_at 30 337; click_at 151 432 ;;
  esac
}
press_on_arrival() {
  xdotool mousemove --window "$WINDOW" "$(wx "$1")" "$(wy "$2")" mousedown 1 sleep 0.1 mouseup 1; sleep 0.4
}
canvas=264x264+54+12
n=0
for what in "Palette slider drag" "Palette slider click" "filter list click" "Misc size slider drag" "Cut"; do
  for target in "panel row" "tool" "canvas"; do
    interact "$what"
    screenshot "$WORK/before.png"
    case "$target" in
      "panel row") region=90x142+8+329; press_on_arrival 30 433 ;;
      "tool") region="$column"; press_on_arrival 28 96 ;;
      "canvas") region="$canvas"; press_on_arrival $((110 + 24 * n)) 144; n=$((n + 1)) ;;
    esac
    move_to 400 400
    screenshot "$WORK/after.png"
    region_of "$WORK/before.png" "$region" "$WORK/before_region.png"
    region_of "$WORK/after.png" "$region" "$WORK/after_region.png"
    [ "$(differing_pixels "$WORK/before_region.png" "$WORK/after_region.png")" != "0" ] \
      || fail "after the $what, the click on the $target did nothing"
    [ "$target" = "tool" ] && click_at 28 30
    pass "$what, then one click on the $target"
  done
done

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
