#!/usr/bin/env bash
# pelkin list: one line per object in the order, with the names and sizes,
# that Allegro's load_datafile and dat see; --json the same for Python's json,
# names of any bytes coming back exactly.
source "$(dirname "$0")/cli_lib.sh"

make_game_datafile game.dat
ok list game.dat
cp .out list.txt
dump game.dat > dump.txt

# Index by index, the kind, the name and a sprite's size are what
# load_datafile reads (names as Pelkin holds them, in upper case).
python3 - list.txt dump.txt <<'PY' || fail "list and load_datafile disagree: $(cat list.txt) / $(cat dump.txt)"
import re, sys
line = re.compile(r"^(\S+) +(\S+) +(\d+ x \d+|\d+ bytes?) +(.*)$")
ours = [line.match(l).groups() for l in open(sys.argv[1]).read().splitlines()]
theirs = [l.split() for l in open(sys.argv[2]).read().splitlines()]
assert len(ours) == len(theirs), (len(ours), len(theirs))
for o, t in zip(ours, theirs):
    index, kind, size, name = o
    assert index == t[0] and kind == t[1], (o, t)
    assert t[2] == "NAME=" + name or t[2].upper() == "NAME=" + name, (o, t)
    if kind == "BMP":
        assert re.sub(r"(\d+) x (\d+)", r"\1x\2", size) == t[3], (o, t)
PY
grep -q "^4 .*PAL .*1024 bytes .*PAL_PCX$" list.txt || fail "no palette line: $(cat list.txt)"
grep -q "^1 .*BMP .*24 x 20 .*HERO_PCX$" list.txt || fail "no hero line: $(cat list.txt)"
grep -q "^2.0 .*SAMP .*BOOM_WAV$" list.txt || fail "the nested datafile's objects are not listed under it: $(cat list.txt)"
pass "list: every object as load_datafile reads it, nested ones as 2.0 and 2.1"

# dat lists the same objects (dat leaves out its own GrabberInfo).
dat -l game.dat | sed -n 's/^- \([A-Z ]*[A-Z]\) *- \([^ ]*\) .*/\1 \2/p' | sed 's# [^ ]*/# #' | sort > dat.txt
grep -v " info " list.txt | awk '{print $2, $NF}' | sort > ours.txt
cmp -s dat.txt ours.txt || fail "dat lists other objects: $(diff dat.txt ours.txt)"
pass "list: the objects dat -l lists"

ok list game.dat --json
python3 - .out list.txt <<'PY' || fail "the JSON listing differs from the lines"
import json, re, sys
doc = json.load(open(sys.argv[1]))
assert doc["file"] == "game.dat" and doc["layout"] == "v2.2" and doc["packed"] is False
line = re.compile(r"^(\S+) +(\S+) +(\d+ x \d+|\d+ bytes?) +(.*)$")
lines = [line.match(l).groups() for l in open(sys.argv[2]).read().splitlines()]
flat = []
def walk(objects, parent):
    for o in objects:
        flat.append((parent + str(o["index"]), o))
        if o["kind"] == "FILE":
            walk(o["objects"], parent + str(o["index"]) + ".")
walk(doc["objects"], "")
assert len(flat) == len(lines)
for (index, o), l in zip(flat, lines):
    assert l[0] == index and l[1] == o["kind"] and l[3] == o["name"], (l, o)
    if o["kind"] == "BMP":
        assert l[2] == "%d x %d" % (o["width"], o["height"]), (l, o)
    else:
        assert l[2].split()[0] == str(o["bytes"]), (l, o)
PY
pass "list --json: Python's json reads the same objects"

# Names of any bytes: one line each however they are made, and the JSON gives
# back the bytes exactly.
images names names.dat
ok list names.dat
[ "$(wc -l < .out)" = 12 ] || fail "names broke the lines: $(cat .out)"
grep -qF 'TAB\tNEW\nLINE' .out || fail "control characters not shown escaped: $(cat .out)"
grep -qF 'QUOTE"BACK\\' .out || fail "a backslash not shown doubled: $(cat .out)"
ok list names.dat --json
python3 -c "open('.out', 'rb').read().decode('ascii')" || fail "the JSON is not plain ASCII"
python3 - .out <<'PY' || fail "names.dat's names did not come back through JSON"
import json, sys
doc = json.load(open(sys.argv[1], "rb"))
names = [o["name"].encode("latin-1") for o in doc["objects"]]
assert names == [b"PAL", b"../../ESCAPE", b"A/B", b"-RF", b"..", b".HIDDEN", b"TAB\tNEW\nLINE",
                 b"DUP", b"DUP", b"", b'QUOTE"BACK\\', b"HIGH\xe9\xff"], names
PY
pass "list: names of any bytes stay one line each, and come back from the JSON exactly"

# A numbered (v2.1) datafile: the palette at its index, names from the header.
ok convert game.dat old.dat --layout v21 --drop-objects
ok list old.dat
[ "$(head -1 .out | awk '{print $1, $2, $3}')" = "0 PAL 768" ] || fail "v2.1 palette line: $(cat .out)"
grep -q "^1 .*BMP .*16 x 12 .*BALL_PCX$" .out || fail "v2.1 names from the header: $(cat .out)"
ok list old.dat --json
python3 -c "import json,sys; d=json.load(open('.out')); assert d['layout']=='v2.1' and len(d['objects'])==4" ||
  fail "v2.1 JSON: $(cat .out)"
pass "list: a v2.1 datafile, its sprites named by its header"

# Names holding C1 control characters (0x9b is a terminal's CSI) beside UTF-8
# and ISO 8859-1 letters.
images sprites c1.dat $'\x9b2J' $'CAF\xc3\x89' $'CAF\xc9' $'\xc2\x85X' $'A\x80\x9fB'
ok list c1.dat
python3 - .out <<'PY' || fail "list of c1.dat: $(cat -v .out)"
import sys
lines = open(sys.argv[1], "rb").read().split(b"\n")[:-1]
assert lines[0] == b"0       PAL   1024 bytes     PAL", lines[0]
names = [l[29:] for l in lines[1:]]
assert names == [b"\\x9b2J", b"CAF\xc3\x89", b"CAF\xc9", b"\\xc2\\x85X", b"A\\x80\\x9fB"], names
assert not any(0x80 <= c <= 0x9f for l in (lines[3], lines[4], lines[5]) for c in l), lines
PY
pass "list: C1 control characters escaped, UTF-8 and ISO 8859-1 letters as they are"
