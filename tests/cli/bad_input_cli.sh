#!/usr/bin/env bash
# Bad inputs to every command: a missing file, a damaged datafile, an unknown
# sprite name, an unreadable image or description, a folder or file that may
# not be written.  Each ends with status 1 and one line naming the file and
# the reason, and leaves every file as it was: nothing written, no temporary
# file left behind.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat
ok export game.dat png
head -c 1500 game.dat > cut.dat
python3 -c "open('garbage.dat','wb').write(b'slh.JUNK' + bytes((i * 77) % 256 for i in range(300)))"
printf 'not a datafile at all\n' > text.dat
: > empty.dat
mkdir folder.dat

# ---- missing and damaged datafiles ------------------------------------------------
for command in "list @" "export @ out" "convert @ out.dat" "sheet @ out.png"; do
  for bad in missing.dat:"no such file" cut.dat:"damaged datafile: it ends before its contents do" \
             garbage.dat:"not a valid datafile" text.dat:"not a valid datafile" empty.dat:"not a valid datafile" \
             folder.dat:"is a folder"; do
    file="${bad%%:*}"; reason="${bad#*:}"
    # shellcheck disable=SC2086
    expect_failure "pelkin: $file: $reason" ${command//@/$file}
  done
done
[ ! -e out ] && [ ! -e out.dat ] && [ ! -e out.png ] || fail "a failed command wrote its output"
pass "list, export, convert, sheet: a missing, cut, damaged or empty datafile, or a folder"

# Import and unsheet refuse a datafile they cannot read whole, and never
# write over it (a missing one they make).
for file in cut.dat garbage.dat text.dat empty.dat; do
  expect_failure "pelkin: $file: " import "$file" png/BALL_PCX.png
  expect_failure "pelkin: $file: " unsheet png/BALL_PCX.png "$file" --cell 4x4
done
pass "import, unsheet: a damaged datafile is refused and left as it was"

# ---- unknown sprite names -------------------------------------------------------------
expect_failure "pelkin: game.dat: no sprite named NOSUCH" export game.dat names NOSUCH
expect_failure "pelkin: game.dat: no sprites named nosuch, OTHER" export game.dat names ball_pcx nosuch OTHER
expect_failure "pelkin: game.dat: no sprite named nosuch" sheet game.dat s.png --json s.json HERO_PCX nosuch
expect_failure "pelkin: game.dat: no sprite named ball; did you mean BALL_PCX?" export game.dat names ball
expect_failure "pelkin: game.dat: no sprite named hero.pcx; did you mean HERO_PCX?" sheet game.dat s.png hero.pcx
[ ! -e names ] || fail "an export of an unknown name made its folder"
pass "export, sheet: an unknown NAME writes nothing, not even the folder"

# ---- unreadable images --------------------------------------------------------------------
cp game.dat target.dat
printf 'plain text\n' > text.png
printf 'plain text\n' > text.pcx
printf 'plain text\n' > text.gif
head -c 300 png/HERO_PCX.png > cut.png
python3 - png/HERO_PCX.png crc.png <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = data.index(b"IDAT") + 8
data[at] ^= 0x55  # a byte of the compressed data: the chunk's CRC no longer fits
open(sys.argv[2], "wb").write(bytes(data))
PY
python3 - png/HERO_PCX.png bomb.png <<'PY'
import struct, sys, zlib
def chunk(tag, body):
    return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
# 100000 x 1: wider than an import takes; announced, never made.
head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100000, 1, 8, 0, 0, 0, 0))
open(sys.argv[2], "wb").write(head + chunk(b"IDAT", zlib.compress(bytes(100001))) + chunk(b"IEND", b""))
PY
printf '\001\002\003' > short.pbm
mkdir dir.png
cp png/BALL_PCX.png copy.pcx   # a PNG by its contents, whatever its name
# Named like a format and not one: refused as that format; named like none.
for bad in text.png:"not a PNG file" text.pcx:"the file is shorter than a PCX header" \
           text.gif:"not a PNG, PCX or PBM image" cut.png:"the file is cut short" \
           crc.png:"the file is damaged" bomb.png:"the image is larger than an import takes" \
           short.pbm:"not a valid PBM file" dir.png:"is a folder" missing.png:"no such file"; do
  file="${bad%%:*}"; reason="${bad#*:}"
  expect_failure "pelkin: $file: $reason" import target.dat png/WALL_PCX.png "$file"
  expect_failure "pelkin: $file: $reason" import new.dat "$file"
  expect_failure "pelkin: $file: $reason" unsheet "$file" target.dat --cell 8x8
done
[ ! -e new.dat ] || fail "a failed import made its datafile"
cp png/BALL_PCX.png copy.png
expect_failure "pelkin: copy.pcx: gives the sprite name COPY, as copy.png does" import target.dat copy.png copy.pcx
pass "import, unsheet: text, a cut PNG, a bad CRC, a PNG too wide, a short PBM, a folder; two images of one name"

# Palettes that disagree under replace: nothing is taken.
images pcx one.pcx 8 8 1
images pcx two.pcx 8 8 2
expect_failure "pelkin: two.pcx: its palette differs from that of one.pcx, which --palette replace gave the datafile" \
  import target.dat one.pcx two.pcx --palette replace
