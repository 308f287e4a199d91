#!/usr/bin/env bash
# pelkin export and import: sprites to PNG, PCX and PBM files and back, as
# ImageMagick and Allegro's load_datafile see them; an import leaves every
# other object of a game's datafile as it was, and keeps its layout and packing.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat
cp game.dat original.dat
dump game.dat > game.txt
SPRITES="BALL_PCX HERO_PCX WALL_PCX"
hash_of() { grep " NAME=$2 " "$1" | sed 's/.*pixels=//'; }
palette_of() { grep " PAL " "$1" | head -1 | sed 's/.*palette=//'; }

# ---- export -------------------------------------------------------------------
ok export game.dat png
[ "$(cat .out)" = "$(printf 'png/BALL_PCX.png\npng/HERO_PCX.png\npng/WALL_PCX.png')" ] ||
  fail "export told: $(cat .out)"
for s in $SPRITES; do
  size="$(grep " NAME=$s " game.txt | awk '{print $4}')"
  [ "$("$IDENTIFY" -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig] %wx%h' "png/$s.png")" = "3 8 $size" ] ||
    fail "$s.png is not an 8-bit palette PNG of $size: $("$IDENTIFY" "png/$s.png")"
  dump game.dat --rgb "$s" "$s.rgb"
  "$CONVERT" "png/$s.png" rgb:- | cmp -s - "$s.rgb" || fail "$s.png's pixels are not the sprite through the palette"
done
pass "export: each sprite an 8-bit palette PNG of its size, its pixels the sprite through the palette"

ok export game.dat pcx --format pcx
for s in $SPRITES; do
  "$CONVERT" "pcx/$s.pcx" rgb:- | cmp -s - "$s.rgb" || fail "$s.pcx's pixels are not the sprite through the palette"
done
pass "export --format pcx: ImageMagick reads the sprites through the palette"

# PBM lays pixels out four columns to a byte: WALL_PCX, 30 wide, is written
# 32 wide, and the export says so (on standard error; it succeeded).
for args in "pbm --format pbm" "pbm-tc --format pbm --pbm tc"; do
  # shellcheck disable=SC2086
  run export game.dat $args
  dir="${args%% *}"
  [ "$STATUS" = 0 ] || fail "export $args ended with $STATUS: $(cat .err)"
  [ "$(cat .err)" = "pelkin: $dir/WALL_PCX.pbm: written 32 x 8, 30 x 8 widened to a multiple of 4 as PBM lays pixels out (the added columns are colour 0)" ] ||
    fail "export $args told of widened sprites: $(cat .err)"
done
for s in $SPRITES; do
  w="$(grep " NAME=$s " game.txt | awk '{print $4}' | cut -dx -f1)"
  dump game.dat --indices "$s" "$s.raw"
  for dir in pbm pbm-tc; do
    images pbm-indices "$dir/$s.pbm" "$s.$dir.raw" "$w"
    cmp -s "$s.raw" "$s.$dir.raw" || fail "$dir/$s.pbm holds other pixel values"
  done
done
[ "$(head -c 4 pbm/BALL_PCX.pbm | od -An -tx1 | tr -d ' ')" = "04000c00" ] || fail "the djgpp header: $(od -An -tx1 pbm/BALL_PCX.pbm | head -1)"
[ "$(head -c 2 pbm-tc/BALL_PCX.pbm | od -An -tx1 | tr -d ' ')" = "040c" ] || fail "the tc header"
pass "export --format pbm: the pixel values in planes, with either header"

ok export game.dat some/new hero_pcx
[ "$(cat .out)" = "some/new/HERO_PCX.png" ] && [ "$(ls some/new)" = "HERO_PCX.png" ] ||
  fail "export of one named sprite into a new folder: $(cat .out); $(ls -R some)"
pass "export NAME: that sprite alone (without regard to case), the folder made"

# Names that are no file names, met twice, or none.
images names names.dat
before="$(ls -a)"
ok export names.dat odd
[ "$(ls -a | grep -vx odd)" = "$before" ] || fail "export wrote beside its folder: $(ls -a)"
python3 - <<'PY' || fail "the file names made from the sprites' names: $(ls -a odd)"
import os
want = {b"______ESCAPE.png": 2, b"A_B.png": 3, b"_RF.png": 4, b"__.png": 5, b"_HIDDEN.png": 6,
        b"TAB_NEW_LINE.png": 7, b"DUP.png": 8, b"DUP_2.png": 9, b"SPRITE_008.png": 10,
        b'QUOTE"BACK\\.png': 11, b"HIGH\xe9\xff.png": 12}
