#!/usr/bin/env bash
# Installs what the editor needs, builds just the editor (no tests, no
# benchmarks) in build-run/, and starts it, optionally on a datafile.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build-run" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF >/dev/null
cmake --build "$here/build-run" -j"$(nproc)" --target pelkin
args=()
for a in "$@"; do args+=("$(realpath "$a")"); done
exec "$here/build-run/pelkin" "${args[@]}"
