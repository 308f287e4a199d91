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

# v2.1 cannot hold the sample, the text and the nested datafile, nor what dat
# recorded of the sprites and the palette besides their names.
expect_failure "game.dat: v2.1 cannot hold 4 objects (1 FILE, 1 DATA, 1 SAMP, 1 info) and the properties of 3 sprites and of the palette (4 DATE, 4 ORIG, 3 XPOS, 3 XSIZ, 3 YPOS, 3 YSIZ, 1 AUTH, 1 NAME) of this file; --drop-objects writes it without them" \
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

# Objects alone: a plain sprite of pelkin's own beside a sample dat added (and its
# "info" object).
images pcx ball.pcx 16 12 1
ok import own.dat ball.pcx
objects wav zap.wav 300 5
dat -c0 own.dat -a zap.wav -t SAMP >/dev/null 2>&1 || fail "dat -a zap.wav"
expect_failure "own.dat: v2.1 cannot hold 2 objects (1 SAMP, 1 info) of this file; --drop-objects writes it without them" \
  convert own.dat own21.dat --layout v21
# Names the header spells otherwise, a second DUP among them: the header
# compiles without a warning and gives them back as the sprites are named.
images names names.dat
expect_failure "names.dat: v2.1 changes 9 names of this file (../../ESCAPE becomes ______ESCAPE, ...); --drop-objects writes it all the same" \
  convert names.dat names21.dat --layout v21
ok convert names.dat names21.dat --layout v21 --drop-objects
[ "$(cat .out)" = "names21.dat: v2.1, plain, 11 sprites, header names21.h; renamed 9 sprites (../../ESCAPE to ______ESCAPE, ...)" ] ||
  fail "convert told: $(cat .out)"
printf '#include "names21.h"\nint sprites[] = {DUP, DUP_2, SPRITE_008, HIGH__};\n' > names21.c
gcc -std=c11 -Wall -Wextra -Werror -c names21.c -o names21.o 2> gcc.txt || fail "the header does not compile: $(cat gcc.txt)"
ok list names21.dat
[ "$(awk 'NR > 1 {print $NF}' .out | tr '\n' ' ')" = "______ESCAPE A_B _RF __ _HIDDEN TAB_NEW_LINE DUP DUP_2 SPRITE_008 QUOTE_BACK_ HIGH__ " ] ||
  fail "names read back: $(cat .out)"
pass "convert --layout v21: refused while it would lose properties or change names, and says which; the header compiles"

# The header in the datafile's own place: OUT.h, or a header that is a link
# to the datafile.  Refused, nothing written.
mkdir d
expect_failure "d/game.h: the datafile and its v2.1 header d/game.h would be the same file" \
  convert game.dat d/game.h --layout v21 --drop-objects
cp old.dat linked.dat
ln -s linked.dat linked.h
expect_failure "linked.dat: the datafile and its v2.1 header linked.h would be the same file" \
  convert game.dat linked.dat --layout v21 --drop-objects
pass "convert --layout v21: a header that would be the datafile itself is refused"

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
