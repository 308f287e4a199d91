#!/usr/bin/env bash
# pelkin sheet and unsheet with the datafile's animations: each animation a
# run of cells with its frames' durations, tags and PixiJS's lists in both
# JSON forms (Python's json reads them), a sprite shown again a cell again;
# unsheet puts the animations back, sprites shown again into their own
# sprites, and refuses tags that cannot be animations, changing nothing.
source "$(dirname "$0")/cli_lib.sh"

# The body of the ANIM object NAME of a datafile, as dat gives it.
anim_body() {
  rm -f body.out
  dat "$1" -x "$2" -o body.out >/dev/null 2>&1 && [ -f body.out ] || fail "dat -x $2 of $1"
  cat body.out
}

images sprites game.dat HERO_1 HERO_2 HERO_3 BALL
cat > anims.txt <<'BODY'
pelkin animations 1
animation WALK
direction pingpong
loop yes
frame 120 HERO_1
frame 240 HERO_2
frame 120 HERO_3
frame 60 HERO_2
end
animation jump
direction reverse
loop no
frame 80 HERO_3
frame 100 HERO_1
end
animation EMPTY
direction forward
loop yes
end
BODY
dat game.dat -a anims.txt -t ANIM >/dev/null 2>&1 || fail "dat -a anims.txt"
dump game.dat > game.txt

for form in array hash; do
  ok sheet game.dat "$form.png" --json "$form.json" --json-form "$form" --columns 4
  [ "$(cat .out)" = "$(printf '%s.png: 7 sprites in 4 x 2 cells of 6 x 5, 24 x 10 pixels\n%s.json: 2 animations' "$form" "$form")" ] ||
    fail "sheet --json-form $form told: $(cat .out)"
  python3 - "$form.json" "$form" <<'PY' || fail "the $form description: $(cat "$form.json")"
import json, sys
doc = json.load(open(sys.argv[1]))
if sys.argv[2] == "hash":
    assert isinstance(doc["frames"], dict)
    frames = [dict(v, filename=k) for k, v in doc["frames"].items()]
else:
    frames = doc["frames"]
names = [f["filename"] for f in frames]
# The walk, HERO_2 again; the jump, both its sprites again; BALL in none.
assert names == ["HERO_1", "HERO_2", "HERO_3", "HERO_2_2", "HERO_3_2", "HERO_1_2", "BALL"], names
assert [f.get("duration") for f in frames] == [120, 240, 120, 60, 80, 100, None]
assert [f.get("repeats") for f in frames] == [None, None, None, "HERO_2", "HERO_3", "HERO_1", None]
assert doc["animations"] == {"WALK": ["HERO_1", "HERO_2", "HERO_3", "HERO_2_2"], "jump": ["HERO_3_2", "HERO_1_2"]}
assert doc["meta"]["frameTags"] == [
    {"name": "WALK", "from": 0, "to": 3, "direction": "pingpong"},
    {"name": "jump", "from": 4, "to": 5, "direction": "reverse", "repeat": "1"}], doc["meta"]["frameTags"]
PY
  # Each cell holds its sprite, the sprites shown again too.
  python3 -c "
import json, sys
frames = json.load(open(sys.argv[1]))['frames']
pairs = frames.items() if isinstance(frames, dict) else [(f['filename'], f) for f in frames]
for name, f in pairs:
    r = f['frame']; print(r['x'], r['y'], r['w'], r['h'], f.get('repeats', name))
" "$form.json" > frames.txt
  while read -r x y w h sprite; do
    dump game.dat --rgb "$sprite" want.rgb
    "$CONVERT" "$form.png" -crop "${w}x${h}+${x}+${y}" +repage rgb:- | cmp -s - want.rgb ||
      fail "the $form sheet's cell at $x,$y is not $sprite"
  done < frames.txt
done
cmp -s <(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['frames'][3])" array.json) \
       <(python3 -c "import json,sys; d=json.load(open(sys.argv[1]))['frames']['HERO_2_2']; d={'filename':'HERO_2_2',**d}; print(d)" hash.json) ||
  fail "the two forms differ"
pass "sheet --json, both forms: each animation a run with its durations, tags and lists; a sprite shown again a cell again"

# Back into the datafile itself: every sprite into itself, each animation
# replaced by itself, nothing added.
for form in array hash; do
  cp game.dat back.dat
  ok unsheet "$form.png" back.dat --json "$form.json"
  [ "$(cat .out)" = "$(printf 'HERO_1: replaced, 3 x 2\nHERO_2: replaced, 4 x 3\nHERO_3: replaced, 5 x 4\nBALL: replaced, 6 x 5\nanimation WALK: replaced, 4 frames\nanimation jump: replaced, 2 frames')" ] ||
    fail "unsheet of the $form form told: $(cat .out)"
  cmp -s <(dump back.dat) game.txt || fail "unsheet of the $form form changed the datafile: $(diff game.txt <(dump back.dat))"
