#!/usr/bin/env bash
# pelkin anim and pelkin gif as a game's build script runs them: animations
# defined, replaced and deleted in a datafile whose other objects stay byte
# for byte, listed as text and JSON, refused with their reasons; and GIFs
# read back by ImageMagick frame by frame against the sprites' own PNGs.
source "$(dirname "$0")/cli_lib.sh"
without_anim() { objects list "$1" | grep -v "^ANIM "; }

make_game_datafile game.dat
cp game.dat before.dat
ok anim game.dat WALK ball_pcx:120 HERO_PCX:240 WALL_PCX:15 --direction pingpong
[ "$(cat .out)" = "game.dat: defined WALK: 3 frames, 375 ms, pingpong, loops" ] || fail "anim said: $(cat .out)"
ok anim game.dat RUN hero_pcx:30 WALL_PCX --direction backward --no-loop
cmp -s <(without_anim game.dat) <(without_anim before.dat) || fail "defining changed other objects"
# The new object comes after every other, so that no object's index moves.
[ "$(objects list game.dat | tail -1 | cut -d' ' -f1)" = ANIM ] || fail "the ANIM object is not last"
dump game.dat > /dev/null
pass "anim: defined animations go into one ANIM object after the others, which stay as they were"

ok anim game.dat
cat > want.txt <<'TXT'
WALK: 3 frames, 375 ms, pingpong, loops
     120 ms  BALL_PCX
     240 ms  HERO_PCX
      15 ms  WALL_PCX
RUN: 2 frames, 130 ms, reverse, plays once
      30 ms  HERO_PCX
     100 ms  WALL_PCX
TXT
cmp -s .out want.txt || fail "anim listed: $(cat .out)"
ok anim game.dat RUN --json
python3 - .out <<'PY' || fail "anim RUN --json: $(cat .out)"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["file"] == "game.dat", doc
assert doc["animations"] == [{"name": "RUN", "direction": "reverse", "loop": False, "frames": [
    {"sprite": "HERO_PCX", "duration": 30}, {"sprite": "WALL_PCX", "duration": 100}]}], doc
PY
pass "anim: the listing as text and as JSON"

ok anim game.dat RUN ball_pcx:5
[ "$(cat .out)" = "game.dat: replaced RUN: 1 frame, 5 ms, forward, loops" ] || fail "anim said: $(cat .out)"
ok anim game.dat RUN
[ "$(cat .out)" = "$(printf 'RUN: 1 frame, 5 ms, forward, loops\n       5 ms  BALL_PCX')" ] || fail "anim RUN: $(cat .out)"
ok anim game.dat RUN --delete
[ "$(cat .out)" = "game.dat: animation RUN deleted" ] || fail "anim said: $(cat .out)"
ok anim game.dat
[ "$(head -1 .out)" = "WALK: 3 frames, 375 ms, pingpong, loops" ] && [ "$(wc -l < .out)" = 4 ] ||
  fail "after the delete: $(cat .out)"
cmp -s <(without_anim game.dat) <(without_anim before.dat) || fail "replacing or deleting changed other objects"
pass "anim: an animation replaced by its name, shown alone, deleted"

expect_failure "pelkin: game.dat: no sprite named NOPE" anim game.dat WALK ball_pcx NOPE:10
expect_failure "pelkin: game.dat: no animation named RUN" anim game.dat RUN --delete
expect_failure "pelkin: game.dat: no animation named walk" anim game.dat walk
expect_failure "pelkin: game.dat: no animation named RUN" gif game.dat RUN out.gif
images sprites named.dat A -
expect_failure "pelkin: named.dat: SPRITE_001 is an unnamed sprite, and only a sprite with a name can join an animation" \
  anim named.dat W A SPRITE_001
expect_failure "pelkin: missing.dat: no such file" anim missing.dat W A
ok convert game.dat old.dat --layout v21 --drop-objects
expect_failure "pelkin: old.dat: v2.1 cannot hold animations" anim old.dat W BALL_PCX
run anim game.dat WALK ball_pcx:0
[ "$STATUS" = 2 ] && grep -q "^pelkin: anim: frame ball_pcx:0: a frame lasts 1 to 65535 ms, not 0$" .err ||
  fail "a frame of 0 ms: $STATUS $(cat .err)"
