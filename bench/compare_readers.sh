#!/usr/bin/env bash
# Compares what two builds of the datafile reader make of the same files, to
# show that a change made for speed changed nothing else: every answer,
# layout, entry (name, size, pixels, properties), palette and kept object the
# same, refusals included.  The older reader is built from a git revision.
#
#   bench/compare_readers.sh BUILD REVISION [FILE ...]
#
# BUILD is this tree's build folder (it has bench/reader_digest), REVISION the
# older reader (for example HEAD~3 or a branch).  The inputs:
# - every file of the fuzz corpora and seeds of the datafile targets
#   (build-fuzz/fuzz/corpus, build-fuzz/fuzz/seeds, tests/fuzz/corpus), each
#   taken as its target takes it;
# - each FILE given (whole datafiles: v2.1 ones with their header beside
#   them), as it is and damaged: cut at 64 places and with single bytes
#   changed at 64 places.
# Each named (v2.2) FILE is also compared with what Allegro's load_datafile and
# the library's chunk reading make of it (sprites, names, properties, palette
# colours, kept objects and their data).
# Prints a line per group of inputs and fails on the first difference.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
revision="$2"
shift 2
new="$build/bench/reader_digest"
[ -x "$new" ] || { echo "no $new: build the benchmarks first" >&2; exit 2; }

work="$(mktemp -d /tmp/compare_readers.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The older reader: its library built from the revision, with this tree's
# digest program on top (OLD_DIGEST names one built before, to save the time).
old="${OLD_DIGEST:-}"
if [ -z "$old" ]; then
  old_src="$work/old"
  mkdir -p "$old_src"
  git -C "$here" archive "$revision" | tar -x -C "$old_src"
  cmake -S "$old_src" -B "$old_src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF \
        >"$work/old_configure.log"
  cmake --build "$old_src/build" -j6 --target pelkin_core >"$work/old_build.log"
  old="$work/reader_digest_old"
  # shellcheck disable=SC2046
  g++ -std=c++17 -O2 -DALLEGRO_NO_COMPATIBILITY -I"$old_src/src" "$here/bench/reader_digest.cpp" \
      "$old_src/build/libpelkin_core.a" -o "$old" $(pkg-config --cflags --libs allegro libpng x11) -lpthread
  echo "older reader: $revision ($(git -C "$here" rev-parse --short "$revision"))"
fi

# Runs both readers over the files of a list in one mode; fails on a difference.
compare() {
  local what="$1" mode="$2" list="$3"
  local count
  count=$(wc -l <"$list")
  [ "$count" -gt 0 ] || return 0
  xargs -d '\n' "$old" "$mode" <"$list" >"$work/old.txt"
  xargs -d '\n' "$new" "$mode" <"$list" >"$work/new.txt"
  if ! cmp -s "$work/old.txt" "$work/new.txt"; then
    echo "DIFFERENT: $what ($mode)"
    diff "$work/old.txt" "$work/new.txt" | head -20
    exit 1
  fi
  printf '%-58s %6d inputs  %7d entries  %6d kept  same\n' "$what ($mode)" "$count" \
         "$(grep -c '^entry' "$work/new.txt" || true)" "$(grep -c '^kept' "$work/new.txt" || true)"
}

# Fuzz inputs, each in the mode of its target.
declare -A modes=([datafile_v22]=v22 [datafile_v21]=v21 [datafile_round_trip]=stream [datafile_packed]=packed)
for target in datafile_v22 datafile_v21 datafile_round_trip datafile_packed; do
  for dir in "$here/build-fuzz/fuzz/corpus/$target" "$here/build-fuzz/fuzz/seeds/$target" \
             "$here/tests/fuzz/corpus/$target"; do
    [ -d "$dir" ] || continue
    find "$dir" -type f ! -name '.*' | sort >"$work/list"
    compare "${dir#"$here"/}" "${modes[$target]}" "$work/list"
  done
done

# Whole files, sound and damaged.
damage() {
  python3 - "$1" "$2" <<'EOF'
import os, random, shutil, sys
path, out = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
base = os.path.splitext(os.path.basename(path))[0]
header = os.path.splitext(path)[0] + '.h'
rng = random.Random(len(data))
names = []
for i in range(64):
    cut = len(data) * i // 64
    names.append(('cut%02d' % i, data[:cut]))
for i in range(64):
    at = rng.randrange(len(data))
    names.append(('byte%02d' % i, data[:at] + bytes([(data[at] + rng.randrange(1, 256)) % 256]) + data[at + 1:]))
for tag, bytes_ in names:
    name = os.path.join(out, '%s_%s.dat' % (base, tag))
    open(name, 'wb').write(bytes_)
    if os.path.exists(header):
        shutil.copy(header, os.path.join(out, '%s_%s.h' % (base, tag)))
    print(name)
EOF
}
for file in "$@"; do
  printf '%s\n' "$(cd "$(dirname "$file")" && pwd)/$(basename "$file")" >"$work/list"
  compare "$(basename "$file")" file "$work/list"
  mkdir -p "$work/damaged"
  rm -f "$work/damaged/"*
  damage "$file" "$work/damaged" >"$work/list"
  compare "$(basename "$file"), cut and changed" file "$work/list"
  # Against Allegro's own reading, where it reads the file.
  "$new" allegro "$file" >"$work/allegro.txt"
  if grep -q '^allegro ' "$work/allegro.txt"; then
    echo "$(basename "$file"): $(grep '^allegro ' "$work/allegro.txt" | head -1)"
    continue
  fi
  "$new" file "$file" | grep -v '^fillers' >"$work/ours.txt"
  if ! cmp -s "$work/ours.txt" "$work/allegro.txt"; then
    echo "DIFFERENT from load_datafile: $(basename "$file")"
    diff "$work/allegro.txt" "$work/ours.txt" | head -20
    exit 1
  fi
  printf '%-58s %6d entries  %6d kept  same as load_datafile\n' "$(basename "$file")" \
         "$(grep -c '^entry' "$work/ours.txt" || true)" "$(grep -c '^kept' "$work/ours.txt" || true)"
done
