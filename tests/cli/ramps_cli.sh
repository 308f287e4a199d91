#!/usr/bin/env bash
# The palette's ramps in a datafile as a game's build meets them: a RAMP
# object put in with Allegro's dat, rewritten by convert and import with
# nothing else changed, listed by dat, kept by dat -a of other objects, and
# read by load_datafile in the C example of docs/ramps.md, compiled as the
# page has it; one that does not read is kept byte for byte and told.
source "$(dirname "$0")/cli_lib.sh"
# The page's C example, its body and what the example prints for it.
doc_example ramps.md read_ramps
ramps_of() { ./read_ramps "$1" || fail "the docs' example could not read $1"; }
without_ramp() { objects list "$1" | grep -v "^RAMP "; }

make_game_datafile game.dat
cp doc_body.txt ramps.txt
dat -c0 game.dat -a ramps.txt -t RAMP >/dev/null 2>&1 || fail "dat -a ramps.txt"
cmp -s <(ramps_of game.dat) doc_output.txt || fail "the example printed: $(ramps_of game.dat)"

ok convert game.dat conv.dat
cmp -s <(ramps_of conv.dat) doc_output.txt || fail "after convert the example printed: $(ramps_of conv.dat)"
object_line conv.dat RAMP | grep -q "NAME=RAMPS_TXT.* $(body_hash doc_body.txt)$" ||
  fail "the RAMP object is not the page's body: $(object_line conv.dat RAMP)"
cmp -s <(without_ramp conv.dat) <(without_ramp game.dat) || fail "convert changed other objects"
cmp -s <(objects list conv.dat | cut -d' ' -f1) <(objects list game.dat | cut -d' ' -f1) || fail "an object moved"
[ "$(dat -l conv.dat | grep -c "^- RAMP - RAMPS_TXT  *- binary data ($(stat -c %s doc_body.txt) bytes)")" = 1 ] ||
  fail "dat lists: $(dat -l conv.dat)"
ok list conv.dat
grep -q "RAMP *$(stat -c %s doc_body.txt) bytes *RAMPS_TXT$" .out || fail "list: $(cat .out)"
pass "convert: the ramps read and written back in their place; dat -l and load_datafile read them"

ok convert conv.dat packed.dat --packed
cmp -s <(ramps_of packed.dat) doc_output.txt || fail "packed, the example printed: $(ramps_of packed.dat)"
images pcx new.pcx 8 8 6
ok import conv.dat new.pcx
cmp -s <(ramps_of conv.dat) doc_output.txt || fail "after import the example printed: $(ramps_of conv.dat)"
[ "$(objects list conv.dat | grep -c "^RAMP ")" = 1 ] || fail "import wrote the ramps twice"
pass "import and a packed convert keep the ramps, once"

printf 'credits\n' > credits.txt
dat -c0 conv.dat -a credits.txt -t DATA >/dev/null 2>&1 || fail "dat -a credits.txt"
dat -l conv.dat | grep -q "^- RAMP - RAMPS_TXT" || fail "dat -a lost the ramps: $(dat -l conv.dat)"
ok convert conv.dat again.dat
cmp -s <(ramps_of again.dat) doc_output.txt && cmp -s <(objects list again.dat) <(objects list conv.dat) ||
  fail "a file dat changed did not come back as it was"
pass "dat -a of another object keeps the ramps, and Pelkin reads them after it"

run convert conv.dat old.dat --layout v21
[ "$STATUS" != 0 ] && grep -q "2 ramps" .err || fail "v2.1 with ramps: $STATUS $(cat .err)"
ok convert conv.dat old.dat --layout v21 --drop-objects
grep -q "2 ramps" .out || fail "convert told: $(cat .out)"
[ -z "$(ramps_of old.dat)" ] || fail "v2.1 holds ramps: $(ramps_of old.dat)"
pass "convert --layout v21: refused while it would lose the ramps, and says so"

bad_case() {
  local reason="$1" body="$2"
  images pcx ball.pcx 4 4 1
  rm -f bad.dat
  ok import bad.dat ball.pcx
  printf '%b' "$body" > bad.txt
  dat -c0 -n0 bad.dat -a bad.txt -t RAMP >/dev/null 2>&1 || fail "dat -a bad.txt"
  run convert bad.dat bad2.dat
  [ "$STATUS" = 0 ] || fail "convert of a file with a stray RAMP ended with $STATUS: $(cat .err)"
  [ "$(cat .err)" = "pelkin: bad.dat: object 2 (RAMP) kept as it is, not read as ramps: $reason" ] ||
    fail "convert said: $(cat .err) (expected: $reason)"
  cmp -s <(objects list bad2.dat) <(objects list bad.dat) || fail "the stray RAMP object changed: $reason"
}
bad_case "bad syntax on line 2" 'pelkin ramps 1\nramp 1 2 \n'
bad_case "entry above 255 on line 2" 'pelkin ramps 1\nramp 1 256\n'
bad_case "layout of a later version on line 1" 'pelkin ramps 2\nmore\n'
pass "a RAMP object that does not read is kept byte for byte and told, with its index and why"
