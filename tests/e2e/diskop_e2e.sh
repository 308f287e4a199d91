#!/usr/bin/env bash
# Files through the Disk Op panel of the real editor: load a datafile from the
# list, save it in each layout, load it back, save and load a sprite (PCX and
# PBM) and a palette, and kill a file.
source "$(dirname "$0")/lib.sh"
start_xvfb
python3 "$(dirname "$0")/make_datafile.py" "$WORK/game.dat" HERO:16x16:200 BALL:40x40:100
start_editor

# Rows of the file list: 0 the parent, 1 the editor's own folder app/, then files.
list_row() { click_at 420 $((323 + 17 * $1 + 9)); }
type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
save() { click_at 301 364; }
kill_file() { click_at 301 403; }
item() { click_at 162 $((371 + 16 * $1)); }   # 0 Datafile, 1 Sprite, 2 Palette
magic() { head -c 4 "$1"; }
# The datafile options' Packed box, "on" or "off": ticked, a pixel of the
# tick differs from the inside of the box.  (Colours alone tell nothing: a
# datafile loaded brings its palette, to which the interface is matched.)
packed_box() {
  move_to 300 100
  screenshot "$WORK/box_shot.png"
  if [ "$(pixel_at "$WORK/box_shot.png" 116 469)" != "$(pixel_at "$WORK/box_shot.png" 113 464)" ]; then echo on; else echo off; fi
}
# Sets the box, which follows every datafile loaded, to on or off.
set_packed() {
  [ "$(packed_box)" = "$1" ] || click_at 118 470
  [ "$(packed_box)" = "$1" ] || fail "the Packed box would not turn $1"
}

click_at 30 397   # the Disk Op panel
[ "$(packed_box)" = on ] || fail "the Packed box is not ticked at first"
list_row 2        # game.dat
move_to 300 100
screenshot "$WORK/loaded.png"
[ "$(pixel_at "$WORK/loaded.png" 520 67)" != "0,0,0" ] || fail "loading game.dat from the list filled no bank cell"
[ "$(packed_box)" = off ] || fail "the Packed box stayed ticked after loading a plain datafile"
pass "datafile loaded from the list, the Packed box unticked for the plain file"

type_name copy22
set_packed on
save
[ "$(magic "$WORK/copy22.dat")" = "slh!" ] || fail "v2.2 packed save: $(magic "$WORK/copy22.dat" | od -c | head -1)"
click_at 162 455   # Allegro v2.1
set_packed off
type_name copy21
save
# The palette's name PALETTE has no place in v2.1 (its header calls it
# PALETTE_0, and read back it is PAL): the editor asks first.
sleep 0.5
[ ! -e "$WORK/copy21.dat" ] || fail "v2.1 saved before the question was answered"
press_key Return   # "  Yes  "
[ "$(magic "$WORK/copy21.dat")" = "slh." ] || fail "v2.1 plain save"
[ -s "$WORK/copy21.h" ] || fail "v2.1 save wrote no header"
grep -q "HERO" "$WORK/copy21.h" || fail "the header does not name HERO"
for f in copy22 copy21; do
  listing=$(dat -l "$WORK/$f.dat" 2>&1)
  for name in HERO BALL; do
    echo "$listing" | grep -q "$name" || fail "dat -l $f.dat does not list $name: $listing"
  done
done
pass "saved in both layouts, listed by Allegro's dat"

# The list now holds ../, app/, copy21.dat, copy22.dat, game.dat: load copy21 back.
list_row 2
move_to 300 100
screenshot "$WORK/reloaded.png"
# The bank shows the same thumbnails.  (Which entry is current may differ: a
# named-layout load leaves the last entry read current.)
for p in "520 67" "585 67" "505 52" "502 49"; do
  [ "$(pixel_at "$WORK/loaded.png" $p)" = "$(pixel_at "$WORK/reloaded.png" $p)" ] || fail "copy21.dat does not load back as saved (at $p)"
done
pass "saved datafile loads back the same"

type_name copy22
kill_file
[ -e "$WORK/copy22.dat" ] || fail "kill deleted copy22.dat before the question was answered"
press_key Return   # "  Yes  " to "Really kill copy22.dat ?"
[ ! -e "$WORK/copy22.dat" ] || fail "kill left copy22.dat"
pass "kill, after its question"

