#!/usr/bin/env bash
# pelkin convert: a game's datafile rewritten in both layouts, packed and
# plain, read back by Allegro's load_datafile and dat; v2.1 refuses to lose
# objects unless told, and writes its header beside it.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat
dump game.dat > game.txt
sprites_of() { grep " BMP " "$1" | awk '{print $3, $4, $6}' | sed 's/NAME=//'; }
palette_of() { grep " PAL " "$1" | head -1 | sed 's/.*palette=//'; }

# As it is: the same objects, byte for byte what load_datafile reads.
ok convert game.dat same.dat
[ "$(cat .out)" = "same.dat: v2.2, plain, 3 sprites" ] || fail "convert told: $(cat .out)"
[ "$(head -c 4 same.dat)" = "slh." ] || fail "same.dat is not plain"
cmp -s <(dump same.dat) game.txt || fail "a plain rewrite changed objects: $(diff <(dump same.dat) game.txt)"
cmp -s <(objects list same.dat) <(objects list game.dat) || fail "a rewrite changed properties or bytes"

ok convert game.dat packed.dat --packed
[ "$(head -c 4 packed.dat)" = "slh!" ] || fail "packed.dat is not packed"
[ "$(stat -c %s packed.dat)" -lt "$(stat -c %s game.dat)" ] || fail "packed.dat is no smaller"
cmp -s <(dump packed.dat) game.txt || fail "packing changed objects"
cmp -s <(dat -v -l packed.dat | tail -n +2) <(dat -v -l game.dat | tail -n +2) || fail "dat lists the packed file differently"
# Without --plain a packed file stays packed; with it, it is plain again.
ok convert packed.dat packed2.dat
[ "$(head -c 4 packed2.dat)" = "slh!" ] || fail "the input's packing was not kept"
ok convert packed.dat plain.dat --plain
cmp -s plain.dat same.dat || fail "packed and unpacked again is not the plain file"
pass "convert v2.2: plain and packed, every object as load_datafile and dat read it"

# v2.1 cannot hold the sample, the text and the nested datafile.
expect_failure "game.dat: v2.1 cannot hold 4 objects (1 FILE, 1 DATA, 1 SAMP, 1 info) of this file; --drop-objects writes it without them" \
  convert game.dat old.dat --layout v21
[ ! -e old.dat ] && [ ! -e old.h ] || fail "a refused convert wrote files"
ok convert game.dat old.dat --layout v21 --drop-objects --packed
grep -q "^old.dat: v2.1, packed, 3 sprites, header old.h; left out 4 objects" .out || fail "convert told: $(cat .out)"
[ "$(head -c 4 old.dat)" = "slh!" ] || fail "old.dat is not packed"
dump old.dat > old.txt
[ "$(grep -c . old.txt)" = 4 ] || fail "old.dat holds more than the palette and the sprites: $(cat old.txt)"
[ "$(palette_of old.txt)" = "$(palette_of game.txt)" ] || fail "v2.1 changed the palette"
# Numbered objects have no names: the sprites' pixels, in order.
cmp -s <(grep " BMP " old.txt | awk '{print $4, $6}') <(grep " BMP " game.txt | awk '{print $4, $6}') ||
  fail "v2.1 sprites differ: $(cat old.txt)"
grep -q "#define BALL_PCX   1 " old.h && grep -q "#define WALL_PCX   3 " old.h || fail "old.h: $(cat old.h)"
pass "convert --layout v21: refused while it would lose objects; with --drop-objects the sprites and the header"

# Back to v2.2: the names come from the header.
ok convert old.dat new.dat --layout v22 --plain
dump new.dat > new.txt
cmp -s <(sprites_of new.txt) <(sprites_of game.txt) || fail "v2.1 to v2.2 lost names or pixels: $(cat new.txt)"
[ "$(palette_of new.txt)" = "$(palette_of game.txt)" ] || fail "v2.1 to v2.2 changed the palette"
# In place: the file itself rewritten.
cp game.dat inplace.dat
ok convert inplace.dat inplace.dat --packed
[ "$(head -c 4 inplace.dat)" = "slh!" ] && cmp -s <(dump inplace.dat) game.txt || fail "a convert in place"
pass "convert v2.1 to v2.2: names from the header; a file converted in place"
