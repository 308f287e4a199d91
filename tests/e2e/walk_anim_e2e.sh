#!/usr/bin/env bash
# A walk made as a new user makes one, on a fresh editor: four frames drawn
# with the pen, each a foot of three cells further right, Ctrl+N between them
# and Ins, Put after each, with the onion skin (F3) showing the frame before
# under the pen while frames 2 to 4 are drawn; the four made into WALK in the
# Anim panel's pop-up, frame 2 held twice as long, played, saved as walk.dat
# and as walk.gif from the Disk Op panel; then the GIF read by ImageMagick
# against the frames `pelkin export` writes from walk.dat.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_editor
move_to 300 300

chord() {  # keys held down in order, let go in reverse
  local k
  for k in "$@"; do xdotool keydown "$k"; sleep 0.08; done
  for k in $(printf '%s\n' "$@" | tac); do xdotool keyup "$k"; sleep 0.08; done
  sleep 0.3
}
panel() { click_at 30 $((337 + 16 * $1)); }   # 2 Anim, 4 Disk Op

# Frame k (0 to 3): sprite cells "x,y" of its foot, in no other frame's place.
foot() {
  local x=$((4 + 6 * $1))
  echo "$x,10 $((x + 1)),12 $x,14"
}
# The colour each cell of frame k's foot shows on a screenshot, one a line.
foot_colors() {
  local cell
  for cell in $(foot "$2"); do echo "$(cell_color "$1" "${cell%,*}" "${cell#*,}")"; done
}
# Whether every cell of frame k's foot shows `color` on a screenshot.
foot_is() { [ "$(foot_colors "$1" "$2" | sort -u)" = "$3" ]; }
draw_foot() {
  local cell
  for cell in $(foot "$1"); do click_at "$(cell_x "${cell%,*}")" "$(cell_y "${cell#*,}")"; done
}
name_sprite() {
  click_at 190 298
  for _ in $(seq 1 12); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}

# ---- four frames, the onion skin on from the second -------------------------

draw_foot 0
name_sprite walk1
click_at 580 14   # Ins
click_at 544 14   # Put
move_to 300 300
screenshot "$WORK/frame1.png"
ink=$(cell_color "$WORK/frame1.png" 4 10)
paper=$(cell_color "$WORK/frame1.png" 20 20)
[ "$ink" != "$paper" ] || fail "the pen drew nothing on frame 1"
pass "frame 1 drawn and stored"

for k in 1 2 3; do
  chord ctrl n
  [ "$k" = 1 ] && press_key F3
  draw_foot "$k"
  name_sprite "walk$((k + 1))"
  # The pen over the frame before's foot, as the user lines the new one up.
  move_to "$(cell_x $((4 + 6 * (k - 1))))" "$(cell_y 12)"
  screenshot "$WORK/skin$k.png"
  skin=$(cell_color "$WORK/skin$k.png" $((4 + 6 * (k - 1))) 10)
  [ "$skin" != "$paper" ] && [ "$skin" != "$ink" ] \
    || fail "frame $((k + 1)): the frame before does not show under the pen (its foot is $skin)"
  foot_is "$WORK/skin$k.png" $((k - 1)) "$skin" \
    || fail "frame $((k + 1)): the frame before's foot is not all skin: $(foot_colors "$WORK/skin$k.png" $((k - 1)) | tr '\n' ' ')"
  foot_is "$WORK/skin$k.png" "$k" "$ink" || fail "frame $((k + 1)): its own foot does not show in the pen's colour"
  if [ "$k" -ge 2 ]; then
    foot_is "$WORK/skin$k.png" $((k - 2)) "$paper" || fail "frame $((k + 1)): the skin reaches two frames back"
  fi
  # F3 off, the same moment: the skin goes, the sprite's own pixels stay.
  press_key F3
  screenshot "$WORK/bare$k.png"
  foot_is "$WORK/bare$k.png" $((k - 1)) "$paper" || fail "frame $((k + 1)): the skin's cells are in the sprite itself"
  canvas_of "$WORK/skin$k.png" "$SCRATCH/with.png"; canvas_of "$WORK/bare$k.png" "$SCRATCH/without.png"
  box=$(difference_box "$SCRATCH/with.png" "$SCRATCH/without.png")
  # The foot's cells span x 4 … 5, y 10 … 14 of the sprite: 16 x 40 screen
  # pixels less the grid lines at its edges.
  case "$box" in 1[0-6]x[34][0-9]+*) ;; *) fail "frame $((k + 1)): F3 changed more of the canvas than the foot before ($box)" ;; esac
  press_key F3
  click_at 580 14   # Ins
  click_at 544 14   # Put
done
pass "frames 2 to 4 drawn over the skin of the frame before, which the sprite never holds"
press_key F3

# ---- WALK in the pop-up, frame 2 held twice as long -----------------------------