# Sprite: fetch HERO, save it as PCX (the default) and as PBM.
click_at 520 67; click_at 508 14
item 1
type_name hero
save
[ -s "$WORK/hero.pcx" ] || fail "no hero.pcx"
"$CONVERT" "$WORK/hero.pcx" info: | grep -q "16x16" || fail "hero.pcx is not a 16 x 16 image"
click_at 162 439   # Xlib pbm
save
# HERO is 16 x 16 of colour 200: 4 bytes a row in each of 4 planes after the
# header, which is one byte each (TC pbm) or 16-bit little-endian words.
pbm=$(od -An -v -tu1 "$WORK/hero.pbm" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
case "$pbm" in
  "4 16 "*) pixels=${pbm#"4 16 "} ;;
  "4 0 16 0 "*) pixels=${pbm#"4 0 16 0 "} ;;
  *) fail "hero.pbm has no 16 x 16 header: ${pbm:0:40}" ;;
esac
[ "$pixels" = "$(printf '200 %.0s' $(seq 1 256) | sed 's/ $//')" ] || fail "hero.pbm does not hold 256 pixels of colour 200"
pass "sprite saved as PCX and PBM"

# PCX import: a 200 x 100 image asks "Sprite too big"; Enter answers " Stretch ".
"$CONVERT" -size 200x100 gradient:red-blue -colors 64 -type Palette "pcx:$WORK/big.pcx"
click_at 118 470   # the Sprite options' cycle: "Remap all colors"
click_at 350 416   # "Here" rescans the start folder: ../ app/ hero.pbm big.pcx hero.pcx
screenshot "$WORK/before_import.png"
list_row 3
press_key Return
move_to 300 100
screenshot "$WORK/imported.png"
canvas_of "$WORK/before_import.png" "$WORK/c1.png"; canvas_of "$WORK/imported.png" "$WORK/c2.png"
[ "$(differing_pixels "$WORK/c1.png" "$WORK/c2.png")" -gt 10000 ] || fail "the big PCX did not reach the canvas"
# Stretched to 128 x 64 with square pixels: 2 x 2 cells, the image 256 x 128
# from y 80, and margin above it where the 16 x 16 sprite was.
margin=$(pixel_at "$WORK/imported.png" 57 100)
[ "$(pixel_at "$WORK/imported.png" 186 40)" = "$margin" ] || fail "no margin above the 128 x 64 image"
[ "$(pixel_at "$WORK/imported.png" 186 144)" != "$margin" ] || fail "no image in the middle of the canvas"
pass "big PCX imported with the stretch"

# "Replace palette" takes the image's palette: the palette grid changes.
click_at 118 470; click_at 118 470   # cycle on to "Replace palette"
move_to 300 430
screenshot "$WORK/before_replace.png"
list_row 3   # big.pcx again: its palette is the image's own gradient
press_key Return
move_to 300 430
screenshot "$WORK/replaced.png"
region_of "$WORK/before_replace.png" 128x128+509+349 "$WORK/g1.png"
region_of "$WORK/replaced.png" 128x128+509+349 "$WORK/g2.png"
[ "$(differing_pixels "$WORK/g1.png" "$WORK/g2.png")" -gt 0 ] || fail "Replace palette left the palette as it was"
pass "PCX import replacing the palette"

# Palette: save, then load it back from the list.
item 2
type_name colours
save
[ "$(stat -c %s "$WORK/colours.pal")" = "768" ] || fail "colours.pal is not 768 bytes"
# A grey ramp in a second palette file, listed after colours.pal: loading it
# changes the palette grid, loading colours.pal brings back the grid as it was
# when saved.
python3 -c "import sys; sys.stdout.buffer.write(bytes(v for i in range(256) for v in (i // 4,) * 3))" >"$WORK/grey.pal"
click_at 350 416   # "Here" rescans: ../ app/ colours.pal grey.pal
list_row 3
move_to 300 430
screenshot "$WORK/grey.png"
region_of "$WORK/grey.png" 128x128+509+349 "$WORK/g3.png"
[ "$(differing_pixels "$WORK/g2.png" "$WORK/g3.png")" -gt 0 ] || fail "loading grey.pal left the palette as it was"
list_row 2
move_to 300 430
screenshot "$WORK/colours.png"
region_of "$WORK/colours.png" 128x128+509+349 "$WORK/g4.png"
[ "$(differing_pixels "$WORK/g2.png" "$WORK/g4.png")" = "0" ] || fail "colours.pal does not load back the palette it saved"
pass "palette saved and loaded"

quit_editor; status=$EDITOR_STATUS
[ "$status" = "0" ] || fail "did not quit cleanly (status $status)"
