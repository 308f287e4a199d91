#!/usr/bin/env bash
# Shading a sprite along a ramp on the real editor, as a new user would: a
# Lospec .hex palette with a grey ramp at entries 16 to 20 (and entry 200 the
# same grey as 18) loaded from the Disk Op panel, the sprite filled with 18,
# Spread from 16 to 20 making the ramp, the shade pen chosen from the pen's
# pop-up, a stroke of each button and one back and forth, and Ctrl+Z.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 - "$WORK/ramp.hex" <<'PY'
import sys
entries = [(i % 64, (i * 3) % 64, (i * 7) % 64) for i in range(256)]
for n, grey in enumerate((8, 20, 32, 44, 56)):
    entries[16 + n] = (grey,) * 3
entries[200] = (32, 32, 32)  # the same colour as entry 18, another index
# One rrggbb a line, 8-bit: each 6-bit component c written as (c << 2) | (c >> 4).
wide = lambda c: (c << 2) | (c >> 4)
open(sys.argv[1], "w").write("".join("%02x%02x%02x\n" % tuple(wide(c) for c in e) for e in entries))
PY
start_editor

panel() { click_at 30 $((337 + 16 * $1)); }   # 1 Palette, 4 Disk Op
grid() { click_at $((509 + 8 * ($1 / 16) + 4)) $((349 + 8 * ($1 % 16) + 4)) "${2:-1}"; }
grid_color() { pixel_at "$1" $((509 + 8 * ($2 / 16) + 4)) $((349 + 8 * ($2 % 16) + 4)); }
chord() {
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.08; done
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; sleep 0.08; done
  sleep 0.3
}
# A stroke along row y from x1 to x2 (and back to x3 when given), button b.
stroke() {
  local b="$1" y="$2" x
  point_at "$(cell_x "$3")" "$(cell_y "$y")"; sleep 0.15
  xdotool mousedown "$b"; sleep 0.15
  shift 2
  for x in "$@"; do point_at "$(cell_x "$x")" "$(cell_y "$y")"; sleep 0.25; done
  xdotool mouseup "$b"; sleep 0.3
}

# The .hex palette, from the Disk Op panel's list (../ app/ ramp.hex).
panel 4
click_at 162 403   # Palette
click_at 350 416   # Here: the list anew
click_at 420 $((323 + 17 * 2 + 9))
move_to 300 300
screenshot "$WORK/loaded.png"
[ "$(grid_color "$WORK/loaded.png" 18)" = "$(grid_color "$WORK/loaded.png" 200)" ] || fail "ramp.hex was not loaded"
[ "$(grid_color "$WORK/loaded.png" 17)" != "$(grid_color "$WORK/loaded.png" 19)" ] || fail "ramp.hex's greys are one colour"
pass "Lospec .hex palette loaded"

# The sprite filled with 18; 200 (18's colour) at (5, 5), 40 (in no ramp) at (7, 5).
grid 18; click_at 293 298
grid 200; drag "$(cell_x 5)" "$(cell_y 5)" "$(cell_x 5)" "$(cell_y 5)"
grid 40; drag "$(cell_x 7)" "$(cell_y 5)" "$(cell_x 7)" "$(cell_y 5)"
# Spread from 16 to 20: the ramp 16 ... 20.
grid 16
panel 1
click_at 464 356; grid 20
pass "Spread from 16 to 20"

# The shade pen: the pen's icon held, the third variant.
point_at 28 30; sleep 0.15
xdotool mousedown 1; sleep 0.5
point_at 60 62; sleep 0.3
xdotool mouseup 1; sleep 0.4

stroke 1 10 0 12          # left: toward 16
stroke 3 14 0 12          # right: toward 20
stroke 1 5 0 9            # over 200 and 40 too
stroke 1 20 0 10 0 10     # back and forth: once
move_to 300 300
screenshot "$WORK/shaded.png"
c16=$(grid_color "$WORK/shaded.png" 16); c17=$(grid_color "$WORK/shaded.png" 17)
c18=$(grid_color "$WORK/shaded.png" 18); c19=$(grid_color "$WORK/shaded.png" 19)
c40=$(grid_color "$WORK/shaded.png" 40)
for x in 0 6 12; do
  [ "$(cell_color "$WORK/shaded.png" $x 10)" = "$c17" ] || fail "left stroke: ($x, 10) is $(cell_color "$WORK/shaded.png" $x 10), not entry 17"
  [ "$(cell_color "$WORK/shaded.png" $x 14)" = "$c19" ] || fail "right stroke: ($x, 14) is not entry 19"
done
for x in 0 5 10; do
  [ "$(cell_color "$WORK/shaded.png" $x 20)" = "$c17" ] || fail "back and forth: ($x, 20) is not entry 17 (16 is $c16)"
done
[ "$(cell_color "$WORK/shaded.png" 11 20)" = "$c18" ] || fail "the back and forth ran past its end"
[ "$(cell_color "$WORK/shaded.png" 13 10)" = "$c18" ] || fail "the left stroke ran past its end"
[ "$(cell_color "$WORK/shaded.png" 5 5)" = "$c18" ] || fail "entry 200, in no ramp, changed though it has 18's colour"
[ "$(cell_color "$WORK/shaded.png" 7 5)" = "$c40" ] || fail "entry 40, in no ramp, changed"
[ "$(cell_color "$WORK/shaded.png" 3 5)" = "$c17" ] || fail "row 5's 18s were not shaded"
pass "shaded along the ramp: left toward 16, right toward 20, once a stroke, other entries left"

# Ctrl+Z takes the last stroke back whole.
chord ctrl z
move_to 300 300
screenshot "$WORK/undone.png"
for x in 0 6 10; do
  [ "$(cell_color "$WORK/undone.png" $x 20)" = "$c18" ] || fail "Ctrl+Z left ($x, 20) shaded"
done
[ "$(cell_color "$WORK/undone.png" 0 10)" = "$c17" ] || fail "Ctrl+Z took more than the last stroke"
pass "Ctrl+Z takes the stroke back"
quit_editor
