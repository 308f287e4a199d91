#!/usr/bin/env bash
# pelkin sheet and unsheet: sprites laid out on one indexed PNG with a JSON
# description that Python's json reads and whose rectangles cut the sheet into
# the sprites; a bank through sheet and unsheet gives back the same sprites
# and names.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat
dump game.dat > game.txt
sprites_of() { grep " BMP " "$1" | awk '{print $3, $4, $6}' | sed 's/NAME=//'; }
palette_of() { grep " PAL " "$1" | head -1 | sed 's/.*palette=//'; }

mkdir -p out meta
ok sheet game.dat out/sheet.png --json meta/sheet.json --padding 2
[ "$(head -1 .out)" = "out/sheet.png: 3 sprites in 2 x 2 cells of 30 x 20, 62 x 42 pixels" ] || fail "sheet told: $(cat .out)"
[ "$("$IDENTIFY" -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig] %wx%h' out/sheet.png)" = "3 8 62x42" ] ||
  fail "the sheet is not an 8-bit palette PNG of 62 x 42: $("$IDENTIFY" out/sheet.png)"
python3 - meta/sheet.json <<'PY' || fail "the description: $(cat meta/sheet.json)"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["meta"]["image"] == "../out/sheet.png", doc["meta"]
assert doc["meta"]["size"] == {"w": 62, "h": 42}
assert [f["filename"] for f in doc["frames"]] == ["BALL_PCX", "HERO_PCX", "WALL_PCX"]
assert [f["frame"] for f in doc["frames"]] == [
    {"x": 0, "y": 0, "w": 16, "h": 12}, {"x": 32, "y": 0, "w": 24, "h": 20}, {"x": 0, "y": 22, "w": 30, "h": 8}]
PY
# Each rectangle of the description, cut out of the sheet by ImageMagick, is
# the sprite through the palette.
images frames meta/sheet.json > frames.txt
while read -r x y w h name; do
  dump game.dat --rgb "$name" want.rgb
  "$CONVERT" out/sheet.png -crop "${w}x${h}+${x}+${y}" +repage rgb:- | cmp -s - want.rgb ||
    fail "the sheet's $name at $x,$y is not the sprite"
done < frames.txt
# Around the sprites, colour 0 (transparent).
"$CONVERT" out/sheet.png -alpha extract -format '%[fx:mean]' info: > alpha.txt
python3 -c "
import sys
covered = 16*12 + 24*20 + 30*8
mean = float(open('alpha.txt').read())
assert abs(mean * 62 * 42 - covered) < 64, mean * 62 * 42" || fail "the sheet is not transparent around its sprites"
pass "sheet: an 8-bit palette PNG; Python reads the JSON and its rectangles cut the sheet into the sprites"

# A bank through sheet and unsheet: the same sprites and names, the same palette.
ok unsheet out/sheet.png back.dat --json meta/sheet.json
cmp -s <(sprites_of <(dump back.dat)) <(sprites_of game.txt) || fail "unsheet --json gave other sprites: $(dump back.dat)"
[ "$(palette_of <(dump back.dat))" = "$(palette_of game.txt)" ] || fail "unsheet into a new datafile lost the palette"
# Into the game's datafile itself: every sprite replaced by itself.
cp game.dat again.dat
ok unsheet out/sheet.png again.dat --json meta/sheet.json
cmp -s <(dump again.dat) game.txt || fail "unsheet over the same sprites changed the datafile"
pass "bank -> sheet -> unsheet --json: the same sprites, names and palette"

# Sprites of one size cut back by a grid; the unused end of the last row left out.
ok sheet game.dat walk.png --columns 2 --padding 3 HERO_PCX hero_pcx HERO_PCX
ok unsheet walk.png cells.dat --cell 24x20 --padding 3 --name walk
[ "$(cat .out)" = "$(printf 'WALK_000: added, 24 x 20\nWALK_001: added, 24 x 20\nWALK_002: added, 24 x 20')" ] ||
  fail "unsheet --cell told: $(cat .out)"
hero="$(grep " NAME=HERO_PCX " game.txt | sed 's/.*pixels=//')"
[ "$(dump cells.dat | grep -c "pixels=$hero")" = 3 ] || fail "the cells are not the sprite: $(dump cells.dat)"
# Without --name, the sheet's own name.
ok unsheet walk.png cells2.dat --cell 24x20 --padding 3
grep -q "^WALK_002: added" .out || fail "names after the sheet: $(cat .out)"
pass "sheet NAME... --columns; unsheet --cell with padding: the sprites, named PREFIX_000 ..."

# Columns and padding make the size a sheet tool expects.
ok sheet game.dat row.png --columns 3 --json row.json
[ "$("$IDENTIFY" -format '%wx%h' row.png)" = "90x20" ] || fail "3 columns of 30 x 20: $("$IDENTIFY" row.png)"
ok sheet game.dat column.png --columns 1 --padding 5
[ "$("$IDENTIFY" -format '%wx%h' column.png)" = "30x70" ] || fail "1 column with padding 5: $("$IDENTIFY" column.png)"
pass "sheet --columns --padding: the sheet's size"