POP_X=92; POP_Y=114
panel 2
# The slowest speed (2 frames a second): each frame 500 ms, so that playback
# can be followed by screenshots.
for _ in $(seq 1 10); do click_at 300 436; done
click_at 242 416   # Loop
click_at 520 67;  move_to 300 400; click_at 203 336   # START on frame 1
click_at 585 137; move_to 300 400; click_at 322 336   # END on frame 4
click_at 130 461   # ANIMS
xdotool type --delay 120 "WALK"; sleep 0.3
click_at $((POP_X + 60)) $((POP_Y + 205))   # New from run
click_at $((POP_X + 284)) $((POP_Y + 32 + 3 + 12 + 5))   # frame 2's row
for _ in $(seq 1 6); do press_key BackSpace; done
xdotool type --delay 120 "1000"; sleep 0.3
click_at $((POP_X + 404)) $((POP_Y + 175))   # Set time
press_key Escape
pass "WALK made in the pop-up, frame 2 set to 1000 ms"

# ---- playback ---------------------------------------------------------------

# The preview's interior, and each frame as it shows there (rewind, then
# step forward through the run).
# The references and the samples are taken by one command, so that their
# signatures compare whatever ImageMagick makes of the window's picture.
PREVIEW=134x134+358+333
read -r pw ph px py <<<"$(echo "$PREVIEW" | tr 'x+' '  ')"
crop="$((pw * SCALE))x$((ph * SCALE))+$((px * SCALE))+$((py * SCALE))"
sample_preview() { xwd -id "$WINDOW" -silent | "$CONVERT" xwd:- -crop "$crop" +repage -sample "${pw}x${ph}!" "png:$1"; }
preview_id() { "$CONVERT" "$1" -format '%#' info:; }
move_to 300 400
declare -a ref
click_at 171 461   # rewind
for k in 0 1 2 3; do
  [ "$k" = 0 ] || click_at 282 461   # step forward
  move_to 300 400
  sleep 0.3
  sample_preview "$WORK/ref$k.png"
  ref[$k]=$(preview_id "$WORK/ref$k.png")
done
[ "$(printf '%s\n' "${ref[@]}" | sort -u | wc -l)" = 4 ] || fail "the preview does not show four different frames when stepped"

# Samples of the preview at a steady rate (every 100 ms as the machine
# allows) for three and a half passes of 2.5 s; each sample's time is noted
# as it is taken, and its frame worked out afterwards.
click_at 244 461   # Play
start=$(date +%s%3N)
n=0
while [ $(( $(date +%s%3N) - start )) -lt 8500 ]; do
  due=$((start + 100 * n))
  now=$(date +%s%3N)
  [ "$now" -lt "$due" ] && sleep "$(printf '0.%03d' $((due - now)))"
  date +%s%3N >"$SCRATCH/t$n"
  sample_preview "$SCRATCH/s$n.png"
  n=$((n + 1))
done
press_key space   # a key stops playback
[ "$n" -ge 30 ] || fail "only $n samples of playback in 8.5 s"
# "time frame" for each sample, "?" for a preview caught being drawn.
for i in $(seq 0 $((n - 1))); do
  id=$(preview_id "$SCRATCH/s$i.png") frame="?"
  for k in 0 1 2 3; do [ "$id" = "${ref[$k]}" ] && frame=$k; done
  echo "$(( $(cat "$SCRATCH/t$i") - start )) $frame"