pass "anim: unknown sprites and animations, unnamed sprites, v2.1 and bad times refused with their reasons"

# The GIFs.  Each sprite as its own PNG, and colour 0 of the palette.
ok export game.dat png
palette() { python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 8
while at < len(data):
    n, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"PLTE":
        sys.stdout.write(data[at + 8:at + 8 + n].hex())
    at += 12 + n
PY
}
gif_palette() { python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); assert d[10] & 0x87 == 0x87; sys.stdout.write(d[13:13 + 768].hex())' "$1"; }
colour0="#$(palette png/BALL_PCX.png | cut -c1-6)"
# The picture a frame of SPRITE should be on a W x H screen at scale S: the
# sprite at the top left, the rest colour 0, or transparent with T.
expected() {
  local back="$colour0"; [ -n "${5:-}" ] && back=none
  $CONVERT "png/$1.png" -scale "$(( $4 * 100 ))%" -background "$back" -flatten -extent "$2x$3" "$6"
}
same_pixels() { [ "$($CONVERT "$1" "$2" -alpha off -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ]; }
# Transparent pixels may hold any colour: both pictures are laid on magenta,
# which the palette of the game's datafile does not hold.
same_seen() {
  [ "$($CONVERT \( "$1" -background magenta -flatten \) \( "$2" -background magenta -flatten \) \
        -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ]
}

ok gif game.dat WALK walk.gif
[ "$(cat .out)" = "walk.gif: 4 frames, 30 x 20, loops" ] || fail "gif said: $(cat .out)"
[ "$($IDENTIFY -format '%T %W %H,' walk.gif)" = "12 30 20,24 30 20,2 30 20,24 30 20," ] ||
  fail "frames and delays: $($IDENTIFY -format '%T %W %H,' walk.gif)"
[ "$(gif_palette walk.gif)" = "$(palette png/BALL_PCX.png)" ] || fail "the GIF's palette is not the datafile's"
grep -q "Iterations: 0" <<< "$($IDENTIFY -verbose walk.gif)" || fail "walk.gif does not loop for ever"
$CONVERT walk.gif -coalesce frame_%d.png
k=0
for sprite in BALL_PCX HERO_PCX WALL_PCX HERO_PCX; do
  expected "$sprite" 30 20 1 "" want_$k.png
  same_pixels frame_$k.png want_$k.png || fail "frame $k of walk.gif is not $sprite"
  k=$((k + 1))
done
[ ! -e frame_4.png ] || fail "walk.gif has more than 4 frames"
pass "gif: pingpong unrolled there and back, each frame's pixels, delay and the palette exact, looping"

ok anim game.dat RUN HERO_PCX:30 ball_pcx:44 --direction reverse --no-loop
ok gif game.dat RUN run.gif --scale 2 --transparent
[ "$(cat .out)" = "run.gif: 2 frames, 48 x 40, plays once" ] || fail "gif said: $(cat .out)"
[ "$($IDENTIFY -format '%T %W %H,' run.gif)" = "4 48 40,3 48 40," ] ||
  fail "frames and delays: $($IDENTIFY -format '%T %W %H,' run.gif)"
! grep -q "Iterations" <<< "$($IDENTIFY -verbose run.gif)" || fail "run.gif loops"
$CONVERT run.gif -coalesce run_%d.png
k=0
for sprite in BALL_PCX HERO_PCX; do
  expected "$sprite" 48 40 2 transparent want_$k.png
  same_seen run_$k.png want_$k.png || fail "frame $k of run.gif is not $sprite at scale 2, transparent where 0 is"
  k=$((k + 1))
done
pass "gif: reverse, scaled, colour 0 transparent, played once"

# "-" is a file of that name, as for every other command.
ok gif game.dat WALK -
cmp -s ./- walk.gif || fail "gif to - did not write the file -"
expect_failure "pelkin: ro/w.gif: its folder ro does not exist" gif game.dat WALK ro/w.gif
pass "gif: - is a file name; a folder that is not there is told"