# A sheet another tool described, in the hash form, with a trimmed frame.
cat > other.json <<'JSON'
{"frames": {"hero.png": {"frame": {"x": 32, "y": 0, "w": 24, "h": 20}},
            "trimmed.png": {"frame": {"x": 32, "y": 0, "w": 24, "h": 20}, "trimmed": true,
                            "spriteSourceSize": {"x": 2, "y": 3, "w": 24, "h": 20},
                            "sourceSize": {"w": 28, "h": 25}}},
 "meta": {"image": "sheet.png"}}
JSON
ok unsheet out/sheet.png other.dat --json other.json
dump other.dat > other.txt
# Another tool's frames are named after image files: the sprites lose the
# extension, as an import's files do.
grep -q " NAME=HERO 24x20 depth=8 pixels=$hero" other.txt || fail "the hash form: $(cat other.txt)"
grep -q " NAME=TRIMMED 28x25 " other.txt || fail "a trimmed frame's source size: $(cat other.txt)"
pass "unsheet --json of the hash form; a trimmed frame gets its source size back"

# Another tool's "hero.png" is the sprite HERO: into a datafile holding one,
# it replaces it, as an import of hero.png does.
images sprites heroes.dat HERO BALL
ok unsheet out/sheet.png heroes.dat --json other.json
[ "$(cat .out)" = "$(printf 'HERO: replaced, 24 x 20\nTRIMMED: added, 28 x 25')" ] || fail "hero.png into HERO: $(cat .out)"
pass "unsheet --json of another tool: a frame named hero.png replaces the sprite HERO"

# Names of any bytes, met twice or missing: one frame name each, exact, and
# back through unsheet.
images names names.dat
ok sheet names.dat odd.png --json odd.json
python3 - odd.json <<'PY' || fail "the frames' names: $(cat odd.json)"
import json, sys
names = [f["filename"].encode("latin-1") for f in json.load(open(sys.argv[1]))["frames"]]
assert names == [b"../../ESCAPE", b"A/B", b"-RF", b"..", b".HIDDEN", b"TAB\tNEW\nLINE", b"DUP", b"DUP_2",
                 b"SPRITE_008", b'QUOTE"BACK\\', b"HIGH\xe9\xff"], names
PY
ok unsheet odd.png odd.dat --json odd.json
dump odd.dat | grep " BMP " | awk '{print $3, $4, $6}' > odd_back.txt
# What names.dat holds, with the names the sheet gave: the second DUP and the unnamed one.
dump names.dat | grep " BMP " | awk '{print $3, $4, $6}' |
  awk '$1 == "NAME=DUP" && seen++ { $1 = "NAME=DUP_2" } $1 == "NAME=" { $1 = "NAME=SPRITE_008" } { print }' > odd_want.txt
cmp -s odd_back.txt odd_want.txt || fail "names through sheet and unsheet: $(diff odd_back.txt odd_want.txt)"
pass "sheet: names of any bytes exact in the JSON, the second DUP as DUP_2, the unnamed as SPRITE_008; unsheet takes them back"

# A datafile of other tools' names: four sprites of one name beside one whose
# own name a suffix would make.  A sheet of some of them names them as a
# sheet of all does, and unsheet puts each back into its own sprite.
images sprites odd.dat "MY HERO" DUP DUP DUP DUP DUP_2 X.PNG - SPRITE_007 A/B
dump odd.dat > odd.txt
ok sheet odd.dat dups.png --json dups.json dup
ok sheet odd.dat all.png --json all.json
python3 - dups.json all.json <<'PY' || fail "the frames' names: $(cat dups.json all.json)"
import json, sys
some, every = ([f["filename"] for f in json.load(open(p))["frames"]] for p in sys.argv[1:3])
assert some == ["DUP", "DUP_3", "DUP_4", "DUP_5"], some
assert every == ["MY HERO", "DUP", "DUP_3", "DUP_4", "DUP_5", "DUP_2", "X.PNG", "SPRITE_007_2", "SPRITE_007",
                 "A/B"], every
PY
for sheet in dups all; do
  cp odd.dat back.dat
  ok unsheet "$sheet.png" back.dat --json "$sheet.json"
  ! grep -q ": added" .out || fail "unsheet of $sheet added sprites: $(cat .out)"
  cmp -s <(dump back.dat) odd.txt || fail "sheet of $sheet and unsheet changed odd.dat: $(diff odd.txt <(dump back.dat))"
done
# Into a new datafile, Pelkin's own frames keep their whole names (X.PNG too).
ok unsheet all.png new.dat --json all.json
[ "$(dump new.dat | grep " BMP " | awk '{print $3}' | tr '\n' ' ')" = \
  'NAME=MY\x20HERO NAME=DUP NAME=DUP_3 NAME=DUP_4 NAME=DUP_5 NAME=DUP_2 NAME=X.PNG NAME=SPRITE_007_2 NAME=SPRITE_007 NAME=A/B ' ] ||
  fail "unsheet into a new datafile named: $(dump new.dat)"
pass "sheet of a subset names sprites as the whole sheet does; unsheet puts each frame back into its own sprite"