done >"$WORK/samples.txt"
# The runs: each frame with the time from its first sample to the next
# frame's first; the first and the last run, cut by the sampling, left out.
awk '$2 != "?" { if ($2 != f) { if (f != "") print f, t0, $1; f = $2; t0 = $1 } }' "$WORK/samples.txt" >"$WORK/runs.txt"
order=$(awk '{printf "%s", $1}' "$WORK/runs.txt")
case "$(printf '0123%.0s' $(seq 1 8))" in *"$order"*) ;; *) fail "playback's frames came in the order $order" ;; esac
read -r one two others < <(awk 'NR > 1 { d = $3 - $2; n[$1]++; s[$1] += d }
  END { if (!n[0] || !n[1] || !(n[2] + n[3])) { print 0, 0, 0; exit }
        print s[0] / n[0], s[1] / n[1], (s[2] + s[3]) / (n[2] + n[3]) }' "$WORK/runs.txt")
awk -v a="$one" -v b="$two" -v c="$others" 'BEGIN { exit !(a > 0 && c > 0 && b / a >= 1.5 && b / a <= 2.6 && b / c >= 1.5 && b / c <= 2.6) }' \
  || fail "frame 2 showed ${two} ms against frame 1's ${one} ms and frames 3 and 4's ${others} ms (runs: $(tr '\n' ';' <"$WORK/runs.txt"))"
pass "played: frame 2 on show ${two%.*} ms, frame 1 ${one%.*} ms, frames 3 and 4 ${others%.*} ms"

# ---- saved as walk.dat and walk.gif ----------------------------------------------

type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
panel 4
click_at 162 371   # Datafile
type_name walk
click_at 301 364   # Save
sleep 0.5
[ -s "$WORK/walk.dat" ] || fail "no walk.dat saved"
click_at 162 387   # Sprite
type_name walk.gif
click_at 301 364   # Save
sleep 0.5
[ -s "$WORK/walk.gif" ] || fail "no walk.gif saved: $(ls "$WORK")"
quit_editor
[ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly (status $EDITOR_STATUS)"

(cd "$WORK" && dat walk.dat -x PELKIN_ANIMATIONS -o anims.txt >/dev/null 2>&1) || fail "dat cannot extract the animations"
expected=$'pelkin animations 1\nanimation WALK\ndirection forward\nloop yes\nframe 500 WALK1\nframe 1000 WALK2\nframe 500 WALK3\nframe 500 WALK4\nend'
[ "$(cat "$WORK/anims.txt")" = "$expected" ] || fail "walk.dat holds the animations: $(cat "$WORK/anims.txt")"
pass "walk.dat holds WALK: 500, 1000, 500, 500 ms, looping"

# ---- the GIF looked at ---------------------------------------------------------

"$APP/pelkin" export "$WORK/walk.dat" "$WORK/png" >/dev/null || fail "pelkin export failed"
# The PNG of frame k, named after its sprite.
frame_png() {
  local f
  f=$(ls "$WORK/png" | grep -ix "walk$(($1 + 1)).png") || fail "pelkin export wrote no PNG of frame $(($1 + 1)): $(ls "$WORK/png")"
  echo "$WORK/png/$f"
}
gif="$WORK/walk.gif"
[ "$(identify "$gif" | wc -l)" = 4 ] || fail "walk.gif has $(identify "$gif" | wc -l) frames"
delays=$(identify -format '%T ' "$gif")
[ "$delays" = "50 100 50 50 " ] || fail "walk.gif's delays are $delays"
identify -verbose "$gif[0]" | grep -q "Iterations: 0" || fail "walk.gif does not loop: $(identify -verbose "$gif[0]" | grep -i iteration)"
pass "walk.gif: 4 frames of 50, 100, 50, 50 hundredths, looping"

# The colour maps as "index: #RRGGBB" lines: the GIF's as ImageMagick reads
# it, the PNG's from its PLTE chunk (ImageMagick reads that PNG as RGBA).
colormap() { identify -verbose "$1" | awk '/Colormap:/ { on = 1; next } on && /^ *[0-9]+:/ { print $1, substr($3, 1, 7); next } on { exit }'; }
png_colormap() {
  python3 - "$1" <<'PY'
import struct, sys
data, at = open(sys.argv[1], "rb").read(), 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"PLTE":
        body = data[at + 8:at + 8 + length]
        for i in range(length // 3):
            print(f"{i}: #{body[3 * i]:02X}{body[3 * i + 1]:02X}{body[3 * i + 2]:02X}")
    at += 12 + length
PY
}
png_colormap "$(frame_png 0)" >"$SCRATCH/png_map"
colormap "$gif[0]" >"$SCRATCH/gif_map"
[ "$(wc -l <"$SCRATCH/png_map")" = 256 ] || fail "the exported PNG has $(wc -l <"$SCRATCH/png_map") colours"
diff -q "$SCRATCH/png_map" "$SCRATCH/gif_map" >/dev/null \
  || fail "walk.gif's colours differ from the palette: $(diff "$SCRATCH/png_map" "$SCRATCH/gif_map" | head -4 | tr '\n' ' ')"
pass "walk.gif's palette is the bank's, all 256 colours exact"

# Pixel positions "x,y" that a picture does not leave transparent.
opaque() { "$CONVERT" "$1" -alpha extract txt:- | awk -F'[,: ]+' 'NR > 1 && $0 ~ /#FFFFFF|white/ { print $1 "," $2 }' | sort; }
# "x,y #RRGGBB" of each pixel a picture does not leave transparent (the
# colour under a transparent pixel is no part of the picture).
colors_where_opaque() {
  join <(opaque "$1") <("$CONVERT" "$1" -alpha off txt:- |
    awk -F'[,: ]+' 'NR > 1 { for (i = 3; i <= NF; i++) if ($i ~ /^#/) { print $1 "," $2, toupper(substr($i, 1, 7)); break } }' | sort)
}
"$CONVERT" "$gif" -coalesce "$SCRATCH/frame_%d.png"
for k in 0 1 2 3; do
  png=$(frame_png "$k") frame="$SCRATCH/frame_$k.png"
  [ "$(identify -format '%wx%h' "$frame")" = 32x32 ] || fail "walk.gif's frame $((k + 1)) is $(identify -format '%wx%h' "$frame")"
  [ "$(opaque "$png")" = "$(foot "$k" | tr ' ' '\n' | sort)" ] \
    || fail "the stored frame $((k + 1)) is not the foot drawn: its pixels at $(opaque "$png" | tr '\n' ' ')"
  [ "$(opaque "$frame")" = "$(opaque "$png")" ] \
    || fail "walk.gif's frame $((k + 1)) covers $(opaque "$frame" | tr '\n' ' ') where it was drawn at $(foot "$k")"
  [ "$(colors_where_opaque "$frame")" = "$(colors_where_opaque "$png")" ] \
    || fail "walk.gif's frame $((k + 1)) has other colours than the stored frame"
done
pass "each of walk.gif's frames is the frame drawn, pixel for pixel"
