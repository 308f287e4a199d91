#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (optionally on a datafile).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
args=()
for a in "$@"; do args+=("$(realpath "$a")"); done
exec "$here/build/pelkin" "${args[@]}"
