#!/usr/bin/env bash
# What a save leaves as the user had it: a file of several names is refused
# (the rename would leave the other names with the old contents), a link to a
# missing file is refused (the save would make a file wherever it points),
# another user's file keeps its owner, group and mode when root saves it, and
# the temporary files of saves whose program was killed go with the next
# command that writes into their folder, those of running programs staying.
source "$(dirname "$0")/cli_lib.sh"

images pcx ball.pcx 12 10 1
images pcx hero.pcx 16 16 1
ok import game.dat ball.pcx hero.pcx
ok convert game.dat old.dat
same_inode() { [ "$(stat -c %i "$1")" = "$(stat -c %i "$2")" ]; }

# ---- hard links: every command that writes, and the header of a pair
mkdir -p elsewhere sprites sheets
cp old.dat out.dat && ln out.dat elsewhere/out.dat
expect_failure "pelkin: out.dat: has 1 other hard link, which would keep the old contents" convert game.dat out.dat
ln out.dat elsewhere/again.dat
expect_failure "pelkin: out.dat: has 2 other hard links, which would keep the old contents" convert game.dat out.dat --packed
same_inode out.dat elsewhere/out.dat || fail "the links of out.dat were broken"
cp game.dat linked.dat && ln linked.dat elsewhere/linked.dat
expect_failure "pelkin: linked.dat: has 1 other hard link" import linked.dat ball.pcx
expect_failure "pelkin: linked.dat: has 1 other hard link" unsheet hero.pcx linked.dat --cell 8x8
expect_failure "pelkin: linked.dat: has 1 other hard link" convert linked.dat linked.dat --packed
touch pair.h && ln pair.h elsewhere/pair.h
expect_failure "pelkin: pair.h: has 1 other hard link" convert game.dat pair.dat --layout v21
ok export game.dat sprites
ln sprites/HERO.png elsewhere/HERO.png
expect_failure "pelkin: sprites/HERO.png: has 1 other hard link" export game.dat sprites
ok sheet game.dat sheets/s.png --json sheets/s.json
ln sheets/s.json elsewhere/s.json
expect_failure "pelkin: sheets/s.json: has 1 other hard link" sheet game.dat sheets/s.png --json sheets/s.json
# A second name through a symbolic link counts the same.
ln -s out.dat soft.dat
expect_failure "pelkin: soft.dat: has 2 other hard links" convert game.dat soft.dat
# One name again: written as ever.
rm elsewhere/linked.dat
ok import linked.dat ball.pcx
pass "a file of several names is refused by every command that writes, nothing written"

# ---- links to missing files
ln -s gone/new.dat dangling.dat
ln -s "$WORK/nowhere.pal" abs.dat
ln -s dangling.dat chain.dat
expect_failure "pelkin: dangling.dat: is a link to a missing file (gone/new.dat)" convert game.dat dangling.dat
expect_failure "pelkin: abs.dat: is a link to a missing file ($WORK/nowhere.pal)" convert game.dat abs.dat
expect_failure "pelkin: chain.dat: is a link to a missing file (gone/new.dat)" convert game.dat chain.dat
expect_failure "pelkin: dangling.dat: is a link to a missing file (gone/new.dat)" import dangling.dat ball.pcx
expect_failure "pelkin: dangling.dat: is a link to a missing file (gone/new.dat)" list dangling.dat
ln -s missing.h mine.h
expect_failure "pelkin: mine.h: is a link to a missing file (missing.h)" convert game.dat mine.dat --layout v21
mkdir pictures && ln -s ../gone.png pictures/BALL.png
expect_failure "pelkin: pictures/BALL.png: is a link to a missing file (../gone.png)" export game.dat pictures BALL
[ ! -e gone ] && [ ! -e nowhere.pal ] && [ ! -e missing.h ] && [ ! -e gone.png ] \
  || fail "a file was made where a link points"
pass "a link to a missing file is refused with its reason, nothing made where it points"

# ---- owners (root alone may give a file to another user)
rm elsewhere/HERO.png  # HERO.png has one name again, for the exports below
if [ "$(id -u)" = 0 ]; then
  cp old.dat theirs.dat && chown nobody:nogroup theirs.dat && chmod 0640 theirs.dat
  cp old.dat theirs.h && chown 1234:4321 theirs.h && chmod 0604 theirs.h
  ok convert game.dat theirs.dat --layout v21 --packed
  [ "$(stat -c '%U:%G %a' theirs.dat)" = "nobody:nogroup 640" ] || fail "theirs.dat is $(stat -c '%U:%G %a' theirs.dat)"
  [ "$(stat -c '%u:%g %a' theirs.h)" = "1234:4321 604" ] || fail "theirs.h is $(stat -c '%u:%g %a' theirs.h)"
  cmp -s theirs.dat old.dat && fail "theirs.dat was not written"
  chown nobody:nogroup sprites/HERO.png
  ok export game.dat sprites HERO
  [ "$(stat -c '%U:%G' sprites/HERO.png)" = "nobody:nogroup" ] || fail "HERO.png is $(stat -c '%U:%G' sprites/HERO.png)"
  pass "as root, another user's files keep their owner, group and mode"
else
  echo "skipped: the owner of another user's file (only root may give a file away)"
fi

# ---- temporary files of killed saves
# START of a process, the 22nd field of its /proc stat line (counted after
# the command name, which may hold spaces).
start_of() { sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f20; }
sleep 600 & live=$!
trap 'kill $live 2>/dev/null; chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
sh -c 'exit 0' & dead=$!
wait "$dead"
live_start="$(start_of "$live")"
stale=(".HERO.png.pelkin-$dead-$live_start.tmp" ".x.dat.pelkin-$dead-9.old"
       ".y.png.pelkin-$live-$((live_start + 1)).tmp")
kept=(".HERO.png.pelkin-$live-$live_start.tmp" ".z.png.pelkin-$live-0.old"
      ".HERO.png.pelkin-$dead-$live_start.tmp~" "HERO.png.pelkin-$dead-1.tmp"
      ".HERO.png.pelkin-0$dead-1.tmp" ".HERO.png.XXXXXX")
for f in "${stale[@]}" "${kept[@]}"; do echo temp > "sprites/$f"; echo temp > "sheets/$f"; done
ok export game.dat sprites HERO
for f in "${stale[@]}"; do [ ! -e "sprites/$f" ] || fail "sprites/$f was left"; done
for f in "${kept[@]}"; do [ -e "sprites/$f" ] || fail "sprites/$f was removed"; done
for f in "${stale[@]}" "${kept[@]}"; do [ -e "sheets/$f" ] || fail "sheets/$f went with a save into another folder"; done
rm elsewhere/s.json
ok sheet game.dat sheets/s.png --json sheets/s.json
for f in "${stale[@]}"; do [ ! -e "sheets/$f" ] || fail "sheets/$f was left"; done
for f in "${kept[@]}"; do [ -e "sheets/$f" ] || fail "sheets/$f was removed"; done
pass "the next command that writes into a folder removes the temporary files of ended saves there, and only those"
