#!/usr/bin/env bash
# Animations in a datafile as a game's build meets them: an ANIM object put in
# with Allegro's dat, rewritten by convert and import with nothing else
# changed, listed by dat, kept by dat -a of other objects, and read by
# load_datafile in the C example of docs/animations.md, compiled as the page
# has it; one that does not read is kept byte for byte and told.
source "$(dirname "$0")/cli_lib.sh"
# The page's C example, its body and what the example prints for it.
doc_example animations.md read_anims
anims() { ./read_anims "$1" || fail "the docs' example could not read $1"; }
without_anim() { objects list "$1" | grep -v "^ANIM "; }

# A game's datafile with the page's body put in by dat, a duration written
# with a leading zero as a person might; dat sorts it first of all.
make_game_datafile game.dat
sed 's/^frame 120 /frame 0120 /' doc_body.txt > anims.txt
dat -c0 game.dat -a anims.txt -t ANIM >/dev/null 2>&1 || fail "dat -a anims.txt"
cmp -s <(anims game.dat) doc_output.txt || fail "the example printed: $(anims game.dat)"

ok convert game.dat conv.dat
cmp -s <(anims conv.dat) doc_output.txt || fail "after convert the example printed: $(anims conv.dat)"
# The body is Pelkin's own now, the object where dat put it with its records.
object_line conv.dat ANIM | grep -q "NAME=ANIMS_TXT.* $(body_hash doc_body.txt)$" ||
  fail "the ANIM object is not the page's body: $(object_line conv.dat ANIM)"
cmp -s <(without_anim conv.dat) <(without_anim game.dat) || fail "convert changed other objects"
[ "$(objects list conv.dat | head -1 | cut -d' ' -f1)" = ANIM ] || fail "the ANIM object moved"
[ "$(dat -l conv.dat | grep -c "^- ANIM - ANIMS_TXT  *- binary data ($(stat -c %s doc_body.txt) bytes)")" = 1 ] ||
  fail "dat lists: $(dat -l conv.dat)"
ok list conv.dat
grep -q "^0 *ANIM *$(stat -c %s doc_body.txt) bytes *ANIMS_TXT$" .out || fail "list: $(cat .out)"
pass "convert: the animations read and written back in their place; dat -l and load_datafile read them"

# Packed, and through import: the animations stay.
ok convert conv.dat packed.dat --packed
cmp -s <(anims packed.dat) doc_output.txt || fail "packed, the example printed: $(anims packed.dat)"
images pcx new.pcx 8 8 6
ok import conv.dat new.pcx
cmp -s <(anims conv.dat) doc_output.txt || fail "after import the example printed: $(anims conv.dat)"
[ "$(objects list conv.dat | grep -c "^ANIM ")" = 1 ] || fail "import wrote the animations twice"
object_line conv.dat ANIM | grep -q " $(body_hash doc_body.txt)$" || fail "import changed the animations"
# An object compressed on its own, as dat -c1 writes it, reads as well.
dat -c1 -n0 chunks.dat -a anims.txt -t ANIM >/dev/null 2>&1 || fail "dat -c1 -a anims.txt"
ok convert chunks.dat chunks2.dat
cmp -s <(anims chunks2.dat) doc_output.txt || fail "from a packed chunk the example printed: $(anims chunks2.dat)"
pass "import and a packed convert keep the animations, once; a packed ANIM chunk reads"

# dat -a of another object keeps the object; Pelkin reads it where dat left it.
printf 'credits\n' > credits.txt
dat -c0 conv.dat -a credits.txt -t DATA >/dev/null 2>&1 || fail "dat -a credits.txt"
dat -l conv.dat | grep -q "^- ANIM - ANIMS_TXT" || fail "dat -a lost the animations: $(dat -l conv.dat)"
cmp -s <(anims conv.dat) doc_output.txt || fail "after dat -a the example printed: $(anims conv.dat)"
ok convert conv.dat again.dat
cmp -s <(anims again.dat) doc_output.txt && cmp -s <(objects list again.dat) <(objects list conv.dat) ||
  fail "a file dat changed did not come back as it was"
pass "dat -a of another object keeps the animations, and Pelkin reads them after it"

# v2.1 has no room for them: refused unless told, then left out.
expect_failure "conv.dat: v2.1 cannot hold 5 objects (2 DATA, 1 FILE, 1 SAMP, 1 info), 2 animations and" \
  convert conv.dat old.dat --layout v21
ok convert conv.dat old.dat --layout v21 --drop-objects
grep -q "; left out .*2 animations" .out || fail "convert told: $(cat .out)"
[ -z "$(anims old.dat)" ] || fail "v2.1 holds animations: $(anims old.dat)"
pass "convert --layout v21: refused while it would lose the animations, and says so"

# Bodies that do not read: kept byte for byte, told on standard error for
# every command that reads the file, and animations made alongside still
# read.
bad_case() {
  local reason="$1" body="$2"
  images pcx ball.pcx 4 4 1
  rm -f bad.dat
  ok import bad.dat ball.pcx
  printf '%b' "$body" > bad.txt
  dat -c0 -n0 bad.dat -a bad.txt -t ANIM >/dev/null 2>&1 || fail "dat -a bad.txt"
  run convert bad.dat bad2.dat
  [ "$STATUS" = 0 ] || fail "convert of a file with a stray ANIM ended with $STATUS: $(cat .err)"
  [ "$(cat .err)" = "pelkin: bad.dat: object 2 (ANIM) kept as it is, not read as animations: $reason" ] ||
    fail "convert said: $(cat .err) (expected: $reason)"
  cmp -s <(objects list bad2.dat) <(objects list bad.dat) || fail "the stray ANIM object changed: $reason"
  run list bad2.dat
  grep -qF "not read as animations: $reason" .err || fail "list said: $(cat .err)"
}
bad_case "bad syntax on line 1" 'pelkin animations 1\r\n'
bad_case "unknown direction on line 3" 'pelkin animations 1\nanimation W\ndirection backward\nloop yes\nend\n'
bad_case "duration out of range on line 5" 'pelkin animations 1\nanimation W\ndirection forward\nloop yes\nframe 0 BALL\nend\n'
bad_case "layout of a later version on line 1" 'pelkin animations 2\nmore\n'
# A second object after a good one.
images pcx ball.pcx 4 4 1
rm -f two.dat
ok import two.dat ball.pcx
dat -c0 -n0 two.dat -a anims.txt -t ANIM >/dev/null 2>&1 && dat -c0 -n0 two.dat -a doc_body.txt -t ANIM >/dev/null 2>&1 ||
  fail "dat -a of two ANIM objects"
run convert two.dat two2.dat
[ "$(cat .err)" = "pelkin: two.dat: object 3 (ANIM) kept as it is, not read as animations: a second ANIM object" ] ||
  fail "convert said: $(cat .err)"
[ "$(objects list two2.dat | grep -c "^ANIM ")" = 2 ] || fail "not two ANIM objects: $(objects list two2.dat)"
[ "$(objects list two2.dat | grep "^ANIM " | tail -1)" = "$(objects list two.dat | grep "^ANIM " | tail -1)" ] ||
  fail "the second ANIM object changed"
pass "an ANIM object that does not read is kept byte for byte and told, with its index and why"
