#!/usr/bin/env bash
# pelkin palette: a game's palette written in every palette format and read
# back by a parser of each format's own (and ImageMagick for the swatch PNG),
# set again from each file; GIMP and RIFF files named .pal told by their
# bytes; short files keeping the other entries; malformed files refused with
# their reason; the sprites of a bank remapped to a new palette, every pixel
# checked against the nearest colour.
source "$(dirname "$0")/cli_lib.sh"

pal() { python3 "$HERE/palette_files.py" "$@" || fail "palette_files.py $*"; }

make_game_datafile game.dat
dump game.dat --palette game.pal6
dump game.dat > game.txt
# The game's palette is no 6-bit palette by accident: every component is used.
[ "$(stat -c %s game.pal6)" = 768 ] || fail "dump --palette"

# Every format, by its extension and by --format: the 256 entries exact at 6
# bits as a reader of the format's own layout finds them.
while read -r out args format; do
  [ "$args" = - ] && args=""
  # shellcheck disable=SC2086
  ok palette game.dat "$out" $args
  [ "$(cat .out)" = "$out: $format, 256 colours" ] || fail "palette $out told: $(cat .out)"
  pal read "$format" "$out" "$out.pal6"
  cmp -s "$out.pal6" game.pal6 || fail "$out does not hold the game's palette"
done <<'CASES'
game.pal - raw
jasc.pal --format=jasc jasc
game.gpl - gpl
game.hex - hex
game.act - act
any.txt --format=act act
CASES
ok palette game.dat game.png
$CONVERT game.png -depth 8 rgb:game.rgb
pal read rgb game.rgb game.png.pal6
cmp -s game.png.pal6 game.pal6 || fail "ImageMagick reads another palette from the swatch PNG"
[ "$($IDENTIFY -format '%w x %h' game.png)" = "256 x 1" ] || fail "the swatch is $($IDENTIFY -format '%w x %h' game.png)"
# The raw palette is the editor's own file, as it always was: the 6-bit bytes.
cmp -s game.pal game.pal6 || fail "the raw .pal is not the 768 bytes of the palette"
pass "palette: raw, JASC, GIMP, hex, act and a swatch PNG, each read back exact at 6 bits"

# Set from each file into a datafile of another palette: the game's palette
# comes back exact, and everything else of the file is as it was.
for file in game.pal jasc.pal game.gpl game.hex game.act game.png; do
  cp game.dat back.dat
  pal make hex other.hex 5 256
  ok palette back.dat --set other.hex
  ok palette back.dat --set "$file"
  [ "$(cat .out)" = "back.dat: 256 of 256 colours from $file; pixels kept" ] || fail "--set $file told: $(cat .out)"
  cmp -s <(objects list back.dat) <(objects list game.dat) || fail "--set $file changed the datafile otherwise"
done
pass "palette --set: every format read back into the datafile, every other object kept"

# GIMP and RIFF files named .pal, and short files: the first entries set, the
# others kept.
while read -r kind name count; do
  pal make "$kind" "$name" 7 "$count"
  cp game.dat short.dat
  ok palette short.dat --set "$name"
  [ "$(cat .out)" = "short.dat: $count of 256 colours from $name; pixels kept" ] || fail "--set $name told: $(cat .out)"
  pal expect game.pal6 7 "$count" expected.pal6
  dump short.dat --palette short.pal6
  cmp -s short.pal6 expected.pal6 || fail "$name: not its $count colours before the game's others"
  cmp -s <(grep -v " PAL " <(dump short.dat)) <(grep -v " PAL " game.txt) || fail "$name changed other objects"
done <<'CASES'
gimp-pal gimp.pal 256
riff riff.pal 256
gimp-pal gimp16.pal 16
riff riff16.pal 16
hex lospec16.hex 16
CASES
pass "palette --set: GIMP and RIFF files named .pal told by their bytes; 16 colours keep the other 240"

# Malformed files of each format, refused with their reason, nothing written.
printf 'JASC-PAL\r\n0100\r\n16\r\n1 2 3\r\n' > cut.pal
printf 'JASC-PAL\r\n0100\r\n300\r\n' > many.pal
printf 'JASC-PAL\r\n0100\r\n1\r\n1 2 256\r\n' > big.pal
printf 'GIMP Palette\n10 20 thirty\n' > word.gpl
printf 'GIMP Palette\nName: empty\n' > empty.gpl
printf 'ff0000\nzz0000\n' > bad.hex
head -c 700 game.act > short.act
{ head -c 768 game.act; printf '\001\001\000\000'; } > count.act
printf 'RIFF\004\000\000\000WAVE' > wave.pal
printf 'RIFF\020\000\000\000PAL data\004\000\000\000\000\003\020\000' > cutriff.pal
head -c 100 game.png > cut.png
head -c 767 game.pal > odd.pal
while IFS='|' read -r file reason; do
  expect_failure "$file: $reason" palette game.dat --set "$file"