got = sorted(os.listdir(b"odd"))
assert got == sorted(want), got
for name, w in want.items():
    data = open(b"odd/" + name, "rb").read()
    assert int.from_bytes(data[16:20], "big") == w, (name, data[16:20])
PY
pass "export: unsafe names made safe, a name met twice and an unnamed sprite get files of their own"

# Names a datafile of another tool holds: four sprites of one name beside a
# sprite whose own name is what a suffix would make, an unnamed one beside one
# named as unnamed ones are written, names with spaces, dots and a slash.
images sprites odd.dat "MY HERO" DUP DUP DUP DUP DUP_2 X.PNG lower.pcx - SPRITE_008 A/B A_B
dump odd.dat > odd.txt
ok export odd.dat all
[ "$(cat .out)" = "$(printf 'all/%s.png\n' "MY HERO" DUP DUP_3 DUP_4 DUP_5 DUP_2 X.PNG LOWER.PCX SPRITE_008_2 \
                     SPRITE_008 A_B_2 A_B | head -c -1)" ] || fail "export of odd.dat named: $(cat .out)"
# Any subset gets the names the whole export gives.
ok export odd.dat some dup a/b SPRITE_008
[ "$(cat .out)" = "$(printf 'some/%s.png\n' DUP DUP_3 DUP_4 DUP_5 A_B_2 SPRITE_008 | head -c -1)" ] ||
  fail "a subset was named otherwise: $(cat .out)"
# A sprite named twice is written once.
ok export odd.dat twice DUP_2 dup_2 "my hero" "MY HERO"
[ "$(cat .out)" = "$(printf 'twice/DUP_2.png\ntwice/MY HERO.png')" ] || fail "a sprite named twice: $(cat .out)"
pass "export: a name met twice gets a suffix no sprite of the datafile has, the same in any subset; a sprite named twice is one file"