pass "import --palette replace: two different palettes are refused"

# ---- sheet descriptions ---------------------------------------------------------------------
ok sheet game.dat sheet.png --json sheet.json
printf '{"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}}' > open.json
printf '{"frames": [{"filename": "A", "frame": {"x": 60, "y": 0, "w": 4, "h": 4}}]}' > outside.json
printf '{"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}}, {"filename": "a", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}}]}' > twice.json
printf '{"sprites": []}' > nothing.json
expect_failure "pelkin: open.json: not valid JSON: line 1, column 73: the JSON ends inside an array" \
  unsheet sheet.png target.dat --json open.json
expect_failure "pelkin: outside.json: frame \"A\" reaches outside the 60 x 40 sheet" unsheet sheet.png target.dat --json outside.json
expect_failure "pelkin: twice.json: frame \"A\" and frame \"a\" both name the sprite A" unsheet sheet.png target.dat --json twice.json
expect_failure "pelkin: nothing.json: no \"frames\" array" unsheet sheet.png target.dat --json nothing.json
expect_failure "pelkin: missing.json: no such file" unsheet sheet.png target.dat --json missing.json
expect_failure "pelkin: sheet.png: is 60 x 40 pixels, smaller than one cell of 61 x 8" unsheet sheet.png target.dat --cell 61x8
"$CONVERT" -size 16x16 xc:black -type Palette -define png:color-type=3 black.png
expect_failure "pelkin: black.png: no cell holds a pixel other than 0" unsheet black.png new.dat --cell 8x8 --palette keep
pass "unsheet: malformed, wrong and missing descriptions, a cell larger than the sheet, an empty sheet"

# A trimmed frame whose source is larger than a sprite may be: refused before
# anything is made (65536 x 65536 once crashed, 30000 x 30000 wrote 900 MB).
for size in 65536x65536 30000x30000 70000x10; do
  w="${size%x*}"; h="${size#*x}"
  printf '{"frames": [{"filename": "A", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}}, {"filename": "walk 2.png", "frame": {"x": 0, "y": 0, "w": 10, "h": 8}, "trimmed": true, "spriteSourceSize": {"x": 0, "y": 0}, "sourceSize": {"w": %s, "h": %s}}]}' \
    "$w" "$h" > huge.json
  expect_failure "pelkin: huge.json: frame \"walk 2.png\": its \"sourceSize\" is $w x $h, larger than a sprite may be (at most 8192 pixels a side and 16777216 in all)" \
    unsheet sheet.png new.dat --json huge.json
  expect_failure "pelkin: huge.json: frame \"walk 2.png\": its \"sourceSize\" is $w x $h, larger" unsheet sheet.png target.dat --json huge.json
done
[ ! -e new.dat ] || fail "a refused description made its datafile"
pass "unsheet: a frame or source size beyond what the import takes is refused, naming the frame"

# ---- folders and files that may not be written ----------------------------------------------------
mkdir -p ro/out
cp game.dat ro/game.dat
cp game.dat readonly.dat
# The datafile in the folder is the user's own: only the folder stops the write.
[ "$(id -u)" = 0 ] && chown nobody ro/game.dat
chmod 555 ro/out ro
chmod 444 readonly.dat
if stops_writes ro ro/out; then
  AS_USER=1
  expect_failure "pelkin: ro/out/BALL_PCX.png: its folder ro/out is not writable" export game.dat ro/out
  expect_failure "pelkin: ro/new: cannot be made (permission denied)" export game.dat ro/new
  expect_failure "pelkin: ro/game.dat: its folder ro is not writable" import ro/game.dat png/HERO_PCX.png
  expect_failure "pelkin: readonly.dat: is read-only" import readonly.dat png/HERO_PCX.png
  expect_failure "pelkin: ro/x.dat: its folder ro is not writable" convert game.dat ro/x.dat
  cd ro
  expect_failure "pelkin: x.dat: the current folder is not writable" convert ../game.dat x.dat
  cd "$WORK"
  expect_failure "pelkin: ro/s.png: its folder ro is not writable" sheet game.dat ro/s.png
  expect_failure "pelkin: ro/game.dat: its folder ro is not writable" unsheet sheet.png ro/game.dat --json sheet.json
  AS_USER=""
  pass "every command: a folder or a file that may not be written is told, and nothing is written"
else
  echo "skipped: folders and files that may not be written: no user here whom a folder's mode stops" \
       "(root, with no setpriv or \"nobody\" to run pelkin as, or nobody may not reach $PELKIN)"
fi
chmod 755 ro ro/out

# All or none: a file of the export that cannot be written stops every other.
mkdir -p some/HERO_PCX.png
expect_failure "pelkin: some/HERO_PCX.png: is a folder" export game.dat some
[ "$(ls some)" = "HERO_PCX.png" ] || fail "export wrote some files: $(ls some)"
pass "export: one file that cannot be written, and none is"

# A datafile named as a sprite's file would be written over by the export.
cp game.dat BALL_PCX.png
expect_failure "pelkin: ./BALL_PCX.png: is the datafile BALL_PCX.png itself, which it would be written over" \
  export BALL_PCX.png .
pass "export: a file that is the datafile itself is not written"
