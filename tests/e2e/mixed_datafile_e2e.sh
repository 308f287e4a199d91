#!/usr/bin/env bash
# A datafile of mixed content, as games built with Allegro's grabber hold
# them, through the Disk Op panel of the real editor: load it from the list,
# read on the status line what was kept aside, edit a sprite, save over the
# file, and find with Allegro's dat and byte for byte that only that sprite
# changed; load it back.  Then a damaged datafile over the full bank: its
# message, and the bank, the palette and the screen as they were.
source "$(dirname "$0")/lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"
objects() { python3 "$here/datafile_objects.py" "$@"; }
start_xvfb

# game.dat: two 8-bit sprites, a true-colour picture, a sample, a font, a text
# and a nested folder, with extra properties; its palette is in another file,
# as games often keep it (the editor's palette stays, and is not added).
fixture="$WORK/fixture"
mkdir -p "$fixture/levels"
(
  cd "$fixture"
  "$CONVERT" -size 16x16 gradient:red-blue -colors 16 -type Palette hero.pcx
  "$CONVERT" -size 24x20 gradient:green-yellow -colors 16 -type Palette ball.pcx
  "$CONVERT" -size 20x10 gradient:red-blue -type truecolor BMP3:sky.bmp
  objects wav zap.wav 3000 5
  objects wav levels/boom.wav 500 90
  printf '1,2,3\n4,5,6\n' > levels/map.bin
  python3 -c "open('bios.fnt','wb').write(bytes((i*37)%256 for i in range(4096)))"
  printf 'level one\n' > notes.txt
  q() { "$@" >/dev/null 2>&1 || fail "dat $*"; }
  q dat -c0 -bpp 8 game.dat -a hero.pcx ball.pcx -t BMP
  q dat -c0 -bpp 24 game.dat -a sky.bmp -t BMP
  q dat -c0 game.dat -a zap.wav -t SAMP
  q dat -c0 game.dat -a bios.fnt -t FONT
  q dat -c0 game.dat -a notes.txt -t DATA
  q dat -c0 -r game.dat -a levels
  q dat -c0 game.dat HERO_PCX XPOS=12 AUTHOR=me
)
cp "$fixture/game.dat" "$WORK/game.dat"
cp "$fixture/game.dat" "$WORK/original.dat"
rm -rf "$fixture"
# A copy cut inside its sample: no valid datafile.
head -c 5000 "$WORK/game.dat" > "$WORK/damaged.dat"
dat -l "$WORK/game.dat" | grep -q "SUB\|LEVELS" || fail "the fixture has no nested datafile: $(dat -l "$WORK/game.dat")"

start_editor
# Rows of the file list: ../, app/, damaged.dat, game.dat, original.dat.
list_row() { click_at 420 $((323 + 17 * $1 + 9)); }
type_name() {
  click_at 200 350
  for _ in $(seq 1 14); do press_key BackSpace; done
  xdotool type --delay 120 "$1"; sleep 0.3
}
neutral() { move_to 400 250; }   # over the spare preview: nothing there writes the status line
# The datafile options' Packed box, "on" or "off": ticked, a pixel of the
# tick differs from the inside of the box.  (Colours alone tell nothing: a
# datafile loaded brings its palette, to which the interface is matched.)
packed_box() {
  neutral
  screenshot "$WORK/box_shot.png"
  if [ "$(pixel_at "$WORK/box_shot.png" 116 469)" != "$(pixel_at "$WORK/box_shot.png" 113 464)" ]; then echo on; else echo off; fi
}
# Sets the box, which follows every datafile loaded, to on or off.
set_packed() {
  [ "$(packed_box)" = "$1" ] || click_at 118 470
  [ "$(packed_box)" = "$1" ] || fail "the Packed box would not turn $1"
}
# With E2E_SHOTS set, the screenshots of each step are kept there for a look.
keep_shot() {
  [ -n "${E2E_SHOTS:-}" ] || return 0
  mkdir -p "$E2E_SHOTS"; cp "$WORK/$1.png" "$E2E_SHOTS/mixed_$1.png"
}