# Back into the datafile, every file replaces the sprite it came from, which
# keeps its own name: nothing is added, nothing else changes.
for dir in all some; do
  cp odd.dat back.dat
  ok import back.dat "$dir"/*.png
  ! grep -q ": added" .out || fail "import of $dir added sprites: $(cat .out)"
  cmp -s <(dump back.dat) odd.txt || fail "export of $dir and import changed odd.dat: $(diff odd.txt <(dump back.dat))"
  cp .out "$dir.told"
done
for line in "MY HERO: replaced, 3 x 2" "DUP_3 (named DUP): replaced, 5 x 4" "X.PNG: replaced, 9 x 8" \
            "SPRITE_008_2 (unnamed): replaced, 11 x 10" "A/B: replaced, 13 x 12"; do
  grep -qxF "$line" all.told || fail "import told: $(cat all.told) (not: $line)"
done
# The second DUP's file, drawn anew (here: the pixels of DUP_2), goes into the
# second DUP and nowhere else.
cp odd.dat back.dat
cp all/DUP_2.png DUP_3.png
ok import back.dat DUP_3.png
[ "$(cat .out)" = "DUP_3 (named DUP): replaced, 8 x 7" ] || fail "DUP_3.png told: $(cat .out)"
dump back.dat | sed -n 4p | grep -q "^3 BMP NAME=DUP 8x7 .*pixels=$(hash_of odd.txt DUP_2)$" ||
  fail "DUP_3.png did not go into the second DUP: $(dump back.dat)"
cmp -s <(dump back.dat | sed 4d) <(sed 4d odd.txt) || fail "DUP_3.png changed another sprite"
# An unnamed sprite's file: it stays unnamed.
cp odd.dat back.dat
ok import back.dat all/SPRITE_008_2.png
[ "$(cat .out)" = "SPRITE_008_2 (unnamed): replaced, 11 x 10" ] || fail "the unnamed sprite's file: $(cat .out)"
cmp -s <(dump back.dat) odd.txt || fail "the unnamed sprite's file changed the datafile"
pass "export -> import: each file back into its own sprite, under the sprite's own name (spaces, dots, duplicates, unnamed)"

# ---- round trips ------------------------------------------------------------------
# Into a new datafile, which takes the images' palette.
ok import frompng.dat png/BALL_PCX.png png/HERO_PCX.png png/WALL_PCX.png
[ "$(cat .out)" = "$(printf 'BALL_PCX: added, 16 x 12\nHERO_PCX: added, 24 x 20\nWALL_PCX: added, 30 x 8')" ] ||
  fail "import told: $(cat .out)"
ok import frompcx.dat pcx/BALL_PCX.pcx pcx/HERO_PCX.pcx pcx/WALL_PCX.pcx
for f in frompng frompcx; do
  dump "$f.dat" > "$f.txt"
  for s in $SPRITES; do
    [ "$(hash_of "$f.txt" "$s")" = "$(hash_of game.txt "$s")" ] || fail "$s through $f: other pixel values"
  done
  [ "$(palette_of "$f.txt")" = "$(palette_of game.txt)" ] || fail "$s through $f: another palette"
done
# PBM holds no palette: back into the game's datafile, the values kept.
ok import game.dat pbm/BALL_PCX.pbm pbm-tc/HERO_PCX.pbm
dump game.dat > frompbm.txt
cmp -s game.txt frompbm.txt || fail "sprites through PBM came back changed: $(diff game.txt frompbm.txt)"
pass "round trips: sprite to PNG, PCX and PBM and back gives the same values and palette"

# ---- what an import keeps ----------------------------------------------------------------
cp original.dat game.dat
objects list game.dat > objects_before.txt
images pcx BALL_PCX.pcx 16 12 9
"$CONVERT" -size 200x150 gradient:yellow-blue big_sky.png
ok import game.dat BALL_PCX.pcx big_sky.png --palette keep
grep -q "BIG_SKY: added, 200 x 150 (kept whole: larger than the editor's 128 x 128)" .out || fail "big image: $(cat .out)"
[ "$(head -c 4 game.dat)" = "slh." ] || fail "game.dat is no longer plain"
objects list game.dat > objects_after.txt
# Every object but the replaced sprite byte for byte, in its place, the new
# sprite last; the replaced one keeps its properties.
diff <(grep -v "NAME=BALL_PCX" objects_before.txt) <(grep -v "NAME=BALL_PCX\|NAME=BIG_SKY" objects_after.txt) >/dev/null ||
  fail "import changed other objects: $(diff objects_before.txt objects_after.txt)"
[ "$(grep -n "NAME=BALL_PCX" objects_before.txt | cut -d: -f1)" = "$(grep -n "NAME=BALL_PCX" objects_after.txt | cut -d: -f1)" ] ||
  fail "the replaced sprite moved"
[ "$(tail -1 objects_after.txt | grep -c "NAME=BIG_SKY")" = 1 ] || fail "the new sprite is not last"
grep "NAME=BALL_PCX" objects_after.txt | grep -q "ORIG=" || fail "the replaced sprite lost its properties"
grep "NAME=HERO_PCX" objects_after.txt | grep "AUTH=me" | grep -q "XPOS=12" || fail "HERO lost its properties"
dump game.dat > after.txt
grep -q "NAME=BIG_SKY 200x150 depth=8" after.txt || fail "load_datafile does not read the big sprite: $(cat after.txt)"
[ "$(hash_of after.txt BALL_PCX)" != "$(hash_of game.txt BALL_PCX)" ] || fail "BALL_PCX was not replaced"
dat -l game.dat | grep -q "BIG_SKY.*200x150" || fail "dat does not list the new sprite: $(dat -l game.dat)"
pass "import: other objects, their order and properties untouched; a large image kept whole"

# Packing survives: a file packed as a whole, and one whose objects dat packed one by one.
for how in 2 1; do
  cp original.dat packed.dat
  dat -c$how packed.dat >/dev/null 2>&1 || fail "dat -c$how"
  ok import packed.dat BALL_PCX.pcx
  [ "$(head -c 4 packed.dat)" = "slh!" ] || fail "dat -c$how packing lost: $(head -c 4 packed.dat)"
  dump packed.dat | grep -q "NAME=BALL_PCX 16x12" || fail "load_datafile does not read the packed file"
done
# A numbered (v2.1) datafile stays one, its header renamed along.
ok convert original.dat old.dat --layout v21 --drop-objects
ok import old.dat big_sky.png
[ "$(tail -c +5 old.dat | head -c 4)" = "all." ] || fail "old.dat is no longer v2.1"
grep -q "#define BIG_SKY   4 " old.h || fail "the header did not follow: $(cat old.h)"
pass "import: a packed file stays packed (dat -c1 and -c2), a v2.1 file stays v2.1 with its header"

# ---- the palette choices on images of other tools -------------------------------------------
dump original.dat --palette game.pal
"$CONVERT" -size 4x2 'xc:rgb(250,10,30)' -define png:color-type=2 true.png
"$CONVERT" -size 4x2 xc:none -fill 'rgb(0,0,0)' -draw 'point 1,0' -define png:color-type=6 rgba.png
"$CONVERT" -size 4x2 'gradient:gray(20%)-gray(70%)' -define png:color-type=0 -define png:bit-depth=16 grey16.png
[ "$("$IDENTIFY" -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig]' true.png rgba.png grey16.png)" = "2 86 80 16" ] ||
  fail "ImageMagick made other kinds of PNG: $("$IDENTIFY" -verbose true.png rgba.png grey16.png | grep IHDR)"
for image in true rgba grey16; do
  for mode in keep remap remap-not-0; do
    cp original.dat modes.dat
    ok import modes.dat "$image.png" --palette "$mode"
    name="$(echo "$image" | tr a-z A-Z)"
    dump modes.dat --indices "$name" got.raw
    first=0; [ "$mode" = remap-not-0 ] && first=1
    expected=""
    "$CONVERT" "$image.png" -depth 8 rgba:- | python3 -c "
import sys, subprocess
data = sys.stdin.buffer.read()
out = bytearray()
for i in range(0, len(data), 4):
    r, g, b, a = data[i:i + 4]
    out.append(0 if a == 0 else int(subprocess.check_output(
        ['python3', '$HERE/cli_images.py', 'nearest', 'game.pal', str(r), str(g), str(b), '$first'])))
open('want.raw', 'wb').write(bytes(out))"
    cmp -s got.raw want.raw || fail "$image.png under $mode: $(od -An -tu1 got.raw) not $(od -An -tu1 want.raw)"
    [ "$(palette_of <(dump modes.dat))" = "$(palette_of game.txt)" ] || fail "$image.png under $mode changed the palette"
  done
done
pass "import: RGB, RGBA and 16-bit grey PNGs matched to the palette, a transparent pixel 0"

# An indexed image: keep takes its values, remap its colours, replace its palette.
images pcx other.pcx 24 20 6
ok import other.dat other.pcx
ok export other.dat . OTHER
cp original.dat modes.dat
ok import modes.dat OTHER.png --palette replace
[ "$(palette_of <(dump modes.dat))" = "$(palette_of <(dump other.dat))" ] || fail "replace did not take the image's palette"
cp original.dat modes.dat
ok import modes.dat OTHER.png --palette keep
[ "$(hash_of <(dump modes.dat) OTHER)" = "$(hash_of <(dump other.dat) OTHER)" ] || fail "keep changed the values"
[ "$(palette_of <(dump modes.dat))" = "$(palette_of game.txt)" ] || fail "keep changed the palette"
cp original.dat modes.dat
ok import modes.dat OTHER.png --palette remap
dump modes.dat --rgb OTHER remapped.rgb
dump other.dat --rgb OTHER other.rgb
[ "$(hash_of <(dump modes.dat) OTHER)" != "$(hash_of <(dump other.dat) OTHER)" ] || fail "remap kept the values"
python3 - remapped.rgb other.rgb game.pal <<'PY' || fail "remap did not take the nearest colours"
import sys
got, want, pal = (open(p, "rb").read() for p in sys.argv[1:4])
# Each remapped pixel is a palette colour at least as near to the original as any other.
colours = [tuple(pal[3 * i:3 * i + 3]) for i in range(256)]
for i in range(0, len(want), 3):
    w = [c >> 2 for c in want[i:i + 3]]
    g = [c >> 2 for c in got[i:i + 3]]
    best = min(sum((a - b) ** 2 for a, b in zip(w, c)) for c in colours)
    assert sum((a - b) ** 2 for a, b in zip(w, g)) == best, (i, w, g)
PY
pass "import of an indexed PNG: keep takes its values, replace its palette, remap the nearest colours"

# A datafile without a palette (sprites made with dat alone): the export says
# it uses Allegro's default palette; --palette replace gives it one, last.
images pcx lone.pcx 8 6 3
dat -c0 -bpp 8 nopal.dat -a lone.pcx -t BMP >/dev/null 2>&1 || fail "dat nopal.dat"
run export nopal.dat nopal
[ "$STATUS" = 0 ] && [ "$(cat .err)" = "pelkin: nopal.dat: holds no palette; Allegro's default palette was used" ] ||
  fail "export of a datafile without a palette: $STATUS $(cat .err)"
dump nopal.dat --rgb LONE_PCX lone.rgb
"$CONVERT" nopal/LONE_PCX.png rgb:- | cmp -s - lone.rgb || fail "the default palette was not the one used"
ok import nopal.dat other.pcx --palette replace
ok list nopal.dat
[ "$(tail -1 .out | awk '{print $2, $NF}')" = "PAL PAL" ] || fail "the palette was not added last: $(cat .out)"
[ "$(palette_of <(dump nopal.dat))" = "$(palette_of <(dump other.dat))" ] || fail "replace did not give it the palette"
pass "a datafile without a palette: exported with Allegro's default one, given one by replace"
