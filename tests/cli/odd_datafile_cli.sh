#!/usr/bin/env bash
# Datafiles other tools leave odd: a palette object of another size than its
# layout's is refused by every command, naming its size; bytes after the last
# object are told on standard error and written back after the objects by
# every command that writes the datafile, in either layout, packed or plain.
source "$(dirname "$0")/cli_lib.sh"

images pcx hero.pcx 8 6 2
images pcx ball.pcx 5 4 1

# ---- palette objects of another size ----------------------------------------------------

for n in 1016 1023 1025 768; do
  images sprites "pal$n.dat" --palette-bytes "$n" A B
  reason="damaged datafile: palette object of $n bytes, 1024 expected"
  for command in list convert import export; do
    case $command in
      list) args=(list "pal$n.dat") ;;
      convert) args=(convert "pal$n.dat" out.dat) ;;
      import) args=(import "pal$n.dat" hero.pcx) ;;
      export) args=(export "pal$n.dat" sprites) ;;
    esac
    expect_failure "$reason" "${args[@]}"
    [ "$(cat .err)" = "pelkin: pal$n.dat: $reason" ] || fail "pelkin ${args[*]} said: $(cat .err)"
  done
done
pass "a palette object of 1016, 1023, 1025 or 768 bytes: refused by list, convert, import and export, with its size"

# A v2.1 palette written in the named layout's form, 1024 bytes, before an image.
python3 - v21pal.dat <<'PY'
import struct, sys
palette = bytes((i * 4) % 256 for i in range(1024))
image = struct.pack(">HHH", 10, 2, 2) + bytes([1, 2, 3, 4])
open(sys.argv[1], "wb").write(b"slh.all." + struct.pack(">HH", 2, 11) + palette + image)
PY
expect_failure "v21pal.dat: damaged datafile: palette object of 1024 bytes, 768 expected" list v21pal.dat
pass "a v2.1 palette of 1024 bytes: refused, with its size"

# ---- bytes after the last object --------------------------------------------------------

# Appends N bytes, each told apart from its neighbours, to FILE.
append_bytes() {
  python3 -c "import sys; open(sys.argv[1], 'ab').write(bytes((i * 7 + i // 256) % 256 for i in range($2)))" "$1"
}
# FILE ends with the same N bytes as t.dat.
same_end() { cmp -s <(tail -c "$2" "$1") <(tail -c "$2" t.dat); }
# pelkin ARGS... succeeds, telling the bytes after FILE's last object alone.
tells() {
  local file="$1" n="$2"; shift 2
  run "$@"
  [ "$STATUS" = 0 ] || fail "pelkin $* ended with $STATUS: $(cat .err)"
  [ "$(cat .err)" = "pelkin: $file: $n bytes after the last object, kept as they are" ] ||
    fail "pelkin $* said on standard error: $(cat .err)"
}

ok import t.dat hero.pcx
ok list t.dat
cp .out plain_list.txt
append_bytes t.dat 3072
tells t.dat 3072 list t.dat
cmp -s .out plain_list.txt || fail "the bytes changed the listing: $(cat .out)"
tells t.dat 3072 list t.dat --json
python3 -c "import json; d = json.load(open('.out')); assert d['bytes_after_objects'] == 3072, d" ||
  fail "list --json: $(cat .out)"
pass "list: the bytes after the last object told on standard error and in the JSON, the objects as before"

tells t.dat 3072 convert t.dat same.dat
cmp -s same.dat t.dat || fail "convert in the same layout did not give the file back byte for byte"
tells t.dat 3072 convert t.dat packed.dat --packed
[ "$(head -c 4 packed.dat)" = "slh!" ] || fail "packed.dat is not packed"
dump packed.dat >/dev/null
tells packed.dat 3072 convert packed.dat unpacked.dat --plain
cmp -s unpacked.dat t.dat || fail "packed and unpacked again is not the file"
tells t.dat 3072 convert t.dat old.dat --layout v21
same_end old.dat 3072 || fail "v2.1 did not end with the bytes"
tells old.dat 3072 list old.dat
tells old.dat 3072 convert old.dat new.dat --layout v22
cmp -s new.dat t.dat || fail "v2.2 to v2.1 and back did not give the file back"
pass "convert: the bytes after the objects in both layouts, packed and plain"

tells t.dat 3072 import t.dat ball.pcx
same_end t.dat 3072 || fail "import lost the bytes"
dump t.dat | grep -q "NAME=BALL" || fail "load_datafile does not read the imported sprite: $(dump t.dat)"
tells t.dat 3072 list t.dat
[ "$(grep -c " BMP " .out)" = 2 ] || fail "import: $(cat .out)"
pass "import: the sprite added, the bytes after the objects kept"

# A v2.1 file announcing no object at all, followed by 3 KB of other bytes.
printf 'slh.all.\0\0' > zero.dat
append_bytes zero.dat 3072
cp zero.dat t.dat
tells zero.dat 3072 list zero.dat
[ ! -s .out ] || fail "zero.dat lists objects: $(cat .out)"
tells zero.dat 3072 convert zero.dat zero22.dat --layout v22
same_end zero22.dat 3072 || fail "the bytes did not follow the v2.2 objects"
tells zero.dat 3072 import zero.dat hero.pcx
same_end zero.dat 3072 || fail "import into zero.dat lost the bytes"
pass "a v2.1 file of no objects and 3 KB: told, and kept by convert and import"