click_at 30 397   # the Disk Op panel
neutral
screenshot "$WORK/start.png"
list_row 3        # game.dat
neutral
screenshot "$WORK/loaded.png"
keep_shot loaded
region_of "$WORK/start.png" 200x16+60+290 "$WORK/status0.png"
region_of "$WORK/loaded.png" 200x16+60+290 "$WORK/status1.png"
[ "$(differing_pixels "$WORK/status0.png" "$WORK/status1.png")" -gt 50 ] || fail "the status line says nothing after the load"
[ "$(pixel_at "$WORK/loaded.png" 520 67)" != "0,0,0" ] || fail "no sprite in the first bank cell"
[ "$(pixel_at "$WORK/loaded.png" 585 67)" != "0,0,0" ] || fail "no sprite in the second bank cell"
pass "mixed datafile loaded from the list, the status line tells what was kept"

# HERO fetched, one cell drawn with colour 255, stored back.
click_at 585 67; click_at 508 14
click_at $((58 + 16 * 5 + 8)) $((16 + 16 * 5 + 8))
click_at 541 14
neutral
screenshot "$WORK/edited.png"
keep_shot edited

# Saved over game.dat, not packed (the File field holds "game" since the load).
set_packed off
click_at 301 364
[ "$(head -c 4 "$WORK/game.dat")" = "slh." ] || fail "game.dat was not saved plain"
objects list "$WORK/original.dat" > "$WORK/before.txt"
objects list "$WORK/game.dat" > "$WORK/after.txt"
[ "$(wc -l < "$WORK/after.txt")" -ge 9 ] || fail "game.dat lost objects: $(cat "$WORK/after.txt")"
changed=$(diff "$WORK/before.txt" "$WORK/after.txt" | grep '^[<>]' || true)
[ "$(echo "$changed" | wc -l)" = "2" ] || fail "more than HERO changed: $changed"
echo "$changed" | grep -q "NAME=HERO_PCX" || fail "the change is not HERO's: $changed"
[ "$(objects pixel "$WORK/game.dat" HERO_PCX 5 5)" = "255" ] || fail "HERO's pixel (5, 5) is not the colour drawn"
dat -v -l "$WORK/original.dat" | grep -v '^Reading' > "$WORK/dat_before.txt"
dat -v -l "$WORK/game.dat" | grep -v '^Reading' > "$WORK/dat_after.txt"
cmp -s "$WORK/dat_before.txt" "$WORK/dat_after.txt" || fail "dat lists another file: $(diff "$WORK/dat_before.txt" "$WORK/dat_after.txt")"
grep -q "AUTH 'me'" "$WORK/dat_after.txt" || fail "HERO's own property is gone"
pass "saved over the file: every object but the edited sprite unchanged byte for byte, dat lists the same"

# Loaded back from the list: the same bank, and the status line again.
list_row 3
neutral
screenshot "$WORK/reloaded.png"
keep_shot reloaded
region_of "$WORK/edited.png" 134x288+485+31 "$WORK/bank1.png"
region_of "$WORK/reloaded.png" 134x288+485+31 "$WORK/bank2.png"
[ "$(differing_pixels "$WORK/bank1.png" "$WORK/bank2.png")" = "0" ] || fail "the bank does not load back as saved"
region_of "$WORK/reloaded.png" 200x16+60+290 "$WORK/status2.png"
[ "$(differing_pixels "$WORK/status1.png" "$WORK/status2.png")" = "0" ] || fail "the status line tells another story after the reload"
pass "loaded back: the same bank, the same account of what was kept"

# A damaged datafile over the full bank, picked twice: the first pick puts
# its name into the File field (which gives up its cursor), so that from the
# second pick on nothing but the load itself could change the screen.
list_row 2
press_key Return
neutral
screenshot "$WORK/before_damaged.png"
region_of "$WORK/before_damaged.png" 134x288+485+31 "$WORK/bank3.png"
[ "$(differing_pixels "$WORK/bank1.png" "$WORK/bank3.png")" = "0" ] || fail "the first damaged load changed the bank"
list_row 2
sleep 0.5
screenshot "$WORK/damaged_box.png"
keep_shot damaged_box
[ "$(differing_pixels "$WORK/before_damaged.png" "$WORK/damaged_box.png")" -gt 1000 ] || fail "no message for the damaged file"
press_key Return
neutral
screenshot "$WORK/after_damaged.png"
keep_shot after_damaged
[ "$(differing_pixels "$WORK/before_damaged.png" "$WORK/after_damaged.png")" = "0" ] ||
  fail "the damaged file changed the screen: $(difference_box "$WORK/before_damaged.png" "$WORK/after_damaged.png")"
pass "a damaged file: its message, and bank, palette and screen as they were"

quit_editor
[ "$EDITOR_STATUS" = "0" ] || fail "did not quit cleanly (status $EDITOR_STATUS)"