done
# Into a new datafile: four sprites, the animations as they were (the empty
# one had nothing to show).
ok unsheet hash.png new.dat --json hash.json
grep -c ": added, [0-9]* x [0-9]*$" .out | grep -qx 4 || fail "unsheet into a new datafile added: $(cat .out)"
anim_body new.dat PELKIN_ANIMATIONS > new_body.txt
sed '/^animation EMPTY$/,/^end$/d' anims.txt | cmp -s - new_body.txt ||
  fail "the animations in a new datafile: $(cat new_body.txt)"
pass "unsheet --json: sprites shown again go back into their sprites; the animations come back, in a new datafile too"

# Another tool's description: a tag replaces the animation of its name, the
# others stay; a frame with no duration gets 100 ms; a repeat whose pixels
# were changed is a sprite of its own.
cat > other.json <<'JSON'
{"frames": [{"filename": "HERO_1", "frame": {"x": 0, "y": 0, "w": 3, "h": 2}, "duration": 30},
            {"filename": "HERO_2", "frame": {"x": 6, "y": 0, "w": 4, "h": 3}}],
 "meta": {"app": "http://www.aseprite.org/", "frameTags": [{"name": "jump", "from": 0, "to": 1, "direction": "forward"}]}}
JSON
cp game.dat other.dat
ok unsheet array.png other.dat --json other.json
anim_body other.dat ANIMS_TXT > other_body.txt
grep -A5 '^animation jump$' other_body.txt | tr '\n' '|' |
  grep -qx 'animation jump|direction forward|loop yes|frame 30 HERO_1|frame 100 HERO_2|end|' ||
  fail "the replaced animation: $(cat other_body.txt)"
grep -q '^animation WALK$' other_body.txt || fail "WALK went: $(cat other_body.txt)"
"$CONVERT" array.png -fill 'rgb(1,2,3)' -draw 'point 0,5' edited.png
# The palette is the datafile's; the edited cell is HERO_3_2's (x 0, y 5).
cp game.dat edited.dat
ok unsheet edited.png edited.dat --json array.json --palette remap
grep -q "^HERO_3_2: added, 5 x 4$" .out || fail "an edited repeat: $(cat .out)"
anim_body edited.dat ANIMS_TXT | grep -A4 '^animation jump$' | grep -q '^frame 80 HERO_3_2$' ||
  fail "the jump does not show the edited frame: $(anim_body edited.dat ANIMS_TXT)"
pass "unsheet: a tag replaces its animation, others stay; 100 ms for a frame with none; an edited repeat a sprite of its own"

# Tags that cannot be animations: refused, nothing written.
bad() {
  printf '{"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 3, "h": 2}}], "meta": {"frameTags": [%s]}}' "$1" > bad.json
  expect_failure "$2" unsheet array.png game.dat --json bad.json
}
bad '{"name": "run", "from": 0, "to": 1}' 'bad.json: tag "run": "to" is 1, past the last frame (0)'
bad '{"name": "run", "from": 0, "to": 0, "direction": "pingpong_reverse"}' \
  'bad.json: tag "run": unknown direction "pingpong_reverse" (forward, reverse or pingpong)'
bad '{"name": "run", "from": 0, "to": 0}, {"name": "run", "from": 0, "to": 0}' 'two tags are named "run"'
printf '{"frames": [{"filename": "", "frame": {"x": 0, "y": 0, "w": 3, "h": 2}}], "meta": {"frameTags": [{"name": "run", "from": 0, "to": 0}]}}' > bad.json
expect_failure 'tag "run" holds the 1st frame, which names no sprite' unsheet array.png game.dat --json bad.json
# A v2.1 datafile has no room for animations.
ok convert game.dat old.dat --layout v21 --drop-objects
expect_failure "old.dat: is v2.1, which cannot hold the description's animations" unsheet array.png old.dat --json array.json
pass "unsheet refuses tags out of range, of an unknown direction, twice named or of an unnamed frame, and animations into v2.1"

# Chosen sprites: an animation shown only in part is left out and told.
run sheet game.dat part.png --json part.json HERO_1 HERO_2
[ "$STATUS" = 0 ] || fail "sheet of some sprites ended with $STATUS: $(cat .err)"
[ "$(cat .err)" = "pelkin: game.dat: animation WALK left out: it shows HERO_3, which is not among the sprites named
pelkin: game.dat: animation jump left out: it shows HERO_3, which is not among the sprites named" ] || fail "told: $(cat .err)"
python3 -c "
import json, sys
d = json.load(open('part.json'))
assert [f['filename'] for f in d['frames']] == ['HERO_1', 'HERO_2'] and d['meta']['frameTags'] == [] and d['animations'] == {}, d
" || fail "the sheet of some sprites: $(cat part.json)"
run sheet game.dat x.png --json-form hash
[ "$STATUS" = 2 ] && grep -q -- "--json-form goes with --json OUT.json" .err || fail "--json-form alone: $STATUS $(cat .err)"
pass "sheet NAME...: an animation shown in part is left out and told; --json-form needs --json"