done <<'CASES'
cut.pal|it ends after 1 of its 16 colours
many.pal|line 3 is not a colour count from 1 to 256
big.pal|line 4 is not three numbers from 0 to 255
word.gpl|line 2 is not three numbers from 0 to 255
empty.gpl|it holds no colours
bad.hex|line 2 is not a colour rrggbb
short.act|a Photoshop colour table has 768 or 772 bytes, not 700
count.act|it counts 257 colours, not 1 to 256
wave.pal|a RIFF file of kind "WAVE", not a palette ("PAL ")
cutriff.pal|its data chunk ends before its 16 colours
cut.png|the file is cut short
odd.pal|a palette file has 768 bytes, not 767
missing.gpl|no such file
CASES
pass "palette --set: malformed files of every format refused with their reason, the datafile untouched"

# The command line's own rules.
while IFS='|' read -r reason args; do
  # shellcheck disable=SC2086
  run palette $args
  [ "$STATUS" = 2 ] || fail "palette $args ended with $STATUS"
  grep -qF -- "$reason" .err || fail "palette $args said: $(cat .err)"
done <<'CASES'
names no palette format|game.dat out.txt
--pixels goes with --set|game.dat out.pal --pixels remap
--format goes with OUT|game.dat --set game.pal --format gpl
give FILE.dat alone|game.dat out.pal --set game.pal
is FILE.dat game.dat itself|game.dat game.dat --format raw
not "riff"|game.dat out.pal --format riff
CASES
pass "palette: a wrong command line is told with status 2"

# Remapped: the game's colours shuffled into another order, the colour of
# entry 255 now first.  Each sprite's pixels move to the nearest colour of
# the new palette; remap-not-0 keeps colour 0 where it is (ZERO has
# pixels of colour 0) and gives no other pixel 0, where remap gives the
# pixels of old entry 255 entry 0.
pal shuffled game.pal6 shuffled.pal6
cp shuffled.pal6 shuffled.pal
cp game.dat bank.dat
images pcx zero.pcx 20 16 0
ok import bank.dat zero.pcx
dump bank.dat --palette bank.pal6
for mode in remap remap-not-0; do
  first=0
  [ "$mode" = remap-not-0 ] && first=1
  cp bank.dat "$mode.dat"
  ok palette "$mode.dat" --set shuffled.pal --pixels "$mode"
  total=0 zeros=0
  for sprite in BALL_PCX HERO_PCX WALL_PCX ZERO; do
    dump bank.dat --indices "$sprite" before.idx
    dump "$mode.dat" --indices "$sprite" after.idx
    read -r changed to_zero <<<"$(pal remapped bank.pal6 shuffled.pal6 before.idx after.idx "$first")"
    [ "$changed" -gt 0 ] || fail "$mode: no pixel of $sprite moved"
    total=$((total + changed)) zeros=$((zeros + to_zero))
  done
  [ "$(cat .out)" = "$mode.dat: 256 of 256 colours from shuffled.pal; $total pixels of 4 sprites remapped" ] ||
    fail "--pixels $mode told: $(cat .out) ($total pixels)"
  dump "$mode.dat" --palette "$mode.pal6"
  cmp -s "$mode.pal6" shuffled.pal6 || fail "--pixels $mode: not the new palette"
  cmp -s <(grep -v " PAL \| BMP " <(dump "$mode.dat")) <(grep -v " PAL \| BMP " <(dump bank.dat)) ||
    fail "--pixels $mode changed other objects"
  if [ "$mode" = remap ]; then [ "$zeros" -gt 0 ] || fail "remap gave no pixel entry 0: the case shows nothing"; fi
done
python3 -c "import sys; sys.exit(0 if 0 in open('before.idx','rb').read() else 1)" ||
  fail "ZERO has no pixel of colour 0 to keep"
pass "palette --set --pixels remap and remap-not-0: every pixel of every sprite the nearest colour of the new palette"
