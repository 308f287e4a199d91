#!/usr/bin/env bash
# The command line's own words: --help, COMMAND --help, --version; usage
# errors end with status 2 and the usage on standard error; and anything that
# is no command still starts the editor, which needs a display.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat

ok --help
grep -q "^Usage: pelkin \[--scale 1|2|3|4|auto\] \[FILE.dat\]" .out || fail "pelkin --help: $(cat .out)"
cp .out pelkin.help
for command in list export import convert sheet unsheet; do
  grep -q "^  $command " pelkin.help || fail "pelkin --help does not name $command"
  ok "$command" --help
  head -1 .out | grep -q "^Usage: pelkin $command " || fail "pelkin $command --help: $(cat .out)"
  cp .out "$command.help"
  ok help "$command"
  cmp -s .out "$command.help" || fail "pelkin help $command differs from pelkin $command --help"
done
ok --version
[ "$(cat .out)" = "pelkin 2.02" ] || fail "pelkin --version: $(cat .out)"
pass "--help, COMMAND --help, help COMMAND and --version"

# Usage errors: status 2, the reason and the command's usage on standard
# error, nothing on standard output, nothing written.  Two outputs of one
# name, or an output that is the datafile, would lose a file: a sheet made
# before (made.png) and the datafile must stay as they are.
ok sheet game.dat made.png
ln -s s.png link.json
ln -s made.png made-link.json
mkdir sub
while IFS='|' read -r args reason; do
  before="$(snapshot)"
  # shellcheck disable=SC2086
  run $args
  [ "$STATUS" = 2 ] || fail "pelkin $args ended with $STATUS"
  [ ! -s .out ] || fail "pelkin $args wrote on standard output: $(cat .out)"
  head -1 .err | grep -qF "pelkin: $reason" || fail "pelkin $args said: $(cat .err)"
  sed -n 2p .err | grep -q "^Usage: pelkin" || fail "pelkin $args showed no usage: $(cat .err)"
  [ "$before" = "$(snapshot)" ] || fail "pelkin $args wrote files"
done <<'CASES'
list|list: needs one FILE.dat
list game.dat --jason|list: unknown option --jason
export game.dat|export: needs FILE.dat and OUTDIR
export game.dat out --format gif|export: --format takes png, pcx or pbm, not "gif"
import game.dat a.png --palette all|import: --palette takes keep, replace, remap or remap-not-0, not "all"
convert game.dat out.dat --packed --plain|convert: --packed and --plain cannot go together
sheet game.dat s.png --columns many|sheet: --columns takes a whole number from 1 to 4096, not "many"
unsheet s.png game.dat|unsheet: give --cell WxH or --json SHEET.json
unsheet s.png game.dat --cell 8by8|unsheet: --cell takes WIDTHxHEIGHT
help flip|no command "flip"
sheet game.dat s.png --json s.png|sheet: OUT.png s.png and --json s.png are one file: the sheet and its description need a file each
sheet game.dat s.png --json ./s.png|sheet: OUT.png s.png and --json ./s.png are one file
sheet game.dat sub/../s.png --json s.png|sheet: OUT.png sub/../s.png and --json s.png are one file
sheet game.dat s.png --json link.json|sheet: OUT.png s.png and --json link.json are one file
sheet game.dat made.png --json ./made.png|sheet: OUT.png made.png and --json ./made.png are one file
sheet game.dat made.png --json made-link.json|sheet: OUT.png made.png and --json made-link.json are one file
sheet game.dat game.dat --json s.json|sheet: OUT.png game.dat is FILE.dat game.dat itself: the datafile would be written over
sheet game.dat s.png --json ./game.dat|sheet: --json ./game.dat is FILE.dat game.dat itself
lsit game.dat|no command "lsit"; did you mean list?
lsit|no command "lsit"; did you mean list?
--jsno|unknown option --jsno
--scale 2 game.dat --jason|unknown option --jason
game.dat other.dat|the editor opens one datafile, and "other.dat" is one more
--scale 7 game.dat|--scale takes 1, 2, 3, 4 or auto, not "7"
CASES
pass "usage errors: status 2, the reason and the usage on standard error, nothing written"

# A wrong command line of the editor is told before any window: with a display
# set (here one that cannot be reached), it ends at once, and says nothing of
# the editor's start on standard output.
for args in "lsit game.dat" "--jsno"; do
  # shellcheck disable=SC2086
  STATUS=0; DISPLAY=:987 timeout 20 "$PELKIN" $args >.out 2>.err || STATUS=$?
  [ "$STATUS" = 2 ] && [ ! -s .out ] || fail "pelkin $args with a display set: $STATUS $(cat .out .err)"
  tail -1 .err | grep -q "^More: pelkin --help$" || fail "pelkin $args does not point at --help: $(cat .err)"
done
pass "a mistyped command or an unknown option of the editor: status 2 with a display set, nothing started"

# No X connection is made: an X display that cannot be reached does not matter.
DISPLAY=:987 "$PELKIN" list game.dat >/dev/null 2>.err || fail "list with an unreachable DISPLAY: $(cat .err)"
pass "the commands need no display"

# Anything else is the editor's: with no display it says so and ends, the
# datafile untouched.
for args in "game.dat" "--scale 2 game.dat" "-- list"; do
  before="$(snapshot)"
  # shellcheck disable=SC2086
  STATUS=0; timeout 20 "$PELKIN" $args >.out 2>&1 || STATUS=$?
  [ "$STATUS" = 1 ] || fail "pelkin $args without a display ended with $STATUS: $(cat .out)"
  grep -q "^datafile position" .out && grep -q "X display" .out || fail "pelkin $args did not start the editor: $(cat .out)"
  [ "$before" = "$(snapshot)" ] || fail "pelkin $args changed files"
done
pass "pelkin FILE.dat, pelkin --scale 2 FILE.dat and pelkin -- list start the editor"
