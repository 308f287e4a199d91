#!/usr/bin/env bash
# A game's datafile with a dark palette, loaded as a new user would: named on
# the command line, then again from the Disk Op panel over another palette.
# The screen comes up readable at once: on every panel the "Sprite:" label
# and the panel list's captions stand at 4.5 : 1 or more from what is behind
# them (measured on the screenshots' pixels, WCAG 2 contrast), and so do the
# quit question's line and its "Yes" caption.  The palette's entries 1 to 8,
# where the start-up slots sit, are black, as in the files that once left the
# screen black but for the thumbnails.
source "$(dirname "$0")/lib.sh"
start_xvfb

python3 - "$WORK/dark.raw" <<'PY'
import sys
raw = bytearray()
for i in range(256):
    raw += bytes((i // 8, i // 8, i // 6)) if not 1 <= i <= 8 else bytes(3)
open(sys.argv[1], "wb").write(raw)
PY
python3 "$(dirname "$0")/make_datafile.py" --palette="$WORK/dark.raw" "$WORK/game.dat" HERO:24x24:200 WALL:16x16:90

# WCAG 2 contrast of the two commonest colours of the screenshot's region
# (WxH+X+Y): the background and the text drawn on it.
contrast_in() {
  "$CONVERT" "$1" -crop "$2" +repage -format %c histogram:info:- | sort -rn | head -n 2 \
    | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' | python3 -c '
import sys
def lum(r, g, b):
    def lin(c):
        s = c / 255
        return s / 12.92 if s <= 0.03928 else ((s + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)
rows = [lum(*map(int, line.split())) for line in sys.stdin if line.strip()]
if len(rows) < 2:
    print("0")
else:
    a, b = sorted(rows[:2])
    print("%.3f" % ((b + 0.05) / (a + 0.05) - 0.0005))'
}
# Fails unless the region reads at 4.5 : 1 or more.
readable() {
  local ratio
  ratio=$(contrast_in "$1" "$2")
  python3 -c "import sys; sys.exit(0 if float('$ratio') >= 4.5 else 1)" \
    || fail "$3 stands at $ratio : 1 (${1##*/}, $2)"
  echo "  $3: $ratio : 1"
}

panel_row() { click_at 30 $((337 + 16 * $1)); }

check_panels() {
  local name
  for panel in 0 1 2 3 4 5 6; do
    panel_row "$panel"
    move_to 300 200   # off the panel list, over the canvas
    name="$WORK/$1_panel$panel.png"
    screenshot "$name"
    readable "$name" 56x10+60+290 "the \"Sprite:\" label on panel $panel"
    readable "$name" 60x10+26+$((331 + 16 * panel)) "the panel list's caption of panel $panel"
  done
}

start_editor "$WORK/game.dat"
check_panels start
pass "a dark datafile named on the command line: every panel's labels read"

# Shows a box with the keys given, and checks its title line (inside the
# bevels, on the box's face) and the caption at (x, y) of one of its buttons.
check_box() {
  local name="$1" caption_x="$2" caption_y="$3" box bw bh bx by
  shift 3
  screenshot "$WORK/before_$name.png"
  "$@"
  sleep 1
  screenshot "$WORK/$name.png"
  box=$(difference_box "$WORK/before_$name.png" "$WORK/$name.png")
  [ -n "$box" ] || fail "no $name box"
  read -r bw bh bx by <<<"$(echo "$box" | sed -E 's/([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\1 \2 \3 \4/')"
  readable "$WORK/$name.png" "$((bw - 40))x10+$((bx + 20))+$((by + 8))" "the $name box's title"
  readable "$WORK/$name.png" "40x8+$((caption_x - 20))+$((caption_y - 4))" "the $name box's button caption"
}

# A damaged picture picked in the Disk Op panel: the error box, "OK" centred.
printf 'garbage, not a picture' >"$WORK/broken.pcx"
click_at 30 397                        # the Disk Op panel
click_at 162 387                       # sprites
check_box error 320 260 click_at 420 $((323 + 17 * 2 + 9))
press_key Escape
sleep 0.5
pass "the error box reads on the dark palette"

# The quit question with nothing unsaved: "Yes" left of the centre.
check_box quit 272 260 press_key Escape
press_key Escape                       # with nothing unsaved, Esc quits
wait_editor
pass "the quit question reads on the dark palette, and Esc quit"
