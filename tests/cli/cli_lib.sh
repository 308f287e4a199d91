# Helpers of the command line's end-to-end tests: `pelkin` run as a build
# script runs it (no DISPLAY), its outcome checked from outside.
set -euo pipefail

BUILD_DIR="$(cd "${1:?build directory}" && pwd)"
PELKIN="$BUILD_DIR/pelkin"
DUMP="$BUILD_DIR/tests/dump_datafile"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The real ImageMagick, as the other end-to-end tests call it.
CONVERT=/usr/bin/convert
IDENTIFY=/usr/bin/identify
WORK="$(mktemp -d)"
# The work folder is reachable by "nobody", who runs the tests of folders the
# user may not write (root writes everywhere).
chmod 755 "$WORK"
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
cd "$WORK"
unset DISPLAY

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
images() { python3 "$HERE/cli_images.py" "$@"; }
objects() { python3 "$HERE/../e2e/datafile_objects.py" "$@"; }

# Runs pelkin with the arguments; its standard output goes to $WORK/.out,
# standard error to $WORK/.err, and its exit status to STATUS.
# With AS_USER=1, as a user whom permissions stop: root writes everywhere, so
# root runs it as "nobody".
STATUS=0
AS_USER=""
AS_NOBODY=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
run() {
  local as=()
  if [ -n "$AS_USER" ] && [ "$(id -u)" = 0 ]; then as=("${AS_NOBODY[@]}"); fi
  STATUS=0
  "${as[@]}" "$PELKIN" "$@" >"$WORK/.out" 2>"$WORK/.err" || STATUS=$?
}

# stops_writes FOLDER...: true when every FOLDER's mode keeps pelkin, run
# with AS_USER=1, from writing into it: the user's own when not root, and for
# root "nobody"'s, who must also be able to run pelkin from where it is.
# False where no such user can be had (no setpriv, no "nobody", a build
# nobody may reach) or one whom modes do not stop.
stops_writes() {
  local as=() folder
  if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1 || return 1
    as=("${AS_NOBODY[@]}")
    "${as[@]}" test -x "$PELKIN" 2>/dev/null || return 1
  fi
  for folder in "$@"; do
    if "${as[@]}" test -w "$folder" 2>/dev/null; then return 1; fi
  done
}

# pelkin ARGS... must succeed, with nothing on standard error.
ok() {
  run "$@"
  [ "$STATUS" = 0 ] || fail "pelkin $* ended with $STATUS: $(cat "$WORK/.err")"
  [ ! -s "$WORK/.err" ] || fail "pelkin $* said on standard error: $(cat "$WORK/.err")"
}

# Every file below the work folder (hidden ones, such as a temporary file
# left behind, included) with a hash of its contents and its mode.
snapshot() { images snapshot "$WORK" | grep -v "/\.out'\|/\.err'"; }

# expect_failure "REASON" ARGS...: pelkin fails with status 1 and exactly
# one line on standard error, "pelkin: ...REASON...", and nothing in the work
# folder changed (no file written, none left behind).
expect_failure() {
  local reason="$1"; shift
  local before after
  before="$(snapshot)"
  run "$@"
  after="$(snapshot)"
  [ "$STATUS" = 1 ] || fail "pelkin $* ended with $STATUS (not 1): $(cat "$WORK/.err")"
  [ "$(wc -l < "$WORK/.err")" = 1 ] || fail "pelkin $* did not say one line: $(cat "$WORK/.err")"
  grep -q "^pelkin: " "$WORK/.err" || fail "pelkin $*: $(cat "$WORK/.err")"
  grep -qF -- "$reason" "$WORK/.err" || fail "pelkin $* said: $(cat "$WORK/.err") (expected: $reason)"
  [ "$before" = "$after" ] || fail "pelkin $* changed files: $(diff <(echo "$before") <(echo "$after"))"
}

# The datafile as Allegro's load_datafile reads it.
dump() { "$DUMP" "$@" || fail "load_datafile refused $1"; }

# A datafile made with Allegro's dat as a game's build would: a palette, three
# 8-bit sprites (one with extra properties), a text, a sample and a nested
# datafile of a sample and data.
make_game_datafile() {
  local out="$1" dir
  dir="$(mktemp -d)"
  (
    cd "$dir"
    images pcx pal.pcx 16 16 3
    images pcx ball.pcx 16 12 1
    images pcx hero.pcx 24 20 2
    images pcx wall.pcx 30 8 4
    printf 'level one\n' > notes.txt
    mkdir -p level
    objects wav zap.wav 300 5
    objects wav level/boom.wav 200 9
    printf '1,2,3\n' > level/map.bin
    q() { "$@" >/dev/null 2>&1 || fail "dat $*"; }
    q dat -c0 -bpp 8 game.dat -a pal.pcx -t PAL
    q dat -c0 -bpp 8 game.dat -a ball.pcx hero.pcx wall.pcx -t BMP
    q dat -c0 game.dat -a notes.txt -t DATA
    q dat -c0 game.dat -a zap.wav -t SAMP
    q dat -c0 -r game.dat -a level
    q dat -c0 game.dat HERO_PCX XPOS=12 AUTHOR=me
  )
  cp "$dir/game.dat" "$out"
  rm -rf "$dir"
}

# The C example of a page of docs/ (its first ```c block), compiled as the
# page has it into ./NAME, and the page's first two text blocks, a body and
# what the example prints for it, in doc_body.txt and doc_output.txt: so the
# page and what the tests check cannot drift apart.
doc_example() {
  local page="$HERE/../../docs/$1" name=$2
  doc_block() { awk -v kind="$1" -v nth="$2" '$0 == "```" kind {n++; on = n == nth; next} /^```$/ {on = 0} on' "$page"; }
  doc_block c 1 > "$name.c"
  doc_block text 1 > doc_body.txt
  doc_block text 2 > doc_output.txt
  [ -s "$name.c" ] && [ -s doc_body.txt ] && [ -s doc_output.txt ] || fail "docs/$1 lost its example"
  # shellcheck disable=SC2046
  gcc -std=c99 -Wall -Wextra -Werror "$name.c" -o "$name" $(pkg-config --cflags --libs allegro) 2> gcc.txt ||
    fail "the example of docs/$1 does not compile: $(cat gcc.txt)"
}
# An object's line of `objects list`, by its type; a file's hash.
object_line() { objects list "$1" | grep "^$2 " || true; }
body_hash() { sha1sum "$1" | cut -d' ' -f1; }
